// rix_atos, rix_atod, rix_atox, rix_atoq: each kind's own C library
// conversion, so every numeral is rounded once, straight to its kind. A
// hexadecimal numeral that lands at or below the smallest normal value is
// rounded from its digits (see hex_subnormal.h); most numerals take a
// faster route to the same result (see fast_parse.h).
#include <cfloat>
#include <cstdlib>
#include <cstring>

#include "libc_float128.h"
#include "parse_route.h"
#include "rix.h"

namespace {

using rix::long_double_layout;

// The text's terminator, found here.
const char *terminator(const char *text) { return text + std::strlen(text); }

template <class Layout, class T, class Convert>
T parse_text(const char *text, Convert convert) {
  return rix::parse_decimal_first<Layout, T>(text, terminator, rix::radix_known::ask, convert);
}

}  // namespace

extern "C" float rix_atos(const char *text) { return parse_text<rix::binary32_layout, float>(text, std::strtof); }

extern "C" double rix_atod(const char *text) { return parse_text<rix::binary64_layout, double>(text, std::strtod); }

extern "C" long double rix_atox(const char *text) {
  return parse_text<long_double_layout, long double>(text, std::strtold);
}

extern "C" rix_quad rix_atoq(const char *text) {
#if RIX_QUAD_IS_LONG_DOUBLE
  return rix_atox(text);
#else
  return parse_text<rix::binary128_layout<rix_quad>, rix_quad>(text, rix_libc_strtof128);
#endif
}
