// The routes of decimal numerals of more than 19 digits: long integers,
// runs of zeros, first digits that decide, enormous exponents.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "arith/uint128.h"
#include "hex_text.h"
#include "parse_checks.h"
#include "platform/libc_float128.h"
#include "rix.h"

namespace {

using namespace rix_test;

// Zeros after the point, before the one significant digit.
TEST(ParseLongDecimal, EnormousExponentsAgainstLeadingZerosMatchTheCLibrary) {
  const std::string &zeros = hundred_million_zeros();
  const std::string texts[] = {
      "0." + zeros.substr(0, 99999999) + "1e1000000000",  // inf
      "0." + zeros.substr(0, 99999999) + "1e100000000",   // 1
      "-0." + zeros.substr(0, 99999999) + "1e99999999",   // -0.1
  };
  expect_each_as_libc(texts);
}

// Zeros after the one significant digit, and exponents at and past the
// count where they saturate.
TEST(ParseLongDecimal, EnormousExponentsAgainstTrailingZerosMatchTheCLibrary) {
  const std::string &zeros = hundred_million_zeros();
  const std::string texts[] = {
      "1" + zeros + "e-1000000000",                          // 0
      "1" + zeros + "e-100000000",                           // 1
      "1" + zeros.substr(0, 50) + "e-99999999999999999999",  // saturated: 0
      "1e100000000000000000",
      "1e1000000000000000000",
      "1e-100000000000000000",
  };
  expect_each_as_libc(texts);
}

// Binary values printed to more digits than they need (20 to 25), as
// "%.20g" prints them: their first 19 digits lie just below or above the
// value, so that the product of those digits has its bits under the round
// bit all ones (or all zeros), and the long route must round it from the
// whole product. Random values of both narrow formats, and the ends of
// their normal ranges, where the result is subnormal or infinite on one
// side (and errno tells).
TEST(ParseLongDecimal, BinaryValuesPrintedToMoreDigitsThanTheyNeed) {
  std::mt19937_64 random(20);
  std::vector<double> values = {DBL_MIN, std::nextafter(DBL_MIN, 0.0), std::nextafter(DBL_MIN, 1.0), DBL_MAX,
                                std::nextafter(DBL_MAX, 0.0), FLT_MIN, std::nextafter(FLT_MIN, 0.0f), FLT_MAX,
                                std::nextafter(FLT_MAX, 0.0f), std::nextafter(static_cast<double>(FLT_MAX), HUGE_VAL)};
  for (int i = 0; i < 3000; ++i) {
    const uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    float f;
    const uint32_t half = static_cast<uint32_t>(bits >> 32);
    std::memcpy(&f, &half, sizeof f);
    if (std::isfinite(d)) values.push_back(d);
    if (std::isfinite(f)) values.push_back(f);
  }
  for (const double value : values) {
    for (const int digits : {20, 21, 25}) {
      char text[64];
      std::snprintf(text, sizeof text, "%.*g", digits, value);
      expect_every_kind_as_libc(text);
      if (HasFatalFailure()) return;
    }
  }
}

// Integers of 20 to 38 digits, which the wide kinds round from their bits:
// ties and their neighbours at 64 bits (x87) and 113 bits (binary128), and
// the largest; numerals whose digits past the 19th are zeros, which are
// short ones written long; and zeros alone.
TEST(ParseLongDecimal, LongIntegersAndLongZeros) {
  const char *texts[] = {
      "36893488147419103234", "55340232221128654849", "10384593717069655257060992658440193",
      "10384593717069655257060992658440195", "20769187434139310514121985316880386",
      "20769187434139310514121985316880390", "85070591730234615865843651857942061056",
      "99999999999999999999999999999999999999", "1234567890123456789000000000000000000",
      "1.25000000000000000000000000000000000000000", "0.1000000000000000000000000000e-3",
      "9999999999999999999.00000000000000000000e290", "1.0000000000000000000000000000001",
      // Zeros alone, however many, and a last digit that is not one.
      "0.0000000000000000000000000000000", "000000000000000000000000.0", "0.000000000000000000000e999",
      "0.00000000000000000000000000001", "00000000000000000000000000000000000000000000000010",
  };
  expect_signed_texts_as_libc_in_every_mode(texts);
}

// Numerals of more than 19 digit characters by their leading zeros, before
// and after the point, with 1 to 20 significant digits after them (up to
// 19 make a short numeral): ties of binary64 (2^53 + 1) and binary32
// (2^24 + 1) brought back to integers by their exponent, the ends of the
// ranges, and the same before a stray byte; every kind, in every mode.
TEST(ParseLongDecimal, LeadingZerosBeforeFewSignificantDigits) {
  for (const char *significant : {"7", "9007199254740993", "16777217", "1234567890123456789",
                                   "12345678901234567891"}) {
    for (const size_t zeros : {1, 4, 19, 40}) {
      const std::string lead(zeros, '0');
      // Every digit after the point, then the point inside the significant digits, then none.
      const std::string fraction = "0." + lead + significant;
      const std::string split = lead + significant[0] + "." + (significant + 1);
      const std::string integer = lead + significant;
      for (const std::string &numeral : {fraction, split, integer}) {
        const size_t point = numeral.find('.');
        const size_t after = point == std::string::npos ? 0 : numeral.size() - point - 1;
        for (const std::string &exponent : {std::string(), "e" + std::to_string(after), std::string("e-300"),
                                           std::string("e-320"), std::string("e300")}) {
          for (const char *suffix : {"", "x"}) {
            for (const char *sign : {"", "-"}) {
              expect_every_kind_as_libc_in_every_mode((sign + numeral + exponent + suffix).c_str());
              if (HasFatalFailure()) return;
            }
          }
        }
      }
    }
  }
}

// Numerals of more than 19 digits far beyond either end of the narrow
// formats' ranges, which their first 19 digits decide (from 10^39 up and
// below 10^-46 for binary32, from 10^309 up and below 10^-325 for
// binary64), and just inside those bounds, where the numeral is rounded
// (9.99...e-46 to binary32's smallest subnormal value, 9.99...e38 to
// infinity); with 20 and 40 digits, in every mode.
TEST(ParseLongDecimal, LongNumeralsAtTheEndsOfWhatTheirFirstDigitsDecide) {
  for (const char *lead : {"1.", "9.", "0.0001", "12345678901234567890."}) {
    for (const int digits : {20, 40}) {
      for (const int exponent : {38, 39, -46, -47, 308, 309, -325, -326}) {
        std::string text = lead;
        text += std::string(static_cast<size_t>(digits - 1), lead[0] == '9' ? '9' : '3');
        text += "e" + std::to_string(exponent);
        for (const std::string &signed_text : {text, "-" + text}) {
          expect_every_kind_as_libc_in_every_mode(signed_text.c_str());
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

}  // namespace
