// The route every floating parser takes: its own faster route wherever that
// gives the C library's result (fast_parse.h), else the kind's C library
// conversion, with the whole-text rule and the mend for tiny hexadecimal
// results (float_bits.h).
#ifndef RIX_PARSE_ROUTE_H
#define RIX_PARSE_ROUTE_H

#include "fast_parse.h"
#include "float_bits.h"
#include "platform.h"
#include "whole_text.h"

namespace rix {

// Built in each file that includes it, with the conversion known there.
namespace {

// The conversion, its whole-text rule, then the mend for tiny hex results;
// out of line, off the faster route.
template <class Layout, class T, class Convert>
__attribute__((noinline)) T parse_by_libc(const char *text, Convert convert) {
  const auto mended = [convert](const char *whole, char **end) {
    const T value = convert(whole, end);
    return *end != nullptr && **end == '\0' ? mend_tiny_hex<Layout>(whole, value) : value;
  };
  return parse_whole<T>(text, mended);
}

// The faster route wherever it gives the same; end_of(text) is the
// terminator of a text that is not null, and known is what the caller
// knows of the radix character.
template <class Layout, class T, class End, class Convert>
RIX_INLINE T parse_decimal_first(const char *text, End end_of, radix_known known, Convert convert) {
  T value = 0;
  if (text != nullptr) {
    switch (parse_fast(text, end_of(text), known, &value)) {
      case fast_parse::accepted: return value;
      case fast_parse::rejected: return T(0);
      case fast_parse::use_libc: break;
    }
  }
  return parse_by_libc<Layout, T>(text, convert);
}

}  // namespace

}  // namespace rix

#endif
