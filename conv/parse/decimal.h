// The decimal route: a numeral of at most 19 digit characters read and
// valued here (parse/short_words.h, parse/short_ladder.h), a longer one out
// of line (parse/long_decimal.cpp).
#ifndef RIX_PARSE_DECIMAL_H
#define RIX_PARSE_DECIMAL_H

#include <cerrno>
#include <cstdint>

#include "parse/decimal_limits.h"
#include "parse/decimal_scan.h"
#include "parse/exact_operation.h"
#include "parse/far_range.h"
#include "parse/numeral_lead.h"
#include "parse/short_ladder.h"
#include "parse/short_words.h"
#include "parse/verdict.h"
#include "platform/environment.h"

namespace rix {

// Whether p, past the white space and the sign, begins with what may be a
// decimal numeral: a digit or a point (hexadecimal ones, "0x", aside).
RIX_INLINE bool decimal_lead(const char *p) { return is_digit(*p) || *p == '.'; }

namespace parse_detail {

template <class T>
route_verdict parse_long_decimal(const char *begin, const char *integer_end, const char *radix_at,
                                 const char *digits_end, const char *end, bool negative, bool point, radix_known known,
                                 uint64_t low_bits, T *value);

// A numeral w * 10^q (w below 10^19) that the text goes on past: rejected,
// with errno as the C library sets it for the numeral it read, which a
// value well inside the range never sets; near either end, from the
// general route. Out of line, off the common path. Bound: decimal_limits'
// normal and overflow; test: ParseFloat.RejectedNumeralsSetErrnoByTheirRange.
template <class T>
__attribute__((noinline)) route_verdict partial_numeral(uint64_t w, int64_t q, bool negative) {
  using limits = decimal_limits<T>;
  if (w == 0 || (q >= limits::normal && q + 19 < limits::overflow)) return route_verdict::rejected;
  T v = 0;
  bool range_error = false;
  const step far = far_past_range(q, 19, negative, &v, &range_error);
  if (far == step::libc) return route_verdict::use_libc;
  if (far == step::next) {
    const rounded_value<T> rest = whole_product_or_exact<T>(w, q, negative);
    if (!rest.ok) return route_verdict::use_libc;
    range_error = rest.range_error;
  }
  if (range_error) errno = ERANGE;
  return route_verdict::rejected;
}

// The decimal route: takes a decimal numeral at p (past the sign) of the
// text ending at end; gives the C library's verdict, its value and errno.
// In order:
//   1. binary32 and binary64 texts of up to 12 bytes, read as words
//      (by_words);
//   2. the digits read once, the first 19 of them into w, eight at a time;
//      a whole integer of at most 19 digits (integer_value);
//   3. more than 19 digits: out of line (parse_long_decimal);
//   4. the exponent; a numeral the text goes on past (partial_numeral);
//   5. zero, then w * 10^q by the kind's short ladder (short_value).
// Any step may decline to the C library.
template <class T>
RIX_INLINE route_verdict parse_decimal(const char *text, const char *p, const char *end, bool negative,
                                       radix_known known, T *value) {
  if constexpr (binary32_or_64<T>) {
    if (by_words(p, end, negative, known, value)) return route_verdict::accepted;
  }
  const char *start = p;
  uint64_t w = 0;
  // Most integer parts are short: their first digits one at a time, any
  // further ones eight at a time.
  for (int i = 0; i < 4 && is_digit(*p); ++i, ++p) w = w * 10 + digit_value(*p);
  if (is_digit(*p)) p = scan_detail::accumulate(p, end, &w);
  const char *integer_end = p;
  int64_t fraction = 0;
  const bool radix = *p == '.';
  // Whether the point is the radix character: asked as soon as the point is
  // read, so that the C library's answer, a chain of dependent loads, is
  // worked out while the digits are read.
  bool point = false;
  if (radix) {
    point = radix_is_point(known);
    const char *f = p + 1;
    if (end - text >= 8) {
      p = scan_detail::accumulate_all(f, text, end, &w);
    } else {  // a text too short for an 8-byte load
      for (p = f; is_digit(*p); ++p) w = w * 10 + digit_value(*p);
    }
    fraction = p - f;
  } else if (p == end && p - start <= 19) {
    // A whole integer (it begins with a digit) of at most 19 digit characters.
    if (integer_value(w, negative, value)) return route_verdict::accepted;
  }
  const int64_t count = (integer_end - start) + fraction;
  // No digit: the point alone. (Asked again rather than taken from point,
  // which measured slower on the common path through its code's layout.)
  if (count == 0) return radix_is_point(known) ? route_verdict::rejected : route_verdict::use_libc;
  if (count > 19) {
    return out_of_line(value, [=](T *v) {
      return parse_long_decimal(start, integer_end, radix ? integer_end : nullptr, p, end, negative, point, known, w,
                                v);
    });
  }
  int64_t exponent = 0;
  bool saturated = false;
  const char *stop = scan_detail::scan_exponent(p, &exponent, &saturated);
  if (saturated || (radix && !point)) return route_verdict::use_libc;
  const int64_t q = exponent - fraction;
  if (stop != end) {
    // (A whole numeral ends at the terminator, which starts no radix character.)
    if (!radix && may_start_radix(*stop) && !radix_is_point(known)) return route_verdict::use_libc;
    return partial_numeral<T>(w, q, negative);
  }
  if (w == 0) {
    *value = zero<T>(negative);
    return route_verdict::accepted;
  }
  T v = 0;
  bool range_error = false;
  if (!short_value(w, q, negative, &v, &range_error)) return route_verdict::use_libc;
  *value = v;
  if (range_error) errno = ERANGE;
  return route_verdict::accepted;
}

}  // namespace parse_detail

}  // namespace rix

#endif
