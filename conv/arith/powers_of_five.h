// Powers of five as a scaled integer and the bound on its truncation:
// 5^q lies in [t, t + error] * 2^exponent, equal to t * 2^exponent when exact.
#ifndef RIX_ARITH_POWERS_OF_FIVE_H
#define RIX_ARITH_POWERS_OF_FIVE_H

#include <cstdint>

#include "arith/power_tables.h"
#include "arith/powers_of_ten.h"
#include "arith/uint128.h"
#include "platform/machine.h"

namespace rix {

// 5^0 to 5^27, every power of five below 2^64, and 5^0 to 5^55, every one
// below 2^128.
inline constexpr exact_powers<uint64_t, 5, 28> five{};
inline constexpr exact_powers<uint128, 5, 56> five_128{};

// An unsigned integer of N 64-bit limbs, least significant first.
template <int N>
struct limbs {
  uint64_t v[static_cast<unsigned>(N)];
};

template <int N>
struct scaled_power {
  limbs<N> t;        // 2^(64N - 1) <= t < 2^(64N)
  int64_t exponent;
  bool exact;
};

// For narrow_min_q <= q <= narrow_max_q; error < 1.
RIX_INLINE scaled_power<2> narrow_power_of_five(int q) {
  const uint64_t *e = narrow_powers[q - narrow_min_q];
  return {{{e[1], e[0]}}, binary_exponent(q) - 127, q >= 0 && q <= narrow_exact_max_q};
}

// For wide_step * wide_min_index <= q < wide_step * (wide_max_index + 1);
// error < 3. The entry of the multiple of wide_step at or below q times the
// exact 5^j for the rest: with the entry c <= 5^(q - j) < c + 1 (scaled),
// c * 5^j <= 5^q < c * 5^j + 5^j, and dropping the s low bits of that
// product (5^j < 2^(s + 1)) loses less than one more unit and adds at most
// 5^j / 2^s < 2 to the bound.
inline scaled_power<4> wide_power_of_five(int q) {
  const int i = (q >= 0 ? q : q - (wide_step - 1)) / wide_step;  // floor(q / wide_step)
  const int j = q - wide_step * i;
  const uint64_t *e = wide_powers[i - wide_min_index];
  const int64_t exponent = binary_exponent(int64_t{wide_step} * i) - 255;
  const bool exact = q >= 0 && q <= wide_exact_max_q;
  if (j == 0) return {{{e[3], e[2], e[1], e[0]}}, exponent, exact};
  // The five limbs of c * 5^j, least significant first.
  const uint64_t f = five.of[j];
  const product128 m0 = multiply_full(e[3], f), m1 = multiply_full(e[2], f), m2 = multiply_full(e[1], f),
                   m3 = multiply_full(e[0], f);
  // Each high half is at most 2^64 - 2, so adding a carry to it never wraps.
  uint64_t p[5];
  p[0] = m0.low;
  p[1] = m1.low + m0.high;
  p[2] = m2.low + (m1.high + (p[1] < m1.low));
  p[3] = m3.low + (m2.high + (p[2] < m2.low));
  p[4] = m3.high + (p[3] < m3.low);  // nonzero: c >= 2^255 and 5^j >= 5
  const int s = bit_length(p[4]);  // 1 to 61: the low bits dropped
  return {{{p[0] >> s | p[1] << (64 - s), p[1] >> s | p[2] << (64 - s), p[2] >> s | p[3] << (64 - s),
            p[3] >> s | p[4] << (64 - s)}},
          exponent + s,
          exact};
}

// A 128-bit power for the wide kinds' parsing: the narrow table's entry
// (error < 1) where it has one, otherwise the top half of the 256-bit
// power, whose truncation adds less than one more unit (error < 2).
// *error is set to the bound.
inline scaled_power<2> parsing_power_of_five(int q, uint64_t *error) {
  if (q >= narrow_min_q && q <= narrow_max_q) {
    *error = 1;
    return narrow_power_of_five(q);
  }
  const scaled_power<4> wide = wide_power_of_five(q);
  *error = 2;
  return {{{wide.t.v[2], wide.t.v[3]}}, wide.exponent + 128, false};
}

}  // namespace rix

#endif
