// The formatters: exact texts, field widths and the bytes they may touch.
// Expected texts are the exact values rounded to the printed digits.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "guarded_buffer.h"
#include "hex_text.h"
#include "platform/libc_float128.h"
#include "printed_field.h"
#include "quad_bits.h"
#include "rix.h"

namespace {

using rix_test::hex;
using rix_test::hex_quad;
using rix_test::quad_from_bits;

const std::string pad16 = std::string(12, ' ');  // after "INF" or "NAN" in a 16-byte field
// The sign and the name take four characters, so 21 blanks fill the 25 characters of a double's
// field, and 41 blanks below fill the 45 of a wide one.
const std::string pad25 = std::string(21, ' ');
const std::string pad45 = std::string(41, ' ');

// Takes both ends of the range and a value one digit shorter than the largest, and reads each text
// back with rix_atoz, which has to accept the leading blanks.
TEST(FormatSize, Table) {
  // The largest sizes right-aligned in 20 columns, whatever the width.
  const auto aligned = [](size_t value) {
    const std::string digits = std::to_string(value);
    // The subtraction is unsigned, so it relies on size_t having at most 20 digits. A 64-bit
    // SIZE_MAX has exactly 20 and gets no blank; a 32-bit one has 10 and gets 10.
    return std::string(20 - digits.size(), ' ') + digits;
  };
  const struct {
    size_t value;
    std::string text;
  } cases[] = {
      {0, "                   0"},
      {42, "                  42"},
      {SIZE_MAX, aligned(SIZE_MAX)},
      {SIZE_MAX / 10, aligned(SIZE_MAX / 10)},
  };
  for (const auto &c : cases) {
    char buf[RIX_ZTOA_SIZE];
    SCOPED_TRACE(c.text);
    EXPECT_EQ(rix_ztoa(buf, c.value), buf);
    EXPECT_EQ(std::string(buf), c.text);
    EXPECT_EQ(rix_atoz(buf), c.value);
  }
}

// The tie rows need round-to-nearest in force. 1.0009765625 has one decimal more than the field:
// cut as 1.000976562|5 it keeps its even 2, while 1.002929687|5 has an odd 7 and goes up to 8.
TEST(FormatSingle, Table) {
  const struct {
    float value;
    std::string text;
  } cases[] = {
      {1.0f, " 1.000000000E+00"},
      {-1.0f, "-1.000000000E+00"},
      {0.0f, " 0.000000000E+00"},
      {-0.0f, "-0.000000000E+00"},
      {0x1p-20f, " 9.536743164E-07"},
      {0x1p-149f, " 1.401298464E-45"},
      {-0x1p-149f, "-1.401298464E-45"},
      {0x1p-126f, " 1.175494351E-38"},
      {FLT_MAX, " 3.402823466E+38"},
      {0x1.99999ap-4f, " 1.000000015E-01"},
      {0x1.004p0f, " 1.000976562E+00"},    // 1.0009765625: a tie, to even
      {0x1.00cp0f, " 1.002929688E+00"},    // 1.0029296875: a tie, to even
      {-0x1.00cp0f, "-1.002929688E+00"},
      {INFINITY, " INF" + pad16},
      {-INFINITY, "-INF" + pad16},
      {NAN, " NAN" + pad16},
      {-NAN, "-NAN" + pad16},
  };
  for (const auto &c : cases) {
    char buf[RIX_STOA_SIZE];
    SCOPED_TRACE(hex(c.value));
    // Compares addresses: the formatter has to return the very buffer it was given. The text is
    // compared separately through std::string, since two char pointers would not be compared by
    // content.
    EXPECT_EQ(rix_stoa(buf, c.value), buf);
    EXPECT_EQ(std::string(buf), c.text);
  }
}

// Same scheme with 17 decimals and a three-digit exponent. The ties have 18 decimals: 1 + 2^-18
// ends in 62|5 and stays at 62, 1 + 3 * 2^-18 ends in 87|5 and becomes 88.
TEST(FormatDouble, Table) {
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {1.0, " 1.00000000000000000E+000"},
      {-1.0, "-1.00000000000000000E+000"},
      {0.0, " 0.00000000000000000E+000"},
      {-0.0, "-0.00000000000000000E+000"},
      {0x1p400, " 2.58224987808690859E+120"},
      {-0x1p400, "-2.58224987808690859E+120"},
      {0x1p-1074, " 4.94065645841246544E-324"},
      {0x1p-1022, " 2.22507385850720138E-308"},
      {DBL_MAX, " 1.79769313486231571E+308"},
      {0x1.999999999999ap+6, " 1.02400000000000006E+002"},
      {0x1.00004p0, " 1.00000381469726562E+000"},  // a tie, to even
      {0x1.0000cp0, " 1.00001144409179688E+000"},  // a tie, to even
      {INFINITY, " INF" + pad25},
      {-INFINITY, "-INF" + pad25},
      {-NAN, "-NAN" + pad25},
  };
  for (const auto &c : cases) {
    char buf[RIX_DTOA_SIZE];
    SCOPED_TRACE(hex(c.value));
    EXPECT_EQ(rix_dtoa(buf, c.value), buf);
    EXPECT_EQ(std::string(buf), c.text);
  }
}

