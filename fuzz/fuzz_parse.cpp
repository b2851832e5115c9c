// Any bytes as a text: each parser gives what the C library's conversion
// gives when it consumes the whole text, and zero otherwise; errno is left
// as the conversion leaves it. Hexadecimal numerals, which must be
// correctly rounded, are checked against MPFR instead, since some C
// libraries round their subnormals wrongly. Floating texts are read to
// nearest and in one directed rounding mode. The text sits in a heap block
// of its exact size, so that reading past the terminator is caught.
#include <cctype>
#include <cfenv>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "mpfr_formats.h"
#include "platform/libc_float128.h"
#include "rix.h"

namespace {

using rix_oracle::number;

template <class T, class Convert>
T whole(const char *text, Convert convert, bool *accepted) {
  *accepted = false;
  if (*text == '\0') return T(0);
  char *end = nullptr;
  const T value = convert(text, &end);
  *accepted = *end == '\0';
  return *accepted ? value : T(0);
}

const char *after_sign(const char *text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  return text + (*text == '+' || *text == '-');
}

bool is_hex(const char *text) {
  const char *p = after_sign(text);
  return p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

// strtoul with base 0 and binary constants: "0b" digits go to base 2.
size_t reference_size(const char *text, bool *accepted) {
  const char *digits = after_sign(text);
  if (digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B') && (digits[2] == '0' || digits[2] == '1')) {
    const std::string base2 = std::string(text, digits) + (digits + 2);
    return whole<size_t>(base2.c_str(), [](const char *t, char **e) { return std::strtoul(t, e, 2); }, accepted);
  }
  return whole<size_t>(text, [](const char *t, char **e) { return std::strtoul(t, e, 0); }, accepted);
}

void check_size(const char *text) {
  bool accepted;
  errno = 0;
  const size_t want = reference_size(text, &accepted);
  const int want_errno = errno;
  errno = 0;
  const size_t got = rix_atoz(text);
  FUZZ_CHECK(got == want && errno == want_errno, "rix_atoz(\"%s\") = %zu errno %d, want %zu errno %d", text, got,
             errno, want, want_errno);
}

// One floating kind: rix's result, as MPFR, against the reference.
template <class T, class Convert, class Parse, class ToMpfr>
void check_float(const char *text, const rix_oracle::format &f, Convert convert, Parse parse, ToMpfr to_mpfr,
                 mpfr_rnd_t mode) {
  bool accepted;
  errno = 0;
  const T libc = whole<T>(text, convert, &accepted);
  const int want_errno = errno;
  errno = 0;
  const T got = parse(text);
  FUZZ_CHECK(errno == want_errno, "%s \"%s\" (rounding %d): errno %d, want %d", f.name, text, std::fegetround(),
             errno, want_errno);
  number want(f.precision), seen(f.precision);
  to_mpfr(seen.get(), got);
  if (accepted && is_hex(text)) {
    rix_oracle::round_numeral(want.get(), text, f, mode);
  } else {
    to_mpfr(want.get(), libc);
    // A NaN's payload: the same conversion must give the same bits.
    if (mpfr_nan_p(want.get())) FUZZ_CHECK(std::memcmp(&got, &libc, f.precision == 64 ? 10 : sizeof got) == 0, "%s \"%s\": NaN bits differ", f.name, text);
  }
  const bool same = mpfr_nan_p(want.get()) ? mpfr_nan_p(seen.get())
                                           : mpfr_equal_p(want.get(), seen.get()) &&
                                                 mpfr_signbit(want.get()) == mpfr_signbit(seen.get());
  FUZZ_CHECK(same, "%s \"%s\" (rounding %d): values differ", f.name, text, std::fegetround());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  char *text = static_cast<char *>(std::malloc(size + 1));
  std::memcpy(text, data, size);
  text[size] = '\0';

  check_size(text);
  // Every floating kind to nearest, then in a directed rounding mode that
  // the length picks.
  for (const size_t m : {size_t{0}, 1 + size % 3}) {
    std::fesetround(rix_oracle::rounding_modes[m].c);
    const mpfr_rnd_t mode = rix_oracle::rounding_modes[m].mpfr;
    check_float<float>(text, rix_oracle::binary32, std::strtof, rix_atos,
                       [](mpfr_ptr out, float v) { mpfr_set_flt(out, v, MPFR_RNDN); }, mode);
    check_float<double>(text, rix_oracle::binary64, std::strtod, rix_atod,
                        [](mpfr_ptr out, double v) { mpfr_set_d(out, v, MPFR_RNDN); }, mode);
    check_float<long double>(text, LDBL_MANT_DIG == 64 ? rix_oracle::x87 : rix_oracle::binary128, std::strtold,
                             rix_atox, [](mpfr_ptr out, long double v) { rix_oracle::long_double_to_mpfr(out, v); },
                             mode);
#if !RIX_QUAD_IS_LONG_DOUBLE
    check_float<rix_quad>(text, rix_oracle::binary128, rix_libc_strtof128, rix_atoq,
                          [](mpfr_ptr out, rix_quad v) { rix_oracle::quad_to_mpfr(out, v); }, mode);
#endif
    std::fesetround(FE_TONEAREST);
  }
  std::free(text);
  return 0;
}
