// The parsers and formatters against MPFR, an exact and independent
// reference: numerals of every syntax near the hard cases, rounded by MPFR
// to each format; values printed by MPFR correctly rounded.
//
// RIX_ORACLE_COUNT (cases per test, default 12500) and RIX_ORACLE_SEED
// choose the run; every failure names the seed.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../printed_field.h"
#include "mpfr_formats.h"
#include "platform/libc_float128.h"
#include "rix.h"

namespace {

using namespace rix_oracle;

uint64_t setting(const char *name, uint64_t fallback) {
  const char *text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

const uint64_t case_count = setting("RIX_ORACLE_COUNT", 12500);
const uint64_t seed = setting("RIX_ORACLE_SEED", 20261220);

// Runs check(random) count times over all cores; collects the first failures.
template <class Check>
void run_cases(Check check) {
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  std::mutex lock;
  std::vector<std::string> failures;
  uint64_t failure_count = 0;
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      std::mt19937_64 random(seed * 1000003 + w);
      const uint64_t begin = case_count * w / workers, end = case_count * (w + 1) / workers;
      for (uint64_t i = begin; i < end; ++i) {
        std::string failure = check(random);
        if (failure.empty()) continue;
        const std::lock_guard<std::mutex> guard(lock);
        if (++failure_count <= 10) failures.push_back(failure);
      }
    });
  }
  for (std::thread &t : threads) t.join();
  for (const std::string &f : failures) ADD_FAILURE() << f;
  EXPECT_EQ(failure_count, 0u) << "seed " << seed << ", " << case_count << " cases";
}

bool same(mpfr_srcptr a, mpfr_srcptr b) {
  if (mpfr_nan_p(a) || mpfr_nan_p(b)) return mpfr_nan_p(a) && mpfr_nan_p(b);
  return mpfr_equal_p(a, b) && mpfr_signbit(a) == mpfr_signbit(b);
}

std::string show(mpfr_srcptr value) {
  char text[128];
  mpfr_snprintf(text, sizeof text, "%Ra", value);
  return text;
}

// The spacing of the format at x, as a power of two.
long ulp_exponent(mpfr_srcptr x, const format &f) {
  const long quantum = static_cast<long>(f.emin) - 1;
  if (mpfr_zero_p(x)) return quantum;
  return std::max(static_cast<long>(mpfr_get_exp(x)) - static_cast<long>(f.precision), quantum);
}

// x moved away from zero by 2^power, exactly.
void offset(mpfr_ptr out, mpfr_srcptr x, long power, long sign) {
  number step(2);
  mpfr_set_ui_2exp(step.get(), 1, power, MPFR_RNDN);
  if (sign < 0) mpfr_neg(step.get(), step.get(), MPFR_RNDN);
  mpfr_add(out, x, step.get(), MPFR_RNDN);
}

std::string random_digits(std::mt19937_64 &random, size_t count, const char *alphabet, size_t radix) {
  std::string digits;
  for (size_t i = 0; i < count; ++i) digits += alphabet[random() % radix];
  return digits;
}

// A hexadecimal numeral just above a halfway point among the largest
// subnormals: a significand of nearly full width, the bit below the last
// one kept set, and a few nonzero bits under it. Some C libraries take such
// numerals for ties and round them down.
std::string hard_tiny_hex(const format &f, std::mt19937_64 &random) {
  const unsigned long p = static_cast<unsigned long>(f.precision);
  const unsigned long kept = p - 4 + random() % 4, below = 2 + random() % 3;
  uint64_t words[2] = {random(), random()};
  mpz_t m;
  mpz_init(m);
  mpz_import(m, 2, -1, sizeof words[0], 0, 0, words);
  mpz_fdiv_r_2exp(m, m, kept);
  mpz_setbit(m, kept - 1);
  mpz_mul_2exp(m, m, below);
  mpz_setbit(m, below - 1);                                    // the bit under the last one kept
  mpz_setbit(m, static_cast<unsigned long>(random() % (below - 1)));  // and one under that
  char *hex = mpz_get_str(nullptr, 16, m);
  const std::string digits = hex;
  void (*free_text)(void *, size_t);
  mp_get_memory_functions(nullptr, nullptr, &free_text);
  free_text(hex, std::strlen(hex) + 1);
  mpz_clear(m);
  const long exponent = static_cast<long>(f.emin) - 1 - static_cast<long>(below);
  const char *sign = (random() & 1) != 0 ? "-" : "";
  if ((random() & 1) != 0) return sign + ("0x" + digits) + "p" + std::to_string(exponent);
  return sign + ("0x0." + digits) + "p" + std::to_string(exponent + 4 * static_cast<long>(digits.size()));
}

