// The scan of a plain decimal numeral, [-]digits[.digits][(e|E)[+-]digits]
// (strtod's decimal syntax), that the faster parsing routes start from.
#ifndef RIX_DECIMAL_SCAN_H
#define RIX_DECIMAL_SCAN_H

#include <cstdint>

#include "big_unsigned.h"
#include "powers_of_ten.h"

namespace rix {

// What the scan found: where the numeral ends (the text itself when there is
// none); d, the power of ten of its first significant digit, unless every
// digit is zero; and its first 38 significant digits, as w (the first 19)
// and w2 (the next low_digits), so that the value is (w * 10^low_digits +
// w2) * 10^e10 when tail_zero, i.e. no later digit is nonzero; and where
// the digits end and the exponent after them.
struct decimal_scan {
  const char *end;
  const char *mantissa_end;
  long exponent;
  bool saturated;  // the exponent has more digits than it keeps: not its value
  long d;
  bool zero;
  uint64_t w, w2;
  int low_digits;
  long e10;
  bool tail_zero;

  // Exact with at most 19 significant digits: the value is w * 10^short_e10().
  bool short_exact() const { return tail_zero && w2 == 0; }
  long short_e10() const { return e10 + low_digits; }
  // Exact with at most 38: the value is wide_w() * 10^e10.
  uint128 wide_w() const { return w * ten.of[low_digits] + w2; }
};

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Scans the numeral at the start of text (after an optional minus sign).
decimal_scan scan_decimal(const char *text);

// Every digit of a scanned numeral as one integer w (which starts at
// zero), and the power of ten it stands at; false past 800 digits.
bool all_digits(const char *text, const decimal_scan &scan, big_unsigned *w, long *e10);

}  // namespace rix

#endif
