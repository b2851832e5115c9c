// rix_atos, rix_atod and rix_atox told where the text ends and what the
// radix character is: the same route (parse_route.h), without the search
// for the terminator or the locale's answer. A translation unit of its own,
// so that the public parsers' code is what it is without these.
#include <cstdlib>

#include "parse_until.h"
#include "parse_route.h"

namespace rix {

namespace {

template <class Layout, class T, auto Convert>
T parse_until(const char *text, const char *end, bool point) {
  const radix_known known = point ? radix_known::point : radix_known::other;
  return parse_decimal_first<Layout, T, Convert>(text, end, known);
}

}  // namespace

float atos_until(const char *text, const char *end, bool point) {
  return parse_until<binary32_layout, float, std::strtof>(text, end, point);
}

double atod_until(const char *text, const char *end, bool point) {
  return parse_until<binary64_layout, double, std::strtod>(text, end, point);
}

long double atox_until(const char *text, const char *end, bool point) {
  return parse_until<long_double_layout, long double, std::strtold>(text, end, point);
}

}  // namespace rix
