#include "parse/exact_fallback.h"

#include "arith/round_half_even.h"

namespace rix {

namespace {

// x rounded to precision bits, ties to even, sticky when anything below x
// was dropped already: n, and q raised by the bits dropped.
void set_rounded(uint128 x, bool sticky, int precision, uint128 *n, int64_t *q) {
  const rounded_bits r = round_to_precision(x, precision, sticky);
  *n = r.n;
  *q += r.shift;
}

constexpr int small_power_limit = 27;  // 5^27 < 2^63

constexpr uint64_t power_of_five(int e) { return e == 0 ? 1 : 5 * power_of_five(e - 1); }

// The same for |e10| <= small_power_limit, where 5^|e10| is one limb and
// everything fits in a few.
void round_small(uint64_t w, int e, int precision, uint128 *n, int64_t *q) {
  if (e >= 0) {
    const uint128 x = static_cast<uint128>(w) * power_of_five(e);
    const int length = bit_length(x);
    if (length <= precision) {
      *n = x << (precision - length);
      *q = e - (precision - length);
    } else {
      *q = e;
      set_rounded(x, false, precision, n, q);
    }
    return;
  }
  // w * 2^k / 5^s with at least precision + 1 bits (precision + 1 or
  // precision + 2 when k > 0), limb by limb.
  const int s = -e;
  const uint64_t d = power_of_five(s);
  const int wanted = precision + 1 + bit_length(d) - bit_length(w);
  const int k = wanted > 0 ? wanted : 0;
  const uint64_t limbs[3] = {k >= 128 ? w << (k - 128) : k > 64 ? w >> (128 - k) : 0,
                             k >= 128 ? 0 : k >= 64 ? w << (k - 64) : k > 0 ? w >> (64 - k) : 0,
                             k >= 64 ? 0 : w << k};
  uint128 quotient = 0;
  uint64_t rest = 0;
  for (uint64_t limb : limbs) {
    const uint128 part = static_cast<uint128>(rest) << 64 | limb;
    const uint128 digit = part / d;
    rest = static_cast<uint64_t>(part - digit * d);
    quotient = quotient << 64 | digit;
  }
  *q = -static_cast<int64_t>(s) - k;
  set_rounded(quotient, rest != 0, precision, n, q);
}

}  // namespace

bool round_to_binary(uint128 w, int64_t e10, int precision, uint128 *n, int64_t *q) {
  if ((w >> 64) == 0 && e10 >= -small_power_limit && e10 <= small_power_limit) {
    round_small(static_cast<uint64_t>(w), static_cast<int>(e10), precision, n, q);
    return true;
  }
  big_unsigned x(w);
  return round_to_binary(&x, e10, precision, n, q);
}

bool round_to_binary(big_unsigned *w, int64_t e10, int precision, uint128 *n, int64_t *q) {
  big_unsigned &x = *w;
  if (e10 > 400 || e10 < -400 || x.is_zero()) return false;
  const int e = static_cast<int>(e10);
  if (e >= 0) {
    // w * 5^e * 2^e: an integer, all of whose bits are known.
    if (!x.multiply_by_power_of_five(e)) return false;
    const int length = x.bit_length();
    if (length <= precision) {
      uint128 bits = 0;
      x.bits_from(0, &bits);
      *n = bits << (precision - length);
      *q = e - (precision - length);
      return true;
    }
    // The top bits, at most 128 and at least precision + 1, and whether any
    // bit below them is set.
    const int from = length > 128 ? length - 128 : 0;
    uint128 top = 0;
    if (!x.bits_from(from, &top)) return false;
    *q = e + from;
    set_rounded(top, x.any_bit_below(from), precision, n, q);
    return true;
  }
  // w * 2^k / 5^s / 2^(s + k), with k chosen so that the quotient has
  // precision + 2 or precision + 3 bits; a negative k doubles the divisor.
  const int s = -e;
  big_unsigned divisor(1);
  if (!divisor.multiply_by_power_of_five(s)) return false;
  const int k = precision + 2 + divisor.bit_length() - x.bit_length();
  if (!(k >= 0 ? x.shift_left(k) : divisor.shift_left(-k))) return false;
  uint128 quotient = 0;
  if (!x.divide(divisor, &quotient)) return false;
  *q = -static_cast<int64_t>(s) - k;
  set_rounded(quotient, !x.is_zero(), precision, n, q);
  return true;
}

}  // namespace rix
