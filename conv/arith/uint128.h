// rix::uint128, an unsigned 128-bit integer: the compiler's own type where
// it has one, otherwise a pair of 64-bit halves with the same operators.
#ifndef RIX_ARITH_UINT128_H
#define RIX_ARITH_UINT128_H

#include <cstdint>
#include <type_traits>

#include "platform/machine.h"

namespace rix {

// Unsigned arithmetic modulo 2^128 in two halves, for targets without a
// 128-bit type; built everywhere, so that the host's tests compare it with
// the compiler's type.
class portable_uint128 {
 public:
  constexpr portable_uint128() : high_(0), low_(0) {}
  // Implicit, so an integer operand mixes with this class as with a built-in type: in *this + 1
  // the 1 converts here and meets the friend operators. enable_if keeps floating types out.
  template <class T, class = std::enable_if_t<std::is_integral<T>::value>>
  constexpr portable_uint128(T value)  // NOLINT: converts as the built-in types do
      : high_(sign_fill(value)), low_(static_cast<uint64_t>(value)) {}
  constexpr portable_uint128(uint64_t high, uint64_t low) : high_(high), low_(low) {}

  // Explicit, because with implicit conversions both ways a + 1 would be ambiguous between the
  // operators here and the built-in ones. The high half is ignored, so a caller that wants it
  // shifts it down first, as high_half does.
  template <class T, class = std::enable_if_t<std::is_integral<T>::value>>
  constexpr explicit operator T() const {
    return static_cast<T>(low_);
  }
  constexpr uint64_t high() const { return high_; }
  constexpr uint64_t low() const { return low_; }

  friend constexpr portable_uint128 operator+(portable_uint128 a, portable_uint128 b) {
    const uint64_t low = a.low_ + b.low_;
    // The low sum wrapped exactly when it is below an operand: 2^64 - 1 plus 1 gives 0, and the
    // comparison adds the carry of 1.
    return {a.high_ + b.high_ + (low < a.low_), low};
  }
  friend constexpr portable_uint128 operator-(portable_uint128 a, portable_uint128 b) {
    // The comparison is the borrow: 2^64 - 1 has low halves 0 and 1, so the high half drops from 1
    // to 0 and the low half wraps to 2^64 - 1.
    return {a.high_ - b.high_ - (a.low_ < b.low_), a.low_ - b.low_};
  }
  friend constexpr portable_uint128 operator*(portable_uint128 a, portable_uint128 b) {
    const product128 p = multiply_full_portable(a.low_, b.low_);
    // The cross products stand at 2^64, so only their low 64 bits count and wrapping
    // multiplication is enough. The product of the two high halves stands at 2^128 and vanishes.
    return {p.high + a.high_ * b.low_ + a.low_ * b.high_, p.low};
  }
  friend constexpr portable_uint128 operator<<(portable_uint128 a, int n) {
    // Without this return the last line would shift a 64-bit half by 64, which is undefined. n
    // must stay in 0 to 127.
    if (n == 0) return a;
    if (n >= 64) return {a.low_ << (n - 64), 0};
    return {a.high_ << n | a.low_ >> (64 - n), a.low_ << n};
  }
  friend constexpr portable_uint128 operator>>(portable_uint128 a, int n) {
    // Zero is set apart for the same reason as in the left shift. Zeros enter from the top, even
    // for a value converted from a negative one.
    if (n == 0) return a;
    if (n >= 64) return {0, a.high_ >> (n - 64)};
    return {a.high_ >> n, a.low_ >> n | a.high_ << (64 - n)};
  }
  friend constexpr portable_uint128 operator&(portable_uint128 a, portable_uint128 b) {
    return {a.high_ & b.high_, a.low_ & b.low_};
  }
  friend constexpr portable_uint128 operator|(portable_uint128 a, portable_uint128 b) {
    return {a.high_ | b.high_, a.low_ | b.low_};
  }
  friend constexpr portable_uint128 operator^(portable_uint128 a, portable_uint128 b) {
    return {a.high_ ^ b.high_, a.low_ ^ b.low_};
  }
  constexpr portable_uint128 operator~() const { return {~high_, ~low_}; }

