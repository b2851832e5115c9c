#include "parse/fast_parse.h"

#include <cstddef>
#include <cstring>

#include "parse/exact_fallback.h"
#include "parse/hex_digits.h"
#include "parse/hex_exact.h"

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

// The letters at p, the text ending at end (see fast_parse.h). A text that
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

namespace {

// More than 38 significant digits, all of them in a big integer; out of
// line, so that the big integer stays off the common path's stack.
__attribute__((noinline)) bool round_all_digits(const decimal_numeral &n, int precision, uint128 *m, int64_t *q) {
  big_unsigned w(0);
  int64_t e10 = 0;
  return all_digits(n, &w, &e10) && round_to_binary(&w, e10, precision, m, q);
}

// The binary exponent at p, if any ("p" or "P", a sign, digits), where the
// text ends after it: its value (0 where there is none). False where the
// text goes on, and past 10^17, where the exponent is saturated: not its
// value, so not these routes'.
bool binary_exponent_ending(const char *p, const char *end, int64_t *exponent) {
  *exponent = 0;
  if (*p == 'p' || *p == 'P') {
    ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!is_digit(*p)) return false;
    int64_t value = 0;
    for (; is_digit(*p); ++p) {
      if (value >= 100000000000000000) return false;
      value = value * 10 + static_cast<int64_t>(digit_value(*p));
    }
    *exponent = negative ? -value : value;
  }
  return p == end;
}

// A hexadecimal numeral of at most 16 significant digits, from p (after
// "0x") to the end of the text: n * 2^power (n nonzero). False for
// anything else.
bool short_hex(const char *p, const char *end, uint64_t *n, int64_t *power, bool *radix) {
  // The digits shift into acc unchecked; past 16 of them (counted once
  // they end) the route declines, whatever acc then holds.
  uint64_t acc = 0;
  while (*p == '0') ++p;
  const char *first = p;
  for (int d; (d = hex_digit_value(static_cast<unsigned char>(*p))) >= 0; ++p) {
    acc = acc << 4 | static_cast<unsigned>(d);
  }
  ptrdiff_t kept = p - first;
  int64_t scale = 0;
  *radix = *p == '.';
  if (*p == '.') {
    const char *fraction = ++p;
    if (kept == 0) {
      // Leading zeros of a subnormal value's fraction, eight at a time.
      while (end - p >= 8 && load_first_low(p) == scan_detail::zeros8) p += 8;
      while (*p == '0') ++p;
    }
    const char *digits = p;
    p = accumulate_hex(p, end, &acc);
    kept += p - digits;
    scale = -4 * static_cast<int64_t>(p - fraction);
  }
  if (kept > 16) return false;
  if (acc == 0) return false;  // zero, or no digit at all
  int64_t exponent = 0;
  if (!binary_exponent_ending(p, end, &exponent)) return false;
  *n = acc;
  *power = scale + exponent;
  return true;
}

// The sign and 1 to 7 digits from q (after the "p") to end, the 8 bytes
// that end a text of at least 8: the exponent's value, from the 4 bytes
// that end it where it has at most 4 digits (every binary32 and binary64
// exponent), else from the 8, with "0"s in place of the bytes before the
// digits, with no branch on their count. False for any other shape.
RIX_INLINE bool short_binary_exponent(const char *q, const char *end, int64_t *exponent) {
  const bool negative = take_sign(&q);
  const ptrdiff_t count = end - q;
  if (static_cast<size_t>(count - 1) >= 7) return false;
  int64_t magnitude = 0;
  if (count <= 4) {
    const uint32_t padded = scan_detail::last_four_padded(load4_first_low(end - 4), static_cast<int>(count));
    if (!scan_detail::four_digits(padded)) return false;
    magnitude = scan_detail::four_digits_value(padded);
  } else {
    const uint64_t padded = scan_detail::last_bytes_padded(load_first_low(end - 8), static_cast<int>(count));
    if (scan_detail::non_digits(padded) != 0) return false;
    magnitude = static_cast<int64_t>(scan_detail::eight_digits_value(padded));
  }
  *exponent = negative ? -magnitude : magnitude;
  return true;
}

// A numeral's first significant hexadecimal digits, 16 in 64 bits or 32 in
// 128, and whether any digit after them is not zero.
template <class Word>
struct hex_head {
  static constexpr int limit = 2 * static_cast<int>(sizeof(Word));
  Word acc = 0;
  int kept = 0;
  bool sticky = false;

