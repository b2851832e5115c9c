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

// A value, where ok; else the C library's to decide.
template <class T>
struct maybe_value {
  bool ok;
  T value;
};
// A value and whether it sets ERANGE, where ok; else the C library's to
// decide. (Results of the out-of-line routes come back as values, so that
// the common path's numbers stay in registers.)
template <class T>
struct rounded_value {
  bool ok, range_error;
  T value;
};
// The last step of the short ladder, out of line (parse/long_decimal.cpp),
// so that the common path keeps nothing of its product for it: takes
// w * 10^q (0 < w < 10^19) that no earlier step decided (a subnormal
// result, a product whose top word cannot decide, a directed mode the
// floating unit does not follow); gives the value from the whole 64 x
// 128-bit product, for the wide kinds first a binary value's exact decimal
// (2.5), and where the product cannot decide, from exact big-integer
// arithmetic (parse/exact_fallback.h), to nearest. Declines outside the
// mode to nearest where the result is inexact, and at the ends of the
// normal range. Test: ParseFloat.ShortNumeralsWhoseProductAllOnesBelowTheRoundBit,
// ParseFloat.ShortProductsAtTheEndsOfTheNormalRange.
template <class T>
rounded_value<T> whole_product_or_exact(uint64_t w, int64_t q, bool negative);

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

// whole_product_or_exact as a step's answer.
template <class T>
RIX_INLINE bool by_whole_product_or_exact(uint64_t w, int64_t q, bool negative, T *value, bool *range_error) {
  const rounded_value<T> rest = whole_product_or_exact<T>(w, q, negative);
  if (!rest.ok) return false;
  *value = rest.value;
  *range_error = rest.range_error;
  return true;
}

// Takes w * 10^q (0 < w < 10^19), a normal, finite binary32 or binary64
// result. Gives it from one 64 x 128-bit product with the truncated power
// of five (Lemire, "Number parsing at a gigabyte per second", 2021; Mushtak
// and Lemire, "Fast number parsing without fallback", 2023, bound how seldom
// it cannot decide): where T's arithmetic rounds to T, the product's bits
// from the round bit up, with one sticky bit below, as a signed integer
// whose conversion rounds them once in the current mode, so that the mode
// is not read; else to nearest. Declines (libc) in a directed mode the
// floating unit does not follow; next where the product's top word cannot
// decide (parse/power_product.h states the bounds). Test:
// ParseFloat.ShortProductsAtTheEndsOfTheNormalRange,
// ParseFloat.ShortNumeralsWhoseProductAllOnesBelowTheRoundBit.
template <class T>
RIX_INLINE step by_truncated_product(uint64_t w, int64_t q, bool negative, T *value) {
  using layout = layout_of<T>;
  const binary_format format{layout::precision, layout::quantum, layout::max_exponent};
  const scaled_power<2> power = narrow_power_of_five(static_cast<int>(q));
  uint64_t n = 0;
  int64_t result_q = 0;
  constexpr int64_t max_q = layout::max_exponent - layout::precision + 1;
  if (rounds_to_itself<T>()) {
    uint64_t x = 0;
    int64_t e = 0;
    if (binary_detail::sticky_short_product(w, power, q, format, max_q, &x, &e)) {
      *value = layout::scale_normal(signed_integer<T>(x, negative), e);
      return step::value;
    }
  } else if (!power.exact) {
    if (binary_detail::round_short_normal(w, power, q, format, max_q, &n, &result_q)) {
      if (!rounding_to_nearest()) return step::libc;
      *value = layout::assemble(negative, n, result_q);
      return step::value;
    }
  } else {
    bool inexact = false;
    if (binary_detail::round_short_exact_normal(w, power, q, format, max_q, &n, &result_q, &inexact)) {
      if (inexact && !rounding_to_nearest()) return step::libc;
      *value = layout::assemble(negative, n, result_q);
      return step::value;
    }
  }
  return step::next;
}

