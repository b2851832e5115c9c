#include "format/scientific_field.h"

#include <cstdint>
#include <cstring>

#include "arith/powers_of_ten.h"
#include "format/decimal_digits.h"
#include "format/digit_pairs.h"
#include "platform/environment.h"
#include "platform/machine.h"

namespace rix {

namespace {

RIX_INLINE void write_two(char *out, uint32_t v) { std::memcpy(out, pairs.of + 2 * v, 2); }  // v < 100

// v < 10^8 as eight digit characters in one word, the first in its lowest
// byte, without a division by ten: its two halves of four digits in the
// 32-bit lanes of one word, split into pairs and the pairs into digits by
// multiplications exact in their range (x * 5243 >> 19 is x / 100 for
// x < 43699, x * 103 >> 10 is x / 10 for x < 179), each lane's product kept
// below the next lane.
RIX_INLINE uint64_t eight_digits(uint32_t v) {
  const uint64_t x = (v / 10000) | uint64_t{v % 10000} << 32;
  const uint64_t hundreds = ((x * 5243) >> 19) & 0x0000007f0000007f;
  const uint64_t two_pairs = hundreds | (x - hundreds * 100) << 16;
  const uint64_t tens = ((two_pairs * 103) >> 10) & 0x000f000f000f000f;
  const uint64_t digits = tens | (two_pairs - tens * 10) << 8;
  return digits + 0x3030303030303030;
}

RIX_INLINE void write_eight(char *out, uint32_t v) { store_first_low(out, eight_digits(v)); }

// The count (at most 8) low decimal digits of n, two at a time from the
// right, then the odd one.
RIX_INLINE void write_few(char *out, uint64_t n, int count) {
  if (count == 8) {
    write_eight(out, static_cast<uint32_t>(n));
    return;
  }
  for (; count >= 2; count -= 2) {
    write_two(out + count - 2, static_cast<uint32_t>(n % 100));
    n /= 100;
  }
  if (count == 1) out[0] = static_cast<char>('0' + n);
}

// The count (1 to 8) low digits of v < 10^8 at out, as one 8-byte store
// whose other bytes the caller overwrites next: the last count of its
// eight digits moved to the first bytes.
RIX_INLINE void write_leading(char *out, uint32_t v, int count) {
  if (count <= 3) {  // from the pairs, as most leading blocks are this short
    const uint64_t last_two = uint64_t{static_cast<unsigned char>(pairs.of[2 * (v % 100)])} |
                              uint64_t{static_cast<unsigned char>(pairs.of[2 * (v % 100) + 1])} << 8;
    const uint64_t three = uint64_t{'0' + v / 100} | last_two << 8;
    store_first_low(out, three >> (8 * (3 - count)));
    return;
  }
  store_first_low(out, eight_digits(v) >> (8 * (8 - count)));
}

// The count (at most 19) low decimal digits of n, zero-padded on the left,
// split first into blocks of eight that are written independently. Past 8
// digits the first block is one store that the later ones overwrite in part.
RIX_INLINE void write_digits(char *out, uint64_t n, int count) {
  if (count > 16) {
    const uint64_t top = n / 10000000000000000, rest = n - top * 10000000000000000;
    const uint64_t middle = rest / 100000000;
    write_leading(out, static_cast<uint32_t>(top), count - 16);
    write_eight(out + count - 16, static_cast<uint32_t>(middle));
    write_eight(out + count - 8, static_cast<uint32_t>(rest - middle * 100000000));
  } else if (count > 8) {
    const uint64_t top = n / 100000000;
    write_leading(out, static_cast<uint32_t>(top), count - 8);
    write_eight(out + count - 8, static_cast<uint32_t>(n - top * 100000000));
  } else {
    write_few(out, n, count);
  }
}

// n = high * 10^19 + low for n below 10^19 * 2^64 (so that the quotient
// fits in 64 bits): on x86-64 one division instruction, whose 128-bit
// dividend must have its high half below the divisor, as it has here.
RIX_INLINE void split_at_ten_to_19(uint128 n, uint64_t *high, uint64_t *low) {
#if defined(__x86_64__) && RIX_HAVE_INT128
  uint64_t quotient = 0, remainder = 0;
  __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low_half(n)), "d"(high_half(n)), "r"(uint64_t{10000000000000000000u}));
  *high = quotient;
  *low = remainder;
#else
  const uint128 quotient = n / ten.of[19];
  *high = low_half(quotient);
  *low = low_half(n - quotient * ten.of[19]);
#endif
}

bool same_shape(field_shape a, field_shape b) {
  return a.width == b.width && a.fraction_digits == b.fraction_digits && a.exponent_digits == b.exponent_digits;
}

// write_finite's work, inline: with a constant shape, each count below is
// one, and the digit writers take no branch on it.
RIX_INLINE bool write_finite_with(char *buf, field_shape shape, bool negative, uint128 m, int q) {
  if (!radix_is_point()) return false;
  const int count = shape.fraction_digits + 1;
  if (m == 0) {  // zeros, "E+", zeros
    buf[0] = negative ? '-' : ' ';
    std::memset(buf + 1, '0', shape.width - 1);
    buf[2] = '.';
    buf[2 + count] = 'E';
    buf[3 + count] = '+';
    buf[shape.width] = '\0';
    return true;
  }
  decimal_digits d{0, 0, false};
  if (!round_to_decimal(m, q, count, &d)) return false;
  if (d.inexact && !rounding_to_nearest()) return false;
  // The digits go after the sign and the first digit's place, then the
  // first moves before the point.
  char *digits = buf + 2;
  if (count <= 19) {
    write_digits(digits, low_half(d.n), count);
  } else {
    uint64_t high = 0, low = 0;
    split_at_ten_to_19(d.n, &high, &low);
    write_digits(digits, high, count - 19);
    write_digits(digits + count - 19, low, 19);
  }
  buf[0] = negative ? '-' : ' ';
  buf[1] = digits[0];
  buf[2] = '.';
  char *out = buf + 2 + count;
  *out++ = 'E';
  *out++ = d.exponent < 0 ? '-' : '+';
  write_digits(out, static_cast<uint64_t>(d.exponent < 0 ? -d.exponent : d.exponent), shape.exponent_digits);
  out[shape.exponent_digits] = '\0';
  return true;
}

}  // namespace

bool write_finite(char *buf, field_shape shape, bool negative, uint128 m, int q) {
  // Each formatter's shape has code of its own, where every count is known;
  // the shapes are these three.
  if (same_shape(shape, single_shape)) return write_finite_with(buf, single_shape, negative, m, q);
  if (same_shape(shape, double_shape)) return write_finite_with(buf, double_shape, negative, m, q);
  return write_finite_with(buf, extended_shape, negative, m, q);
}

void write_special(char *buf, field_shape shape, bool negative, bool nan) {
  buf[0] = negative ? '-' : ' ';
  std::memcpy(buf + 1, nan ? "NAN" : "INF", 3);
  std::memset(buf + 4, ' ', shape.width - 4);
  buf[shape.width] = '\0';
}

}  // namespace rix
