// What the code needs to know of the machine, in one place: its byte order,
// the widest integer product it has, and whether its floating instructions
// round as fesetround says. Everything else is written so that it is right
// on either byte order and any word size.
#ifndef RIX_PLATFORM_MACHINE_H
#define RIX_PLATFORM_MACHINE_H

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rix {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr bool big_endian = true;
#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool big_endian = false;
#else
#error "the byte order is neither big- nor little-endian"
#endif

// Whether the compiler has a 128-bit integer type (64-bit targets do, 32-bit
// ones do not).
#if defined(__SIZEOF_INT128__)
#define RIX_HAVE_INT128 1
#else
#define RIX_HAVE_INT128 0
#endif

// Whether the target is x86-64 with SSE2 (every x86-64 has it), whose
// 16-byte registers a few routes use; the others take 8-byte words.
#if defined(__x86_64__) && defined(__SSE2__)
#define RIX_HAVE_SSE2 1
#else
#define RIX_HAVE_SSE2 0
#endif

// Whether floating instructions round in the mode fesetround sets. Alpha's
// carry a rounding mode of their own: the one fesetround sets only where
// GCC is given -mfp-rounding-mode=d, which no macro tells.
#if defined(__alpha__)
#define RIX_FLOAT_OPS_FOLLOW_ROUNDING_MODE 0
#else
#define RIX_FLOAT_OPS_FOLLOW_ROUNDING_MODE 1
#endif

// For the few functions of the common parsing path, which must become one
// body with their caller for the compiler to keep their results in registers.
#define RIX_INLINE inline __attribute__((always_inline))

// x, which the compiler must then take as it is in a register: no wider
// read of a narrower value kept on the stack (a load that cannot take its
// bytes from the store that wrote them, and waits for it to reach the cache).
template <class T>
RIX_INLINE T opaque(T x) {
  __asm__("" : "+r"(x));
  return x;
}

// The 8 bytes at p as one integer whose lowest byte is p[0], whatever the
// byte order: what the eight-bytes-at-a-time scans take apart.
inline uint64_t load_first_low(const void *p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (big_endian) v = __builtin_bswap64(v);
  return v;
}

// The 4 bytes at p, likewise.
inline uint32_t load4_first_low(const void *p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (big_endian) v = __builtin_bswap32(v);
  return v;
}

#if RIX_HAVE_SSE2
// The 16 bytes at p in an SSE2 register, the first in its lowest lane.
inline __m128i load16(const void *p) { return _mm_loadu_si128(static_cast<const __m128i *>(p)); }

// The bytes of x that are at most n, unsigned, as lanes of all ones: those
// that the unsigned minimum with n leaves alone.
inline __m128i bytes_at_most(__m128i x, char n) { return _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(n)), x); }
#endif

// Stores v at p as 8 bytes, its lowest first: load_first_low's inverse.
inline void store_first_low(void *p, uint64_t v) {
  if constexpr (big_endian) v = __builtin_bswap64(v);
  std::memcpy(p, &v, sizeof v);
}

// Counts of zero bits above the highest and below the lowest set bit; x != 0.
constexpr int leading_zeros(uint64_t x) { return __builtin_clzll(x); }
constexpr int trailing_zeros(uint64_t x) { return __builtin_ctzll(x); }
constexpr int bit_length(uint64_t x) { return x == 0 ? 0 : 64 - leading_zeros(x); }

// The full 128-bit product of two 64-bit numbers.
struct product128 {
  uint64_t high, low;
};

// From 32-bit halves: for targets without a 128-bit type.
constexpr product128 multiply_full_portable(uint64_t a, uint64_t b) {
  const uint64_t a0 = a & 0xffffffff, a1 = a >> 32, b0 = b & 0xffffffff, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The middle column: at most 3 * (2^32 - 1), no overflow.
  const uint64_t middle = (p00 >> 32) + (p01 & 0xffffffff) + (p10 & 0xffffffff);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xffffffff)};
}

constexpr product128 multiply_full(uint64_t a, uint64_t b) {
#if RIX_HAVE_INT128
  __extension__ typedef unsigned __int128 native;
  const native p = static_cast<native>(a) * b;
  return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
  return multiply_full_portable(a, b);
#endif
}

}  // namespace rix

#endif
