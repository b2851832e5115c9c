#include "decimal_scan.h"

#include <cstring>

#include "platform.h"
#include "powers_of_ten.h"

namespace rix {

namespace {

using scan_detail::zeros8;

const char *skip_zeros(const char *p, const char *end) {
  while (end - p >= 8 && load_first_low(p) == zeros8) p += 8;
  while (p < end && *p == '0') ++p;
  return p;
}

// The count digits at p as a number, eight at a time.
uint64_t digits_value(const char *p, int count) {
  uint64_t w = 0;
  for (; count >= 8; count -= 8, p += 8) w = w * 100000000 + scan_detail::eight_digits_value(load_first_low(p));
  for (; count > 0; --count, ++p) w = w * 10 + static_cast<uint64_t>(*p - '0');
  return w;
}

}  // namespace

// The first 38 significant digits are copied together (the radix point
// left out), w and low read from the copy, and what is left is only
// looked at for a nonzero digit.
scan_detail::long_digits scan_detail::keep_long_digits(const char *begin, const char *integer_end,
                                                        const char *radix_at, const char *digits_end,
                                                        int64_t exponent) {
  long_digits n{0, 0, 0, 0, false, false};
  const char *fraction = radix_at != nullptr ? radix_at + 1 : digits_end;
  const char *p = skip_zeros(begin, integer_end);
  bool in_fraction = p == integer_end;
  if (in_fraction) p = skip_zeros(fraction, digits_end);
  if (p == digits_end) {
    n.zero = true;
    return n;
  }
  // The kept digits: from p to the end of its part, then (in the integer
  // part) on into the fraction, 38 at most.
  char kept[38];
  const int64_t first = (in_fraction ? digits_end : integer_end) - p;
  const int from_first = static_cast<int>(first < 38 ? first : 38);
  std::memcpy(kept, p, static_cast<size_t>(from_first));
  int count = from_first;
  const char *last = p + from_first - 1;
  const char *rest = p + from_first;  // the first digit not kept, in its part
  if (!in_fraction && count < 38) {
    const int64_t more = digits_end - fraction;
    const int from_fraction = static_cast<int>(more < 38 - count ? more : 38 - count);
    std::memcpy(kept + count, fraction, static_cast<size_t>(from_fraction));
    count += from_fraction;
    if (from_fraction > 0) last = fraction + from_fraction - 1;
    rest = fraction + from_fraction;
    in_fraction = true;
  }
  n.w = digits_value(kept, count < 19 ? count : 19);
  n.low_digits = count > 19 ? count - 19 : 0;
  n.low = digits_value(kept + 19, n.low_digits);
  // Whatever is left, zeros or not: the rest of the part the copy stopped
  // in, and the fraction after the integer part.
  n.tail = skip_zeros(rest, in_fraction ? digits_end : integer_end) != (in_fraction ? digits_end : integer_end) ||
           (!in_fraction && skip_zeros(fraction, digits_end) != digits_end);
  // The power of ten of the last kept digit, and the exponent.
  n.q = (last < integer_end ? integer_end - 1 - last : -(last - radix_at)) + exponent;
  return n;
}

bool scan_detail::first_nineteen(const char *begin, const char *integer_end, const char *radix_at,
                                 const char *digits_end, int64_t exponent, uint64_t *w, int64_t *q) {
  const char *fraction = radix_at != nullptr ? radix_at + 1 : digits_end;
  const char *p = skip_zeros(begin, integer_end);
  if (p == integer_end) {
    p = skip_zeros(fraction, digits_end);
    if (digits_end - p < 19) return false;
    *w = digits_value(p, 19);
    *q = exponent - (p + 19 - fraction);
    return true;
  }
  const int64_t whole = integer_end - p;
  if (whole >= 19) {
    *w = digits_value(p, 19);
    *q = exponent + (whole - 19);
    return true;
  }
  const int from_fraction = 19 - static_cast<int>(whole);
  if (digits_end - fraction < from_fraction) return false;
  *w = digits_value(p, static_cast<int>(whole)) * static_cast<uint64_t>(ten.of[from_fraction]) +
       digits_value(fraction, from_fraction);
  *q = exponent - from_fraction;
  return true;
}

namespace {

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

decimal_numeral long_numeral(const char *begin, const char *integer_end, const char *radix_at,
                             const char *digits_end) {
  decimal_numeral n{nullptr, 0, 0, 0, 0, false, radix_at != nullptr, false, false, begin, digits_end, 0};
  n.end = scan_detail::scan_exponent(digits_end, &n.exponent, &n.saturated);
  const scan_detail::long_digits d = scan_detail::keep_long_digits(begin, integer_end, radix_at, digits_end, n.exponent);
  n.w = d.w;
  n.low = d.low;
  n.low_digits = d.low_digits;
  n.q = d.q;
  n.tail = d.tail;
  n.zero = d.zero;
  return n;
}

}  // namespace rix
