// The reading of a plain decimal numeral, digits[.digits][(e|E)[+-]digits]
// with "." as the radix character, as the C library's conversions read it:
// the pieces the common path reads it with (parse/decimal.h), and the whole
// of a longer one: the digits kept as integers, the decimal exponent, and
// where it ends.
#ifndef RIX_PARSE_DECIMAL_SCAN_H
#define RIX_PARSE_DECIMAL_SCAN_H

#include <cstdint>

#include "arith/powers_of_ten.h"
#include "arith/uint128.h"
#include "platform/machine.h"

namespace rix {

// A numeral's digits and exponent as the conversions use them.
struct decimal_numeral {
  // The value is (w * 10^low_digits + low) * 10^q: w holds the first 19
  // significant digits (or all of them), low the next low_digits (at most
  // 19), and when tail is set further nonzero digits make it a little larger.
  uint64_t w, low;
  int low_digits;
  int64_t q;
  bool tail;
  const char *digits_begin, *digits_end;  // the digits, with the radix point if any
  int64_t exponent;    // the explicit exponent

  // All kept digits as one integer, below 10^38.
  uint128 wide_w() const { return uint128(w) * ten.of[low_digits] + low; }
};

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The value of a digit character, computed unsigned (no sign extension).
inline uint64_t digit_value(char c) { return uint64_t{static_cast<unsigned char>(c)} - '0'; }

namespace scan_detail {

constexpr uint64_t zeros8 = 0x3030303030303030;

// The value of eight digits, the first in the lowest byte.
RIX_INLINE uint64_t eight_digits_value(uint64_t v) {
  v -= zeros8;
  v = v * 10 + (v >> 8);  // pairs of digits in every other byte
  return ((v & 0x000000ff000000ff) * (100 + (uint64_t{1000000} << 32)) +
          ((v >> 16) & 0x000000ff000000ff) * (1 + (uint64_t{10000} << 32))) >>
         32;
}

// The bytes of v (first byte lowest) that are not digits, as their top bits.
// Each byte is xor-ed with "0" (digits become 0 to 9), given its top bit
// so that subtracting 10 borrows from no neighbour, and is a digit when
// that subtraction clears the top bit and the xor had left it clear.
RIX_INLINE uint64_t non_digits(uint64_t v) {
  constexpr uint64_t tops = 0x8080808080808080, tens = 0x0a0a0a0a0a0a0a0a;
  const uint64_t x = v ^ zeros8;
  return (((x | tops) - tens) | x) & tops;
}

// The value of four digits, the first in the lowest byte: pairs of digits
// in bytes 0 and 2 (each below 100, so no byte carries), then joined.
RIX_INLINE uint32_t four_digits_value(uint32_t v) {
  v -= 0x30303030;
  v = v * 10 + (v >> 8);
  return (v & 0xff) * 100 + ((v >> 16) & 0xff);
}

// Whether the four bytes of v are digits: a byte above "9" gets its top bit
// from the addition, one below "0" (or above 0xb9) from the subtraction. A
// carry or borrow between bytes needs a byte that is no digit, so it flags
// nothing that is not flagged already.
RIX_INLINE bool four_digits(uint32_t v) { return (((v + 0x46464646) | (v - 0x30303030)) & 0x80808080) == 0; }

// The r (1 to 4) last bytes of v, the 4 that end a text, with "0"s in place
// of the bytes before them.
RIX_INLINE uint32_t last_four_padded(uint32_t v, int r) {
  const uint32_t before = static_cast<uint32_t>(uint64_t{0xffffffff} >> (8 * r));
  return (v & ~before) | (0x30303030 & before);
}

// 10^0 to 10^16.
inline constexpr exact_powers<uint64_t, 10, 17> small_ten{};

// The k (1 to 7) first bytes of v moved to its top bytes, with "0"s below.
RIX_INLINE uint64_t first_bytes_on_top(uint64_t v, int k) {
  const int shift = 8 * (8 - k);
  return v << shift | zeros8 >> (64 - shift);
}

// The r (1 to 7) last bytes of v, the 8 that end a text, with "0"s in place
// of the bytes before them: where those r are digits, eight_digits_value
// values them alone.
RIX_INLINE uint64_t last_bytes_padded(uint64_t v, int r) {
  const uint64_t before = ~uint64_t{0} >> (8 * r);
  return (v & ~before) | (zeros8 & before);
}

// The k (1 to 7) digits in the first bytes of v as a number, read as eight.
RIX_INLINE uint64_t first_digits_value(uint64_t v, int k) { return eight_digits_value(first_bytes_on_top(v, k)); }

// The digits that begin the 8 bytes v loaded at p, before its first byte
// that is no digit (others, from non_digits(v), is not 0), onto acc; where
// they end.
RIX_INLINE const char *digits_before(uint64_t v, uint64_t others, const char *p, uint64_t *acc) {
  const int k = trailing_zeros(others) / 8;  // 0 to 7
  if (k == 0) return p;
  *acc = *acc * small_ten.of[k] + first_digits_value(v, k);
  return p + k;
}

// The run of digits at p onto acc (past 19 digits acc wraps: the caller
// then reads them again): eight at a time while eight more bytes are
// digits, and the last ones from the same load, counted by its first byte
// that is no digit; one at a time where fewer than eight bytes are left
// (the terminator at end is no digit).
RIX_INLINE const char *accumulate(const char *p, const char *end, uint64_t *acc) {
  uint64_t w = *acc;
  while (end - p >= 8) {
    const uint64_t v = load_first_low(p);
    const uint64_t others = non_digits(v);
    if (others != 0) {
      *acc = w;
      return digits_before(v, others, p, acc);
    }
    w = w * 100000000 + eight_digits_value(v);
    p += 8;
  }
  for (; is_digit(*p); ++p) w = w * 10 + digit_value(*p);
  *acc = w;
  return p;
}

#if RIX_HAVE_SSE2
// The bytes of v that are digits, as bits (byte i, bit i): those that less
// "0" are at most 9, unsigned.
RIX_INLINE unsigned digit_bits(__m128i v) {
  const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
  return static_cast<unsigned>(_mm_movemask_epi8(bytes_at_most(d, 9)));
}

// 16 zero bytes, then 16 bytes of ones.
inline constexpr unsigned char zeros_then_ones[32] = {0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                                                       0,    0,    0,    0,    0,    0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                                       0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

// The 16 digits of v as a number, its first `zeros` bytes (0 to 16) taken
// as "0": digit pairs, then fours, then eights by multiply-adds of 16-bit
// lanes (every sum below 2^31), and the two eights joined.
RIX_INLINE uint64_t sixteen_digits_value(__m128i v, int zeros) {
  // The bytes kept, as the 16 of zeros_then_ones from 16 - zeros: one load.
  const __m128i kept = load16(zeros_then_ones + 16 - zeros);
  const __m128i d = _mm_and_si128(_mm_sub_epi8(v, _mm_set1_epi8('0')), kept);
  const __m128i zero = _mm_setzero_si128();
  const __m128i ten_one = _mm_set1_epi32(0x0001000a);
  const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(d, zero), ten_one),
                                        _mm_madd_epi16(_mm_unpackhi_epi8(d, zero), ten_one));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
  const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));
  const uint64_t both = static_cast<uint64_t>(_mm_cvtsi128_si64(eights));
  return (both & 0xffffffff) * 100000000 + (both >> 32);
}
#endif

