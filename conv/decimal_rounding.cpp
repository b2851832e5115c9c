#include "decimal_rounding.h"

#include "interval_rounding.h"
#include "limbs.h"
#include "power_tables.h"
#include "powers_of_five.h"
#include "powers_of_ten.h"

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
// them and the integer part has at most 127 bits.
template <int M, int P>
bool scaled_product(const limbs<M> &m, const scaled_power<P> &power, uint64_t error, int q, int e, uint128 *n,
                    remainder *rest) {
  const limbs<M + P> low = multiply(m, power.t);
  limbs<M + P> high = low;
  if (!power.exact && !add(high, multiply(m, limbs<1>{{error}}), &high)) return false;
  const int64_t at = -(power.exponent + q + e);
  if (at < 1 || bit_length(high) - at > 127) return false;
  cut_bits cut;
  if (!cut_interval(low, high, power.exact, static_cast<int>(at), &cut)) return false;
  *n = cut.kept;
  *rest = remainder_of(cut);
  return true;
}

// The same from the tables, or false.
bool scaled_by_tables(uint128 m, int q, int e, uint128 *n, remainder *rest) {
  if (high_half(m) == 0 && e >= narrow_min_q && e <= narrow_max_q) {
    return scaled_product(limbs<1>{{low_half(m)}}, narrow_power_of_five(e), 1, q, e, n, rest);
  }
  if (e >= wide_step * wide_min_index && e < wide_step * (wide_max_index + 1)) {
    return scaled_product(limbs<2>{{low_half(m), high_half(m)}}, wide_power_of_five(e), 3, q, e, n, rest);
  }
  return false;
}

// floor(m * 2^q * 10^e) and what it drops, or false if it does not fit.
bool scaled(uint128 m, int q, int e, uint128 *n, remainder *rest) {
  if (scaled_by_tables(m, q, e, n, rest)) return true;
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
  if (n < low) {
    // The estimate was one too high.
    --exponent;
    if (!scaled(m, q, count - 1 - exponent, &n, &rest)) return false;
  } else if (n >= high) {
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
  if (rest == remainder::above_half || (rest == remainder::half && (n & 1) != 0)) {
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
