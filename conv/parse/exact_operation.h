// The routes that are exact by one floating operation or conversion:
// Clinger's fast path (w * 10^q where w and 10^|q| are exact in the kind),
// an integer the kind holds, and binary32 by way of binary64.
#ifndef RIX_PARSE_EXACT_OPERATION_H
#define RIX_PARSE_EXACT_OPERATION_H

#include <cfloat>
#include <cstdint>
#include <type_traits>

#include "float/float_bits.h"
#include "parse/verdict.h"
#include "platform/environment.h"
#include "platform/machine.h"

namespace rix {

namespace parse_detail {

// w * 10^q by one operation where w and 10^|q| are exact in T: the product
// or quotient of two exact values is correctly rounded in every rounding
// mode, never out of range (Clinger, "How to read floating point numbers
// accurately", 1990). Needs T's arithmetic to round to T (see
// rounds_to_itself).
template <class T>
struct exact_operands;
template <>
struct exact_operands<float> {
  static constexpr uint64_t max_w = uint64_t{1} << 24;
  static constexpr int64_t max_q = 10;
  static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};
template <>
struct exact_operands<double> {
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
struct exact_operands<long double> {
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
  if constexpr (binary32_or_64<T>) {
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

// Clinger's step: takes w * 10^q; gives it by one multiplication or
// division where w <= exact_operands<T>::max_w and |q| <= max_q (binary32
// 2^24 and 10, binary64 2^53 and 22, x87 2^64 and 27) and T's arithmetic
// rounds to T; false otherwise (the wide binary128 kinds always). Test:
// ParseShortDecimal.ExactOperationBounds (at and one past each bound),
// ParseShortDecimal.X87PrecisionControlIsHonoured.
template <class T>
RIX_INLINE bool exact_operation(uint64_t w, int64_t q, bool negative, T *value) {
  if constexpr (binary32_or_64<T> || (RIX_HAVE_X87 && LDBL_MANT_DIG == 64 && std::is_same<T, long double>::value)) {
    using limits = exact_operands<T>;
    // -max_q <= q <= max_q as one unsigned comparison.
    const bool q_in_range = static_cast<uint64_t>(q + limits::max_q) <= static_cast<uint64_t>(2 * limits::max_q);
    if (w > limits::max_w || !q_in_range || !rounds_to_itself<T>()) return false;
    // The sign first: a directed rounding rounds the signed value. For
    // binary32 and binary64 it goes on the integer (w <= 2^53 converts
    // exactly either way), where it takes no branch.
    T x;
    if constexpr (binary32_or_64<T>) {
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
// whose result is narrowed once; false outside those bounds and where the
// binary64 result lies on a binary32 midpoint. Test:
// ParseShortDecimal.Binary64ResultsOnBinary32Midpoints.
RIX_INLINE bool through_binary64(uint64_t w, int64_t q, bool negative, float *value) {
  double x;
  return exact_operation(w, q, negative, &x) && narrowed_once(x, value);
}

// The integer w as T, where that is the C library's result: exactly where
// T holds it (zero with its sign too), in every rounding mode, never out of
// range; past that, below 2^63, for binary32 and binary64 where T's
// arithmetic rounds to T, by one conversion of the signed integer, which
// rounds its value once in the current mode, as the C library rounds it,
// far inside the range. False where neither holds. Bound:
// exact_integer_limit; test: ParseShortDecimal.ExactOperationBounds.
template <class T>
RIX_INLINE bool integer_value(uint64_t w, bool negative, T *value) {
  if (w <= exact_integer_limit<T>()) {
    *value = with_sign(negative, static_cast<T>(static_cast<int64_t>(w)));
    return true;
  }
  if constexpr (binary32_or_64<T>) {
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
      with_sign(negative, static_cast<double>(static_cast<int64_t>(w))) / exact_operands<double>::powers[fraction];
  if constexpr (std::is_same<T, float>::value) {
    return narrowed_once(x, value);
  } else {
    *value = x;
    return true;
  }
}

}  // namespace parse_detail

}  // namespace rix

#endif
