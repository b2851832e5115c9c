// rix_stoa, rix_dtoa, rix_xtoa, rix_qtoa: scientific notation in a fixed
// field. The field is written from the value's bits where that gives
// printf's bytes (scientific_field.h); otherwise printf left-aligns the
// text in the field and fit_exponent moves the trailing blanks into the
// exponent as leading zeros.
#include <cstdio>
#include <cstring>

#include "float/float_bits.h"
#include "format/printf_fallback.h"
#include "format/scientific_field.h"
#include "platform/libc_float128.h"
#include "rix.h"

namespace {

using rix::double_shape;
using rix::extended_shape;
using rix::single_shape;

#if !RIX_QUAD_IS_LONG_DOUBLE
static_assert(RIX_QTOA_SIZE == RIX_XTOA_SIZE, "quad and extended share a field");

// strfromf128 takes no flags or width: it prints the "-" of a set sign bit
// and nothing for a clear one, so the blank sign column and the left
// alignment in the field are added here.
void format_quad(char *buf, rix_quad value) {
  char format[16];
  std::snprintf(format, sizeof format, "%%.%dE", rix::fraction_digits(36));
  char *text = buf;
  if ((rix::halves_of(value).high >> 63) == 0) *text++ = ' ';
  rix_libc_strfromf128(text, RIX_QTOA_SIZE - static_cast<size_t>(text - buf), format, value);
  for (size_t i = std::strlen(buf); i < extended_shape.width; ++i) buf[i] = ' ';
}
#endif

}  // namespace

extern "C" char *rix_stoa(char *buf, float value) {
  if (buf == nullptr) return nullptr;
  if (rix::write_field<rix::binary32_layout>(buf, single_shape, value)) return buf;
  std::memset(buf, 0, RIX_STOA_SIZE);
  std::snprintf(buf, RIX_STOA_SIZE, "%# -16.*E", rix::fraction_digits(9), static_cast<double>(value));
  rix::fit_exponent(buf, single_shape.width, 1);
  return buf;
}

extern "C" char *rix_dtoa(char *buf, double value) {
  if (buf == nullptr) return nullptr;
  if (rix::write_field<rix::binary64_layout>(buf, double_shape, value)) return buf;
  std::memset(buf, 0, RIX_DTOA_SIZE);
  std::snprintf(buf, RIX_DTOA_SIZE, "%# -25.*E", rix::fraction_digits(17), value);
  rix::fit_exponent(buf, double_shape.width, 2);
  return buf;
}

extern "C" char *rix_xtoa(char *buf, long double value) {
  if (buf == nullptr) return nullptr;
  if (rix::write_field<rix::long_double_layout>(buf, extended_shape, value)) return buf;
  std::memset(buf, 0, RIX_XTOA_SIZE);
  std::snprintf(buf, RIX_XTOA_SIZE, "%# -45.*LE", rix::fraction_digits(36), value);
  rix::fit_exponent(buf, extended_shape.width, 3);
  return buf;
}

extern "C" char *rix_qtoa(char *buf, rix_quad value) {
#if RIX_QUAD_IS_LONG_DOUBLE
  return rix_xtoa(buf, value);
#else
  if (buf == nullptr) return nullptr;
  if (rix::write_field<rix::binary128_layout<rix_quad>>(buf, extended_shape, value)) return buf;
  std::memset(buf, 0, RIX_QTOA_SIZE);
  format_quad(buf, value);
  rix::fit_exponent(buf, extended_shape.width, 3);
  return buf;
#endif
}
