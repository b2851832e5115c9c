// Exact powers as constants: base^0 to base^(count - 1), each in T.
#ifndef RIX_ARITH_POWERS_OF_TEN_H
#define RIX_ARITH_POWERS_OF_TEN_H

#include "arith/uint128.h"

namespace rix {

template <class T, unsigned Base, int Count>
struct exact_powers {
  T of[static_cast<unsigned>(Count)];
  constexpr exact_powers() : of() {
    of[0] = 1;
    for (unsigned i = 1; i < static_cast<unsigned>(Count); ++i) of[i] = of[i - 1] * Base;
  }
};

// Every power of ten that fits in 128 bits.
inline constexpr exact_powers<uint128, 10, 39> ten{};

}  // namespace rix

#endif
