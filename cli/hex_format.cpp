#include "hex_format.h"

#include <cstring>

#include "format/digit_pairs.h"
#include "platform/machine.h"

#if RIX_HAVE_SSE2
#include <emmintrin.h>
#endif

namespace rixhex {

namespace {

const char hex_digits[] = "0123456789abcdef";

#if !RIX_HAVE_SSE2
// The 8 hexadecimal digits of x, most significant first, as 8 bytes (the
// first lowest): each nibble spread to a byte of its own, the bytes put in
// reading order, then 0-9 made "0"-"9" and 10-15 made "a"-"f" (the bytes
// of 10 and more are those that adding 6 carries into their bit 4).
uint64_t hex_chars(uint32_t x) {
  uint64_t v = x;
  v = (v | v << 16) & 0x0000ffff0000ffff;
  v = (v | v << 8) & 0x00ff00ff00ff00ff;
  v = (v | v << 4) & 0x0f0f0f0f0f0f0f0f;  // nibble i in byte i
  v = __builtin_bswap64(v);                // nibble 7 - i in byte i
  const uint64_t letters = ((v + 0x0606060606060606) >> 4) & 0x0101010101010101;
  return v + 0x3030303030303030 + letters * ('a' - '0' - 10);
}
#endif

// The 16 hexadecimal digits of x, most significant first, stored at out.
void store_hex_digits(char *out, uint64_t x) {
#if RIX_HAVE_SSE2
  // In an SSE2 register: the bytes in reading order, each split into its
  // two nibbles, high first; then 0-9 made "0"-"9" and 10-15 made "a"-"f".
  const __m128i bytes = _mm_cvtsi64_si128(static_cast<long long>(__builtin_bswap64(x)));
  const __m128i low_nibbles = _mm_set1_epi8(0x0f);
  const __m128i nibbles = _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(bytes, 4), low_nibbles),
                                            _mm_and_si128(bytes, low_nibbles));
  const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8('a' - '0' - 10));
  _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                   _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), letters));
#else
  rix::store_first_low(out, hex_chars(static_cast<uint32_t>(x >> 32)));
  rix::store_first_low(out + 8, hex_chars(static_cast<uint32_t>(x)));
#endif
}

// The sign column's byte, computed rather than chosen by a branch: in a
// stream the sign is as random as the input.
uint64_t sign_byte(bool negative) { return ' ' + uint64_t{negative} * ('-' - ' '); }

// The sign column, "0x", the leading digit and the point, as the first
// five bytes of a word (the first lowest).
uint64_t line_start(bool negative, char leading) {
  return sign_byte(negative) | uint64_t{'0'} << 8 | uint64_t{'x'} << 16 |
         uint64_t{static_cast<unsigned char>(leading)} << 24 | uint64_t{'.'} << 32;
}

// The sign column, then inf or nan and the newline, as the first five
// bytes of a word.
uint64_t special_word(bool negative, bool nan) {
  const uint64_t name = nan ? uint64_t{'n'} | uint64_t{'a'} << 8 | uint64_t{'n'} << 16
                            : uint64_t{'i'} | uint64_t{'n'} << 8 | uint64_t{'f'} << 16;
  return sign_byte(negative) | name << 8 | uint64_t{'\n'} << 32;
}

size_t special_line(char *out, bool negative, bool nan) {
  rix::store_first_low(out, special_word(negative, nan));
  return 5;
}

// The two digits of v < 100 as two bytes, the first lowest.
uint64_t pair_chars(unsigned v) {
  const char *pair = rix::pairs.of + 2 * v;
  return uint64_t{static_cast<unsigned char>(pair[0])} | uint64_t{static_cast<unsigned char>(pair[1])} << 8;
}

