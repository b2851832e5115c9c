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

// The digits of a numeral as at most two runs, the integer part's and the
// fraction's, read in order.
struct digit_runs {
  const char *p, *end;            // the current run
  const char *next, *next_end;    // the one after it, if any (next == next_end otherwise)

  bool done() const { return p == end && next == next_end; }
  void advance() {
    if (p == end && next != next_end) {
      p = next;
      end = next_end;
      next = next_end;
    }
  }
};

// Up to want digits onto acc, eight at a time where a run has them; the
// count taken, and in *last the last one.
int take_digits(digit_runs *runs, int want, uint64_t *acc, const char **last) {
  int taken = 0;
  uint64_t w = *acc;
  while (taken < want) {
    runs->advance();
    const char *p = runs->p;
    if (p == runs->end) break;
    while (want - taken >= 8 && runs->end - p >= 8) {
      w = w * 100000000 + scan_detail::eight_digits_value(load_first_low(p));
      p += 8;
      taken += 8;
    }
    for (; taken < want && p < runs->end; ++p, ++taken) w = w * 10 + static_cast<uint64_t>(*p - '0');
    *last = p - 1;
    runs->p = p;
  }
  *acc = w;
  return taken;
}

}  // namespace

// The first 19 significant digits into w, the next 19 into low, the rest
// only as zero or not.
scan_detail::long_digits scan_detail::keep_long_digits(const char *begin, const char *integer_end,
                                                        const char *radix_at, const char *digits_end,
                                                        int64_t exponent) {
  long_digits n{0, 0, 0, 0, false, false};
  const char *fraction = radix_at != nullptr ? radix_at + 1 : digits_end;
  digit_runs runs{skip_zeros(begin, integer_end), integer_end, fraction, digits_end};
  if (runs.p == integer_end) {
    runs = digit_runs{skip_zeros(fraction, digits_end), digits_end, digits_end, digits_end};
  }
  if (runs.done()) {
    n.zero = true;
    return n;
  }
  const char *last = runs.p;
  take_digits(&runs, 19, &n.w, &last);
  n.low_digits = take_digits(&runs, 19, &n.low, &last);
  // Whatever is left, zeros or not.
  for (runs.advance(); !runs.done(); runs.advance()) {
    if (skip_zeros(runs.p, runs.end) != runs.end) {
      n.tail = true;
      break;
    }
    runs.p = runs.end;
  }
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
