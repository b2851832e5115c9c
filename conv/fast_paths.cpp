#include "fast_paths.h"

#include <langinfo.h>

#include <charconv>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <system_error>

namespace rix {

namespace {

bool plain_environment() {
  const char *radix = nl_langinfo(RADIXCHAR);
  return radix[0] == '.' && radix[1] == '\0' && std::fegetround() == FE_TONEAREST;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Decimal exponents whose values are normal and far from both ends of the
// range, where strtof and strtod set no errno: a numeral whose first
// significant digit stands for 10^d with d in [low, high].
template <class T>
struct safe_exponents;
template <>
struct safe_exponents<float> {
  static constexpr long low = -36, high = 37;  // 1e-36 > 2 * FLT_MIN, 1e38 < FLT_MAX
};
template <>
struct safe_exponents<double> {
  static constexpr long low = -306, high = 307;  // 1e-306 > 2 * DBL_MIN, 1e308 < DBL_MAX
};

// Scans [-]digits[.digits][(e|E)[+-]digits], strtod's decimal syntax.
// Returns the end of the numeral (text itself when there is none) and sets
// *decimal_exponent to d, or *zero when every digit is 0.
const char *scan_decimal(const char *text, long *decimal_exponent, bool *zero) {
  const char *p = text + (*text == '-');
  long position = 0;  // digits before the point, less leading zeros
  long first = 0;     // the first significant digit's power of ten, counted from the point
  bool any_digit = false, significant = false;
  for (; is_digit(*p); ++p) {
    any_digit = true;
    if (*p != '0' && !significant) significant = true;
    if (significant) ++position;
  }
  first = position - 1;
  if (*p == '.') {
    ++p;
    long fraction = 0;
    for (; is_digit(*p); ++p) {
      any_digit = true;
      ++fraction;
      if (*p != '0' && !significant) {
        significant = true;
        first = -fraction;
      }
    }
  }
  if (!any_digit) return text;
  if (*p == 'e' || *p == 'E') {
    const char *q = p + 1;
    const bool negative = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    if (is_digit(*q)) {
      long exponent = 0;
      for (; is_digit(*q); ++q) {
        if (exponent < 1000000) exponent = exponent * 10 + (*q - '0');
      }
      first += negative ? -exponent : exponent;
      p = q;
    }
  }
  *decimal_exponent = first;
  *zero = !significant;
  return p;
}

template <class T>
fast_parse parse(const char *text, T *value) {
  const char *p = text + (*text == '-');
  if (!(is_digit(*p) || *p == '.')) return fast_parse::use_libc;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return fast_parse::use_libc;
  long decimal_exponent = 0;
  bool zero = false;
  const char *end = scan_decimal(text, &decimal_exponent, &zero);
  if (end == text) return fast_parse::use_libc;
  if (!zero && (decimal_exponent < safe_exponents<T>::low || decimal_exponent > safe_exponents<T>::high)) {
    return fast_parse::use_libc;
  }
  if (!plain_environment()) return fast_parse::use_libc;
  // strtod reads the same syntax, so it stops where the scan stopped, and
  // with a value in the safe range it leaves errno alone.
  if (*end != '\0') return fast_parse::rejected;
  T v;
  const std::from_chars_result r = std::from_chars(text, end, v);
  if (r.ec != std::errc() || r.ptr != end) return fast_parse::use_libc;
  *value = v;
  return fast_parse::accepted;
}

}  // namespace

fast_parse parse_decimal(const char *text, float *value) { return parse(text, value); }
fast_parse parse_decimal(const char *text, double *value) { return parse(text, value); }

bool format_scientific(char *buf, size_t width, double value, int fraction_digits, int exponent_digits) {
  if (!std::isfinite(value) || !plain_environment()) return false;
  char text[64];
  const std::to_chars_result r =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, fraction_digits);
  if (r.ec != std::errc()) return false;
  // text is [-]d.ddd...e[+-]dd...
  const char *digits = text + (text[0] == '-');
  const char *e = static_cast<const char *>(std::memchr(digits, 'e', static_cast<size_t>(r.ptr - digits)));
  if (e == nullptr) return false;
  const size_t mantissa = static_cast<size_t>(e - digits);
  const size_t exponent = static_cast<size_t>(r.ptr - (e + 2));
  const size_t want_digits = static_cast<size_t>(exponent_digits);
  const size_t pad = want_digits > exponent ? want_digits - exponent : 0;
  if (1 + mantissa + 2 + exponent + pad != width) return false;
  char *out = buf;
  *out++ = text[0] == '-' ? '-' : ' ';
  std::memcpy(out, digits, mantissa);
  out += mantissa;
  *out++ = 'E';
  *out++ = e[1];
  std::memset(out, '0', pad);
  out += pad;
  std::memcpy(out, e + 2, exponent);
  out[exponent] = '\0';
  return true;
}

}  // namespace rix
