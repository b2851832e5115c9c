// Standard output in blocks: lines are built in place and written out a
// block at a time.
#ifndef RIXHEX_OUTPUT_BUFFER_H
#define RIXHEX_OUTPUT_BUFFER_H

#include <cstddef>

namespace rixhex {

class output_buffer {
 public:
  explicit output_buffer(int fd) : fd_(fd) {}

  // Room for n bytes (n at most the block size), writing out what is
  // buffered first if needed; null once a write has failed.
  char *space(size_t n) {
    if (length_ + n <= sizeof block_ && error_number_ == 0) return block_ + length_;
    return space_after_flush(n);
  }
  void commit(size_t n) { length_ += n; }

  // Writes out everything buffered; false once a write has failed.
  bool flush();
  int error_number() const { return error_number_; }

 private:
  char *space_after_flush(size_t n);

  int fd_;
  int error_number_ = 0;
  size_t length_ = 0;
  char block_[1 << 18];  // 256 KiB: a quarter of the system calls that 64 KiB takes
};

}  // namespace rixhex

#endif