// A value given by its bits, so that the tables need no binary128 literals. high holds the sign,
// 15 exponent bits and the top 48 fraction bits: 0x400c81c8... has exponent 0x400c - 16383 = 13
// and significand 1 + 0x81c8 / 65536, which makes 8192 + 4153 = 12345.
struct wide_case {
  uint64_t high, low;  // binary128 bits
  std::string text;
};

// Values of both 80-bit extended and binary128 where those agree, then
// the limits of binary128.
const wide_case shared_wide_cases[] = {
    {0x3fff000000000000, 0, " 1.000000000000000000000000000000000000E+0000"},
    {0xbfff000000000000, 0, "-1.000000000000000000000000000000000000E+0000"},
    {0x8000000000000000, 0, "-0.000000000000000000000000000000000000E+0000"},
    {0x418f000000000000, 0, " 2.582249878086908589655919172003011874E+0120"},
    {0x4f9f000000000000, 0, " 1.318204093430943100103889794236591363E+1204"},
    {0xcf9f000000000000, 0, "-1.318204093430943100103889794236591363E+1204"},
    {0x400c81c800000000, 0, " 1.234500000000000000000000000000000000E+0004"},
    {0x3fff000000000800, 0, " 1.000000000007275957614183425903320312E+0000"},  // 1 + 2^-37: a tie
    {0x3fff000000001800, 0, " 1.000000000021827872842550277709960938E+0000"},  // 1 + 3 * 2^-37: a tie
    {0x7fff000000000000, 0, " INF" + pad45},
    {0xffff000000000000, 0, "-INF" + pad45},
    {0xffff800000000000, 0, "-NAN" + pad45},
};
// Kept apart from the shared table because the x87 format can hold neither value: 2^-16494 would
// become zero there, and the largest binary128 value would round up to infinity.
const wide_case quad_limit_cases[] = {
    {0, 1, " 6.475175119438025110924438958227646552E-4966"},
    {0x7ffeffffffffffff, ~uint64_t{0}, " 1.189731495357231765085759326628007016E+4932"},
};

TEST(FormatQuad, Table) {
  for (const wide_case &c : shared_wide_cases) {
    char buf[RIX_QTOA_SIZE];
    SCOPED_TRACE(c.text);
    EXPECT_EQ(rix_qtoa(buf, quad_from_bits(c.high, c.low)), buf);
    EXPECT_EQ(std::string(buf), c.text);
  }
  for (const wide_case &c : quad_limit_cases) {
    char buf[RIX_QTOA_SIZE];
    SCOPED_TRACE(c.text);
    EXPECT_EQ(std::string(rix_qtoa(buf, quad_from_bits(c.high, c.low))), c.text);
  }
}

TEST(FormatExtended, Table) {
  // The limits below choose between two texts by LDBL_MANT_DIG, so a third format has to stop the
  // build instead of being compared with the binary128 text.
  static_assert(LDBL_MANT_DIG == 64 || LDBL_MANT_DIG == 113, "a long double format these tests know");
  for (const wide_case &c : shared_wide_cases) {
    char buf[RIX_XTOA_SIZE];
    SCOPED_TRACE(c.text);
    // Exact in both formats: the finite shared values need far fewer than 64 significant bits (1 +
    // 3 * 2^-37 needs 38), so one expected text serves either long double.
    const long double value = static_cast<long double>(quad_from_bits(c.high, c.low));
    EXPECT_EQ(rix_xtoa(buf, value), buf);
    EXPECT_EQ(std::string(buf), c.text);
  }
  const struct {
    long double value;
    const char *text;
  } limits[] = {
      {LDBL_TRUE_MIN, LDBL_MANT_DIG == 64 ? " 3.645199531882474602528405933619419816E-4951"
                                          : " 6.475175119438025110924438958227646552E-4966"},
      {LDBL_MAX, LDBL_MANT_DIG == 64 ? " 1.189731495357231765021263853030970205E+4932"
                                     : " 1.189731495357231765085759326628007016E+4932"},
  };
  for (const auto &c : limits) {
    char buf[RIX_XTOA_SIZE];
    SCOPED_TRACE(c.text);
    EXPECT_STREQ(rix_xtoa(buf, c.value), c.text);
  }
}

