// Exact values as hexadecimal text, so that tests compare bits and never
// stream a long double (the target's C++ streams cannot).
#ifndef RIX_TESTS_HEX_TEXT_H
#define RIX_TESTS_HEX_TEXT_H

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/libc_float128.h"
#include "rix.h"

namespace rix_test {

inline std::string hex(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", value);
  return buf;
}

// A float is shown widened to double, which is exact; a NaN by its own
// sign, which some machines' widening (RISC-V's) clears.
inline std::string hex(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return hex(static_cast<double>(value));
}

inline std::string hex(long double value) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%La", value);
  return buf;
}

inline std::string hex_quad(rix_quad value) {
#if RIX_QUAD_IS_LONG_DOUBLE
  return hex(value);
#else
  char buf[80];
  rix_libc_strfromf128(buf, sizeof buf, "%a", value);
  return buf;
#endif
}

}  // namespace rix_test

#endif
