// The bits of floating values, right on either byte order: binary32 and
// binary64 as one integer, binary128 as a high and a low 64-bit half, the
// x87 80-bit format as its significand and its sign and exponent field.
// Every access to a floating value's bits goes through here.
#ifndef RIX_FLOAT_FLOAT_WORDS_H
#define RIX_FLOAT_FLOAT_WORDS_H

#include <cstdint>
#include <cstring>

#include "platform/machine.h"

#if RIX_HAVE_SSE2
#include <emmintrin.h>
#endif

namespace rix {

inline uint32_t bits_of(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
inline uint64_t bits_of(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
inline float float_from_bits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
inline double double_from_bits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// binary128: the sign, the 15 exponent bits and the top 48 fraction bits in
// high; the other 64 fraction bits in low. Memory holds the high half first
// on a big-endian machine, last on a little-endian one.
struct binary128_halves {
  uint64_t high, low;
};

template <class T>
binary128_halves halves_of(T value) {
  static_assert(sizeof(T) == 16, "binary128 takes 16 bytes");
  uint64_t words[2];
  std::memcpy(words, &value, sizeof words);
  return big_endian ? binary128_halves{words[0], words[1]} : binary128_halves{words[1], words[0]};
}

template <class T>
T binary128_from_halves(uint64_t high, uint64_t low) {
  static_assert(sizeof(T) == 16, "binary128 takes 16 bytes");
  T value;
#if RIX_HAVE_SSE2
  // Joined in a vector register, where x86-64 keeps binary128: two 8-byte
  // stores read back by one 16-byte load would miss store forwarding.
  const __m128i v = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
  std::memcpy(&value, &v, sizeof value);
#else
  const uint64_t words[2] = {big_endian ? high : low, big_endian ? low : high};
  std::memcpy(&value, words, sizeof value);
#endif
  return value;
}

// The x87 80-bit format, which only x86 has (always little-endian): the
// 64-bit significand with its explicit integer bit, then the sign and the
// 15 exponent bits; sizeof(long double) pads it to 12 or 16 bytes.
#if defined(__i386__) || defined(__x86_64__)
#define RIX_HAVE_X87 1
struct x87_parts {
  uint64_t significand;
  uint16_t sign_exponent;
};

inline x87_parts parts_of(long double value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof bytes);
  x87_parts parts;
  std::memcpy(&parts.significand, bytes, 8);
  std::memcpy(&parts.sign_exponent, bytes + 8, 2);
  return parts;
}

inline long double x87_from_parts(uint64_t significand, uint16_t sign_exponent) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &sign_exponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}
#else
#define RIX_HAVE_X87 0
#endif

}  // namespace rix

#endif
