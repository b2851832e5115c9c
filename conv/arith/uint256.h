// Unsigned 256-bit integers as two 128-bit halves: the products of a
// 128-bit digit string with a 128-bit power, and what rounding them needs.
// Shifts and bit positions here run from 0 to 255.
#ifndef RIX_ARITH_UINT256_H
#define RIX_ARITH_UINT256_H

#include "arith/uint128.h"
#include "platform/machine.h"

namespace rix {

struct uint256 {
  uint128 high, low;
};

// The full product of a and b.
inline uint256 multiply_wide(uint128 a, uint128 b) {
  const uint64_t a0 = low_half(a), a1 = high_half(a), b0 = low_half(b), b1 = high_half(b);
  const product128 p00 = multiply_full(a0, b0), p01 = multiply_full(a0, b1), p10 = multiply_full(a1, b0),
                   p11 = multiply_full(a1, b1);
  // The middle column: p00's high half, and the low halves of the cross products.
  const uint128 middle = uint128(p00.high) + p01.low + p10.low;
  const uint128 high = from_halves(p11.high, p11.low) + p01.high + p10.high + high_half(middle);
  return {high, from_halves(low_half(middle), p00.low)};
}

// x + y; false if the sum needs more than 256 bits.
inline bool add(uint256 *x, uint256 y) {
  const uint128 low = x->low + y.low;
  const uint128 carry = low < y.low ? 1 : 0;
  const uint128 high = x->high + y.high;
  const bool overflow = high < y.high || (high + carry) < carry;
  *x = {high + carry, low};
  return !overflow;
}

inline int bit_length(const uint256 &x) { return x.high != 0 ? 128 + bit_length(x.high) : bit_length(x.low); }

// x >> at, for 1 <= at <= 255, when that is below 2^128.
inline uint128 shifted_right(const uint256 &x, int at) {
  if (at >= 128) return x.high >> (at - 128);
  return x.high << (128 - at) | x.low >> at;
}

inline bool bit_at(const uint256 &x, int index) {
  return ((index >= 128 ? x.high >> (index - 128) : x.low >> index) & 1) != 0;
}

// Whether any of bits [0, count) of x is set, for 0 <= count <= 256.
inline bool any_bit_below(const uint256 &x, int count) {
  if (count >= 128) return x.low != 0 || (count > 128 && (x.high << (256 - count)) != 0);
  return count > 0 && (x.low << (128 - count)) != 0;
}

// Whether a and b agree in every bit from `from` up (0 <= from <= 255).
inline bool same_from(const uint256 &a, const uint256 &b, int from) {
  if (from >= 128) return ((a.high ^ b.high) >> (from - 128)) == 0;
  return a.high == b.high && ((a.low ^ b.low) >> from) == 0;
}

// x << n for 0 <= n < 256; false if bits would be lost.
inline bool shift_left(uint256 *x, int n) {
  if (n == 0) return true;
  if (bit_length(*x) + n > 256) return false;
  if (n >= 128) {
    *x = {x->low << (n - 128), 0};
  } else {
    *x = {x->high << n | x->low >> (128 - n), x->low << n};
  }
  return true;
}

// -1, 0 or 1 as a is below, equal to or above b.
inline int compare(const uint256 &a, const uint256 &b) {
  if (a.high != b.high) return a.high < b.high ? -1 : 1;
  if (a.low != b.low) return a.low < b.low ? -1 : 1;
  return 0;
}

}  // namespace rix

#endif
