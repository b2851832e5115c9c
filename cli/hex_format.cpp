#include "hex_format.h"

#include <cstring>

namespace rixhex {

namespace {

const char hex_digits[] = "0123456789abcdef";

// The sign column, then inf or nan; or "0x", the leading digit and the
// point, then the digits of the fraction (count nibbles, most significant
// first, trailing zeros dropped), "p" and the binary exponent.
size_t write_line(char *out, bool negative, bool special, bool nan, char leading, const uint64_t *words,
                  size_t nibbles, long exponent) {
  char *p = out;
  *p++ = negative ? '-' : ' ';
  if (special) {
    std::memcpy(p, nan ? "nan\n" : "inf\n", 4);
    return static_cast<size_t>(p + 4 - out);
  }
  *p++ = '0';
  *p++ = 'x';
  *p++ = leading;
  *p++ = '.';
  // words holds the fraction left-aligned, 16 nibbles a word.
  size_t count = nibbles;
  for (size_t w = (nibbles + 15) / 16; w-- > 0;) {
    if (words[w] != 0) {
      count = 16 * w + 16 - static_cast<size_t>(__builtin_ctzll(words[w])) / 4;
      break;
    }
    count = 16 * w;
  }
  // Every digit is written, the ones past count then overwritten.
  for (size_t i = 0; i < nibbles; ++i) p[i] = hex_digits[(words[i / 16] >> (60 - 4 * (i % 16))) & 0xf];
  p += count;
  *p++ = 'p';
  *p++ = exponent < 0 ? '-' : '+';
  unsigned long magnitude = static_cast<unsigned long>(exponent < 0 ? -exponent : exponent);
  char digits[8];
  size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (n > 0) *p++ = digits[--n];
  *p++ = '\n';
  return static_cast<size_t>(p - out);
}

}  // namespace

size_t hex_line_binary64(char *out, uint64_t bits) {
  const bool negative = (bits >> 63) != 0;
  const long biased = static_cast<long>((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  const uint64_t words[1] = {fraction << 12};
  // Zero prints with exponent 0, subnormals with that of the smallest normal value.
  const long exponent = biased != 0 ? biased - 1023 : fraction != 0 ? -1022 : 0;
  return write_line(out, negative, biased == 0x7ff, fraction != 0, biased != 0 ? '1' : '0', words, 13, exponent);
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

}  // namespace rixhex
