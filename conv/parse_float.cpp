// rix_atos, rix_atod, rix_atox, rix_atoq: each kind's own C library
// conversion, so every numeral is rounded once, straight to its kind. A
// hexadecimal numeral that lands at or below the smallest normal value is
// rounded from its digits (see hex_subnormal.h); most numerals take a
// faster route to the same result (see fast_parse.h).
#include <cfloat>
#include <cstdlib>

#include "fast_parse.h"
#include "float_bits.h"
#include "libc_float128.h"
#include "rix.h"
#include "whole_text.h"

namespace {

using rix::long_double_layout;

// The conversion, its whole-text rule, then the mend for tiny hex results;
// out of line, off the faster route.
template <class Layout, class T, class Convert>
__attribute__((noinline)) T parse(const char *text, Convert convert) {
  const auto mended = [convert](const char *whole, char **end) {
    const T value = convert(whole, end);
    return *end != nullptr && **end == '\0' ? rix::mend_tiny_hex<Layout>(whole, value) : value;
  };
  return rix::parse_whole<T>(text, mended);
}

// The faster route wherever it gives the same.
template <class Layout, class T, class Convert>
T parse_decimal_first(const char *text, Convert convert) {
  T value = 0;
  if (text != nullptr) {
    switch (rix::parse_fast(text, &value)) {
      case rix::fast_parse::accepted: return value;
      case rix::fast_parse::rejected: return T(0);
      case rix::fast_parse::use_libc: break;
    }
  }
  return parse<Layout, T>(text, convert);
}

}  // namespace

extern "C" float rix_atos(const char *text) {
  return parse_decimal_first<rix::binary32_layout, float>(text, std::strtof);
}

extern "C" double rix_atod(const char *text) {
  return parse_decimal_first<rix::binary64_layout, double>(text, std::strtod);
}

extern "C" long double rix_atox(const char *text) {
  return parse_decimal_first<long_double_layout, long double>(text, std::strtold);
}

extern "C" rix_quad rix_atoq(const char *text) {
#if RIX_QUAD_IS_LONG_DOUBLE
  return rix_atox(text);
#else
  return parse_decimal_first<rix::binary128_layout<rix_quad>, rix_quad>(text, rix_libc_strtof128);
#endif
}
