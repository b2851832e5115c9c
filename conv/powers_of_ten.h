// 10^0 to 10^38, every power of ten that fits in 128 bits, as constants.
#ifndef RIX_POWERS_OF_TEN_H
#define RIX_POWERS_OF_TEN_H

#include "uint128.h"

namespace rix {

struct powers_of_ten {
  uint128 of[39];
  constexpr powers_of_ten() : of() {
    of[0] = 1;
    for (int i = 1; i < 39; ++i) of[i] = of[i - 1] * 10;
  }
};
inline constexpr powers_of_ten ten{};

}  // namespace rix

#endif
