// Rounding an integer's bits to nearest, ties to even.
#ifndef RIX_ARITH_ROUND_HALF_EVEN_H
#define RIX_ARITH_ROUND_HALF_EVEN_H

#include "arith/uint128.h"
#include "platform/machine.h"

namespace rix {

// x (nonzero) rounded to precision bits, to nearest with ties to even, as
// n * 2^shift with 2^(precision - 1) <= n < 2^precision; inexact where a
// dropped bit was not zero.
struct rounded_bits {
  uint128 n;
  int shift;
  bool inexact;
};
RIX_INLINE rounded_bits round_bits(uint128 x, int precision) {
  const int length = bit_length(x);
  if (length <= precision) return {x << (precision - length), length - precision, false};
  const int drop = length - precision;
  const uint128 rest = x & ((uint128(1) << drop) - 1), half = uint128(1) << (drop - 1);
  rounded_bits r{x >> drop, drop, rest != 0};
  if (rest > half || (rest == half && (low_half(r.n) & 1) != 0)) ++r.n;
  if ((r.n >> precision) != 0) {  // carried into the next power of two
    r.n >>= 1;
    ++r.shift;
  }
  return r;
}

}  // namespace rix

#endif
