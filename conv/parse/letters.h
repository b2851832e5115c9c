// The route of inf, infinity and nan, and of every text that no numeral's
// route takes (parse/letters.cpp).
#ifndef RIX_PARSE_LETTERS_H
#define RIX_PARSE_LETTERS_H

#include <cstddef>
#include <cstdint>

#include "parse/numeral_lead.h"
#include "parse/verdict.h"
#include "platform/environment.h"
#include "platform/machine.h"

namespace rix {

namespace parse_detail {

// glibc reads inf, infinity and nan ignoring case as the C locale does
// (ASCII letters only), in every locale, also where the locale folds other
// letters (an 8-bit Turkish locale: I to dotless i, dotted I to i). Other C
// libraries are left to decide every text that is not one of the words in
// lower case.
#if defined(__GLIBC__)
constexpr bool ascii_case_only = true;
#else
constexpr bool ascii_case_only = false;
#endif

// The first n (at most 8) bytes at s as a number, the first lowest.
constexpr uint64_t bytes_of(const char *s, int n) {
  uint64_t word = 0;
  for (int i = n; i-- > 0;) word = word << 8 | static_cast<unsigned char>(s[i]);
  return word;
}

// What the letters at p are to the C library: inf or infinity, nan (with
// *payload, zero for none), no numeral taken whole, or its own to read (a
// NaN's payload that is not a number below 2^64, see parse/letters.cpp).
enum class letters { infinity, nan, rejected, use_libc };
letters read_letters(const char *p, const char *end, uint64_t *payload);

}  // namespace parse_detail

// Whether p, past the white space and the sign, begins with letters that
// may be inf, infinity or nan: "i" or "n" in either case.
RIX_INLINE bool letters_lead(const char *p) { return (*p | 0x20) == 'i' || (*p | 0x20) == 'n'; }

// The letters at p (letters_lead), past the white space and the sign
// (negative), the text ending at end: the whole words "inf", "nan" and
// "infinity" compared here at once, their bytes folded as the C library
// folds them (within the text and its terminator); every other form by
// read_letters. The value is made here, where it stays in a register.
template <class T>
RIX_INLINE route_verdict parse_letters(const char *p, const char *end, bool negative, T *value) {
  using namespace parse_detail;
  const ptrdiff_t length = end - p;
  letters verdict = letters::rejected;
  uint64_t payload = 0;
  if (ascii_case_only && length == 3) {
    const uint64_t word = load4_first_low(p) | 0x202020;
    if (word == bytes_of("inf", 3)) {
      verdict = letters::infinity;
    } else if (word == bytes_of("nan", 3)) {
      verdict = letters::nan;
    }
  } else if (ascii_case_only && length == 8 &&
             (load_first_low(p) | 0x2020202020202020) == bytes_of("infinity", 8)) {
    verdict = letters::infinity;
  } else {
    verdict = read_letters(p, end, &payload);
  }
  switch (verdict) {
    case letters::infinity: *value = infinity<T>(negative); return route_verdict::accepted;
    case letters::nan:
      // (Without a payload, the platform's own quiet NaN, whatever its encoding.)
      *value = payload == 0 ? not_a_number<T>(negative) : not_a_number<T>(negative, payload);
      return route_verdict::accepted;
    case letters::rejected: return route_verdict::rejected;
    case letters::use_libc: break;
  }
  return route_verdict::use_libc;
}

// The text at p, past the white space and the sign (negative), where it
// holds no decimal_lead nor "0x": letters (see parse_letters), the radix
// character where it is not ".", or no numeral. end is the terminator;
// known is what the caller knows of the radix character.
template <class T>
RIX_INLINE route_verdict parse_other(const char *p, const char *end, bool negative, radix_known known,
                                     T *value) {
  using namespace parse_detail;
  if (letters_lead(p)) return parse_letters(p, end, negative, value);
  // Anything else begins no numeral, unless it is the radix character.
  if (may_start_radix(*p) && !radix_is_point(known)) return route_verdict::use_libc;
  return route_verdict::rejected;
}

}  // namespace rix

#endif
