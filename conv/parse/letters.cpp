// inf, infinity and nan in every form the C library reads, and NaN payloads.
#include "parse/letters.h"

#include <cstddef>
#include <cstring>

#include "parse/hex_digits.h"

namespace rix {

namespace parse_detail {

namespace {

// Whether the text at p begins with word (lower-case letters), ignoring
// ASCII case where the C library does: c | 0x20 is a lower-case letter
// only for that letter and its upper case. The terminator matches none.
bool begins_with(const char *p, const char *word) {
  const unsigned fold = ascii_case_only ? 0x20 : 0;
  for (; *word != '\0'; ++p, ++word) {
    if ((static_cast<unsigned char>(*p) | fold) != static_cast<unsigned char>(*word)) return false;
  }
  return true;
}

// The payload of "nan(payload)" from [p, q) where glibc reads it as a
// number (base 0, as strtoull reads it) and keeps its low bits in the
// NaN's fraction, and the NaNs are quiet with their top fraction bit set:
// here only for none, or a number below 2^64 that is all of the payload:
// decimal (at most 19 digits, the first not 0), hexadecimal after 0x or
// 0X (at most 16 digits after leading zeros) or octal after 0 (at most 21).
// False where the C library must say.
bool numeric_payload(const char *p, const char *q, uint64_t *payload) {
  if (!ascii_case_only || bits_of(static_cast<double>(std::numeric_limits<float>::quiet_NaN())) != 0x7ff8000000000000) {
    return false;
  }
  int base = 10;
  if (q - p >= 2 && p[0] == '0') {
    base = (p[1] | 0x20) == 'x' ? 16 : 8;
    p += base == 16 ? 2 : 1;
    while (p != q && *p == '0') ++p;
  }
  const ptrdiff_t limit = base == 10 ? 19 : base == 16 ? 16 : 21;
  if (q - p > limit || (base == 16 && p == q && p[-1] != '0')) return false;
  uint64_t n = 0;
  for (; p != q; ++p) {
    const int d = hex_digit_value(static_cast<unsigned char>(*p));
    if (d < 0 || d >= base) return false;
    n = n * static_cast<unsigned>(base) + static_cast<unsigned>(d);
  }
  *payload = n;
  return true;
}

}  // namespace

// The letters at p, the text ending at end (see parse/letters.h). A text that
// begins with none of the words is no numeral; one that begins with one but
// goes on is not taken whole (the C library reads the word, never a longer
// one). A payload, letters, digits and "_" in "nan(...)", is read here
// where numeric_payload can, else by the C library.
letters read_letters(const char *p, const char *end, uint64_t *payload) {
  const ptrdiff_t length = end - p;
  letters verdict = letters::rejected;
  if (begins_with(p, "inf")) {
    if ((begins_with(p + 3, "inity") ? 8 : 3) == length) verdict = letters::infinity;
  } else if (begins_with(p, "nan")) {
    if (length == 3) {
      verdict = letters::nan;
    } else if (p[3] == '(') {
      // Most often a number that ends the text but for the ")": one pass.
      if (length > 4 && end[-1] == ')' && numeric_payload(p + 4, end - 1, payload)) return letters::nan;
      // Without the ")" only "nan" is read.
      const char *q = p + 4;
      while (((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || (*q >= '0' && *q <= '9') || *q == '_') ++q;
      if (*q == ')') {
        // (A payload past the C library's number sets ERANGE, taken whole
        // or not.)
        if (!numeric_payload(p + 4, q, payload)) return letters::use_libc;
        return q + 1 == end ? letters::nan : letters::rejected;
      }
    }
  }
  return verdict == letters::rejected && !ascii_case_only ? letters::use_libc : verdict;
}

}  // namespace parse_detail

}  // namespace rix
