// Formatting then parsing gives back the same bits for every finite value,
// and the texts of infinities and NaNs are rejected.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "hex_text.h"
#include "quad_bits.h"
#include "rix.h"

namespace {

using rix_test::quad_from_bits;
using rix_test::quad_to_bits;

// Checks one text: its width, and that it parsed back to the value (finite)
// or was rejected as zero (infinities and NaNs, whose text ends in blanks).
// Returns false, once reported, so that a loop stops at the first bad value.
template <class Bits>
bool check_text(const char *text, size_t width, bool finite, Bits want, Bits got, const std::string &what) {
  const bool full = std::strlen(text) == width && (text[width - 1] != ' ') == finite;
  if (full && got == (finite ? want : Bits{})) return true;
  ADD_FAILURE() << what << " gives \"" << text << "\"";
  return false;
}

uint32_t bits_of(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

uint64_t bits_of(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

bool round_trips_single(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  char buf[RIX_STOA_SIZE];
  rix_stoa(buf, value);
  const bool finite = (bits & 0x7f800000) != 0x7f800000;
  return check_text(buf, RIX_STOA_SIZE - 1, finite, bits, bits_of(rix_atos(buf)),
                    "binary32 " + std::to_string(bits));
}

// A sample of the 2^32 patterns: a stride through all of them, both signs
// and every exponent, plus every pattern near the special boundaries.
TEST(RoundTrip, SingleSample) {
  for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 4093) {
    if (!round_trips_single(static_cast<uint32_t>(bits))) return;
  }
  for (uint32_t edge : {0x00000000u, 0x00800000u, 0x7f800000u, 0x3f800000u}) {
    for (uint32_t sign : {0u, 0x80000000u}) {
      for (uint32_t delta = 0; delta < 2048; ++delta) {
        if (!round_trips_single((edge | sign) + delta) || !round_trips_single((edge | sign) - delta - 1)) return;
      }
    }
  }
}

TEST(RoundTrip, DoubleRandom) {
  std::mt19937_64 random(20261220);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    char buf[RIX_DTOA_SIZE];
    rix_dtoa(buf, value);
    const bool finite = (bits & 0x7ff0000000000000) != 0x7ff0000000000000;
    if (!check_text(buf, RIX_DTOA_SIZE - 1, finite, bits, bits_of(rix_atod(buf)), rix_test::hex(value))) return;
  }
}

// Random binary128 patterns, with exponents drawn evenly so that
// subnormals and the extremes come up as often as the middle.
TEST(RoundTrip, QuadRandom) {
  std::mt19937_64 random(128);
  for (int i = 0; i < 50000; ++i) {
    const uint64_t high = random(), low = random();
    const rix_quad value = quad_from_bits(high, low);
    char buf[RIX_QTOA_SIZE];
    rix_qtoa(buf, value);
    uint64_t got_high, got_low;
    quad_to_bits(rix_atoq(buf), &got_high, &got_low);
    const bool finite = (high & 0x7fff000000000000) != 0x7fff000000000000;
    const std::pair<uint64_t, uint64_t> want{high, low}, got{got_high, got_low};
    if (!check_text(buf, RIX_QTOA_SIZE - 1, finite, want, got, rix_test::hex_quad(value))) return;
  }
}

// The platform's long double: valid encodings only (on x86 the explicit
// integer bit must match the exponent), compared by "%La" text.
TEST(RoundTrip, ExtendedRandom) {
  std::mt19937_64 random(80);
  for (int i = 0; i < 50000; ++i) {
    long double value;
#if LDBL_MANT_DIG == 64
    uint64_t mantissa = random();
    const uint16_t sign_exponent = static_cast<uint16_t>(random());
    const bool normal = (sign_exponent & 0x7fff) != 0;
    mantissa = normal ? mantissa | (uint64_t{1} << 63) : mantissa & ~(uint64_t{1} << 63);
    unsigned char bytes[sizeof value] = {};
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &sign_exponent, 2);
    std::memcpy(&value, bytes, sizeof value);
    const bool finite = (sign_exponent & 0x7fff) != 0x7fff;
#else
    const uint64_t high = random(), low = random();
    value = quad_from_bits(high, low);
    const bool finite = (high & 0x7fff000000000000) != 0x7fff000000000000;
#endif
    char buf[RIX_XTOA_SIZE];
    rix_xtoa(buf, value);
    // Rejected texts parse to +0, shown as the empty text Bits{} stands for.
    const std::string got = rix_test::hex(rix_atox(buf));
    const std::string seen = !finite && got == rix_test::hex(0.0L) ? std::string() : got;
    if (!check_text(buf, RIX_XTOA_SIZE - 1, finite, rix_test::hex(value), seen, rix_test::hex(value))) return;
  }
}

TEST(RoundTrip, SignedZerosKeepTheirSign) {
  char buf[RIX_XTOA_SIZE];
  EXPECT_EQ(bits_of(rix_atos(rix_stoa(buf, -0.0f))), 0x80000000u);
  EXPECT_EQ(bits_of(rix_atod(rix_dtoa(buf, -0.0))), 0x8000000000000000u);
  EXPECT_EQ(rix_test::hex(rix_atox(rix_xtoa(buf, -0.0L))), "-0x0p+0");
  EXPECT_EQ(rix_test::hex_quad(rix_atoq(rix_qtoa(buf, quad_from_bits(0x8000000000000000, 0)))), "-0x0p+0");
}

}  // namespace