  // count digits, the first in the top nibble of v: onto acc while fewer
  // than limit are kept, the others into sticky.
  RIX_INLINE void take_digits(uint64_t v, int count) {
    const int k = kept + count <= limit ? count : limit - kept;
    if (k == 16) {
      acc = (limit == 16 ? Word(0) : acc << 32 << 32) | Word(v);
    } else if (k > 0) {
      acc = acc << (4 * k) | Word(v >> 1 >> (63 - 4 * k));
    }
    kept += k;
    const int rest = count - k;
    if (rest > 0) sticky |= ((v << (4 * k)) >> (4 * (16 - rest))) != 0;
  }

  // The run of digits from p, in a text that begins at begin. Returns where
  // it ends and adds its length to *count. On x86-64 sixteen bytes at a
  // time, the last ones from the 16 that end the text where it has them.
  RIX_INLINE const char *take_run(const char *p, const char *begin, const char *end, int64_t *count) {
    const char *start = p;
#if RIX_HAVE_SSE2
    for (;;) {
      if (end - p >= 16) {
        const hex_window w = read_hex_window(p);
        take_digits(w.value, w.count);
        p += w.count;
        if (w.count < 16) break;
      } else if (p < end && end - begin >= 16) {
        const int skip = static_cast<int>(p - (end - 16));
        const hex_window w = read_hex_window(end - 16, skip);
        take_digits(w.value << (4 * skip), w.count);
        p += w.count;
        break;
      } else {
        p = take_bytes(p);
        break;
      }
    }
#else
    (void)begin, (void)end;
    p = take_bytes(p);
#endif
    *count += p - start;
    return p;
  }

  // The kept digits (with sticky) as *n and *power, their last one 2^scale,
  // given the binary exponent at p, which ends the text.
  bool value_with_exponent(const char *text, const char *p, const char *end, int64_t scale, Word *n,
                           int64_t *power) const {
    int64_t exponent = 0;
    if (!((*p | 0x20) == 'p' && end - text >= 8 && short_binary_exponent(p + 1, end, &exponent)) &&
        !binary_exponent_ending(p, end, &exponent)) {
      return false;
    }
    *n = acc | Word(sticky ? 1u : 0u);
    *power = scale + exponent;
    return true;
  }

  // One digit at a time.
  const char *take_bytes(const char *p) {
    for (int d; (d = hex_digit_value(static_cast<unsigned char>(*p))) >= 0; ++p) {
      if (kept < limit) {
        acc = acc << 4 | Word(static_cast<unsigned>(d));
        ++kept;
      } else {
        sticky |= d != 0;
      }
    }
    return p;
  }
};

// A hexadecimal numeral of more than 16 significant digits, from p (after
// "0x") to the end of the text: as many of them as Word holds (16 or 32) as
// n, its lowest bit set where any later digit is not zero, and n * 2^power.
// Where digits are left out, n has at least 61 (or 125) significant bits:
// that rounds as the whole numeral does to 59 (or 123) bits or fewer, in
// every mode, and n * 2^power, if below a format's smallest normal value,
// has bits below its quantum (n has more bits than the precision). False
// for any other shape, and past an exponent of 10^17.
template <class Word>
bool long_hex(const char *text, const char *p, const char *end, Word *n, int64_t *power, bool *radix) {
  hex_head<Word> head;
  while (*p == '0') ++p;
  int64_t integer_digits = 0, fraction_digits = 0, skipped = 0;
  p = head.take_run(p, text, end, &integer_digits);
  *radix = *p == '.';
  if (*radix) {
    ++p;
    if (head.kept == 0) {
      const char *zeros = p;
      while (*p == '0') ++p;
      skipped = p - zeros;
    }
    p = head.take_run(p, text, end, &fraction_digits);
  }
  if (integer_digits + fraction_digits <= 16) return false;
  // The kept digits end 4 * (integer_digits - kept) bits above the point
  // (below it where that is negative), the skipped zeros further down.
  return head.value_with_exponent(text, p, end, 4 * (integer_digits - head.kept - skipped), n, power);
}

