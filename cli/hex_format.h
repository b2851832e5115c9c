// printf's "%# a\n" for IEEE binary64 and binary128 values, written from
// their bits: the same bytes as glibc prints, without its formatting cost.
#ifndef RIXHEX_HEX_FORMAT_H
#define RIXHEX_HEX_FORMAT_H

#include <cstddef>
#include <cstdint>

namespace rixhex {

// The longest line either writes: sign, "0x1.", 28 digits, "p-16382", newline.
constexpr size_t max_hex_line = 48;
// The longest of binary64 (and binary32 widened): sign, "0x1.", 13 digits,
// "p-1022", newline.
constexpr size_t max_hex_line_binary64 = 25;

// Each writes the line for the value into out and returns its length; out
// must have room for max_hex_line bytes, which the writing may use.
size_t hex_line_binary64(char *out, uint64_t bits);
// The line of a binary32 value widened to binary64 (exact), from its bits:
// what printf prints for the widened value, a NaN with the value's sign.
size_t hex_line_binary32_widened(char *out, uint32_t bits);
size_t hex_line_binary128(char *out, uint64_t high, uint64_t low);
// The x87 80-bit format, canonical encodings: glibc prints its explicit
// integer bit and the next three bits as the leading digit.
size_t hex_line_x87(char *out, uint64_t significand, uint16_t sign_exponent);

// The lines of count values in one loop, each line written where the
// first's would be: that of values[j] at slots + slot_size * places[j],
// its length at lengths[places[j]] (every length below 256).
void hex_lines_binary64(const double *values, const unsigned char *places, size_t count, char *slots,
                        size_t slot_size, unsigned char *lengths);
void hex_lines_binary32_widened(const float *values, const unsigned char *places, size_t count, char *slots,
                                size_t slot_size, unsigned char *lengths);

}  // namespace rixhex

#endif
