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

// The longest line written for a token.
constexpr size_t max_line_length = 64;

// The precision a mode letter picks: binary32, binary64, the platform's
// long double, or none.
enum class mode { single, binary64, extended, unknown };

// The mode of a letter (S, D or X, after case folding; any other is unknown).
mode mode_for(int letter);

// Reads tokens from the file descriptor in until its end, writing one line
// per token to out, as printf's "%# a\n" (mode single, the value widened to
// double), "%# la\n" or "%# La\n" would. Returns the exit status: 0 at the
// end of input; 1 for a read or write error (reported on standard error),
// or, in mode unknown, at the first token, with nothing written.
int echo_tokens(int in, int out, mode m);

}  // namespace rixhex

#endif
