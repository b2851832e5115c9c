// The decimal route's rarer cases, out of line: a numeral of more than 19
// digit characters, and what the short ladder's inline routes leave.
#include "parse/decimal.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "arith/round_half_even.h"
#include "parse/exact_fallback.h"

namespace rix {

namespace parse_detail {

namespace {

// More than 38 significant digits, all of them in a big integer; out of
// line, so that the big integer stays off the common path's stack.
__attribute__((noinline)) bool round_all_digits(const decimal_numeral &n, int precision, uint128 *m, int64_t *q) {
  big_unsigned w(0);
  int64_t e10 = 0;
  return all_digits(n, &w, &e10) && round_to_binary(&w, e10, precision, m, q);
}
}  // namespace

// Where the product cannot decide: exact integer rounding, to nearest, for
// a result well inside the normal range (the ends are the C library's).
template <class T>
maybe_value<T> exact_value(const decimal_numeral &n, bool negative) {
  using layout = layout_of<T>;
  const maybe_value<T> none{false, T(0)};
  if (!rounding_to_nearest()) return none;
  uint128 m = 0;
  int64_t q = 0;
  bool rounded = false;
  if (n.tail) {
    rounded = round_all_digits(n, layout::precision, &m, &q);
  } else {
    // Trailing zeros off first: an exact decimal such as 1.5000e3, the
    // common undecided case, then becomes an integer product.
    uint128 w = n.wide_w();
    int64_t e10 = n.q;
    while (e10 < 0 && w % 10 == 0) {
      w /= 10;
      ++e10;
    }
    rounded = round_to_binary(w, e10, layout::precision, &m, &q);
  }
  if (!rounded) return none;
  const int64_t top = q + layout::precision - 1;
  if (top <= layout::min_exponent || top > layout::max_exponent) return none;
  return maybe_value<T>{true, layout::assemble(negative, m, q)};
}

template <class T>
rounded_value<T> whole_product_or_exact(uint64_t w, int64_t q, bool negative) {
  using layout = layout_of<T>;
  const binary_format format{layout::precision, layout::quantum, layout::max_exponent};
  rounded_value<T> out{false, false, T(0)};
  rounded_binary r;
  bool decided;
  if constexpr (binary32_or_64<T>) {
    decided = binary_detail::round_short(w, narrow_power_of_five(static_cast<int>(q)), q, format, &r);
  } else {
    // A binary value's exact decimal, such as 2.5 or 0.125, which the
    // truncated power leaves just below it, undecided: where 5^-q (q from
    // -27 on, 5^27 < 2^64) divides w, w * 10^q is m = w / 5^-q times 2^q,
    // exact (m < 2^64 has at most precision bits, and m * 2^q >= 2^-27 is
    // normal) in every rounding mode.
    if (q < 0 && q >= -27 && w % five.of[-q] == 0) {
      const uint64_t m = w / five.of[-q];
      const int length = bit_length(m);
      out.ok = true;
      out.value = layout::assemble(negative, uint128(m) << (layout::precision - length), q + length - layout::precision);
      return out;
    }
    const binary_decision d = wide_short_to_binary(w, q, format);
    decided = d.decided;
    r = d.result;
  }
  if (!decided) {
    const maybe_value<T> exact = exact_value<T>(decimal_numeral{w, 0, 0, q, false, nullptr, nullptr, 0}, negative);
    out.ok = exact.ok;
    out.value = exact.value;
    return out;
  }
  out.ok = rounded_binary_value(r, negative, &out.value, &out.range_error);
  return out;
}

// x (nonzero, below 2^127) as T, rounded to its precision, to nearest with
// ties to even; false where it is inexact in another rounding mode. Every
// kind's range holds every such x (binary32's reaches 2^128 - 2^104).
template <class T>
bool whole_integer(uint128 x, bool negative, T *value) {
  using layout = layout_of<T>;
  const rounded_bits r = round_to_precision(x, layout::precision);
  if (r.inexact && !rounding_to_nearest()) return false;
  *value = layout::assemble(negative, r.n, r.shift);
  return true;
}

// The value of a numeral of more than 19 significant digits as the C
// library rounds it (see short_value): its kept digits past the 19th all
// zeros, by the short ladder; a wide kind's integer of 20 to 38 digits from
// its bits; far past the range; the 128 x 128-bit product where it decides;
// else exact integers, to nearest. False where that is the C library's to
// say. Test: ParseLongDecimal.LongIntegersAndLongZeros, the oracle's long
// numerals.
template <class T>
bool long_value(const decimal_numeral &n, bool negative, T *value, bool *range_error) {
  using layout = layout_of<T>;
  // Kept digits past the 19th that are all zeros, and no other digit after
  // them: a short numeral (1.25 written with 40 digits).
  if (!n.tail && n.low == 0) return short_value(n.w, n.q + n.low_digits, negative, value, range_error);
  // An integer of 20 to 38 digits, below 10^38 < 2^127: rounded from its
  // bits, far inside every wide kind's range.
  if constexpr (!binary32_or_64<T>) {
    if (!n.tail && n.q == 0) return whole_integer(n.wide_w(), negative, value);
  }
  if (const step s = far_past_range(n.q, 38, negative, value, range_error); s != step::next) return s == step::value;
  const binary_format format{layout::precision, layout::quantum, layout::max_exponent};
  const binary_decision d = binary32_or_64<T> ? narrow_long_to_binary(n, format) : wide_to_binary(n, format);
  if (!d.decided) {
    const maybe_value<T> exact = exact_value<T>(n, negative);
    *value = exact.value;
    return exact.ok;
  }
  return rounded_binary_value(d.result, negative, value, range_error);
}

namespace {

// w * 10^q (0 < w < 2^64) rounded to nearest, ties to even, from the whole
// product, where that is a normal, finite value and the product decides it.
// Out of line: the common path keeps only the shortest route.
__attribute__((noinline)) bool nearest_normal_whole(uint64_t w, const scaled_power<2> &power, int64_t q,
                                                   binary_format format, int64_t max_q, uint64_t *n,
                                                   int64_t *result_q) {
  rounded_binary r;
  // Normal where the unrounded value is (its leading bit at or above the
  // smallest normal power), finite where the result's exponent is in range.
  const int64_t min_exponent = format.quantum + format.precision - 1;
  if (!binary_detail::round_short(w, power, q, format, &r) || r.top < min_exponent || r.q > max_q) return false;
  *n = low_half(r.n);
  *result_q = r.q;
  return true;
}
// The same by the shortest route where it decides, else from the whole
// product. A numeral that prints a binary value to more digits than it
// needs takes the second most often: its first 19 digits lie just below
// that value, their bits below the round bit all ones.
RIX_INLINE bool nearest_normal(uint64_t w, const scaled_power<2> &power, int64_t q, binary_format format,
                               int64_t max_q, uint64_t *n, int64_t *result_q) {
  return binary_detail::round_short_normal(w, power, q, format, max_q, n, result_q) ||
         nearest_normal_whole(w, power, q, format, max_q, n, result_q);
}

}  // namespace

// The common case of a long numeral for the narrow kinds: its value lies in
// [w, w + 1] * 10^q (w its first 19 significant digits), and rounding is
// monotonic, so where w * 10^q and (w + 1) * 10^q round to the same normal
// value, so does the numeral; and where [w, w + 1] * 10^q lies far beyond
// either end of the range, it is infinity or zero (*range_error set). False
// where the two ends differ, or where the range or the rounding mode needs
// a look. Test: ParseLongDecimal.LongNumeralsAtTheEndsOfWhatTheirFirstDigitsDecide,
// ParseLongDecimal.BinaryValuesPrintedToMoreDigitsThanTheyNeed.
template <class T>
bool first_digits_decide(uint64_t w, int64_t q, bool negative, T *value, bool *range_error) {
  using layout = layout_of<T>;
  // w has 19 significant digits: the value lies in [10^(q + 18), 10^(q + 19)].
  if (const step s = far_past_range(q + 18, 1, negative, value, range_error); s != step::next) return s == step::value;
  const scaled_power<2> power = narrow_power_of_five(static_cast<int>(q));
  const binary_format format{layout::precision, layout::quantum, layout::max_exponent};
  constexpr int64_t max_q = layout::max_exponent - layout::precision + 1;
  uint64_t low_n = 0, high_n = 0;
  int64_t low_q = 0, high_q = 0;
  if (!nearest_normal(w, power, q, format, max_q, &low_n, &low_q) ||
      !nearest_normal(w + 1, power, q, format, max_q, &high_n, &high_q) || low_n != high_n || low_q != high_q ||
      !rounding_to_nearest()) {
    return false;
  }
  *value = layout::assemble(negative, low_n, low_q);
  return true;
}

// A long numeral not taken whole (it stops at stop, its exponent read)
// whose first digit is not zero, with "." as the radix character where it
// has one, is rejected unread when its value, at least 10^(L - 1 + e) and
// below 10^(L + e) for L integer digits and exponent e, lies well inside
// the range, where the C library sets no errno. False where the digits
// must be read.
template <class T>
bool rejected_inside_range(const char *begin, const char *integer_end, const char *radix_at, const char *stop,
                           int64_t exponent, bool saturated, bool point) {
  using limits = decimal_limits<T>;
  const int64_t length = integer_end - begin;
  return !saturated && length > 0 && *begin != '0' && length - 1 + exponent >= limits::normal &&
         length + exponent < limits::overflow && !may_start_radix(*stop) && (radix_at == nullptr || point);
}

// The long ladder: takes a decimal numeral of more than 19 digit
// characters (its digits from begin to digits_end, the text ending at end;
// low_bits its digits' value modulo 2^64 where it has no point); gives the
// C library's verdict, value and errno. In order:
//   1. an integer of at most 38 digits that ends the text: from its bits
//      (whole_integer);
//   2. a numeral not taken whole, well inside the range: rejected unread
//      (rejected_inside_range);
//   3. zeros alone: zero;
//   4. at most 19 significant digits: the short ladder (short_value);
//   5. binary32 and binary64: its first 19 digits, where they decide
//      (first_digits_decide);
//   6. its first 38 digits (long_value): far past the range, the 128-bit
//      product, else exact integers.
// Declines to the C library where the radix character or a saturated
// exponent needs it. Test: ParseLongDecimal.LongIntegersAndLongZeros,
// ParseLongDecimal.LongNumeralsAtTheEndsOfWhatTheirFirstDigitsDecide,
// ParseFloat.RejectedNumeralsSetErrnoByTheirRange.
template <class T>
route_verdict parse_long_decimal(const char *begin, const char *integer_end, const char *radix_at,
                                 const char *digits_end, const char *end, bool negative, bool point, radix_known known,
                                 uint64_t low_bits, T *value) {
  // An integer of at most 38 digits ending the text: its value from its
  // first digits read again and its value modulo 2^64, rounded from its bits
  // (below 10^38 < 2^127, inside every kind's range).
  if (radix_at == nullptr && digits_end == end && digits_end - begin <= 38) {
    const uint128 x = long_integer_value(begin, digits_end, low_bits);
    if (x != 0) return whole_integer(x, negative, value) ? route_verdict::accepted : route_verdict::use_libc;
  }
  int64_t exponent = 0;
  bool saturated = false;
  const char *stop = scan_detail::scan_exponent(digits_end, &exponent, &saturated);
  const bool whole = stop == end;
  if (!whole && rejected_inside_range<T>(begin, integer_end, radix_at, stop, exponent, saturated, point)) {
    return route_verdict::rejected;
  }
  if (saturated || (radix_at != nullptr && !point) ||
      (radix_at == nullptr && !whole && may_start_radix(*stop) && !radix_is_point(known))) {
    return route_verdict::use_libc;
  }
  // The verdict on a nonzero numeral below 10^(q + digits) that round
  // gives the value of (and whether it sets ERANGE), as the C library's:
  // not taken whole and well inside the range, rejected with no errno to
  // find; else its errno, then its value where it is taken whole.
  const auto verdict = [&](int64_t q, int64_t digits, auto round) {
    using limits = decimal_limits<T>;
    if (!whole && q >= limits::normal && q + digits < limits::overflow) return route_verdict::rejected;
    T v = 0;
    bool range_error = false;
    if (!round(&v, &range_error)) return route_verdict::use_libc;
    if (range_error) errno = ERANGE;
    if (!whole) return route_verdict::rejected;
    *value = v;
    return route_verdict::accepted;
  };
  const scan_detail::significant_digits significant =
      scan_detail::significant_digits_of(begin, integer_end, radix_at, digits_end);
  // Every digit a zero, however many (0.000...0): zero with its sign, and
  // no errno, whatever the exponent below saturation.
  if (significant.count == 0) {
    if (!whole) return route_verdict::rejected;
    *value = zero<T>(negative);
    return route_verdict::accepted;
  }
  if (significant.count <= 19 || binary32_or_64<T>) {
    uint64_t w = 0;
    int64_t q = 0;
    scan_detail::first_nineteen(significant, integer_end, radix_at, digits_end, exponent, &w, &q);
    // At most 19 significant digits, leading zeros making up the rest (as
    // in %.25f's 0.0000000012345678901234568): exactly w * 10^q.
    if (significant.count <= 19) {
      return verdict(q, 19, [&](T *v, bool *range_error) { return short_value(w, q, negative, v, range_error); });
    }
    if constexpr (binary32_or_64<T>) {
      bool range_error = false;
      if (whole && first_digits_decide(w, q, negative, value, &range_error)) {
        if (range_error) errno = ERANGE;
        return route_verdict::accepted;
      }
    }
  }
  const decimal_numeral n = long_numeral(begin, significant, integer_end, radix_at, digits_end, exponent);
  return verdict(n.q, 38, [&](T *v, bool *range_error) { return long_value(n, negative, v, range_error); });
}

// Every kind's instances.
#define RIX_PARSE_KIND(T)                                                                                       \
  template route_verdict parse_long_decimal<T>(const char *, const char *, const char *, const char *, const char *, \
                                               bool, bool, radix_known, uint64_t, T *);                            \
  template rounded_value<T> whole_product_or_exact<T>(uint64_t, int64_t, bool);
RIX_PARSE_KIND(float)
RIX_PARSE_KIND(double)
RIX_PARSE_KIND(long double)
#if !RIX_QUAD_IS_LONG_DOUBLE
RIX_PARSE_KIND(rix_quad)
#endif
#undef RIX_PARSE_KIND

}  // namespace parse_detail

}  // namespace rix
