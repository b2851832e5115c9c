// Unsigned integers of a few 64-bit limbs, least significant first, sized
// at compile time: the exact products of the fast conversions.
#ifndef RIX_LIMBS_H
#define RIX_LIMBS_H

#include <cstdint>

#include "platform.h"
#include "uint128.h"

namespace rix {

template <int N>
struct limbs {
  uint64_t v[static_cast<unsigned>(N)];
};

// The exact product of a and b.
template <int A, int B>
inline limbs<A + B> multiply(const limbs<A> &a, const limbs<B> &b) {
  limbs<A + B> p{};
  for (int i = 0; i < A; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < B; ++j) {
      const product128 t = multiply_full(a.v[i], b.v[j]);
      const uint64_t low = t.low + carry;
      const uint64_t sum = p.v[i + j] + low;
      carry = t.high + (low < carry) + (sum < low);
      p.v[i + j] = sum;
    }
    p.v[i + B] = carry;
  }
  return p;
}

// a + b, with b of at most N limbs; false if the sum needs more than N.
template <int N, int M>
inline bool add(const limbs<N> &a, const limbs<M> &b, limbs<N> *sum) {
  static_assert(M <= N, "the addend fits");
  uint64_t carry = 0;
  for (int i = 0; i < N; ++i) {
    const uint64_t x = a.v[i] + carry;
    const uint64_t y = i < M ? b.v[i] : 0;
    carry = x < carry;
    sum->v[i] = x + y;
    carry += sum->v[i] < y;
  }
  return carry == 0;
}

template <int N>
inline int bit_length(const limbs<N> &a) {
  for (int i = N; i-- > 0;) {
    if (a.v[i] != 0) return 64 * i + bit_length(a.v[i]);
  }
  return 0;
}

// Bits [from, from + 128) of a, for 0 <= from.
template <int N>
inline uint128 bits_at(const limbs<N> &a, int from) {
  const int i = from / 64, shift = from % 64;
  const auto limb = [&a](int k) { return k < N ? a.v[k] : uint64_t{0}; };
  if (shift == 0) return from_halves(limb(i + 1), limb(i));
  return from_halves(limb(i + 1) >> shift | limb(i + 2) << (64 - shift),
                     limb(i) >> shift | limb(i + 1) << (64 - shift));
}

// Whether any of bits [0, count) of a is set.
template <int N>
inline bool any_bit_below(const limbs<N> &a, int count) {
  const int whole = count / 64, rest = count % 64;
  for (int i = 0; i < whole && i < N; ++i) {
    if (a.v[i] != 0) return true;
  }
  return rest != 0 && whole < N && (a.v[whole] & ((uint64_t{1} << rest) - 1)) != 0;
}

// Whether a and b agree in every bit from `from` up.
template <int N>
inline bool same_from(const limbs<N> &a, const limbs<N> &b, int from) {
  const int first = from / 64, rest = from % 64;
  for (int i = N; i-- > first + 1;) {
    if (a.v[i] != b.v[i]) return false;
  }
  return first >= N || ((a.v[first] ^ b.v[first]) >> rest) == 0;
}

}  // namespace rix

#endif
