#include "echo.h"

#include <cerrno>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "api/rixhex_entries.h"
#include "float/float_words.h"
#include "hex_format.h"
#include "line_batch.h"
#include "output_buffer.h"
#include "platform/environment.h"
#include "rix.h"
#include "token_reader.h"

namespace rixhex {

namespace {

static_assert(max_hex_line <= max_line_length, "a hexadecimal line fits");

char scratch[max_token_length + 1];

size_t line_double(char *out, double value) { return hex_line_binary64(out, rix::bits_of(value)); }

// Binary32 prints widened to double, which is exact; a NaN keeps its sign
// (some machines' widening, RISC-V's, returns the default NaN).
size_t line_single(char *out, float value) { return hex_line_binary32_widened(out, rix::bits_of(value)); }

size_t line_extended(char *out, long double value) {
#if LDBL_MANT_DIG == 113
  const rix::binary128_halves h = rix::halves_of(value);
  return hex_line_binary128(out, h.high, h.low);
#elif LDBL_MANT_DIG == 64 && RIX_HAVE_X87
  const rix::x87_parts parts = rix::parts_of(value);
  return hex_line_x87(out, parts.significand, parts.sign_exponent);
#else
  // Other long double formats print as the C library prints them.
  const int n = std::snprintf(out, max_line_length, "%# La\n", value);
  return n > 0 ? static_cast<size_t>(n) : 0;
#endif
}

// The lines of count values, as hex_lines_binary64 writes them, one call
// of Line each.
template <class T, size_t (*Line)(char *, T)>
void lines_of(const T *values, const unsigned char *places, size_t count, char *slots, size_t slot_size,
              unsigned char *lengths) {
  for (size_t j = 0; j < count; ++j) {
    lengths[places[j]] = static_cast<unsigned char>(Line(slots + slot_size * places[j], values[j]));
  }
}

// Each mode's lines for a line_batch: of any token, of one sorted as a
// hexadecimal numeral, and of values, with the longest line's length; and
// the values of those sorted as decimal numerals (the same parser, entered
// past the sign).
template <class T, T (*Any)(const char *, const char *, bool),
          void (*DecimalEach)(const rix::decimal_text *, const unsigned char *, size_t, bool, T *),
          T (*Hex)(const char *, const char *, bool, const char *, bool), size_t (*Line)(char *, T),
          void (*Lines)(const T *, const unsigned char *, size_t, char *, size_t, unsigned char *), size_t Bound>
struct mode_lines {
  using value_type = T;
  static constexpr size_t line_bound = Bound;
  static size_t any(char *out, const char *text, const char *end, bool point) {
    return Line(out, Any(text, end, point));
  }
  static void decimal_each(const sorted_token *tokens, const unsigned char *places, size_t count, bool point,
                           T *values) {
    DecimalEach(tokens, places, count, point, values);
  }
  static void lines(const T *values, const unsigned char *places, size_t count, char *slots, size_t slot_size,
                    unsigned char *lengths) {
    Lines(values, places, count, slots, slot_size, lengths);
  }
  static size_t hex(char *out, const sorted_token &t, bool point) {
    return Line(out, Hex(t.text, t.p, t.negative, t.end, point));
  }
};
using single_lines = mode_lines<float, rix::atos_until, rix::atos_decimal_each, rix::atos_hex_until, line_single,
                                hex_lines_binary32_widened, max_hex_line_binary64>;
using double_lines = mode_lines<double, rix::atod_until, rix::atod_decimal_each, rix::atod_hex_until, line_double,
                                hex_lines_binary64, max_hex_line_binary64>;
using extended_lines = mode_lines<long double, rix::atox_until, rix::atox_decimal_each, rix::atox_hex_until,
                                  line_extended, lines_of<long double, line_extended>, max_line_length>;

int fail(const char *what, int error_number) {
  std::fprintf(stderr, "rixhex: %s: %s\n", what, std::strerror(error_number));
  return 1;
}

}  // namespace

mode mode_for(int letter) {
  switch (letter) {
    case 'S': return mode::single;
    case 'D': return mode::binary64;
    case 'X': return mode::extended;
    default: return mode::unknown;
  }
}

namespace {

// The exit status of a run that ended with status: the lines before line
// written out at the end of input or a read error, each failure reported.
int finish(token_status status, const token_reader &input, output_buffer *output, const char *line) {
  if (status == token_status::end) {
    return output->flush(line) ? 0 : fail("cannot write standard output", output->error_number());
  }
  if (status == token_status::error) {
    if (!output->flush(line)) fail("cannot write standard output", output->error_number());
    return fail("cannot read standard input", input.error_number());
  }
  return fail("cannot write standard output", output->error_number());
}

// An unrecognised mode: nothing is written, and the run ends with 1 at
// the first token, else as the input ends.
int echo_unknown(int in, int out) {
  token_reader input(in);
  output_buffer output(out);
  const token_status status =
      input.each(scratch, sizeof scratch, [](const char *, const char *, token_status) { return false; });
  if (status == token_status::token) return 1;
  return finish(status, input, &output, output.start());
}

// The token loop of a mode, the lines made a batch at a time
// (line_batch.h); a batch keeps its tokens until the reader settles it.
template <class Mode>
int echo_batched(int in, int out) {
  token_reader input(in);
  output_buffer output(out);
  const bool point = rix::radix_is_point();
  char *line = output.start();
  static const char empty[2] = "";  // (sort_token reads a byte past its terminator)
  line_batch<Mode> batch(point);
  const token_status status = input.each(
      scratch, sizeof scratch,
      [&](const char *token, const char *end, token_status kind) {
        return kind == token_status::too_long ? batch.add(empty, empty, &line, &output)
                                              : batch.add(token, end, &line, &output);
      },
      [&] { return batch.flush(&line, &output); });
  return finish(status, input, &output, line);
}

}  // namespace

int echo_tokens(int in, int out, mode m) {
  switch (m) {
    case mode::single: return echo_batched<single_lines>(in, out);
    case mode::binary64: return echo_batched<double_lines>(in, out);
    case mode::extended: return echo_batched<extended_lines>(in, out);
    case mode::unknown: break;
  }
  return echo_unknown(in, out);
}

}  // namespace rixhex
