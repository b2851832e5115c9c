// Where a decimal numeral's value lies far from a kind's range, as bounds
// on its power of ten, and that the power tables cover every power between.
#ifndef RIX_PARSE_DECIMAL_LIMITS_H
#define RIX_PARSE_DECIMAL_LIMITS_H

#include <cfloat>
#include <cstdint>
#include <type_traits>

#include "arith/power_tables.h"
#include "rix.h"

namespace rix {

namespace parse_detail {

// Where a nonzero decimal numeral W * 10^q (W below 10^19 or 10^38) lands
// far from the range: at or past 10^overflow it is above every finite
// value; below 10^underflow, below half the smallest subnormal one.
template <class T>
struct decimal_limits;
// Every value from 10^normal up is normal, and tiny by no rule; every one
// below 10^subnormal is subnormal (for the narrow kinds).
template <>
struct decimal_limits<float> {
  static constexpr int64_t overflow = 39, underflow = -46;  // 3.4e38; 2^-150 > 7e-46
  static constexpr int64_t normal = -37;                    // 1e-37 > 1.2e-38
  static constexpr int64_t subnormal = -38;                 // 1e-38 < 1.2e-38
};
template <>
struct decimal_limits<double> {
  static constexpr int64_t overflow = 309, underflow = -325;  // 1.8e308; 2^-1075 > 2.4e-324
  static constexpr int64_t normal = -307;                     // 1e-307 > 2.3e-308
  static constexpr int64_t subnormal = -308;                  // 1e-308 < 2.2e-308
};
struct x87_decimal_limits {
  static constexpr int64_t overflow = 4933, underflow = -4951;  // 1.19e4932; 2^-16446 > 1.8e-4951
  static constexpr int64_t normal = -4931;                      // 1e-4931 > 3.4e-4932
};
struct binary128_decimal_limits {
  static constexpr int64_t overflow = 4933, underflow = -4966;  // 1.19e4932; 2^-16495 > 3.2e-4966
  static constexpr int64_t normal = -4931;
};
template <>
struct decimal_limits<long double>
    : std::conditional_t<LDBL_MANT_DIG == 64, x87_decimal_limits, binary128_decimal_limits> {};
#if !RIX_QUAD_IS_LONG_DOUBLE
template <>
struct decimal_limits<rix_quad> : binary128_decimal_limits {};
#endif

// Between the limits the tables cover every q: q > underflow - 38, q < overflow.
static_assert(decimal_limits<double>::underflow - 38 >= narrow_min_q - 1, "q below the narrow table");
static_assert(decimal_limits<double>::overflow - 1 <= narrow_max_q, "q above the narrow table");
static_assert(binary128_decimal_limits::underflow - 38 >= wide_step * wide_min_index - 1, "q below the wide table");
static_assert(binary128_decimal_limits::overflow <= wide_step * (wide_max_index + 1), "q above the wide table");

}  // namespace parse_detail

}  // namespace rix

#endif
