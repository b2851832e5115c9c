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
// general route. Out of line, off the common path.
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

// A decimal numeral at p (after the sign), read here while it has at most
// 19 digit characters, which is all most numerals have.
template <class T>
RIX_INLINE route_verdict parse_decimal(const char *text, const char *p, const char *end, bool negative, radix_known known,
                                    T *value) {
  // A text of at most seven bytes after the sign in one word (see
  // word_decimal), for binary32 and binary64.
  if constexpr (binary32_or_64<T>) {
    if (end - p <= 7) {
      const int length = static_cast<int>(end - p);
      const uint64_t v = short_text_word(p, length);
      const uint64_t others = scan_detail::non_digits(v);
      const int k = trailing_zeros(others) / 8;  // the first byte that is no digit
      if (k == length) {
        // A whole integer of at most seven digits, below 10^7 < 2^24, which
        // T holds exactly: converted exactly in every mode.
        const uint64_t w = scan_detail::eight_digits_value(scan_detail::first_bytes_on_top(v, length));
        *value = with_sign(negative, static_cast<T>(static_cast<int64_t>(w)));
        return route_verdict::accepted;
      }
      if (word_decimal(v, others, k, length, negative, known, value)) return route_verdict::accepted;
    } else if (end - p <= max_two_words) {
      if (two_word_decimal(p, end, negative, known, value)) return route_verdict::accepted;
    }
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
