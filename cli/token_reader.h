// Whitespace-separated tokens from a file descriptor, read in blocks.
#ifndef RIXHEX_TOKEN_READER_H
#define RIXHEX_TOKEN_READER_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/machine.h"

#if RIX_HAVE_SSE2
#include <emmintrin.h>
#endif

namespace rixhex {

enum class token_status {
  token,     // *token points to a whole, zero-terminated token
  too_long,  // a run longer than the scratch buffer: consumed whole
  end,       // no further token
  error,     // the read failed; error_number() says why
};

class token_reader {
 public:
  // White space is what isspace accepts in the current locale when the
  // reader is made.
  explicit token_reader(int fd);

  // Skips white space, then takes the following run of other bytes, NUL
  // bytes included. A token that lies within the current block is handed
  // out in place; one that crosses blocks is gathered in scratch. A run of
  // more than capacity - 1 bytes is consumed to its end and reported as
  // too_long, so memory stays bounded. *token stays valid until the next call.
  token_status next(char *scratch, size_t capacity, const char **token) {
    // The common case, inline: white space of ASCII only, and the token
    // ending at least eight bytes before the block does.
    if (ascii_spaces_) {
      size_t pos = pos_;
      const size_t len = len_;
      size_t begin = 0, end = 0, text_end = 0;
      if (token_in_window(pos, len, capacity, &begin, &end, &text_end)) {
        pos_ = end + 1;
        *token = block_ + begin;
        return token_status::token;
      }
      while (pos < len && ascii_space(block_[pos])) ++pos;
      end = pos;
      if (find_ascii_space(len, &end) && end - pos + 1 <= capacity) {
        pos_ = end + 1;
        block_[end] = '\0';
        *token = block_ + pos;
        return token_status::token;
      }
    }
    return next_anywhere(scratch, capacity, token);
  }

  // Hands each token in turn to take(token, end, status), status token or
  // too_long as next() gives them and end the token's terminator (its first
  // NUL byte), until the input ends or fails or take returns false. Returns
  // end or error, or the status of the token that take stopped at. Between
  // the tokens of the common case the position stays in a register (take
  // is opaque to it).
  template <class Take>
  token_status each(char *scratch, size_t capacity, Take take) {
    return each(scratch, capacity, take, [] { return true; });
  }

  // The same, where take may keep the tokens it is handed: each stays valid
  // until settle() is called, which each() does before it reads further
  // input or reuses scratch. Where settle returns false, each() stops as
  // where take does.
  template <class Take, class Settle>
  token_status each(char *scratch, size_t capacity, Take take, Settle settle) {
    for (;;) {
      if (ascii_spaces_) {
        size_t pos = pos_, begin = 0, end = 0, text_end = 0;
        const size_t len = len_;
        if (!tokens_in_chunks(&pos, capacity, take)) {
          pos_ = pos;
          return token_status::token;
        }
        while (token_in_window(pos, len, capacity, &begin, &end, &text_end)) {
          pos = end + 1;
          const char *token = block_ + begin;
          if (!take(token, static_cast<const char *>(block_ + text_end), token_status::token)) {
            pos_ = pos;
            return token_status::token;
          }
        }
        pos_ = pos;
      }
      if (!settle()) return token_status::token;
      const char *token = nullptr;
      const token_status status = next(scratch, capacity, &token);
      if (status == token_status::end || status == token_status::error) return status;
      const char *end = status == token_status::token ? token + std::strlen(token) : token;
      if (!take(token, end, status)) return status;
    }
  }

  int error_number() const { return error_number_; }

 private:
  bool fill();  // false at end of input or on error
  token_status next_anywhere(char *scratch, size_t capacity, const char **token);

  // The tokens of the block from *pos on, 64 bytes at a time: the white
  // space of each 64 as bits, from which every token that starts and ends
  // there is found by bit operations alone. A token's start and end then
  // wait on no load of its own, so that after a mispredicted branch in the
  // last token's work the next one is found again in a few cycles. Moves
  // *pos past the tokens handed to take (to the first one that crosses the
  // 64 bytes, where the next 64 begin); false where take returned false.
  template <class Take>
  bool tokens_in_chunks(size_t *pos, size_t capacity, Take &take) {
#if RIX_HAVE_SSE2
    // Every token found here has fewer than 64 bytes: it fits the capacity.
    if (capacity <= 64) return true;
    size_t at = *pos;
    while (at + 64 <= len_) {
      char *chunk = block_ + at;
      const __m128i v0 = rix::load16(chunk), v1 = rix::load16(chunk + 16), v2 = rix::load16(chunk + 32),
                    v3 = rix::load16(chunk + 48);
      const uint64_t spaces = uint64_t{space_bits(v0)} | uint64_t{space_bits(v1)} << 16 |
                              uint64_t{space_bits(v2)} << 32 | uint64_t{space_bits(v3)} << 48;
      const uint64_t nuls = uint64_t{nul_bits(v0)} | uint64_t{nul_bits(v1)} << 16 | uint64_t{nul_bits(v2)} << 32 |
                            uint64_t{nul_bits(v3)} << 48;
      // A token starts at a byte that is no white space after one that is
      // (the byte before the 64 is white space or a terminator), and ends
      // at the white space after it; starts and ends alternate.
      uint64_t starts = ~spaces & (spaces << 1 | 1);
      uint64_t ends = spaces & ~spaces << 1;
      size_t next = at + 64;
      while (starts != 0) {
        const unsigned start = static_cast<unsigned>(rix::trailing_zeros(starts));
        if (ends == 0) {
          // This token goes on past the 64 bytes: the next 64 begin with
          // it, unless it began them (64 bytes or more: the slower path's).
          if (start == 0) {
            *pos = at;
            return true;
          }
          next = at + start;
          break;
        }
        const unsigned end = static_cast<unsigned>(rix::trailing_zeros(ends));
        starts &= starts - 1;
        ends &= ends - 1;
        // The token's first NUL byte, where it has one, ends its text.
        unsigned text_end = end;
        if (nuls != 0) {
          const uint64_t inside = (nuls >> start) & ((uint64_t{1} << (end - start)) - 1);
          if (inside != 0) text_end = start + static_cast<unsigned>(rix::trailing_zeros(inside));
        }
        chunk[end] = '\0';
        if (!take(static_cast<const char *>(chunk + start), static_cast<const char *>(chunk + text_end),
                  token_status::token)) {
          *pos = at + end + 1;
          return false;
        }
      }
      at = next;
    }
    *pos = at;
#else
    (void)pos, (void)capacity, (void)take;
#endif
    return true;
  }

