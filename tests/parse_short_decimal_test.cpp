// The routes of decimal numerals of at most 19 digits, each at the bounds
// that make it exact: the one- and two-word reads, the exact operations,
// binary32 through binary64, the truncated product, the exact decimals of
// binary values.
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

// Decimal numerals of up to 120 digits, where the library may compute the
// value itself, against the C library's conversions: same bits and errno.
TEST(ParseShortDecimal, ShortDecimalsMatchTheCLibrary) {
  std::mt19937_64 random(10);
  char text[160];
  for (int i = 0; i < 200000; ++i) {
    // Up to 19 digits for every kind, up to 38 for the wide kinds, and past.
    const int lengths[] = {19, 19, 38, 40, 120};
    const size_t digits = 1 + random() % static_cast<size_t>(lengths[random() % 5]);
    std::string d;
    for (size_t k = 0; k < digits; ++k) d += static_cast<char>('0' + random() % 10);
    // Exponents near zero, near both ends of each format's range, and
    // where the wide kinds' exact arithmetic changes method.
    const int ends[] = {0, -40, 35, -320, 305, -4940, 4925, -4960, -30, 30, 390, -400};
    const int e10 = ends[random() % 12] + static_cast<int>(random() % 31) - 15;
    const char *sign = (random() & 1) != 0 ? "-" : "";
    if (random() % 2 == 0) {
      std::snprintf(text, sizeof text, "%s%se%d", sign, d.c_str(), e10);
    } else {
      // The same digits with a radix point somewhere in them.
      const size_t at = random() % (d.size() + 1);
      std::snprintf(text, sizeof text, "%s%s.%se%d", sign, d.substr(0, at).c_str(), d.substr(at).c_str(), e10);
    }
    expect_every_kind_as_libc(text);
    if (HasFatalFailure()) return;
  }
}

