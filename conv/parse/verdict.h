// What a route gives back: its verdict (the value it made, a rejected text,
// or the C library's to decide) and the special values it makes, each with
// its sign.
#ifndef RIX_PARSE_VERDICT_H
#define RIX_PARSE_VERDICT_H

#include <cstdint>
#include <limits>
#include <type_traits>
#include <cfloat>

#include "float/float_bits.h"
#include "platform/machine.h"
#include "rix.h"

namespace rix {

// What a whole route found for a text: its value, a rejected text, or the
// C library's to decide.
enum class route_verdict { accepted, rejected, use_libc };

// What one step of a ladder found for a numeral: its value (set), the C
// library's to decide, or nothing, for the next step to try. A ladder
// stops at the first step that does not say next:
//   if ((s = step_route(...)) != step::next) return s == step::value;
enum class step { value, libc, next };

namespace parse_detail {

template <class T>
constexpr bool binary32_or_64 = std::is_same<T, float>::value || std::is_same<T, double>::value;

// -x where negative, else x; for binary32 and binary64 by the sign bit.
template <class T>
RIX_INLINE T with_sign(bool negative, T x) {
  if constexpr (binary32_or_64<T>) {
    return layout_of<T>::negate_if(negative, x);
  } else {
    return negative ? -x : x;
  }
}

// Every kind's values come from float's infinity and NaN, which all cover.
template <class T>
T infinity(bool negative) {
  return with_sign(negative, static_cast<T>(std::numeric_limits<float>::infinity()));
}
template <class T>
T zero(bool negative) {
  return with_sign(negative, T(0));
}
template <class T>
T not_a_number(bool negative) {
  return with_sign(negative, static_cast<T>(std::numeric_limits<float>::quiet_NaN()));
}
// The quiet NaN whose fraction bits below the quiet bit hold payload, as
// far as they reach (glibc's "nan(payload)"), with the sign.
template <class T>
T not_a_number(bool negative, uint64_t payload) {
  if constexpr (std::is_same<T, float>::value) {
    return with_sign(negative, float_from_bits(0x7fc00000 | static_cast<uint32_t>(payload & 0x7fffff)));
  } else if constexpr (std::is_same<T, double>::value) {
    return with_sign(negative, double_from_bits(0x7ff8000000000000 | (payload & 0x000fffffffffffff)));
#if RIX_HAVE_X87 && LDBL_MANT_DIG == 64
  } else if constexpr (std::is_same<T, long double>::value) {
    return x87_from_parts(0xc000000000000000 | (payload & 0x3fffffffffffffff), negative ? 0xffff : 0x7fff);
#endif
  } else {
    return binary128_from_halves<T>(negative ? 0xffff800000000000 : 0x7fff800000000000, payload);
  }
}
// binary32's or binary64's value of the bits.
template <class T, class Bits>
RIX_INLINE T narrow_from_bits(Bits bits) {
  if constexpr (std::is_same<T, float>::value) {
    return float_from_bits(bits);
  } else {
    return double_from_bits(bits);
  }
}

// Infinity where over, else zero, with the sign; for binary32 and binary64
// from the bits, taking no branch on over.
template <class T>
RIX_INLINE T infinity_or_zero(bool over, bool negative) {
  if constexpr (binary32_or_64<T>) {
    using Bits = decltype(bits_of(T(0)));
    constexpr T inf = std::numeric_limits<T>::infinity();
    return with_sign(negative, narrow_from_bits<T>(static_cast<Bits>(bits_of(inf) & (0 - static_cast<Bits>(over)))));
  } else {
    return over ? infinity<T>(negative) : zero<T>(negative);
  }
}

// Runs an out-of-line route with a value of its own, so that the common
// path's value never has its address taken and can stay in a register.
template <class T, class Route>
RIX_INLINE route_verdict out_of_line(T *value, Route route) {
  T v = 0;
  const route_verdict result = route(&v);
  *value = v;
  return result;
}

}  // namespace parse_detail

// The value a route's verdict gives: its own, zero, or by_libc(text)'s.
template <class T>
RIX_INLINE T value_by_verdict(route_verdict verdict, T value, const char *text, T (*by_libc)(const char *)) {
  switch (verdict) {
    case route_verdict::accepted: return value;
    case route_verdict::rejected: return T(0);
    case route_verdict::use_libc: break;
  }
  return by_libc(text);
}

}  // namespace rix

#endif
