// The leading decimal digits of a binary value, rounded exactly: the
// digits printf's "%.*E" gives in the default rounding mode (to nearest,
// ties to even), computed with integers only.
#ifndef RIX_DECIMAL_ROUNDING_H
#define RIX_DECIMAL_ROUNDING_H

#include "big_unsigned.h"

namespace rix {

// n * 10^(exponent - count + 1), with 10^(count - 1) <= n < 10^count.
struct decimal_digits {
  uint128 n;
  int exponent;
};

// m * 2^q (0 < m < 2^113, -16494 <= q <= 16271: any finite binary128 or
// x87 value) rounded to count <= 38 significant decimal digits, to
// nearest with ties to even. Returns false, for the caller to take
// another route, below 1e-4200: there 5^e grows past a hundred limbs and
// the C library's tables of powers are faster.
bool round_to_decimal(uint128 m, int q, int count, decimal_digits *out);

}  // namespace rix

#endif
