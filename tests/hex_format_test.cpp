// rixhex's hexadecimal lines, written from bits, against the C library's
// printf (for binary128 off its home platform, against strfromf128, whose
// "%a" lacks the "#" and space flags, so those are added to its text).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "hex_format.h"
#include "platform/libc_float128.h"
#include "quad_bits.h"

namespace {

// The call's result bounds the copy, so the line needs no terminator and a wrong length shows up
// as a mismatch.
std::string line_binary64(uint64_t bits) {
  char out[rixhex::max_hex_line];
  return std::string(out, rixhex::hex_line_binary64(out, bits));
}

std::string line_binary128(uint64_t high, uint64_t low) {
  char out[rixhex::max_hex_line];
  return std::string(out, rixhex::hex_line_binary128(out, high, low));
}

std::string printf_binary64(uint64_t bits) {
  double value;
  // Copying the bytes keeps the exact pattern, NaN payloads included, which a numeric conversion
  // would not.
  std::memcpy(&value, &bits, sizeof value);
  char out[64];
  // The # flag keeps the point even without fraction digits, and the space flag puts a blank where
  // a minus would stand: 1.0 gives " 0x1.p+0".
  std::snprintf(out, sizeof out, "%# a\n", value);
  return out;
}

std::string printf_binary128(uint64_t high, uint64_t low) {
  const rix_quad value = rix_test::quad_from_bits(high, low);
  char out[80];
#if RIX_QUAD_IS_LONG_DOUBLE
  std::snprintf(out, sizeof out, "%# La\n", value);
  return out;
#else
  rix_libc_strfromf128(out, sizeof out, "%a", value);
  std::string text = out;
  if (text[0] != '-') text.insert(0, " ");
  // Searched only after the blank is in, as that shifts the text by one. For 1.0, "0x1p+0" becomes
  // " 0x1p+0" with p at index 4, then " 0x1.p+0". Infinities and NaNs have no p and get no point.
  const size_t p = text.find('p');
  if (p != std::string::npos && text.find('.') == std::string::npos) text.insert(p, ".");
  return text + "\n";
#endif
}

// Patterns around every special boundary, then random ones.
template <class Check>
void for_patterns(uint64_t exponent_mask, Check check) {
  // check receives sign in bit 63 and raw values for the rest, and has to mask them to its
  // format's fields. With binary64's mask, exponent_mask - 1 borrows from the field and leaves
  // 0x7fe, the largest finite exponent, and exponent_mask >> 1 leaves 0x3ff, that of 1.0.
  std::mt19937_64 random(64);
  for (uint64_t sign : {uint64_t{0}, uint64_t{1} << 63}) {
    for (uint64_t exponent : {uint64_t{0}, uint64_t{1}, exponent_mask >> 1, exponent_mask - 1, exponent_mask}) {
      for (uint64_t fraction : {uint64_t{0}, uint64_t{1}, uint64_t{0x8}, ~uint64_t{0}}) check(sign, exponent, fraction, random());
    }
  }
  for (int i = 0; i < 200000; ++i) check(random() & (uint64_t{1} << 63), random() & exponent_mask, random(), random());
}

TEST(HexFormat, Binary64MatchesPrintf) {
  const uint64_t mask = uint64_t{0x7ff} << 52;
  for_patterns(mask, [&](uint64_t sign, uint64_t exponent, uint64_t fraction, uint64_t) {
    // Cuts the three parts to their own fields so that they cannot overlap; a fraction of all ones
    // becomes 52 ones.
    const uint64_t bits = sign | (exponent & mask) | (fraction & ~(mask | uint64_t{1} << 63));
    const std::string want = printf_binary64(bits);
    ASSERT_EQ(line_binary64(bits), want);
    // want equals the line just checked, so this also holds the formatter to its promised maximum,
    // newline included.
    ASSERT_LE(want.size(), rixhex::max_hex_line_binary64);
  });
}

// A binary32 value's line is that of the value widened to binary64, a NaN
// with the binary32 value's sign.
TEST(HexFormat, Binary32WidenedMatchesPrintf) {
  std::mt19937_64 random(32);
  const uint32_t fixed[] = {0, 0x80000000, 1, 0x807fffff, 0x00800000, 0x7f7fffff, 0x7f800000, 0xff800000,
                            0x7fc00000, 0xffc00001, 0x3f800000, 0xbf7fffff};
  for (int i = 0; i < 200000; ++i) {
    // The 12 is the length of fixed and has to change with it.
    const uint32_t bits = i < 12 ? fixed[i] : static_cast<uint32_t>(random());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    char want[64];
    if (std::isnan(value)) {
      // Written from bit 31 rather than through printf, because widening a NaN may lose its sign
      // on some machines.
      std::snprintf(want, sizeof want, "%snan\n", bits >> 31 ? "-" : " ");
    } else {
      // Widening makes binary32 subnormals normal: bits 1 is 2^-149 and prints as " 0x1.p-149".
      std::snprintf(want, sizeof want, "%# a\n", static_cast<double>(value));
    }
    char out[rixhex::max_hex_line];
    ASSERT_EQ(std::string(out, rixhex::hex_line_binary32_widened(out, bits)), want) << bits;
    ASSERT_LE(std::strlen(want), rixhex::max_hex_line_binary64);
  }
}

TEST(HexFormat, Binary128MatchesPrintf) {
  const uint64_t mask = uint64_t{0x7fff} << 48;
  // The fourth value, which the 64-bit significands do not use, supplies the lower 64 fraction
  // bits.
  for_patterns(mask, [&](uint64_t sign, uint64_t exponent, uint64_t fraction, uint64_t low) {
    const uint64_t high = sign | (exponent & mask) | (fraction & ~(mask | uint64_t{1} << 63));
    ASSERT_EQ(line_binary128(high, low), printf_binary128(high, low));
  });
}

// Canonical x87 encodings, whose integer bit matches the exponent, as
// strtold produces them; only where long double is that format.
TEST(HexFormat, X87MatchesPrintf) {
#if LDBL_MANT_DIG == 64
  for_patterns(uint64_t{0x7fff}, [&](uint64_t sign, uint64_t exponent, uint64_t fraction, uint64_t) {
    const uint16_t sign_exponent = static_cast<uint16_t>((sign != 0 ? 0x8000 : 0) | (exponent & 0x7fff));
    // x87 stores its leading bit explicitly: set for a nonzero exponent, infinities and NaNs
    // included, and clear for zeros and subnormals. Exponent 0x3fff with fraction 0 thus gives
    // significand 2^63, the value 1.0.
    const bool integer_bit = (exponent & 0x7fff) != 0;
    const uint64_t significand = integer_bit ? fraction | uint64_t{1} << 63 : fraction & ~(uint64_t{1} << 63);
    long double value = 0;
    // The value takes ten bytes and long double is larger; zeroing gives the padding a defined
    // content.
    unsigned char bytes[sizeof value] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &sign_exponent, 2);
    std::memcpy(&value, bytes, sizeof value);
    char want[80];
    std::snprintf(want, sizeof want, "%# La\n", value);
    char out[rixhex::max_hex_line];
    ASSERT_EQ(std::string(out, rixhex::hex_line_x87(out, significand, sign_exponent)), want);
  });
#else
  GTEST_SKIP() << "long double is not the x87 format here";
#endif
}

}  // namespace
