#include "fast_parse.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "binary_rounding.h"
#include "decimal_scan.h"
#include "decimal_to_binary.h"
#include "environment.h"
#include "float_bits.h"
#include "hex_subnormal.h"
#include "power_tables.h"

namespace rix {

namespace {

template <class T>
constexpr bool narrow = std::is_same<T, float>::value || std::is_same<T, double>::value;

// Every kind's values come from float's infinity and NaN, which all cover.
template <class T>
T infinity(bool negative) {
  const T v = static_cast<T>(std::numeric_limits<float>::infinity());
  return negative ? -v : v;
}
template <class T>
T zero(bool negative) {
  return negative ? -T(0) : T(0);
}

bool starts_with(const char *text, const char *prefix) {
  for (; *prefix != '\0'; ++text, ++prefix) {
    if (*text != *prefix) return false;
  }
  return true;
}

// inf, infinity and nan in lower case (which every locale's case folding
// leaves alone) at p: the values the C library gives them. False for
// anything else, and when a letter or "(" follows, since the C library may
// read on (its letters fold case: "infinitY").
template <class T>
bool parse_special(const char *p, bool negative, T *value, bool *whole) {
  size_t length = 0;
  T v;
  if (starts_with(p, "infinity")) {
    v = infinity<T>(false);
    length = 8;
  } else if (starts_with(p, "inf")) {
    v = infinity<T>(false);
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

// Where a nonzero decimal numeral W * 10^q (W below 10^19 or 10^38) lands
// far from the range: at or past 10^overflow it is above every finite
// value; below 10^underflow, below half the smallest subnormal one.
template <class T>
struct decimal_limits;
template <>
struct decimal_limits<float> {
  static constexpr int64_t overflow = 39, underflow = -46;  // 3.4e38; 2^-150 > 7e-46
};
template <>
struct decimal_limits<double> {
  static constexpr int64_t overflow = 309, underflow = -325;  // 1.8e308; 2^-1075 > 2.4e-324
};
struct x87_decimal_limits {
  static constexpr int64_t overflow = 4933, underflow = -4951;  // 1.19e4932; 2^-16446 > 1.8e-4951
};
struct binary128_decimal_limits {
  static constexpr int64_t overflow = 4933, underflow = -4966;  // 1.19e4932; 2^-16495 > 3.2e-4966
};
template <>
struct decimal_limits<long double>
    : std::conditional_t<LDBL_MANT_DIG == 64, x87_decimal_limits, binary128_decimal_limits> {};
#if !RIX_QUAD_IS_LONG_DOUBLE
template <>
struct decimal_limits<rix_quad> : binary128_decimal_limits {};
#endif

// Between the limits the tables cover every q: q > underflow - 38, q < overflow.
static_assert(decimal_limits<double>::underflow - 38 >= narrow_min_q - 1, "q below the narrow table");
static_assert(decimal_limits<double>::overflow - 1 <= narrow_max_q, "q above the narrow table");
static_assert(binary128_decimal_limits::underflow - 38 >= wide_step * wide_min_index - 1, "q below the wide table");
static_assert(binary128_decimal_limits::overflow <= wide_step * (wide_max_index + 1), "q above the wide table");

// w * 10^q by one operation where w and 10^|q| are exact in T: the product
// or quotient of two exact values is correctly rounded in every rounding
// mode (an old observation of Clinger's), never out of range. Needs T's
// arithmetic to round to T (FLT_EVAL_METHOD 0).
template <class T>
struct exact_small;
template <>
struct exact_small<float> {
  static constexpr uint64_t max_w = uint64_t{1} << 24;
  static constexpr int64_t max_q = 10;
  static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};
template <>
struct exact_small<double> {
  static constexpr uint64_t max_w = uint64_t{1} << 53;
  static constexpr int64_t max_q = 22;
  static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};

template <class T>
bool exact_operation(const decimal_numeral &n, bool negative, T *value) {
#if FLT_EVAL_METHOD == 0
  using limits = exact_small<T>;
  if (!n.short_exact() || n.w > limits::max_w || n.q < -limits::max_q || n.q > limits::max_q) return false;
  // The sign first: a directed rounding rounds the signed value.
  const T w = negative ? -static_cast<T>(n.w) : static_cast<T>(n.w);
  *value = n.q < 0 ? w / limits::powers[-n.q] : w * limits::powers[n.q];
  return true;
#else
  (void)n, (void)negative, (void)value;
  return false;
#endif
}

// More than 38 significant digits, all of them in a big integer; out of
// line, so that the big integer stays off the common path's stack.
__attribute__((noinline)) bool round_all_digits(const decimal_numeral &n, int precision, uint128 *m, int64_t *q) {
  big_unsigned w(0);
  int64_t e10 = 0;
  return all_digits(n, &w, &e10) && round_to_binary(&w, e10, precision, m, q);
}

// Where the product cannot decide: exact integer rounding, to nearest, for
// a result well inside the normal range (the ends are the C library's).
template <class T>
bool exact_value(const decimal_numeral &n, bool negative, T *value) {
  using layout = layout_of<T>;
  if (!rounding_to_nearest()) return false;
  uint128 m = 0;
  int64_t q = 0;
  const bool rounded = n.tail ? round_all_digits(n, layout::precision, &m, &q)
                              : round_to_binary(n.wide_w(), n.q, layout::precision, &m, &q);
  if (!rounded) return false;
  const int64_t top = q + layout::precision - 1;
  if (top <= layout::min_exponent || top > layout::max_exponent) return false;
  *value = layout::assemble(negative, m, q);
  return true;
}

// A nonzero numeral's value as the C library rounds it, and whether it
// sets ERANGE (for an infinite result, and for a tiny one, which is never
// exact here: no numeral of at most 38 digits equals a subnormal value,
// and past them a decided interval excludes every representable value).
// False where that is the C library's to say.
template <class T>
bool decimal_value(const decimal_numeral &n, bool negative, T *value, bool *range_error) {
  using layout = layout_of<T>;
  using limits = decimal_limits<T>;
  if constexpr (narrow<T>) {
    if (exact_operation(n, negative, value)) return true;
  }
  const int64_t digits = n.low_digits == 0 ? 19 : 38;
  if (n.q >= limits::overflow || n.q + digits <= limits::underflow) {
    if (!rounding_to_nearest()) return false;
    *range_error = true;
    *value = n.q >= limits::overflow ? infinity<T>(negative) : zero<T>(negative);
    return true;
  }
  const binary_format format{layout::precision, layout::quantum};
  rounded_binary r;
  const bool decided = narrow<T> ? narrow_to_binary(n, format, &r) : wide_to_binary(n, format, &r);
  if (!decided) return exact_value(n, negative, value);
  if (r.inexact && !rounding_to_nearest()) return false;
  const uint128 smallest_normal = uint128(1) << (layout::precision - 1);
  if (r.q > layout::max_exponent - layout::precision + 1) {
    *range_error = true;
    *value = infinity<T>(negative);
    return true;
  }
  if (r.n < smallest_normal) {
    *range_error = true;
  } else if (r.n == smallest_normal && r.q == layout::quantum && r.top < layout::min_exponent) {
    // Rounded up to the smallest normal value: whether that was tiny
    // depends on the platform's tininess rule.
    return false;
  }
  *value = layout::assemble(negative, r.n, r.q);
  return true;
}

template <class T>
fast_parse parse_decimal(const char *p, const char *end, bool negative, T *value) {
  const decimal_numeral n = scan_decimal(p, end);
  if (n.end == p) return radix_is_point() ? fast_parse::rejected : fast_parse::use_libc;  // no digit
  const bool whole = n.end == end;
  if (n.saturated || ((n.radix || !whole) && !radix_is_point())) return fast_parse::use_libc;
  T v = zero<T>(negative);
  bool range_error = false;
  if (!n.zero && !decimal_value(n, negative, &v, &range_error)) return fast_parse::use_libc;
  // The C library sets errno for the numeral it read, taken whole or not.
  if (range_error) errno = ERANGE;
  if (!whole) return fast_parse::rejected;
  *value = v;
  return fast_parse::accepted;
}

// A hexadecimal numeral of at most 16 significant digits, from p (after
// "0x") to the end of the text: n * 2^power (n nonzero). False for
// anything else.
bool short_hex(const char *p, const char *end, uint64_t *n, int64_t *power, bool *radix) {
  uint64_t acc = 0;
  int kept = 0;
  int64_t scale = 0;
  while (*p == '0') ++p;
  for (int d; (d = hex_digit_value(static_cast<unsigned char>(*p))) >= 0; ++p) {
    if (kept == 16) return false;
    acc = acc << 4 | static_cast<unsigned>(d);
    ++kept;
  }
  *radix = *p == '.';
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
    int64_t exponent = 0;
    for (; is_digit(*p); ++p) {
      if (exponent >= 100000000000000000) return false;
      exponent = exponent * 10 + (*p - '0');
    }
    scale += negative ? -exponent : exponent;
  }
  if (p != end) return false;
  *n = acc;
  *power = scale;
  return true;
}

// Whether the hexadecimal digits at p (after "0x") hold no digit at all,
// before or after a point: then the C library reads the "0" only.
bool no_hex_digit(const char *p) {
  if (*p == '.') ++p;
  return hex_digit_value(static_cast<unsigned char>(*p)) < 0;
}

// A whole hexadecimal numeral with a normal, finite result, from its digits
// (exact, as the C library must be for hexadecimal); text is the whole text.
template <class T>
fast_parse parse_hex(const char *text, const char *digits, const char *end, bool negative, T *value) {
  using layout = layout_of<T>;
  constexpr int precision = layout::precision;
  if (no_hex_digit(digits)) return radix_is_point() ? fast_parse::rejected : fast_parse::use_libc;
  uint64_t acc = 0;
  int64_t power = 0;
  bool radix = false;
  if (short_hex(digits, end, &acc, &power, &radix)) {
    if (radix && !radix_is_point()) return fast_parse::use_libc;
    const int length = bit_length(acc);
    int64_t top = power + length - 1;
    if (top < layout::min_exponent || top > layout::max_exponent) return fast_parse::use_libc;
    uint128 n = acc;
    if (length > precision) {
      // Round to nearest, ties to even, dropping length - precision bits.
      const int drop = length - precision;
      const uint64_t rest = acc & ((uint64_t{1} << drop) - 1), half = uint64_t{1} << (drop - 1);
      if (rest != 0 && !rounding_to_nearest()) return fast_parse::use_libc;
      n = acc >> drop;
      if (rest > half || (rest == half && (low_half(n) & 1) != 0)) ++n;
      if ((n >> precision) != 0) {
        n >>= 1;
        ++top;
      }
      if (top > layout::max_exponent) return fast_parse::use_libc;
    } else {
      n <<= precision - length;
    }
    *value = layout::assemble(negative, n, top - (precision - 1));
    return fast_parse::accepted;
  }
  tiny_value n;
  int64_t q = 0;
  if (!round_normal_hex(text, precision, layout::min_exponent, layout::max_exponent, &n, &q)) {
    return fast_parse::use_libc;
  }
  *value = layout::assemble(n.negative, from_halves(n.high, n.low), q);
  return fast_parse::accepted;
}

template <class T>
fast_parse parse(const char *text, T *value) {
  const char *end = text + std::strlen(text);
  const char *p = text;
  // White space is never a digit, a sign, a point or a letter.
  if (static_cast<unsigned char>(*p) - 0x21u > 0x7eu - 0x21u) {
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  }
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const char c = *p;
  if (is_digit(c) || c == '.') {
    if (c == '0' && (p[1] == 'x' || p[1] == 'X')) return parse_hex(text, p + 2, end, negative, value);
    return parse_decimal(p, end, negative, value);
  }
  if (c == 'i' || c == 'n') {
    bool whole = false;
    if (!parse_special(p, negative, value, &whole)) return fast_parse::use_libc;
    return whole ? fast_parse::accepted : fast_parse::rejected;
  }
  // Upper-case letters fold by the locale's rules; anything else begins no
  // numeral, unless it is the radix character.
  if (c == 'I' || c == 'N' || !radix_is_point()) return fast_parse::use_libc;
  return fast_parse::rejected;
}

}  // namespace

fast_parse parse_fast(const char *text, float *value) { return parse(text, value); }
fast_parse parse_fast(const char *text, double *value) { return parse(text, value); }
fast_parse parse_fast(const char *text, long double *value) { return parse(text, value); }
#if !RIX_QUAD_IS_LONG_DOUBLE
fast_parse parse_fast(const char *text, rix_quad *value) { return parse(text, value); }
#endif

}  // namespace rix