// Numerals of 0 to 8 integer and 0 to 20 fraction digits (integers also
// without a point), alone, before an exponent and before a stray byte: the
// digits end at every byte of the 8- and 16-byte loads that read them, and
// the text ends there or a little later.
TEST(ParseShortDecimal, DigitsEndingAtEveryByteOfALoadMatchTheCLibrary) {
  std::mt19937_64 random(12);
  const auto digits = [&random](int count) {
    std::string d;
    for (int k = 0; k < count; ++k) d += static_cast<char>('1' + random() % 9);
    return d;
  };
  for (int integer = 0; integer <= 8; ++integer) {
    for (int fraction = -1; fraction <= 20; ++fraction) {
      if (integer + fraction <= 0) continue;
      const std::string numeral = digits(integer) + (fraction < 0 ? "" : "." + digits(fraction));
      for (const char *suffix : {"", "e5", "x"}) {
        for (const char *sign : {"", "-"}) {
          expect_every_kind_as_libc((sign + numeral + suffix).c_str());
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

// Texts of one to thirteen bytes after an optional sign, either side of the
// seven that a short text is read in as one word and of the eight to twelve
// read as two: digits with a point at every place (or none), and texts of
// digits, points, exponent letters, signs and a stray byte at random, most
// of them no numeral; then zeros, binary32 midpoints, which binary64 holds
// exactly, and the words inf, infinity and nan, whole, cut short or run on
// (those of three and eight letters are compared a word at a time). Each
// text lies in a heap block of exactly its size, where
// the address sanitizer sees any read past the terminator (a short
// std::string lies inside the object); every kind, in every mode.
TEST(ParseShortDecimal, ShortTextsOfEveryFormMatchTheCLibrary) {
  const auto expect_exactly_sized = [](const std::string &text) {
    const std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    std::memcpy(exact.get(), text.c_str(), text.size() + 1);
    expect_every_kind_as_libc_in_every_mode(exact.get());
  };
  std::mt19937_64 random(16);
  const char others[] = "..e-+x";
  for (int i = 0; i < 30000; ++i) {
    const size_t length = 1 + random() % 13;
    std::string text = random() % 4 == 0 ? "-" : "";
    const bool numeral = random() % 2 == 0;
    const size_t point = random() % (length + 1);
    for (size_t k = 0; k < length; ++k) {
      const bool digit = numeral ? k != point : random() % 3 != 0;
      text += digit ? static_cast<char>('0' + random() % 10) : others[random() % (sizeof others - 1)];
    }
    expect_exactly_sized(text);
    if (HasFatalFailure()) return;
  }
  for (const char *text : {"-0000000", "-0.000000", "-.0000000", "-0000000.", "00000000000", "8388609.5", "-8388609.5",
                           "16777217", "-16777217.0", "33554435.000", "0.16777217", "999999999999", "i", "n",
                           "in", "-NA", "inf", "-INF", "nan", "-NaN", "nax", "infinity", "-InFiNiTy", "infinitx",
                           "infinit", "infinityx", "inf(", "nan(", "nan(1)", "-nan()", "nan(1"}) {
    expect_exactly_sized(text);
    if (HasFatalFailure()) return;
  }
}

// Exponents of one to six digits after each sign, either side of the kinds'
// ranges, ending the text or before a stray byte. Each text lies in a heap
// block of exactly its size.
TEST(ParseShortDecimal, ExponentsOfEveryDigitCountMatchTheCLibrary) {
  for (const char *mantissa : {"1", "-2.5", "0.000123", "9.87654321987654321"}) {
    for (const char *sign : {"", "+", "-"}) {
      for (const char *digits : {"0", "5", "04", "38", "46", "308", "324", "0045", "4932", "4951", "00308", "000005"}) {
        for (const char *stray : {"", "x", "e", "."}) {
          const std::string text = std::string(mantissa) + "e" + sign + digits + stray;
          const std::unique_ptr<char[]> exact(new char[text.size() + 1]);
          std::memcpy(exact.get(), text.c_str(), text.size() + 1);
          expect_every_kind_as_libc(exact.get());
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

// Fractions of 9 to 14 bytes in texts of fewer than 16, which are read as
// one 16-byte window where they end the text: a byte that is no digit (or
// an exponent's "e") at every place of them, against the C library.
TEST(ParseShortDecimal, StrayBytesInShortFractionsMatchTheCLibrary) {
  for (const std::string lead : {"", "7", "-3"}) {
    for (size_t fraction = 9; fraction <= 14; ++fraction) {
      for (size_t at = 0; at < fraction; ++at) {
        for (const char stray : {'x', '.', 'e', ' '}) {
          std::string text = lead + "." + std::string("98765432109876").substr(0, fraction);
          text[lead.size() + 1 + at] = stray;
          expect_every_kind_as_libc(text.c_str());
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

// Where one exact operation gives the result (the digits and the power of
// ten exact in the kind, which rounds to itself), and one step past that;
// and where the product with the power of five is exact, and one past it.
TEST(ParseShortDecimal, ExactOperationBounds) {
  const char *texts[] = {
      "9007199254740992",      "9007199254740993",       "9007199254740992e22",   "9007199254740992e23",
      "9007199254740991e-22",  "9007199254740991e-23",   "1e22",                  "1e23",
      "3e-22",                 "3e-23",                  "16777216e10",           "16777217e10",
      "16777215e-10",          "16777215e-11",           "18446744073709551615e27", "18446744073709551615e28",
      "18446744073709551615e-27", "18446744073709551615e-28", "-7e-27",          "-7e-28",
      // The last exact power of five in the 128-bit table, and the first truncated one.
      "18446744073709551615e55", "18446744073709551615e56", "9007199254740993e55", "9007199254740993e56",
      // Whole integers either side of what binary32 and binary64 hold
      // exactly, either side of 2^63 (below it one signed conversion rounds
      // them), and of 19 digit characters, past which 64 bits wrap.
      "16777216", "16777217", "-16777217", "9007199254740993", "-9007199254740993", "-0", "00000000000000000007",
      "123456789012", "-123456789013", "9223372036854775807", "-9223372036854775807", "9223372036854775808",
      "-9223372036854775808", "9999999999999999999", "18446744073709551617", "-36893488147419103233",
      "0000000000000000000000001",
  };
  for (const char *text : texts) {
    expect_every_kind_as_libc_in_every_mode(text);
    if (HasFatalFailure()) return;
  }
}

// Texts of fewer than 8 bytes, which are read a byte at a time and, where
// the digits end them, divided at once: 6 digits either side of the point,
// the point alone or at either end, and texts of 8 bytes, read otherwise.
TEST(ParseShortDecimal, ShortTextsAroundThePoint) {
  const char *texts[] = {
      "9.99999", ".999999", "99999.9", "999999.", "0.00001", ".333333", "2.71828", "+.33333",
      "1.",      ".5",      ".",       "5.5x",    "5.5e",    "9.999999", ".9999999", "3.141593",
  };
  expect_signed_texts_as_libc_in_every_mode(texts);
}

// Texts of 2 to 8 bytes after the sign, on either side of the 8-byte loads:
// all digits, with the point at each place, with a stray byte at each place
// beside a point or none, and with two points; after no sign, each sign and
// white space; in every mode.
TEST(ParseShortDecimal, TinyTextsWithAPointOrAStrayByteAnywhere) {
  const char strays[] = {'.', ',', 'e', 'x', '+', '-', ' ', '/', ':', '\x80'};
  std::vector<std::string> bodies;
  for (size_t n = 2; n <= 8; ++n) {
    const std::string digits = std::string("90807060").substr(0, n);
    bodies.push_back(digits);
    for (size_t at = 0; at < n; ++at) {
      std::string pointed = digits;
      pointed[at] = '.';
      bodies.push_back(pointed);
      for (const char stray : strays) {
        std::string text = digits;
        text[at] = stray;
        bodies.push_back(text);
        if (at + 1 < n) {
          text[at + 1] = '.';
          bodies.push_back(text);
        }
      }
    }
  }
  for (const std::string &body : bodies) {
    for (const char *lead : {"", "-", "+", " "}) {
      expect_every_kind_as_libc_in_every_mode((lead + body).c_str());
      if (HasFatalFailure()) return;
    }
  }
}

// Numerals whose binary64 rounding lands on a binary32 midpoint that they
// are not (rounding that again to nearest would round twice), with w up to
// 2^53 and |q| at most 22, where binary64's exact operation applies; short
// numerals that are binary32 midpoints, which binary64 holds exactly
// (3355445e1 is 2^25 + 18, halfway between neighbours 4 apart); and
// numerals at and just past those bounds.
TEST(ParseShortDecimal, Binary64ResultsOnBinary32Midpoints) {
  const char *texts[] = {
      "2.366171717643738", "289.5828094482422", "7.48596420407921e-07", "0.0007806259382050484",
      "47.67865562438965", "4059539378431509e-21", "9007199254740992e-22", "9007199254740993e-22",
      "123456789e22", "123456789e23", "123456789e-22", "123456789e-23",
      "3355445e1", "671089e2", "3355447e1",
  };
  expect_signed_texts_as_libc_in_every_mode(texts);
}

#if defined(__x86_64__) || defined(__i386__)
// The x87 format's exact operation needs the full precision control; with
// another, the conversions still give the C library's values.
TEST(ParseShortDecimal, X87PrecisionControlIsHonoured) {
  unsigned short saved;
  __asm__ volatile("fnstcw %0" : "=m"(saved));
  for (const unsigned short precision : {0x000, 0x200}) {  // single, double
    SCOPED_TRACE("precision control " + std::to_string(precision));
    const unsigned short control = static_cast<unsigned short>((saved & ~0x300) | precision);
    __asm__ volatile("fldcw %0" : : "m"(control));
    for (const char *text : {"0.1", "-2.71828", "123456789.123456789", "1e-27", "9e27", "9223372036854775807",
                             "-9223372036854775807", "9999999999999999999"}) {
      errno = 0;
      const long double want = whole<long double>(text, std::strtold);
      const int want_errno = errno;
      errno = 0;
      const long double got = rix_atox(text);
      const int got_errno = errno;
      __asm__ volatile("fldcw %0" : : "m"(saved));
      EXPECT_EQ(hex(got), hex(want)) << text;
      EXPECT_EQ(got_errno, want_errno) << text;
      __asm__ volatile("fldcw %0" : : "m"(control));
    }
    __asm__ volatile("fldcw %0" : : "m"(saved));
  }
}
#endif

// The exact decimal expansions of values of each format and of the points
// halfway between neighbours, where they take at most 38 digits (N / 2^k
// as N * 5^k / 10^k), and one unit in their last digit either side: where
// a truncated power cannot decide and the exact comparison must.
TEST(ParseShortDecimal, ExactDecimalsOfValuesAndHalfwayPoints) {
  std::mt19937_64 random(38);
  const struct {
    int bits, max_k;  // N has bits bits; N * 5^k < 10^38
  } shapes[] = {{25, 38}, {54, 31}, {65, 27}, {114, 5}, {53, 20}, {64, 12}};
  for (int i = 0; i < 30000; ++i) {
    const auto &shape = shapes[random() % 6];
    rix::uint128 n = (rix::uint128(random()) << 64 | random()) >> (128 - shape.bits);
    n |= rix::uint128(1) << (shape.bits - 1);
    const int k = static_cast<int>(random() % static_cast<uint64_t>(shape.max_k + 1));
    for (int j = 0; j < k; ++j) n *= 5;
    const int nudge = static_cast<int>(random() % 3) - 1;
    n += static_cast<rix::uint128>(static_cast<int64_t>(nudge));
    std::string digits;
    for (rix::uint128 m = n; m != 0; m /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    // k digits after the point, and the exponent moved off the digits at random.
    const int e = static_cast<int>(random() % 9) - 4;
    const int64_t point = static_cast<int64_t>(digits.size()) - k + e;
    std::string text;
    if (point <= 0) {
      text = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (point >= static_cast<int64_t>(digits.size())) {
      text = digits + std::string(static_cast<size_t>(point - static_cast<int64_t>(digits.size())), '0');
    } else {
      text = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    }
    text += "e" + std::to_string(-e);
    if ((random() & 1) != 0) text = "-" + text;
    expect_every_kind_as_libc(text.c_str());
    if (HasFatalFailure()) return;
  }
}

// Short numerals that are a binary value's exact decimal, w * 10^q with
// 5^-q dividing w, up to where 5^-q leaves 64 bits (q = -27: 2^-27), and
// beside them ones just past that bound or not divisible: in every mode.
TEST(ParseShortDecimal, ShortExactDecimalsOfBinaryValues) {
  const char *texts[] = {"0.5", "2.50", "7.25", "0.125", "3.0517578125e-5", "1.490116119384765625e-8",
                         "7.450580596923828125e-9", "7450580596923828125e-28", "1e-28", "2.5000000000000000001",
                         "9223372036854775807.5", "1.8446744073709551615e19"};
  expect_signed_texts_as_libc_in_every_mode(texts);
}

// Numerals of 19 digits just above a halfway point, where the product of
// w and the truncated power falls just below it, its bits under the round
// bit all ones: the carry the power's error may bring decides the rounding,
// so the short routes must leave these to the exact ones. Found by a search
// over random w and q for that bit pattern: binary64, then binary128.
TEST(ParseShortDecimal, ShortNumeralsWhoseProductAllOnesBelowTheRoundBit) {
  const char *texts[] = {"3652670726710947325e84",  "1581499004302306676e-55", "3121359473753602604e-95",
                         "5616783216132624015e-144", "1273476077955547391e294", "1861790334555774058e285",
                         "4786736994230581102e159", "1224332358794522681e-12", "4746287243948871434e-27",
                         "9751825585024092318e-36",  "7418191698628866442e-37", "6757023460907887456e218"};
  for (const char *text : texts) expect_every_kind_as_libc_in_every_mode(text);
}

// Where the product of a short numeral is rounded by the floating unit in
// the current mode: from the smallest normal value (below it, subnormal,
// the route declines) to the top binade (which it leaves to the others, so
// that a carry cannot pass the largest finite value), either side of each
// end, in both signs.
TEST(ParseShortDecimal, ShortProductsAtTheEndsOfTheNormalRange) {
  const char *texts[] = {
      // binary64: 2^-1022 lies between the first two, 2^-1021 below the third, 2^1023 between the
      // fourth and fifth; the last two lie either side of the largest value's rounding boundary.
      "2.2250738585072011e-308", "2.2250738585072014e-308", "4.4501477170144028e-308", "8.9884656743115795e307",
      "8.9884656743115796e307", "1.7976931348623157e308", "1.7976931348623159e308",
      // binary32: the same points.
      "1.17549435e-38", "1.17549436e-38", "2.35098871e-38", "1.70141173e38", "1.70141184e38", "3.40282347e38",
      "3.40282357e38"};
  expect_signed_texts_as_libc_in_every_mode(texts);
}

// Zero written with a point or an exponent, which the word reads decline
// and the digit loop reads to w = 0: zero with its sign, no errno, in every
// kind and mode.
TEST(ParseShortDecimal, ZerosWithAPointOrAnExponent) {
  const char *texts[] = {"0.0", "0.00e5", "000.000e-7", "0.0000000000000000000e0", ".0", "0.e99"};
  expect_signed_texts_as_libc_in_every_mode(texts);
}

// Short numerals less than half of x87's last place below a power of two,
// with a power of five the product truncates: the wide product's rounding
// carries into the next power of two (found by
// tests/hard_cases/find_parse_hard_cases.py). Every kind, every mode.
#include "hard_cases/parse_hard_cases.inc"

TEST(ParseShortDecimal, ProductsThatCarryIntoAPowerOfTwo) {
  expect_signed_texts_as_libc_in_every_mode(carrying_short_numerals);
}

}  // namespace
