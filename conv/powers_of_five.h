// Powers of five as a scaled integer and the bound on its truncation:
// 5^q lies in [t, t + error] * 2^exponent, equal to t * 2^exponent when exact.
#ifndef RIX_POWERS_OF_FIVE_H
#define RIX_POWERS_OF_FIVE_H

#include <cstdint>

#include "limbs.h"
#include "platform.h"
#include "power_tables.h"

namespace rix {

// 5^0 to 5^27, exact.
struct small_powers_of_five {
  uint64_t of[28];
  constexpr small_powers_of_five() : of() {
    of[0] = 1;
    for (int i = 1; i < 28; ++i) of[i] = of[i - 1] * 5;
  }
};
inline constexpr small_powers_of_five five{};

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
  const limbs<4> c{{e[3], e[2], e[1], e[0]}};
  const int64_t exponent = binary_exponent(int64_t{wide_step} * i) - 255;
  const bool exact = q >= 0 && q <= wide_exact_max_q;
  if (j == 0) return {c, exponent, exact};
  const limbs<5> p = multiply(c, limbs<1>{{five.of[j]}});
  const int s = bit_length(p) - 256;
  const uint128 low = bits_at(p, s), high = bits_at(p, s + 128);
  return {{{low_half(low), high_half(low), low_half(high), high_half(high)}}, exponent + s, exact};
}

}  // namespace rix

#endif
