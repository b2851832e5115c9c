#include "token_reader.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace rixhex {

token_reader::token_reader(int fd) : fd_(fd), low_spaces_only_(true) {
  for (int c = 0; c < 256; ++c) {
    space_[c] = std::isspace(c) != 0;
    if (space_[c] && c > 0x20) low_spaces_only_ = false;
  }
}

namespace {

// The index of the first byte below 0x21 in the 8 bytes at p, or 8.
size_t first_low_byte(const char *p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  const uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
  // A byte below 0x21 sets its high bit here; bytes with the high bit set
  // are excluded by ~word. The lowest flagged byte is always exact.
  const uint64_t flags = (word - ones * 0x21) & ~word & highs;
  return flags == 0 ? 8 : static_cast<size_t>(__builtin_ctzll(flags)) / 8;
}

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

token_status token_reader::next(char *scratch, size_t capacity, const char **token) {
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
  // over the white space that ends it.
  const size_t start = pos, len = len_;
  size_t end = start;
  if (low_spaces_only_) {
    // Eight bytes at a time to the first byte below 0x21, then the table;
    // the last few bytes of the block one at a time.
    while (end + 8 <= len) {
      const size_t at = end + first_low_byte(block_ + end);
      if (at == end + 8) {
        end = at;
      } else if (space[static_cast<unsigned char>(block_[at])]) {
        end = at;
        break;
      } else {
        end = at + 1;
      }
    }
    if (end + 8 > len) {
      while (end < len && !space[static_cast<unsigned char>(block_[end])]) ++end;
    }
  } else {
    while (end < len && !space[static_cast<unsigned char>(block_[end])]) ++end;
  }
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
