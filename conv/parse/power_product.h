// A decimal numeral's value rounded to a binary format, to nearest with
// ties to even, from one product with a truncated power of five; the
// result when that product decides it (arith/interval_rounding.h). The
// method is Lemire's ("Number parsing at a gigabyte per second", 2021):
// w times the power's top 128 bits lies within one unit of the exact
// product's, so where the bits from the round bit up cannot change within
// that unit they are the exact product's.
#ifndef RIX_PARSE_POWER_PRODUCT_H
#define RIX_PARSE_POWER_PRODUCT_H

#include <cstdint>

#include "arith/interval_rounding.h"
#include "arith/powers_of_five.h"
#include "parse/decimal_scan.h"
#include "platform/environment.h"
#include "platform/machine.h"

namespace rix {

// A binary format: precision significant bits; its smallest subnormal
// value is 2^quantum, its largest finite one below 2^(max_exponent + 1).
struct binary_format {
  int32_t precision;
  int32_t quantum;
  int32_t max_exponent;
};  // twelve bytes, so that it is passed in registers

namespace binary_detail {

// w * 10^q for w < 2^64, against a 128-bit power (error below 1) and for
// a precision of at most 53, in registers. w is shifted to its top bit (by
// lz), so that the product lies in [2^190, 2^192): a2 holds its top 64
// bits, and every cut the formats make (at bit 138 or above) falls inside
// a2. The product is high * 2^64 + w * t_low, high = w * t_high, and the
// interval adds w: all of it below 2^129, so a2 is high's top half or one
// more, and one more moves the bits from the round bit up only when those
// of a2 below the round bit are all ones. Then, and for an exact power,
// whose low bits decide the rounding, the whole product is taken.
RIX_INLINE bool round_short(uint64_t w, const scaled_power<2> &power, int64_t q, binary_format format,
                            rounded_binary *out) {
  const int lz = leading_zeros(w);
  w <<= lz;
  const product128 high = multiply_full(w, power.t.v[1]);
  uint64_t a2 = high.high;
  int length = 191 + static_cast<int>(a2 >> 63);
  const int64_t exponent = power.exponent + q - lz;
  int64_t top = exponent + length - 1;
  int64_t lsb = top - format.precision + 1 > format.quantum ? top - format.precision + 1 : format.quantum;
  int64_t at = lsb - exponent;  // at least 192 - 1 - 53
  if (at > 192) {  // far below the quantum: zero
    *out = rounded_binary{0, lsb, true, top};
    return true;
  }
  int r = static_cast<int>(at) - 129;  // the round bit, in a2
  uint64_t below = (uint64_t{1} << r) - 1;
  bool sticky = true;
  if (power.exact || (a2 & below) == below) {
    const product128 low = multiply_full(w, power.t.v[0]);
    const uint64_t a0 = low.low, a1 = high.low + low.high;
    a2 = high.high + (a1 < low.high);
    length = 191 + static_cast<int>(a2 >> 63);
    top = exponent + length - 1;
    lsb = top - format.precision + 1 > format.quantum ? top - format.precision + 1 : format.quantum;
    at = lsb - exponent;
    r = static_cast<int>(at) - 129;
    below = (uint64_t{1} << r) - 1;
    // The product's interval reaches a cut: undecided where that cut is a
    // midpoint (the round bit 0). Where it is 1, the cut is a value of the
    // format, which the numeral rounds to whether it lies on it or just
    // below (as a binary value's exact decimal does, which the truncated
    // power leaves just below); inexact, as far as the product tells.
    if (!power.exact && a0 + w < a0 && a1 == ~uint64_t{0} && (a2 & below) == below && ((a2 >> r) & 1) == 0) {
      return false;
    }
    sticky = !power.exact || (a2 & below) != 0 || a1 != 0 || a0 != 0;
  }
  const uint64_t kept = r == 63 ? 0 : a2 >> (r + 1);
  const bool half = ((a2 >> r) & 1) != 0;
  // Rounding up is as random as the digits: an added flag, not a branch.
  uint64_t n = kept + rounds_up_to_even(half, sticky, (kept & 1) != 0);
  int64_t result_q = lsb;
  if ((n >> format.precision) != 0) {
    n >>= 1;
    ++result_q;
  }
  *out = rounded_binary{n, result_q, static_cast<bool>(half | sticky), top};
  return true;
}

// The common case of round_short, with its shortest chain: an inexact
// power, a normal and finite result, and the bits below the round bit of
// high's top half not all ones (so that nothing the rest of the product
// adds reaches the round bit), or all ones below a round bit of 1 (where
// a carry would reach a value of the format, which is the result either
// way, as in round_short). Then the round bit is bit r of high's top half,
// r = 62 - precision + its top bit, and, the power being inexact, the
// result is n, the bits above r plus the round bit. Sets n and q (the
// result is n * 2^q) and returns true only then.
RIX_INLINE bool round_short_normal(uint64_t w, const scaled_power<2> &power, int64_t q, binary_format format,
                                   int64_t max_q, uint64_t *n, int64_t *result_q) {
  const int lz = leading_zeros(w);
  const uint64_t a2 = multiply_full(w << lz, power.t.v[1]).high;
  const int r = 62 - format.precision + static_cast<int>(a2 >> 63);
  const uint64_t below = (uint64_t{1} << r) - 1;
  int64_t lsb = power.exponent + q - lz + 129 + r;
  const uint64_t half = (a2 >> r) & 1;
  if (power.exact || ((a2 & below) == below && half == 0) || lsb < format.quantum || lsb > max_q) return false;
  uint64_t m = (a2 >> (r + 1)) + half;
  if ((m >> format.precision) != 0) {  // carried into the next power of two
    m >>= 1;
    if (++lsb > max_q) return false;
  }
  *n = m;
  *result_q = lsb;
  return true;
}

// w shifted to its top bit (by lz) times a 128-bit power: the whole
// 192-bit product, as words a2 : a1 : a0.
struct product192 {
  uint64_t a2, a1, a0;
  int lz;
};
RIX_INLINE product192 top_aligned_product(uint64_t w, const scaled_power<2> &power) {
  const int lz = leading_zeros(w);
  w <<= lz;
  const product128 high = multiply_full(w, power.t.v[1]);
  const product128 low = multiply_full(w, power.t.v[0]);
  const uint64_t a1 = high.low + low.high;
  return {high.high + (a1 < low.high), a1, low.low, lz};
}

// round_short_normal for an exact power (5^q below 2^128, so q from 0 to 55), whose
// product with w is exact: all 192 bits of it from two products, the round
// bit in the top word as above, and the bits below it sticky; ties go to
// even. Sets n, q (the result is n * 2^q) and whether it is inexact, for a
// normal, finite result only.
RIX_INLINE bool round_short_exact_normal(uint64_t w, const scaled_power<2> &power, int64_t q, binary_format format,
                                         int64_t max_q, uint64_t *n, int64_t *result_q, bool *inexact) {
  const product192 p = top_aligned_product(w, power);
  const int r = 62 - format.precision + static_cast<int>(p.a2 >> 63);
  const uint64_t below = (uint64_t{1} << r) - 1;
  int64_t lsb = power.exponent + q - p.lz + 129 + r;
  if (lsb < format.quantum || lsb > max_q) return false;
  const bool half = ((p.a2 >> r) & 1) != 0;
  const bool sticky = (p.a2 & below) != 0 || p.a1 != 0 || p.a0 != 0;
  uint64_t m = p.a2 >> (r + 1);
  m += rounds_up_to_even(half, sticky, (m & 1) != 0);  // a flag, not a branch (see round_short)
  if ((m >> format.precision) != 0) {  // carried into the next power of two
    m >>= 1;
    if (++lsb > max_q) return false;
  }
  *n = m;
  *result_q = lsb;
  *inexact = half | sticky;
  return true;
}

// w * 10^q for a normal result below the top binade (2^(quantum + precision
// - 1) up to 2^(max_q + precision - 1)), as x * 2^e with x < 2^63 holding
// every bit of the product from its round bit up and, in its lowest bit,
// whether any bit below is set: x rounds as the whole product does, in
// every rounding mode, to a result that rounding up keeps finite. For an
// inexact power, where the bits of high's top half below the round bit
// are not all ones (as in round_short_normal), some bit below is set; for
// an exact one the whole product says. (To nearest, all ones below a round
// bit of 1 do too, see below.) False otherwise.
RIX_INLINE bool sticky_short_product(uint64_t w, const scaled_power<2> &power, int64_t q, binary_format format,
                                     int64_t max_q, uint64_t *x, int64_t *e) {
  uint64_t a2 = 0, sticky = 1;
  int lz = 0;
  if (power.exact) {
    const product192 p = top_aligned_product(w, power);
    a2 = p.a2;
    lz = p.lz;
    sticky = ((a2 & 1) | p.a1 | p.a0) != 0;
  } else {
    lz = leading_zeros(w);
    a2 = multiply_full(w << lz, power.t.v[1]).high;
  }
  const int r = 62 - format.precision + static_cast<int>(a2 >> 63);
  const uint64_t below = (uint64_t{1} << r) - 1;
  // a2 stands at 2^(power.exponent + q - lz + 128), its cut at bit r + 1.
  const int64_t scale = power.exponent + q - lz + 129;
  const int64_t lsb = scale + r;
  if (lsb < format.quantum || lsb >= max_q) return false;
  if (!power.exact && (a2 & below) == below) {
    // All ones below the round bit, which the rest of the product may
    // carry into: where the round bit is 1, the result to nearest is the
    // value of the format above either way (see round_short), which x
    // rounds to; in other modes, and below a round bit of 0, undecided.
    if (((a2 >> r) & 1) == 0 || !rounding_to_nearest()) return false;
  }
  *x = (a2 >> 1) | sticky;
  *e = scale;
  return true;
}

// round_short_normal for the wide kinds (precision from 64 to 126) on the common
// path: the whole 192-bit product w * t, its cut (bit 190 + top - precision,
// the round bit) in its middle word a1, and a normal, finite result. The
// power's error adds less than w < 2^64, which reaches the round bit only
// through a carry when the bits of a1 below it are all ones: then, unless
// the power is exact (and with it the product), this route declines. No
// such product is exactly halfway: that takes at least 65 significant bits
// of w * 10^q, more than w has. Sets n, q (the result is n * 2^q) and
// whether it is inexact.
RIX_INLINE bool round_wide_short_normal(uint64_t w, const scaled_power<2> &power, int64_t q, binary_format format,
                                        int64_t max_q, uint128 *n, int64_t *result_q, bool *inexact) {
  const product192 p = top_aligned_product(w, power);
  const uint64_t a2 = p.a2, a1 = p.a1;
  const int r = 126 - format.precision + static_cast<int>(a2 >> 63);
  const uint64_t below = (uint64_t{1} << r) - 1;
  int64_t lsb = power.exponent + q - p.lz + 65 + r;
  if (lsb < format.quantum || lsb > max_q) return false;
  bool sticky = true;
  if (power.exact) {
    sticky = (a1 & below) != 0 || p.a0 != 0;
  } else if ((a1 & below) == below) {
    return false;
  }
  const bool half = ((a1 >> r) & 1) != 0;
  uint128 m = from_halves(a2, a1) >> (r + 1);
  m += uint128(uint64_t{rounds_up_to_even(half, sticky, (low_half(m) & 1) != 0)});  // a flag (see round_short)
  if ((m >> format.precision) != 0) {  // carried into the next power of two
    m >>= 1;
    if (++lsb > max_q) return false;
  }
  *n = m;
  *result_q = lsb;
  *inexact = half | sticky;
  return true;
}

}  // namespace binary_detail

// A rounding, or none where the product does not decide it. (Returned, not
// written through a pointer, so that the caller's numeral and result stay
// in registers on the common path.)
struct binary_decision {
  bool decided;
  rounded_binary result;
};

// A numeral of more than 19 significant digits rounded to a format of at
// most 53 bits, from the 128-bit powers.
binary_decision narrow_long_to_binary(const decimal_numeral &n, binary_format format);

// A numeral rounded to a wide format (precision up to 113), from 128-bit
// powers (parsing_power_of_five), for wide_step * wide_min_index <= n.q <
// wide_step * (wide_max_index + 1): for any numeral, and for w * 10^q.
binary_decision wide_to_binary(const decimal_numeral &n, binary_format format);
binary_decision wide_short_to_binary(uint64_t w, int64_t q, binary_format format);

}  // namespace rix

#endif
