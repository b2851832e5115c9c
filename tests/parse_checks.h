// What the floating parser tests share: every kind compared with its C
// library conversion, bits and errno, in every rounding mode.
#ifndef RIX_TEST_PARSE_CHECKS_H
#define RIX_TEST_PARSE_CHECKS_H

#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "hex_text.h"
#include "platform/libc_float128.h"
#include "rix.h"

namespace rix_test {

constexpr int untouched = EDOM;  // errno before each call; no conversion sets it
constexpr int any_errno = -1;    // underflow to a subnormal: ERANGE is the C library's choice

// A text as a failure names it: a long one by its start and its length.
inline std::string named(const char *text) {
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

inline void expect_every_kind_as_libc(const char *text) {
  expect_every_kind_shown_as_libc(text, [](auto v) { return hex(v); }, hex_quad);
}

// The same in every rounding mode.
inline void expect_every_kind_as_libc_in_every_mode(const char *text) {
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
inline const std::string &hundred_million_zeros() {
  static const std::string zeros(100000000, '0');
  return zeros;
}

}  // namespace rix_test

#endif
