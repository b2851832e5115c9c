#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "rix.h"

namespace {

constexpr size_t all_bits = SIZE_MAX;
constexpr int untouched = EDOM;  // errno before each call; no conversion sets it

struct size_case {
  std::string text;
  size_t want;
  int want_errno;
};

const std::string ones64(64, '1');

const size_case size_cases[] = {
    // Every base that base 0 selects.
    {"42", 42, untouched},
    {"0x2A", 42, untouched},
    {"0X2a", 42, untouched},
    {"052", 42, untouched},
    {"0b101010", 42, untouched},
    {"0B11", 3, untouched},
    {"0", 0, untouched},
    // White space before, a sign, and the whole-text rule.
    {"  42", 42, untouched},
    {"\t\n\v\f\r42", 42, untouched},
    {" \t0b101010", 42, untouched},
    {"+0b11", 3, untouched},
    {"+42", 42, untouched},
    {"42 ", 0, untouched},
    {"0b11 ", 0, untouched},
    {"4 2", 0, untouched},
    {"08", 0, untouched},
    {"0x", 0, untouched},
    {"0X", 0, untouched},
    {"0b", 0, untouched},
    {"0B", 0, untouched},
    {"0b2", 0, untouched},
    {"0b12", 0, untouched},
    {"-0b", 0, untouched},
    {" ", 0, untouched},
    {"abc", 0, untouched},
    {"--1", 0, untouched},
    {"+-1", 0, untouched},
    {"-0", 0, untouched},
    {"-0x", 0, untouched},
    {"1.5", 0, untouched},
    // A minus sign negates modulo 2^64.
    {"-1", all_bits, untouched},
    {"-0b1", all_bits, untouched},
    {"-0b10", all_bits - 1, untouched},
    {"-0x10", all_bits - 15, untouched},
    // The 64-bit limit, in decimal, hexadecimal and binary.
    {"18446744073709551615", all_bits, untouched},
    {"0xffffffffffffffff", all_bits, untouched},
    {"0b" + ones64, all_bits, untouched},
    {"0b000" + ones64, all_bits, untouched},
    {"-0b" + ones64, 1, untouched},
    {"-18446744073709551615", 1, untouched},
    {"-0xffffffffffffffff", 1, untouched},
    {"-0x1.8p+3", 0, untouched},
    {"0b1" + std::string(63, '0'), size_t{1} << 63, untouched},
    {"18446744073709551616", all_bits, ERANGE},
    {"99999999999999999999", all_bits, ERANGE},
    {"0x10000000000000000", all_bits, ERANGE},
    {"0b1" + std::string(64, '0'), all_bits, ERANGE},
    {"0b1" + ones64, all_bits, ERANGE},
    {"0b1" + std::string(65, '0'), all_bits, ERANGE},  // the lost bit stays lost
    {"-0b1" + std::string(64, '0'), all_bits, ERANGE},
    {"-99999999999999999999", all_bits, ERANGE},
    {"-0x10000000000000000", all_bits, ERANGE},
    // Out of range yet not consumed whole: rejected, errno as set.
    {"0b1" + ones64 + "2", 0, ERANGE},
    {"99999999999999999999x", 0, ERANGE},
};

TEST(ParseSize, Table) {
  for (const size_case &c : size_cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    errno = untouched;
    EXPECT_EQ(rix_atoz(c.text.c_str()), c.want);
    EXPECT_EQ(errno, c.want_errno);
  }
}

TEST(ParseSize, NullAndEmptyRunNoConversion) {
  errno = untouched;
  EXPECT_EQ(rix_atoz(nullptr), 0u);
  EXPECT_EQ(rix_atoz(""), 0u);
  EXPECT_EQ(errno, untouched);
}

// The text after the numeral is never looked at past its terminator.
TEST(ParseSize, StopsAtTerminator) {
  const char text[] = {'0', 'b', '1', '\0', '1'};
  EXPECT_EQ(rix_atoz(text), 1u);
}

}  // namespace
