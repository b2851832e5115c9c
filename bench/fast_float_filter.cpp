// rixhex S|D built on fast_float, to show what the field's fastest parser
// gives where it is used as it is meant to be: standard input in 64 KiB
// blocks, tokens taken in place, fast_float on each, rixhex's own
// hexadecimal lines, output in blocks. A token that fast_float does not
// read whole and without a range error (a hexadecimal numeral, a "+" sign,
// a NaN with a payload, a value past the range, a rejected text) goes to
// the C library with the end check, so that every line is rixhex's.
#include <fast_float/fast_float.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "echo.h"
#include "hex_format.h"

namespace {

bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::vector<char> output;

void flush() {
  for (size_t done = 0; done < output.size();) {
    const ssize_t n = write(STDOUT_FILENO, output.data() + done, output.size() - done);
    if (n <= 0) _exit(1);
    done += static_cast<size_t>(n);
  }
  output.clear();
}

float c_value(const char *text, char **end, float) { return std::strtof(text, end); }
double c_value(const char *text, char **end, double) { return std::strtod(text, end); }

template <class T>
void line(const char *begin, const char *end) {
  T v = 0;
  const fast_float::from_chars_result r = fast_float::from_chars(begin, end, v);
  if (r.ec != std::errc() || r.ptr != end) {
    // The token ends at white space or at the block's terminator, so the C
    // library reads a copy of it.
    static char text[rixhex::max_token_length + 1];
    const size_t length = static_cast<size_t>(end - begin);
    v = 0;
    if (length <= rixhex::max_token_length) {
      std::memcpy(text, begin, length);
      text[length] = '\0';
      char *stop;
      const T c = c_value(text, &stop, T());
      if (stop == text + length) v = c;
    }
  }
  const double d = static_cast<double>(v);
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  char text[rixhex::max_hex_line];
  const size_t n = rixhex::hex_line_binary64(text, bits);
  output.insert(output.end(), text, text + n);
  if (output.size() > (1 << 16)) flush();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) return 1;
  const int mode = std::toupper(static_cast<unsigned char>(argv[1][0]));
  if (mode != 'S' && mode != 'D') return 1;
  std::vector<char> block(1 << 16);
  size_t kept = 0;  // the start of a token cut by the block's end
  for (;;) {
    if (kept == block.size()) block.resize(block.size() * 2);
    const ssize_t n = read(STDIN_FILENO, block.data() + kept, block.size() - kept);
    if (n < 0) return 1;
    const size_t length = kept + static_cast<size_t>(n);
    const char *p = block.data(), *end = p + length;
    const char *rest = end;
    while (p < end) {
      while (p < end && is_space(static_cast<unsigned char>(*p))) ++p;
      const char *token = p;
      while (p < end && !is_space(static_cast<unsigned char>(*p))) ++p;
      if (token == p) break;
      if (p == end && n > 0) {  // may go on in the next block
        rest = token;
        break;
      }
      if (mode == 'D') {
        line<double>(token, p);
      } else {
        line<float>(token, p);
      }
    }
    kept = static_cast<size_t>(end - rest);
    std::memmove(block.data(), rest, kept);
    if (n == 0) break;
  }
  flush();
  return 0;
}
