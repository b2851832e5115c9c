// Whitespace-separated tokens from a file descriptor, read in blocks.
#ifndef RIXHEX_TOKEN_READER_H
#define RIXHEX_TOKEN_READER_H

#include <cstddef>

namespace rixhex {

enum class token_status {
  token,     // *token points to a whole, zero-terminated token
  too_long,  // a run longer than the scratch buffer: consumed whole
  end,       // no further token
  error,     // the read failed; error_number() says why
};

class token_reader {
 public:
  // White space is what isspace accepts in the current locale when the
  // reader is made.
  explicit token_reader(int fd);

  // Skips white space, then takes the following run of other bytes, NUL
  // bytes included. A token that lies within the current block is handed
  // out in place; one that crosses blocks is gathered in scratch. A run of
  // more than capacity - 1 bytes is consumed to its end and reported as
  // too_long, so memory stays bounded. *token stays valid until the next call.
  token_status next(char *scratch, size_t capacity, const char **token);

  int error_number() const { return error_number_; }

 private:
  bool fill();  // false at end of input or on error

  int fd_;
  int error_number_ = 0;
  bool done_ = false;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool space_[256];
  bool low_spaces_only_;  // every white space byte is below 0x21
  char block_[1 << 16];
};

}  // namespace rixhex

#endif
