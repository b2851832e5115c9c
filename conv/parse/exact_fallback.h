// A decimal numeral's value rounded to binary exactly, with integers
// only: the result the C library's conversion gives in the default
// rounding mode (to nearest, ties to even) for a normal value: w * 5^e or
// the quotient and remainder of w * 2^k by 5^s, exactly, as in the bignum
// fallback of Gay ("Correctly rounded binary-decimal and decimal-binary
// conversions", 1990).
#ifndef RIX_PARSE_EXACT_FALLBACK_H
#define RIX_PARSE_EXACT_FALLBACK_H

#include <cstdint>

#include "arith/big_unsigned.h"
#include "arith/uint128.h"

namespace rix {

// w * 10^e10 (0 < w < 2^128) rounded to n * 2^q with 2^(precision - 1)
// <= n < 2^precision, precision <= 113, to nearest with ties to even. Returns
// false, for the caller to take another route, when |e10| > 400: beyond
// it the C library, which computes only the limbs it needs, is faster.
bool round_to_binary(uint128 w, int64_t e10, int precision, uint128 *n, int64_t *q);

// The same for any w > 0 held in a big integer, which it uses up.
bool round_to_binary(big_unsigned *w, int64_t e10, int precision, uint128 *n, int64_t *q);

}  // namespace rix

#endif