  // Most often the white space before the token at pos and the white space
  // after it lie in the 32 bytes from pos (within the block's len bytes):
  // then the token [*begin, *end) is terminated there, if it fits capacity,
  // and *text_end is its first NUL byte (*end where it has no other).
  bool token_in_window(size_t pos, size_t len, size_t capacity, size_t *begin, size_t *end, size_t *text_end) {
#if RIX_HAVE_SSE2
    if (pos + 32 > len) return false;
    const __m128i low = rix::load16(block_ + pos), high = rix::load16(block_ + pos + 16);
    const uint32_t spaces = space_bits(low) | space_bits(high) << 16;
    if (~spaces == 0) return false;
    const unsigned start = static_cast<unsigned>(__builtin_ctz(~spaces));
    const uint32_t after = spaces >> start;  // start < 32
    if (after == 0) return false;
    const uint32_t nuls = (nul_bits(low) | nul_bits(high) << 16) >> start;
    *begin = pos + start;
    *end = *begin + static_cast<unsigned>(__builtin_ctz(after));
    *text_end = *begin + static_cast<unsigned>(__builtin_ctz(after | nuls));
    if (*end - *begin + 1 > capacity) return false;
    block_[*end] = '\0';
    return true;
#else
    (void)pos, (void)len, (void)capacity, (void)begin, (void)end, (void)text_end;
    return false;
#endif
  }

  static bool ascii_space(char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') < 5; }

  // Moves *at to the first of the six ASCII white space bytes from *at on,
  // and returns true, where whole loads within the block's first len bytes
  // reach it; otherwise leaves *at at the first byte they did not reach.
  bool find_ascii_space(size_t len, size_t *at) const {
    size_t end = *at;
    // 32 bytes at a time in two SSE2 registers, which one test covers for
    // most numerals (up to 31 bytes), then 16, then 8 in a word.
#if RIX_HAVE_SSE2
    for (; end + 32 <= len; end += 32) {
      const uint32_t bits = space_bits(block_ + end) | space_bits(block_ + end + 16) << 16;
      if (bits != 0) {
        *at = end + static_cast<size_t>(__builtin_ctz(bits));
        return true;
      }
    }
    for (; end + 16 <= len; end += 16) {
      const unsigned bits = space_bits(block_ + end);
      if (bits != 0) {
        *at = end + static_cast<size_t>(__builtin_ctz(bits));
        return true;
      }
    }
#endif
    for (; end + 8 <= len; end += 8) {
      const uint64_t flags = space_flags(rix::load_first_low(block_ + end));
      if (flags != 0) {
        *at = end + static_cast<size_t>(rix::trailing_zeros(flags)) / 8;
        return true;
      }
    }
    *at = end;
    return false;
  }

#if RIX_HAVE_SSE2
  // The white space among the 16 bytes at p, as bits (byte i, bit i): the
  // blanks, and "\t" to "\r" (9 to 13), which adding 0x77 (wrapping) takes
  // to -128 to -124, the only bytes then below -123, signed.
  static unsigned space_bits(const char *p) { return space_bits(rix::load16(p)); }
  static unsigned space_bits(__m128i v) {
    const __m128i blank = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
    const __m128i control = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(0x77)), _mm_set1_epi8(-123));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(blank, control)));
  }
  // The NUL bytes among the 16 of v, as bits.
  static unsigned nul_bits(__m128i v) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
  }
#endif

  // The bytes of v (first byte lowest) that are a blank, a tab, a newline,
  // a vertical tab, a form feed or a carriage return, as their high bits.
  // Per byte b (below 0x80), b < n is the high bit of ~((b | 0x80) - n):
  // with its high bit set first, no byte borrows from the next.
  static uint64_t space_flags(uint64_t v) {
    constexpr uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    const auto below = [](uint64_t x, uint64_t n) { return ~((x | highs) - ones * n) & highs; };
    const uint64_t ascii = ~v & highs;
    const uint64_t blank = v ^ (ones * ' ');
    return ((below(blank, 1) & ~blank) | (below(v, '\r' + 1) & ~below(v, '\t'))) & ascii;
  }

  int fd_;
  int error_number_ = 0;
  bool done_ = false;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool space_[256];
  bool ascii_spaces_;  // white space is the six of ASCII, and only them
  // 256 KiB: a quarter of the system calls that 64 KiB takes.
  static constexpr size_t block_size = size_t{1} << 18;
  // Bytes past the block, never read into, so that a token's user may read
  // the byte after its terminator: fill() zeroes the byte after what it
  // read.
  static constexpr size_t block_slack = 8;
  char block_[block_size + block_slack];
};

}  // namespace rixhex

#endif
