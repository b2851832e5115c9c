#include "decimal_to_binary.h"

#include "limbs.h"
#include "powers_of_five.h"

namespace rix {

namespace {

// w * 10^q = w * 5^q * 2^q with 5^q in [t, t + error) * 2^exponent: the
// value lies in [w * t, w * t + w * error) * 2^(exponent + q), and, with a
// nonzero tail (the true digits between w and w + 1), below
// (w + 1) * (t + error) = w * t + w * error + t + error.
template <int W, int P>
bool round_product(const limbs<W> &w, const scaled_power<P> &power, uint64_t error, bool tail, int64_t q,
                   binary_format format, rounded_binary *out) {
  const limbs<W + P> low = multiply(w, power.t);
  limbs<W + P> high = low;
  if (!power.exact && !add(high, multiply(w, limbs<1>{{error}}), &high)) return false;
  if (tail && !(add(high, power.t, &high) && add(high, limbs<1>{{error}}, &high))) return false;
  return round_interval_to_binary(low, high, power.exact && !tail, power.exponent + q, format.precision,
                                  format.quantum, out);
}

limbs<2> wide_digits(const decimal_numeral &n) {
  const uint128 w = n.wide_w();
  return limbs<2>{{low_half(w), high_half(w)}};
}

}  // namespace

binary_decision narrow_long_to_binary(decimal_numeral n, binary_format format) {
  binary_decision d{false, {}};
  d.decided = round_product(wide_digits(n), narrow_power_of_five(static_cast<int>(n.q)), 1, n.tail, n.q, format, &d.result);
  return d;
}

binary_decision wide_to_binary(decimal_numeral n, binary_format format) {
  const scaled_power<4> power = wide_power_of_five(static_cast<int>(n.q));
  binary_decision d{false, {}};
  d.decided = n.low_digits == 0 ? round_product(limbs<1>{{n.w}}, power, 3, n.tail, n.q, format, &d.result)
                                : round_product(wide_digits(n), power, 3, n.tail, n.q, format, &d.result);
  return d;
}

binary_decision wide_short_to_binary(uint64_t w, int64_t q, binary_format format) {
  binary_decision d{false, {}};
  d.decided = round_product(limbs<1>{{w}}, wide_power_of_five(static_cast<int>(q)), 3, false, q, format, &d.result);
  return d;
}

}  // namespace rix
