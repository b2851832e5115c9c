// The rule every parser shares: the conversion must consume the whole text.
#ifndef RIX_PARSE_WHOLE_TEXT_H
#define RIX_PARSE_WHOLE_TEXT_H

namespace rix {

// Runs convert(text, &end) and keeps its value only when end reaches the
// terminator. A null or empty text gives zero without running the conversion,
// so errno is untouched; otherwise errno stays as the conversion set it.
template <class T, class Convert>
inline T parse_whole(const char *text, Convert convert) {
  if (text == nullptr || *text == '\0') return T(0);
  char *end = nullptr;
  const T value = convert(text, &end);
  if (end == nullptr || *end == '\0') return value;
  return T(0);
}

}  // namespace rix

#endif
