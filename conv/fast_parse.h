// The parsers' own route to the C library's result: the same bits, the
// same errno and the same whole-text verdict, computed here wherever the
// route can prove them; everywhere else the caller runs the C library's
// conversion.
#ifndef RIX_FAST_PARSE_H
#define RIX_FAST_PARSE_H

#include "rix.h"

namespace rix {

enum class fast_parse { accepted, rejected, use_libc };

// Reads the text once: white space, sign, then a decimal numeral, a
// hexadecimal one, inf, infinity or nan (lower case, without a payload).
// A decimal numeral is rounded from its digits, by one exact operation
// (Clinger's, where the digits and the power of ten are exact in T) or by
// one product with a truncated power of five, and exactly with integers
// where that product cannot decide. The rounding mode and the radix
// character are read only where the result depends on them.
fast_parse parse_fast(const char *text, float *value);
fast_parse parse_fast(const char *text, double *value);
fast_parse parse_fast(const char *text, long double *value);
#if !RIX_QUAD_IS_LONG_DOUBLE
fast_parse parse_fast(const char *text, rix_quad *value);
#endif

}  // namespace rix

#endif
