#include "echo.h"

#include <cerrno>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "environment.h"
#include "float_words.h"
#include "hex_format.h"
#include "output_buffer.h"
#include "parse_until.h"
#include "rix.h"
#include "token_reader.h"

namespace rixhex {

namespace {

static_assert(max_hex_line <= max_line_length, "a hexadecimal line fits");

char scratch[max_token_length + 1];

size_t line_double(char *out, double value) { return hex_line_binary64(out, rix::bits_of(value)); }

// Binary32 prints widened to double, which is exact; a NaN keeps its sign
// (some machines' widening, RISC-V's, returns the default NaN).
// The parsers are rix_atos, rix_atod and rix_atox, told where the token ends.
size_t print_single(char *out, const char *text, const char *end, bool point) {
  return hex_line_binary32_widened(out, rix::bits_of(rix::atos_until(text, end, point)));
}
size_t print_double(char *out, const char *text, const char *end, bool point) {
  return line_double(out, rix::atod_until(text, end, point));
}

size_t print_extended(char *out, const char *text, const char *end, bool point) {
  const long double value = rix::atox_until(text, end, point);
#if LDBL_MANT_DIG == 113
  const rix::binary128_halves h = rix::halves_of(value);
  return hex_line_binary128(out, h.high, h.low);
#elif LDBL_MANT_DIG == 64 && RIX_HAVE_X87
  const rix::x87_parts parts = rix::parts_of(value);
  return hex_line_x87(out, parts.significand, parts.sign_exponent);
#else
  // Other long double formats print as the C library prints them.
  const int n = std::snprintf(out, max_line_length, "%# La\n", value);
  return n > 0 ? static_cast<size_t>(n) : 0;
#endif
}

int fail(const char *what, int error_number) {
  std::fprintf(stderr, "rixhex: %s: %s\n", what, std::strerror(error_number));
  return 1;
}

}  // namespace

printer printer_for(int mode) {
  switch (mode) {
    case 'S': return print_single;
    case 'D': return print_double;
    case 'X': return print_extended;
    default: return nullptr;
  }
}

namespace {

// The token loop, with the printer known at compile time where it is one
// of the modes' (so that it joins the loop) or called through a pointer.
template <class Print>
int echo_with(int in, int out, Print print) {
  token_reader input(in);
  output_buffer output(out);
  // The locale stays as it is while rixhex runs, and so its radix character.
  const bool point = rix::radix_is_point();
  char *line = output.start();
  static const char empty[] = "";
  const token_status status = input.each(scratch, sizeof scratch, [&](const char *token, const char *end,
                                                                      token_status kind) {
    // An unrecognised mode is noticed at the first token.
    if (!print) return false;
    line = output.room(line, max_line_length);
    if (line == nullptr) return false;
    line += kind == token_status::too_long ? print(line, empty, empty, point) : print(line, token, end, point);
    return true;
  });
  if (status == token_status::end) {
    return output.flush(line) ? 0 : fail("cannot write standard output", output.error_number());
  }
  if (status == token_status::error) {
    if (!output.flush(line)) fail("cannot write standard output", output.error_number());
    return fail("cannot read standard input", input.error_number());
  }
  if (!print) return 1;
  return fail("cannot write standard output", output.error_number());
}

template <printer Print>
struct fixed_printer {
  size_t operator()(char *out, const char *text, const char *end, bool point) const {
    return Print(out, text, end, point);
  }
  explicit operator bool() const { return true; }
};

}  // namespace

int echo_tokens(int in, int out, printer print) {
  if (print == print_single) return echo_with(in, out, fixed_printer<print_single>());
  if (print == print_double) return echo_with(in, out, fixed_printer<print_double>());
  if (print == print_extended) return echo_with(in, out, fixed_printer<print_extended>());
  return echo_with(in, out, print);
}

}  // namespace rixhex