using rix_test::printed_field;

// The C library's "%.36E" text of a wide value in the rix field.
std::string libc_wide(long double value) {
  // The longest text is 45 characters: a sign, 38 for the digits and point, and six for an
  // exponent such as E+4932.
  char text[64];
  std::snprintf(text, sizeof text, "%.36LE", value);
  // printf writes as few as two exponent digits where the rix field has four; the 4 is this kind's
  // exponent width, as 2 and 3 are for single and double.
  return printed_field(text, 4);
}

#if !RIX_QUAD_IS_LONG_DOUBLE
// An overload only where the two wide types differ; where rix_quad is long double it would define
// the same function twice.
std::string libc_wide(rix_quad value) {
  char text[64];
  rix_libc_strfromf128(text, sizeof text, "%.36E", value);
  return printed_field(text, 4);
}
#endif

// Both wide formatters against the C library over the whole range: every
// seventh binary exponent with two random significands, subnormals, and
// ties (an odd significand m times 2^-t whose exact text m * 5^t has 38
// digits, so that the 37th is rounded to even).
TEST(FormatWide, MatchesTheCLibraryAcrossTheRange) {
  // A fixed seed, so that a failing value comes up again on the next run.
  std::mt19937_64 random(11);
  std::vector<rix_quad> values;
  // Stops short of 0x7fff, the exponent of infinities and NaNs. Biased 0 gives the subnormals.
  for (uint64_t biased = 0; biased < 0x7fff; biased += 7) {
    for (int i = 0; i < 2; ++i) {
      // The mask keeps the sign and the 48 upper fraction bits and clears the exponent field,
      // which biased then fills.
      values.push_back(quad_from_bits((random() & 0x8000ffffffffffff) | biased << 48, random()));
    }
  }
  for (int i = 0; i < 2000; ++i) {
    // 64-bit significands for the x87 format, 113-bit ones for binary128.
    const bool narrow = i % 2 == 0;
    // Bit 48 is forced on and everything above it cut off, so with low below it m has exactly 113
    // bits.
    const uint64_t high = narrow ? 0 : (random() | uint64_t{1} << 48) & ((uint64_t{1} << 49) - 1);
    // The final | 1 makes m odd. Then m * 5^t is an odd multiple of 5 and ends in 5, which is what
    // makes its 38th digit an exact tie.
    const uint64_t low = (narrow ? random() | uint64_t{1} << 63 : random()) | 1;
    const double digits = std::log10(static_cast<double>(low) + static_cast<double>(high) * 0x1p64);
    // The smallest t with m * 5^t >= 10^37, which leaves it below 5 * 10^37 and so at 38 digits.
    // For 64-bit m the quotient lies between 25.3 and 25.9, giving t = 26; for 113-bit m between
    // 4.2 and 4.8, giving t = 5. Both are far enough from an integer that the rounding in digits
    // cannot change t.
    const int t = static_cast<int>(std::ceil((37 - digits) / std::log10(5.0)));
    // m * 2^-t from m's bits: the exponent of its top bit is top - t.
    const int top = narrow ? 63 : 112;
    const uint64_t biased = static_cast<uint64_t>(16383 + top - t);
    // A 64-bit m moves up by 49 places to fill binary128's 112 fraction bits, split between the
    // two words. The mask drops the leading one, which the format leaves implicit.
    const uint64_t fraction_high = narrow ? low >> 15 & ((uint64_t{1} << 48) - 1) : high & ((uint64_t{1} << 48) - 1);
    const uint64_t fraction_low = narrow ? low << 49 : low;
    values.push_back(quad_from_bits(biased << 48 | fraction_high, fraction_low));
  }
  for (const rix_quad value : values) {
    char buf[RIX_QTOA_SIZE];
    SCOPED_TRACE(hex_quad(value));
    // ASSERT, not EXPECT, so that a systematic error stops at the first value instead of reporting
    // thousands.
    ASSERT_EQ(std::string(rix_qtoa(buf, value)), libc_wide(value));
    // Where long double is x87, the 113-bit ties are rounded here and stop being ties; the 64-bit
    // ones pass unchanged, which is why both widths are generated.
    const long double extended = static_cast<long double>(value);
    ASSERT_EQ(std::string(rix_xtoa(buf, extended)), libc_wide(extended));
  }
}

