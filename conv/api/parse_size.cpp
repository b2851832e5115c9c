// rix_atoz: strtoul with base 0, plus 0b/0B binary constants everywhere,
// read here in one pass. Its only dependence on the locale is the white
// space it skips, which isspace decides as strtoul's own test does.
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "parse/hex_digits.h"
#include "parse/numeral_lead.h"
#include "parse/whole_text.h"
#include "rix.h"

namespace {

static_assert(sizeof(size_t) == sizeof(unsigned long), "size_t is strtoul's type");

// The value of c as a digit of base 2, 8, 10 or 16, or base or more.
template <int base>
unsigned digit_value(unsigned char c) {
  if constexpr (base == 16) {
    const int v = rix::hex_digit_value(c);
    return v < 0 ? 16u : static_cast<unsigned>(v);
  } else {
    return static_cast<unsigned>(c) - '0';  // wraps above base for other bytes
  }
}

// The digits of one base from p, as strtoul takes them: past the size
// type the value is ULONG_MAX with errno ERANGE (*overflowed set), and the
// digits are still read. The first safe digits cannot overflow
// (base^safe - 1 fits), so only the ones after them are checked.
template <int base, int safe>
unsigned long take_digits(const unsigned char *p, char **end, bool *overflowed) {
  unsigned long value = 0;
  const unsigned char *const safe_end = p + safe;
  unsigned d;
  for (; (d = digit_value<base>(*p)) < base; ++p) {
    if (p == safe_end) break;
    value = value * base + d;
  }
  bool overflow = false;
  for (; (d = digit_value<base>(*p)) < base; ++p) {
    overflow |= __builtin_mul_overflow(value, static_cast<unsigned long>(base), &value);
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
  const char *lead = rix::skip_white_space(text);
  const bool negative = rix::take_sign(&lead);
  const unsigned char *p = reinterpret_cast<const unsigned char *>(lead);
  bool overflow = false;
  unsigned long value = 0;
  if (p[0] != '0') {
    if (digit_value<10>(*p) >= 10) {
      *end = const_cast<char *>(text);
      return 0;
    }
    value = take_digits<10, safe_digits(10)>(p, end, &overflow);
  } else if ((p[1] | 0x20) == 'x' && digit_value<16>(p[2]) < 16) {
    value = take_digits<16, safe_digits(16)>(p + 2, end, &overflow);
  } else if ((p[1] | 0x20) == 'b' && digit_value<2>(p[2]) < 2) {
    value = take_digits<2, safe_digits(2)>(p + 2, end, &overflow);
  } else {
    value = take_digits<8, safe_digits(8)>(p, end, &overflow);
  }
  return negative && !overflow ? 0UL - value : value;
}

}  // namespace

extern "C" size_t rix_atoz(const char *text) {
  return rix::parse_whole<size_t>(text, strtoul_base0);
}
