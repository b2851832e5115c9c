/*
 * Moves values between the floating formats and MPFR numbers, draws random ones and writes them as
 * text. Rounding to a format takes its precision from the target number and its exponent range
 * from MPFR's own settings, which are narrowed for one scope and then restored. Binary128 values
 * are taken apart and rebuilt through integers, and long double takes the same path where it is
 * that type. The decimal and hexadecimal texts share one helper and differ in base, digit count
 * and exponent scale.
 */
#include "mpfr_formats.h"

#include <cfloat>
#include <cstring>

#include "float/float_words.h"

namespace rix_oracle {

namespace {

// Sets MPFR's exponent range to a format's for one scope.
class exponent_range {
 public:
  // MPFR's exponent range is shared state, not part of a number, so the old limits are saved
  // before either is changed and put back by the destructor. Otherwise later work in a wider
  // format would overflow or underflow at this one's limits.
  explicit exponent_range(const format &f) : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(f.emin);
    mpfr_set_emax(f.emax);
  }
  ~exponent_range() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }

 private:
  mpfr_exp_t emin_, emax_;
};

// Expects a finite value. mpfr_get_str returns bare digits with the point understood before the
// first, hence the "0."; its exponent counts digits of the base, and exponent_scale turns that
// into powers of two for hexadecimal. So 1.0 becomes 0.10...e1 in decimal and 0x0.10...p4 in
// hexadecimal.
std::string digits_text(mpfr_srcptr value, int base, size_t digits, const char *prefix, char exponent_letter,
                        long exponent_scale) {
  if (mpfr_zero_p(value)) return mpfr_signbit(value) ? std::string("-") + prefix + "0" : std::string(prefix) + "0";
  mpfr_exp_t exponent = 0;
  char *text = mpfr_get_str(nullptr, &exponent, base, digits, value, MPFR_RNDN);
  std::string out = text;
  mpfr_free_str(text);
  const bool negative = out[0] == '-';
  // The minus has to come off the digits so that it can stand before the prefix, as in -0x0.1.
  if (negative) out.erase(0, 1);
  return (negative ? "-" : "") + std::string(prefix) + "0." + out + exponent_letter +
         std::to_string(static_cast<long>(exponent) * exponent_scale);
}

}  // namespace

void round_numeral(mpfr_ptr out, const char *text, const format &f, mpfr_rnd_t mode) {
  mpfr_set_prec(out, f.precision);
  const exponent_range range(f);
  char *end = nullptr;
  // Base 0 accepts both decimal and 0x numerals. inexact records which way the result was rounded;
  // handing it through the next two calls lets mpfr_subnormalize round to the fewer bits of a
  // subnormal without a double rounding error.
  int inexact = mpfr_strtofr(out, text, &end, 0, mode);
  inexact = mpfr_check_range(out, inexact, mode);
  mpfr_subnormalize(out, inexact, mode);
}

void quad_to_mpfr(mpfr_ptr out, rix_quad value) {
  const rix::binary128_halves h = rix::halves_of(value);
  const bool negative = (h.high >> 63) != 0;
  const long exponent = static_cast<long>((h.high >> 48) & 0x7fff);
  const uint64_t high = h.high & ((uint64_t{1} << 48) - 1);
  mpfr_set_prec(out, 113);
  if (exponent == 0x7fff) {
    if (high != 0 || h.low != 0) {
      mpfr_set_nan(out);
    } else {
      mpfr_set_inf(out, negative ? -1 : 1);
    }
    return;
  }
  // Low word first, to match the order -1 given to mpz_import. The implicit leading one is added
  // for normal values only.
  const uint64_t words[2] = {h.low, high | (exponent != 0 ? uint64_t{1} << 48 : 0)};
  mpz_t m;
  mpz_init(m);
  mpz_import(m, 2, -1, sizeof words[0], 0, 0, words);
  // Subnormals use the scale of exponent 1. 1.0 has exponent 16383 and m = 2^112, scaled by
  // 2^-112; the smallest subnormal has m = 1, scaled by 2^-16494.
  mpfr_set_z_2exp(out, m, (exponent != 0 ? exponent : 1) - 16383 - 112, MPFR_RNDN);
  mpz_clear(m);
  if (negative) mpfr_neg(out, out, MPFR_RNDN);
  if (mpfr_zero_p(out) && negative) mpfr_set_zero(out, -1);
}

