// Any bytes as rixhex's standard input, in a mode picked by the first
// byte: one output line per whitespace-separated token, in order, each what
// printf prints, in the mode's format, for the parser's result for the
// token (up to a NUL byte);
// a token longer than the cap prints as rejected. An unrecognised mode
// prints nothing and ends with 1 if any token came, else 0.
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "echo.h"
#include "fuzz_check.h"
#include "rix.h"

namespace {

std::string line_for(char mode, const std::string &token) {
  const char *text = token.size() > rixhex::max_token_length ? "" : token.c_str();
  char line[128];
  if (mode == 'S') std::snprintf(line, sizeof line, "%# a\n", static_cast<double>(rix_atos(text)));
  if (mode == 'D') std::snprintf(line, sizeof line, "%# la\n", rix_atod(text));
  if (mode == 'X') std::snprintf(line, sizeof line, "%# La\n", rix_atox(text));
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const char modes[] = {'S', 'D', 'X', 's', 'q'};
  const char mode_letter = modes[data[0] % sizeof modes];
  const std::string input(reinterpret_cast<const char *>(data) + 1, size - 1);

  // The expected output, from an independent split of the input.
  const int mode = std::toupper(static_cast<unsigned char>(mode_letter));
  const bool known = mode == 'S' || mode == 'D' || mode == 'X';
  std::string want;
  bool any_token = false;
  for (size_t i = 0; i < input.size();) {
    if (std::isspace(static_cast<unsigned char>(input[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < input.size() && !std::isspace(static_cast<unsigned char>(input[j]))) ++j;
    any_token = true;
    if (known) want += line_for(static_cast<char>(mode), input.substr(i, j - i));
    i = j;
  }
  const int want_status = known ? 0 : any_token ? 1 : 0;

  const int in = memfd_create("rixhex-input", 0);
  FUZZ_CHECK(in >= 0, "memfd_create");
  FUZZ_CHECK(write(in, input.data(), input.size()) == static_cast<ssize_t>(input.size()), "input written");
  lseek(in, 0, SEEK_SET);
  const int out = memfd_create("rixhex-output", 0);
  FUZZ_CHECK(out >= 0, "memfd_create");
  const int status = rixhex::echo_tokens(in, out, rixhex::mode_for(mode));
  close(in);
  std::string output(static_cast<size_t>(lseek(out, 0, SEEK_CUR)), '\0');
  FUZZ_CHECK(pread(out, &output[0], output.size(), 0) == static_cast<ssize_t>(output.size()), "output read");
  close(out);
  FUZZ_CHECK(status == want_status, "status %d, want %d", status, want_status);
  FUZZ_CHECK(output == want, "output differs: got %zu bytes, want %zu", output.size(), want.size());
  return 0;
}
