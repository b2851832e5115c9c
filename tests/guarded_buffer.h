// A formatter's buffer with guard bytes on both sides, to show that exactly
// its SIZE bytes are written and no byte around them is touched.
#ifndef RIX_TESTS_GUARDED_BUFFER_H
#define RIX_TESTS_GUARDED_BUFFER_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace rix_test {

class guarded_buffer {
 public:
  // A fresh buffer: every byte, guards included, set to the fill byte.
  char *get() {
    std::memset(area_, fill, sizeof area_);
    return area_ + guard;
  }

  // Checks that the guards kept their value and that the text is size - 1
  // characters with its terminator; returns the text.
  std::string written(size_t size) const {
    for (size_t i = 0; i < sizeof area_; ++i) {
      if (i < guard || i >= guard + size) {
        EXPECT_EQ(area_[i], fill) << "byte " << static_cast<long>(i) - static_cast<long>(guard);
      }
    }
    EXPECT_EQ(area_[guard + size - 1], '\0');
    EXPECT_EQ(std::strlen(area_ + guard), size - 1);
    return area_ + guard;
  }

 private:
  static constexpr size_t guard = 16;
  static constexpr char fill = '#';
  char area_[guard + 64 + guard];
};

}  // namespace rix_test

#endif