rix_quad mpfr_to_quad(mpfr_srcptr value) {
  uint64_t high = mpfr_signbit(value) ? uint64_t{1} << 63 : 0, low = 0;
  if (mpfr_nan_p(value)) {
    high |= 0x7fff800000000000;
  } else if (mpfr_inf_p(value)) {
    high |= 0x7fff000000000000;
  } else if (!mpfr_zero_p(value)) {
    // |value| = m * 2^(e - 113) with m of 113 bits; subnormals have e < -16381.
    number magnitude(113);
    mpfr_abs(magnitude.get(), value, MPFR_RNDN);
    const long e = mpfr_get_exp(magnitude.get());
    const bool normal = e >= -16381;
    // A normal value becomes an integer of exactly 113 bits, a subnormal a count of 2^-16494
    // units. Nothing is rounded as long as the value fits the format.
    mpfr_mul_2si(magnitude.get(), magnitude.get(), normal ? 113 - e : 16494, MPFR_RNDN);
    mpz_t m;
    mpz_init(m);
    mpfr_get_z(m, magnitude.get(), MPFR_RNDN);
    // mpz_export writes only as many words as m needs, so a small subnormal leaves the upper one
    // at this zero.
    uint64_t words[2] = {0, 0};
    mpz_export(words, nullptr, -1, sizeof words[0], 0, 0, m);
    mpz_clear(m);
    // MPFR puts the leading bit after the point, so 1.0 has e = 1 and gets 1 + 16382 = 16383.
    const uint64_t biased = normal ? static_cast<uint64_t>(e + 16382) : 0;
    low = words[0];
    high |= (biased << 48) | (words[1] & ((uint64_t{1} << 48) - 1));
  }
  return rix::binary128_from_halves<rix_quad>(high, low);
}

void long_double_to_mpfr(mpfr_ptr out, long double value) {
#if RIX_QUAD_IS_LONG_DOUBLE
  quad_to_mpfr(out, value);
#else
  mpfr_set_prec(out, LDBL_MANT_DIG);
  mpfr_set_ld(out, value, MPFR_RNDN);
#endif
}

long double mpfr_to_long_double(mpfr_srcptr value) {
#if RIX_QUAD_IS_LONG_DOUBLE
  return mpfr_to_quad(value);
#else
  return mpfr_get_ld(value, MPFR_RNDN);
#endif
}

void random_value(mpfr_ptr out, const format &f, std::mt19937_64 &random) {
  const long p = static_cast<long>(f.precision);
  // Half the exponents anywhere, a quarter each at the bottom (subnormals
  // and the smallest normal values) and at the top (up to the largest).
  long exponent = 0;
  const uint64_t pick = random() % 4;
  if (pick < 2) {
    // For binary32 this runs from -148 - 24 = -172 to 128; exponents below emin end up as zero or
    // the smallest subnormal.
    exponent = static_cast<long>(f.emin) - p + static_cast<long>(random() % static_cast<uint64_t>(f.emax - f.emin + p + 1));
  } else if (pick == 2) {
    exponent = static_cast<long>(f.emin) - p + static_cast<long>(random() % static_cast<uint64_t>(p + 4));
  } else {
    exponent = static_cast<long>(f.emax) - static_cast<long>(random() % 4);
  }
  // The 64 spare bits hold the whole 32-bit steps that overshoot p, so the sum stays exact.
  number significand(f.precision + 64);
  mpfr_set_ui(significand.get(), 0, MPFR_RNDN);
  // 32 bits at a time: an unsigned long may have no more.
  for (long bits = 0; bits < p; bits += 32) {
    mpfr_mul_2ui(significand.get(), significand.get(), 32, MPFR_RNDN);
    mpfr_add_ui(significand.get(), significand.get(), static_cast<unsigned long>(random() & 0xffffffff), MPFR_RNDN);
  }
  // A significand of p bits or more, with the top bit set, then scaled.
  const long length = static_cast<long>(mpfr_get_exp(significand.get()));
  mpfr_set_prec(out, f.precision);
  // Truncation cannot carry into the next power of two, so the chosen exponent stands and emax is
  // not exceeded.
  mpfr_mul_2si(out, significand.get(), exponent - length, MPFR_RNDZ);
  if ((random() & 1) != 0) mpfr_neg(out, out, MPFR_RNDN);
  // Narrowed only after scaling, so that the steps above run in the wide range.
  const exponent_range range(f);
  const int inexact = mpfr_check_range(out, 0, MPFR_RNDN);
  mpfr_subnormalize(out, inexact, MPFR_RNDZ);
}

std::string exact_decimal(mpfr_srcptr value) {
  // m * 2^(e - p) needs at most p log10(2) + (p - e) log10(5) + 2 digits.
  const long p = static_cast<long>(mpfr_get_prec(value));
  const long e = mpfr_zero_p(value) ? 0 : static_cast<long>(mpfr_get_exp(value));
  // For e >= p the value is an integer of e bits. Otherwise the factors are rounded up a little,
  // since spare digits are only zeros but a missing one would round: 2^-1074 at p = 53 gets 15 +
  // 787 + 3 = 805 digits and needs 751.
  const long digits = e >= p ? e * 30103 / 100000 + 2 : p * 30103 / 100000 + (p - e) * 69898 / 100000 + 3;
  return digits_text(value, 10, static_cast<size_t>(digits), "", 'e', 1);
}

std::string exact_hex(mpfr_srcptr value) {
  // The first hexadecimal digit may hold a single bit, so 53 bits can take 14 digits; this gives
  // 15.
  const size_t digits = static_cast<size_t>(mpfr_get_prec(value)) / 4 + 2;
  return digits_text(value, 16, digits, "0x", 'p', 4);
}

std::string short_decimal(mpfr_srcptr value, size_t digits) {
  // mpfr_get_str reads a count of 0 as a request to choose one itself, so 0 and 1 are both raised
  // to 2.
  return digits_text(value, 10, digits < 2 ? 2 : digits, "", 'e', 1);
}

}  // namespace rix_oracle
