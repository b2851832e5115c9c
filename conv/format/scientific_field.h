// The field of the floating formatters written from a value's bits: the
// sign column, one digit, ".", the fraction digits, "E", the exponent's
// sign and a full-width exponent, then the terminator; for an infinity or
// a NaN its letters padded with blanks. Byte for byte what printf's
// "%# -W.*E" and the exponent widening give.
#ifndef RIX_FORMAT_SCIENTIFIC_FIELD_H
#define RIX_FORMAT_SCIENTIFIC_FIELD_H

#include <cstddef>

#include "arith/uint128.h"
#include "rix.h"

namespace rix {

struct field_shape {
  size_t width;          // the field, without its terminator
  int fraction_digits;   // after the point
  int exponent_digits;   // the full width of the exponent
};

// The formatters' fields.
constexpr field_shape single_shape{RIX_STOA_SIZE - 1, 9, 2};
constexpr field_shape double_shape{RIX_DTOA_SIZE - 1, 17, 3};
constexpr field_shape extended_shape{RIX_XTOA_SIZE - 1, 36, 4};

// (-1)^negative * m * 2^q in the field of shape, one of the three above
// (any other is written as extended_shape). False, with nothing written,
// where the radix character is not "." or where the digits are inexact and
// the rounding mode is not to nearest: printf is the judge there.
bool write_finite(char *buf, field_shape shape, bool negative, uint128 m, int q);

// " INF", "-INF", " NAN" or "-NAN", padded with blanks to the width.
void write_special(char *buf, field_shape shape, bool negative, bool nan);

// The field of a value of a layout of float_bits.h; false where printf
// must write it (see write_finite, and non-canonical x87 encodings).
template <class Layout, class T>
bool write_field(char *buf, field_shape shape, T value) {
  bool negative = false, nan = false;
  uint128 m = 0;
  int q = 0;
  if (Layout::decode(value, &negative, &m, &q)) return write_finite(buf, shape, negative, m, q);
  if (!Layout::special(value, &negative, &nan)) return false;
  write_special(buf, shape, negative, nan);
  return true;
}

}  // namespace rix

#endif
