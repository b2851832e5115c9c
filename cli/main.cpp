// rixhex S|D|X: prints the exact binary value of each numeral on standard
// input in hexadecimal floating notation, one line per numeral.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "rix.h"
#include "token_reader.h"

namespace {

// The longest numeral read whole. Every exact decimal expansion of a
// binary128 value (at most about 16,500 characters) fits; a longer run is
// printed as a rejected numeral.
constexpr size_t max_token_length = 65536;
char token[max_token_length + 1];

int print_single(const char *text) { return std::printf("%# a\n", static_cast<double>(rix_atos(text))); }
int print_double(const char *text) { return std::printf("%# la\n", rix_atod(text)); }
int print_extended(const char *text) { return std::printf("%# La\n", rix_atox(text)); }

using printer = int (*)(const char *);

printer printer_for(int mode) {
  switch (mode) {
    case 'S': return print_single;
    case 'D': return print_double;
    case 'X': return print_extended;
    default: return nullptr;
  }
}

int fail(const char *what, int error_number) {
  std::fprintf(stderr, "rixhex: %s: %s\n", what, std::strerror(error_number));
  return 1;
}

// Flushes what is buffered; a write error anywhere makes the run a failure.
int finish(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    return fail("cannot write standard output", errno);
  }
  return status;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    const char *name = argc > 0 && argv[0] != nullptr && argv[0][0] != '\0' ? argv[0] : "rixhex";
    std::fprintf(stderr, "%s (S|D|X)\n", name);
    return 1;
  }
  const printer print = printer_for(std::toupper(static_cast<unsigned char>(argv[1][0])));

  rixhex::token_reader input(STDIN_FILENO);
  for (;;) {
    const rixhex::token_status status = input.next(token, sizeof token);
    if (status == rixhex::token_status::end) return finish(0);
    if (status == rixhex::token_status::error) {
      finish(1);  // what was printed still goes out
      return fail("cannot read standard input", input.error_number());
    }
    // An unrecognised mode is noticed at the first token.
    if (print == nullptr) return 1;
    const char *text = status == rixhex::token_status::too_long ? "" : token;
    if (print(text) < 0) return fail("cannot write standard output", errno);
  }
}
