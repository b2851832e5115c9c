#include "scientific_field.h"

#include <cstdint>
#include <cstring>

#include "decimal_rounding.h"
#include "environment.h"
#include "powers_of_ten.h"

namespace rix {

namespace {

// "00" to "99", two characters each.
struct digit_pairs {
  char of[200];
  constexpr digit_pairs() : of() {
    for (int i = 0; i < 100; ++i) {
      of[2 * i] = static_cast<char>('0' + i / 10);
      of[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr digit_pairs pairs{};

void write_four(char *out, uint32_t v) {  // v < 10^4
  std::memcpy(out, pairs.of + 2 * (v / 100), 2);
  std::memcpy(out + 2, pairs.of + 2 * (v % 100), 2);
}

// The count (at most 19) low decimal digits of n, zero-padded on the left.
void write_digits(char *out, uint64_t n, int count) {
  for (; count >= 8; count -= 8) {
    const uint32_t eight = static_cast<uint32_t>(n % 100000000);
    n /= 100000000;
    write_four(out + count - 8, eight / 10000);
    write_four(out + count - 4, eight % 10000);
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
  decimal_digits d{0, 0, false};
  if (m != 0 && !round_to_decimal(m, q, count, &d)) return false;
  if (d.inexact && !rounding_to_nearest()) return false;
  char digits[38];
  if (count <= 19) {
    write_digits(digits, low_half(d.n), count);
  } else {
    write_digits(digits, low_half(d.n / ten.of[19]), count - 19);
    write_digits(digits + count - 19, low_half(d.n % ten.of[19]), 19);
  }
  char *out = buf;
  *out++ = negative ? '-' : ' ';
  *out++ = digits[0];
  *out++ = '.';
  std::memcpy(out, digits + 1, static_cast<size_t>(count - 1));
  out += count - 1;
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