// The sign column, then inf or nan; or "0x", the leading digit and the
// point, then the digits of the fraction (count nibbles, most significant
// first, trailing zeros dropped), "p" and the binary exponent.
size_t write_line(char *out, bool negative, bool special, bool nan, char leading, const uint64_t *words,
                  size_t nibbles, long exponent) {
  if (special) return special_line(out, negative, nan);
  rix::store_first_low(out, line_start(negative, leading));
  char *p = out + 5;
  // words holds the fraction left-aligned, 16 nibbles a word.
  size_t count = nibbles;
  for (size_t w = (nibbles + 15) / 16; w-- > 0;) {
    if (words[w] != 0) {
      count = 16 * w + 16 - static_cast<size_t>(__builtin_ctzll(words[w])) / 4;
      break;
    }
    count = 16 * w;
  }
  // The digits sixteen at a time, as far as nibbles reach; the ones past
  // count are then overwritten.
  for (size_t w = 0; w < (nibbles + 15) / 16; ++w) store_hex_digits(p + 16 * w, words[w]);
  p += count;
  *p++ = 'p';
  *p++ = exponent < 0 ? '-' : '+';
  // The exponent (below 10^5) as five digits, first lowest, its leading
  // zeros shifted out, then the newline: all in one store.
  const unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  const unsigned n = 1u + (magnitude >= 10) + (magnitude >= 100) + (magnitude >= 1000) + (magnitude >= 10000);
  // (Built in a register: a word loaded from smaller stores just made
  // would wait for them.)
  const uint64_t digits = (uint64_t{'0' + magnitude / 10000} | pair_chars(magnitude / 100 % 100) << 8 |
                           pair_chars(magnitude % 100) << 24) >>
                          (8 * (5 - n));
  rix::store_first_low(p, digits | uint64_t{'\n'} << (8 * n));
  return static_cast<size_t>(p + n + 1 - out);
}

// The digits of each exponent magnitude from 0 to 1023 and the newline,
// first byte lowest, with their count in the top byte.
struct exponent_digit_texts {
  uint64_t of[1024];
  constexpr exponent_digit_texts() : of() {
    for (int magnitude = 0; magnitude < 1024; ++magnitude) {
      char text[5] = {};
      int n = 0;
      if (magnitude >= 1000) text[n++] = static_cast<char>('0' + magnitude / 1000);
      if (magnitude >= 100) text[n++] = static_cast<char>('0' + magnitude / 100 % 10);
      if (magnitude >= 10) text[n++] = static_cast<char>('0' + magnitude / 10 % 10);
      text[n++] = static_cast<char>('0' + magnitude % 10);
      text[n++] = '\n';
      uint64_t word = uint64_t(n) << 56;
      for (int i = 0; i < n; ++i) word |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
      of[magnitude] = word;
    }
  }
};
constexpr exponent_digit_texts exponent_digits{};

// The line of a nonzero finite value whose fraction fits one word
// (binary32 and binary64) and whose exponent lies within 1023 of zero, in
// three whole stores: the start, the fraction's 16 digits (those past its
// last nonzero one are overwritten), then "p", the exponent's sign and
// digits and the newline.
size_t one_word_line(char *out, bool negative, char leading, uint64_t fraction, int exponent) {
  rix::store_first_low(out, line_start(negative, leading));
  store_hex_digits(out + 5, fraction);
  // The count without a branch: the top bit set moves no lowest set bit
  // of a nonzero fraction, and the mask makes a zero one's count 0.
  const size_t count = (16 - static_cast<size_t>(__builtin_ctzll(fraction | uint64_t{1} << 63)) / 4) &
                       (0 - static_cast<size_t>(fraction != 0));
  const uint64_t digits = exponent_digits.of[exponent < 0 ? -exponent : exponent];
  const uint64_t sign = exponent < 0 ? '-' : '+';
  rix::store_first_low(out + 5 + count, uint64_t{'p'} | sign << 8 | (digits & 0x00ffffffffffffff) << 16);
  return 5 + count + 2 + static_cast<size_t>(digits >> 56);
}

// " 0x0.p+0" or "-0x0.p+0" (the newline follows).
uint64_t zero_word(bool negative) {
  return line_start(negative, '0') | uint64_t{'p'} << 40 | uint64_t{'+'} << 48 | uint64_t{'0'} << 56;
}

size_t zero_line(char *out, bool negative) {
  rix::store_first_low(out, zero_word(negative));
  out[8] = '\n';
  return 9;
}

