// The hexadecimal route's entry (parse/hex.cpp).
#ifndef RIX_PARSE_HEX_H
#define RIX_PARSE_HEX_H

#include "platform/environment.h"
#include "platform/machine.h"
#include "rix.h"

namespace rix {

// Whether p, past the white space and the sign, holds "0x" or "0X".
RIX_INLINE bool hex_prefix(const char *p) { return p[0] == '0' && (p[1] | 0x20) == 'x'; }

// A hexadecimal numeral's whole route, out of line (parse/hex.cpp), so that
// a parser can hand its text on to it as its last act (a jump): the C
// library's result, by_libc(text)'s where the route cannot prove it. digits
// follow the "0x"; end is the text's terminator, or null where it is still
// to be found; known is what the caller knows of the radix character.
template <class T>
T parse_hex_text(const char *text, const char *digits, const char *end, bool negative, radix_known known,
                 T (*by_libc)(const char *));

}  // namespace rix

#endif
