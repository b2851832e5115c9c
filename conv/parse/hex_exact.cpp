#include "parse/hex_exact.h"

#include <langinfo.h>

#include <cctype>
#include <cfenv>
#include <climits>
#include <cstring>

#include "arith/round_half_even.h"
#include "arith/uint128.h"
#include "parse/hex_digits.h"

namespace rix {

namespace {

// The numeral's digits, split at the radix character, and its binary exponent.
struct hex_numeral {
  bool negative = false;
  const unsigned char *digits = nullptr;  // first digit after "0x"
  const unsigned char *radix = nullptr;   // the radix character, or null
  size_t radix_length = 0;
  int64_t exponent = 0;                   // after p, saturated (see scan)
  const unsigned char *end = nullptr;     // just past the numeral
};

bool scan(const char *text, hex_numeral *out) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  while (std::isspace(*p)) ++p;
  out->negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  if (!(p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))) return false;
  p += 2;
  out->digits = p;
  const char *radix = nl_langinfo(RADIXCHAR);
  const size_t radix_length = std::strlen(radix);
  while (hex_digit_value(*p) >= 0) ++p;
  if (radix_length > 0 && std::strncmp(reinterpret_cast<const char *>(p), radix, radix_length) == 0) {
    out->radix = p;
    out->radix_length = radix_length;
    p += radix_length;
    while (hex_digit_value(*p) >= 0) ++p;
  }
  out->end = p;
  if (*p != 'p' && *p != 'P') return true;
  ++p;
  const bool negative_exponent = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  if (!std::isdigit(*p)) return true;  // a p without digits is not part of it
  // Saturated past 2^59: so far beyond what 2^50 digits (more than any
  // text holds) can shift that the result is the same.
  int64_t exponent = 0;
  for (; std::isdigit(*p); ++p) {
    if (exponent < INT64_MAX / 16) exponent = exponent * 10 + (*p - '0');
  }
  out->exponent = negative_exponent ? -exponent : exponent;
  out->end = p;
  return true;
}

// n <= 2^(precision - 1), with precision at most 128.
bool at_most_smallest_normal(const tiny_value &value, int precision) {
  const int top = precision - 1;
  if (top >= 64) {
    const uint64_t limit = uint64_t{1} << (top - 64);
    return value.high < limit || (value.high == limit && value.low == 0);
  }
  return value.high == 0 && value.low <= (uint64_t{1} << top);
}

// Rounds the numeral's value to n * 2^q in the current rounding mode: to a
// multiple of 2^quantum, or, when normal, to precision significant bits
// (then *top_before_rounding is the value's power of two). False when n
// would need more than precision bits, or (normal) when the value is zero.
bool round_scanned(const hex_numeral &numeral, int precision, int64_t quantum, bool normal, tiny_value *out,
                   int64_t *q, int64_t *top_before_rounding) {
  // The first 32 significant digits in acc; a nonzero digit after them only
  // makes the value a little larger (tail). The value is acc * 2^scale.
  uint128 acc = 0;
  int kept = 0;
  bool tail = false;
  int64_t scale = 0;
  bool after_radix = false;
  const int64_t limit = INT64_MAX / 8;
  for (const unsigned char *p = numeral.digits;; ++p) {
    if (p == numeral.radix) {
      p += numeral.radix_length;
      after_radix = true;
    }
    const int digit = hex_digit_value(*p);
    if (digit < 0) break;
    if (after_radix) scale -= 4;
    if (kept < 32 && (kept > 0 || digit != 0)) {
      acc = acc << 4 | static_cast<unsigned>(digit);
      ++kept;
    } else if (kept == 32) {
      tail |= digit != 0;
      scale += 4;  // a digit left out of acc: acc stands 4 bits higher
    }
    if (scale < -limit || scale > limit) return false;
  }
  if (acc == 0) {
    if (normal) return false;
    *out = tiny_value{numeral.negative, 0, 0};
    *q = quantum;
    return true;
  }
  scale += numeral.exponent;
  const int length = bit_length(acc);
  if (normal) {
    *top_before_rounding = scale + length - 1;
    quantum = *top_before_rounding - (precision - 1);
  }

  // n = acc * 2^(scale - quantum), the bits shifted out rounded.
  const int64_t shift = quantum - scale;  // to the right
  if (length - shift > precision) return false;  // more than precision bits
  uint128 n = 0;
  bool round = false, sticky = tail;
  // Here -shift <= precision - length and shift <= 128: both fit an int.
  if (shift <= 0) {
    n = acc << static_cast<int>(-shift);
  } else if (shift <= 128) {
    const int s = static_cast<int>(shift);
    n = s == 128 ? 0 : acc >> s;
    round = ((acc >> (s - 1)) & 1) != 0;
    sticky |= s > 1 && (acc & ((uint128{1} << (s - 1)) - 1)) != 0;
  } else {
    sticky = true;
  }

  bool up = false;
  switch (std::fegetround()) {
    case FE_TONEAREST: up = rounds_up_to_even(round, sticky, (n & 1) != 0); break;
    case FE_UPWARD: up = (round || sticky) && !numeral.negative; break;
    case FE_DOWNWARD: up = (round || sticky) && numeral.negative; break;
    default: break;  // toward zero
  }
  n += up ? 1 : 0;
  if (normal && (n >> precision) != 0) {
    // Rounded up to 2^precision: one bit fewer, one power higher.
    n >>= 1;
    ++quantum;
  }
  *out = tiny_value{numeral.negative, static_cast<uint64_t>(n >> 64), static_cast<uint64_t>(n)};
  *q = quantum;
  return true;
}

}  // namespace

bool round_tiny_hex(const char *text, tiny_format format, tiny_value *out) {
  hex_numeral numeral;
  if (!scan(text, &numeral)) return false;
  tiny_value n;
  int64_t q = 0, top = 0;
  if (!round_scanned(numeral, format.precision, format.quantum, false, &n, &q, &top)) return false;
  if (!at_most_smallest_normal(n, format.precision)) return false;
  *out = n;
  return true;
}

bool round_normal_hex(const char *text, int precision, int min_exponent, int max_exponent, tiny_value *n,
                      int64_t *q) {
  hex_numeral numeral;
  if (!scan(text, &numeral) || *numeral.end != '\0') return false;
  int64_t top = 0;
  if (!round_scanned(numeral, precision, 0, true, n, q, &top)) return false;
  // Normal before rounding (so never tiny), and finite after it.
  return top >= min_exponent && *q + precision - 1 <= max_exponent;
}

}  // namespace rix