#if RIX_HAVE_SSE2
// long_hex for the shape printed_hex leaves to it: a nonzero digit, the
// point, and 16 fraction digits in window (printed_hex's), more digits
// after them. Those 17 are taken from the window, the rest from p + 18.
template <class Word>
RIX_INLINE bool long_printed_hex(const char *text, const char *p, const char *end, int lead, uint64_t window,
                                 Word *n, int64_t *power) {
  hex_head<Word> head;
  head.take_digits(uint64_t(static_cast<unsigned>(lead)) << 60, 1);
  head.take_digits(window, 16);
  int64_t fraction_digits = 16;
  p = head.take_run(p + 18, text, end, &fraction_digits);
  return head.value_with_exponent(text, p, end, 4 * (1 - head.kept), n, power);
}
#endif

// A nonzero leading digit and a window of 16 fraction digits after it,
// which printed_hex leaves to the long route; lead 0 where there are not.
struct long_printed {
  int lead;
  uint64_t window;
};

// The shape printf's "%a" gives, from p (after "0x") to the end of the
// text: a digit (0 for a subnormal value), the point, fewer than 16 digits
// and a binary exponent of 1 to 7 digits (below 10^7, far from
// saturating), as n * 2^power, n nonzero and below 2^64. False for any
// other shape (short_hex reads those), with *long_fraction set to the lead
// and the window where a nonzero digit and the point come before more than
// 15 digits: the long route goes on from there. Where the
// fraction and the exponent take at least 16 bytes, the fraction is read in
// one 16-byte window that holds its end, and the exponent's digits from the
// 8 bytes that end the text, "0"s in place of the bytes before them, with
// no branch on either count.
bool printed_hex(const char *p, const char *end, uint64_t *n, int64_t *power, long_printed *long_fraction) {
#if RIX_HAVE_SSE2
  const int lead = hex_digit_value(static_cast<unsigned char>(p[0]));
  if (lead < 0 || p[1] != '.' || end - (p + 2) < 16) return false;
  const hex_window fraction = read_hex_window(p + 2);
  const char *q = p + 2 + fraction.count;
  if (lead > 0 && fraction.count == 16) *long_fraction = {lead, fraction.value};
  if (fraction.count == 16 || (*q | 0x20) != 'p') return false;
  int64_t exponent = 0;
  if (!short_binary_exponent(q + 1, end, &exponent)) return false;
  *n = uint64_t(static_cast<unsigned>(lead)) << (4 * fraction.count) | top_digits(fraction);
  *power = exponent - 4 * fraction.count;
  return *n != 0;
#else
  (void)p, (void)end, (void)n, (void)power, (void)long_fraction;
  return false;
#endif
}

