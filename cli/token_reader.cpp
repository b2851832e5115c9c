#include "token_reader.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace rixhex {

token_reader::token_reader(int fd) : fd_(fd) {
  for (int c = 0; c < 256; ++c) space_[c] = std::isspace(c) != 0;
}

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

token_status token_reader::next(char *scratch, size_t capacity, const char **token) {
  const auto is_space = [this](char c) { return space_[static_cast<unsigned char>(c)]; };
  // Skip the white space before the token.
  for (;;) {
    if (pos_ == len_ && !fill()) return error_number_ != 0 ? token_status::error : token_status::end;
    while (pos_ < len_ && is_space(block_[pos_])) ++pos_;
    if (pos_ < len_) break;
  }
  // A token ended by white space within the block: terminate it in place,
  // over the white space that ends it.
  const size_t start = pos_;
  size_t end = start;
  while (end < len_ && !is_space(block_[end])) ++end;
  if (end < len_) {
    pos_ = end + 1;
    if (end - start + 1 > capacity) return token_status::too_long;
    block_[end] = '\0';
    *token = block_ + start;
    return token_status::token;
  }
  // Otherwise gather it across blocks, up to the next white space, end of
  // input or error.
  size_t length = 0;
  bool overflow = false;
  for (;;) {
    while (pos_ < len_ && !is_space(block_[pos_])) {
      if (length + 1 < capacity) {
        scratch[length] = block_[pos_];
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
  scratch[length] = '\0';
  *token = scratch;
  return token_status::token;
}

}  // namespace rixhex
