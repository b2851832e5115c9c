// The reading of hexadecimal digits: one at a time by a table, and on
// x86-64 up to sixteen at once in an SSE2 register.
#ifndef RIX_PARSE_HEX_DIGITS_H
#define RIX_PARSE_HEX_DIGITS_H

#include <cstdint>

#include "platform/machine.h"

namespace rix {

// The value of each byte as a hexadecimal digit, or -1.
struct hex_digit_table {
  signed char of[256];
  constexpr hex_digit_table() : of() {
    for (int c = 0; c < 256; ++c) {
      of[c] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                       : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                              : -1);
    }
  }
};
inline constexpr hex_digit_table hex_digits{};

inline int hex_digit_value(unsigned char c) { return hex_digits.of[c]; }

#if RIX_HAVE_SSE2
// The 16 bytes at p read as hexadecimal digits: how many of them begin it
// (0 to 16), and the value of all 16 taken as digits, the first most
// significant (the bytes past count give nibbles of no meaning).
struct hex_window {
  int count;
  uint64_t value;
};
// With skip (0 to 15), the count is that of the digits from byte skip on.
inline hex_window read_hex_window(const char *p, int skip = 0) {
  const __m128i v = load16(p);
  // Digits: v - "0" at most 9; letters: (v | 0x20) - "a" at most 5
  // (unsigned bytes, so that every other byte lies above).
  const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
  const __m128i l = _mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
  const __m128i digit = bytes_at_most(d, 9);
  const __m128i letter = bytes_at_most(l, 5);
  const unsigned hex = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(digit, letter)));
  // Each byte's value (its low nibble, 9 more for a letter), then pairs
  // of bytes as one byte, the first in its high nibble; in reading order,
  // the first most significant after the byte swap.
  const __m128i nibbles = _mm_add_epi8(_mm_and_si128(v, _mm_set1_epi8(0x0f)), _mm_and_si128(letter, _mm_set1_epi8(9)));
  const __m128i pairs = _mm_and_si128(_mm_or_si128(_mm_slli_epi16(nibbles, 4), _mm_srli_epi16(nibbles, 8)),
                                      _mm_set1_epi16(0x00ff));
  const uint64_t packed = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(pairs, pairs)));
  return {__builtin_ctz(~(hex >> skip)), __builtin_bswap64(packed)};
}

// The value of a window's count digits, count below 16: its top 4 * count
// bits (two shifts, as count may be 0).
inline uint64_t top_digits(const hex_window &w) { return w.value >> 1 >> (63 - 4 * w.count); }
#endif

// The run of hexadecimal digits at p shifted into *acc, four bits each
// (past 16 digits *acc keeps the last 16: the caller counts them by where
// the run ends, which is returned). Where 16 bytes remain before end, the
// first 16 are taken at once; the rest one at a time (the terminator at
// end is no digit).
inline const char *accumulate_hex(const char *p, const char *end, uint64_t *acc) {
  uint64_t a = *acc;
#if RIX_HAVE_SSE2
  if (end - p >= 16) {
    const hex_window w = read_hex_window(p);
    if (w.count < 16) {
      *acc = (a << (4 * w.count)) | top_digits(w);
      return p + w.count;
    }
    a = w.value;
    p += 16;
  }
#else
  (void)end;
#endif
  for (int d; (d = hex_digit_value(static_cast<unsigned char>(*p))) >= 0; ++p) a = a << 4 | static_cast<unsigned>(d);
  *acc = a;
  return p;
}

}  // namespace rix

#endif
