#include "hex_subnormal.h"

#include <langinfo.h>

#include <cctype>
#include <cfenv>
#include <climits>
#include <cstring>

namespace rix {

namespace {

int hex_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The numeral's digits, split at the radix character, and its binary exponent.
struct hex_numeral {
  bool negative = false;
  const unsigned char *digits = nullptr;  // first digit after "0x"
  const unsigned char *radix = nullptr;   // the radix character, or null
  size_t radix_length = 0;
  long exponent = 0;                      // after p, saturated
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
  while (hex_value(*p) >= 0) ++p;
  if (radix_length > 0 && std::strncmp(reinterpret_cast<const char *>(p), radix, radix_length) == 0) {
    out->radix = p;
    out->radix_length = radix_length;
    p += radix_length;
    while (hex_value(*p) >= 0) ++p;
  }
  if (*p != 'p' && *p != 'P') return true;
  ++p;
  const bool negative_exponent = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  long exponent = 0;
  for (; std::isdigit(*p); ++p) {
    if (exponent < LONG_MAX / 16) exponent = exponent * 10 + (*p - '0');
  }
  out->exponent = negative_exponent ? -exponent : exponent;
  return true;
}

void set_bit(tiny_value *value, long bit) {
  if (bit < 64) {
    value->low |= uint64_t{1} << bit;
  } else {
    value->high |= uint64_t{1} << (bit - 64);
  }
}

bool odd(const tiny_value &value) { return (value.low & 1) != 0; }

void increment(tiny_value *value) {
  if (++value->low == 0) ++value->high;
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

}  // namespace

bool round_tiny_hex(const char *text, tiny_format format, tiny_value *out) {
  hex_numeral numeral;
  if (!scan(text, &numeral)) return false;

  // The digits as one integer M: the value is M * 2^(exponent - 4 * fraction
  // digits). Bit b of M lands on bit b + shift of n.
  const unsigned char *end = numeral.digits;
  size_t fraction_digits = 0;
  size_t digit_count = 0;
  for (const unsigned char *p = numeral.digits;;) {
    if (p == numeral.radix) p += numeral.radix_length;
    if (hex_value(*p) < 0) break;
    ++digit_count;
    if (numeral.radix != nullptr && p > numeral.radix) ++fraction_digits;
    end = ++p;
  }
  // A shift beyond these bounds puts every digit far outside n's 128 bits.
  const long limit = LONG_MAX / 8;
  long shift = numeral.exponent - format.quantum;
  if (fraction_digits > static_cast<size_t>(limit / 4) || digit_count > static_cast<size_t>(limit / 4)) return false;
  shift -= 4 * static_cast<long>(fraction_digits);

  tiny_value n{numeral.negative, 0, 0};
  bool round = false, sticky = false;
  long bit = 4 * static_cast<long>(digit_count);  // one past the top bit of M
  for (const unsigned char *p = numeral.digits; p != end; ++p) {
    if (p == numeral.radix) {
      p += numeral.radix_length - 1;
      continue;
    }
    const int digit = hex_value(*p);
    for (int k = 3; k >= 0; --k) {
      --bit;
      if (((digit >> k) & 1) == 0) continue;
      const long at = bit + shift;
      if (at >= format.precision) return false;  // far above the smallest normal value
      if (at >= 0) {
        set_bit(&n, at);
      } else if (at == -1) {
        round = true;
      } else {
        sticky = true;
      }
    }
  }

  bool up = false;
  switch (std::fegetround()) {
    case FE_TONEAREST: up = round && (sticky || odd(n)); break;
    case FE_UPWARD: up = (round || sticky) && !n.negative; break;
    case FE_DOWNWARD: up = (round || sticky) && n.negative; break;
    default: break;  // toward zero
  }
  if (up) increment(&n);
  if (!at_most_smallest_normal(n, format.precision)) return false;
  *out = n;
  return true;
}

}  // namespace rix
