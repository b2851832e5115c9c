// A fixed-capacity unsigned integer, only as much as exact decimal
// rounding needs: products with powers of five, shifts, and division with
// a quotient of at most two limbs. Every operation that would not fit
// returns false and leaves the number unspecified; nothing allocates.
#ifndef RIX_ARITH_BIG_UNSIGNED_H
#define RIX_ARITH_BIG_UNSIGNED_H

#include <cstdint>
#include <cstring>

#include "arith/uint128.h"
#include "platform/machine.h"

namespace rix {

class big_unsigned {
 public:
  // 64-bit limbs: enough for 5^5002 * (2^113 - 1) and 2^16384, the
  // largest numbers decimal rounding of binary128 values builds.
  static constexpr int capacity = 192;

  explicit big_unsigned(uint128 value) {
    limb_[0] = static_cast<uint64_t>(value);
    limb_[1] = static_cast<uint64_t>(value >> 64);
    size_ = limb_[1] != 0 ? 2 : limb_[0] != 0 ? 1 : 0;
  }

  int bit_length() const { return size_ == 0 ? 0 : 64 * (size_ - 1) + rix::bit_length(limb_[size_ - 1]); }

  // *this *= 5^e.
  bool multiply_by_power_of_five(int e) {
    constexpr uint64_t five_27 = 7450580596923828125u;  // the largest power of five in 64 bits
    for (; e >= 27; e -= 27) {
      if (!multiply(five_27)) return false;
    }
    uint64_t factor = 1;
    for (; e > 0; --e) factor *= 5;
    return multiply(factor);
  }

  // *this = *this * factor + addend.
  bool multiply_add(uint64_t factor, uint64_t addend) {
    if (size_ == 0) {
      limb_[0] = addend;
      size_ = addend != 0;
      return true;
    }
    uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
      const product128 p = multiply_full(limb_[i], factor);
      limb_[i] = p.low + carry;
      carry = p.high + (limb_[i] < carry);
    }
    if (carry == 0) return true;
    if (size_ == capacity) return false;
    limb_[size_++] = carry;
    return true;
  }

  // *this <<= bits.
  bool shift_left(int bits) {
    if (size_ == 0 || bits == 0) return true;
    const int limbs = bits / 64, rest = bits % 64;
    const int top = size_ + limbs + (rest != 0 && (limb_[size_ - 1] >> (64 - rest)) != 0);
    if (top > capacity) return false;
    if (rest == 0) {
      for (int i = size_; i-- > 0;) limb_[i + limbs] = limb_[i];
    } else {
      if (top > size_ + limbs) limb_[size_ + limbs] = limb_[size_ - 1] >> (64 - rest);
      for (int i = size_ - 1; i > 0; --i) limb_[i + limbs] = limb_[i] << rest | limb_[i - 1] >> (64 - rest);
      limb_[limbs] = limb_[0] << rest;
    }
    for (int i = 0; i < limbs; ++i) limb_[i] = 0;
    size_ = top;
    return true;
  }

  // Bits [from, from + 128) as a number; false if any bit above them is set.
  bool bits_from(int from, uint128 *out) const {
    if (bit_length() > from + 128) return false;
    *out = from_halves(window(from + 64), window(from));
    return true;
  }

  bool bit(int index) const { return index / 64 < size_ && ((limb_[index / 64] >> (index % 64)) & 1) != 0; }

  // Whether any of bits [0, count) is set.
  bool any_bit_below(int count) const {
    const int limbs = count / 64, rest = count % 64;
    for (int i = 0; i < limbs && i < size_; ++i) {
      if (limb_[i] != 0) return true;
    }
    return rest != 0 && limbs < size_ && (limb_[limbs] & ((uint64_t{1} << rest) - 1)) != 0;
  }

  // Divides *this by divisor (nonzero), keeping the remainder in *this;
  // false if the quotient needs more than 128 bits.
  bool divide(const big_unsigned &divisor, uint128 *quotient);

  // -1, 0 or 1 as 2 * *this is below, equal to or above other.
  int compare_twice(const big_unsigned &other) const;

  // -1, 0 or 1 as *this is below, equal to or above other.
  int compare(const big_unsigned &other) const {
    if (size_ != other.size_) return size_ < other.size_ ? -1 : 1;
    for (int i = size_; i-- > 0;) {
      if (limb_[i] != other.limb_[i]) return limb_[i] < other.limb_[i] ? -1 : 1;
    }
    return 0;
  }

  bool is_zero() const { return size_ == 0; }

 private:
  bool multiply(uint64_t factor) { return size_ == 0 || multiply_add(factor, 0); }

  // Bits [bit, bit + 64), for bit >= 0; zeros above the number.
  uint64_t window(int bit) const {
    if (bit >= 64 * size_) return 0;
    const int i = bit / 64, rest = bit % 64;
    const uint64_t low = limb_[i] >> rest;
    return rest != 0 && i + 1 < size_ ? low | limb_[i + 1] << (64 - rest) : low;
  }

  void trim() {
    while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
  }

  uint64_t limb_[capacity];  // least significant first; limbs from size_ up are unspecified
  int size_;
};

}  // namespace rix

#endif
