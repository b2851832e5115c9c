// The route every floating parser takes: its own faster route wherever that
// gives the C library's result (parse/decimal.h, parse/hex.h,
// parse/letters.h), else the kind's C library conversion, with the
// whole-text rule and the mend for tiny hexadecimal results
// (parse/hex_exact.h).
#ifndef RIX_PARSE_DISPATCH_H
#define RIX_PARSE_DISPATCH_H

#include <cstring>

#include "float/float_bits.h"
#include "parse/decimal.h"
#include "parse/hex.h"
#include "parse/hex_exact.h"
#include "parse/letters.h"
#include "parse/verdict.h"
#include "parse/whole_text.h"
#include "platform/machine.h"

namespace rix {

// Built in each file that includes it, with the conversion known there.
namespace {

// The conversion, its whole-text rule, then the mend for tiny hex results;
// out of line, off the faster route (and a plain function of the text, as
// the hexadecimal route takes it).
template <class T, auto Convert>
__attribute__((noinline)) T parse_by_libc(const char *text) {
  const auto mended = [](const char *whole, char **end) {
    const T value = Convert(whole, end);
    return *end != nullptr && **end == '\0' ? mend_tiny_hex(whole, value) : value;
  };
  return parse_whole<T>(text, mended);
}

// The route of a text that is not null and whose numeral at p, past the
// white space and the sign (negative), is a decimal one (decimal_lead): the
// faster route wherever it gives the same, else the C library's. end is the
// text's terminator, or null where it is still to be found (by strlen);
// known is what the caller knows of the radix character.
template <class T, auto Convert>
__attribute__((noinline)) T parse_decimal_taken(const char *text, const char *p, bool negative, const char *end,
                                                radix_known known) {
  if (end == nullptr) end = text + std::strlen(text);
  T value = 0;
  const route_verdict verdict = parse_detail::parse_decimal(text, p, end, negative, known, &value);
  return value_by_verdict(verdict, value, text, parse_by_libc<T, Convert>);
}

// The route of a text whose numeral at p, past the white space and the
// sign (negative), is a hexadecimal one (hex_prefix): the hexadecimal
// route, which finds the terminator itself where end is null.
template <class T, auto Convert>
RIX_INLINE T parse_hex_taken(const char *text, const char *p, bool negative, const char *end, radix_known known) {
  return parse_hex_text<T>(text, p + 2, end, negative, known, parse_by_libc<T, Convert>);
}

// The route of every other text (see parse_other): inf, infinity and nan
// most often; out of line, apart from the numerals' route and the many
// registers it saves.
template <class T, auto Convert>
__attribute__((noinline)) T parse_other_taken(const char *text, const char *p, bool negative, const char *end,
                                              radix_known known) {
  if (end == nullptr) end = p + std::strlen(p);
  T value = 0;
  const route_verdict verdict = parse_other(p, end, negative, known, &value);
  return value_by_verdict(verdict, value, text, parse_by_libc<T, Convert>);
}

// From p, past any white space: the sign, then by a jump the hexadecimal
// route, the decimal one or the route of the rest, so that none pays for
// another's saved registers (and the hexadecimal one finds the terminator
// itself).
template <class T, auto Convert>
RIX_INLINE T parse_from(const char *text, const char *p, const char *end, radix_known known) {
  const bool negative = take_sign(&p);
  if (hex_prefix(p)) return parse_hex_taken<T, Convert>(text, p, negative, end, known);
  if (decimal_lead(p)) return parse_decimal_taken<T, Convert>(text, p, negative, end, known);
  return parse_other_taken<T, Convert>(text, p, negative, end, known);
}

// A text that may begin with white space (or is empty), out of line.
template <class T, auto Convert>
__attribute__((noinline)) T parse_after_white_space(const char *text, const char *end, radix_known known) {
  return parse_from<T, Convert>(text, skip_white_space(text), end, known);
}

// The route of every text. One that begins with a printable character
// (most do) makes no call before its jump, and so saves no register.
template <class T, auto Convert>
RIX_INLINE T parse_text(const char *text, const char *end, radix_known known) {
  if (text == nullptr) return T(0);
  if (may_begin_white_space(*text)) return parse_after_white_space<T, Convert>(text, end, known);
  return parse_from<T, Convert>(text, text, end, known);
}

}  // namespace

}  // namespace rix

#endif