#if RIX_HAVE_SSE2
// The digits from *p on onto acc, counted in the 16 bytes at window (*p less
// skip). True where that reads them all, with *p where they end; else *p
// is where the rest of them start: the window's end where they fill it, or
// *p itself where the text has too few bytes before their end.
RIX_INLINE bool sixteen_from(const char *window, int skip, const char **p, const char *begin, const char *end,
                             uint64_t *acc) {
  const __m128i bytes = load16(window);
  const int k = trailing_zeros(~uint64_t{digit_bits(bytes) >> skip});  // 0 to 16
  const char *digits_end = *p + k;
  if (digits_end - begin < 16) return false;
  const char *window_end = window + 16;
  if (digits_end != window_end) {
    *acc = *acc * small_ten.of[k] + sixteen_digits_value(load16(digits_end - 16), 16 - k);
    *p = digits_end;  // before a byte of the window that is no digit
    return true;
  }
  // Most often the digits fill the window from *p on: they end the text
  // (the window is its last 16 bytes) or take a whole window from *p. Then
  // k is 16 - skip and the window holds them, so their value waits neither
  // for k nor for another load.
  *acc = *acc * small_ten.of[16 - skip] + sixteen_digits_value(bytes, skip);
  *p = window_end;
  return window_end == end || !is_digit(*window_end);
}
#endif

