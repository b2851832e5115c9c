// rix_atos, rix_atod, rix_atox, rix_atoq: each kind's own C library
// conversion, so every numeral is rounded once, straight to its kind.
#include <cstdlib>

#include "libc_float128.h"
#include "rix.h"
#include "whole_text.h"

extern "C" float rix_atos(const char *text) {
  return rix::parse_whole<float>(text, std::strtof);
}

extern "C" double rix_atod(const char *text) {
  return rix::parse_whole<double>(text, std::strtod);
}

extern "C" long double rix_atox(const char *text) {
  return rix::parse_whole<long double>(text, std::strtold);
}

extern "C" rix_quad rix_atoq(const char *text) {
#if RIX_QUAD_IS_LONG_DOUBLE
  return rix_atox(text);
#else
  return rix::parse_whole<rix_quad>(text, rix_libc_strtof128);
#endif
}
