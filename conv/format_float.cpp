// rix_stoa, rix_dtoa, rix_xtoa, rix_qtoa: scientific notation in a fixed
// field. printf left-aligns the text in the field; fit_exponent then moves
// the trailing blanks into the exponent as leading zeros. Finite values
// may take a faster route to the same text: std::to_chars for binary32
// and binary64, exact integer arithmetic for the wide kinds.
#include <cstdio>
#include <cstring>

#include "fast_paths.h"
#include "fixed_field.h"
#include "float_bits.h"
#include "libc_float128.h"
#include "rix.h"
#include "wide_scientific.h"

namespace {

constexpr size_t single_width = RIX_STOA_SIZE - 1;
constexpr size_t double_width = RIX_DTOA_SIZE - 1;
constexpr size_t extended_width = RIX_XTOA_SIZE - 1;

#if !RIX_QUAD_IS_LONG_DOUBLE
static_assert(RIX_QTOA_SIZE == RIX_XTOA_SIZE, "quad and extended share a field");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "sign bit in the last byte");

bool sign_bit(rix_quad value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  return (bytes[sizeof value - 1] & 0x80) != 0;
}

// strfromf128 takes no flags or width: it prints the "-" of a set sign bit
// and nothing for a clear one, so the blank sign column and the left
// alignment in the field are added here.
void format_quad(char *buf, rix_quad value) {
  char format[16];
  std::snprintf(format, sizeof format, "%%.%dE", rix::fraction_digits(36));
  char *text = buf;
  if (!sign_bit(value)) *text++ = ' ';
  rix_libc_strfromf128(text, RIX_QTOA_SIZE - static_cast<size_t>(text - buf), format, value);
  for (size_t i = std::strlen(buf); i < extended_width; ++i) buf[i] = ' ';
}
#endif

}  // namespace

extern "C" char *rix_stoa(char *buf, float value) {
  if (buf == nullptr) return nullptr;
  if (rix::format_scientific(buf, single_width, static_cast<double>(value), 9, 2)) return buf;
  std::memset(buf, 0, RIX_STOA_SIZE);
  std::snprintf(buf, RIX_STOA_SIZE, "%# -16.*E", rix::fraction_digits(9), static_cast<double>(value));
  rix::fit_exponent(buf, single_width, 1);
  return buf;
}

extern "C" char *rix_dtoa(char *buf, double value) {
  if (buf == nullptr) return nullptr;
  if (rix::format_scientific(buf, double_width, value, 17, 3)) return buf;
  std::memset(buf, 0, RIX_DTOA_SIZE);
  std::snprintf(buf, RIX_DTOA_SIZE, "%# -25.*E", rix::fraction_digits(17), value);
  rix::fit_exponent(buf, double_width, 2);
  return buf;
}

extern "C" char *rix_xtoa(char *buf, long double value) {
  if (buf == nullptr) return nullptr;
  if (rix::format_wide_scientific<rix::long_double_layout>(buf, value)) return buf;
  std::memset(buf, 0, RIX_XTOA_SIZE);
  std::snprintf(buf, RIX_XTOA_SIZE, "%# -45.*LE", rix::fraction_digits(36), value);
  rix::fit_exponent(buf, extended_width, 3);
  return buf;
}

extern "C" char *rix_qtoa(char *buf, rix_quad value) {
#if RIX_QUAD_IS_LONG_DOUBLE
  return rix_xtoa(buf, value);
#else
  if (buf == nullptr) return nullptr;
  if (rix::format_wide_scientific<rix::binary128_layout<rix_quad>>(buf, value)) return buf;
  std::memset(buf, 0, RIX_QTOA_SIZE);
  format_quad(buf, value);
  rix::fit_exponent(buf, extended_width, 3);
  return buf;
#endif
}