#if RIX_HAVE_SSE2
// Past the run of digits at p, sixteen at a time.
inline const char *skip_digits(const char *p, const char *end) {
  for (; end - p >= 16; p += 16) {
    const unsigned digits = digit_bits(load16(p));
    if (digits != 0xffff) return p + trailing_zeros(~uint64_t{digits});
  }
  while (is_digit(*p)) ++p;
  return p;
}
#endif

// As accumulate, with the last digits (fewer than eight) from one 8-byte
// load as well: at p when 8 bytes remain there, else the 8 that end at end
// when the text [begin, end) has them, the ones before p shifted out. On
// x86-64, up to 16 digits at once where the text has 16 bytes: counted in
// the 16 from p (or the 16 that end at end), then valued in the 16 that end
// with them (the window itself where they fill it), the bytes before p
// taken as "0". (Two copies of that step: the one from p skips nothing,
// which leaves it fewer instructions.) Where a fraction alone has 20 digits
// or more, acc holds none of them past its 19th: the caller reads them
// again.
RIX_INLINE const char *accumulate_all(const char *p, const char *begin, const char *end, uint64_t *acc) {
#if RIX_HAVE_SSE2
  if (end - p >= 16) {
    const char *window_end = p + 16;
    if (sixteen_from(p, 0, &p, begin, end, acc)) return p;
    if (p == window_end) {
      // Sixteen digits and more: with three more, a numeral has more than
      // 19 digit characters, which the long route reads again from the
      // text, so past them the digits are only counted.
      for (int i = 0; i < 3 && is_digit(*p); ++i, ++p) *acc = *acc * 10 + digit_value(*p);
      return is_digit(*p) ? skip_digits(p, end) : p;
    }
  } else if (end - begin >= 16) {
    if (sixteen_from(end - 16, static_cast<int>(p - (end - 16)), &p, begin, end, acc)) return p;
  } else if (end - p > 8 && is_digit(p[8])) {
    // Nine to fourteen bytes left in a text of fewer than 16, nine digits
    // at least (fewer, as in %.9g's 1.23456789e-05, is the loop's): the 8
    // that end the text, and the m before them moved to the top of the 8
    // from p with "0"s below, make the 16-byte window that ends at end with
    // the bytes before p taken as "0". Where it is all digits they end the
    // text. Both loads lie in [p, end), and the text has at most 15 digits
    // in all, so acc does not wrap.
    const int m = static_cast<int>(end - p) - 8;  // 1 to 6
    const uint64_t head = first_bytes_on_top(load_first_low(p), m);
    const __m128i v = _mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<long long>(head)),
                                         _mm_cvtsi64_si128(static_cast<long long>(load_first_low(end - 8))));
    if (digit_bits(v) == 0xffff) {
      *acc = *acc * small_ten.of[end - p] + sixteen_digits_value(v, 0);
      return end;
    }
  }