// A numeral near a hard case of the format: its values' exact texts, the
// halfway points between neighbours (exact, just off, or cut short), in
// decimal and hexadecimal, and random numerals of both kinds.
std::string random_numeral(const format &f, std::mt19937_64 &random) {
  const long p = static_cast<long>(f.precision);
  number x(f.precision);
  random_value(x.get(), f, random);
  const long u = ulp_exponent(x.get(), f);
  const long away = mpfr_signbit(x.get()) ? -1 : 1;
  number halfway(f.precision + 2), near(f.precision + 48);
  offset(halfway.get(), x.get(), u - 1, away);
  offset(near.get(), halfway.get(), u - 1 - 44, (random() & 1) != 0 ? 1 : -1);
  const char *sign = (random() & 1) != 0 ? "-" : "";
  switch (random() % 10) {
    case 0: return exact_decimal(x.get());
    case 1: return exact_decimal(halfway.get());
    case 2: return exact_decimal(near.get());
    case 3: return short_decimal(halfway.get(), static_cast<size_t>(p * 30103 / 100000) + random() % 24);
    case 4: return exact_hex(halfway.get());
    case 5: return exact_hex(near.get());
    case 6: return exact_hex(x.get());
    case 7: {
      const long range = static_cast<long>(f.emax) * 30103 / 100000 + 30;
      const long exponent = static_cast<long>(random() % static_cast<uint64_t>(2 * range)) - range;
      return sign + random_digits(random, 1, "123456789", 9) + "." +
             random_digits(random, random() % 30, "0123456789", 10) + "e" + std::to_string(exponent);
    }
    case 8: return hard_tiny_hex(f, random);
    default: {
      const size_t whole = 1 + random() % 3;
      const long magnitude = mpfr_zero_p(x.get()) ? static_cast<long>(f.emin) : static_cast<long>(mpfr_get_exp(x.get()));
      const long exponent = magnitude - 4 * static_cast<long>(whole);
      return sign + std::string("0x") + random_digits(random, whole, "0123456789abcdefABCDEF", 22) + "." +
             random_digits(random, random() % 32, "0123456789abcdef", 16) + "p" + std::to_string(exponent);
    }
  }
}

// Parses a random numeral both ways; got turns rix's result into MPFR.
// directed: in a rounding mode other than to nearest, picked at random.
template <class Parse>
std::string check_parse(const format &f, std::mt19937_64 &random, Parse parse, bool directed = false) {
  const std::string text = random_numeral(f, random);
  const rounding_mode &m = rounding_modes[directed ? 1 + random() % 3 : 0];
  number want(f.precision), got(f.precision);
  round_numeral(want.get(), text.c_str(), f, m.mpfr);
  std::fesetround(m.c);
  parse(got.get(), text.c_str());
  std::fesetround(FE_TONEAREST);
  if (same(want.get(), got.get())) return "";
  return std::string(f.name) + " " + m.name + " \"" + text.substr(0, 200) + "\": got " + show(got.get()) + ", want " +
         show(want.get());
}

TEST(Oracle, ParseSingle) {
  run_cases([](std::mt19937_64 &random) {
    return check_parse(binary32, random, [](mpfr_ptr out, const char *t) { mpfr_set_flt(out, rix_atos(t), MPFR_RNDN); });
  });
}

