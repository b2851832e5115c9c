// Correct rounding of hexadecimal numerals, from their digits.
//
// glibc before 2.41 rounds some hexadecimal numerals whose value is
// subnormal to the wrong neighbour (its bug 30220). Hexadecimal digits are
// bits, so the right result is computed here exactly from the digits; on a
// C library without the defect it is the same value the conversion gave.
#ifndef RIX_PARSE_HEX_EXACT_H
#define RIX_PARSE_HEX_EXACT_H

#include <cstdint>

#include "arith/uint128.h"
#include "float/float_bits.h"

namespace rix {

// The magnitude n, in two 64-bit halves, and the sign of a rounded numeral.
struct tiny_value {
  bool negative;
  uint64_t high, low;
};

// If text (already accepted whole by the C library's conversion) is a
// hexadecimal numeral, rounds its exact value to a multiple of
// 2^format.quantum in the current rounding mode and returns true when the
// result is at most the smallest normal value. Otherwise returns false.
bool round_tiny_hex(const char *text, tiny_format format, tiny_value *out);

// For the faster route: if text is wholly a hexadecimal numeral whose
// value is at least 2^min_exponent and, rounded to precision bits in the
// current rounding mode, below 2^(max_exponent + 1), sets n (with
// 2^(precision - 1) <= n < 2^precision) and q so that the result is
// n * 2^q, and returns true. Such a result is exact or plainly inexact,
// with no range error. Otherwise returns false.
bool round_normal_hex(const char *text, int precision, int min_exponent, int max_exponent, tiny_value *n,
                      int64_t *q);

// A hexadecimal numeral whose converted value is tiny gets its value from
// its digits; every other value stays as the conversion gave it.
template <class T>
T mend_tiny_hex(const char *text, T value) {
  using Layout = layout_of<T>;
  tiny_value n;
  if (Layout::tiny(value) && round_tiny_hex(text, Layout::format, &n)) {
    return Layout::assemble(n.negative, from_halves(n.high, n.low), Layout::quantum);
  }
  return value;
}

}  // namespace rix

#endif
