// "00" to "99", two characters each: decimal digits two at a time.
#ifndef RIX_FORMAT_DIGIT_PAIRS_H
#define RIX_FORMAT_DIGIT_PAIRS_H

namespace rix {

struct digit_pairs {
  char of[200];
  constexpr digit_pairs() : of() {
    for (int i = 0; i < 100; ++i) {
      of[2 * i] = static_cast<char>('0' + i / 10);
      of[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr digit_pairs pairs{};

}  // namespace rix

#endif
