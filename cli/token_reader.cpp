#include "token_reader.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/machine.h"

namespace rixhex {

token_reader::token_reader(int fd) : fd_(fd), ascii_spaces_(true) {
  for (int c = 0; c < 256; ++c) {
    space_[c] = std::isspace(c) != 0;
    const bool ascii_space = c == ' ' || (c >= '\t' && c <= '\r');
    if (space_[c] != ascii_space) ascii_spaces_ = false;
  }
}

bool token_reader::fill() {
  if (done_) return false;
  for (;;) {
    const ssize_t n = read(fd_, block_, block_size);
    if (n > 0) {
      pos_ = 0;
      len_ = static_cast<size_t>(n);
      block_[len_] = '\0';
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_number_ = errno;
    done_ = true;
    return false;
  }
}

token_status token_reader::next_anywhere(char *scratch, size_t capacity, const char **token) {
  const bool *space = space_;
  // Skip the white space before the token.
  size_t pos = pos_;
  for (;;) {
    if (pos == len_) {
      if (!fill()) return error_number_ != 0 ? token_status::error : token_status::end;
      pos = 0;
    }
    const size_t len = len_;
    while (pos < len && space[static_cast<unsigned char>(block_[pos])]) ++pos;
    if (pos < len) break;
  }
  // A token ended by white space within the block: terminate it in place,
  // over the white space that ends it. Many bytes at a time to the first
  // white space where it is the six of ASCII (the C locale's); the last
  // few bytes of the block one at a time.
  const size_t start = pos, len = len_;
  size_t end = start;
  if (ascii_spaces_) find_ascii_space(len, &end);
  while (end < len && !space[static_cast<unsigned char>(block_[end])]) ++end;
  if (end < len) {
    pos_ = end + 1;
    if (end - start + 1 > capacity) return token_status::too_long;
    block_[end] = '\0';
    *token = block_ + start;
    return token_status::token;
  }
  // Otherwise gather it across blocks, up to the next white space, end of
  // input or error.
  pos_ = start;
  size_t length = 0;
  bool overflow = false;
  for (;;) {
    while (pos_ < len_ && !space[static_cast<unsigned char>(block_[pos_])]) {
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
