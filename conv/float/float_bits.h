// The floating formats as the conversions see them: a layout per format
// that takes a finite value apart into sign, m and q (the value is
// (-1)^sign * m * 2^q) and assembles one from a rounded n * 2^q, whether
// normal, subnormal or zero. Their bits come and go through float_words.h.
#ifndef RIX_FLOAT_FLOAT_BITS_H
#define RIX_FLOAT_FLOAT_BITS_H

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "arith/uint128.h"
#include "float/float_words.h"
#include "rix.h"

namespace rix {

// A binary floating format as far as its smallest values go: a value of
// magnitude at most the smallest normal one is n * 2^quantum with
// n <= 2^(precision - 1), and its bits are then n itself, the sign apart
// (for the x87 format, with the exponent field set when n = 2^(precision - 1)).
struct tiny_format {
  int precision;
  int quantum;
};

// What a layout states: precision significant bits, smallest subnormal
// 2^quantum, normal values from 2^min_exponent to below 2^(max_exponent + 1).
template <int Precision, int Quantum>
struct format_limits {
  static constexpr int precision = Precision;
  static constexpr int64_t quantum = Quantum;
  static constexpr int min_exponent = Quantum + Precision - 1, max_exponent = 1 - min_exponent;
  static constexpr tiny_format format{Precision, Quantum};
};

// The top bit of an unsigned Bits where flag is set, else 0. (A flag kept
// in one byte on the stack is read back as that byte: see opaque.)
template <class Bits>
RIX_INLINE Bits top_bit_if(bool flag) {
  return static_cast<Bits>(opaque(static_cast<Bits>(flag)) << (sizeof(Bits) * 8 - 1));
}

// binary32 and binary64, whose bits are one integer. Their encoding is
// ((q - quantum) << (precision - 1)) + n for a rounded n * 2^q: for a normal
// n the leading bit of n adds the 1 by which the exponent field of 2^q
// exceeds q - quantum, and a subnormal n stands in the field as it is.
template <class T, class Bits, int Precision, int Quantum>
struct ieee_layout : format_limits<Precision, Quantum> {
  static constexpr Bits sign = Bits{1} << (sizeof(Bits) * 8 - 1);
  static constexpr Bits fraction_mask = (Bits{1} << (Precision - 1)) - 1;
  static constexpr int exponent_mask = (1 << (sizeof(Bits) * 8 - Precision)) - 1;

  // Whether |value| is at most the smallest normal value.
  static bool tiny(T value) { return (bits_of(value) & ~sign) <= fraction_mask + 1; }

  // -x where negative, else x, by the sign bit: no branch on a sign that
  // random input leaves unpredictable.
  static T negate_if(bool negative, T x) { return from(bits_of(x) ^ top_bit_if<Bits>(negative)); }

  // n < 2^precision, with n >= 2^(precision - 1) unless q is the quantum.
  static T assemble(bool negative, uint128 n, int64_t q) {
    const Bits bits = static_cast<Bits>(static_cast<Bits>(q - Quantum) << (Precision - 1)) + static_cast<Bits>(n);
    return from(bits | top_bit_if<Bits>(negative));
  }

  // value * 2^e, for a normal value whose product is normal and finite:
  // exact, on the exponent field alone.
  static T scale_normal(T value, int64_t e) {
    return from(static_cast<Bits>(bits_of(value) + (static_cast<Bits>(e) << (Precision - 1))));
  }

  // A finite value as (-1)^negative * m * 2^q; false for infinities and NaNs.
  static bool decode(T value, bool *negative, uint128 *m, int *q) {
    const Bits bits = bits_of(value);
    const int biased = static_cast<int>(bits >> (Precision - 1)) & exponent_mask;
    if (biased == exponent_mask) return false;
    *negative = (bits & sign) != 0;
    *m = (bits & fraction_mask) | (biased != 0 ? fraction_mask + 1 : 0);
    *q = (biased != 0 ? biased - 1 : 0) + Quantum;
    return true;
  }

  // An infinity or a NaN: its sign and which; false for finite values.
  static bool special(T value, bool *negative, bool *nan) {
    const Bits bits = bits_of(value);
    if ((static_cast<int>(bits >> (Precision - 1)) & exponent_mask) != exponent_mask) return false;
    *negative = (bits & sign) != 0;
    *nan = (bits & fraction_mask) != 0;
    return true;
  }

