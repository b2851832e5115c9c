// The value of a short decimal numeral w * 10^q (w below 10^19): each route
// in turn, from the cheapest, the first that can prove the C library's
// result deciding; the rarer ones out of line (parse/long_decimal.cpp).
#ifndef RIX_PARSE_SHORT_LADDER_H
#define RIX_PARSE_SHORT_LADDER_H

#include <cstdint>
#include <type_traits>

#include "arith/interval_rounding.h"
#include "arith/powers_of_five.h"
#include "arith/powers_of_ten.h"
#include "arith/uint128.h"
#include "float/float_bits.h"
#include "parse/decimal_limits.h"
#include "parse/exact_operation.h"
#include "parse/far_range.h"
#include "parse/power_product.h"
#include "parse/verdict.h"
#include "platform/environment.h"

namespace rix {

namespace parse_detail {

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

// A rounded result as the value the C library gives, and whether it sets
// ERANGE (for an infinite result, and for a tiny one, which is never exact
// here: no numeral of at most 38 digits equals a subnormal value, and past
// them a decided interval excludes every representable value). False where
// that is the C library's to say.
template <class T>
RIX_INLINE bool rounded_binary_value(const rounded_binary &r, bool negative, T *value, bool *range_error) {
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
  if constexpr (!binary32_or_64<T>) {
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
  if constexpr (binary32_or_64<T>) {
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

}  // namespace parse_detail

}  // namespace rix

#endif
