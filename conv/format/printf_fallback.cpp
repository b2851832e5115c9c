#include "format/printf_fallback.h"

#include <langinfo.h>

#include <cctype>
#include <cstring>

namespace rix {

int fraction_digits(int digits) {
  // nl_langinfo reads the calling thread's locale, as printf does.
  const size_t radix = std::strlen(nl_langinfo(RADIXCHAR));
  const int extra = radix > 1 ? static_cast<int>(radix - 1) : 0;
  return extra < digits ? digits - extra : 0;
}

void fit_exponent(char *buf, size_t width, size_t short_digits) {
  const char *e = std::strrchr(buf, 'E');
  if (e == nullptr || e[1] == '\0') return;  // INF and NAN stay as printed
  for (size_t i = width; i-- > 0 && std::isblank(static_cast<unsigned char>(buf[i]));) buf[i] = '\0';
  const char *digits = e + 2;
  const size_t n = std::strlen(digits);
  if (n > short_digits) return;
  // Move the digits to the end of the field, last first: the ranges overlap
  // when fewer than n blanks were trimmed.
  const size_t from = static_cast<size_t>(digits - buf);
  for (size_t i = n; i-- > 0;) buf[width - n + i] = buf[from + i];
  // Zeros over what is left of the old digits, back to the exponent's sign.
  for (size_t i = width - 1 - n; std::isdigit(static_cast<unsigned char>(buf[i])); --i) buf[i] = '0';
}

}  // namespace rix
