// The C library's binary128 functions, for builds whose long double is not
// binary128. glibc exports them, but its headers declare them only for some
// compilers, so they are bound here by symbol name under names of our own.
#ifndef RIX_PLATFORM_LIBC_FLOAT128_H
#define RIX_PLATFORM_LIBC_FLOAT128_H

#include <cstddef>

#include "rix.h"

// On POWER long double must be binary128 (-mabi=ieeelongdouble), never the
// IBM double-double format.
#if defined(__powerpc__) && !RIX_QUAD_IS_LONG_DOUBLE
#error "long double is not IEEE binary128 here: build with -mabi=ieeelongdouble"
#endif

#if !RIX_QUAD_IS_LONG_DOUBLE
extern "C" {
rix_quad rix_libc_strtof128(const char *text, char **end) __asm__("strtof128");
int rix_libc_strfromf128(char *buf, size_t size, const char *format,
                         rix_quad value) __asm__("strfromf128");
}
#endif

#endif
