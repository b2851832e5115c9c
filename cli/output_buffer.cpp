/*
 * Drains the block to the descriptor, resuming after short or interrupted writes; any other error
 * is kept, so later calls return null without writing again.
 */
#include "output_buffer.h"

#include <unistd.h>

#include <cerrno>

namespace rixhex {

char *output_buffer::write_out(const char *cursor) {
  const size_t length = static_cast<size_t>(cursor - block_);
  for (size_t done = 0; done < length && error_number_ == 0;) {
    const ssize_t n = write(fd_, block_ + done, length - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      error_number_ = errno;
    }
  }
  return error_number_ == 0 ? block_ : nullptr;
}

}  // namespace rixhex
