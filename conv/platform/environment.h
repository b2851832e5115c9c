// What of the calling thread's environment a conversion may depend on: the
// rounding mode and the current locale's radix character. Each is read only
// where the result depends on it.
#ifndef RIX_PLATFORM_ENVIRONMENT_H
#define RIX_PLATFORM_ENVIRONMENT_H

#include <langinfo.h>

#include <cfenv>

namespace rix {

// Whether the rounding mode is to nearest, as the C library's conversions
// read it: on x86-64, glibc's fegetround is the x87 control word's field.
inline bool rounding_to_nearest() {
#if defined(__x86_64__) && defined(__GLIBC__)
  unsigned short control;
  __asm__("fnstcw %0" : "=m"(control));
  return (control & 0xc00) == 0;
#else
  return std::fegetround() == FE_TONEAREST;
#endif
}

#if defined(__x86_64__) || defined(__i386__)
// Whether x87 arithmetic rounds to its full 64-bit significand (precision
// control "extended", Linux's default), as long double operations then do.
inline bool x87_full_precision() {
  unsigned short control;
  __asm__("fnstcw %0" : "=m"(control));
  return (control & 0x300) == 0x300;
}
#endif

// Whether the current locale's radix character is ".", as the C library's
// conversions (and printf) read it.
inline bool radix_is_point() {
  const char *radix = nl_langinfo(RADIXCHAR);
  return radix[0] == '.' && radix[1] == '\0';
}

// What a caller may know of the radix character for the whole of a call:
// nothing, so that the locale is asked where the result depends on it; or
// that it is ".", or that it is not (a caller that never changes its locale
// asks once).
enum class radix_known : unsigned char { ask, point, other };
inline bool radix_is_point(radix_known known) {
  return known == radix_known::ask ? radix_is_point() : known == radix_known::point;
}

}  // namespace rix

#endif
