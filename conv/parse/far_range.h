// Numerals whose value lies far past either end of the range: their value
// and errno, in the current rounding mode, without reading the mode where
// the kind's own arithmetic shows it.
#ifndef RIX_PARSE_FAR_RANGE_H
#define RIX_PARSE_FAR_RANGE_H

#include <cstdint>
#include <limits>

#include "float/float_bits.h"
#include "parse/decimal_limits.h"
#include "parse/exact_operation.h"
#include "parse/verdict.h"
#include "platform/environment.h"

namespace rix {

namespace parse_detail {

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

// Takes a nonzero numeral W * 10^q with W below 10^digits. Gives, where it
// lies far beyond either end of the range (at or past 10^overflow, or below
// 10^underflow: decimal_limits), ERANGE and the value the current rounding
// mode gives there: by far_value where T's arithmetic rounds to T in that
// mode, else infinity or zero in the mode to nearest. Declines (libc) in
// another mode without that arithmetic; next where the numeral lies nearer.
// Which end a numeral is past is as random as the input, so it is a flag,
// not a branch: one test for both ends, and the value chosen by its bits.
// Bound: decimal_limits; test: ParseFloat.DecimalsFollowTheRoundingMode (at
// the limits and past them, every mode).
template <class T>
RIX_INLINE step far_past_range(int64_t q, int64_t digits, bool negative, T *value, bool *range_error) {
  using limits = decimal_limits<T>;
  const bool over = q >= limits::overflow;
  if (over | (q + digits <= limits::underflow)) {
    if constexpr (binary32_or_64<T>) {
      if (rounds_to_itself<T>()) {
        *range_error = true;
        *value = far_value<T>(over, negative);
        return step::value;
      }
    }
    if (!rounding_to_nearest()) return step::libc;
    *range_error = true;
    *value = infinity_or_zero<T>(over, negative);
    return step::value;
  }
  return step::next;
}

}  // namespace parse_detail

}  // namespace rix

#endif
