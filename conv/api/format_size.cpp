// rix_ztoa: a size as right-aligned decimal in 20 columns, the text of
// "%20zu", written digit by digit.
#include <cstring>

#include "rix.h"

extern "C" char *rix_ztoa(char *buf, size_t value) {
  if (buf == nullptr) return nullptr;
  constexpr size_t width = RIX_ZTOA_SIZE - 1;
  static_assert(sizeof(size_t) <= 8, "at most 20 decimal digits");
  buf[width] = '\0';
  size_t i = width;
  do {
    buf[--i] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  std::memset(buf, ' ', i);
  return buf;
}
