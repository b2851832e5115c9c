// Correct rounding of a number known only to lie in an interval.
//
// The conversions compute x, an integer between low and high, from a
// truncated power of five: the number is x * 2^exponent, x = low exactly
// when exact, and low < x <= high otherwise. Rounding at a bit position is
// decided when low and high agree in every bit from the one below that
// position up: then every x between them has those bits, and for an x
// strictly above low the bits below are not all zero. When they disagree
// the caller takes an exact route; with the widths the conversions give
// that is a matter of one case in 2^10 or (most) far fewer.
#ifndef RIX_INTERVAL_ROUNDING_H
#define RIX_INTERVAL_ROUNDING_H

#include <cstdint>

#include "limbs.h"
#include "uint128.h"

namespace rix {

// x cut at bit `at` (>= 1): the kept bits x >> at (below 2^128), the bit
// below them (half) and whether any lower bit is set (sticky).
struct cut_bits {
  uint128 kept;
  bool half, sticky;
};

template <int N>
inline bool cut_interval(const limbs<N> &low, const limbs<N> &high, bool exact, int at, cut_bits *out) {
  if (!same_from(low, high, at - 1)) return false;
  out->kept = at < 64 * N ? bits_at(low, at) : uint128(0);
  const int below = at - 1;
  out->half = below < 64 * N && ((low.v[below / 64] >> (below % 64)) & 1) != 0;
  out->sticky = !exact || any_bit_below(low, below);
  return true;
}

// n * 2^q, the number rounded to nearest with ties to even.
struct rounded_binary {
  uint128 n;     // below 2^precision; at least 2^(precision - 1) unless q is the quantum
  int64_t q;
  bool inexact;
  int64_t top;   // the power of two of the number's leading bit, before rounding
};

// Rounds to precision significant bits, or to a multiple of 2^quantum
// where that is coarser (the subnormals). x must be nonzero and have more
// than precision bits.
template <int N>
inline bool round_interval_to_binary(const limbs<N> &low, const limbs<N> &high, bool exact, int64_t exponent,
                                     int precision, int64_t quantum, rounded_binary *out) {
  const int length = bit_length(low);
  const int64_t top = exponent + length - 1;
  int64_t q = top - precision + 1 > quantum ? top - precision + 1 : quantum;
  if (q - exponent < 1) return false;
  // Far below the quantum every bit is below the cut.
  const int at = q - exponent > 64 * N + 1 ? 64 * N + 1 : static_cast<int>(q - exponent);
  cut_bits cut;
  if (!cut_interval(low, high, exact, at, &cut)) return false;
  uint128 n = cut.kept;
  if (cut.half && (cut.sticky || (low_half(n) & 1) != 0)) ++n;
  if ((n >> precision) != 0) {  // carried into the next power of two
    n >>= 1;
    ++q;
  }
  *out = rounded_binary{n, q, cut.half || cut.sticky, top};
  return true;
}

}  // namespace rix

#endif
