/*
 * Long division in 64-bit limbs, and a comparison of a doubled number with another that never
 * builds the double. The dividend is overwritten by the remainder, so calling compare_twice on it
 * with the same divisor then tells whether the fraction left over is below, at or above one half.
 */
#include "arith/big_unsigned.h"

namespace rix {

bool big_unsigned::divide(const big_unsigned &divisor, uint128 *quotient) {
  const int n = divisor.size_;
  uint64_t q[capacity];
  if (size_ < n) {
    *quotient = 0;
    return true;
  }
  const int m = size_ - n;  // the quotient has m + 1 limbs
  // A single limb needs its own path, since the general one reads v[n - 2]. Here rest stays below
  // d, so each partial quotient fits 64 bits.
  if (n == 1) {
    const uint64_t d = divisor.limb_[0];
    uint64_t rest = 0;
    for (int i = size_; i-- > 0;) {
      const uint128 part = static_cast<uint128>(rest) << 64 | limb_[i];
      q[i] = static_cast<uint64_t>(part / d);
      rest = static_cast<uint64_t>(part % d);
    }
    limb_[0] = rest;
    size_ = 1;
  } else {
    // Knuth's algorithm D, on copies shifted so that the divisor's top bit
    // is set: then each estimated quotient limb is at most two too large.
    const int s = __builtin_clzll(divisor.limb_[n - 1]);
    uint64_t v[capacity], u[capacity + 1];
    for (int i = n - 1; i > 0; --i) {
      // s == 0 is split off because a shift by 64 is undefined.
      v[i] = s == 0 ? divisor.limb_[i] : divisor.limb_[i] << s | divisor.limb_[i - 1] >> (64 - s);
    }
    v[0] = divisor.limb_[0] << s;
    u[size_] = s == 0 ? 0 : limb_[size_ - 1] >> (64 - s);
    for (int i = size_ - 1; i > 0; --i) u[i] = s == 0 ? limb_[i] : limb_[i] << s | limb_[i - 1] >> (64 - s);
    u[0] = limb_[0] << s;
    for (int j = m; j >= 0; --j) {
      const uint128 top = static_cast<uint128>(u[j + n]) << 64 | u[j + n - 1];
      uint128 qhat = top / v[n - 1];
      uint128 rhat = top - qhat * v[n - 1];
      // The high-half test comes first: once qhat fits 64 bits, its product with v[n - 2] cannot
      // overflow.
      while ((qhat >> 64) != 0 || qhat * v[n - 2] > (rhat << 64 | u[j + n - 2])) {
        --qhat;
        rhat += v[n - 1];
        // Past 64 bits, rhat << 64 would lose its top, and the inequality could no longer hold
        // anyway.
        if ((rhat >> 64) != 0) break;
      }
      // u[j, j + n] -= qhat * v
      uint64_t carry = 0, borrow = 0;
      for (int i = 0; i < n; ++i) {
        const uint128 p = qhat * v[i] + carry;
        carry = static_cast<uint64_t>(p >> 64);
        const uint64_t low = static_cast<uint64_t>(p);
        const uint64_t t = u[i + j] - low;
        const uint64_t b = u[i + j] < low;
        u[i + j] = t - borrow;
        borrow = b + (t < borrow);
      }
      const uint64_t t = u[j + n] - carry;
      const uint64_t b = u[j + n] < carry;
      u[j + n] = t - borrow;
      if (b + (t < borrow) != 0) {
        // qhat was one too large: add the divisor back.
        --qhat;
        uint64_t c = 0;
        for (int i = 0; i < n; ++i) {
          const uint128 sum = static_cast<uint128>(u[i + j]) + v[i] + c;
          u[i + j] = static_cast<uint64_t>(sum);
          c = static_cast<uint64_t>(sum >> 64);
        }
        // The carry out of this limb is dropped; it cancels the borrow that led here.
        u[j + n] += c;
      }
      q[j] = static_cast<uint64_t>(qhat);
    }
    for (int i = 0; i < n; ++i) limb_[i] = s == 0 ? u[i] : u[i] >> s | u[i + 1] << (64 - s);
    size_ = n;
  }
  trim();
  // On false the remainder is already stored, but *quotient is not written.
  for (int i = 2; i <= m; ++i) {
    if (q[i] != 0) return false;
  }
  *quotient = static_cast<uint128>(m >= 1 ? q[1] : 0) << 64 | q[0];
  return true;
}

int big_unsigned::compare_twice(const big_unsigned &other) const {
  // Doubling adds one bit, except to zero.
  const int twice_bits = size_ == 0 ? 0 : bit_length() + 1;
  const int other_bits = other.bit_length();
  if (twice_bits != other_bits) return twice_bits < other_bits ? -1 : 1;
  for (int i = other.size_; i-- > 0;) {
    // Each doubled limb takes in the top bit of the limb below. For 2^63 against 2^64, i = 1 lies
    // past size_ and yields 0 | 1, matching other's top limb.
    const uint64_t twice = (i < size_ ? limb_[i] << 1 : 0) | (i > 0 && i - 1 < size_ ? limb_[i - 1] >> 63 : 0);
    if (twice != other.limb_[i]) return twice < other.limb_[i] ? -1 : 1;
  }
  return 0;
}

}  // namespace rix
