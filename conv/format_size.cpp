// rix_ztoa: a size as right-aligned decimal in 20 columns.
#include <cstdio>
#include <cstring>

#include "rix.h"

extern "C" char *rix_ztoa(char *buf, size_t value) {
  if (buf == nullptr) return nullptr;
  std::memset(buf, 0, RIX_ZTOA_SIZE);
  std::snprintf(buf, RIX_ZTOA_SIZE, "%20zu", value);
  return buf;
}
