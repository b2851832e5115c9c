// binary128 values from their bits, since no literal suffix for them is
// portable across compilers.
#ifndef RIX_TESTS_QUAD_BITS_H
#define RIX_TESTS_QUAD_BITS_H

#include <cstdint>

#include "float/float_words.h"
#include "rix.h"

namespace rix_test {

inline rix_quad quad_from_bits(uint64_t high, uint64_t low) { return rix::binary128_from_halves<rix_quad>(high, low); }

inline void quad_to_bits(rix_quad value, uint64_t *high, uint64_t *low) {
  const rix::binary128_halves h = rix::halves_of(value);
  *high = h.high;
  *low = h.low;
}

}  // namespace rix_test

#endif
