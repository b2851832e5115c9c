#include "decimal_scan.h"

#include "platform.h"
#include "powers_of_ten.h"

namespace rix {

namespace {

constexpr uint64_t zeros8 = 0x3030303030303030;

// Whether the eight bytes of v (loaded first byte lowest) are all digits:
// each byte is 0x3_ and adding 6 keeps it there.
bool eight_digits(uint64_t v) {
  return ((v & 0xf0f0f0f0f0f0f0f0) | (((v + 0x0606060606060606) & 0xf0f0f0f0f0f0f0f0) >> 4)) ==
         (zeros8 | zeros8 >> 4);
}

// The value of eight digits, the first in the lowest byte.
uint64_t eight_digits_value(uint64_t v) {
  v -= zeros8;
  v = v * 10 + (v >> 8);  // pairs of digits in every other byte
  return ((v & 0x000000ff000000ff) * (100 + (uint64_t{1000000} << 32)) +
          ((v >> 16) & 0x000000ff000000ff) * (1 + (uint64_t{10000} << 32))) >>
         32;
}

// Digits from p into w, eight at a time where they fit before end.
const char *accumulate(const char *p, const char *end, uint64_t *w) {
  uint64_t acc = *w;
  while (end - p >= 8) {
    const uint64_t v = load_first_low(p);
    if (!eight_digits(v)) break;
    acc = acc * 100000000 + eight_digits_value(v);
    p += 8;
  }
  for (; p < end && is_digit(*p); ++p) acc = acc * 10 + static_cast<uint64_t>(*p - '0');
  *w = acc;
  return p;
}

const char *skip_zeros(const char *p, const char *end) {
  while (end - p >= 8 && load_first_low(p) == zeros8) p += 8;
  while (p < end && *p == '0') ++p;
  return p;
}

// Past 10^17 the exponent is saturated: far beyond any count of digits a
// text can hold, and still far from overflowing q.
constexpr int64_t exponent_limit = 100000000000000000;

// The optional exponent at p: its value, and where the numeral ends.
const char *scan_exponent(const char *p, const char *end, int64_t *exponent, bool *saturated) {
  if (p == end || (*p | 0x20) != 'e') return p;
  const char *q = p + 1;
  const bool negative = q < end && *q == '-';
  if (q < end && (*q == '+' || *q == '-')) ++q;
  if (q == end || !is_digit(*q)) return p;  // an "e" without digits is not part of it
  int64_t value = 0;
  for (; q < end && is_digit(*q); ++q) {
    if (value >= exponent_limit) {
      *saturated = true;
    } else {
      value = value * 10 + (*q - '0');
    }
  }
  *exponent = negative ? -value : value;
  return q;
}

// More than 19 digit characters: the significant digits again, the first
// 19 into w, the next 19 into low, the rest only as zero or not.
void keep_long_digits(const char *start, const char *integer_end, const char *radix_at, const char *digits_end,
                      decimal_numeral *n) {
  const char *p = skip_zeros(start, integer_end);
  if (p == integer_end && radix_at != nullptr) p = skip_zeros(radix_at + 1, digits_end);
  if (p == digits_end) {
    n->zero = true;
    return;
  }
  uint64_t w = 0, low = 0;
  int kept = 0;
  const char *last = p;
  for (; p < digits_end && kept < 38; ++p) {
    if (p == radix_at) continue;
    const uint64_t d = static_cast<uint64_t>(*p - '0');
    if (kept < 19) {
      w = w * 10 + d;
    } else {
      low = low * 10 + d;
    }
    ++kept;
    last = p;
  }
  bool tail = false;
  while (p < digits_end) {
    if (p == radix_at) ++p;
    const char *stop = radix_at != nullptr && p < radix_at ? radix_at : digits_end;
    p = skip_zeros(p, stop);
    if (p < stop) {
      tail = true;
      break;
    }
  }
  n->w = w;
  n->low = low;
  n->low_digits = kept > 19 ? kept - 19 : 0;
  n->tail = tail;
  // The power of ten of the last kept digit.
  n->q = last < integer_end ? integer_end - 1 - last : -(last - radix_at);
}

constexpr int64_t max_digits = 800;

// Appends the digits [p, q) to w, 19 at a time.
bool append_digits(const char *p, const char *q, big_unsigned *w) {
  while (p < q) {
    uint64_t chunk = 0;
    int kept = 0;
    for (; p < q && kept < 19; ++p, ++kept) chunk = chunk * 10 + static_cast<uint64_t>(*p - '0');
    if (!w->multiply_add(static_cast<uint64_t>(ten.of[kept]), chunk)) return false;
  }
  return true;
}

}  // namespace

bool all_digits(const decimal_numeral &n, big_unsigned *w, int64_t *e10) {
  if (n.digits_end - n.digits_begin > max_digits + 1) return false;
  const char *radix = nullptr;
  for (const char *p = n.digits_begin; p < n.digits_end; ++p) {
    if (*p == '.') radix = p;
  }
  if (radix == nullptr) {
    *e10 = n.exponent;
    return append_digits(n.digits_begin, n.digits_end, w);
  }
  *e10 = n.exponent - (n.digits_end - (radix + 1));
  return append_digits(n.digits_begin, radix, w) && append_digits(radix + 1, n.digits_end, w);
}

uint128 decimal_numeral::wide_w() const { return uint128(w) * ten.of[low_digits] + low; }

decimal_numeral scan_decimal(const char *p, const char *end) {
  decimal_numeral n{p, 0, 0, 0, 0, false, false, false, false, p, p, 0};
  const char *start = p;
  uint64_t w = 0;
  p = accumulate(p, end, &w);
  const char *integer_end = p;
  const char *radix_at = nullptr;
  int64_t fraction = 0;
  if (p < end && *p == '.') {
    radix_at = p;
    n.radix = true;
    const char *f = p + 1;
    p = accumulate(f, end, &w);
    fraction = p - f;
  }
  const int64_t count = (integer_end - start) + fraction;
  if (count == 0) return n;  // no digit: no numeral
  const char *digits_end = p;
  int64_t exponent = 0;
  n.end = scan_exponent(p, end, &exponent, &n.saturated);
  n.digits_end = digits_end;
  n.exponent = exponent;
  if (count <= 19) {
    n.w = w;
    n.zero = w == 0;
    n.q = exponent - fraction;
  } else {
    keep_long_digits(start, integer_end, radix_at, digits_end, &n);
    n.q += exponent;
  }
  return n;
}

}  // namespace rix
