// rix_atoz: strtoul with base 0, accepting 0b/0B binary constants everywhere.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "rix.h"
#include "whole_text.h"

namespace {

static_assert(sizeof(size_t) == sizeof(unsigned long), "size_t is strtoul's type");

bool is_bit(unsigned char c) { return c == '0' || c == '1'; }

int digit_value(unsigned char c, int base) {
  int v = 36;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'z') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Unsigned digits of one base from p, as strtoul takes them: past 64 bits
// the value is ULONG_MAX with errno ERANGE (and *overflow set), and the
// digits are still read.
unsigned long take_digits(const unsigned char *p, int base, char **end, bool *overflowed) {
  unsigned long value = 0;
  bool overflow = false;
  for (int d; (d = digit_value(*p, base)) >= 0; ++p) {
    const unsigned long b = static_cast<unsigned long>(base);
    overflow |= __builtin_mul_overflow(value, b, &value);
    overflow |= __builtin_add_overflow(value, static_cast<unsigned long>(d), &value);
  }
  *end = const_cast<char *>(reinterpret_cast<const char *>(p));
  *overflowed = overflow;
  if (!overflow) return value;
  errno = ERANGE;
  return ULONG_MAX;
}

// A binary constant in the syntax strtoul gives the other bases: white space,
// an optional sign, 0b or 0B, then at least one binary digit. C libraries
// before C23 stop at the b; this gives the C23 result on all of them.
unsigned long strtoul_base0(const char *text, char **end) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  // Decimal and 0x hexadecimal after an optional sign, the common forms,
  // are read here directly; white space and octal go to strtoul. As there,
  // a minus sign negates the value unless it overflowed.
  {
    const bool negative = p[0] == '-';
    const unsigned char *digits = p + (p[0] == '-' || p[0] == '+');
    unsigned long value = 0;
    bool taken = false, overflow = false;
    if (digits[0] >= '1' && digits[0] <= '9') {
      value = take_digits(digits, 10, end, &overflow);
      taken = true;
    } else if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') && digit_value(digits[2], 16) >= 0) {
      value = take_digits(digits + 2, 16, end, &overflow);
      taken = true;
    }
    if (taken) return negative && !overflow ? 0UL - value : value;
  }
  while (std::isspace(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  if (!(p[0] == '0' && (p[1] == 'b' || p[1] == 'B') && is_bit(p[2]))) {
    return std::strtoul(text, end, 0);
  }
  p += 2;
  unsigned long magnitude = 0;
  bool overflow = false;
  for (; is_bit(*p); ++p) {
    overflow |= (magnitude >> (sizeof magnitude * CHAR_BIT - 1)) != 0;
    magnitude = magnitude << 1 | static_cast<unsigned long>(*p - '0');
  }
  *end = const_cast<char *>(reinterpret_cast<const char *>(p));
  if (overflow) {
    errno = ERANGE;
    return ULONG_MAX;
  }
  return negative ? 0UL - magnitude : magnitude;
}

}  // namespace

extern "C" size_t rix_atoz(const char *text) {
  return rix::parse_whole<size_t>(text, strtoul_base0);
}
