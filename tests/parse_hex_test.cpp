// The hexadecimal route: the shapes it reads, rounding by the floating unit
// and from the digits, and tiny values in every rounding mode.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "arith/uint128.h"
#include "hex_text.h"
#include "parse_checks.h"
#include "platform/libc_float128.h"
#include "rix.h"

namespace {

using namespace rix_test;

// Hexadecimal subnormals round in the current rounding mode.
TEST(ParseHex, TinyHexFollowsRoundingMode) {
  const struct {
    int mode;
    const char *text;
    const char *want;
  } cases[] = {
      {FE_UPWARD, "0x1p-1080", "0x0.0000000000001p-1022"},
      {FE_UPWARD, "-0x1p-1080", "-0x0p+0"},
      {FE_DOWNWARD, "-0x1p-1080", "-0x0.0000000000001p-1022"},
      {FE_DOWNWARD, "0x0.8000000000000cp-1022", "0x0.8p-1022"},
      {FE_TOWARDZERO, "-0x0.8000000000000cp-1022", "-0x0.8p-1022"},
      {FE_TONEAREST, "-0x0.8000000000000cp-1022", "-0x0.8000000000001p-1022"},
      {FE_UPWARD, "0x1.00000000000001p0", "0x1.0000000000001p+0"},
      {FE_DOWNWARD, "-0x1.00000000000001p0", "-0x1.0000000000001p+0"},
      {FE_TOWARDZERO, "0x1.fffffffffffff8p0", "0x1.fffffffffffffp+0"},
      {FE_UPWARD, "0x1.fffffffffffff8p1023", "inf"},
      {FE_TOWARDZERO, "0x1.fffffffffffff8p1023", "0x1.fffffffffffffp+1023"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in mode " + std::to_string(c.mode));
    ASSERT_EQ(std::fesetround(c.mode), 0);
    const std::string got = hex(rix_atod(c.text));
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(got, c.want);
  }
}

// Hexadecimal numerals of 0 to 3 integer and 0 to 24 fraction digits, of
// every digit and letter in both cases, alone, before an exponent and
// before each byte that borders a range of digits or letters: their digits
// end at every byte of the 16-byte loads that read them.
TEST(ParseHex, HexDigitsEndingAtEveryByteOfALoadMatchTheCLibrary) {
  std::mt19937_64 random(16);
  const std::string alphabet = "0123456789abcdefABCDEF";
  const auto digits = [&](int count) {
    std::string d;
    for (int k = 0; k < count; ++k) d += alphabet[random() % alphabet.size()];
    return d;
  };
  for (int integer = 0; integer <= 3; ++integer) {
    for (int fraction = -1; fraction <= 24; ++fraction) {
      if (integer + fraction <= 0) continue;
      const std::string numeral = "0x" + digits(integer) + (fraction < 0 ? "" : "." + digits(fraction));
      for (const char *suffix : {"", "p5", "/", ":", "@", "G", "`", "g", "\x80", "\xe1"}) {
        for (const char *sign : {"", "-"}) {
          expect_every_kind_as_libc((sign + numeral + suffix).c_str());
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

TEST(ParseHex, EnormousHexadecimalExponentsMatchTheCLibrary) {
  const std::string &zeros = hundred_million_zeros();
  const std::string texts[] = {
      "0x0." + zeros.substr(0, 25000000) + "1p1000000000",    // inf
      "0x0." + zeros.substr(0, 25000000) + "1p100000000",     // 2^-4
      "0x1" + zeros.substr(0, 25000000) + "p-100000000",      // 1
      "0x1p100000000000000000",
      "0x1p-100000000000000000000",
  };
  expect_each_as_libc(texts);
}

// Hexadecimal numerals whose significand the floating unit rounds: at the
// bottom of the normal range and below it, just below the top binade
// (where rounding up carries into it) and in it, and with 64 significant
// bits, whose last one decides ties once it is folded into a sticky bit.
TEST(ParseHex, HexRoundedByTheFloatingUnitAtItsBounds) {
  const char *texts[] = {
      // binary32: the smallest normal binade and the one below, then 2^126 and 2^127.
      "0x1.000001p-126", "0x1.000003p-126", "0x1.fffffep-127", "0x1.ffffffp126", "0x1.fffffe8p126",
      "0x1.ffffff8p127", "0x1.fffffe8p127",
      // binary64: the same points.
      "0x1.00000000000008p-1022", "0x1.00000000000018p-1022", "0x1.fffffffffffffp-1023",
      "0x1.fffffffffffff8p1022", "0x1.fffffffffffff4p1022", "0x1.fffffffffffff8p1023",
      // 64 bits: a tie for binary32 (1 + 2^-24) and for binary64 (1 + 2^-53), and just above each.
      "0x8000008000000000p-63", "0x8000008000000001p-63", "0x8000000000000400p-63", "0x8000000000000401p-63",
      "0xffffffffffffffffp0", "0xffffffffffffffffp-16446"};
  expect_signed_texts_as_libc_in_every_mode(texts);
}

// Hexadecimal numerals below the smallest normal value, which are read
// here where they are exact (every bit at or above the quantum) or below
// half the smallest subnormal value, and left to the C library between:
// each kind's smallest and largest subnormal values as %a prints them, a
// bit below the quantum, and half the smallest subnormal value against
// the first powers below it. And numerals of more than 16 significant
// digits, which binary32 and binary64 round from the first 16 and whether
// any later one is not zero, and the wide kinds from the first 32: ties at
// 17 and 25 digits, a nonzero digit far after them, more than 16 integer
// digits, leading zeros before and after the point, and the ends of the
// normal ranges.
TEST(ParseHex, TinyAndLongHexAtTheirBounds) {
  const char *texts[] = {
      // binary32, binary64, x87, binary128: the smallest subnormal value and
      // the largest, half the smallest, and the two powers below it.
      "0x0.000002p-126", "0x0.0000000000000p-1022", "0x1p-149", "0x1.fffffcp-127", "0x3p-150", "0x1p-150", "0x1p-151", "0x1.8p-152",
      "0x0.0000000000001p-1022", "0x0.fffffffffffffp-1022", "0x1.2p-1070", "0x1.8p-1074", "0x1p-1075",
      "0x1p-1076", "0x1.fp-1077", "0x1p-16445", "0x0.fffffffffffffffep-16382", "0x1p-16446", "0x1p-16447",
      "0x1p-16494", "0x1.ffffffffffffffffffffffffffffp-16383", "0x1p-16495", "0x1p-16496",
      // Just above half the smallest subnormal value, which rounds up to it.
      "0x1.8p-150", "0x1.8p-1075", "0x1.8p-16446", "0x1.8p-16495",
      // More than 16 significant digits.
      "0x1.0000000000000800p0", "0x1.0000000000000801p0", "0x1.000000000000080000000000p0",
      "0x1.000000000000080000000001p0", "0x1.000001000000000000p0", "0x1.0000010000000000001p0",
      "0x10000000000000800p-64", "0x1000000000000080001p-72", "0x000.0000123456789abcdef0123p4",
      "0x.00000000000000000001000000000000080p80", "0x1.ffffffffffffffffffp1023", "0x1.fffffffffffffbffffp1023",
      "0x1.00000000000008000000000001p-1022", "0x0.fffffffffffff8000000000001p-1022",
      // Exponents of 7 digits (read from the text's last 8 bytes) and 8.
      "0x1.00000000000008000000000001p-000001", "0x1.00000000000008000000000001p+0000001",
      "0x1.00000000000008000000000001p+00000001", "0x1.00000000000008000000000001p1x",
      // The wide kinds keep 32: ties at 64 bits (x87) and 113 (binary128),
      // the 29 digits of binary128's %a, more than 32 with a late nonzero one.
      "0x1.0000000000000001p0", "0x1.0000000000000003p0", "0x1.00000000000000010000000000000000001p0",
      "0x1.00000000000000000000000000008p0", "0x1.00000000000000000000000000018p0", "0x1.000000000000000000000000000080000000001p0", "0x1.5555555555555555555555555555p-2",
      "0x1.ffffffffffffffffffffffffffff8p16383", "0x1.ffffffffffffffffffffffffffff7ffffp16383",
      "0x1.0000000000000000000000000000000000001p-16382", "0x0.ffffffffffffffffffffffffffff8p-16382",
  };
  expect_signed_texts_as_libc_in_every_mode(texts);
}

// The shape "%a" prints (one digit, 0 for a subnormal value, the point,
// the fraction, a binary exponent ending the text), read whole where the
// fraction and the exponent take 16 bytes or more: fractions of 9 to 16
// digits (16 fill the window that must hold their end) before exponents of
// 1 to 8 digits (7 at most are read so; up to 4 from the last 4 bytes),
// before ones that are not whole, with the bytes either side of the digits
// among them, and before other bytes than "p", in every mode.
TEST(ParseHex, PrintedHexShapesAtTheirBounds) {
  std::mt19937_64 random(97);
  const std::string alphabet = "0123456789abcdefABCDEF";
  const char *exponents[] = {"p0",      "p+7",      "P-1",       "p+19",      "p-126",      "p-149",   "p+127",
                             "p+128",   "p-1022",   "p-1075",    "p+1023",    "p+1024",     "p+9999",  "p-10000",
                             "p-16382", "p-16446",  "p+16384",   "p-16495",   "p+0000019",  "p-1234567",
                             "p+1234567", "p+12345678", "p+",    "p-1x",      "p+12 ",      "p1e",     "p-1:22",
                             "p+1/22",  "p+10\xc0", "p-\x7f",   "p99:9",     "g+19",       "+19",     ".p+1"};
  for (const char *lead : {"0", "1", "9", "a", "F"}) {
    for (int count = 9; count <= 16; ++count) {
      std::string fraction;
      for (int k = 0; k < count; ++k) fraction += alphabet[random() % alphabet.size()];
      for (const char *exponent : exponents) {
        const std::string text = std::string("0x") + lead + "." + fraction + exponent;
        for (const std::string &signed_text : {text, "-" + text}) {
          expect_every_kind_as_libc_in_every_mode(signed_text.c_str());
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

}  // namespace
