// The field of rix_xtoa and rix_qtoa, " d.<36 digits>E+dddd", built from a
// finite value's bits by exact integer arithmetic instead of printf.
#ifndef RIX_WIDE_SCIENTIFIC_H
#define RIX_WIDE_SCIENTIFIC_H

#include "big_unsigned.h"

namespace rix {

// Writes the field of (-1)^negative * m * 2^q and its terminator, 46 bytes
// in all, byte for byte what printf's "%# -45.36LE" and the exponent
// widening give. Returns false, writing nothing, where it cannot: outside
// the default rounding mode or a "." radix, or for a value outside the
// range of round_to_decimal.
bool write_wide_scientific(char *buf, bool negative, uint128 m, int q);

// The same for a value of a layout of float_bits.h; false also for
// infinities, NaNs and non-canonical encodings.
template <class Layout, class T>
bool format_wide_scientific(char *buf, T value) {
  bool negative = false;
  uint128 m = 0;
  int q = 0;
  return Layout::decode(value, &negative, &m, &q) && write_wide_scientific(buf, negative, m, q);
}

}  // namespace rix

#endif
