#include "scientific_field.h"

#include <cstdint>
#include <cstring>

#include "decimal_rounding.h"
#include "digit_pairs.h"
#include "environment.h"
#include "powers_of_ten.h"

namespace rix {

namespace {

void write_two(char *out, uint32_t v) { std::memcpy(out, pairs.of + 2 * v, 2); }  // v < 100

void write_eight(char *out, uint32_t v) {  // v < 10^8
  const uint32_t high = v / 10000, low = v % 10000;
  write_two(out, high / 100);
  write_two(out + 2, high % 100);
  write_two(out + 4, low / 100);
  write_two(out + 6, low % 100);
}

// The count (at most 19) low decimal digits of n, zero-padded on the left:
// eight at a time from the right, then the one or two left.
void write_digits(char *out, uint64_t n, int count) {
  for (; count >= 8; count -= 8) {
    write_eight(out + count - 8, static_cast<uint32_t>(n % 100000000));
    n /= 100000000;
  }
  if (count == 2) {
    write_two(out, static_cast<uint32_t>(n));
    return;
  }
  while (count > 0) {
    out[--count] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
}

}  // namespace

bool write_finite(char *buf, field_shape shape, bool negative, uint128 m, int q) {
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
    write_digits(digits, low_half(d.n / ten.of[19]), count - 19);
    write_digits(digits + count - 19, low_half(d.n % ten.of[19]), 19);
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

void write_special(char *buf, field_shape shape, bool negative, bool nan) {
  buf[0] = negative ? '-' : ' ';
  std::memcpy(buf + 1, nan ? "NAN" : "INF", 3);
  std::memset(buf + 4, ' ', shape.width - 4);
  buf[shape.width] = '\0';
}

}  // namespace rix
