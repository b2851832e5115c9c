// What the floating formatters share: the locale's radix width and the
// pass that gives every finite value's text the full field width.
#ifndef RIX_FORMAT_PRINTF_FALLBACK_H
#define RIX_FORMAT_PRINTF_FALLBACK_H

#include <cstddef>

namespace rix {

// The fraction digits to print so that the text keeps its byte width: one
// fewer for each byte the current locale's radix character takes beyond one.
int fraction_digits(int digits);

// The text in buf[0, width) as printf left-aligned it. If it holds an "E",
// trailing blanks are removed and an exponent of at most short_digits digits
// is widened with leading zeros to end at buf[width - 1]. Touches nothing
// outside buf[0, width].
void fit_exponent(char *buf, size_t width, size_t short_digits);

}  // namespace rix

#endif
