// The lines of a run of tokens, made kind by kind and written out in the
// tokens' order. In a stream the kind of each numeral (hexadecimal, short,
// medium or long decimal, a word) is as random as the input, and so are
// the parser's and the line's branches that follow it; taken a kind at a
// time they follow it no longer, and are predicted.
#ifndef RIXHEX_LINE_BATCH_H
#define RIXHEX_LINE_BATCH_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "api/rixhex_entries.h"
#include "echo.h"
#include "output_buffer.h"
#include "parse/numeral_lead.h"

namespace rixhex {

enum token_kind : unsigned { other, hexadecimal, decimal_short, decimal_medium, decimal_long, token_kinds };

// What a token's kind is found from: the byte after the sign and its
// length past the sign.
struct lead_kinds {
  uint8_t of_lead[256];   // a digit or a point: 1, else 0
  uint8_t of_length[16];  // a decimal numeral's kind by its length, up to 15
  constexpr lead_kinds() : of_lead(), of_length() {
    for (int c = '0'; c <= '9'; ++c) of_lead[c] = 1;
    of_lead[static_cast<unsigned char>('.')] = 1;
    for (int n = 0; n < 16; ++n) of_length[n] = n <= 7 ? decimal_short : n <= 12 ? decimal_medium : decimal_long;
  }
};
constexpr lead_kinds token_lead_kinds{};

// A token's text (its terminator at end) and what its kind was found from:
// p past the sign ("+" or "-"), negative where the sign is "-".
using sorted_token = rix::decimal_text;

// The token's kind, found as the parsers' entry finds its route: "0x" or
// "0X" past the sign, a hexadecimal numeral; a digit or a point, a decimal
// one, by its length (up to 7 bytes past the sign, up to 12, more); else
// other. Without a branch, for the kinds come in random order. Reads the
// byte after the one past the sign, which may lie past the terminator (the
// caller's buffers have room for it).
inline unsigned sort_token(const char *text, const char *end, sorted_token *token) {
  const char *p = text;
  token->negative = rix::take_sign(&p);
  token->text = text;
  token->p = p;
  token->end = end;
  const unsigned char lead = static_cast<unsigned char>(p[0]), next = static_cast<unsigned char>(p[1]);
  const ptrdiff_t length = end - p;
  // (The parsers' hex_prefix, without its branch.)
  const unsigned hex = unsigned{lead == '0'} & unsigned{(next | 0x20) == 'x'};
  const unsigned decimal = token_lead_kinds.of_lead[lead] & ~hex;
  const size_t n = static_cast<size_t>(length);
  return hex | (token_lead_kinds.of_length[n < 15 ? n : 15] & (0 - decimal));
}

// Mode gives a line (at most Mode::line_bound bytes, writing at most
// max_line_length) for any token, Mode::any(out, text, end, point), and for
// one sorted as a hexadecimal numeral, Mode::hex(out, token, point); the
// values of those sorted as decimal numerals, Mode::decimal_each(tokens,
// places, count, point, values), and their lines, Mode::lines(values,
// places, count, slots, slot size, lengths).
template <class Mode>
class line_batch {
 public:
  static constexpr size_t size = 128;

  explicit line_batch(bool point) : point_(point) {}

  // Keeps the token, whose text must stay as it is until flush; once size
  // are kept, flushes. False where that failed.
  bool add(const char *text, const char *end, char **line, output_buffer *output) {
    const size_t place = count_;
    const unsigned kind = sort_token(text, end, &tokens_[place]);
    order_[kind][in_kind_[kind]++] = static_cast<uint8_t>(place);
    count_ = place + 1;
    return place + 1 < size || flush(line, output);
  }

  // Makes the kept tokens' lines, kind by kind, each in a slot of its own,
  // then copies them in the tokens' order to *line, a cursor of output's,
  // and moves it past them; false once a write has failed.
  bool flush(char **line, output_buffer *output) {
    if (count_ == 0) return true;
    for (size_t j = 0; j < in_kind_[other]; ++j) {
      const size_t i = order_[other][j];
      length_[i] = static_cast<uint8_t>(Mode::any(slots_[i], tokens_[i].text, tokens_[i].end, point_));
    }
    for (size_t j = 0; j < in_kind_[hexadecimal]; ++j) {
      const size_t i = order_[hexadecimal][j];
      length_[i] = static_cast<uint8_t>(Mode::hex(slots_[i], tokens_[i], point_));
    }
    for (unsigned kind = decimal_short; kind < token_kinds; ++kind) {
      typename Mode::value_type values[size];
      Mode::decimal_each(tokens_, order_[kind], in_kind_[kind], point_, values);
      Mode::lines(values, order_[kind], in_kind_[kind], slots_[0], max_line_length, length_);
    }
    for (size_t &n : in_kind_) n = 0;
    // Room for every line at its longest: each is copied as line_bound
    // bytes, the ones past its length overwritten by the next.
    char *out = output->room(*line, size * max_line_length);
    if (out == nullptr) return false;
    for (size_t i = 0; i < count_; ++i) {
      std::memcpy(out, slots_[i], Mode::line_bound);
      out += length_[i];
    }
    *line = out;
    count_ = 0;
    return true;
  }

 private:
  static_assert(size <= 256, "a token's place is a byte");
  static_assert(Mode::line_bound <= max_line_length && max_line_length < 256, "a line fits its slot, its length a byte");

  bool point_;
  size_t count_ = 0;
  size_t in_kind_[token_kinds] = {};
  sorted_token tokens_[size];
  uint8_t order_[token_kinds][size];
  uint8_t length_[size];
  char slots_[size][max_line_length];
};

}  // namespace rixhex

#endif
