// The hexadecimal route: numerals read from their digits, which are bits, and
// rounded exactly.
#include "parse/hex.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "arith/round_half_even.h"
#include "parse/decimal_scan.h"
#include "parse/exact_operation.h"
#include "parse/hex_digits.h"
#include "parse/hex_exact.h"
#include "parse/numeral_lead.h"
#include "parse/verdict.h"

namespace rix {

namespace parse_detail {

namespace {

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
struct hex_leading_digits {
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
  hex_leading_digits<Word> head;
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
// long_hex for the shape printf_shape_hex leaves to it: a nonzero digit, the
// point, and 16 fraction digits in window (printf_shape_hex's), more digits
// after them. Those 17 are taken from the window, the rest from p + 18.
template <class Word>
RIX_INLINE bool long_printf_shape_hex(const char *text, const char *p, const char *end, int lead, uint64_t window,
                                 Word *n, int64_t *power) {
  hex_leading_digits<Word> head;
  head.take_digits(uint64_t(static_cast<unsigned>(lead)) << 60, 1);
  head.take_digits(window, 16);
  int64_t fraction_digits = 16;
  p = head.take_run(p + 18, text, end, &fraction_digits);
  return head.value_with_exponent(text, p, end, 4 * (1 - head.kept), n, power);
}
#endif

// A nonzero leading digit and a window of 16 fraction digits after it,
// which printf_shape_hex leaves to the long route; lead 0 where there are not.
struct printf_shape_rest {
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
bool printf_shape_hex(const char *p, const char *end, uint64_t *n, int64_t *power, printf_shape_rest *long_fraction) {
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

// acc * 2^power (acc nonzero, below 2^64 for the narrow kinds) as T in the
// current rounding mode, where that is the C library's result and needs
// no errno, or is zero far below the range; else use_libc.
template <class T>
RIX_INLINE route_verdict hex_value(uint128 acc, int64_t power, bool negative, T *value) {
  using layout = layout_of<T>;
  constexpr int precision = layout::precision;
  const int length = bit_length(acc);
  const int64_t top = power + length - 1;
  if (top > layout::max_exponent) return route_verdict::use_libc;
  if (top < layout::min_exponent) {
    // Below the smallest normal value: exact where no bit of acc lies
    // below the quantum (as printf prints subnormal values), which sets no
    // errno; zero with ERANGE, to nearest, below half the smallest
    // subnormal value. The rest is the C library's (then mended).
    if (power >= layout::quantum) {
      *value = layout::assemble(negative, acc << static_cast<int>(power - layout::quantum), layout::quantum);
      return route_verdict::accepted;
    }
    if (top <= layout::quantum - 2 && rounding_to_nearest()) {
      errno = ERANGE;
      *value = zero<T>(negative);
      return route_verdict::accepted;
    }
    return route_verdict::use_libc;
  }
  if constexpr (binary32_or_64<T>) {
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
      return route_verdict::accepted;
    }
  }
  const rounded_bits r = round_to_precision(acc, precision);
  if (r.inexact && !rounding_to_nearest()) return route_verdict::use_libc;
  const int64_t q = power + r.shift;  // a carry may take it past the range
  if (q + (precision - 1) > layout::max_exponent) return route_verdict::use_libc;
  *value = layout::assemble(negative, r.n, q);
  return route_verdict::accepted;
}

// A whole hexadecimal numeral that no route above reads, rounded from its
// digits where its value lies in the normal range; else use_libc.
template <class T>
RIX_INLINE route_verdict normal_hex(const char *text, T *value) {
  using layout = layout_of<T>;
  tiny_value n;
  int64_t q = 0;
  if (!round_normal_hex(text, layout::precision, layout::min_exponent, layout::max_exponent, &n, &q)) {
    return route_verdict::use_libc;
  }
  *value = layout::assemble(n.negative, from_halves(n.high, n.low), q);
  return route_verdict::accepted;
}

// A whole hexadecimal numeral from its digits (exact, as the C library
// must be for hexadecimal), in any shape but printf_shape_hex's and the longer
// one that begins as it does; text is the whole text. The narrow kinds keep
// 16 significant digits and the wide ones 32, past which the rest only tell
// whether the value is a little larger.
template <class T>
RIX_INLINE route_verdict parse_other_hex(const char *text, const char *digits, const char *end, bool negative,
                                         radix_known known, T *value) {
  if (no_hex_digit(digits)) return radix_is_point(known) ? route_verdict::rejected : route_verdict::use_libc;
  uint64_t acc = 0;
  int64_t power = 0;
  bool radix = true;
  if (short_hex(digits, end, &acc, &power, &radix) ||
      (binary32_or_64<T> && long_hex(text, digits, end, &acc, &power, &radix))) {
    if (radix && !radix_is_point(known)) return route_verdict::use_libc;
    return hex_value(uint128(acc), power, negative, value);
  }
  if constexpr (!binary32_or_64<T>) {
    uint128 wide = 0;
    if (long_hex(text, digits, end, &wide, &power, &radix)) {
      if (radix && !radix_is_point(known)) return route_verdict::use_libc;
      return hex_value(wide, power, negative, value);
    }
  }
  return normal_hex(text, value);
}

// parse_hex_text for every shape but printf_shape_hex's, which left
// long_fraction. The digits and the sign are found again from text, so that
// the arguments fit in registers and the call is a jump.
template <class T>
__attribute__((noinline)) T hex_of_other_shapes(const char *text, const char *end, radix_known known,
                                           printf_shape_rest long_fraction, T (*by_libc)(const char *)) {
  const char *digits = skip_white_space(text);
  const bool negative = take_sign(&digits);
  digits += 2;
  T value = 0;
  route_verdict verdict = route_verdict::use_libc;
  if (long_fraction.lead != 0) {
#if RIX_HAVE_SSE2
    // On from printf_shape_hex's window (the shape has a point).
    std::conditional_t<binary32_or_64<T>, uint64_t, uint128> n = 0;
    int64_t power = 0;
    if (!long_printf_shape_hex(text, digits, end, long_fraction.lead, long_fraction.window, &n, &power)) {
      verdict = normal_hex(text, &value);
    } else if (radix_is_point(known)) {
      verdict = hex_value(uint128(n), power, negative, &value);
    }
#endif
  } else {
    verdict = parse_other_hex(text, digits, end, negative, known, &value);
  }
  return value_by_verdict(verdict, value, text, by_libc);
}

}  // namespace parse_detail

// printf's shape here, every other one in hex_of_other_shapes, so that this
// common path keeps its numbers in registers. (A fraction that fills
// printf_shape_hex's window has more than 16 digits, too many for short_hex; the
// long route takes it on from there.)
template <class T>
T parse_hex_text(const char *text, const char *digits, const char *end, bool negative, radix_known known,
                 T (*by_libc)(const char *)) {
  using namespace parse_detail;
  if (end == nullptr) end = digits + std::strlen(digits);
  uint64_t n = 0;
  int64_t power = 0;
  printf_shape_rest long_fraction{0, 0};
  if (!printf_shape_hex(digits, end, &n, &power, &long_fraction)) {
    return hex_of_other_shapes(text, end, known, long_fraction, by_libc);
  }
  T value = 0;
  route_verdict verdict = route_verdict::use_libc;
  if (radix_is_point(known)) verdict = hex_value(uint128(n), power, negative, &value);
  return value_by_verdict(verdict, value, text, by_libc);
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