  friend constexpr bool operator==(portable_uint128 a, portable_uint128 b) {
    return a.high_ == b.high_ && a.low_ == b.low_;
  }
  friend constexpr bool operator!=(portable_uint128 a, portable_uint128 b) { return !(a == b); }
  friend constexpr bool operator<(portable_uint128 a, portable_uint128 b) {
    return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
  }
  friend constexpr bool operator>(portable_uint128 a, portable_uint128 b) { return b < a; }
  friend constexpr bool operator<=(portable_uint128 a, portable_uint128 b) { return !(b < a); }
  friend constexpr bool operator>=(portable_uint128 a, portable_uint128 b) { return !(a < b); }

  // Quotient and remainder by shift and subtract, one quotient bit a step
  // from the divisor's top bit aligned with the dividend's; b != 0.
  static constexpr void divide(portable_uint128 a, portable_uint128 b, portable_uint128 *quotient,
                               portable_uint128 *remainder) {
    // Stays zero when a < b, which leaves a itself as the remainder.
    portable_uint128 q;
    if (a >= b) {
      // Not negative, since a >= b, and b << shift loses no bits because its top bit lands on a's.
      // For 13 / 3 the lengths are 4 and 2, so d starts at 12.
      const int shift = a.bits() - b.bits();
      portable_uint128 d = b << shift;
      // Each step starts with a < 2d, so one subtraction at most is needed. 13 / 3 takes 12 at i =
      // 2 and nothing at 6 or 3: quotient 4, remainder 1.
      for (int i = shift; i >= 0; --i, d = d >> 1) {
        if (a >= d) {
          a = a - d;
          q = q | (portable_uint128(1) << i);
        }
      }
    }
    *quotient = q;
    *remainder = a;
  }
  friend constexpr portable_uint128 operator/(portable_uint128 a, portable_uint128 b) {
    portable_uint128 q, r;
    divide(a, b, &q, &r);
    return q;
  }
  friend constexpr portable_uint128 operator%(portable_uint128 a, portable_uint128 b) {
    portable_uint128 q, r;
    divide(a, b, &q, &r);
    return r;
  }

  constexpr portable_uint128 &operator+=(portable_uint128 b) { return *this = *this + b; }
  constexpr portable_uint128 &operator-=(portable_uint128 b) { return *this = *this - b; }
  constexpr portable_uint128 &operator*=(portable_uint128 b) { return *this = *this * b; }
  constexpr portable_uint128 &operator/=(portable_uint128 b) { return *this = *this / b; }
  constexpr portable_uint128 &operator%=(portable_uint128 b) { return *this = *this % b; }
  constexpr portable_uint128 &operator&=(portable_uint128 b) { return *this = *this & b; }
  constexpr portable_uint128 &operator|=(portable_uint128 b) { return *this = *this | b; }
  constexpr portable_uint128 &operator<<=(int n) { return *this = *this << n; }
  constexpr portable_uint128 &operator>>=(int n) { return *this = *this >> n; }
  constexpr portable_uint128 &operator++() { return *this = *this + 1; }
  constexpr portable_uint128 &operator--() { return *this = *this - 1; }

 private:
  // The high half of a converted value: a negative one wraps modulo 2^128.
  template <class T>
  static constexpr uint64_t sign_fill(T value) {
    if constexpr (std::is_signed<T>::value) {
      // -1 gets all ones in both halves, which is 2^128 - 1.
      return value < 0 ? ~uint64_t{0} : 0;
    } else {
      (void)value;
      return 0;
    }
  }
  // 2^64 has high_ = 1 with 63 leading zeros, giving 65.
  constexpr int bits() const { return high_ != 0 ? 128 - leading_zeros(high_) : bit_length(low_); }

  uint64_t high_, low_;
};

#if RIX_HAVE_INT128
__extension__ typedef unsigned __int128 uint128;
#else
using uint128 = portable_uint128;
#endif

// The halves of either kind.
constexpr uint64_t high_half(uint128 x) { return static_cast<uint64_t>(x >> 64); }
constexpr uint64_t low_half(uint128 x) { return static_cast<uint64_t>(x); }
// high is widened before the shift, as shifting a uint64_t by 64 is undefined.
constexpr uint128 from_halves(uint64_t high, uint64_t low) { return uint128(high) << 64 | uint128(low); }

// The bit length of x: 0 for 0.
constexpr int bit_length(uint128 x) {
  return high_half(x) != 0 ? 128 - leading_zeros(high_half(x)) : bit_length(low_half(x));
}

}  // namespace rix

#endif
