// A "%.*E" text as printf or MPFR prints it, in rix's field: a sign column
// (a blank where no "-" was printed) and the exponent widened with zeros.
#ifndef RIX_TESTS_PRINTED_FIELD_H
#define RIX_TESTS_PRINTED_FIELD_H

#include <cstddef>
#include <string>

namespace rix_test {

inline std::string printed_field(const std::string &printed, size_t exponent_digits) {
  const bool negative = !printed.empty() && printed[0] == '-';
  const std::string body = printed.substr(negative ? 1 : 0);
  const size_t e = body.find('E');
  if (e == std::string::npos || e + 2 > body.size()) return printed;
  std::string exponent = body.substr(e + 2);
  if (exponent.size() < exponent_digits) exponent.insert(0, exponent_digits - exponent.size(), '0');
  return (negative ? "-" : " ") + body.substr(0, e + 2) + exponent;
}

}  // namespace rix_test

#endif
