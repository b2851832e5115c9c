#include "echo.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "rix.h"
#include "token_reader.h"

namespace rixhex {

namespace {

char token[max_token_length + 1];

int print_single(FILE *out, const char *text) {
  return std::fprintf(out, "%# a\n", static_cast<double>(rix_atos(text)));
}
int print_double(FILE *out, const char *text) { return std::fprintf(out, "%# la\n", rix_atod(text)); }
int print_extended(FILE *out, const char *text) { return std::fprintf(out, "%# La\n", rix_atox(text)); }

int fail(const char *what, int error_number) {
  std::fprintf(stderr, "rixhex: %s: %s\n", what, std::strerror(error_number));
  return 1;
}

// Flushes what is buffered; a write error anywhere makes the run a failure.
int finish(FILE *out, int status) {
  if (std::fflush(out) != 0 || std::ferror(out)) return fail("cannot write standard output", errno);
  return status;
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

int echo_tokens(int in, FILE *out, printer print) {
  token_reader input(in);
  for (;;) {
    const token_status status = input.next(token, sizeof token);
    if (status == token_status::end) return finish(out, 0);
    if (status == token_status::error) {
      finish(out, 1);  // what was printed still goes out
      return fail("cannot read standard input", input.error_number());
    }
    // An unrecognised mode is noticed at the first token.
    if (print == nullptr) return 1;
    const char *text = status == token_status::too_long ? "" : token;
    if (print(out, text) < 0) return fail("cannot write standard output", errno);
  }
}

}  // namespace rixhex
