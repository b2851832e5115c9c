#include "output_buffer.h"

#include <unistd.h>

#include <cerrno>

namespace rixhex {

char *output_buffer::space_after_flush(size_t n) {
  if (length_ + n > sizeof block_ && !flush()) return nullptr;
  return error_number_ != 0 ? nullptr : block_ + length_;
}

bool output_buffer::flush() {
  for (size_t done = 0; done < length_ && error_number_ == 0;) {
    const ssize_t n = write(fd_, block_ + done, length_ - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      error_number_ = errno;
    }
  }
  length_ = 0;
  return error_number_ == 0;
}

}  // namespace rixhex
