// A decimal numeral's value rounded to a binary format, to nearest with
// ties to even, from one product with a truncated power of five; the
// result when that product decides it (interval_rounding.h).
#ifndef RIX_DECIMAL_TO_BINARY_H
#define RIX_DECIMAL_TO_BINARY_H

#include <cstdint>

#include "decimal_scan.h"
#include "interval_rounding.h"

namespace rix {

// A binary format: precision significant bits; its smallest subnormal
// value is 2^quantum.
struct binary_format {
  int precision;
  int64_t quantum;
};

// The value of n (not zero) rounded to the format; false when the product
// does not decide it. From the 128-bit powers, for narrow_min_q <= n.q <=
// narrow_max_q.
bool narrow_to_binary(const decimal_numeral &n, binary_format format, rounded_binary *out);

// The same from the 256-bit powers, for wide_step * wide_min_index <= n.q
// < wide_step * (wide_max_index + 1).
bool wide_to_binary(const decimal_numeral &n, binary_format format, rounded_binary *out);

}  // namespace rix

#endif
