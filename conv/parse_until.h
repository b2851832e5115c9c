// rix_atos, rix_atod and rix_atox for a caller that has already found
// where the text ends, as rixhex's token reader has, and what the radix
// character is: the same value and errno, without reading the text again
// for its terminator or asking the locale for each text. end must be
// text + strlen(text) (text not null), and point whether the current
// locale's radix character is "." (environment.h's radix_is_point(),
// asked once by a caller whose locale stays as it is). Exported for
// rixhex, which links the shared library where there is one; not part of
// the public header.
#ifndef RIX_PARSE_UNTIL_H
#define RIX_PARSE_UNTIL_H

#include "rix.h"

namespace rix {

RIX_API float atos_until(const char *text, const char *end, bool point);
RIX_API double atod_until(const char *text, const char *end, bool point);
RIX_API long double atox_until(const char *text, const char *end, bool point);

// The same for a caller that has also taken the sign ("+" or "-" at text,
// negative where "-") and seen at p, past it, a decimal numeral's lead (a
// digit or a point, not "0x" or "0X"), or for the _hex ones "0x" or "0X".
RIX_API float atos_decimal_until(const char *text, const char *p, bool negative, const char *end, bool point);
RIX_API double atod_decimal_until(const char *text, const char *p, bool negative, const char *end, bool point);
RIX_API long double atox_decimal_until(const char *text, const char *p, bool negative, const char *end, bool point);
RIX_API float atos_hex_until(const char *text, const char *p, bool negative, const char *end, bool point);
RIX_API double atod_hex_until(const char *text, const char *p, bool negative, const char *end, bool point);
RIX_API long double atox_hex_until(const char *text, const char *p, bool negative, const char *end, bool point);

}  // namespace rix

#endif
