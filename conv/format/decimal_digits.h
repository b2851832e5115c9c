// The leading decimal digits of a binary value, rounded exactly: the
// digits printf's "%.*E" gives in the default rounding mode (to nearest,
// ties to even), computed with integers only: one product with a truncated
// power of five where that decides them (arith/interval_rounding.h: the
// parsers' interval test, run the other way), exact big-integer arithmetic
// where it does not (as Gay, "Correctly rounded binary-decimal and
// decimal-binary conversions", 1990).
#ifndef RIX_FORMAT_DECIMAL_DIGITS_H
#define RIX_FORMAT_DECIMAL_DIGITS_H

#include "arith/big_unsigned.h"
#include "arith/uint128.h"

namespace rix {

// n * 10^(exponent - count + 1), with 10^(count - 1) <= n < 10^count;
// inexact when that is not the value itself.
struct decimal_digits {
  uint128 n;
  int exponent;
  bool inexact;
};

// m * 2^q (0 < m < 2^113, -16494 <= q <= 16271: any finite binary128 or
// x87 value) rounded to count <= 37 significant decimal digits, to
// nearest with ties to even. False where the numbers do not fit.
bool round_to_decimal(uint128 m, int q, int count, decimal_digits *out);

}  // namespace rix

#endif