TEST(Oracle, ParseDouble) {
  run_cases([](std::mt19937_64 &random) {
    return check_parse(binary64, random, [](mpfr_ptr out, const char *t) { mpfr_set_d(out, rix_atod(t), MPFR_RNDN); });
  });
}

TEST(Oracle, ParseQuad) {
  run_cases([](std::mt19937_64 &random) {
    return check_parse(binary128, random, [](mpfr_ptr out, const char *t) { quad_to_mpfr(out, rix_atoq(t)); });
  });
}

TEST(Oracle, ParseExtended) {
  const format &f = LDBL_MANT_DIG == 64 ? x87 : binary128;
  run_cases([&](std::mt19937_64 &random) {
    return check_parse(f, random, [](mpfr_ptr out, const char *t) { long_double_to_mpfr(out, rix_atox(t)); });
  });
}

// The same numerals in the other rounding modes, which the parsers round
// in as the C library does: correctly.
TEST(Oracle, ParseInTheDirectedModes) {
  const format &extended = LDBL_MANT_DIG == 64 ? x87 : binary128;
  run_cases([&](std::mt19937_64 &random) {
    std::string failure = check_parse(
        binary32, random, [](mpfr_ptr out, const char *t) { mpfr_set_flt(out, rix_atos(t), MPFR_RNDN); }, true);
    failure += check_parse(
        binary64, random, [](mpfr_ptr out, const char *t) { mpfr_set_d(out, rix_atod(t), MPFR_RNDN); }, true);
    failure += check_parse(
        extended, random, [](mpfr_ptr out, const char *t) { long_double_to_mpfr(out, rix_atox(t)); }, true);
    failure += check_parse(
        binary128, random, [](mpfr_ptr out, const char *t) { quad_to_mpfr(out, rix_atoq(t)); }, true);
    return failure;
  });
}

// MPFR's correctly rounded "%.*RNE", in rix's field: a sign column and an
// exponent of full width.
std::string expected_field(mpfr_srcptr x, int fraction_digits, size_t exponent_digits) {
  char text[128];
  mpfr_snprintf(text, sizeof text, "%.*RNE", fraction_digits, x);
  return rix_test::printed_field(text, exponent_digits);
}

template <class Format>
std::string check_format(const format &f, std::mt19937_64 &random, int fraction_digits, size_t exponent_digits,
                         Format format_value) {
  number x(f.precision);
  random_value(x.get(), f, random);
  const std::string want = expected_field(x.get(), fraction_digits, exponent_digits);
  const std::string got = format_value(x.get());
  if (got == want) return "";
  return std::string(f.name) + " " + show(x.get()) + ": got \"" + got + "\", want \"" + want + "\"";
}

TEST(Oracle, FormatSingle) {
  run_cases([](std::mt19937_64 &random) {
    return check_format(binary32, random, 9, 2, [](mpfr_srcptr x) {
      char buf[RIX_STOA_SIZE];
      return std::string(rix_stoa(buf, mpfr_get_flt(x, MPFR_RNDN)));
    });
  });
}

TEST(Oracle, FormatDouble) {
  run_cases([](std::mt19937_64 &random) {
    return check_format(binary64, random, 17, 3, [](mpfr_srcptr x) {
      char buf[RIX_DTOA_SIZE];
      return std::string(rix_dtoa(buf, mpfr_get_d(x, MPFR_RNDN)));
    });
  });
}

TEST(Oracle, FormatExtended) {
  const format &f = LDBL_MANT_DIG == 64 ? x87 : binary128;
  run_cases([&](std::mt19937_64 &random) {
    return check_format(f, random, 36, 4, [](mpfr_srcptr x) {
      char buf[RIX_XTOA_SIZE];
      return std::string(rix_xtoa(buf, mpfr_to_long_double(x)));
    });
  });
}

TEST(Oracle, FormatQuad) {
  run_cases([](std::mt19937_64 &random) {
    return check_format(binary128, random, 36, 4, [](mpfr_srcptr x) {
      char buf[RIX_QTOA_SIZE];
      return std::string(rix_qtoa(buf, mpfr_to_quad(x)));
    });
  });
}

