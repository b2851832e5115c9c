// The parsers' own route to the C library's result: the same bits, the
// same errno and the same whole-text verdict, computed here wherever the
// route can prove them; everywhere else the caller runs the C library's
// conversion.
//
// Each text is read once: white space and sign (numeral_lead.h), then a
// decimal numeral (parse_decimal), a hexadecimal one (parse_hex_text), or
// inf, infinity or nan (parse_letters). A decimal numeral is rounded from
// its digits, by one exact operation (Clinger's, where the digits and the
// power of ten are exact in T) or by one product with a truncated power of
// five, and exactly with integers where that product cannot decide. The
// rounding mode and the radix character are read only where the result
// depends on them. The common path is inline here; the rest is in
// fast_parse.cpp.
#ifndef RIX_PARSE_FAST_PARSE_H
#define RIX_PARSE_FAST_PARSE_H

#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "parse/decimal_scan.h"
#include "parse/power_product.h"
#include "platform/environment.h"
#include "float/float_bits.h"
#include "parse/numeral_lead.h"
#include "arith/power_tables.h"
#include "rix.h"

namespace rix {

enum class fast_parse { accepted, rejected, use_libc };

namespace parse_detail {

template <class T>
constexpr bool narrow = std::is_same<T, float>::value || std::is_same<T, double>::value;

// -x where negative, else x; for binary32 and binary64 by the sign bit.
template <class T>
RIX_INLINE T with_sign(bool negative, T x) {
  if constexpr (narrow<T>) {
    return layout_of<T>::negate_if(negative, x);
  } else {
    return negative ? -x : x;
  }
}

// Every kind's values come from float's infinity and NaN, which all cover.
template <class T>
T infinity(bool negative) {
  return with_sign(negative, static_cast<T>(std::numeric_limits<float>::infinity()));
}
template <class T>
T zero(bool negative) {
  return with_sign(negative, T(0));
}
template <class T>
T not_a_number(bool negative) {
  return with_sign(negative, static_cast<T>(std::numeric_limits<float>::quiet_NaN()));
}
// The quiet NaN whose fraction bits below the quiet bit hold payload, as
// far as they reach (glibc's "nan(payload)"), with the sign.
template <class T>
T not_a_number(bool negative, uint64_t payload) {
  if constexpr (std::is_same<T, float>::value) {
    return with_sign(negative, float_from_bits(0x7fc00000 | static_cast<uint32_t>(payload & 0x7fffff)));
  } else if constexpr (std::is_same<T, double>::value) {
    return with_sign(negative, double_from_bits(0x7ff8000000000000 | (payload & 0x000fffffffffffff)));
#if RIX_HAVE_X87 && LDBL_MANT_DIG == 64
  } else if constexpr (std::is_same<T, long double>::value) {
    return x87_from_parts(0xc000000000000000 | (payload & 0x3fffffffffffffff), negative ? 0xffff : 0x7fff);
#endif
  } else {
    return binary128_from_halves<T>(negative ? 0xffff800000000000 : 0x7fff800000000000, payload);
  }
}
// binary32's or binary64's value of the bits.
template <class T, class Bits>
RIX_INLINE T narrow_from_bits(Bits bits) {
  if constexpr (std::is_same<T, float>::value) {
    return float_from_bits(bits);
  } else {
    return double_from_bits(bits);
  }
}

// Infinity where over, else zero, with the sign; for binary32 and binary64
// from the bits, taking no branch on over.
template <class T>
RIX_INLINE T infinity_or_zero(bool over, bool negative) {
  if constexpr (narrow<T>) {
    using Bits = decltype(bits_of(T(0)));
    constexpr T inf = std::numeric_limits<T>::infinity();
    return with_sign(negative, narrow_from_bits<T>(static_cast<Bits>(bits_of(inf) & (0 - static_cast<Bits>(over)))));
  } else {
    return over ? infinity<T>(negative) : zero<T>(negative);
  }
}

// glibc reads inf, infinity and nan ignoring case as the C locale does
// (ASCII letters only), in every locale, also where the locale folds other
// letters (an 8-bit Turkish locale: I to dotless i, dotted I to i). Other C
// libraries are left to decide every text that is not one of the words in
// lower case.
#if defined(__GLIBC__)
constexpr bool ascii_case_only = true;
#else
constexpr bool ascii_case_only = false;
#endif

// The first n (at most 8) bytes at s as a number, the first lowest.
constexpr uint64_t bytes_of(const char *s, int n) {
  uint64_t word = 0;
  for (int i = n; i-- > 0;) word = word << 8 | static_cast<unsigned char>(s[i]);
  return word;
}

// The rarer forms, out of line (fast_parse.cpp): inf, infinity or nan at
// p, the text ending at end; a decimal numeral of more than 19 digit
// characters at p (point: whether the radix character is ".", given where
// it has a radix point; low_bits: its digits' value modulo 2^64 where it
// has none, as the digit loop leaves it); and the exact rounding of
// w * 10^q where one product cannot decide. (Results come back as values,
// so that the common path's numbers stay in registers.)
// What the letters at p are to the C library: inf or infinity, nan (with
// *payload, zero for none), no numeral taken whole, or its own to read (a
// NaN's payload that is not a number below 2^64, see fast_parse.cpp).
enum class letters { infinity, nan, rejected, use_libc };
letters read_letters(const char *p, const char *end, uint64_t *payload);

template <class T>
fast_parse parse_long_decimal(const char *begin, const char *integer_end, const char *radix_at,
                              const char *digits_end, const char *end, bool negative, bool point, radix_known known,
                              uint64_t low_bits, T *value);
template <class T>
struct maybe_value {
  bool ok;
  T value;
};
template <class T>
maybe_value<T> exact_short_value(uint64_t w, int64_t q, bool negative);
// The rest of short_value, out of line, so that the common path keeps
// nothing of its product for it: a value and whether it sets ERANGE, or
// not ok where that is the C library's to say.
template <class T>
struct rounded_value {
  bool ok, range_error;
  T value;
};
template <class T>
rounded_value<T> short_value_rest(uint64_t w, int64_t q, bool negative);


// Runs an out-of-line route with a value of its own, so that the common
// path's value never has its address taken and can stay in a register.
template <class T, class Route>
RIX_INLINE fast_parse out_of_line(T *value, Route route) {
  T v = 0;
  const fast_parse result = route(&v);
  *value = v;
  return result;
}

// Where a nonzero decimal numeral W * 10^q (W below 10^19 or 10^38) lands
// far from the range: at or past 10^overflow it is above every finite
// value; below 10^underflow, below half the smallest subnormal one.
template <class T>
struct decimal_limits;
// Every value from 10^normal up is normal, and tiny by no rule; every one
// below 10^subnormal is subnormal (for the narrow kinds).
template <>
struct decimal_limits<float> {
  static constexpr int64_t overflow = 39, underflow = -46;  // 3.4e38; 2^-150 > 7e-46
  static constexpr int64_t normal = -37;                    // 1e-37 > 1.2e-38
  static constexpr int64_t subnormal = -38;                 // 1e-38 < 1.2e-38
};
template <>
struct decimal_limits<double> {
  static constexpr int64_t overflow = 309, underflow = -325;  // 1.8e308; 2^-1075 > 2.4e-324
  static constexpr int64_t normal = -307;                     // 1e-307 > 2.3e-308
  static constexpr int64_t subnormal = -308;                  // 1e-308 < 2.2e-308
};
struct x87_decimal_limits {
  static constexpr int64_t overflow = 4933, underflow = -4951;  // 1.19e4932; 2^-16446 > 1.8e-4951
  static constexpr int64_t normal = -4931;                      // 1e-4931 > 3.4e-4932
};
struct binary128_decimal_limits {
  static constexpr int64_t overflow = 4933, underflow = -4966;  // 1.19e4932; 2^-16495 > 3.2e-4966
  static constexpr int64_t normal = -4931;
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
// arithmetic to round to T (see rounds_to_itself).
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

#if RIX_HAVE_X87 && LDBL_MANT_DIG == 64
// The x87 format: every w below 2^64 is exact, and 10^q up to 10^27
// (5^27 < 2^64); x87 arithmetic rounds to it when its precision control is
// the full one, which is checked at each use.
template <>
struct exact_small<long double> {
  static constexpr uint64_t max_w = ~uint64_t{0};
  static constexpr int64_t max_q = 27;
  static constexpr long double powers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                           1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                           1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
};
#endif

// Whether T's own arithmetic rounds to T in the current rounding mode: for
// binary32 and binary64 where FLT_EVAL_METHOD is 0 (in the mode to nearest
// alone where the instructions may round in another), and for the x87
// format at full precision.
template <class T>
RIX_INLINE bool rounds_to_itself() {
  if constexpr (narrow<T>) {
    return FLT_EVAL_METHOD == 0 && (RIX_FLOAT_OPS_FOLLOW_ROUNDING_MODE || rounding_to_nearest());
  } else {
#if RIX_HAVE_X87 && LDBL_MANT_DIG == 64
    return std::is_same<T, long double>::value && x87_full_precision();
#else
    return false;
#endif
  }
}

// The largest w that T holds exactly and converts from a signed 64-bit
// integer: 2^precision, or 2^63 - 1. (An x87 conversion of a signed integer
// is one load, exact whatever the precision control; of an unsigned one
// from 2^63 up, an addition, which the precision control rounds.)
template <class T>
constexpr uint64_t exact_integer_limit() {
  constexpr int precision = layout_of<T>::precision;
  return precision < 63 ? uint64_t{1} << precision : (uint64_t{1} << 63) - 1;
}

// -w where negative, else w (below 2^63), as T: the sign goes on the
// integer, where it takes no branch ((w ^ -1) + 1 is -w). The conversion is
// exact for w up to exact_integer_limit<T>(), and above it one rounding of
// the signed value in the current mode.
template <class T>
RIX_INLINE T signed_integer(uint64_t w, bool negative) {
  const int64_t m = negative;
  return static_cast<T>((static_cast<int64_t>(w) ^ -m) + m);
}

template <class T>
RIX_INLINE bool exact_operation(uint64_t w, int64_t q, bool negative, T *value) {
  if constexpr (narrow<T> || (RIX_HAVE_X87 && LDBL_MANT_DIG == 64 && std::is_same<T, long double>::value)) {
    using limits = exact_small<T>;
    // -max_q <= q <= max_q as one unsigned comparison.
    const bool q_in_range = static_cast<uint64_t>(q + limits::max_q) <= static_cast<uint64_t>(2 * limits::max_q);
    if (w > limits::max_w || !q_in_range || !rounds_to_itself<T>()) return false;
    // The sign first: a directed rounding rounds the signed value. For
    // binary32 and binary64 it goes on the integer (w <= 2^53 converts
    // exactly either way), where it takes no branch.
    T x;
    if constexpr (narrow<T>) {
      x = signed_integer<T>(w, negative);
    } else {
      x = negative ? -static_cast<T>(w) : static_cast<T>(w);
    }
    *value = q < 0 ? x / limits::powers[-q] : x * limits::powers[q];
    return true;
  } else {
    (void)w, (void)q, (void)negative, (void)value;
    return false;
  }
}

// x, the binary64 result of one operation on exact operands whose exact
// result v is a normal binary32 value, rounded to binary32: that rounds v
// once. A directed rounding composes exactly, binary32 values being binary64
// ones. To nearest, x lies on the same side of every binary32 midpoint as
// v, unless it lies on one (its 29 bits below binary32's precision then 1
// and 28 zeros), which is declined.
RIX_INLINE bool narrowed_once(double x, float *value) {
  constexpr uint64_t below = (uint64_t{1} << 29) - 1, midpoint = uint64_t{1} << 28;
  if ((bits_of(x) & below) == midpoint) return false;
  *value = static_cast<float>(x);
  return true;
}

// Binary32 by way of binary64, where w * 10^q is one exact operation there
// (w up to 2^53, |q| up to 22: a normal binary32 value, 1e-22 to 9.1e37),
// whose result is narrowed once.
RIX_INLINE bool through_binary64(uint64_t w, int64_t q, bool negative, float *value) {
  double x;
  return exact_operation(w, q, negative, &x) && narrowed_once(x, value);
}

// A rounded result as the value the C library gives, and whether it sets
// ERANGE (for an infinite result, and for a tiny one, which is never exact
// here: no numeral of at most 38 digits equals a subnormal value, and past
// them a decided interval excludes every representable value). False where
// that is the C library's to say.
template <class T>
RIX_INLINE bool finish(const rounded_binary &r, bool negative, T *value, bool *range_error) {
  using layout = layout_of<T>;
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

// A value far past either end of binary32's or binary64's range as the
// current rounding mode rounds it, without reading the mode: past the top
// the largest finite value where the mode rounds its magnitude down, else
// infinity (whose bits follow the largest's); past the bottom the smallest
// subnormal value where it rounds its magnitude up, else zero. T's own
// arithmetic shows which way the mode rounds a magnitude of that sign:
// 1 + 3/4 of its last place rounds down only where the mode rounds towards
// zero, 1 + 2^-(precision + 8) up only where it rounds away from it. Both
// sums are normal (the processor may take far longer over a result past
// the range). No branch on over.
template <class T>
RIX_INLINE T far_value(bool over, bool negative) {
  using Bits = decltype(bits_of(T(0)));
  constexpr int precision = layout_of<T>::precision;
  constexpr T three_quarters_place = T(3) / T(uint64_t{1} << precision) / T(2);
  constexpr T small_part = T(1) / T(uint64_t{1} << precision) / T(256);
  const Bits mask = 0 - static_cast<Bits>(over);
  const Bits part = (bits_of(three_quarters_place) & mask) | (bits_of(small_part) & ~mask);
  // Operands the compiler cannot see, so that the sum is made here, in the mode.
  const T one = narrow_from_bits<T>(opaque(bits_of(T(1))));
  const T sum = with_sign(negative, one) + with_sign(negative, narrow_from_bits<T>(opaque(part)));
  const Bits rounded_up = static_cast<Bits>((bits_of(sum) << 1 >> 1) != bits_of(T(1)));
  const Bits largest = bits_of(std::numeric_limits<T>::max());
  return with_sign(negative, narrow_from_bits<T>((largest & mask) + rounded_up));
}

// Far beyond either end of the range: ERANGE, and the value the current
// rounding mode gives (see far_value) where T's arithmetic rounds to T in
// that mode, else infinity or zero in the default mode. digits bounds the
// numeral's W below 10^digits. Which end a numeral is past is as random as
// the input, so it is a flag, not a branch: one test for both ends, and
// the value chosen by its bits.
template <class T>
RIX_INLINE bool beyond_range(int64_t q, int64_t digits, bool negative, T *value, bool *range_error, bool *done) {
  using limits = decimal_limits<T>;
  const bool over = q >= limits::overflow;
  *done = over | (q + digits <= limits::underflow);
  if (!*done) return true;
  if constexpr (narrow<T>) {
    if (rounds_to_itself<T>()) {
      *range_error = true;
      *value = far_value<T>(over, negative);
      return true;
    }
  }
  if (!rounding_to_nearest()) return false;
  *range_error = true;
  *value = infinity_or_zero<T>(over, negative);
  return true;
}

// short_value_rest's answer in short_value's form.
template <class T>
RIX_INLINE bool short_rest(uint64_t w, int64_t q, bool negative, T *value, bool *range_error) {
  const rounded_value<T> rest = short_value_rest<T>(w, q, negative);
  if (!rest.ok) return false;
  *value = rest.value;
  *range_error = rest.range_error;
  return true;
}

// w * 10^q (0 < w < 10^19) as the C library rounds it; false where that is
// the C library's to say.
template <class T>
RIX_INLINE bool short_value(uint64_t w, int64_t q, bool negative, T *value, bool *range_error) {
  using layout = layout_of<T>;
  // Binary32 tries binary64's exact operation alone: it covers every w and
  // q that binary32's own covers and more, and one route taken or declined
  // by the digits and exponent of random input mispredicts less than two.
  // It asks after the test for far beyond the range, which no q it covers
  // (|q| <= 22) passes, so that binary64's subnormals, far below binary32's
  // range, are decided first.
  constexpr bool binary32 = std::is_same<T, float>::value;
  if constexpr (!binary32) {
    if (exact_operation(w, q, negative, value)) return true;
  }
  bool done = false;
  if (!beyond_range(q, 19, negative, value, range_error, &done)) return false;
  if (done) return true;
  if constexpr (binary32) {
    if (through_binary64(w, q, negative, value)) return true;
  }
  const binary_format format{layout::precision, layout::quantum, layout::max_exponent};
  if constexpr (!narrow<T>) {
    // An integer of at most precision bits (w * 10^q < 10^38 < 2^127): exact.
    if (q >= 0 && q <= 19) {
      const uint128 x = uint128(w) * ten.of[q];
      const int length = bit_length(x);
      if (length <= layout::precision) {
        *value = layout::assemble(negative, x << (layout::precision - length), length - layout::precision);
        return true;
      }
    }
  }
  if constexpr (narrow<T>) {
    // Below 10^(q + 19) and so subnormal, which the routes here decline.
    if (q + 19 <= decimal_limits<T>::subnormal) return short_rest(w, q, negative, value, range_error);
    const scaled_power<2> power = narrow_power_of_five(static_cast<int>(q));
    uint64_t n = 0;
    int64_t result_q = 0;
    constexpr int64_t max_q = layout::max_exponent - layout::precision + 1;
    if (rounds_to_itself<T>()) {
      // The floating unit rounds the signed x, once, in the current
      // rounding mode (C's conversion from an integer), as the C library
      // rounds the whole product: no mode to read.
      uint64_t x = 0;
      int64_t e = 0;
      if (binary_detail::sticky_short_product(w, power, q, format, max_q, &x, &e)) {
        *value = layout::scale_normal(signed_integer<T>(x, negative), e);
        return true;
      }
    } else if (!power.exact) {
      if (binary_detail::round_short_normal(w, power, q, format, max_q, &n, &result_q)) {
        if (!rounding_to_nearest()) return false;
        *value = layout::assemble(negative, n, result_q);
        return true;
      }
    } else {
      bool inexact = false;
      if (binary_detail::round_short_exact_normal(w, power, q, format, max_q, &n, &result_q, &inexact)) {
        if (inexact && !rounding_to_nearest()) return false;
        *value = layout::assemble(negative, n, result_q);
        return true;
      }
    }
  } else {
    if (q >= narrow_min_q && q <= narrow_max_q) {
      uint128 n = 0;
      int64_t result_q = 0;
      bool inexact = false;
      constexpr int64_t max_q = layout::max_exponent - layout::precision + 1;
      if (binary_detail::round_wide_short_normal(w, narrow_power_of_five(static_cast<int>(q)), q, format, max_q, &n,
                                                 &result_q, &inexact)) {
        if (inexact && !rounding_to_nearest()) return false;
        *value = layout::assemble(negative, n, result_q);
        return true;
      }
    }
  }
  return short_rest(w, q, negative, value, range_error);
}

// Whether the C library could take c, where a numeral stops, for the start
// of the radix character: no locale's radix character begins with a digit,
// a letter, a sign or white space, or is empty.
RIX_INLINE bool may_start_radix(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  const bool alphanumeric = (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
  return !(alphanumeric || u == '+' || u == '-' || u == ' ' || (u >= '\t' && u <= '\r') || u == '\0');
}

// The one to seven bytes at p, which end a text, in one word, the first
// lowest (those past them zero, so that the word has at least one zero
// byte), from loads that reach no further than the text's terminator: from
// three bytes on, two 4-byte loads that overlap, the second ending with
// the terminator (the same one where three), with no branch on the length,
// which random input leaves unpredictable; else two single bytes (the
// second the terminator where one).
RIX_INLINE uint64_t short_text_word(const char *p, int length) {
  if (length >= 3) {
    return uint64_t{load4_first_low(p)} | uint64_t{load4_first_low(p + length - 3)} << (8 * (length - 3));
  }
  return uint64_t{static_cast<unsigned char>(p[0])} | uint64_t{static_cast<unsigned char>(p[1])} << 8;
}

// Most short decimals (3.25, 1234.5) are texts of at most seven bytes after
// the sign, v (length of them), with a point among their digits: read as
// one word, the point found and the digits joined by bit operations, with
// no branch on how many lie either side (which random input mispredicts).
// others flags v's bytes that are no digit, the first of them at k. At
// most six digits: w < 10^6 and 10^fraction <= 10^6 are exact in binary32,
// so one division rounds w * 10^-fraction correctly in every mode, never
// out of range. False where the text is of another form, or T's arithmetic
// or the radix character is not what that needs.
template <class T>
RIX_INLINE bool word_decimal(uint64_t v, uint64_t others, int k, int length, bool negative, radix_known known,
                             T *value) {
  using namespace scan_detail;
  // The point, then digits to the text's end, where the next byte that is
  // no digit (a zero byte) lies.
  const bool one_point = ((v >> (8 * k)) & 0xff) == '.' && trailing_zeros(others & (others - 1)) / 8 == length;
  if (!one_point || length == 1 || !rounds_to_itself<T>() || !radix_is_point(known)) return false;
  // The digits after the point moved down over it.
  const uint64_t before = (uint64_t{1} << (8 * k)) - 1;
  const uint64_t joined = (v & before) | ((v >> 8) & ~before);
  const uint64_t w = eight_digits_value(first_bytes_on_top(joined, length - 1));
  *value = with_sign(negative, static_cast<T>(static_cast<int64_t>(w))) / exact_small<T>::powers[length - 1 - k];
  return true;
}

// The integer w as T, where that is the C library's result: exactly where
// T holds it (zero with its sign too), in every rounding mode, never out of
// range; past that, below 2^63, for binary32 and binary64 where T's
// arithmetic rounds to T, by one conversion of the signed integer, which
// rounds its value once in the current mode, as the C library rounds it,
// far inside the range. False where neither holds.
template <class T>
RIX_INLINE bool integer_value(uint64_t w, bool negative, T *value) {
  if (w <= exact_integer_limit<T>()) {
    *value = with_sign(negative, static_cast<T>(static_cast<int64_t>(w)));
    return true;
  }
  if constexpr (narrow<T>) {
    if (w < (uint64_t{1} << 63) && rounds_to_itself<T>()) {
      *value = signed_integer<T>(w, negative);
      return true;
    }
  }
  return false;
}

// w / 10^fraction (w < 2^53, fraction <= 22, both exact in binary64) by one
// binary64 division, correctly rounded in every mode; for binary32 that
// result narrowed once (w / 10^fraction is zero or at least 10^-22, normal
// there). The sign goes on w first, so that -0 stays.
template <class T>
RIX_INLINE bool exact_quotient(uint64_t w, int fraction, bool negative, T *value) {
  if (!rounds_to_itself<double>()) return false;
  const double x =
      with_sign(negative, static_cast<double>(static_cast<int64_t>(w))) / exact_small<double>::powers[fraction];
  if constexpr (std::is_same<T, float>::value) {
    return narrowed_once(x, value);
  } else {
    *value = x;
    return true;
  }
}

// Texts of eight to max_two_words bytes after the sign (12345.678,
// 1234567890) as two words: the 16 bytes that end the text, those before it
// taken as "0" (one load at p, its bytes moved up, and one of the 8 that end
// the text), with at most one byte that is no digit, a point. The bytes
// before the point move up over it, so that the digits stand together at
// the end. Up to 15 bytes they are below 10^14 (10^15 without a point) <
// 2^53, and the fraction has at most 14 digits: w / 10^fraction is one
// exact quotient (see exact_quotient), an integer one conversion. No branch
// on how many digits lie either side of the point. (Past 12 bytes, as in
// mesh.txt's 0.0636837780476, the digit loop measured faster.) False where
// the text is of another form.
constexpr int max_two_words = 12;
static_assert(max_two_words <= 15, "two words hold the digits exactly up to 15 bytes");
template <class T>
RIX_INLINE bool two_word_decimal(const char *p, const char *end, bool negative, radix_known known, T *value) {
  using namespace scan_detail;
  const int length = static_cast<int>(end - p);  // 8 to 15
  const int shift = 8 * (16 - length);             // 8 to 64
  const uint64_t a = ((load_first_low(p) << 1) << (shift - 1)) | (zeros8 >> (64 - shift));
  const uint64_t b = load_first_low(end - 8);
  const uint64_t others_a = non_digits(a), others_b = non_digits(b);
  if ((others_a | others_b) == 0) {
    // An integer of 8 to 15 digits, below 10^15.
    return integer_value(eight_digits_value(a) * 100000000 + eight_digits_value(b), negative, value);
  }
  // The flags of both words in one: a's at bits 8i, b's at 8i + 1.
  const uint64_t flags = (others_a >> 7) | (others_b >> 6);
  if ((flags & (flags - 1)) != 0) return false;  // more than one byte that is no digit
  const int bit = trailing_zeros(flags);
  const int at = bit / 8 + 8 * (bit & 1);  // the byte's place among the 16
  const uint64_t word = (bit & 1) != 0 ? b : a;
  if (((word >> (8 * (at & 7))) & 0xff) != '.' || !radix_is_point(known)) return false;
  // The bytes up to the point take the values of those before them (a "0"
  // before the first): masks of the places 0 to at in each word.
  const uint64_t ones = ~uint64_t{0};
  const uint64_t mask_a = at >= 7 ? ones : ones >> (8 * (7 - at));
  const uint64_t mask_b = at < 8 ? 0 : ones >> (8 * (15 - at));
  const uint64_t moved_a = (a << 8) | '0', moved_b = (b << 8) | (a >> 56);
  const uint64_t joined_a = (moved_a & mask_a) | (a & ~mask_a), joined_b = (moved_b & mask_b) | (b & ~mask_b);
  const uint64_t w = eight_digits_value(joined_a) * 100000000 + eight_digits_value(joined_b);
  return exact_quotient(w, 15 - at, negative, value);
}

// A numeral w * 10^q (w below 10^19) that the text goes on past: rejected,
// with errno as the C library sets it for the numeral it read, which a
// value well inside the range never sets; near either end, from the
// general route. Out of line, off the common path.
template <class T>
__attribute__((noinline)) fast_parse partial_numeral(uint64_t w, int64_t q, bool negative) {
  using limits = decimal_limits<T>;
  if (w == 0 || (q >= limits::normal && q + 19 < limits::overflow)) return fast_parse::rejected;
  T v = 0;
  bool range_error = false, done = false;
  if (!beyond_range(q, 19, negative, &v, &range_error, &done)) return fast_parse::use_libc;
  if (!done) {
    const rounded_value<T> rest = short_value_rest<T>(w, q, negative);
    if (!rest.ok) return fast_parse::use_libc;
    range_error = rest.range_error;
  }
  if (range_error) errno = ERANGE;
  return fast_parse::rejected;
}

// A decimal numeral at p (after the sign), read here while it has at most
// 19 digit characters, which is all most numerals have.
template <class T>
RIX_INLINE fast_parse parse_decimal(const char *text, const char *p, const char *end, bool negative, radix_known known,
                                    T *value) {
  // A text of at most seven bytes after the sign in one word (see
  // word_decimal), for binary32 and binary64.
  if constexpr (narrow<T>) {
    if (end - p <= 7) {
      const int length = static_cast<int>(end - p);
      const uint64_t v = short_text_word(p, length);
      const uint64_t others = scan_detail::non_digits(v);
      const int k = trailing_zeros(others) / 8;  // the first byte that is no digit
      if (k == length) {
        // A whole integer of at most seven digits, below 10^7 < 2^24, which
        // T holds exactly: converted exactly in every mode.
        const uint64_t w = scan_detail::eight_digits_value(scan_detail::first_bytes_on_top(v, length));
        *value = with_sign(negative, static_cast<T>(static_cast<int64_t>(w)));
        return fast_parse::accepted;
      }
      if (word_decimal(v, others, k, length, negative, known, value)) return fast_parse::accepted;
    } else if (end - p <= max_two_words) {
      if (two_word_decimal(p, end, negative, known, value)) return fast_parse::accepted;
    }
  }
  const char *start = p;
  uint64_t w = 0;
  // Most integer parts are short: their first digits one at a time, any
  // further ones eight at a time.
  for (int i = 0; i < 4 && is_digit(*p); ++i, ++p) w = w * 10 + digit_value(*p);
  if (is_digit(*p)) p = scan_detail::accumulate(p, end, &w);
  const char *integer_end = p;
  int64_t fraction = 0;
  const bool radix = *p == '.';
  // Whether the point is the radix character: asked as soon as the point is
  // read, so that the C library's answer, a chain of dependent loads, is
  // worked out while the digits are read.
  bool point = false;
  if (radix) {
    point = radix_is_point(known);
    const char *f = p + 1;
    if (end - text >= 8) {
      p = scan_detail::accumulate_all(f, text, end, &w);
    } else {  // a text too short for an 8-byte load
      for (p = f; is_digit(*p); ++p) w = w * 10 + digit_value(*p);
    }
    fraction = p - f;
  } else if (p == end && p - start <= 19) {
    // A whole integer (it begins with a digit) of at most 19 digit characters.
    if (integer_value(w, negative, value)) return fast_parse::accepted;
  }
  const int64_t count = (integer_end - start) + fraction;
  // No digit: the point alone. (Asked again rather than taken from point,
  // which measured slower on the common path through its code's layout.)
  if (count == 0) return radix_is_point(known) ? fast_parse::rejected : fast_parse::use_libc;
  if (count > 19) {
    return out_of_line(value, [=](T *v) {
      return parse_long_decimal(start, integer_end, radix ? integer_end : nullptr, p, end, negative, point, known, w,
                                v);
    });
  }
  int64_t exponent = 0;
  bool saturated = false;
  const char *stop = scan_detail::scan_exponent(p, &exponent, &saturated);
  if (saturated || (radix && !point)) return fast_parse::use_libc;
  const int64_t q = exponent - fraction;
  if (stop != end) {
    // (A whole numeral ends at the terminator, which starts no radix character.)
    if (!radix && may_start_radix(*stop) && !radix_is_point(known)) return fast_parse::use_libc;
    return partial_numeral<T>(w, q, negative);
  }
  if (w == 0) {
    *value = zero<T>(negative);
    return fast_parse::accepted;
  }
  T v = 0;
  bool range_error = false;
  if (!short_value(w, q, negative, &v, &range_error)) return fast_parse::use_libc;
  *value = v;
  if (range_error) errno = ERANGE;
  return fast_parse::accepted;
}

}  // namespace parse_detail

// The value a route's verdict gives: its own, zero, or by_libc(text)'s.
template <class T>
RIX_INLINE T value_of(fast_parse verdict, T value, const char *text, T (*by_libc)(const char *)) {
  switch (verdict) {
    case fast_parse::accepted: return value;
    case fast_parse::rejected: return T(0);
    case fast_parse::use_libc: break;
  }
  return by_libc(text);
}

// Whether p, past the white space and the sign, holds "0x" or "0X".
RIX_INLINE bool hex_prefix(const char *p) { return p[0] == '0' && (p[1] | 0x20) == 'x'; }

// A hexadecimal numeral's whole route, out of line (fast_parse.cpp), so that
// a parser can hand its text on to it as its last act (a jump): the C
// library's result, by_libc(text)'s where the route cannot prove it. digits
// follow the "0x"; end is the text's terminator, or null where it is still
// to be found; known is what the caller knows of the radix character.
template <class T>
T parse_hex_text(const char *text, const char *digits, const char *end, bool negative, radix_known known,
                 T (*by_libc)(const char *));

// Whether p, past the white space and the sign, begins with letters that
// may be inf, infinity or nan: "i" or "n" in either case.
RIX_INLINE bool letters_lead(const char *p) { return (*p | 0x20) == 'i' || (*p | 0x20) == 'n'; }

// The letters at p (letters_lead), past the white space and the sign
// (negative), the text ending at end: the whole words "inf", "nan" and
// "infinity" compared here at once, their bytes folded as the C library
// folds them (within the text and its terminator); every other form by
// read_letters. The value is made here, where it stays in a register.
template <class T>
RIX_INLINE fast_parse parse_letters(const char *p, const char *end, bool negative, T *value) {
  using namespace parse_detail;
  const ptrdiff_t length = end - p;
  letters verdict = letters::rejected;
  uint64_t payload = 0;
  if (ascii_case_only && length == 3) {
    const uint64_t word = load4_first_low(p) | 0x202020;
    if (word == bytes_of("inf", 3)) {
      verdict = letters::infinity;
    } else if (word == bytes_of("nan", 3)) {
      verdict = letters::nan;
    }
  } else if (ascii_case_only && length == 8 &&
             (load_first_low(p) | 0x2020202020202020) == bytes_of("infinity", 8)) {
    verdict = letters::infinity;
  } else {
    verdict = read_letters(p, end, &payload);
  }
  switch (verdict) {
    case letters::infinity: *value = infinity<T>(negative); return fast_parse::accepted;
    case letters::nan:
      // (Without a payload, the platform's own quiet NaN, whatever its encoding.)
      *value = payload == 0 ? not_a_number<T>(negative) : not_a_number<T>(negative, payload);
      return fast_parse::accepted;
    case letters::rejected: return fast_parse::rejected;
    case letters::use_libc: break;
  }
  return fast_parse::use_libc;
}

// Whether p, past the white space and the sign, begins with what may be a
// decimal numeral: a digit or a point (hexadecimal ones, "0x", aside).
RIX_INLINE bool decimal_lead(const char *p) { return is_digit(*p) || *p == '.'; }

// The text at p, past the white space and the sign (negative), where it
// holds no decimal_lead nor "0x": letters (see parse_letters), the radix
// character where it is not ".", or no numeral. end is the terminator;
// known is what the caller knows of the radix character.
template <class T>
RIX_INLINE fast_parse parse_other(const char *p, const char *end, bool negative, radix_known known, T *value) {
  using namespace parse_detail;
  if (letters_lead(p)) return parse_letters(p, end, negative, value);
  // Anything else begins no numeral, unless it is the radix character.
  if (may_start_radix(*p) && !radix_is_point(known)) return fast_parse::use_libc;
  return fast_parse::rejected;
}

}  // namespace rix

#endif
