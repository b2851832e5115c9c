// rixhex S|D|X: prints the exact binary value of each numeral on standard
// input in hexadecimal floating notation, one line per numeral.
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "echo.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    // With an empty argument list the kernel hands over an empty name.
    const char *name = argc > 0 && argv[0] != nullptr && argv[0][0] != '\0' ? argv[0] : "rixhex";
    std::fprintf(stderr, "%s (S|D|X)\n", name);
    return 1;
  }
  const rixhex::mode mode = rixhex::mode_for(std::toupper(static_cast<unsigned char>(argv[1][0])));
  return rixhex::echo_tokens(STDIN_FILENO, STDOUT_FILENO, mode);
}
