#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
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

// The size type's limit, whatever its width: SIZE_MAX in each base.
constexpr unsigned size_bits = sizeof(size_t) * 8;
const std::string max_decimal = std::to_string(SIZE_MAX);
const std::string max_hex(size_bits / 4, 'f');
const std::string max_octal = [] {
  char text[32];
  std::snprintf(text, sizeof text, "0%zo", SIZE_MAX);
  return std::string(text);
}();
const std::string ones(size_bits, '1');

// A decimal text plus one.
std::string plus_one(std::string digits) {
  size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) return "1" + digits;
  ++digits[i - 1];
  return digits;
}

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
    // A minus sign negates modulo 2^N, N the size type's width.
    {"-1", all_bits, untouched},
    {"-0b1", all_bits, untouched},
    {"-0b10", all_bits - 1, untouched},
    {"-0x10", all_bits - 15, untouched},
    // The size type's limit, in decimal, hexadecimal and binary: past it
    // strtoul gives SIZE_MAX with ERANGE.
    {max_decimal, all_bits, untouched},
    {"0x" + max_hex, all_bits, untouched},
    {"0b" + ones, all_bits, untouched},
    {"0b000" + ones, all_bits, untouched},
    {max_octal, all_bits, untouched},
    {"-0b" + ones, 1, untouched},
    {"-" + max_decimal, 1, untouched},
    {"-0x" + max_hex, 1, untouched},
    {"-0x1.8p+3", 0, untouched},
    {"0b1" + std::string(size_bits - 1, '0'), size_t{1} << (size_bits - 1), untouched},
    {plus_one(max_decimal), all_bits, ERANGE},
    {"99999999999999999999", all_bits, ERANGE},
    {"0x1" + std::string(size_bits / 4, '0'), all_bits, ERANGE},
    {"0b1" + std::string(size_bits, '0'), all_bits, ERANGE},
    {"0b1" + ones, all_bits, ERANGE},
    {max_octal + "7", all_bits, ERANGE},
    {"0b1" + std::string(size_bits + 1, '0'), all_bits, ERANGE},  // the lost bit stays lost
    {"-0b1" + std::string(size_bits, '0'), all_bits, ERANGE},
    {"-99999999999999999999", all_bits, ERANGE},
    {"-0x1" + std::string(size_bits / 4, '0'), all_bits, ERANGE},
    // Out of range yet not consumed whole: rejected, errno as set.
    {"0b1" + ones + "2", 0, ERANGE},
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
