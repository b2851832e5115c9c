#include "parse/power_product.h"

#include "arith/powers_of_five.h"

namespace rix {

namespace {

// w * 10^q = w * 5^q * 2^q with 5^q in [t, t + error) * 2^exponent: the
// value lies in [w * t, w * t + w * error) * 2^(exponent + q), and, with a
// nonzero tail (the true digits between w and w + 1), below
// (w + 1) * (t + error) = w * t + w * error + t + error. For w < 2^128 and
// a 128-bit power, in halves.
bool round_product(uint128 w, const scaled_power<2> &power, uint64_t error, bool tail, int64_t q,
                   binary_format format, rounded_binary *out) {
  const uint128 t = from_halves(power.t.v[1], power.t.v[0]);
  const uint256 low = multiply_wide(w, t);
  uint256 high = low;
  if (!power.exact && !add(&high, multiply_wide(w, error))) return false;
  if (tail && !(add(&high, uint256{0, t}) && add(&high, uint256{0, error}))) return false;
  return round_interval_to_binary(low, high, power.exact && !tail, power.exponent + q, format.precision,
                                  format.quantum, out);
}

// w * 10^q (q from -55 to -1) against g * 2^e: -1, 0 or 1. Equal when
// w * 2^(q - e) = g * 5^-q, which compares in 256 bits: the right side is
// below 2^128 * 2^128, and a left side that does not fit is the larger.
int compare_with_grid(uint128 w, int64_t q, uint128 g, int64_t e) {
  uint256 left{0, w};
  uint256 right = multiply_wide(g, five_128.of[-q]);
  const int64_t s = q - e;
  if (s >= 0) {
    if (s >= 256 || !shift_left(&left, static_cast<int>(s))) return 1;
  } else {
    if (-s >= 256 || !shift_left(&right, static_cast<int>(-s))) return -1;
  }
  return compare(left, right);
}

// The common case of round_product, in fewer steps: a normal, finite
// result. w is shifted to its top bit (by lz, and so is the interval's
// width), so that the product has 255 or 256 bits and every cut the
// formats make (precision at most 113) falls in its top half, where the
// interval's two ends are compared. Returns false, for round_product to
// decide, for anything else.
bool round_normal_product(uint128 w, const scaled_power<2> &power, uint64_t error, bool tail, int64_t q,
                          binary_format format, int64_t max_q, rounded_binary *out) {
  const int lz = 128 - bit_length(w);
  w <<= lz;
  const uint128 t = from_halves(power.t.v[1], power.t.v[0]);
  const uint256 low = multiply_wide(w, t);
  uint256 high = low;
  if (!power.exact && !add(&high, multiply_wide(w, error))) return false;
  if (tail) {
    // (t + error) << lz, below 2^256.
    const uint256 rest = lz == 0 ? uint256{0, t} : uint256{t >> (128 - lz), t << lz};
    if (!(add(&high, rest) && add(&high, uint256{0, uint128(error) << lz}))) return false;
  }
  const int upper = static_cast<int>(high_half(low.high) >> 63);
  const int at = 127 + upper - format.precision;  // the cut, in the top half
  const int64_t lsb = power.exponent + q - lz + 128 + at;
  if (lsb < format.quantum || lsb > max_q) return false;
  uint128 n = low.high >> at;
  bool half = ((low.high >> (at - 1)) & 1) != 0;
  bool sticky = !power.exact || tail || (low.high & ((uint128(1) << (at - 1)) - 1)) != 0 || low.low != 0;
  if (((low.high ^ high.high) >> (at - 1)) != 0) {
    // The interval holds one point of the grid of halves g * 2^(at - 1),
    // where the value may lie exactly: an exact decimal of a binary value
    // or of a halfway point. Exact comparison decides.
    const uint128 g = high.high >> (at - 1);
    if (tail || q >= 0 || q < -55 || g - (low.high >> (at - 1)) != 1) return false;
    const int order = compare_with_grid(w >> lz, q, g, power.exponent + q - lz + 128 + at - 1);
    const uint128 below_g = order < 0 ? g - 1 : g;
    n = below_g >> 1;
    half = (low_half(below_g) & 1) != 0;
    sticky = order != 0;
  }
  // Rounding up is as random as the digits: an added flag, not a branch.
  n += uint128(uint64_t{rounds_up_to_even(half, sticky, (low_half(n) & 1) != 0)});
  int64_t result_q = lsb;
  if ((n >> format.precision) != 0) {
    n >>= 1;
    if (++result_q > max_q) return false;
  }
  *out = rounded_binary{n, result_q, static_cast<bool>(half | sticky), power.exponent + q - lz + 254 + upper};
  return true;
}

// Either way.
bool round_any_product(uint128 w, const scaled_power<2> &power, uint64_t error, bool tail, int64_t q,
                       binary_format format, rounded_binary *out) {
  const int64_t max_q = format.max_exponent - format.precision + 1;
  return round_normal_product(w, power, error, tail, q, format, max_q, out) ||
         round_product(w, power, error, tail, q, format, out);
}

}  // namespace

binary_decision narrow_long_to_binary(const decimal_numeral &n, binary_format format) {
  binary_decision d{false, {}};
  d.decided = round_any_product(n.wide_w(), narrow_power_of_five(static_cast<int>(n.q)), 1, n.tail, n.q, format,
                            &d.result);
  return d;
}

binary_decision wide_to_binary(const decimal_numeral &n, binary_format format) {
  uint64_t error = 0;
  const scaled_power<2> power = parsing_power_of_five(static_cast<int>(n.q), &error);
  binary_decision d{false, {}};
  d.decided = round_any_product(n.wide_w(), power, error, n.tail, n.q, format, &d.result);
  return d;
}

binary_decision wide_short_to_binary(uint64_t w, int64_t q, binary_format format) {
  uint64_t error = 0;
  const scaled_power<2> power = parsing_power_of_five(static_cast<int>(q), &error);
  binary_decision d{false, {}};
  d.decided = round_any_product(uint128(w), power, error, false, q, format, &d.result);
  return d;
}

}  // namespace rix