// Whether the hexadecimal digits at p (after "0x") hold no digit at all,
// before or after a point: then the C library reads the "0" only.
bool no_hex_digit(const char *p) {
  if (*p == '.') ++p;
  return hex_digit_value(static_cast<unsigned char>(*p)) < 0;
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
maybe_value<T> exact_short_value(uint64_t w, int64_t q, bool negative) {
  decimal_numeral n{nullptr, w, 0, 0, q, false, false, false, nullptr, nullptr, 0};
  return exact_value<T>(n, negative);
}

// Where short_value's normal, finite routes do not decide: the whole
// product, then exact integers.
template <class T>
rounded_value<T> short_value_rest(uint64_t w, int64_t q, bool negative) {
  using layout = layout_of<T>;
  const binary_format format{layout::precision, layout::quantum, layout::max_exponent};
  rounded_value<T> out{false, false, T(0)};
  rounded_binary r;
  bool decided;
  if constexpr (narrow<T>) {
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
    const maybe_value<T> exact = exact_short_value<T>(w, q, negative);
    out.ok = exact.ok;
    out.value = exact.value;
    return out;
  }
  out.ok = finish(r, negative, &out.value, &out.range_error);
  return out;
}

// x (nonzero) rounded to precision bits, to nearest with ties to even, as
// n * 2^shift with 2^(precision - 1) <= n < 2^precision; inexact where a
// dropped bit was not zero.
struct rounded_bits {
  uint128 n;
  int shift;
  bool inexact;
};
RIX_INLINE rounded_bits round_bits(uint128 x, int precision) {
  const int length = bit_length(x);
  if (length <= precision) return {x << (precision - length), length - precision, false};
  const int drop = length - precision;
  const uint128 rest = x & ((uint128(1) << drop) - 1), half = uint128(1) << (drop - 1);
  rounded_bits r{x >> drop, drop, rest != 0};
  if (rest > half || (rest == half && (low_half(r.n) & 1) != 0)) ++r.n;
  if ((r.n >> precision) != 0) {  // carried into the next power of two
    r.n >>= 1;
    ++r.shift;
  }
  return r;
}

// x (nonzero, below 2^127) as T, rounded to its precision, to nearest with
// ties to even; false where it is inexact in another rounding mode. Every
// kind's range holds every such x (binary32's reaches 2^128 - 2^104).
template <class T>
bool whole_integer(uint128 x, bool negative, T *value) {
  using layout = layout_of<T>;
  const rounded_bits r = round_bits(x, layout::precision);
  if (r.inexact && !rounding_to_nearest()) return false;
  *value = layout::assemble(negative, r.n, r.shift);
  return true;
}

// The value of a numeral of more than 19 significant digits as the C
// library rounds it (see short_value).
template <class T>
bool long_value(const decimal_numeral &n, bool negative, T *value, bool *range_error) {
  using layout = layout_of<T>;
  // Kept digits past the 19th that are all zeros, and no other digit after
  // them: a short numeral (1.25 written with 40 digits).
  if (!n.tail && n.low == 0) return short_value(n.w, n.q + n.low_digits, negative, value, range_error);
  // An integer of 20 to 38 digits, below 10^38 < 2^127: rounded from its
  // bits, far inside every wide kind's range.
  if constexpr (!narrow<T>) {
    if (!n.tail && n.q == 0) return whole_integer(n.wide_w(), negative, value);
  }
  bool done = false;
  if (!beyond_range(n.q, 38, negative, value, range_error, &done)) return false;
  if (done) return true;
  const binary_format format{layout::precision, layout::quantum, layout::max_exponent};
  const binary_decision d = narrow<T> ? narrow_long_to_binary(n, format) : wide_to_binary(n, format);
  if (!d.decided) {
    const maybe_value<T> exact = exact_value<T>(n, negative);
    *value = exact.value;
    return exact.ok;
  }
  return finish(d.result, negative, value, range_error);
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
// a look.
template <class T>
bool first_digits_decide(uint64_t w, int64_t q, bool negative, T *value, bool *range_error) {
  using layout = layout_of<T>;
  // w has 19 significant digits: the value lies in [10^(q + 18), 10^(q + 19)].
  bool done = false;
  if (!beyond_range(q + 18, 1, negative, value, range_error, &done)) return false;
  if (done) return true;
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

template <class T>
fast_parse parse_long_decimal(const char *begin, const char *integer_end, const char *radix_at,
                              const char *digits_end, const char *end, bool negative, bool point, radix_known known,
                              uint64_t low_bits, T *value) {
  // An integer of at most 38 digits ending the text: its value from its
  // first digits read again and its value modulo 2^64, rounded from its bits
  // (below 10^38 < 2^127, inside every kind's range).
  if (radix_at == nullptr && digits_end == end && digits_end - begin <= 38) {
    const uint128 x = long_integer_value(begin, digits_end, low_bits);
    if (x != 0) return whole_integer(x, negative, value) ? fast_parse::accepted : fast_parse::use_libc;
  }
  int64_t exponent = 0;
  bool saturated = false;
  const char *stop = scan_detail::scan_exponent(digits_end, &exponent, &saturated);
  const bool whole = stop == end;
  if (!whole && rejected_inside_range<T>(begin, integer_end, radix_at, stop, exponent, saturated, point)) {
    return fast_parse::rejected;
  }
  if (saturated || (radix_at != nullptr && !point) ||
      (radix_at == nullptr && !whole && may_start_radix(*stop) && !radix_is_point(known))) {
    return fast_parse::use_libc;
  }
  // The verdict on a nonzero numeral below 10^(q + digits) that round
  // gives the value of (and whether it sets ERANGE), as the C library's:
  // not taken whole and well inside the range, rejected with no errno to
  // find; else its errno, then its value where it is taken whole.
  const auto verdict = [&](int64_t q, int64_t digits, auto round) {
    using limits = decimal_limits<T>;
    if (!whole && q >= limits::normal && q + digits < limits::overflow) return fast_parse::rejected;
    T v = 0;
    bool range_error = false;
    if (!round(&v, &range_error)) return fast_parse::use_libc;
    if (range_error) errno = ERANGE;
    if (!whole) return fast_parse::rejected;
    *value = v;
    return fast_parse::accepted;
  };
  const scan_detail::significant_digits significant =
      scan_detail::significant_digits_of(begin, integer_end, radix_at, digits_end);
  // Every digit a zero, however many (0.000...0): zero with its sign, and
  // no errno, whatever the exponent below saturation.
  if (significant.count == 0) {
    if (!whole) return fast_parse::rejected;
    *value = zero<T>(negative);
    return fast_parse::accepted;
  }
  if (significant.count <= 19 || narrow<T>) {
    uint64_t w = 0;
    int64_t q = 0;
    scan_detail::first_nineteen(significant, integer_end, radix_at, digits_end, exponent, &w, &q);
    // At most 19 significant digits, leading zeros making up the rest (as
    // in %.25f's 0.0000000012345678901234568): exactly w * 10^q.
    if (significant.count <= 19) {
      return verdict(q, 19, [&](T *v, bool *range_error) { return short_value(w, q, negative, v, range_error); });
    }
    if constexpr (narrow<T>) {
      bool range_error = false;
      if (whole && first_digits_decide(w, q, negative, value, &range_error)) {
        if (range_error) errno = ERANGE;
        return fast_parse::accepted;
      }
    }
  }
  const decimal_numeral n =
      long_numeral(begin, significant, integer_end, radix_at, digits_end, stop, exponent, saturated);
  return verdict(n.q, 38, [&](T *v, bool *range_error) { return long_value(n, negative, v, range_error); });
}

// acc * 2^power (acc nonzero, below 2^64 for the narrow kinds) as T in the
// current rounding mode, where that is the C library's result and needs
// no errno, or is zero far below the range; else use_libc.
template <class T>
RIX_INLINE fast_parse hex_value(uint128 acc, int64_t power, bool negative, T *value) {
  using layout = layout_of<T>;
  constexpr int precision = layout::precision;
  const int length = bit_length(acc);
  const int64_t top = power + length - 1;
  if (top > layout::max_exponent) return fast_parse::use_libc;
  if (top < layout::min_exponent) {
    // Below the smallest normal value: exact where no bit of acc lies
    // below the quantum (as printf prints subnormal values), which sets no
    // errno; zero with ERANGE, to nearest, below half the smallest
    // subnormal value. The rest is the C library's (then mended).
    if (power >= layout::quantum) {
      *value = layout::assemble(negative, acc << static_cast<int>(power - layout::quantum), layout::quantum);
      return fast_parse::accepted;
    }
    if (top <= layout::quantum - 2 && rounding_to_nearest()) {
      errno = ERANGE;
      *value = zero<T>(negative);
      return fast_parse::accepted;
    }
    return fast_parse::use_libc;
  }
  if constexpr (narrow<T>) {
    if (rounds_to_itself<T>() && top < layout::max_exponent) {
      // acc * 2^power by the floating unit: acc, halved with a sticky bit
      // where it has 64 bits (precision + 2 bits keep the rounding), as a
      // signed integer, whose conversion is one rounding in the current
      // mode, then scaled on the exponent field, which is exact for a
      // normal result below the top binade (a carry stays finite).
      const uint64_t a = low_half(acc);
      const int halve = length == 64;
      const uint64_t x = (a >> halve) | (a & static_cast<uint64_t>(halve));
      *value = layout::scale_normal(signed_integer<T>(x, negative), power + halve);
      return fast_parse::accepted;
    }
  }
  const rounded_bits r = round_bits(acc, precision);
  if (r.inexact && !rounding_to_nearest()) return fast_parse::use_libc;
  const int64_t q = power + r.shift;  // a carry may take it past the range
  if (q + (precision - 1) > layout::max_exponent) return fast_parse::use_libc;
  *value = layout::assemble(negative, r.n, q);
  return fast_parse::accepted;
}

// A whole hexadecimal numeral that no route above reads, rounded from its
// digits where its value lies in the normal range; else use_libc.
template <class T>
RIX_INLINE fast_parse normal_hex(const char *text, T *value) {
  using layout = layout_of<T>;
  tiny_value n;
  int64_t q = 0;
  if (!round_normal_hex(text, layout::precision, layout::min_exponent, layout::max_exponent, &n, &q)) {
    return fast_parse::use_libc;
  }
  *value = layout::assemble(n.negative, from_halves(n.high, n.low), q);
  return fast_parse::accepted;
}

// A whole hexadecimal numeral from its digits (exact, as the C library
// must be for hexadecimal), in any shape but printed_hex's and the longer
// one that begins as it does; text is the whole text. The narrow kinds keep
// 16 significant digits and the wide ones 32, past which the rest only tell
// whether the value is a little larger.
template <class T>
RIX_INLINE fast_parse parse_other_hex(const char *text, const char *digits, const char *end, bool negative,
                                      radix_known known, T *value) {
  if (no_hex_digit(digits)) return radix_is_point(known) ? fast_parse::rejected : fast_parse::use_libc;
  uint64_t acc = 0;
  int64_t power = 0;
  bool radix = true;
  if (short_hex(digits, end, &acc, &power, &radix) ||
      (narrow<T> && long_hex(text, digits, end, &acc, &power, &radix))) {
    if (radix && !radix_is_point(known)) return fast_parse::use_libc;
    return hex_value(uint128(acc), power, negative, value);
  }
  if constexpr (!narrow<T>) {
    uint128 wide = 0;
    if (long_hex(text, digits, end, &wide, &power, &radix)) {
      if (radix && !radix_is_point(known)) return fast_parse::use_libc;
      return hex_value(wide, power, negative, value);
    }
  }
  return normal_hex(text, value);
}

// Every kind's instances.
#define RIX_PARSE_KIND(T)                                                                                \
  template fast_parse parse_long_decimal<T>(const char *, const char *, const char *, const char *, const char *, \
                                           bool, bool, radix_known, uint64_t, T *);                            \
  template maybe_value<T> exact_short_value<T>(uint64_t, int64_t, bool);                             \
  template rounded_value<T> short_value_rest<T>(uint64_t, int64_t, bool);
RIX_PARSE_KIND(float)
RIX_PARSE_KIND(double)
RIX_PARSE_KIND(long double)
#if !RIX_QUAD_IS_LONG_DOUBLE
RIX_PARSE_KIND(rix_quad)
#endif
#undef RIX_PARSE_KIND

// parse_hex_text for every shape but printed_hex's, which left
// long_fraction. The digits and the sign are found again from text, so that
// the arguments fit in registers and the call is a jump.
template <class T>
__attribute__((noinline)) T other_hex_text(const char *text, const char *end, radix_known known,
                                           long_printed long_fraction, T (*by_libc)(const char *)) {
  const char *digits = skip_white_space(text);
  const bool negative = take_sign(&digits);
  digits += 2;
  T value = 0;
  fast_parse verdict = fast_parse::use_libc;
  if (long_fraction.lead != 0) {
#if RIX_HAVE_SSE2
    // On from printed_hex's window (the shape has a point).
    std::conditional_t<narrow<T>, uint64_t, uint128> n = 0;
    int64_t power = 0;
    if (!long_printed_hex(text, digits, end, long_fraction.lead, long_fraction.window, &n, &power)) {
      verdict = normal_hex(text, &value);
    } else if (radix_is_point(known)) {
      verdict = hex_value(uint128(n), power, negative, &value);
    }
#endif
  } else {
    verdict = parse_other_hex(text, digits, end, negative, known, &value);
  }
  return value_of(verdict, value, text, by_libc);
}

}  // namespace parse_detail

// printf's shape here, every other one in other_hex_text, so that this
// common path keeps its numbers in registers. (A fraction that fills
// printed_hex's window has more than 16 digits, too many for short_hex; the
// long route takes it on from there.)
template <class T>
T parse_hex_text(const char *text, const char *digits, const char *end, bool negative, radix_known known,
                 T (*by_libc)(const char *)) {
  using namespace parse_detail;
  if (end == nullptr) end = digits + std::strlen(digits);
  uint64_t n = 0;
  int64_t power = 0;
  long_printed long_fraction{0, 0};
  if (!printed_hex(digits, end, &n, &power, &long_fraction)) {
    return other_hex_text(text, end, known, long_fraction, by_libc);
  }
  T value = 0;
  fast_parse verdict = fast_parse::use_libc;
  if (radix_is_point(known)) verdict = hex_value(uint128(n), power, negative, &value);
  return value_of(verdict, value, text, by_libc);
}

template float parse_hex_text<float>(const char *, const char *, const char *, bool, radix_known,
                                     float (*)(const char *));
template double parse_hex_text<double>(const char *, const char *, const char *, bool, radix_known,
                                       double (*)(const char *));
template long double parse_hex_text<long double>(const char *, const char *, const char *, bool, radix_known,
                                                 long double (*)(const char *));
#if !RIX_QUAD_IS_LONG_DOUBLE
template rix_quad parse_hex_text<rix_quad>(const char *, const char *, const char *, bool, radix_known,
                                           rix_quad (*)(const char *));
#endif

}  // namespace rix
