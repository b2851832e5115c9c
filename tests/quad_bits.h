// binary128 values from their bits, since no literal suffix for them is
// portable across compilers.
#ifndef RIX_TESTS_QUAD_BITS_H
#define RIX_TESTS_QUAD_BITS_H

#include <cstdint>
#include <cstring>

#include "rix.h"

namespace rix_test {

static_assert(sizeof(rix_quad) == 16, "binary128 takes 16 bytes");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "low half first");

inline rix_quad quad_from_bits(uint64_t high, uint64_t low) {
  const uint64_t halves[2] = {low, high};
  rix_quad value;
  std::memcpy(&value, halves, sizeof value);
  return value;
}

inline void quad_to_bits(rix_quad value, uint64_t *high, uint64_t *low) {
  uint64_t halves[2];
  std::memcpy(halves, &value, sizeof halves);
  *low = halves[0];
  *high = halves[1];
}

}  // namespace rix_test

#endif
