// Rounding to nearest, ties to even: IEEE 754's default rounding, the C
// library's conversions' in the default mode, and printf's for decimal
// digits. Every route that rounds bits or digits so decides it here.
#ifndef RIX_ARITH_ROUND_HALF_EVEN_H
#define RIX_ARITH_ROUND_HALF_EVEN_H

#include "arith/uint128.h"
#include "platform/machine.h"

namespace rix {

// Whether the kept digits go up by one: half where the first dropped one is
// half the last kept one's place or more, sticky where anything below that
// half is not zero, odd where the last kept digit is odd. Bitwise, so that
// a caller can add it as a flag: rounding up is as random as the digits,
// and a branch on it mispredicts.
RIX_INLINE bool rounds_up_to_even(bool half, bool sticky, bool odd) { return half & (sticky | odd); }

// x (nonzero) rounded to precision bits, to nearest with ties to even, as
// n * 2^shift with 2^(precision - 1) <= n < 2^precision; sticky where bits
// below x were dropped already; inexact where a dropped bit was not zero.
struct rounded_bits {
  uint128 n;
  int shift;
  bool inexact;
};
RIX_INLINE rounded_bits round_to_precision(uint128 x, int precision, bool sticky = false) {
  const int length = bit_length(x);
  if (length <= precision) return {x << (precision - length), length - precision, sticky};
  const int drop = length - precision;
  const uint128 rest = x & ((uint128(1) << drop) - 1), half = uint128(1) << (drop - 1);
  const bool below_half = (rest & (half - 1)) != 0;
  rounded_bits r{x >> drop, drop, sticky || rest != 0};
  if (rounds_up_to_even(rest >= half, sticky || below_half, (low_half(r.n) & 1) != 0)) ++r.n;
  if ((r.n >> precision) != 0) {  // carried into the next power of two
    r.n >>= 1;
    ++r.shift;
  }
  return r;
}

}  // namespace rix

#endif
