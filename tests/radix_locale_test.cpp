// Under a locale whose radix character takes two bytes (U+066B), the
// formatters still write no more than their SIZE bytes: the fraction loses
// one digit, and the text still reads back to the same value. Under an
// 8-bit Turkish locale, whose case folding differs from ASCII's, the
// parsers read inf and nan as the C library does. So do the entries that
// rixhex calls, told what the radix character is.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "api/rixhex_entries.h"
#include "guarded_buffer.h"
#include "hex_text.h"
#include "platform/environment.h"
#include "platform/libc_float128.h"
#include "quad_bits.h"
#include "rix.h"

namespace {

const std::string radix = "\xd9\xab";

class TwoByteRadix : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_ALL, "ps_AF.UTF-8"), nullptr) << "LOCPATH must hold ps_AF.UTF-8";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }

  rix_test::guarded_buffer guarded;
  char *buffer() { return guarded.get(); }
  // The field is SIZE - 1 bytes, and no byte outside the SIZE is touched.
  std::string written(size_t size) { return guarded.written(size); }
};

TEST_F(TwoByteRadix, TextsKeepTheirWidth) {
  rix_stoa(buffer(), -0x1p-149f);
  EXPECT_EQ(written(RIX_STOA_SIZE), "-1" + radix + "40129846E-45");
  rix_dtoa(buffer(), 1.0);
  EXPECT_EQ(written(RIX_DTOA_SIZE), " 1" + radix + std::string(16, '0') + "E+000");
  rix_dtoa(buffer(), 0x1p400);
  EXPECT_EQ(written(RIX_DTOA_SIZE), " 2" + radix + "5822498780869086E+120");
  rix_xtoa(buffer(), 0x1p4000L);
  EXPECT_EQ(written(RIX_XTOA_SIZE), " 1" + radix + "31820409343094310010388979423659136E+1204");
  rix_qtoa(buffer(), rix_test::quad_from_bits(0x418f000000000000, 0));
  EXPECT_EQ(written(RIX_QTOA_SIZE), " 2" + radix + "58224987808690858965591917200301187E+0120");
  rix_dtoa(buffer(), -static_cast<double>(INFINITY));
  EXPECT_EQ(written(RIX_DTOA_SIZE), "-INF" + std::string(21, ' '));
}

TEST_F(TwoByteRadix, TextsReadBack) {
  char buf[RIX_XTOA_SIZE];
  for (float value : {0x1.99999ap-4f, 0x1p-149f, 0x1.fffffep127f, -0x1.234568p-100f}) {
    EXPECT_EQ(rix_atos(rix_stoa(buf, value)), value) << buf;
  }
  for (double value : {0x1.999999999999ap-4, 0x1p-1074, 0x1.fffffffffffffp1023, -0x1.23456789abcdep-500}) {
    EXPECT_EQ(rix_atod(rix_dtoa(buf, value)), value) << buf;
  }
  const rix_quad quad = rix_test::quad_from_bits(0x3ffb999999999999, 0x999999999999999a);
  EXPECT_EQ(rix_test::hex_quad(rix_atoq(rix_qtoa(buf, quad))), rix_test::hex_quad(quad)) << buf;
  const long double extended = rix_atox("0.1");
  EXPECT_EQ(rix_test::hex(rix_atox(rix_xtoa(buf, extended))), rix_test::hex(extended)) << buf;
}

// The parsers read the locale's radix character, and stop at a "." as the
// C library's conversions then do: every kind gives their value and errno.
template <class T, class Parse, class Convert, class Show>
void expect_as_libc(const std::string &text, Parse parse, Convert convert, Show show) {
  errno = 0;
  char *end = nullptr;
  const T converted = convert(text.c_str(), &end);
  const T want = !text.empty() && *end == '\0' ? converted : T(0);
  const int want_errno = errno;
  errno = 0;
  const T got = parse(text.c_str());
  EXPECT_EQ(show(got), show(want)) << text;
  EXPECT_EQ(errno, want_errno) << text;
}

// The same told where the text ends and, once, what the radix character is.
template <class T>
auto told(T (*parse)(const char *, const char *, bool)) {
  return [parse](const char *text) { return parse(text, text + std::strlen(text), rix::radix_is_point()); };
}

