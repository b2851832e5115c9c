// The floating formats as MPFR sees them, and exact conversions between
// their values and MPFR numbers.
#ifndef RIX_ORACLE_MPFR_FORMATS_H
#define RIX_ORACLE_MPFR_FORMATS_H

#include <cfenv>
#include <cstdint>  // before mpfr.h, for its intmax_t functions
#include <mpfr.h>

#include <random>
#include <string>

#include "rix.h"

namespace rix_oracle {

// A format's precision and its exponent range in MPFR's convention
// (x = 0.1b... * 2^e), with subnormals from emin down.
struct format {
  const char *name;
  mpfr_prec_t precision;
  mpfr_exp_t emin, emax;
};

constexpr format binary32{"binary32", 24, -148, 128};
constexpr format binary64{"binary64", 53, -1073, 1024};
constexpr format x87{"x87", 64, -16444, 16384};
constexpr format binary128{"binary128", 113, -16493, 16384};

// An MPFR number with a given precision, freed at scope end.
class number {
 public:
  explicit number(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~number() { mpfr_clear(value_); }
  number(const number &) = delete;
  number &operator=(const number &) = delete;
  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

 private:
  mpfr_t value_;
};

// The four rounding modes, as <cfenv> and MPFR name them: to nearest
// first, then the three directed ones.
struct rounding_mode {
  int c;
  mpfr_rnd_t mpfr;
  const char *name;
};
inline const rounding_mode rounding_modes[] = {{FE_TONEAREST, MPFR_RNDN, "to nearest"},
                                               {FE_UPWARD, MPFR_RNDU, "upward"},
                                               {FE_DOWNWARD, MPFR_RNDD, "downward"},
                                               {FE_TOWARDZERO, MPFR_RNDZ, "toward zero"}};

// text correctly rounded to the format in the given rounding mode, with
// its subnormals and overflow.
void round_numeral(mpfr_ptr out, const char *text, const format &f, mpfr_rnd_t mode = MPFR_RNDN);

// binary128 bits to and from MPFR, exactly (out has 113 bits).
void quad_to_mpfr(mpfr_ptr out, rix_quad value);
rix_quad mpfr_to_quad(mpfr_srcptr value);

// long double to and from MPFR, exactly: through the bits where it is
// binary128 (a C library's MPFR may have been built for another long
// double ABI, as Debian's for POWER is), through MPFR's own functions
// where it is the x87 format.
void long_double_to_mpfr(mpfr_ptr out, long double value);
long double mpfr_to_long_double(mpfr_srcptr value);

// A random finite value of the format: random bits, so that every exponent
// is as likely as every other, subnormals included.
void random_value(mpfr_ptr out, const format &f, std::mt19937_64 &random);

// The exact decimal or hexadecimal text of a number.
std::string exact_decimal(mpfr_srcptr value);
std::string exact_hex(mpfr_srcptr value);
// value rounded to nearest with `digits` significant decimal digits.
std::string short_decimal(mpfr_srcptr value, size_t digits);

}  // namespace rix_oracle

#endif
