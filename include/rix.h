/* SPDX-License-Identifier: MIT */
/*
 * rix: strict numeric parsing and fixed-width numeric formatting.
 *
 * Every function is a plain function with C linkage. None keeps state,
 * allocates memory or throws; all follow the current locale (white space,
 * radix character). A null pointer is a valid argument everywhere.
 *
 * Kind letters: z size_t, s float (binary32), d double (binary64),
 * x long double, q rix_quad (binary128).
 */
#ifndef RIX_H
#define RIX_H

#include <float.h>
#include <stddef.h>

/* This header's version: MAJOR.MINOR.PATCH, and as one number
 * (MAJOR * 10000 + MINOR * 100 + PATCH) for preprocessor tests. */
#define RIX_VERSION_MAJOR 0
#define RIX_VERSION_MINOR 1
#define RIX_VERSION_PATCH 0
#define RIX_VERSION (RIX_VERSION_MAJOR * 10000 + RIX_VERSION_MINOR * 100 + RIX_VERSION_PATCH)

#ifdef __cplusplus
extern "C" {
#endif

/* The library's ten functions are the only symbols a shared build exports. */
#if defined(RIX_BUILDING) && defined(__GNUC__)
#define RIX_API __attribute__((visibility("default")))
#else
#define RIX_API
#endif

/* IEEE 754 binary128: long double where long double is binary128,
 * otherwise the compiler's __float128. */
#if LDBL_MANT_DIG == 113
typedef long double rix_quad;
#define RIX_QUAD_IS_LONG_DOUBLE 1
#else
__extension__ typedef __float128 rix_quad;
#define RIX_QUAD_IS_LONG_DOUBLE 0
#endif

/*
 * Strict parsers. A text is accepted only when the C library's conversion
 * for the kind consumes all of it: leading white space is skipped, nothing
 * may follow the numeral. A null pointer, an empty text or any text not
 * consumed whole gives zero (+0 for the floating kinds), so a rejected text
 * cannot be told from one that denotes zero. errno is left exactly as the
 * conversion set it and is never read; for a null or empty text no
 * conversion runs and errno is not touched. Hexadecimal numerals are
 * always correctly rounded in the current rounding mode, also where the C
 * library rounds some subnormal ones to the wrong neighbour (glibc before
 * 2.41): "0x0.8000000000000cp-1022" -> 0x0.8000000000001p-1022.
 */

/* strtoul with base 0, plus 0b/0B binary constants on every C library.
 *   "42", "0x2A", "052", "0b101010", "  42" -> 42;  "0B11" -> 3
 *   "42 ", "08", "0x", "0b", "0b2"          -> 0
 *   "-1", "-0b1"                            -> SIZE_MAX
 *   a magnitude beyond the size type        -> SIZE_MAX, errno ERANGE
 *   such a magnitude, then other text       -> 0, errno ERANGE
 * The last holds for binary constants too ("0b" and 65 ones, then "x"), as
 * a strtoul that reads 0b gives it; one that does not (glibc 2.36's, for one)
 * stops at the "b" and leaves errno alone. */
RIX_API size_t rix_atoz(const char *text);

/* strtof, rounded once, straight to binary32 (never through binary64).
 *   "0.1" -> 0x1.99999ap-4f;  "1.0000000596046447753906251" -> 0x1.000002p+0f
 *   "-0" -> -0.0f;  "-0x" -> +0.0f;  "inf", "NAN(123)" accepted */
RIX_API float rix_atos(const char *text);

/* strtod.
 *   "1e5" -> 100000;  "0x1.8" -> 1.5;  "0x1p-2" -> 0.25
 *   "1e999" -> +inf (errno ERANGE);  "1e-999" -> +0.0 (errno ERANGE)
 *   "1e", "1,5", "1e999x", "nan(1.2)" -> +0.0 */
RIX_API double rix_atod(const char *text);

/* strtold: the platform's long double. */
RIX_API long double rix_atox(const char *text);

/* binary128. Where long double is binary128 this is rix_atox. */
RIX_API rix_quad rix_atoq(const char *text);

/*
 * Fixed-width formatters. Each writes its kind's field into buf and returns
 * buf; a null buf gives null and nothing is written. buf must hold the
 * kind's RIX_?TOA_SIZE bytes; exactly those bytes are cleared and written,
 * and no byte beyond them is touched.
 *
 * Floating kinds print in scientific notation with a sign column (a blank
 * for a clear sign bit, "-" for a set one), one digit, the radix character,
 * a fixed count of fraction digits (rounded as printf rounds, ties to even
 * in the default rounding mode), "E", the exponent's sign and a full-width
 * exponent. Every finite value gives exactly SIZE - 1 characters, and the
 * matching parser reads the text back to the same value. An infinity or a
 * NaN gives " INF" or "-INF", " NAN" or "-NAN", padded with blanks to the
 * same width, which the parsers reject.
 *
 * Where the radix character takes k > 1 bytes, the fraction has k - 1
 * fewer digits, so that the field still takes SIZE - 1 bytes; for k = 2
 * the text still reads back to the same value.
 */
enum {
  RIX_ZTOA_SIZE = 21, /* "%20zu" */
  RIX_STOA_SIZE = 17, /* 9 fraction digits, 2 exponent digits */
  RIX_DTOA_SIZE = 26, /* 17 fraction digits, 3 exponent digits */
  RIX_XTOA_SIZE = 46, /* 36 fraction digits, 4 exponent digits */
  RIX_QTOA_SIZE = 46  /* as rix_xtoa */
};

/* Right-aligned decimal in 20 columns.
 *   0 -> "                   0";  SIZE_MAX -> "18446744073709551615" */
RIX_API char *rix_ztoa(char *buf, size_t value);

/*   1.0f -> " 1.000000000E+00";  -0x1p-149f -> "-1.401298464E-45" */
RIX_API char *rix_stoa(char *buf, float value);

/*   1.0 -> " 1.00000000000000000E+000";  0x1p400 -> " 2.58224987808690859E+120" */
RIX_API char *rix_dtoa(char *buf, double value);

/*   1.0L -> " 1.000000000000000000000000000000000000E+0000" */
RIX_API char *rix_xtoa(char *buf, long double value);

/* binary128, as rix_xtoa. Where long double is binary128 this is rix_xtoa. */
RIX_API char *rix_qtoa(char *buf, rix_quad value);

#ifdef __cplusplus
}
#endif

#endif /* RIX_H */
