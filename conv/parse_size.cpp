// rix_atoz: strtoul with base 0, plus 0b/0B binary constants everywhere,
// read here in one pass. Its only dependence on the locale is the white
// space it skips, which isspace decides as strtoul's own test does.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "rix.h"
#include "whole_text.h"

namespace {

static_assert(sizeof(size_t) == sizeof(unsigned long), "size_t is strtoul's type");

int digit_value(unsigned char c, int base) {
  int v = 36;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'z') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// The digits of one base from p, as strtoul takes them: past the size
// type the value is ULONG_MAX with errno ERANGE (*overflowed set), and the
// digits are still read. The first safe digits cannot overflow
// (base^safe - 1 fits), so only the ones after them are checked.
unsigned long take_digits(const unsigned char *p, int base, int safe, char **end, bool *overflowed) {
  unsigned long value = 0;
  const unsigned long b = static_cast<unsigned long>(base);
  int d;
  for (; safe > 0 && (d = digit_value(*p, base)) >= 0; --safe, ++p) value = value * b + static_cast<unsigned long>(d);
  bool overflow = false;
  for (; (d = digit_value(*p, base)) >= 0; ++p) {
    overflow |= __builtin_mul_overflow(value, b, &value);
    overflow |= __builtin_add_overflow(value, static_cast<unsigned long>(d), &value);
  }
  *end = const_cast<char *>(reinterpret_cast<const char *>(p));
  *overflowed = overflow;
  if (!overflow) return value;
  errno = ERANGE;
  return ULONG_MAX;
}

// How many digits of each base always fit: 8 bits a byte, and log2 of
// the base (10: 3.32 bits a digit, so 19 digits in 64 bits, 9 in 32).
constexpr int size_bits = static_cast<int>(sizeof(unsigned long)) * 8;
constexpr int safe_digits(int base) {
  return base == 2 ? size_bits : base == 8 ? size_bits / 3 : base == 16 ? size_bits / 4 : size_bits == 64 ? 19 : 9;
}

// strtoul's base 0: white space, an optional sign, then 0x or 0X and
// hexadecimal digits, 0b or 0B and binary digits (C23; C libraries before
// it stop at the b), a leading 0 and octal digits, or decimal digits. A
// prefix without a digit after it leaves the 0 alone as the numeral. A
// minus sign negates the value unless it overflowed. With no numeral,
// nothing is consumed and errno is untouched.
unsigned long strtoul_base0(const char *text, char **end) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  // White space is never a digit or a sign.
  if (*p - 0x21u > 0x7eu - 0x21u) {
    while (std::isspace(*p)) ++p;
  }
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  int base = 10;
  if (p[0] == '0') {
    base = 8;
    if ((p[1] == 'x' || p[1] == 'X') && digit_value(p[2], 16) >= 0) {
      base = 16;
      p += 2;
    } else if ((p[1] == 'b' || p[1] == 'B') && digit_value(p[2], 2) >= 0) {
      base = 2;
      p += 2;
    }
  } else if (digit_value(*p, 10) < 0) {
    *end = const_cast<char *>(text);
    return 0;
  }
  bool overflow = false;
  const unsigned long value = take_digits(p, base, safe_digits(base), end, &overflow);
  return negative && !overflow ? 0UL - value : value;
}

}  // namespace

extern "C" size_t rix_atoz(const char *text) {
  return rix::parse_whole<size_t>(text, strtoul_base0);
}