 private:
  static float from(uint32_t bits) { return float_from_bits(bits); }
  static double from(uint64_t bits) { return double_from_bits(bits); }
};

using binary32_layout = ieee_layout<float, uint32_t, 24, -149>;
using binary64_layout = ieee_layout<double, uint64_t, 53, -1074>;

// binary128, in its halves.
template <class T>
struct binary128_layout : format_limits<113, -16494> {
  static constexpr uint64_t sign = uint64_t{1} << 63;
  static constexpr uint64_t hidden = uint64_t{1} << 48;  // the leading bit, in the high half

  static bool tiny(T value) {
    const binary128_halves h = halves_of(value);
    const uint64_t high = h.high & ~sign;
    return high < hidden || (high == hidden && h.low == 0);
  }
  static T assemble(bool negative, uint128 n, int64_t q) {
    // As for ieee_layout, in 128 bits.
    const uint128 bits = (uint128(static_cast<uint64_t>(q - quantum)) << 112) + n;
    return binary128_from_halves<T>(high_half(bits) | top_bit_if<uint64_t>(negative), low_half(bits));
  }
  static bool decode(T value, bool *negative, uint128 *m, int *q) {
    const binary128_halves h = halves_of(value);
    const int biased = static_cast<int>(h.high >> 48 & 0x7fff);
    if (biased == 0x7fff) return false;
    *negative = (h.high & sign) != 0;
    *m = from_halves((h.high & (hidden - 1)) | (biased != 0 ? hidden : 0), h.low);
    *q = (biased != 0 ? biased - 1 : 0) + static_cast<int>(quantum);
    return true;
  }
  static bool special(T value, bool *negative, bool *nan) {
    const binary128_halves h = halves_of(value);
    if ((h.high >> 48 & 0x7fff) != 0x7fff) return false;
    *negative = (h.high & sign) != 0;
    *nan = (h.high & (hidden - 1)) != 0 || h.low != 0;
    return true;
  }
};

#if RIX_HAVE_X87
// The x87 80-bit format: a 64-bit significand with an explicit integer
// bit, then 15 exponent bits and the sign.
struct x87_layout : format_limits<64, -16445> {
  // Compared in registers: reading the bytes back would stall on the
  // 80-bit store. NaNs compare false, as they are not tiny.
  static bool tiny(long double value) { return std::fabs(value) <= std::numeric_limits<long double>::min(); }
  static long double assemble(bool negative, uint128 n, int64_t q) {
    const uint64_t significand = low_half(n);
    const int64_t biased = (significand >> 63) != 0 ? q - quantum + 1 : 0;
    return x87_from_parts(significand, static_cast<uint16_t>(biased | (negative ? 0x8000 : 0)));
  }
  // A finite value in a canonical encoding (the integer bit set exactly
  // when the exponent field is not zero); false for infinities, NaNs and
  // the encodings arithmetic never produces.
  static bool decode(long double value, bool *negative, uint128 *m, int *q) {
    const x87_parts parts = parts_of(value);
    const int biased = parts.sign_exponent & 0x7fff;
    if (biased == 0x7fff || (parts.significand >> 63) != (biased != 0 ? 1u : 0u)) return false;
    *negative = (parts.sign_exponent & 0x8000) != 0;
    *m = parts.significand;
    *q = (biased != 0 ? biased - 1 : 0) + static_cast<int>(quantum);
    return true;
  }
  // The canonical infinity and NaNs (integer bit set); false for the rest.
  static bool special(long double value, bool *negative, bool *nan) {
    const x87_parts parts = parts_of(value);
    if ((parts.sign_exponent & 0x7fff) != 0x7fff || (parts.significand >> 63) == 0) return false;
    *negative = (parts.sign_exponent & 0x8000) != 0;
    *nan = (parts.significand << 1) != 0;
    return true;
  }
};
#endif

#if LDBL_MANT_DIG == 113
using long_double_layout = binary128_layout<long double>;
#elif LDBL_MANT_DIG == 64 && RIX_HAVE_X87
using long_double_layout = x87_layout;
#else
#error "long double is neither binary128 nor the x87 format"
#endif

// Each kind's layout.
template <class T>
struct layout_of;
template <>
struct layout_of<float> : binary32_layout {};
template <>
struct layout_of<double> : binary64_layout {};
template <>
struct layout_of<long double> : long_double_layout {};
#if !RIX_QUAD_IS_LONG_DOUBLE
template <>
struct layout_of<rix_quad> : binary128_layout<rix_quad> {};
#endif

}  // namespace rix

#endif
