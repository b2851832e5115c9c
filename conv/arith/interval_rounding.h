// Correct rounding of a number known only to lie in an interval.
//
// The conversions compute x, an integer between low and high, from a
// truncated power of five: the number is x * 2^exponent, x = low exactly
// when exact, and low < x <= high otherwise. Rounding at a bit position is
// decided when low and high agree in every bit from the one below that
// position up: then every x between them has those bits, and for an x
// strictly above low the bits below are not all zero. When they disagree
// the caller takes an exact route; with the widths the conversions give
// that is a matter of one case in 2^10 or (most) far fewer.
#ifndef RIX_ARITH_INTERVAL_ROUNDING_H
#define RIX_ARITH_INTERVAL_ROUNDING_H

#include <cstdint>

#include "arith/round_half_even.h"
#include "arith/uint128.h"
#include "arith/uint256.h"

namespace rix {

// x cut at bit `at` (>= 1): the kept bits x >> at (below 2^128), the bit
// below them (half) and whether any lower bit is set (sticky).
struct cut_bits {
  uint128 kept;
  bool half, sticky;
};

// n * 2^q, the number rounded to nearest with ties to even.
struct rounded_binary {
  uint128 n;     // below 2^precision; at least 2^(precision - 1) unless q is the quantum
  int64_t q;
  bool inexact;
  int64_t top;   // the power of two of the number's leading bit, before rounding
};

// Rounds to precision significant bits, or to a multiple of 2^quantum
// where that is coarser (the subnormals). x (at most 256 bits, in two
// halves) must be nonzero and have more than precision bits.
inline bool round_interval_to_binary(const uint256 &low, const uint256 &high, bool exact, int64_t exponent,
                                     int precision, int64_t quantum, rounded_binary *out) {
  const int length = bit_length(low);
  const int64_t top = exponent + length - 1;
  int64_t q = top - precision + 1 > quantum ? top - precision + 1 : quantum;
  if (q - exponent < 1) return false;
  if (q - exponent > 256) {  // every bit below the cut: zero
    *out = rounded_binary{0, q, true, top};
    return true;
  }
  const int at = static_cast<int>(q - exponent);
  if (!same_from(low, high, at - 1)) return false;
  uint128 n = at < 256 ? shifted_right(low, at) : uint128(0);
  const bool half = bit_at(low, at - 1);
  const bool sticky = !exact || any_bit_below(low, at - 1);
  if (rounds_up_to_even(half, sticky, (low_half(n) & 1) != 0)) ++n;
  if ((n >> precision) != 0) {
    n >>= 1;
    ++q;
  }
  *out = rounded_binary{n, q, half || sticky, top};
  return true;
}

}  // namespace rix

#endif
