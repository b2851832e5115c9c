#include "decimal_rounding.h"

#include "powers_of_ten.h"

namespace rix {

namespace {

// What lies past the last kept digit, in units of that digit.
enum class remainder { zero, below_half, half, above_half };

// floor(m * 2^q * 10^e) and what it drops, or false if it does not fit.
bool scaled(uint128 m, int q, int e, uint128 *n, remainder *rest) {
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
  const int bits = bit_length(m);
  // floor(log10(2^(q + bits - 1))): the decimal exponent of m * 2^q, or one less.
  const long top = q + bits - 1;
  int exponent = static_cast<int>((top * 1292913986L) >> 32);
  if (exponent < -4200) return false;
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
  return true;
}

}  // namespace rix
