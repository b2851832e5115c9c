// The one reading of a plain decimal numeral, digits[.digits][(e|E)[+-]digits]
// with "." as the radix character, as the C library's conversions read it:
// the digits kept as integers, the decimal exponent, and where it ends.
#ifndef RIX_DECIMAL_SCAN_H
#define RIX_DECIMAL_SCAN_H

#include <cstdint>

#include "big_unsigned.h"
#include "uint128.h"

namespace rix {

struct decimal_numeral {
  const char *end;     // just past the numeral; the start when it has no digit
  // The value is (w * 10^low_digits + low) * 10^q: w holds the first 19
  // significant digits (or all of them), low the next low_digits (at most
  // 19), and when tail is set further nonzero digits make it a little larger.
  uint64_t w, low;
  int low_digits;
  int64_t q;
  bool tail;
  bool radix;          // a "." was read
  bool saturated;      // the exponent has more digits than it keeps
  bool zero;           // every digit is 0
  const char *digits_begin, *digits_end;  // the digits, with the radix point if any
  int64_t exponent;    // the explicit exponent

  // At most 19 significant digits, every one in w.
  bool short_exact() const { return low_digits == 0 && !tail; }
  // All kept digits as one integer, below 10^38.
  uint128 wide_w() const;
};

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads the numeral at p (after its sign), with end the text's terminator.
decimal_numeral scan_decimal(const char *p, const char *end);

// Every digit of a numeral as one integer w (which starts at zero), and the
// power of ten it stands at; false past 800 digits.
bool all_digits(const decimal_numeral &n, big_unsigned *w, int64_t *e10);

}  // namespace rix

#endif
