// Correct rounding of hexadecimal numerals, from their digits.
//
// glibc before 2.41 rounds some hexadecimal numerals whose value is
// subnormal to the wrong neighbour (its bug 30220). Hexadecimal digits are
// bits, so the right result is computed here exactly from the digits; on a
// C library without the defect it is the same value the conversion gave.
#ifndef RIX_PARSE_HEX_EXACT_H
#define RIX_PARSE_HEX_EXACT_H

#include <cstdint>

namespace rix {

// A binary floating format as far as its smallest values go: a value of
// magnitude at most the smallest normal one is n * 2^quantum with
// n <= 2^(precision - 1), and its bits are then n itself, the sign apart
// (for the x87 format, with the exponent field set when n = 2^(precision - 1)).
struct tiny_format {
  int precision;
  int quantum;
};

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

}  // namespace rix

#endif
