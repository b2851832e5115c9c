// The floating parsers' contract: what each accepts and gives, whole texts
// only, errno as the C library leaves it, every kind and rounding mode.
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
