// Any bit pattern of each kind, formatted into a heap block of exactly the
// kind's size: finite values give exactly SIZE - 1 characters that parse
// back to the same bits and equal the C library's "%.*E" text in the field
// (a sign column, the exponent widened); infinities and NaNs keep their
// padded text, which the parsers reject. ASan catches any byte written
// past the block.
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "float/float_words.h"
#include "fuzz_check.h"
#include "platform/libc_float128.h"
#include "printed_field.h"
#include "rix.h"

namespace {

// The first n bytes of the input, zero-padded.
void take(const uint8_t *data, size_t size, void *out, size_t n) {
  std::memset(out, 0, n);
  std::memcpy(out, data, size < n ? size : n);
}

// Formats value into an exact-size block and returns the block; the caller
// frees it.
template <class T, class Format>
char *formatted(T value, size_t buffer_size, Format format) {
  char *buf = static_cast<char *>(std::malloc(buffer_size));
  FUZZ_CHECK(format(buf, value) == buf, "the buffer is returned");
  FUZZ_CHECK(std::strlen(buf) == buffer_size - 1, "\"%s\" fills the field", buf);
  return buf;
}

bool special_text(const char *text) {
  return std::strncmp(text + 1, "INF", 3) == 0 || std::strncmp(text + 1, "NAN", 3) == 0;
}

// text, a finite field, against printed, the C library's "%.*E" text of
// the same value.
void check_as_libc(const char *text, const char *printed, size_t exponent_digits) {
  const std::string want = rix_test::printed_field(printed, exponent_digits);
  FUZZ_CHECK(want == text, "\"%s\" is the C library's \"%s\"", text, want.c_str());
}

template <class T, class Parse>
void check_round_trip(const char *text, T value, bool finite, size_t compared_bytes, Parse parse) {
  const T back = parse(text);
  if (finite) {
    FUZZ_CHECK(text[std::strlen(text) - 1] != ' ' && !special_text(text), "\"%s\" is a finite field", text);
    FUZZ_CHECK(std::memcmp(&back, &value, compared_bytes) == 0, "\"%s\" reads back to the same bits", text);
  } else {
    const T zero = T(0);
    FUZZ_CHECK(special_text(text), "\"%s\" is INF or NAN", text);
    FUZZ_CHECK(std::memcmp(&back, &zero, compared_bytes) == 0, "\"%s\" is rejected", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  size_t z;
  take(data, size, &z, sizeof z);
  char *text = formatted(z, RIX_ZTOA_SIZE, rix_ztoa);
  FUZZ_CHECK(rix_atoz(text) == z, "\"%s\" reads back", text);
  std::free(text);

  uint32_t single_bits;
  take(data, size, &single_bits, sizeof single_bits);
  float single;
  std::memcpy(&single, &single_bits, sizeof single);
  text = formatted(single, RIX_STOA_SIZE, rix_stoa);
  check_round_trip(text, single, (single_bits & 0x7f800000) != 0x7f800000, sizeof single, rix_atos);
  char printed[64];
  if ((single_bits & 0x7f800000) != 0x7f800000) {
    std::snprintf(printed, sizeof printed, "%.9E", static_cast<double>(single));
    check_as_libc(text, printed, 2);
  }
  std::free(text);

  uint64_t double_bits;
  take(data, size, &double_bits, sizeof double_bits);
  double binary64;
  std::memcpy(&binary64, &double_bits, sizeof binary64);
  text = formatted(binary64, RIX_DTOA_SIZE, rix_dtoa);
  check_round_trip(text, binary64, (double_bits & 0x7ff0000000000000) != 0x7ff0000000000000, sizeof binary64,
                   rix_atod);
  if ((double_bits & 0x7ff0000000000000) != 0x7ff0000000000000) {
    std::snprintf(printed, sizeof printed, "%.17E", binary64);
    check_as_libc(text, printed, 3);
  }
  std::free(text);

  uint64_t halves[2];  // the high half second
  take(data, size, halves, sizeof halves);
  const rix_quad quad = rix::binary128_from_halves<rix_quad>(halves[1], halves[0]);
  const bool quad_finite = (halves[1] & 0x7fff000000000000) != 0x7fff000000000000;
  text = formatted(quad, RIX_QTOA_SIZE, rix_qtoa);
  check_round_trip(text, quad, quad_finite, sizeof quad, rix_atoq);
  if (quad_finite) {
#if RIX_QUAD_IS_LONG_DOUBLE
    std::snprintf(printed, sizeof printed, "%.36LE", quad);
#else
    rix_libc_strfromf128(printed, sizeof printed, "%.36E", quad);
#endif
    check_as_libc(text, printed, 4);
  }
  std::free(text);

  long double extended;
#if LDBL_MANT_DIG == 64
  // x87: only canonical encodings, whose integer bit matches the exponent.
  uint64_t significand = halves[0];
  const uint16_t sign_exponent = static_cast<uint16_t>(halves[1]);
  const bool normal = (sign_exponent & 0x7fff) != 0;
  significand = normal ? significand | uint64_t{1} << 63 : significand & ~(uint64_t{1} << 63);
  extended = rix::x87_from_parts(significand, sign_exponent);
  const bool extended_finite = (sign_exponent & 0x7fff) != 0x7fff;
  const size_t extended_bytes = 10;
#else
  extended = quad;
  const bool extended_finite = quad_finite;
  const size_t extended_bytes = sizeof extended;
#endif
  text = formatted(extended, RIX_XTOA_SIZE, rix_xtoa);
  check_round_trip(text, extended, extended_finite, extended_bytes, rix_atox);
  if (extended_finite) {
    std::snprintf(printed, sizeof printed, "%.36LE", extended);
    check_as_libc(text, printed, 4);
  }
  std::free(text);
  return 0;
}