// Values whose field's digits the truncated product cannot decide (exact
// decimals that need an inexact power of five: the exact fallback decides
// them) or whose rounding carries into a new leading digit, found by
// tests/hard_cases/find_format_hard_cases.py. Each, with either sign, in
// every rounding mode: MPFR's digits rounded in that mode, and the C
// library's field.
struct hard_case {
  const char *hex;
  const char *why;
};
#include "../hard_cases/format_hard_cases.inc"

template <size_t N, class Format>
void expect_hard_cases(const format &f, const hard_case (&cases)[N], int fraction_digits, size_t exponent_digits,
                       Format format_value) {
  static const char *const mpfr_modes[] = {"%.*RNE", "%.*RUE", "%.*RDE", "%.*RZE"};
  for (const hard_case &c : cases) {
    for (const bool negative : {false, true}) {
      number x(f.precision);
      ASSERT_EQ(mpfr_set_str(x.get(), c.hex, 0, MPFR_RNDN), 0) << c.hex;
      if (negative) mpfr_neg(x.get(), x.get(), MPFR_RNDN);
      for (size_t m = 0; m < 4; ++m) {
        SCOPED_TRACE(std::string(f.name) + " " + (negative ? "-" : "") + c.hex + " (" + c.why + ") " +
                     rounding_modes[m].name);
        char text[128];
        mpfr_snprintf(text, sizeof text, mpfr_modes[m], fraction_digits, x.get());
        ASSERT_EQ(std::fesetround(rounding_modes[m].c), 0);
        const std::pair<std::string, std::string> got = format_value(x.get());
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(got.first, rix_test::printed_field(text, exponent_digits));
        EXPECT_EQ(got.first, rix_test::printed_field(got.second, exponent_digits));
      }
    }
  }
}

TEST(Oracle, FormatHardCases) {
  expect_hard_cases(binary32, binary32_hard_cases, 9, 2, [](mpfr_srcptr x) {
    const float v = mpfr_get_flt(x, MPFR_RNDN);
    char buf[RIX_STOA_SIZE], c[64];
    std::snprintf(c, sizeof c, "%.9E", static_cast<double>(v));
    return std::make_pair(std::string(rix_stoa(buf, v)), std::string(c));
  });
  expect_hard_cases(binary64, binary64_hard_cases, 17, 3, [](mpfr_srcptr x) {
    const double v = mpfr_get_d(x, MPFR_RNDN);
    char buf[RIX_DTOA_SIZE], c[64];
    std::snprintf(c, sizeof c, "%.17E", v);
    return std::make_pair(std::string(rix_dtoa(buf, v)), std::string(c));
  });
  const auto quad = [](mpfr_srcptr x) {
    const rix_quad v = mpfr_to_quad(x);
    char buf[RIX_QTOA_SIZE], c[64];
#if RIX_QUAD_IS_LONG_DOUBLE
    std::snprintf(c, sizeof c, "%.36LE", v);
#else
    rix_libc_strfromf128(c, sizeof c, "%.36E", v);
#endif
    return std::make_pair(std::string(rix_qtoa(buf, v)), std::string(c));
  };
  expect_hard_cases(binary128, binary128_hard_cases, 36, 4, quad);
  const auto extended = [](mpfr_srcptr x) {
    const long double v = mpfr_to_long_double(x);
    char buf[RIX_XTOA_SIZE], c[64];
    std::snprintf(c, sizeof c, "%.36LE", v);
    return std::make_pair(std::string(rix_xtoa(buf, v)), std::string(c));
  };
  if (LDBL_MANT_DIG == 64) {
    expect_hard_cases(x87, x87_hard_cases, 36, 4, extended);
  } else if (LDBL_MANT_DIG == 113) {
    expect_hard_cases(binary128, binary128_hard_cases, 36, 4, extended);
  }
}

}  // namespace
