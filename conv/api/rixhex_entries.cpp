// rix_atos, rix_atod and rix_atox told where the text ends and what the
// radix character is: the same route (parse_route.h), without the search
// for the terminator or the locale's answer. A translation unit of its own,
// so that the public parsers' code is what it is without these.
#include <cstdlib>

#include "api/rixhex_entries.h"
#include "parse/dispatch.h"

namespace rix {

namespace {

radix_known known_of(bool point) { return point ? radix_known::point : radix_known::other; }

template <class T, auto Convert>
T parse_until(const char *text, const char *end, bool point) {
  return parse_text<T, Convert>(text, end, known_of(point));
}

// The decimal route (parse_route.h's, past the sign and the terminator's
// search) inline in the loop.
template <class T, auto Convert>
void decimal_each(const decimal_text *texts, const unsigned char *places, size_t count, bool point, T *values) {
  const radix_known known = known_of(point);
  for (size_t j = 0; j < count; ++j) {
    const decimal_text &t = texts[places[j]];
    T value = 0;
    const route_verdict verdict = parse_detail::parse_decimal(t.text, t.p, t.end, t.negative, known, &value);
    values[j] = value_by_verdict(verdict, value, t.text, parse_by_libc<T, Convert>);
  }
}

}  // namespace

void atos_decimal_each(const decimal_text *texts, const unsigned char *places, size_t count, bool point,
                       float *values) {
  decimal_each<float, std::strtof>(texts, places, count, point, values);
}
void atod_decimal_each(const decimal_text *texts, const unsigned char *places, size_t count, bool point,
                       double *values) {
  decimal_each<double, std::strtod>(texts, places, count, point, values);
}
void atox_decimal_each(const decimal_text *texts, const unsigned char *places, size_t count, bool point,
                       long double *values) {
  decimal_each<long double, std::strtold>(texts, places, count, point, values);
}

float atos_until(const char *text, const char *end, bool point) {
  return parse_until<float, std::strtof>(text, end, point);
}

double atod_until(const char *text, const char *end, bool point) {
  return parse_until<double, std::strtod>(text, end, point);
}

long double atox_until(const char *text, const char *end, bool point) {
  return parse_until<long double, std::strtold>(text, end, point);
}

float atos_hex_until(const char *text, const char *p, bool negative, const char *end, bool point) {
  return parse_hex_taken<float, std::strtof>(text, p, negative, end, known_of(point));
}
double atod_hex_until(const char *text, const char *p, bool negative, const char *end, bool point) {
  return parse_hex_taken<double, std::strtod>(text, p, negative, end, known_of(point));
}
long double atox_hex_until(const char *text, const char *p, bool negative, const char *end, bool point) {
  return parse_hex_taken<long double, std::strtold>(text, p, negative, end, known_of(point));
}

}  // namespace rix
