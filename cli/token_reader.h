// Whitespace-separated tokens from a file descriptor, read in blocks.
#ifndef RIXHEX_TOKEN_READER_H
#define RIXHEX_TOKEN_READER_H

#include <cstddef>

namespace rixhex {

enum class token_status {
  token,     // a whole token is in the caller's buffer, zero-terminated
  too_long,  // a run longer than the buffer: consumed whole, buffer unused
  end,       // no further token
  error,     // the read failed; error_number() says why
};

class token_reader {
 public:
  explicit token_reader(int fd) : fd_(fd) {}

  // Skips white space (isspace in the current locale), then reads the
  // following run of other bytes, NUL bytes included, into out. A run of
  // more than capacity - 1 bytes is consumed to its end and reported as
  // too_long, so memory stays bounded by the caller's buffer.
  token_status next(char *out, size_t capacity);

  int error_number() const { return error_number_; }

 private:
  bool fill();  // false at end of input or on error

  int fd_;
  int error_number_ = 0;
  bool done_ = false;
  size_t pos_ = 0;
  size_t len_ = 0;
  char block_[1 << 16];
};

}  // namespace rixhex

#endif
