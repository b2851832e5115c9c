#include "token_reader.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace rixhex {

namespace {
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

bool token_reader::fill() {
  if (done_) return false;
  for (;;) {
    const ssize_t n = read(fd_, block_, sizeof block_);
    if (n > 0) {
      pos_ = 0;
      len_ = static_cast<size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_number_ = errno;
    done_ = true;
    return false;
  }
}

token_status token_reader::next(char *out, size_t capacity) {
  // Skip the white space before the token.
  for (;;) {
    if (pos_ == len_ && !fill()) {
      return error_number_ != 0 ? token_status::error : token_status::end;
    }
    while (pos_ < len_ && is_space(block_[pos_])) ++pos_;
    if (pos_ < len_) break;
  }
  // Take the run up to the next white space, end of input or error.
  size_t length = 0;
  bool overflow = false;
  for (;;) {
    while (pos_ < len_ && !is_space(block_[pos_])) {
      if (length + 1 < capacity) {
        out[length] = block_[pos_];
      } else {
        overflow = true;
      }
      ++length;
      ++pos_;
    }
    if (pos_ < len_ || !fill()) break;
  }
  if (error_number_ != 0) return token_status::error;
  if (overflow) return token_status::too_long;
  out[length] = '\0';
  return token_status::token;
}

}  // namespace rixhex
