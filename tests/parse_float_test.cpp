#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "hex_text.h"
#include "platform/libc_float128.h"
#include "rix.h"
#include "arith/uint128.h"

namespace {

using rix_test::hex;
using rix_test::hex_quad;

constexpr int untouched = EDOM;  // errno before each call; no conversion sets it
constexpr int any_errno = -1;    // underflow to a subnormal: ERANGE is the C library's choice

struct float_case {
  const char *text;
  const char *want;  // the value as "%a" prints it
  int want_errno;
};

template <class Parse>
void check_table(Parse parse, const float_case *begin, const float_case *end) {
  for (const float_case *c = begin; c != end; ++c) {
    SCOPED_TRACE(std::string("text \"") + c->text + "\"");
    errno = untouched;
    EXPECT_EQ(parse(c->text), c->want);
    if (c->want_errno != any_errno) {
      EXPECT_EQ(errno, c->want_errno);
    }
  }
}

// Syntax and the whole-text rule, the same for every floating kind: the
// values are exact in binary32, so every kind prints them alike.
const float_case syntax_cases[] = {
    {"1.5", "0x1.8p+0", untouched},
    {"  1.5", "0x1.8p+0", untouched},
    {"\t\n\v\f\r1.5", "0x1.8p+0", untouched},
    {"+1.5", "0x1.8p+0", untouched},
    {"-2", "-0x1p+1", untouched},
    {".5", "0x1p-1", untouched},
    {"5.", "0x1.4p+2", untouched},
    {"1e5", "0x1.86ap+16", untouched},
    {"1E+5", "0x1.86ap+16", untouched},
    {"25e-2", "0x1p-2", untouched},
    {"0x1.8", "0x1.8p+0", untouched},
    {"0x1p-2", "0x1p-2", untouched},
    {"0X.8P1", "0x1p+0", untouched},
    {"-0x1.4p3", "-0x1.4p+3", untouched},
    // Hexadecimal after white space, in printf's shape and past its window
    // of 16 fraction digits: the sign survives each route.
    {" -0x1.8p1", "-0x1.8p+1", untouched},
    {"\t-0x1.8000000000000000000p+1", "-0x1.8p+1", untouched},
    {" +0x18p-4", "0x1.8p+0", untouched},
    {"-0", "-0x0p+0", untouched},
    {"-0.0e7", "-0x0p+0", untouched},
    {"inf", "inf", untouched},
    {"INF", "inf", untouched},
    {"-Infinity", "-inf", untouched},
    {"nan", "nan", untouched},
    {"-nan", "-nan", untouched},
    {"NAN(123)", "nan", untouched},
    {"nan()", "nan", untouched},
    {"nan(abc_XYZ_09)", "nan", untouched},
    {"infinitY", "inf", untouched},
    {"-iNfInItY", "-inf", untouched},
    {"nAn", "nan", untouched},
    // Rejected: the conversion leaves something unconsumed.
    {"1.5 ", "0x0p+0", untouched},
    {"1.5\n", "0x0p+0", untouched},
    {"1e", "0x0p+0", untouched},
    {"1e+", "0x0p+0", untouched},
    {"1,5", "0x0p+0", untouched},
    {"1x", "0x0p+0", untouched},
    {"-0x", "0x0p+0", untouched},
    {"0x1p", "0x0p+0", untouched},
    {"--1", "0x0p+0", untouched},
    {"-", "0x0p+0", untouched},
    {"+", "0x0p+0", untouched},
    {"+-1", "0x0p+0", untouched},
    {",5", "0x0p+0", untouched},  // "," lies between "+" and "-"
    {"*5", "0x0p+0", untouched},
    {".", "0x0p+0", untouched},
    {" ", "0x0p+0", untouched},
    {"\x0e" "1", "0x0p+0", untouched},  // the byte after "\r"; in C, no white space
    {"\x08" "1", "0x0p+0", untouched},  // and the byte before "\t"
    {"abc", "0x0p+0", untouched},
    {"infinit", "0x0p+0", untouched},
    {"inx", "0x0p+0", untouched},
    {"INFINITX", "0x0p+0", untouched},
    {"inf1", "0x0p+0", untouched},
    {"nanx", "0x0p+0", untouched},
    {"infinityx", "0x0p+0", untouched},
    {"nan(1.2)", "0x0p+0", untouched},
    {"nan(", "0x0p+0", untouched},
};

TEST(ParseFloat, SyntaxSingle) {
  check_table([](const char *t) { return hex(rix_atos(t)); }, std::begin(syntax_cases), std::end(syntax_cases));
}
TEST(ParseFloat, SyntaxDouble) {
  check_table([](const char *t) { return hex(rix_atod(t)); }, std::begin(syntax_cases), std::end(syntax_cases));
}
TEST(ParseFloat, SyntaxQuad) {
  check_table([](const char *t) { return hex_quad(rix_atoq(t)); }, std::begin(syntax_cases), std::end(syntax_cases));
}

TEST(ParseFloat, NullAndEmptyRunNoConversion) {
  errno = untouched;
  EXPECT_EQ(hex(rix_atos(nullptr)), "0x0p+0");
  EXPECT_EQ(hex(rix_atos("")), "0x0p+0");
  EXPECT_EQ(hex(rix_atod(nullptr)), "0x0p+0");
  EXPECT_EQ(hex(rix_atod("")), "0x0p+0");
  EXPECT_EQ(hex(rix_atox(nullptr)), hex(0.0L));
  EXPECT_EQ(hex(rix_atox("")), hex(0.0L));
  EXPECT_EQ(hex_quad(rix_atoq(nullptr)), "0x0p+0");
  EXPECT_EQ(hex_quad(rix_atoq("")), "0x0p+0");
  EXPECT_EQ(errno, untouched);
}

// Rounding straight to binary32: a double-rounding route gives other values.
const float_case single_cases[] = {
    {"0.1", "0x1.99999ap-4", untouched},
    {"1.0000000596046447753906251", "0x1.000002p+0", untouched},  // via binary64: 1
    {"1.000000059604644775390625", "0x1p+0", untouched},          // a tie: to even
    {"1.0000001788139343261718750", "0x1.000004p+0", untouched},  // a tie: to even, upward
    {"16777217", "0x1p+24", untouched},
    {"16777219", "0x1.000004p+24", untouched},
    {"3.40282346638528859811704183484516925e38", "0x1.fffffep+127", untouched},
    {"3.4028235677973367e38", "inf", ERANGE},  // just above halfway to 2^128
    {"3.4028235677973366e38", "0x1.fffffep+127", untouched},  // just below it
    {"1e39", "inf", ERANGE},
    {"-1e39", "-inf", ERANGE},
    {"1.17549435082228750797e-38", "0x1p-126", untouched},
    {"1e-45", "0x1p-149", any_errno},
    {"7.006492321624085354618e-46", "0x0p+0", ERANGE},  // just below half of 2^-149
    {"7.006492321624085354619e-46", "0x1p-149", any_errno},
    {"1e-999", "0x0p+0", ERANGE},
    {"-1e-999", "-0x0p+0", ERANGE},
    {"1e-50x", "0x0p+0", ERANGE},
    {"-1e40", "-inf", ERANGE},
    {"0.00000000001e-40", "0x0p+0", ERANGE},
    {"0x1.000001p0", "0x1p+0", untouched},  // hexadecimal ties go to even too
    {"0x1.000003p0", "0x1.000004p+0", untouched},
};

TEST(ParseFloat, Single) {
  check_table([](const char *t) { return hex(rix_atos(t)); }, std::begin(single_cases), std::end(single_cases));
}

const float_case double_cases[] = {
    {"0.1", "0x1.999999999999ap-4", untouched},
    {"0.1000000000000000055511151231257827021181583404541015625", "0x1.999999999999ap-4", untouched},
    {"9007199254740993", "0x1p+53", untouched},  // a tie: to even
    {"9007199254740993.00000000000000000001", "0x1.0000000000001p+53", untouched},
    {"9007199254740995", "0x1.0000000000002p+53", untouched},
    {"1.7976931348623157e308", "0x1.fffffffffffffp+1023", untouched},
    {"1.7976931348623158e308", "0x1.fffffffffffffp+1023", untouched},
    {"1.7976931348623159e308", "inf", ERANGE},
    {"1e999", "inf", ERANGE},
    {"-1e999", "-inf", ERANGE},
    {"1e999x", "0x0p+0", ERANGE},  // rejected, yet errno stays as the conversion set it
    {"1e-400x", "0x0p+0", ERANGE},
    {"1.5e300x", "0x0p+0", untouched},
    {"0e-999999", "0x0p+0", untouched},  // an exact zero is no underflow
    {"-000.000e99999", "-0x0p+0", untouched},
    {"1e-306", "0x1.6789e3750f791p-1017", untouched},
    {"-0.00001e-320", "-0x0p+0", ERANGE},
    {"180e306", "inf", ERANGE},
    {"1000e306", "inf", ERANGE},
    {"1e309x", "0x0p+0", ERANGE},
    {"1e-326x", "0x0p+0", ERANGE},
    {"1e307", "0x1.c7b1f3cac7433p+1019", untouched},
    {"2.2250738585072014e-308", "0x1p-1022", untouched},
    {"4.9e-324", "0x0.0000000000001p-1022", any_errno},
    {"2.4703282292062328e-324", "0x0.0000000000001p-1022", any_errno},
    {"2.4703282292062327e-324", "0x0p+0", ERANGE},
    {"0x1p-1074", "0x0.0000000000001p-1022", any_errno},
    {"1e-999", "0x0p+0", ERANGE},
    {"-1e-999", "-0x0p+0", ERANGE},
    // Hexadecimal numerals in the subnormal range round correctly (some C
    // libraries give the other neighbour here).
    {"0x0.8000000000000cp-1022", "0x0.8000000000001p-1022", any_errno},
    {"0x30000002222225p-1077", "0x0.6000000444445p-1022", any_errno},
    {"-0x30000002222225p-1077", "-0x0.6000000444445p-1022", any_errno},
    {"0x0.00000000000008p-1022", "0x0p+0", any_errno},        // half the smallest: a tie, to even
    {"0x0.000000000000080001p-1022", "0x0.0000000000001p-1022", any_errno},
    {"0x0.fffffffffffff8p-1022", "0x1p-1022", any_errno},     // a tie up to the smallest normal
    {"0x1.00000000000008p0", "0x1p+0", untouched},
    {"0x1.fffffffffffff8p0", "0x1p+1", untouched},  // a tie carried into the next power
    {"0x1.fffffffffffff8p1023", "inf", ERANGE},
    {"0x1.ffffffffffffe8p1023", "0x1.ffffffffffffep+1023", untouched},
    {"0x.8p-1021", "0x1p-1022", untouched},
    {"0x1.p", "0x0p+0", untouched},
    {"0x1p+", "0x0p+0", untouched},
    {"0x1.00000000000018p0", "0x1.0000000000002p+0", untouched},
};

TEST(ParseFloat, Double) {
  check_table([](const char *t) { return hex(rix_atod(t)); }, std::begin(double_cases), std::end(double_cases));
}

// Hexadecimal subnormals round in the current rounding mode.
TEST(ParseFloat, TinyHexFollowsRoundingMode) {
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

// A text as a failure names it: a long one by its start and its length.
std::string named(const char *text) {
  const std::string t = text;
  return t.size() <= 80 ? t : t.substr(0, 40) + "... (" + std::to_string(t.size()) + " bytes)";
}

// rix's parser and the C library's conversion give the same bits and errno.
template <class Parse, class Libc, class Show>
void expect_as_libc(const char *text, Parse parse, Libc libc, Show show) {
  errno = 0;
  const auto want = libc(text);
  const int want_errno = errno;
  errno = 0;
  const auto got = parse(text);
  ASSERT_EQ(show(got), show(want)) << named(text);
  ASSERT_EQ(errno, want_errno) << named(text);
}

// The C library's conversion held to the whole text.
template <class T, class Convert>
T whole(const char *text, Convert convert) {
  if (*text == '\0') return T(0);
  char *end = nullptr;
  const T v = convert(text, &end);
  return *end == '\0' ? v : T(0);
}

// Every kind against its C library conversion, the values compared as
// show (show_quad for binary128 where it is not long double) gives them.
template <class Show, class ShowQuad>
void expect_every_kind_shown_as_libc(const char *text, Show show, ShowQuad show_quad) {
  expect_as_libc(text, rix_atos, [](const char *t) { return whole<float>(t, std::strtof); }, show);
  expect_as_libc(text, rix_atod, [](const char *t) { return whole<double>(t, std::strtod); }, show);
  expect_as_libc(text, rix_atox, [](const char *t) { return whole<long double>(t, std::strtold); }, show);
#if !RIX_QUAD_IS_LONG_DOUBLE
  expect_as_libc(text, rix_atoq, [](const char *t) { return whole<rix_quad>(t, rix_libc_strtof128); }, show_quad);
#else
  (void)show_quad;
#endif
}

void expect_every_kind_as_libc(const char *text) {
  expect_every_kind_shown_as_libc(text, [](auto v) { return hex(v); }, hex_quad);
}

// The same in every rounding mode.
void expect_every_kind_as_libc_in_every_mode(const char *text) {
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    SCOPED_TRACE("rounding mode " + std::to_string(mode));
    ASSERT_EQ(std::fesetround(mode), 0);
    expect_every_kind_as_libc(text);
    std::fesetround(FE_TONEAREST);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Each text, and the same with a minus sign, as expect_every_kind_as_libc
// in every rounding mode.
template <size_t N>
void expect_signed_texts_as_libc_in_every_mode(const char *const (&texts)[N]) {
  for (const char *text : texts) {
    for (const std::string &signed_text : {std::string(text), "-" + std::string(text)}) {
      expect_every_kind_as_libc_in_every_mode(signed_text.c_str());
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// Decimal numerals of up to 120 digits, where the library may compute the
// value itself, against the C library's conversions: same bits and errno.
TEST(ParseFloat, ShortDecimalsMatchTheCLibrary) {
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
TEST(ParseFloat, DigitsEndingAtEveryByteOfALoadMatchTheCLibrary) {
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
TEST(ParseFloat, ShortTextsOfEveryFormMatchTheCLibrary) {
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
TEST(ParseFloat, ExponentsOfEveryDigitCountMatchTheCLibrary) {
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
TEST(ParseFloat, StrayBytesInShortFractionsMatchTheCLibrary) {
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

// Hexadecimal numerals of 0 to 3 integer and 0 to 24 fraction digits, of
// every digit and letter in both cases, alone, before an exponent and
// before each byte that borders a range of digits or letters: their digits
// end at every byte of the 16-byte loads that read them.
TEST(ParseFloat, HexDigitsEndingAtEveryByteOfALoadMatchTheCLibrary) {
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

// A value's bytes as stored, in hexadecimal: the whole of a NaN, which "%a"
// prints only as nan (the x87 format's padding left out).
template <class T>
std::string stored_bytes(T v) {
  unsigned char b[sizeof v];
  std::memcpy(b, &v, sizeof v);
  const size_t size = std::is_same<T, long double>::value && LDBL_MANT_DIG == 64 ? 10 : sizeof v;
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", b[i]);
    out += pair;
  }
  return out;
}

// NaNs with the C library's bits in every kind: sign, payload and the sense
// of the quiet bit, which MIPS's legacy encoding reverses.
TEST(ParseFloat, NaNsHaveTheCLibrarysBits) {
  const auto show = [](auto v) { return stored_bytes(v); };
  // Payloads: decimal ones at each kind's fraction widths (binary32 keeps
  // 22 bits below the quiet bit, binary64 51) and at 19 and 20 digits,
  // hexadecimal and octal ones either side of 2^64, letters, and what
  // follows a payload.
  for (const char *text : {"nan", "-nan", "+nan", " nan", "NaN", "nan()", "-nan(123)", "nan(0x7fffff)", "nan(abc_9)",
                           "nan(0)", "NAN(1)", "nan(4194303)", "nan(4194304)", "nan(4503599627370495)",
                           "-nan(4503599627370496)", "nan(9223372036854775807)", "nan(18446744073709551615)",
                           "nan(0123)", "nan(123)x", "nan(123) ", "nan(12_3)", "nan(18446744073709551616)x",
                           "nan(0xfffffffffffffffff)x", "nan(0x7ff)", "NAN(0X7FF)", "nan(0x)", "nan(0x000)",
                           "nan(0xffffffffffffffff)", "nan(0x10000000000000000)", "nan(0777)", "nan(00)",
                           "nan(0777777777777777777777)", "nan(01777777777777777777777)", "nan(08)", "nan(0b101)"}) {
    SCOPED_TRACE(text);
    expect_every_kind_shown_as_libc(text, show, show);
  }
}

// Each text of a table in every kind, up to the first fatal failure.
template <size_t N>
void expect_each_as_libc(const std::string (&texts)[N]) {
  for (const std::string &text : texts) {
    expect_every_kind_as_libc(text.c_str());
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Exponents of many digits, cancelled or not by runs of zeros so long that
// an exponent kept only to a few digits would give another value; the
// hexadecimal and the decimal texts apart, so that neither test runs long
// under emulation.
const std::string &hundred_million_zeros() {
  static const std::string zeros(100000000, '0');
  return zeros;
}

TEST(ParseFloat, EnormousHexadecimalExponentsMatchTheCLibrary) {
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

// Zeros after the point, before the one significant digit.
TEST(ParseFloat, EnormousExponentsAgainstLeadingZerosMatchTheCLibrary) {
  const std::string &zeros = hundred_million_zeros();
  const std::string texts[] = {
      "0." + zeros.substr(0, 99999999) + "1e1000000000",  // inf
      "0." + zeros.substr(0, 99999999) + "1e100000000",   // 1
      "-0." + zeros.substr(0, 99999999) + "1e99999999",   // -0.1
  };
  expect_each_as_libc(texts);
}

// Zeros after the one significant digit, and exponents at and past the
// count where they saturate.
TEST(ParseFloat, EnormousExponentsAgainstTrailingZerosMatchTheCLibrary) {
  const std::string &zeros = hundred_million_zeros();
  const std::string texts[] = {
      "1" + zeros + "e-1000000000",                          // 0
      "1" + zeros + "e-100000000",                           // 1
      "1" + zeros.substr(0, 50) + "e-99999999999999999999",  // saturated: 0
      "1e100000000000000000",
      "1e1000000000000000000",
      "1e-100000000000000000",
  };
  expect_each_as_libc(texts);
}

// Where one exact operation gives the result (the digits and the power of
// ten exact in the kind, which rounds to itself), and one step past that;
// and where the product with the power of five is exact, and one past it.
TEST(ParseFloat, ExactOperationBounds) {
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
TEST(ParseFloat, ShortTextsAroundThePoint) {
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
TEST(ParseFloat, TinyTextsWithAPointOrAStrayByteAnywhere) {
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
TEST(ParseFloat, Binary64ResultsOnBinary32Midpoints) {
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
TEST(ParseFloat, X87PrecisionControlIsHonoured) {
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
TEST(ParseFloat, ExactDecimalsOfValuesAndHalfwayPoints) {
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
TEST(ParseFloat, ShortExactDecimalsOfBinaryValues) {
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
TEST(ParseFloat, ShortNumeralsWhoseProductAllOnesBelowTheRoundBit) {
  const char *texts[] = {"3652670726710947325e84",  "1581499004302306676e-55", "3121359473753602604e-95",
                         "5616783216132624015e-144", "1273476077955547391e294", "1861790334555774058e285",
                         "4786736994230581102e159", "1224332358794522681e-12", "4746287243948871434e-27",
                         "9751825585024092318e-36",  "7418191698628866442e-37", "6757023460907887456e218"};
  for (const char *text : texts) expect_every_kind_as_libc_in_every_mode(text);
}

// Binary values printed to more digits than they need (20 to 25), as
// "%.20g" prints them: their first 19 digits lie just below or above the
// value, so that the product of those digits has its bits under the round
// bit all ones (or all zeros), and the long route must round it from the
// whole product. Random values of both narrow formats, and the ends of
// their normal ranges, where the result is subnormal or infinite on one
// side (and errno tells).
TEST(ParseFloat, BinaryValuesPrintedToMoreDigitsThanTheyNeed) {
  std::mt19937_64 random(20);
  std::vector<double> values = {DBL_MIN, std::nextafter(DBL_MIN, 0.0), std::nextafter(DBL_MIN, 1.0), DBL_MAX,
                                std::nextafter(DBL_MAX, 0.0), FLT_MIN, std::nextafter(FLT_MIN, 0.0f), FLT_MAX,
                                std::nextafter(FLT_MAX, 0.0f), std::nextafter(static_cast<double>(FLT_MAX), HUGE_VAL)};
  for (int i = 0; i < 3000; ++i) {
    const uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    float f;
    const uint32_t half = static_cast<uint32_t>(bits >> 32);
    std::memcpy(&f, &half, sizeof f);
    if (std::isfinite(d)) values.push_back(d);
    if (std::isfinite(f)) values.push_back(f);
  }
  for (const double value : values) {
    for (const int digits : {20, 21, 25}) {
      char text[64];
      std::snprintf(text, sizeof text, "%.*g", digits, value);
      expect_every_kind_as_libc(text);
      if (HasFatalFailure()) return;
    }
  }
}

// Integers of 20 to 38 digits, which the wide kinds round from their bits:
// ties and their neighbours at 64 bits (x87) and 113 bits (binary128), and
// the largest; numerals whose digits past the 19th are zeros, which are
// short ones written long; and zeros alone.
TEST(ParseFloat, LongIntegersAndLongZeros) {
  const char *texts[] = {
      "36893488147419103234", "55340232221128654849", "10384593717069655257060992658440193",
      "10384593717069655257060992658440195", "20769187434139310514121985316880386",
      "20769187434139310514121985316880390", "85070591730234615865843651857942061056",
      "99999999999999999999999999999999999999", "1234567890123456789000000000000000000",
      "1.25000000000000000000000000000000000000000", "0.1000000000000000000000000000e-3",
      "9999999999999999999.00000000000000000000e290", "1.0000000000000000000000000000001",
      // Zeros alone, however many, and a last digit that is not one.
      "0.0000000000000000000000000000000", "000000000000000000000000.0", "0.000000000000000000000e999",
      "0.00000000000000000000000000001", "00000000000000000000000000000000000000000000000010",
  };
  expect_signed_texts_as_libc_in_every_mode(texts);
}

// Numerals of more than 19 digit characters by their leading zeros, before
// and after the point, with 1 to 20 significant digits after them (up to
// 19 make a short numeral): ties of binary64 (2^53 + 1) and binary32
// (2^24 + 1) brought back to integers by their exponent, the ends of the
// ranges, and the same before a stray byte; every kind, in every mode.
TEST(ParseFloat, LeadingZerosBeforeFewSignificantDigits) {
  for (const char *significant : {"7", "9007199254740993", "16777217", "1234567890123456789",
                                   "12345678901234567891"}) {
    for (const size_t zeros : {1, 4, 19, 40}) {
      const std::string lead(zeros, '0');
      // Every digit after the point, then the point inside the significant digits, then none.
      const std::string fraction = "0." + lead + significant;
      const std::string split = lead + significant[0] + "." + (significant + 1);
      const std::string integer = lead + significant;
      for (const std::string &numeral : {fraction, split, integer}) {
        const size_t point = numeral.find('.');
        const size_t after = point == std::string::npos ? 0 : numeral.size() - point - 1;
        for (const std::string &exponent : {std::string(), "e" + std::to_string(after), std::string("e-300"),
                                           std::string("e-320"), std::string("e300")}) {
          for (const char *suffix : {"", "x"}) {
            for (const char *sign : {"", "-"}) {
              expect_every_kind_as_libc_in_every_mode((sign + numeral + exponent + suffix).c_str());
              if (HasFatalFailure()) return;
            }
          }
        }
      }
    }
  }
}

// Numerals of more than 19 digits far beyond either end of the narrow
// formats' ranges, which their first 19 digits decide (from 10^39 up and
// below 10^-46 for binary32, from 10^309 up and below 10^-325 for
// binary64), and just inside those bounds, where the numeral is rounded
// (9.99...e-46 to binary32's smallest subnormal value, 9.99...e38 to
// infinity); with 20 and 40 digits, in every mode.
TEST(ParseFloat, LongNumeralsAtTheEndsOfWhatTheirFirstDigitsDecide) {
  for (const char *lead : {"1.", "9.", "0.0001", "12345678901234567890."}) {
    for (const int digits : {20, 40}) {
      for (const int exponent : {38, 39, -46, -47, 308, 309, -325, -326}) {
        std::string text = lead;
        text += std::string(static_cast<size_t>(digits - 1), lead[0] == '9' ? '9' : '3');
        text += "e" + std::to_string(exponent);
        for (const std::string &signed_text : {text, "-" + text}) {
          expect_every_kind_as_libc_in_every_mode(signed_text.c_str());
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

// Where the product of a short numeral is rounded by the floating unit in
// the current mode: from the smallest normal value (below it, subnormal,
// the route declines) to the top binade (which it leaves to the others, so
// that a carry cannot pass the largest finite value), either side of each
// end, in both signs.
TEST(ParseFloat, ShortProductsAtTheEndsOfTheNormalRange) {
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

// Hexadecimal numerals whose significand the floating unit rounds: at the
// bottom of the normal range and below it, just below the top binade
// (where rounding up carries into it) and in it, and with 64 significant
// bits, whose last one decides ties once it is folded into a sticky bit.
TEST(ParseFloat, HexRoundedByTheFloatingUnitAtItsBounds) {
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
TEST(ParseFloat, TinyAndLongHexAtTheirBounds) {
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
TEST(ParseFloat, PrintedHexShapesAtTheirBounds) {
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

// A numeral that is not taken whole still sets errno by its range, as the
// C library's conversion does; a value well inside the range never does.
TEST(ParseFloat, RejectedNumeralsSetErrnoByTheirRange) {
  const char *texts[] = {"1e308x",  "1e309x",   "1.8e308,", "2.2250738585072014e-308x", "2e-308x", "1e-307x",
                         "1e-325x", "1e38x",    "1e39x",    "1.2e-38x",                 "1e-37x",  "1e-46x",
                         "1e4932x", "1e4933x",  "1e-4931x", "1e-4940x",                 "1e-4970x", "5e-324 ",
                         "0e999x",  "1.5x",     "-1e400 ",  "12345678901234567890e300x",
                         // Twenty digits: either side of where each kind's range ends.
                         "99999999999999999999e288x", "99999999999999999999e289x", "10000000000000000000e-326x",
                         "10000000000000000000e-327x", "99999999999999999999e18x", "99999999999999999999e19x",
                         "10000000000000000000e-56x", "10000000000000000000e-57x", "99999999999999999999e4912x",
                         "99999999999999999999e4913x", "10000000000000000000e-4950x", "10000000000000000000e-4951x",
                         "12345678901234567890.5e-3x", "1234567890123456789.05x",
                         // Leading zeros, which add digits but not magnitude.
                         "00000000000000000001e-40x", "00000000000000000001e-320x"};
  for (const char *text : texts) {
    expect_every_kind_as_libc(text);
    if (HasFatalFailure()) return;
  }
}

// Outside the default rounding mode every kind rounds as its C library
// conversion does there.
TEST(ParseFloat, DecimalsFollowTheRoundingMode) {
  const char *texts[] = {"0.1", "-0.1", "3.14159", "1e-30", "-7e300", "123456789012345678e5", "2.5e-4000",
                         // Far past either end of binary32's or binary64's range, either sign: at
                         // the bounds where the routes take them as far, and past them.
                         "1e39", "-1e39", "9999999999999999999e-65", "-9999999999999999999e-65", "1e309",
                         "-1e309", "9999999999999999999e-344", "-9999999999999999999e-344",
                         "-4.9406564584124654e-324", "123456789012345678901234e-400",
                         "-123456789012345678901234e400"};
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    for (const char *text : texts) {
      SCOPED_TRACE(std::string(text) + " in mode " + std::to_string(mode));
      ASSERT_EQ(std::fesetround(mode), 0);
      expect_every_kind_as_libc(text);
      std::fesetround(FE_TONEAREST);
      if (HasFatalFailure()) return;
    }
  }
}

// rix_atox follows the platform's long double; the text shows its format.
struct extended_case {
  const char *text;
  const char *want_binary64x;  // x86 80-bit: "%La" prints the integer bit as a hex digit
  const char *want_binary128;
  int want_errno;
};

const extended_case extended_cases[] = {
    {"0.1", "0xc.ccccccccccccccdp-7", "0x1.999999999999999999999999999ap-4", untouched},
    {"1.5", "0xcp-3", "0x1.8p+0", untouched},
    {"-0", "-0x0p+0", "-0x0p+0", untouched},
    {"-0x", "0x0p+0", "0x0p+0", untouched},
    {"18446744073709551617", "0x8p+61", "0x1.0000000000000001p+64", untouched},  // 2^64+1: a tie for 64 bits
    {"10384593717069655257060992658440193", "0x8p+110", "0x1p+113", untouched},  // 2^113+1: a tie for 113
    {"1e5000", "inf", "inf", ERANGE},
    {"1e-5000", "0x0p+0", "0x0p+0", ERANGE},
    {"1e5000x", "0x0p+0", "0x0p+0", ERANGE},
    {"inf", "inf", "inf", untouched},
    {"1e", "0x0p+0", "0x0p+0", untouched},
};

TEST(ParseFloat, Extended) {
  static_assert(LDBL_MANT_DIG == 64 || LDBL_MANT_DIG == 113, "a long double format these tests know");
  for (const extended_case &c : extended_cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    errno = untouched;
    EXPECT_EQ(hex(rix_atox(c.text)), LDBL_MANT_DIG == 64 ? c.want_binary64x : c.want_binary128);
    EXPECT_EQ(errno, c.want_errno);
  }
}

const float_case quad_cases[] = {
    {"0.1", "0x1.999999999999999999999999999ap-4", untouched},
    {"10384593717069655257060992658440193", "0x1p+113", untouched},  // a tie: to even
    {"10384593717069655257060992658440195", "0x1.0000000000000000000000000002p+113", untouched},
    {"1.18973149535723176508575932662800702e4932", "0x1.ffffffffffffffffffffffffffffp+16383", untouched},
    {"1e4933", "inf", ERANGE},
    {"-1e4933", "-inf", ERANGE},
    {"0x1p-16494", "0x0.0000000000000000000000000001p-16382", any_errno},
    {"1e-5000", "0x0p+0", ERANGE},
    {"1e-5000 ", "0x0p+0", ERANGE},
    {"0xfffffffffffffffffffffffffffeap-16498", "0x0.ffffffffffffffffffffffffffffp-16382", any_errno},
};

TEST(ParseFloat, Quad) {
  check_table([](const char *t) { return hex_quad(rix_atoq(t)); }, std::begin(quad_cases), std::end(quad_cases));
}

// Where long double is binary128 the quad parser is the extended one.
TEST(ParseFloat, QuadIsExtendedWhereLongDoubleIsBinary128) {
#if RIX_QUAD_IS_LONG_DOUBLE
  for (const char *text : {"0.1", "-0", "1e-5000", "nan(7)", "1x"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(hex(rix_atoq(text)), hex(rix_atox(text)));
  }
#else
  GTEST_SKIP() << "long double is not binary128 here";
#endif
}

}  // namespace
