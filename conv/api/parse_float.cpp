// rix_atos, rix_atod, rix_atox, rix_atoq: each kind's own C library
// conversion, so every numeral is rounded once, straight to its kind. A
// hexadecimal numeral that lands at or below the smallest normal value is
// rounded from its digits (see parse/hex_exact.h); most numerals take a
// faster route to the same result (see parse/dispatch.h).
#include <cfloat>
#include <cstdlib>

#include "parse/dispatch.h"
#include "platform/libc_float128.h"
#include "rix.h"

extern "C" float rix_atos(const char *text) {
  return rix::parse_text<float, std::strtof>(text, nullptr, rix::radix_known::ask);
}

extern "C" double rix_atod(const char *text) {
  return rix::parse_text<double, std::strtod>(text, nullptr, rix::radix_known::ask);
}

extern "C" long double rix_atox(const char *text) {
  return rix::parse_text<long double, std::strtold>(text, nullptr, rix::radix_known::ask);
}

extern "C" rix_quad rix_atoq(const char *text) {
#if RIX_QUAD_IS_LONG_DOUBLE
  return rix_atox(text);
#else
  return rix::parse_text<rix_quad, rix_libc_strtof128>(text, nullptr, rix::radix_known::ask);
#endif
}
