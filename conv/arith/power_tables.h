// Truncated powers of five, the scale factors between decimal and binary
// (power_tables.cpp, written by generate_power_tables.py).
//
// The entry of 5^q is its top b bits, 2^(b-1) <= E < 2^b, rounded down:
//   E * 2^(binary_exponent(q) - b + 1) <= 5^q < (E + 1) * 2^(binary_exponent(q) - b + 1),
// with equality on the left exactly when 5^q has at most b bits.
#ifndef RIX_ARITH_POWER_TABLES_H
#define RIX_ARITH_POWER_TABLES_H

#include <cstdint>

namespace rix {

// 128-bit entries, most significant limb first, for every q in
// [narrow_min_q, narrow_max_q]: the binary32 and binary64 conversions.
constexpr int narrow_min_q = -364, narrow_max_q = 342;
extern const uint64_t narrow_powers[][2];
// 5^55 < 2^128 < 5^56: the exact entries.
constexpr int narrow_exact_max_q = 55;

// 256-bit entries, most significant limb first, for q = wide_step * i with
// i in [wide_min_index, wide_max_index]: the wide kinds' conversions.
constexpr int wide_step = 27;  // 5^26 < 2^61: the rest of q is one limb
constexpr int wide_min_index = -186, wide_max_index = 186;
extern const uint64_t wide_powers[][4];
// 5^110 < 2^256 < 5^111.
constexpr int wide_exact_max_q = 110;

// floor(q * log2(5)), from a 32-bit fixed-point log2(5) (the generator
// checks it for every q the tables cover). >> on a negative value is
// arithmetic with the compilers this builds with.
constexpr int64_t binary_exponent(int64_t q) { return (q * 9972605231) >> 32; }

// floor(x * log10(2)) for |x| <= 16500 (tested at every x there).
constexpr int64_t decimal_exponent_of_power_of_two(int64_t x) { return (x * 1292913986) >> 32; }

}  // namespace rix

#endif
