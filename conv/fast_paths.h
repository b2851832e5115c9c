// Faster routes to the C library's exact results, taken only where they
// provably give the same bits, text and errno; otherwise the caller runs
// the C library's conversion. Both need the default rounding mode and a
// radix character of ".".
#ifndef RIX_FAST_PATHS_H
#define RIX_FAST_PATHS_H

#include <cstddef>

#include "rix.h"

namespace rix {

enum class fast_parse { accepted, rejected, use_libc };

// Whether the faster routes may be taken: the rounding mode is to nearest
// and the current locale's radix character is ".".
bool plain_environment();

// A plain decimal numeral ([-]digits[.digits][e[+-]digits]), correctly
// rounded as the C library's conversions round it: for binary32 and
// binary64 by Clinger's exact product or std::from_chars, for the wide
// kinds from at most 19 significant digits with integers. Taken only when
// the numeral's value is zero or a normal value away from both ends of the
// range, where the C library leaves errno alone, so far beyond them that
// it is infinity or zero with errno ERANGE, or (binary32 and binary64) a
// short numeral near either end. A text that goes on past the numeral is
// rejected, as strtod stops at the same place. inf, infinity and nan in
// lower case (no parenthesised payload) give strtod's values too, and a
// whole hexadecimal numeral with a normal result is built from its digits.
fast_parse parse_decimal(const char *text, float *value);
fast_parse parse_decimal(const char *text, double *value);
fast_parse parse_decimal(const char *text, long double *value);
#if !RIX_QUAD_IS_LONG_DOUBLE
fast_parse parse_decimal(const char *text, rix_quad *value);
#endif

// The field of rix_stoa or rix_dtoa for a finite value by std::to_chars,
// whose precision output rounds correctly, ties to even, as printf does:
// sign column, mantissa, "E", exponent of exponent_digits digits, then the
// terminator, width + 1 bytes in all. Returns false, writing nothing, when
// it cannot.
bool format_scientific(char *buf, size_t width, double value, int fraction_digits, int exponent_digits);

}  // namespace rix

#endif