// A zero's line, or an infinity's or a NaN's: which one is as random as
// the input, so both words are made and one stored, without a branch (a
// mask, where a conditional is compiled to one).
size_t zero_or_special_line(char *out, bool negative, bool zero, bool nan) {
  const uint64_t zero_mask = 0 - uint64_t{zero};
  const uint64_t special = special_word(negative, nan);
  rix::store_first_low(out, special ^ ((special ^ zero_word(negative)) & zero_mask));
  out[8] = '\n';
  return 5 + (zero_mask & 4);
}

}  // namespace

size_t hex_line_binary64(char *out, uint64_t bits) {
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0x7ff) return special_line(out, negative, fraction != 0);
  if (biased == 0 && fraction == 0) return zero_line(out, negative);
  // Subnormals print with the exponent of the smallest normal value.
  return one_word_line(out, negative, biased != 0 ? '1' : '0', fraction << 12, biased != 0 ? biased - 1023 : -1022);
}

size_t hex_line_binary32_widened(char *out, uint32_t bits) {
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  const bool negative = (bits >> 31) != 0;
  if (static_cast<unsigned>(biased) - 1 < 0xfe) {
    return one_word_line(out, negative, '1', uint64_t{bits & 0x7fffff} << 41, biased - 127);
  }
  // Subnormals, normal once widened, print as binary64.
  const uint32_t magnitude = bits & 0x7fffffff;
  if (magnitude - 1 < 0x7fffff) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    const double widened = static_cast<double>(value);
    uint64_t wide;
    std::memcpy(&wide, &widened, sizeof wide);
    return hex_line_binary64(out, wide);
  }
  // Zeros, infinities and NaNs (a NaN with its own sign).
  return zero_or_special_line(out, negative, magnitude == 0, (bits & 0x7fffff) != 0);
}

size_t hex_line_binary128(char *out, uint64_t high, uint64_t low) {
  const bool negative = (high >> 63) != 0;
  const long biased = static_cast<long>((high >> 48) & 0x7fff);
  const uint64_t top = high & ((uint64_t{1} << 48) - 1);
  const uint64_t words[2] = {top << 16 | low >> 48, low << 16};
  const bool nonzero = top != 0 || low != 0;
  const long exponent = biased != 0 ? biased - 16383 : nonzero ? -16382 : 0;
  return write_line(out, negative, biased == 0x7fff, nonzero, biased != 0 ? '1' : '0', words, 28, exponent);
}

size_t hex_line_x87(char *out, uint64_t significand, uint16_t sign_exponent) {
  const bool negative = (sign_exponent >> 15) != 0;
  const long biased = sign_exponent & 0x7fff;
  const uint64_t words[1] = {significand << 4};
  const bool fraction = (significand << 1) != 0;
  // The leading digit carries three fraction bits, so the exponent is
  // three less; zero prints with exponent 0.
  const long exponent = significand == 0 ? 0 : (biased != 0 ? biased - 16383 : -16382) - 3;
  return write_line(out, negative, biased == 0x7fff, fraction, hex_digits[significand >> 60], words, 15, exponent);
}

namespace {

// The lines of count values by Line, from their bits, in one loop where
// Line's code is inlined.
template <class T, class Bits, size_t (*Line)(char *, Bits)>
void lines_from_bits(const T *values, const unsigned char *places, size_t count, char *slots, size_t slot_size,
                     unsigned char *lengths) {
  static_assert(sizeof(T) == sizeof(Bits), "a value's bits");
  for (size_t j = 0; j < count; ++j) {
    Bits bits;
    std::memcpy(&bits, &values[j], sizeof bits);
    lengths[places[j]] = static_cast<unsigned char>(Line(slots + slot_size * places[j], bits));
  }
}

}  // namespace

void hex_lines_binary64(const double *values, const unsigned char *places, size_t count, char *slots,
                        size_t slot_size, unsigned char *lengths) {
  lines_from_bits<double, uint64_t, hex_line_binary64>(values, places, count, slots, slot_size, lengths);
}

void hex_lines_binary32_widened(const float *values, const unsigned char *places, size_t count, char *slots,
                                size_t slot_size, unsigned char *lengths) {
  lines_from_bits<float, uint32_t, hex_line_binary32_widened>(values, places, count, slots, slot_size, lengths);
}

}  // namespace rixhex
