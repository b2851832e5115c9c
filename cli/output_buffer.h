// Standard output in blocks: lines are built in place and written out a
// block at a time.
#ifndef RIXHEX_OUTPUT_BUFFER_H
#define RIXHEX_OUTPUT_BUFFER_H

#include <cstddef>

namespace rixhex {

class output_buffer {
 public:
  explicit output_buffer(int fd) : fd_(fd) {}

  // Lines are built in place from a cursor that the caller keeps (in a
  // register): start() is the first. room() returns a cursor with n bytes
  // of room after it (n at most the block size), writing out the bytes
  // before it first if needed; null once a write has failed.
  char *start() { return block_; }
  char *room(char *cursor, size_t n) {
    return static_cast<size_t>(block_ + sizeof block_ - cursor) >= n ? cursor : write_out(cursor);
  }

  // Writes out the bytes before cursor; false once a write has failed.
  bool flush(const char *cursor) { return write_out(cursor) != nullptr; }
  int error_number() const { return error_number_; }

 private:
  char *write_out(const char *cursor);  // start(), or null once a write has failed

  int fd_;
  int error_number_ = 0;
  char block_[1 << 18];  // 256 KiB: a quarter of the system calls that 64 KiB takes
};

}  // namespace rixhex

#endif
