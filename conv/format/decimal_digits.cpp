#include "format/decimal_digits.h"

#include "arith/interval_rounding.h"
#include "arith/power_tables.h"
#include "arith/powers_of_five.h"
#include "arith/powers_of_ten.h"
#include "arith/uint256.h"

namespace rix {

namespace {

// What lies past the last kept digit, in units of that digit.
enum class remainder { zero, below_half, half, above_half };

remainder remainder_of(const cut_bits &cut) {
  return cut.half ? (cut.sticky ? remainder::above_half : remainder::half)
                  : (cut.sticky ? remainder::below_half : remainder::zero);
}

// m * 2^q * 10^e = m * 5^e * 2^(q + e), with 5^e in [t, t + error) *
// 2^exponent: between m * t and m * t + m * error, times 2^(exponent + q +
// e). Its integer part and what that drops, when the interval decides
// them (interval_rounding.h), for m < 2^64 from the narrow table, in
// registers: m shifted to its top bit (by lz), so that m * t lies in
// [2^190, 2^192) and the cut, at bit f of at least 65, leaves the half bit
// (f - 1) and the integer part in its top 128 bits. The interval's top end
// adds m < 2^64, which reaches the bits from the half bit up only through a
// carry out of the low 64 bits when the top 128 bits below the half bit are
// all ones (none at all when f is 65).
bool scaled_short(uint64_t m, int q, int e, uint128 *n, remainder *rest) {
  const scaled_power<2> power = narrow_power_of_five(e);
  const int lz = leading_zeros(m);
  m <<= lz;
  const product128 high = multiply_full(m, power.t.v[1]), low = multiply_full(m, power.t.v[0]);
  const uint64_t a1 = high.low + low.high;
  const uint128 top = from_halves(high.high + (a1 < low.high), a1);
  const int64_t f = lz - (power.exponent + q + e);  // the integer part is (top : low.low) >> f
  if (f < 65 || f > 191) return false;
  const int cut = static_cast<int>(f) - 64;  // within top
  const uint128 below = (uint128(1) << (cut - 1)) - 1;
  if (!power.exact && low.low + m < low.low && (top & below) == below) return false;
  *n = top >> cut;
  const cut_bits bits{0, ((top >> (cut - 1)) & 1) != 0, !power.exact || (top & below) != 0 || low.low != 0};
  *rest = remainder_of(bits);
  return true;
}

// The same for m < 2^128 from the 256-bit powers, in halves: m * t is the
// 384-bit r2 : r1 : r0 (128 bits each), the cut falls in r2 : r1, and the
// interval's top end adds m * 3 < 2^130, which reaches r2 : r1 only as a
// carry of at most 3 out of r0.
bool scaled_wide(uint128 m, int q, int e, uint128 *n, remainder *rest) {
  const scaled_power<4> power = wide_power_of_five(e);
  const uint256 low = multiply_wide(m, from_halves(power.t.v[1], power.t.v[0]));
  const uint256 high = multiply_wide(m, from_halves(power.t.v[3], power.t.v[2]));
  // r1 = low.high + high.low, r2 = high.high + its carry.
  const uint128 r1 = low.high + high.low;
  const uint256 top{high.high + (r1 < high.low ? 1 : 0), r1};
  const uint128 r0 = low.low;
  const int64_t f = -(power.exponent + q + e);  // the integer part is (top : r0) >> f
  if (f < 129 || f > 383 || bit_length(top) + 128 - f > 127) return false;
  const int cut = static_cast<int>(f) - 128;  // within top
  uint256 upper = top;
  if (!power.exact) {
    // The carry of r0 + 3m, at most 3.
    const uint256 spill = multiply_wide(m, 3);
    const uint128 r0_sum = r0 + spill.low;
    const uint128 carry = spill.high + (r0_sum < r0 ? 1 : 0);
    if (!add(&upper, uint256{0, carry})) return false;
  }
  if (!same_from(top, upper, cut - 1)) return false;
  *n = shifted_right(top, cut);
  const cut_bits bits{0, bit_at(top, cut - 1), !power.exact || any_bit_below(top, cut - 1) || r0 != 0};
  *rest = remainder_of(bits);
  return true;
}

// floor(m * 2^q * 10^e) and what it drops, or false if it does not fit.
bool scaled(uint128 m, int q, int e, uint128 *n, remainder *rest) {
  if (high_half(m) != 0) {
    // At most 64 significant bits (a binary128 value widened from a double,
    // say): the same value with m's trailing zeros dropped takes the
    // shorter product.
    const int zeros = low_half(m) != 0 ? trailing_zeros(low_half(m)) : 64 + trailing_zeros(high_half(m));
    if (bit_length(m) - zeros <= 64) {
      m >>= zeros;
      q += zeros;
    }
  }
  if (high_half(m) == 0 && e >= narrow_min_q && e <= narrow_max_q && scaled_short(low_half(m), q, e, n, rest)) {
    return true;
  }
  if (e >= wide_step * wide_min_index && e < wide_step * (wide_max_index + 1) && scaled_wide(m, q, e, n, rest)) {
    return true;
  }
  big_unsigned x(m);
  const int shift = q + e;  // 10^e = 5^e * 2^e
  if (e >= 0) {
    if (!x.multiply_by_power_of_five(e)) return false;
    if (shift >= 0) {
      *rest = remainder::zero;
      return x.shift_left(shift) && x.bits_from(0, n);
    }
    const int dropped = -shift;
    if (!x.bits_from(dropped, n)) return false;
    // The dropped bits: the top one is the half, the others are sticky.
    const bool top = x.bit(dropped - 1);
    const bool sticky = x.any_bit_below(dropped - 1);
    *rest = top ? (sticky ? remainder::above_half : remainder::half)
                : (sticky ? remainder::below_half : remainder::zero);
    return true;
  }
  // A large value: divide by 5^-e, with the power of two on whichever side
  // keeps both integers.
  big_unsigned divisor(1);
  if (!divisor.multiply_by_power_of_five(-e)) return false;
  if (!(shift >= 0 ? x.shift_left(shift) : divisor.shift_left(-shift))) return false;
  if (!x.divide(divisor, n)) return false;
  if (x.is_zero()) {
    *rest = remainder::zero;
  } else {
    const int c = x.compare_twice(divisor);
    *rest = c < 0 ? remainder::below_half : c == 0 ? remainder::half : remainder::above_half;
  }
  return true;
}

}  // namespace

bool round_to_decimal(uint128 m, int q, int count, decimal_digits *out) {
  // floor(log10(2^(q + bits - 1))): the decimal exponent of m * 2^q, or one less.
  int exponent = static_cast<int>(decimal_exponent_of_power_of_two(q + bit_length(m) - 1));
  const uint128 low = ten.of[count - 1], high = ten.of[count];
  uint128 n;
  remainder rest;
  if (!scaled(m, q, count - 1 - exponent, &n, &rest)) return false;
  // The estimate is never too high, so n >= low: m * 2^q >= 2^(q + bits - 1),
  // whose decimal exponent it is (test: PowerTables.DecimalExponentOfEveryPowerOfTwo).
  if (n >= high) {
    // One digit too many: fold it into what is dropped.
    const unsigned digit = static_cast<unsigned>(n % 10);
    n /= 10;
    ++exponent;
    const bool exact = rest == remainder::zero;
    rest = digit > 5    ? remainder::above_half
           : digit == 5 ? (exact ? remainder::half : remainder::above_half)
           : digit == 0 ? (exact ? remainder::zero : remainder::below_half)
                        : remainder::below_half;
  }
  if (n < low || n >= high) return false;
  if (rounds_up_to_even(rest >= remainder::half, rest == remainder::above_half, (n & 1) != 0)) {
    if (++n == high) {
      n = low;
      ++exponent;
    }
  }
  out->n = n;
  out->exponent = exponent;
  out->inexact = rest != remainder::zero;
  return true;
}

}  // namespace rix
