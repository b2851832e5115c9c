#include "parse/decimal_scan.h"

#include "arith/big_unsigned.h"
#include "arith/powers_of_ten.h"
#include "platform/machine.h"

namespace rix {

namespace {

using scan_detail::skip_zeros;

// The count digits at p as a number, eight at a time.
uint64_t digits_value(const char *p, int count) {
  uint64_t w = 0;
  for (; count >= 8; count -= 8, p += 8) w = w * 100000000 + scan_detail::eight_digits_value(load_first_low(p));
  for (; count > 0; --count, ++p) w = w * 10 + digit_value(*p);
  return w;
}

// The same for count <= 19 digits that end by end, in a text of more than
// 19 bytes before end, the last ones (fewer than eight) from one 8-byte
// load: at p when 8 bytes remain there, else the 8 that end with them,
// which then lie inside the text (from its seventh byte on).
RIX_INLINE uint64_t digits_value_within(const char *p, int count, const char *end) {
  uint64_t w = 0;
  for (; count >= 8; count -= 8, p += 8) w = w * 100000000 + scan_detail::eight_digits_value(load_first_low(p));
  if (count == 0) return w;
  const uint64_t v = end - p >= 8 ? load_first_low(p) : load_first_low(p + count - 8) >> (8 * (8 - count));
  return w * scan_detail::small_ten.of[count] + scan_detail::first_digits_value(v, count);
}

// The first 38 significant digits run from p through the end of its part
// and, in the integer part, on into the fraction: two pieces, a and b, of
// which w and low take the digits in turn, without copying them together.
// What is left is only looked at for a nonzero digit.
// More than 19 significant digits, from the first at p: read again, into
// the fields of n they set (w, low, low_digits, q, tail), with n's exponent
// already read.
void keep_long_digits(const char *p, const char *integer_end, const char *radix_at, const char *digits_end,
                      decimal_numeral &n) {
  const char *fraction = radix_at != nullptr ? radix_at + 1 : digits_end;
  const bool in_integer = p < integer_end;
  // The pieces: a from p to the end of its part, b the fraction after an
  // integer part (else empty); 38 digits at most of them together.
  const char *a = p;
  const int64_t a_length = (in_integer ? integer_end : digits_end) - p;
  const int a_count = static_cast<int>(a_length < 38 ? a_length : 38);
  const char *b = fraction;
  const int64_t b_length = in_integer ? digits_end - fraction : 0;
  const int b_count = static_cast<int>(b_length < 38 - a_count ? b_length : 38 - a_count);
  const int count = a_count + b_count;
  // w: the first 19 (or all), then low: the next ones.
  const int w_from_a = a_count < 19 ? a_count : 19;
  const int w_from_b = count < 19 ? count - w_from_a : 19 - w_from_a;
  // (The text from begin to digits_end has more than 19 bytes.)
  const auto value = [digits_end](const char *at, int k) { return digits_value_within(at, k, digits_end); };
  n.w = value(a, w_from_a) * static_cast<uint64_t>(ten.of[w_from_b]) + value(b, w_from_b);
  n.low_digits = count > 19 ? count - 19 : 0;
  const int low_from_a = a_count - w_from_a, low_from_b = n.low_digits - low_from_a;
  n.low = value(a + w_from_a, low_from_a) * static_cast<uint64_t>(ten.of[low_from_b]) + value(b + w_from_b, low_from_b);
  // The last kept digit, and the first one not kept, in its part.
  const bool ends_in_b = b_count > 0;
  const char *last = ends_in_b ? b + b_count - 1 : a + a_count - 1;
  const char *rest = last + 1;
  const bool rest_in_fraction = ends_in_b || !in_integer;
  // Whatever is left, zeros or not: the rest of the part the digits stopped
  // in, and the fraction after the integer part.
  const char *part_end = rest_in_fraction ? digits_end : integer_end;
  n.tail = skip_zeros(rest, part_end) != part_end ||
           (!rest_in_fraction && skip_zeros(fraction, digits_end) != digits_end);
  // The power of ten of the last kept digit, and the exponent.
  n.q = (last < integer_end ? integer_end - 1 - last : -(last - radix_at)) + n.exponent;
}

}  // namespace

uint128 long_integer_value(const char *begin, const char *end, uint64_t low_bits) {
  // The first length - 19 digits, high, read again; the last 19 are below
  // 10^19 < 2^64 and congruent to low_bits - high * 10^19 modulo 2^64, and
  // so equal to it.
  const int length = static_cast<int>(end - begin);
  const uint64_t high = digits_value_within(begin, length - 19, end);
  const uint64_t ten19 = static_cast<uint64_t>(ten.of[19]);
  return uint128(high) * ten19 + (low_bits - high * ten19);
}

void scan_detail::first_nineteen(const significant_digits &s, const char *integer_end, const char *radix_at,
                                 const char *digits_end, int64_t exponent, uint64_t *w, int64_t *q) {
  const char *fraction = radix_at != nullptr ? radix_at + 1 : digits_end;
  const char *p = s.first;
  if (p >= integer_end) {  // every one in the fraction
    const int kept = static_cast<int>(s.count < 19 ? s.count : 19);
    *w = digits_value(p, kept);
    *q = exponent - (p + kept - fraction);
    return;
  }
  const int64_t whole = integer_end - p;
  if (whole >= 19) {
    *w = digits_value(p, 19);
    *q = exponent + (whole - 19);
    return;
  }
  const int64_t rest = 19 - whole;
  const int from_fraction = static_cast<int>(digits_end - fraction < rest ? digits_end - fraction : rest);
  *w = digits_value(p, static_cast<int>(whole)) * static_cast<uint64_t>(ten.of[from_fraction]) +
       digits_value(fraction, from_fraction);
  *q = exponent - from_fraction;
}

namespace {

constexpr int64_t max_digits = 800;

// Appends the digits [p, q) to w, 19 at a time.
bool append_digits(const char *p, const char *q, big_unsigned *w) {
  while (p < q) {
    uint64_t chunk = 0;
    int kept = 0;
    for (; p < q && kept < 19; ++p, ++kept) chunk = chunk * 10 + digit_value(*p);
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

decimal_numeral long_numeral(const char *begin, const scan_detail::significant_digits &s, const char *integer_end,
                             const char *radix_at, const char *digits_end, int64_t exponent) {
  decimal_numeral n{0, 0, 0, 0, false, begin, digits_end, exponent};
  keep_long_digits(s.first, integer_end, radix_at, digits_end, n);
  return n;
}

}  // namespace rix
