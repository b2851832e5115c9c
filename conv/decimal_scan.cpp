#include "decimal_scan.h"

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

}  // namespace

// The first 19 significant digits into w, the next 19 into low, the rest
// only as zero or not.
scan_detail::long_digits scan_detail::keep_long_digits(const char *begin, const char *integer_end,
                                                        const char *radix_at, const char *digits_end,
                                                        int64_t exponent) {
  long_digits n{0, 0, 0, 0, false, false};
  const char *p = skip_zeros(begin, integer_end);
  if (p == integer_end && radix_at != nullptr) p = skip_zeros(radix_at + 1, digits_end);
  if (p == digits_end) {
    n.zero = true;
    return n;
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
  n.w = w;
  n.low = low;
  n.low_digits = kept > 19 ? kept - 19 : 0;
  n.tail = tail;
  // The power of ten of the last kept digit, and the exponent.
  n.q = (last < integer_end ? integer_end - 1 - last : -(last - radix_at)) + exponent;
  return n;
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

}  // namespace rix
