/*
 * Lays out a finite binary value as a fixed-width decimal field. The value is rounded to an
 * integer of 37 digits and a decimal exponent, and the digits are then placed around the point.
 * Both refusals come before the first store to buf.
 */
#include "wide_scientific.h"

#include <cstring>

#include "decimal_rounding.h"
#include "fast_paths.h"
#include "powers_of_ten.h"

namespace rix {

namespace {

constexpr int significant_digits = 37;

// The count decimal digits of n, zero-padded on the left.
void write_digits(char *out, uint64_t n, int count) {
  for (int i = count; i-- > 0;) {
    out[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
}

}  // namespace

bool write_wide_scientific(char *buf, bool negative, uint128 m, int q) {
  if (!plain_environment()) return false;
  decimal_digits d{0, 0};
  // Zero skips the rounding and keeps d at 0, so it prints as all zeros with E+0000.
  if (m != 0 && !round_to_decimal(m, q, significant_digits, &d)) return false;
  char digits[significant_digits];
  // 37 digits overflow 64 bits, so they are written as 18 and 19, each part below 10^19.
  write_digits(digits, static_cast<uint64_t>(d.n / ten.of[19]), significant_digits - 19);
  write_digits(digits + significant_digits - 19, static_cast<uint64_t>(d.n % ten.of[19]), 19);
  char *out = buf;
  *out++ = negative ? '-' : ' ';
  *out++ = digits[0];
  *out++ = '.';
  std::memcpy(out, digits + 1, significant_digits - 1);
  out += significant_digits - 1;
  *out++ = 'E';
  *out++ = d.exponent < 0 ? '-' : '+';
  write_digits(out, static_cast<uint64_t>(d.exponent < 0 ? -d.exponent : d.exponent), 4);
  out[4] = '\0';
  return true;
}

}  // namespace rix
