// Short decimal texts read as whole words: the digits joined over the point
// by bit operations and valued at once, with no branch on how many lie
// either side of it.
#ifndef RIX_PARSE_SHORT_WORDS_H
#define RIX_PARSE_SHORT_WORDS_H

#include <cstdint>

#include "parse/decimal_scan.h"
#include "parse/exact_operation.h"
#include "parse/verdict.h"
#include "platform/environment.h"
#include "platform/machine.h"

namespace rix {

namespace parse_detail {

// The one to seven bytes at p, which end a text, in one word, the first
// lowest (those past them zero, so that the word has at least one zero
// byte), from loads that reach no further than the text's terminator: from
// three bytes on, two 4-byte loads that overlap, the second ending with
// the terminator (the same one where three), with no branch on the length,
// which random input leaves unpredictable; else two single bytes (the
// second the terminator where one).
RIX_INLINE uint64_t short_text_word(const char *p, int length) {
  if (length >= 3) {
    return uint64_t{load4_first_low(p)} | uint64_t{load4_first_low(p + length - 3)} << (8 * (length - 3));
  }
  return uint64_t{static_cast<unsigned char>(p[0])} | uint64_t{static_cast<unsigned char>(p[1])} << 8;
}

// Most short decimals (3.25, 1234.5) are texts of at most seven bytes after
// the sign, v (length of them), with a point among their digits: read as
// one word, the point found and the digits joined by bit operations, with
// no branch on how many lie either side (which random input mispredicts).
// others flags v's bytes that are no digit, the first of them at k. At
// most six digits: w < 10^6 and 10^fraction <= 10^6 are exact in binary32,
// so one division rounds w * 10^-fraction correctly in every mode, never
// out of range. False where the text is of another form, or T's arithmetic
// or the radix character is not what that needs. Test:
// ParseShortDecimal.TinyTextsWithAPointOrAStrayByteAnywhere.
template <class T>
RIX_INLINE bool word_decimal(uint64_t v, uint64_t others, int k, int length, bool negative, radix_known known,
                             T *value) {
  using namespace scan_detail;
  // The point, then digits to the text's end, where the next byte that is
  // no digit (a zero byte) lies.
  const bool one_point = ((v >> (8 * k)) & 0xff) == '.' && trailing_zeros(others & (others - 1)) / 8 == length;
  if (!one_point || length == 1 || !rounds_to_itself<T>() || !radix_is_point(known)) return false;
  // The digits after the point moved down over it.
  const uint64_t before = (uint64_t{1} << (8 * k)) - 1;
  const uint64_t joined = (v & before) | ((v >> 8) & ~before);
  const uint64_t w = eight_digits_value(first_bytes_on_top(joined, length - 1));
  *value = with_sign(negative, static_cast<T>(static_cast<int64_t>(w))) / exact_operands<T>::powers[length - 1 - k];
  return true;
}

// Texts of eight to max_two_words bytes after the sign (12345.678,
// 1234567890) as two words: the 16 bytes that end the text, those before it
// taken as "0" (one load at p, its bytes moved up, and one of the 8 that end
// the text), with at most one byte that is no digit, a point. The bytes
// before the point move up over it, so that the digits stand together at
// the end. Up to 15 bytes they are below 10^14 (10^15 without a point) <
// 2^53, and the fraction has at most 14 digits: w / 10^fraction is one
// exact quotient (see exact_quotient), an integer one conversion. No branch
// on how many digits lie either side of the point. (Past 12 bytes, as in
// mesh.txt's 0.0636837780476, the digit loop measured faster.) False where
// the text is of another form. Test:
// ParseShortDecimal.DigitsEndingAtEveryByteOfALoadMatchTheCLibrary,
// ParseShortDecimal.ShortTextsAroundThePoint.
constexpr int max_two_words = 12;
static_assert(max_two_words <= 15, "two words hold the digits exactly up to 15 bytes");
template <class T>
RIX_INLINE bool two_word_decimal(const char *p, const char *end, bool negative, radix_known known, T *value) {
  using namespace scan_detail;
  const int length = static_cast<int>(end - p);  // 8 to 15
  const int shift = 8 * (16 - length);             // 8 to 64
  const uint64_t a = ((load_first_low(p) << 1) << (shift - 1)) | (zeros8 >> (64 - shift));
  const uint64_t b = load_first_low(end - 8);
  const uint64_t others_a = non_digits(a), others_b = non_digits(b);
  if ((others_a | others_b) == 0) {
    // An integer of 8 to 15 digits, below 10^15.
    return integer_value(eight_digits_value(a) * 100000000 + eight_digits_value(b), negative, value);
  }
  // The flags of both words in one: a's at bits 8i, b's at 8i + 1.
  const uint64_t flags = (others_a >> 7) | (others_b >> 6);
  if ((flags & (flags - 1)) != 0) return false;  // more than one byte that is no digit
  const int bit = trailing_zeros(flags);
  const int at = bit / 8 + 8 * (bit & 1);  // the byte's place among the 16
  const uint64_t word = (bit & 1) != 0 ? b : a;
  if (((word >> (8 * (at & 7))) & 0xff) != '.' || !radix_is_point(known)) return false;
  // The bytes up to the point take the values of those before them (a "0"
  // before the first): masks of the places 0 to at in each word.
  const uint64_t ones = ~uint64_t{0};
  const uint64_t mask_a = at >= 7 ? ones : ones >> (8 * (7 - at));
  const uint64_t mask_b = at < 8 ? 0 : ones >> (8 * (15 - at));
  const uint64_t moved_a = (a << 8) | '0', moved_b = (b << 8) | (a >> 56);
  const uint64_t joined_a = (moved_a & mask_a) | (a & ~mask_a), joined_b = (moved_b & mask_b) | (b & ~mask_b);
  const uint64_t w = eight_digits_value(joined_a) * 100000000 + eight_digits_value(joined_b);
  return exact_quotient(w, 15 - at, negative, value);
}

// Takes a decimal text of binary32 or binary64 from p (past the sign) to
// end. Gives its value where the text is of at most seven bytes (one word:
// a whole integer, exact in every mode, or word_decimal) or of 8 to
// max_two_words bytes (two_word_decimal). False for any other text, which
// the digit loop reads. Bound: 10^7 < 2^24, and two_word_decimal's;
// test: ParseFloat.ShortTextsOfEveryFormMatchTheCLibrary,
// ParseFloat.DigitsEndingAtEveryByteOfALoadMatchTheCLibrary.
template <class T>
RIX_INLINE bool by_words(const char *p, const char *end, bool negative, radix_known known, T *value) {
  if (end - p <= 7) {
    const int length = static_cast<int>(end - p);
    const uint64_t v = short_text_word(p, length);
    const uint64_t others = scan_detail::non_digits(v);
    const int k = trailing_zeros(others) / 8;  // the first byte that is no digit
    if (k == length) {
      // A whole integer of at most seven digits, below 10^7 < 2^24, which
      // T holds exactly: converted exactly in every mode.
      const uint64_t w = scan_detail::eight_digits_value(scan_detail::first_bytes_on_top(v, length));
      *value = with_sign(negative, static_cast<T>(static_cast<int64_t>(w)));
      return true;
    }
    return word_decimal(v, others, k, length, negative, known, value);
  }
  return end - p <= max_two_words && two_word_decimal(p, end, negative, known, value);
}

}  // namespace parse_detail

}  // namespace rix

#endif