// Takes w * 10^q (0 < w < 10^19, q >= 0) for a wide kind. Gives it where it
// is an integer of at most the kind's precision bits (w * 10^q below
// 10^38 < 2^127 for q <= 19): exact in every mode. Test:
// ParseFloat.Extended, ParseFloat.Quad (2^64 + 1, 2^113 + 1).
template <class T>
RIX_INLINE bool exact_wide_integer(uint64_t w, int64_t q, bool negative, T *value) {
  using layout = layout_of<T>;
  // Seldom taken: whole integers are read before the ladder, so this is a
  // numeral such as 1.5e3. Marked so, the product's step stays on the
  // straight path (unmarked, rix_atox took 27.6 ns a text of random %.17g
  // against 21.6, in runs taking turns).
  if (__builtin_expect(q >= 0 && q <= 19, 0)) {
    const uint128 x = uint128(w) * ten.of[q];
    const int length = bit_length(x);
    if (length <= layout::precision) {
      *value = layout::assemble(negative, x << (layout::precision - length), length - layout::precision);
      return true;
    }
  }
  return false;
}

// Takes w * 10^q (0 < w < 10^19), a normal, finite result of a wide kind.
// Gives it, to nearest or exact, from one product with a 128-bit power
// where the product decides. Declines (libc) for an inexact result outside
// the mode to nearest; next where the product cannot decide or q is past
// the narrow table. Test: ParseFloat.Extended, ParseFloat.Quad.
template <class T>
RIX_INLINE step by_wide_truncated_product(uint64_t w, int64_t q, bool negative, T *value) {
  using layout = layout_of<T>;
  if (q >= narrow_min_q && q <= narrow_max_q) {
    const binary_format format{layout::precision, layout::quantum, layout::max_exponent};
    uint128 n = 0;
    int64_t result_q = 0;
    bool inexact = false;
    constexpr int64_t max_q = layout::max_exponent - layout::precision + 1;
    if (binary_detail::round_wide_short_normal(w, narrow_power_of_five(static_cast<int>(q)), q, format, max_q, &n,
                                               &result_q, &inexact)) {
      if (inexact && !rounding_to_nearest()) return step::libc;
      *value = layout::assemble(negative, n, result_q);
      return step::value;
    }
  }
  return step::next;
}

// The short ladder of binary32 and binary64: w * 10^q (0 < w < 10^19) as
// the C library rounds it, *range_error where it sets ERANGE; false where
// that is the C library's to say. Each step is tried in turn, the first
// that decides giving the result.
template <class T>
RIX_INLINE bool narrow_short_value(uint64_t w, int64_t q, bool negative, T *value, bool *range_error) {
  // binary32 tries binary64's exact operation alone, after the range test:
  // it covers every w and q that binary32's own covers and more, one route
  // taken or declined by random digits mispredicts less than two, and no q
  // it covers (|q| <= 22) is far past the range, so that binary64's
  // subnormals, far below binary32's range, are decided first.
  constexpr bool binary32 = std::is_same<T, float>::value;
  step s = step::next;
  if constexpr (!binary32) {
    if (exact_operation(w, q, negative, value)) return true;
  }
  if ((s = far_past_range(q, 19, negative, value, range_error)) != step::next) return s == step::value;
  if constexpr (binary32) {
    if (through_binary64(w, q, negative, value)) return true;
  }
  // Below 10^(q + 19) and so subnormal, which the product's step declines.
  if (q + 19 <= decimal_limits<T>::subnormal) return by_whole_product_or_exact(w, q, negative, value, range_error);
  if ((s = by_truncated_product(w, q, negative, value)) != step::next) return s == step::value;
  return by_whole_product_or_exact(w, q, negative, value, range_error);
}

// The short ladder of the wide kinds (long double, binary128), as
// narrow_short_value.
template <class T>
RIX_INLINE bool wide_short_value(uint64_t w, int64_t q, bool negative, T *value, bool *range_error) {
  step s = step::next;
  if (exact_operation(w, q, negative, value)) return true;  // the x87 format at full precision
  if ((s = far_past_range(q, 19, negative, value, range_error)) != step::next) return s == step::value;
  if (exact_wide_integer(w, q, negative, value)) return true;
  if ((s = by_wide_truncated_product(w, q, negative, value)) != step::next) return s == step::value;
  return by_whole_product_or_exact(w, q, negative, value, range_error);
}

// w * 10^q (0 < w < 10^19) as the C library rounds it, by the kind's ladder.
template <class T>
RIX_INLINE bool short_value(uint64_t w, int64_t q, bool negative, T *value, bool *range_error) {
  if constexpr (binary32_or_64<T>) {
    return narrow_short_value(w, q, negative, value, range_error);
  } else {
    return wide_short_value(w, q, negative, value, range_error);
  }
}

}  // namespace parse_detail

}  // namespace rix

#endif