#endif
  uint64_t w = *acc;
  uint64_t v = 0;
  for (;;) {
    if (end - p >= 8) {
      v = load_first_low(p);
    } else if (p < end && end - begin >= 8) {
      // The r bytes left are the top ones of the 8 that end at end. Where
      // they are all digits (the numeral ends with the text), they are
      // valued with "0"s in place of the bytes before them, with no shift
      // that waits for their count.
      const int r = static_cast<int>(end - p);
      const uint64_t raw = load_first_low(end - 8), padded = last_bytes_padded(raw, r);
      if (non_digits(padded) == 0) {
        *acc = w * small_ten.of[r] + eight_digits_value(padded);
        return end;
      }
      v = raw >> (8 * (8 - r));
    } else {
      for (; is_digit(*p); ++p) w = w * 10 + digit_value(*p);
      *acc = w;
      return p;
    }
    if (non_digits(v) != 0) break;
    w = w * 100000000 + eight_digits_value(v);
    p += 8;
    // Runs of whole blocks (the 16 fraction digits of %.17g, the 8 of
    // %.9g) end here, for less than another load costs.
    if (!is_digit(*p)) {
      *acc = w;
      return p;
    }
  }
  *acc = w;
  return digits_before(v, non_digits(v), p, acc);
}

// Past 10^17 the exponent is saturated: far beyond any count of digits a
// text can hold, and still far from overflowing q.
constexpr int64_t exponent_limit = 100000000000000000;

// Past the "0"s from p, eight at a time, up to end.
RIX_INLINE const char *skip_zeros(const char *p, const char *end) {
  while (end - p >= 8 && load_first_low(p) == zeros8) p += 8;
  while (p < end && *p == '0') ++p;
  return p;
}

// The optional exponent at p: its value, and where the numeral ends (the
// terminator stops every test here).
RIX_INLINE const char *scan_exponent(const char *p, int64_t *exponent, bool *saturated) {
  if ((*p | 0x20) != 'e') return p;
  const char *q = p + 1;
  const bool negative = *q == '-';
  if (*q == '+' || *q == '-') ++q;
  if (!is_digit(*q)) return p;  // an "e" without digits is not part of it
  // The first four digits need no check: they stay below 10^4.
  uint64_t value = digit_value(*q++);
  for (int i = 0; i < 3 && is_digit(*q); ++i, ++q) value = value * 10 + digit_value(*q);
  for (; is_digit(*q); ++q) {
    if (value >= static_cast<uint64_t>(exponent_limit)) {
      *saturated = true;
    } else {
      value = value * 10 + digit_value(*q);
    }
  }
  const int64_t magnitude = static_cast<int64_t>(value);
  *exponent = negative ? -magnitude : magnitude;
  return q;
}

// The significant digits of a numeral, from its first nonzero digit on
// (first is the end of its digits where every digit is 0).
struct significant_digits {
  const char *first;
  int64_t count;
};
RIX_INLINE significant_digits significant_digits_of(const char *begin, const char *integer_end, const char *radix_at,
                                                    const char *end) {
  const char *fraction = radix_at != nullptr ? radix_at + 1 : end;
  const char *p = skip_zeros(begin, integer_end);
  if (p != integer_end) return {p, (integer_end - p) + (end - fraction)};
  p = skip_zeros(fraction, end);
  return {p, end - p};
}
// The first 19 of them, or all, as w and the power of ten of the last of
// those plus exponent as q: the numeral's value is w * 10^q where it has
// at most 19, else in [w, w + 1] * 10^q.
void first_nineteen(const significant_digits &s, const char *integer_end, const char *radix_at, const char *end,
                    int64_t exponent, uint64_t *w, int64_t *q);

}  // namespace scan_detail

// The numeral whose digits run from begin to digits_end, more than 19 of
// them significant (s, from significant_digits_of), with the integer part
// ending at integer_end and the radix point, if any, at radix_at; exponent
// is its explicit exponent, as scan_exponent read it from digits_end.
decimal_numeral long_numeral(const char *begin, const scan_detail::significant_digits &s, const char *integer_end,
                             const char *radix_at, const char *digits_end, int64_t exponent);

// The value of the 20 to 38 digits [begin, end) that end a text, whose
// value modulo 2^64 is low_bits (as a reading of them that let it wrap
// leaves it).
uint128 long_integer_value(const char *begin, const char *end, uint64_t low_bits);

// Every digit of a numeral as one integer w (which starts at zero), and the
// power of ten it stands at; false past 800 digits.
class big_unsigned;
bool all_digits(const decimal_numeral &n, big_unsigned *w, int64_t *e10);

}  // namespace rix

#endif
