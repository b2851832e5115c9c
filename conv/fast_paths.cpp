#include "fast_paths.h"

#include <langinfo.h>

#include <cerrno>
#include <cfloat>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

#include "binary_rounding.h"
#include "decimal_scan.h"
#include "float_bits.h"
#include "hex_subnormal.h"
#include "rix.h"

namespace rix {

namespace {

// The rounding mode as the C library's conversions read it: on x86-64,
// glibc's fegetround is the x87 control word's rounding field.
int rounding_mode() {
#if defined(__x86_64__) && defined(__GLIBC__)
  unsigned short control;
  __asm__("fnstcw %0" : "=m"(control));
  return control & 0xc00;
#else
  return std::fegetround();
#endif
}

bool starts_with(const char *text, const char *prefix) {
  for (; *prefix != '\0'; ++text, ++prefix) {
    if (*text != *prefix) return false;
  }
  return true;
}

// inf, infinity and nan in lower case (which every locale's case folding
// leaves alone), after an optional minus sign: the values strtod gives
// them. Returns false for anything else, and when a letter or "(" follows,
// since strtod may read on (its letters fold case: "infinitY").
template <class T>
bool parse_special(const char *text, T *value, bool *whole) {
  const char *p = text + (*text == '-');
  const bool negative = p != text;
  T v;
  size_t length = 0;
  // Converted from float, which every kind's limits cover.
  if (starts_with(p, "infinity")) {
    v = static_cast<T>(std::numeric_limits<float>::infinity());
    length = 8;
  } else if (starts_with(p, "inf")) {
    v = static_cast<T>(std::numeric_limits<float>::infinity());
    length = 3;
  } else if (starts_with(p, "nan")) {
    v = static_cast<T>(std::numeric_limits<float>::quiet_NaN());
    length = 3;
  } else {
    return false;
  }
  const unsigned char next = static_cast<unsigned char>(p[length]);
  if (next == '(' || ((next | 0x20) >= 'a' && (next | 0x20) <= 'z')) return false;
  *whole = next == '\0';
  *value = negative ? -v : v;
  return true;
}

// Where a numeral whose first significant digit stands for 10^d lands:
// for d in [safe_low, safe_high] on a normal value far from both ends of
// the range, where strtof and strtod leave errno alone; for d above
// overflow at infinity, for d below underflow at zero, and there they set
// errno to ERANGE. The cases between are the C library's.
template <class T>
struct decimal_range;
template <>
struct decimal_range<float> {
  // 1e-36 > 2 * FLT_MIN; 1e38 < FLT_MAX; 1e39 > FLT_MAX; 1e-46 < 2^-150.
  static constexpr long safe_low = -36, safe_high = 37, overflow = 39, underflow = -47;
};
template <>
struct decimal_range<double> {
  // 1e-306 > 2 * DBL_MIN; 1e308 < DBL_MAX; 1e309 > DBL_MAX; 1e-325 < 2^-1075.
  static constexpr long safe_low = -306, safe_high = 307, overflow = 309, underflow = -326;
};

// The x87 format and binary128 share their normal range; their smallest
// subnormal values are 2^-16445 > 1e-4952 and 2^-16494 > 1e-4967.
// 1e-4931 > 2 * 2^-16382; 1e4932 < max; 1e4933 > max.
struct wide_decimal_range {
  static constexpr long safe_low = -4931, safe_high = 4931, overflow = 4933;
};
struct x87_decimal_range : wide_decimal_range {
  static constexpr long underflow = -4953;
};
struct binary128_decimal_range : wide_decimal_range {
  static constexpr long underflow = -4968;
};
template <>
struct decimal_range<long double> : std::conditional_t<LDBL_MANT_DIG == 64, x87_decimal_range,
                                                       binary128_decimal_range> {};
#if !RIX_QUAD_IS_LONG_DOUBLE
template <>
struct decimal_range<rix_quad> : binary128_decimal_range {};
#endif

// w * 10^e10 with one rounding, where both are exact in T and the rounding
// mode is to nearest: the product or quotient of two exact values is
// correctly rounded (an old observation of Clinger's).
template <class T>
struct exact_small;
template <>
struct exact_small<float> {
  static constexpr uint64_t max_w = uint64_t{1} << 24;
  static constexpr long max_e10 = 10;
  static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};
template <>
struct exact_small<double> {
  static constexpr uint64_t max_w = uint64_t{1} << 53;
  static constexpr long max_e10 = 22;
  static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};

template <class T>
bool exact_product(const decimal_scan &s, bool negative, T *value) {
#if FLT_EVAL_METHOD == 0
  using limits = exact_small<T>;
  const long e10 = s.short_e10();
  if (!s.short_exact() || s.w > limits::max_w || e10 < -limits::max_e10 || e10 > limits::max_e10) return false;
  const T w = static_cast<T>(s.w);
  const T v = e10 < 0 ? w / limits::powers[-e10] : w * limits::powers[e10];
  *value = negative ? -v : v;
  return true;
#else
  (void)s, (void)negative, (void)value;
  return false;
#endif
}

// Each kind's bit layout.
template <class T>
struct format_of;
template <>
struct format_of<float> : binary32_layout {};
template <>
struct format_of<double> : binary64_layout {};
template <>
struct format_of<long double> : long_double_layout {};
#if !RIX_QUAD_IS_LONG_DOUBLE
template <>
struct format_of<rix_quad> : binary128_layout<rix_quad> {};
#endif

// The common hexadecimal numeral: a "." radix, round to nearest, at most 16
// significant digits. Sets *n (a 64-bit significand) and *power (the value
// is n * 2^power); false for anything else.
bool short_hex(const char *text, uint64_t *n, long *power) {
  const char *p = text + (*text == '-') + 2;
  uint64_t acc = 0;
  int kept = 0;
  long scale = 0;
  while (*p == '0') ++p;
  for (int d; (d = hex_digit_value(static_cast<unsigned char>(*p))) >= 0; ++p) {
    if (kept == 16) return false;
    acc = acc << 4 | static_cast<unsigned>(d);
    ++kept;
  }
  if (*p == '.') {
    ++p;
    if (kept == 0) {
      for (; *p == '0'; ++p) scale -= 4;
    }
    for (int d; (d = hex_digit_value(static_cast<unsigned char>(*p))) >= 0; ++p) {
      if (kept == 16) return false;
      acc = acc << 4 | static_cast<unsigned>(d);
      ++kept;
      scale -= 4;
    }
  }
  if (acc == 0) return false;  // zero, or no digit at all
  if (*p == 'p' || *p == 'P') {
    ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!is_digit(*p)) return false;
    // Past 10^17 the exponent is saturated: not its value, so not this route's.
    long exponent = 0;
    for (; is_digit(*p); ++p) {
      if (exponent >= 100000000000000000) return false;
      exponent = exponent * 10 + (*p - '0');
    }
    scale += negative ? -exponent : exponent;
  }
  if (*p != '\0') return false;
  *n = acc;
  *power = scale;
  return true;
}

// A whole hexadecimal numeral with a normal, finite result, from its digits
// (exact, as the C library must be for hexadecimal); the rest is strtod's.
template <class T>
fast_parse parse_hex(const char *text, T *value) {
  using format = format_of<T>;
  constexpr int precision = format::precision;
  uint64_t acc = 0;
  long power = 0;
  if (plain_environment() && short_hex(text, &acc, &power)) {
    const int length = 64 - __builtin_clzll(acc);
    long top = power + length - 1;
    if (top < format::min_exponent || top > format::max_exponent) return fast_parse::use_libc;
    uint128 n = acc;
    if (length > precision) {
      // Round to nearest, ties to even, dropping length - precision bits.
      const int drop = length - precision;
      const uint64_t rest = acc & ((uint64_t{1} << drop) - 1), half = uint64_t{1} << (drop - 1);
      n = acc >> drop;
      if (rest > half || (rest == half && (n & 1) != 0)) ++n;
      if ((n >> precision) != 0) {
        n >>= 1;
        ++top;
      }
      if (top > format::max_exponent) return fast_parse::use_libc;
    } else {
      n <<= precision - length;
    }
    *value = format::build_normal(*text == '-', n, top - (precision - 1));
    return fast_parse::accepted;
  }
  tiny_value n;
  int64_t q = 0;
  if (!round_normal_hex(text, precision, format::min_exponent, format::max_exponent, &n, &q)) {
    return fast_parse::use_libc;
  }
  *value = format::build_normal(n.negative, static_cast<uint128>(n.high) << 64 | n.low, q);
  return fast_parse::accepted;
}

template <class T>
constexpr bool narrow = std::is_same<T, float>::value || std::is_same<T, double>::value;

// A numeral of more than 38 significant digits rounded from all of them;
// out of line, so that its big integer stays off the common path's stack.
__attribute__((noinline)) bool round_all_digits(const char *text, const decimal_scan &scan, int precision,
                                                uint128 *n, long *q) {
  big_unsigned w(0);
  long e10 = 0;
  return all_digits(text, scan, &w, &e10) && round_to_binary(&w, e10, precision, n, q);
}

// A numeral whose value, if nonzero, lies near either end of the range.
// strtod sets ERANGE for an inexact tiny result, and for overflow.
template <class T>
fast_parse near_end_value(const char *text, const char *end, T *value) {
  if constexpr (narrow<T>) {
    T v;
    const std::from_chars_result r = std::from_chars(text, end, v);
    if (r.ec != std::errc() || r.ptr != end) return fast_parse::use_libc;
    const T magnitude = std::fabs(v);
    // Whether a value rounded up to the smallest normal one was tiny
    // depends on the platform's tininess rule: that one case is strtod's.
    if (magnitude == std::numeric_limits<T>::min() || std::isinf(v)) return fast_parse::use_libc;
    if (magnitude < std::numeric_limits<T>::min()) errno = ERANGE;
    if (*end != '\0') return fast_parse::rejected;
    *value = v;
    return fast_parse::accepted;
  } else {
    (void)text, (void)end, (void)value;
    return fast_parse::use_libc;
  }
}

// A nonzero numeral whose value is normal and far from both ends of the
// range: Clinger's product or std::from_chars for binary32 and binary64,
// exact integer rounding of all digits for the wide kinds.
template <class T>
bool normal_value(const char *text, const char *end, const decimal_scan &scan, bool negative, T *value) {
  if constexpr (narrow<T>) {
    if (exact_product(scan, negative, value)) return true;
    const std::from_chars_result r = std::from_chars(text, end, *value);
    return r.ec == std::errc() && r.ptr == end;
  } else {
    (void)end;
    using format = format_of<T>;
    uint128 n = 0;
    long q = 0;
    const bool rounded = scan.tail_zero ? round_to_binary(scan.wide_w(), scan.e10, format::precision, &n, &q)
                                        : round_all_digits(text, scan, format::precision, &n, &q);
    if (!rounded) return false;
    *value = format::build_normal(negative, n, q);
    return true;
  }
}

template <class T>
fast_parse parse(const char *text, T *value) {
  const char *p = text + (*text == '-');
  if (!(is_digit(*p) || *p == '.')) {
    bool whole = false;
    if (!parse_special(text, value, &whole)) return fast_parse::use_libc;
    return whole ? fast_parse::accepted : fast_parse::rejected;
  }
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return parse_hex(text, value);
  const decimal_scan scan = scan_decimal(text);
  const char *end = scan.end;
  const long d = scan.d;
  const bool zero = scan.zero;
  if (end == text || scan.saturated) return fast_parse::use_libc;
  using range = decimal_range<T>;
  const bool safe = zero || (d >= range::safe_low && d <= range::safe_high);
  const bool overflow = !zero && d >= range::overflow;
  const bool underflow = !zero && d <= range::underflow;
  // Near either end of the range only numerals of at most 19 significant
  // digits, which can equal no subnormal value exactly (those need scores
  // of digits), so that a subnormal result is always inexact.
  const bool near_end = !(safe || overflow || underflow);
  if ((near_end && !scan.short_exact()) || !plain_environment()) return fast_parse::use_libc;
  const bool negative = *text == '-';
  if (near_end) return near_end_value(text, end, value);
  // strtod reads the same syntax, so it stops where the scan stopped.
  if (!safe) errno = ERANGE;
  if (*end != '\0') return fast_parse::rejected;
  const T infinity = static_cast<T>(std::numeric_limits<float>::infinity());
  if (overflow) {
    *value = negative ? -infinity : infinity;
  } else if (underflow || zero) {
    *value = negative ? -T(0) : T(0);
  } else if (!normal_value(text, end, scan, negative, value)) {
    return fast_parse::use_libc;
  }
  return fast_parse::accepted;
}

}  // namespace

bool plain_environment() {
  const char *radix = nl_langinfo(RADIXCHAR);
  return radix[0] == '.' && radix[1] == '\0' && rounding_mode() == FE_TONEAREST;
}

fast_parse parse_decimal(const char *text, float *value) { return parse(text, value); }
fast_parse parse_decimal(const char *text, double *value) { return parse(text, value); }
fast_parse parse_decimal(const char *text, long double *value) { return parse(text, value); }
#if !RIX_QUAD_IS_LONG_DOUBLE
fast_parse parse_decimal(const char *text, rix_quad *value) { return parse(text, value); }
#endif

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
