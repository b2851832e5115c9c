// The bit layouts of the floating formats: whether a value's magnitude is
// at most the smallest normal one; the value n * 2^quantum (n <= 2^(precision
// - 1)) built from its bits; a normal value n * 2^q (2^(precision - 1) <= n <
// 2^precision, min_exponent <= q + precision - 1 <= max_exponent) built
// from n and q; and, for the wide formats, any finite value taken apart
// into sign, m and q.
#ifndef RIX_FLOAT_BITS_H
#define RIX_FLOAT_BITS_H

#include <cfloat>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>

#include "float_words.h"
#include "hex_subnormal.h"
#include "uint128.h"

namespace rix {

// The range of normal values of a format with these smallest values.
template <int Precision, int Quantum>
struct normal_range {
  static constexpr int precision = Precision;
  static constexpr int min_exponent = Quantum + Precision - 1, max_exponent = 1 - min_exponent;
  static constexpr int bias = max_exponent;
};

template <class T, class Bits, int Precision, int Quantum>
struct ieee_small_layout : normal_range<Precision, Quantum> {
  static constexpr tiny_format format{Precision, Quantum};
  static constexpr Bits sign = Bits{1} << (sizeof(Bits) * 8 - 1);
  static constexpr Bits smallest_normal = Bits{1} << (Precision - 1);

  static bool tiny(T value) {
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & ~sign) <= smallest_normal;
  }
  static T build(const tiny_value &n) { return from_bits(static_cast<Bits>(n.low) | (n.negative ? sign : 0)); }
  static T build_normal(bool negative, uint128 n, long q) {
    const Bits biased = static_cast<Bits>(q + Precision - 1 + normal_range<Precision, Quantum>::bias);
    return from_bits((negative ? sign : 0) | biased << (Precision - 1) |
                     (static_cast<Bits>(n) & (smallest_normal - 1)));
  }

 private:
  static T from_bits(Bits bits) {
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
};

using binary32_layout = ieee_small_layout<float, uint32_t, 24, -149>;
using binary64_layout = ieee_small_layout<double, uint64_t, 53, -1074>;

// binary128, by its halves.
template <class T>
struct binary128_layout : normal_range<113, -16494> {
  static constexpr tiny_format format{113, -16494};
  static constexpr uint64_t sign = uint64_t{1} << 63;
  static constexpr uint64_t smallest_normal_high = uint64_t{1} << 48;

  static bool tiny(T value) {
    const binary128_halves h = halves_of(value);
    const uint64_t high = h.high & ~sign;
    return high < smallest_normal_high || (high == smallest_normal_high && h.low == 0);
  }
  static T build(const tiny_value &n) { return binary128_from_halves<T>(n.high | (n.negative ? sign : 0), n.low); }
  static T build_normal(bool negative, uint128 n, long q) {
    const uint64_t biased = static_cast<uint64_t>(q + 112 + bias);
    return binary128_from_halves<T>((negative ? sign : 0) | biased << 48 | (high_half(n) & (smallest_normal_high - 1)),
                                    low_half(n));
  }
  // A finite value as (-1)^negative * m * 2^q; false for infinities and NaNs.
  static bool decode(T value, bool *negative, uint128 *m, int *q) {
    const binary128_halves h = halves_of(value);
    const int biased = static_cast<int>(h.high >> 48 & 0x7fff);
    if (biased == 0x7fff) return false;
    const uint64_t fraction_high = h.high & (smallest_normal_high - 1);
    *negative = (h.high & sign) != 0;
    *m = from_halves(fraction_high | (biased != 0 ? smallest_normal_high : 0), h.low);
    *q = (biased != 0 ? biased : 1) - 16383 - 112;
    return true;
  }
};

#if RIX_HAVE_X87
// The x87 80-bit format: a 64-bit significand with an explicit integer
// bit, then 15 exponent bits and the sign.
template <class T>
struct x87_layout : normal_range<64, -16445> {
  static constexpr tiny_format format{64, -16445};

  // Compared in registers: reading the bytes back would stall on the
  // 80-bit store. NaNs compare false, as they are not tiny.
  static bool tiny(T value) { return std::fabs(value) <= std::numeric_limits<T>::min(); }
  static T build(const tiny_value &n) {
    return from_parts(n.low, static_cast<uint16_t>((n.low >> 63) | (n.negative ? 0x8000u : 0u)));
  }
  static T build_normal(bool negative, uint128 n, long q) {
    return from_parts(static_cast<uint64_t>(n), static_cast<uint16_t>((q + 63 + bias) | (negative ? 0x8000 : 0)));
  }
  // A finite value in a canonical encoding (the integer bit set exactly
  // when the exponent field is not zero) as (-1)^negative * m * 2^q; false
  // for infinities, NaNs and the encodings arithmetic never produces.
  static bool decode(T value, bool *negative, uint128 *m, int *q) {
    const x87_parts parts = parts_of(value);
    const uint64_t significand = parts.significand;
    const uint16_t sign_exponent = parts.sign_exponent;
    const int biased = sign_exponent & 0x7fff;
    if (biased == 0x7fff || (significand >> 63) != (biased != 0 ? 1u : 0u)) return false;
    *negative = (sign_exponent & 0x8000) != 0;
    *m = significand;
    *q = (biased != 0 ? biased : 1) - 16383 - 63;
    return true;
  }

 private:
  static T from_parts(uint64_t significand, uint16_t sign_exponent) { return x87_from_parts(significand, sign_exponent); }
};
#endif

#if LDBL_MANT_DIG == 113
using long_double_layout = binary128_layout<long double>;
#elif LDBL_MANT_DIG == 64 && RIX_HAVE_X87
using long_double_layout = x87_layout<long double>;
#else
#error "long double is neither binary128 nor the x87 format"
#endif

// A hexadecimal numeral whose converted value is tiny gets its value from
// its digits; every other value stays as the conversion gave it.
template <class Layout, class T>
T mend_tiny_hex(const char *text, T value) {
  tiny_value n;
  if (Layout::tiny(value) && round_tiny_hex(text, Layout::format, &n)) return Layout::build(n);
  return value;
}

}  // namespace rix

#endif
