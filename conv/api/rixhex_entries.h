// rix_atos, rix_atod and rix_atox for a caller that has already found
// where the text ends, as rixhex's token reader has, and what the radix
// character is: the same value and errno, without reading the text again
// for its terminator or asking the locale for each text. end must be
// text + strlen(text) (text not null), and point whether the current
// locale's radix character is "." (environment.h's radix_is_point(),
// asked once by a caller whose locale stays as it is). For rixhex, which
// links the internal library; not part of the public header, and not
// exported from the shared library.
#ifndef RIX_API_RIXHEX_ENTRIES_H
#define RIX_API_RIXHEX_ENTRIES_H

#include <cstddef>

#include "rix.h"

namespace rix {

float atos_until(const char *text, const char *end, bool point);
double atod_until(const char *text, const char *end, bool point);
long double atox_until(const char *text, const char *end, bool point);

// The same for a caller that has also taken the sign ("+" or "-" at text,
// negative where "-") and seen at p, past it, "0x" or "0X".
float atos_hex_until(const char *text, const char *p, bool negative, const char *end, bool point);
double atod_hex_until(const char *text, const char *p, bool negative, const char *end, bool point);
long double atox_hex_until(const char *text, const char *p, bool negative, const char *end, bool point);

// A text whose sign is taken as for the _hex entries, with a decimal
// numeral's lead at p (a digit or a point, not "0x" or "0X").
struct decimal_text {
  const char *text, *p, *end;
  bool negative;
};

// The values of count such texts, values[j] that of texts[places[j]], in
// one call: the parsers' decimal route in one loop, without a call and
// its saved registers for each. errno is left as the conversions of the
// texts in turn leave it.
void atos_decimal_each(const decimal_text *texts, const unsigned char *places, size_t count, bool point,
                               float *values);
void atod_decimal_each(const decimal_text *texts, const unsigned char *places, size_t count, bool point,
                               double *values);
void atox_decimal_each(const decimal_text *texts, const unsigned char *places, size_t count, bool point,
                               long double *values);

}  // namespace rix

#endif