// Outside the default rounding mode every kind prints what printf prints
// there.
TEST(Format, FollowsTheRoundingMode) {
  // Both signs are needed to tell the modes apart: upward raises the magnitude of 0.1 but lowers
  // that of -0.1, and toward zero agrees with one directed mode for each sign.
  const double values[] = {0.1, -0.1, 1.0 / 3, -2.0 / 3, 0x1p-1074, 1e30};
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    for (const double value : values) {
      SCOPED_TRACE(hex(value) + " in mode " + std::to_string(mode));
      ASSERT_EQ(std::fesetround(mode), 0);
      char printed[64], buf[RIX_XTOA_SIZE];
      // The narrowing here and the divisions by 3 below may themselves round by the mode. That
      // does not disturb the comparison, because both texts are made from the same stored value.
      const float single = static_cast<float>(value);
      std::snprintf(printed, sizeof printed, "%.9E", static_cast<double>(single));
      // The texts are copied into strings at once, since printed and buf are reused for the next
      // kind.
      const std::string single_want = printed_field(printed, 2), single_got = rix_stoa(buf, single);
      std::snprintf(printed, sizeof printed, "%.17E", value);
      const std::string double_want = printed_field(printed, 3), double_got = rix_dtoa(buf, value);
      const long double extended = static_cast<long double>(value) / 3;
      const std::string extended_want = libc_wide(extended), extended_got = rix_xtoa(buf, extended);
      const rix_quad quad = static_cast<rix_quad>(value) / 3;
      const std::string quad_want = libc_wide(quad), quad_got = rix_qtoa(buf, quad);
      // Restored before the comparisons, so that a failure report and the next round's trace are
      // formatted in the default mode.
      std::fesetround(FE_TONEAREST);
      EXPECT_EQ(single_got, single_want);
      EXPECT_EQ(double_got, double_want);
      EXPECT_EQ(extended_got, extended_want);
      EXPECT_EQ(quad_got, quad_want);
    }
  }
}

TEST(Format, NullBufferGivesNull) {
  EXPECT_EQ(rix_ztoa(nullptr, 1), nullptr);
  EXPECT_EQ(rix_stoa(nullptr, 1.0f), nullptr);
  EXPECT_EQ(rix_dtoa(nullptr, 1.0), nullptr);
  EXPECT_EQ(rix_xtoa(nullptr, 1.0L), nullptr);
  EXPECT_EQ(rix_qtoa(nullptr, quad_from_bits(0x3fff000000000000, 0)), nullptr);
}

// Each formatter clears and writes exactly its SIZE bytes: guard bytes on
// both sides keep their value, for short and full exponents and for INF.
class FormatBounds : public ::testing::Test {
 protected:
  rix_test::guarded_buffer guarded;
  // Refills the whole area on every call, so a check cannot be satisfied by bytes an earlier
  // formatter left. Call it afresh for each format call, before expect_written.
  char *buffer() { return guarded.get(); }
  // Ignores the returned text; the tables above compare contents, this fixture only extents.
  void expect_written(size_t size) { guarded.written(size); }
};

TEST_F(FormatBounds, EachFormatterWritesItsSizeOnly) {
  for (size_t value : {size_t{0}, SIZE_MAX}) {
    rix_ztoa(buffer(), value);
    expect_written(RIX_ZTOA_SIZE);
  }
  for (float value : {1.0f, -0x1p-149f, -INFINITY}) {
    rix_stoa(buffer(), value);
    expect_written(RIX_STOA_SIZE);
  }
  // NAN is a float constant, and the braced list needs a single type, hence the cast; the long
  // double list casts INFINITY likewise.
  for (double value : {1.0, 0x1p-1074, -0x1p400, static_cast<double>(NAN)}) {
    rix_dtoa(buffer(), value);
    expect_written(RIX_DTOA_SIZE);
  }
  for (long double value : {1.0L, 0x1p400L, -0x1p4000L, LDBL_TRUE_MIN, -static_cast<long double>(INFINITY)}) {
    rix_xtoa(buffer(), value);
    expect_written(RIX_XTOA_SIZE);
  }
  for (const wide_case &c : shared_wide_cases) {
    rix_qtoa(buffer(), quad_from_bits(c.high, c.low));
    expect_written(RIX_QTOA_SIZE);
  }
}

}  // namespace
