#include "echo.h"

#include <cerrno>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "hex_format.h"
#include "output_buffer.h"
#include "rix.h"
#include "token_reader.h"

namespace rixhex {

namespace {

static_assert(max_hex_line <= max_line_length, "a hexadecimal line fits");

char scratch[max_token_length + 1];

size_t line_double(char *out, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return hex_line_binary64(out, bits);
}

// Binary32 prints widened to double, which is exact.
size_t print_single(char *out, const char *text) { return line_double(out, static_cast<double>(rix_atos(text))); }
size_t print_double(char *out, const char *text) { return line_double(out, rix_atod(text)); }

size_t print_extended(char *out, const char *text) {
  const long double value = rix_atox(text);
#if LDBL_MANT_DIG == 113
  uint64_t halves[2];
  std::memcpy(halves, &value, sizeof halves);
  return hex_line_binary128(out, halves[1], halves[0]);
#elif LDBL_MANT_DIG == 64
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  uint64_t significand;
  uint16_t sign_exponent;
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&sign_exponent, bytes + 8, sizeof sign_exponent);
  return hex_line_x87(out, significand, sign_exponent);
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

int echo_tokens(int in, int out, printer print) {
  token_reader input(in);
  output_buffer output(out);
  for (;;) {
    const char *token = nullptr;
    const token_status status = input.next(scratch, sizeof scratch, &token);
    if (status == token_status::end) {
      return output.flush() ? 0 : fail("cannot write standard output", output.error_number());
    }
    if (status == token_status::error) {
      if (!output.flush()) fail("cannot write standard output", output.error_number());
      return fail("cannot read standard input", input.error_number());
    }
    // An unrecognised mode is noticed at the first token.
    if (print == nullptr) return 1;
    char *line = output.space(max_line_length);
    if (line == nullptr) return fail("cannot write standard output", output.error_number());
    output.commit(print(line, status == token_status::too_long ? "" : token));
  }
}

}  // namespace rixhex
