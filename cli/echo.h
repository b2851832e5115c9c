// The token loop of rixhex: each numeral read, parsed and printed as the
// exact hexadecimal value of the chosen precision.
#ifndef RIXHEX_ECHO_H
#define RIXHEX_ECHO_H

#include <cstddef>

namespace rixhex {

// The longest numeral read whole. Every exact decimal expansion of a
// binary128 value (at most about 16,500 characters) fits; a longer run of
// non-blank characters prints as a rejected numeral.
constexpr size_t max_token_length = 65536;

// The longest line a printer writes.
constexpr size_t max_line_length = 64;

// Parses text (its terminator at end) with one precision's parser and
// writes the value's line, as printf's "%# a\n", "%# la\n" or "%# La\n"
// would, into out; returns its length. point says whether the locale's
// radix character is ".".
using printer = size_t (*)(char *out, const char *text, const char *end, bool point);

// The printer for a mode letter (S, D or X, after case folding), or null.
printer printer_for(int mode);

// Reads tokens from the file descriptor in until its end, writing one line
// per token to out. Returns the exit status: 0 at the end of input; 1 for a
// read or write error (reported on standard error), or at the first token
// when print is null.
int echo_tokens(int in, int out, printer print);

}  // namespace rixhex

#endif
