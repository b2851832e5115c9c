// What comes before a numeral's digits, as the C library's conversions read
// it: white space, then an optional sign; and what may follow one.
#ifndef RIX_PARSE_NUMERAL_LEAD_H
#define RIX_PARSE_NUMERAL_LEAD_H

#include <cctype>

#include "platform/machine.h"

namespace rix {

// Past the white space at p. White space is never a digit, a sign, a point
// or a letter. The six of ASCII are white space in every locale, and the
// terminator in none; any other byte is the locale's to say.
// (The loop is out of line: a text seldom begins with white space, and the
// callers' common paths then keep no register for it.)
__attribute__((noinline)) inline const char *skip_white_space_from(const char *p) {
  for (;; ++p) {
    const unsigned char b = static_cast<unsigned char>(*p);
    if (b == ' ' || b - unsigned{'\t'} <= 4u) continue;
    if (b == '\0' || !std::isspace(b)) break;
  }
  return p;
}
// Whether c may be white space, or is the terminator: it is no printable
// ASCII character.
RIX_INLINE bool may_begin_white_space(char c) { return static_cast<unsigned char>(c) - 0x21u > 0x7eu - 0x21u; }
RIX_INLINE const char *skip_white_space(const char *p) {
  return may_begin_white_space(*p) ? skip_white_space_from(p) : p;
}

// Past a "+" or "-" at *p, if there is one; whether it was "-". Without a
// branch: random input leaves the sign unpredictable.
RIX_INLINE bool take_sign(const char **p) {
  const unsigned char sign = static_cast<unsigned char>(**p);
  *p += ((sign - unsigned{'+'}) & ~2u) == 0;  // '+' or '-', two apart
  return sign == '-';
}

// Whether the C library could take c, where a numeral stops, for the start
// of the radix character: no locale's radix character begins with a digit,
// a letter, a sign or white space, or is empty.
RIX_INLINE bool may_start_radix(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  const bool alphanumeric = (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
  return !(alphanumeric || u == '+' || u == '-' || u == ' ' || (u >= '\t' && u <= '\r') || u == '\0');
}

}  // namespace rix

#endif