// The same entered past the sign, by the route that the text's lead picks
// (as rixhex enters them): a decimal numeral as the first of two texts in
// a batch that takes them in the other order.
template <class T>
auto told_past_sign(void (*decimal_each)(const rix::decimal_text *, const unsigned char *, size_t, bool, T *),
                    T (*hex)(const char *, const char *, bool, const char *, bool),
                    T (*any)(const char *, const char *, bool)) {
  return [=](const char *text) {
    const char *p = text + (*text == '-' || *text == '+');
    const char *end = text + std::strlen(text);
    const bool negative = *text == '-', point = rix::radix_is_point();
    if (p[0] == '0' && (p[1] | 0x20) == 'x') return hex(text, p, negative, end, point);
    if ((p[0] >= '0' && p[0] <= '9') || p[0] == '.') {
      const char *one = "1";
      const rix::decimal_text texts[] = {{text, p, end, negative}, {one, one, one + 1, false}};
      const unsigned char places[] = {1, 0};
      T values[2];
      decimal_each(texts, places, 2, point, values);
      EXPECT_EQ(rix_test::hex(values[0]), rix_test::hex(T(1))) << text;
      return values[1];
    }
    return any(text, end, point);
  };
}

void expect_every_kind_as_libc(const std::string &text) {
  const auto show = [](auto v) { return rix_test::hex(v); };
  expect_as_libc<float>(text, rix_atos, std::strtof, show);
  expect_as_libc<double>(text, rix_atod, std::strtod, show);
  expect_as_libc<long double>(text, rix_atox, std::strtold, show);
  expect_as_libc<float>(text, told(rix::atos_until), std::strtof, show);
  expect_as_libc<double>(text, told(rix::atod_until), std::strtod, show);
  expect_as_libc<long double>(text, told(rix::atox_until), std::strtold, show);
  expect_as_libc<float>(text, told_past_sign(rix::atos_decimal_each, rix::atos_hex_until, rix::atos_until),
                        std::strtof, show);
  expect_as_libc<double>(text, told_past_sign(rix::atod_decimal_each, rix::atod_hex_until, rix::atod_until),
                         std::strtod, show);
  expect_as_libc<long double>(text, told_past_sign(rix::atox_decimal_each, rix::atox_hex_until, rix::atox_until),
                              std::strtold, show);
#if !RIX_QUAD_IS_LONG_DOUBLE
  expect_as_libc<rix_quad>(text, rix_atoq, rix_libc_strtof128, rix_test::hex_quad);
#endif
}

TEST_F(TwoByteRadix, ParsersFollowTheRadix) {
  const std::string texts[] = {"1.5",       "1" + radix + "5",   radix + "5",  "-1" + radix + "25e1", "1,5",
                               "12",        "1e5",               ".",          radix,                 "1" + radix,
                               "0x1.8p1",   "0x1" + radix + "8p1", "1.5x",     "1e999.",              "inf",
                               "-nan",      "2" + radix + "5e-400x",
                               // Past 19 digits, each side of the point.
                               "1.2345678901234567890123", "1" + radix + "2345678901234567890123",
                               "123456789012345678901.5",  "1.2345678901234567890123x"};
  for (const std::string &text : texts) expect_every_kind_as_libc(text);
}

// The 8-bit Turkish locale folds "I" to a dotless i (0xfd) and the dotted
// capital I (0xdd) to "i"; its radix character is ",", so the numbers are
// the C locale's, as a program that keeps LC_NUMERIC at "C" has them.
class TurkishCase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.ISO-8859-9"), nullptr) << "LOCPATH must hold tr_TR.ISO-8859-9";
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(TurkishCase, SpecialWordsFoldAsTheCLibraryFolds) {
  const std::string texts[] = {"INF",      "Inf",      "-INFINITY", "iNfInItY", "NAN",     "-NaN",
                               "\xddnf",   "\xddNF",   "\xfdnf",    "inf\xddnity", "\xddnfinity", "nan\xdd",
                               "nAn(\xdd)", "INFINITY\xdd"};
  for (const std::string &text : texts) expect_every_kind_as_libc(text);
}

}  // namespace
