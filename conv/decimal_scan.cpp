#include "decimal_scan.h"

#include <cstring>

namespace rix {

namespace {

constexpr long max_digits = 800;

// Exponent digits accumulate up to here; past it the exponent is saturated.
// Far beyond any count of digits a text can hold, yet d and e10 still fit.
constexpr long exponent_limit = 100000000000000000;  // 10^17

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first digit is the lowest byte");

// The value of the eight ASCII digits at p.
uint64_t eight_digits(const char *p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  v -= 0x3030303030303030u;
  v = v * 10 + (v >> 8);  // pairs of digits in every other byte
  return ((v & 0x000000ff000000ffu) * (100 + (uint64_t{1000000} << 32)) +
          ((v >> 16) & 0x000000ff000000ffu) * (1 + (uint64_t{10000} << 32))) >>
         32;
}

// Appends the first digits of [p, q), a run of digits, to acc until it
// holds limit of them (kept counts them), eight at a time where it can.
const char *take_digits(const char *p, const char *q, int limit, uint64_t *acc, int *kept) {
  while (q - p >= 8 && *kept + 8 <= limit) {
    *acc = *acc * 100000000 + eight_digits(p);
    p += 8;
    *kept += 8;
  }
  for (; p < q && *kept < limit; ++p, ++*kept) *acc = *acc * 10 + static_cast<uint64_t>(*p - '0');
  return p;
}

// Takes the run of digits [p, q) into s, after the kept significant
// digits: the first 38 into w and w2, the rest only as nonzero or not.
// Kept fraction digits lower the scale; integer digits past those kept
// raise it.
void take_run(decimal_scan *s, int *kept, const char *p, const char *q, bool fraction) {
  const char *start = p;
  p = take_digits(p, q, 19, &s->w, kept);
  int low = *kept - 19 > 0 ? *kept - 19 : 0;
  const int before = low;
  p = take_digits(p, q, 19, &s->w2, &low);
  if (low > before) {
    s->low_digits = low;
    *kept = 19 + low;
  }
  const long rest = q - p;
  for (; q - p >= 8; p += 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    s->tail_zero &= v == 0x3030303030303030u;
  }
  for (; p < q; ++p) s->tail_zero &= *p == '0';
  if (fraction) {
    s->e10 -= (q - start) - rest;
  } else {
    s->e10 += rest;
  }
}

const char *digits_end(const char *p) {
  while (is_digit(*p)) ++p;
  return p;
}

bool append_run(const char *p, const char *q, big_unsigned *w) {
  while (p < q) {
    uint64_t chunk = 0;
    int kept = 0;
    p = take_digits(p, q, 19, &chunk, &kept);
    if (!w->multiply_add(static_cast<uint64_t>(ten.of[kept]), chunk)) return false;
  }
  return true;
}

}  // namespace

decimal_scan scan_decimal(const char *text) {
  decimal_scan s{text, text, 0, false, 0, true, 0, 0, 0, 0, true};
  const char *p = text + (*text == '-');
  const char *start = p;
  int kept = 0;
  // The first 19 significant digits one by one, which is all most numerals
  // have; a run that goes on is taken in bulk.
  // (In a local: stores through s might alias the text.)
  uint64_t w = 0;
  while (*p == '0') ++p;
  const char *integer = p;
  for (; kept < 19 && is_digit(*p); ++p, ++kept) w = w * 10 + static_cast<uint64_t>(*p - '0');
  s.w = w;
  if (is_digit(*p)) {
    const char *q = digits_end(p);
    take_run(&s, &kept, p, q, false);
    p = q;
  }
  const long integer_digits = p - integer;
  bool any_digit = p != start;
  s.zero = integer_digits == 0;
  long first = integer_digits - 1;
  if (*p == '.') {
    ++p;
    const char *fraction = p;
    if (s.zero) {
      while (*p == '0') ++p;
      first = -static_cast<long>(p - fraction) - 1;
      s.e10 = -static_cast<long>(p - fraction);
      s.zero = !is_digit(*p);
    }
    const char *digits = p;
    for (; kept < 19 && is_digit(*p); ++p, ++kept) w = w * 10 + static_cast<uint64_t>(*p - '0');
    s.w = w;
    s.e10 -= p - digits;
    if (is_digit(*p)) {
      const char *q = digits_end(p);
      take_run(&s, &kept, p, q, true);
      p = q;
    }
    any_digit |= p != fraction;
  }
  if (!any_digit) return s;
  s.mantissa_end = p;
  if (*p == 'e' || *p == 'E') {
    const char *q = p + 1;
    const bool negative = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    if (is_digit(*q)) {
      long exponent = 0;
      for (; is_digit(*q); ++q) {
        if (exponent >= exponent_limit) {
          s.saturated = true;
        } else {
          exponent = exponent * 10 + (*q - '0');
        }
      }
      s.exponent = negative ? -exponent : exponent;
      first += s.exponent;
      s.e10 += s.exponent;
      p = q;
    }
  }
  s.d = first;
  s.end = p;
  return s;
}

bool all_digits(const char *text, const decimal_scan &scan, big_unsigned *w, long *e10) {
  const char *p = text + (*text == '-');
  if (scan.mantissa_end - p > max_digits + 1) return false;
  const char *integer_end = digits_end(p);
  if (!append_run(p, integer_end, w)) return false;
  long fraction_digits = 0;
  if (integer_end < scan.mantissa_end) {  // a radix point, then the fraction
    fraction_digits = scan.mantissa_end - (integer_end + 1);
    if (!append_run(integer_end + 1, scan.mantissa_end, w)) return false;
  }
  *e10 = scan.exponent - fraction_digits;
  return true;
}

}  // namespace rix
