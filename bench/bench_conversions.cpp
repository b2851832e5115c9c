// Each rix_ function beside the bare C library call it is defined by and,
// for binary32 and binary64, beside the converters a user would pick
// instead: fast_float, std::from_chars and double-conversion for parsing
// (each given the text's length by strlen, as a C string requires, and
// held to the whole text; fast_float also from a function kept out of
// line, as a call into a compiled library is), std::to_chars, {fmt} and
// double-conversion for formatting (with the same digits). All run in one
// process, with repetitions interleaved at random
// (--benchmark_enable_random_interleaving). Before a side is timed on a
// mix, its results are checked against the C library's on every input of
// the mix (a parser's value bit for bit, a formatter's digits and
// exponent); a side that differs is not timed there, and is listed after
// the table with its first difference.
//
// After the run, a table per function: for each input, rix's median time
// per conversion, and for each other side its median and the ratio of the
// medians (above 1: rix is faster), with the spread of that ratio from the
// quartiles (its lower quartile over rix's upper, its upper over rix's lower).
//
//   bench_conversions [--data DIR] [Google Benchmark flags]
//
// DIR holds canada.txt and mesh.txt (the default is set at configure time).
#include <benchmark/benchmark.h>
#include <double-conversion/double-conversion.h>
#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/libc_float128.h"
#include "rix.h"

// The data folder the build names (data_folder.cpp).
extern char bench_data_folder[];

namespace {

// ---- inputs -------------------------------------------------------------

template <class T, class Print>
std::vector<std::string> texts_of(const std::vector<T> &values, Print print) {
  std::vector<std::string> texts;
  char buf[96];
  for (T v : values) {
    print(buf, sizeof buf, v);
    texts.push_back(buf);
  }
  return texts;
}

int print_g17(char *buf, size_t size, double v) { return std::snprintf(buf, size, "%.17g", v); }
int print_g9(char *buf, size_t size, float v) { return std::snprintf(buf, size, "%.9g", static_cast<double>(v)); }
int print_integer(char *buf, size_t size, double v) { return std::snprintf(buf, size, "%.0f", v); }
int print_hex(char *buf, size_t size, double v) { return std::snprintf(buf, size, "%a", v); }
// 37 significant digits, as a binary128 value needs to read back: here of
// a long double a third of v.
int print_long(char *buf, size_t size, double v) {
  return std::snprintf(buf, size, "%.36Le", static_cast<long double>(v) / 3);
}

std::vector<double> scaled_doubles(size_t n, double low_exponent, double high_exponent) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> exponent(low_exponent, high_exponent), digit(1.0, 10.0);
  std::vector<double> values;
  for (size_t i = 0; i < n; ++i) {
    values.push_back(((random() & 1) ? -1 : 1) * digit(random) * std::pow(10.0, std::floor(exponent(random))));
  }
  return values;
}

// Finite values of every exponent alike: random bit patterns.
std::vector<double> random_doubles(size_t n) {
  std::mt19937_64 random(7);
  std::vector<double> values;
  while (values.size() < n) {
    const uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  return values;
}

std::vector<float> random_floats(size_t n) {
  std::mt19937_64 random(9);
  std::vector<float> values;
  while (values.size() < n) {
    const uint32_t bits = static_cast<uint32_t>(random());
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  return values;
}

std::vector<std::string> lines_of(const std::string &path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  if (lines.empty()) {
    std::fprintf(stderr, "bench_conversions: no numerals in %s (see --data)\n", path.c_str());
    std::exit(1);
  }
  return lines;
}

// Hexadecimal numerals of 26 significant digits (more than any kind
// keeps) and exponents from -50 to 50.
std::vector<std::string> long_hex_texts(size_t n) {
  std::mt19937_64 random(11);
  std::vector<std::string> texts;
  for (size_t i = 0; i < n; ++i) {
    std::string t = (random() & 1) ? "-0x" : "0x";
    t += "123456789abcdef"[random() % 15];
    t += '.';
    for (int k = 0; k < 25; ++k) t += "0123456789abcdef"[random() % 16];
    t += "p" + std::to_string(static_cast<int>(random() % 101) - 50);
    texts.push_back(t);
  }
  return texts;
}

// Integers of 30 digits.
std::vector<std::string> long_integer_texts(size_t n) {
  std::mt19937_64 random(13);
  std::vector<std::string> texts;
  for (size_t i = 0; i < n; ++i) {
    std::string t(1, static_cast<char>('1' + random() % 9));
    for (int k = 1; k < 30; ++k) t += static_cast<char>('0' + random() % 10);
    texts.push_back(t);
  }
  return texts;
}

// Short decimals as people write them (3.25, -12345.678, 42, 1.5e-3): one
// to five integer digits, mostly a point and one to three fraction digits,
// some signs and exponents. Random, so that no short run of them repeats
// for a branch predictor to learn.
std::vector<std::string> short_decimal_texts(size_t n) {
  std::mt19937_64 random(15);
  std::vector<std::string> texts;
  for (size_t i = 0; i < n; ++i) {
    std::string t = random() % 8 == 0 ? "-" : "";
    const uint64_t integer_digits = 1 + random() % 5;
    t += static_cast<char>(integer_digits == 1 ? '0' + random() % 10 : '1' + random() % 9);
    for (uint64_t k = 1; k < integer_digits; ++k) t += static_cast<char>('0' + random() % 10);
    const uint64_t form = random() % 10;  // 0: an integer; 1: with an exponent too
    if (form != 0) {
      t += '.';
      for (uint64_t k = 0, digits = 1 + random() % 3; k < digits; ++k) t += static_cast<char>('0' + random() % 10);
    }
    if (form == 1) t += "e" + std::to_string(static_cast<int>(random() % 11) - 5);
    texts.push_back(t);
  }
  return texts;
}

struct text_mix {
  std::vector<std::string> texts;
  bool decimal;  // plain decimal numerals, which every peer reads
};

std::map<std::string, text_mix> text_mixes(const std::string &data) {
  std::map<std::string, text_mix> m;
  m["short"] = {short_decimal_texts(100000), true};
  m["full17"] = {texts_of(scaled_doubles(256, -30, 30), print_g17), true};
  m["integer"] = {texts_of(scaled_doubles(256, 0, 9), print_integer), true};
  m["hex"] = {texts_of(scaled_doubles(256, -30, 30), print_hex), false};
  m["long"] = {texts_of(scaled_doubles(256, -30, 30), print_long), true};
  m["subnormal"] = {texts_of(scaled_doubles(256, -323, -308), print_g17), true};
  m["hex_subnormal"] = {texts_of(scaled_doubles(256, -323, -308), print_hex), false};
  m["hex_long"] = {long_hex_texts(256), false};
  m["integer30"] = {long_integer_texts(256), true};
  m["special"] = {{"inf", "-inf", "nan", "-nan", "Infinity", "-Infinity", "INF", "NaN", "infinity", "NAN"}, false};
  m["nan_payload"] = {{"nan(1)", "-nan(123)", "NAN(4194303)", "nan(9007199254740993)", "nan()", "nan(0x7ff)"},
                      false};
  m["rejected"] = {{"1x", "abc", "1.5 ", "", "--1", "0x", "1e", "1,5", " ", "nan(1.2)", "12345678901234567890z"},
                   false};
  m["random%.17g"] = {texts_of(random_doubles(100000), print_g17), true};
  m["random%.9g"] = {texts_of(random_floats(100000), print_g9), true};
  m["canada"] = {lines_of(data + "/canada.txt"), true};
  m["mesh"] = {lines_of(data + "/mesh.txt"), true};
  return m;
}

std::vector<double> value_mix(const std::string &name, const std::string &data) {
  if (name == "short") {
    std::vector<double> values;
    for (const std::string &text : short_decimal_texts(100000)) values.push_back(std::strtod(text.c_str(), nullptr));
    return values;
  }
  if (name == "random") return random_doubles(256);
  if (name == "integer") return scaled_doubles(256, 0, 9);
  if (name == "canada") {
    std::vector<double> values;
    for (const std::string &line : lines_of(data + "/canada.txt")) values.push_back(std::strtod(line.c_str(), nullptr));
    return values;
  }
  return scaled_doubles(256, -323, -308);  // subnormal
}

// The binary32 values of a formatting mix: random binary32 bit patterns and
// binary32 subnormals where the mix is random or subnormal (a binary64
// value of those mixes narrows to infinity or zero as often as not), else
// the mix's binary64 values narrowed.
std::vector<float> float_mix(const std::string &name, const std::vector<double> &doubles) {
  if (name == "random") return random_floats(256);
  std::vector<float> values;
  if (name == "subnormal") {
    for (double d : scaled_doubles(256, -45, -38)) values.push_back(static_cast<float>(d));
    return values;
  }
  for (double d : doubles) values.push_back(static_cast<float>(d));
  return values;
}

// ---- the sides --------------------------------------------------------------

template <class T, class Convert>
T bare_whole(const char *text, Convert convert) {
  if (*text == '\0') return T(0);
  char *end;
  const T v = convert(text, &end);
  return *end == '\0' ? v : T(0);
}

// A peer that reads [begin, end): the value when it takes it whole, else 0.
template <class T, class Peer>
T peer_whole(const char *text, Peer peer) {
  const size_t length = std::strlen(text);
  T v = 0;
  return peer(text, text + length, &v) ? v : T(0);
}

template <class T>
bool with_fast_float(const char *begin, const char *end, T *v) {
  const fast_float::from_chars_result r = fast_float::from_chars(begin, end, *v);
  return r.ec == std::errc() && r.ptr == end;
}

// fast_float behind a call that the compiler keeps out of line, as every
// call into a compiled library is: the same conversion, without the
// inlining into the benchmark's loop that a header-only library gets there.
template <class T>
__attribute__((noinline)) T fast_float_called(const char *text) {
  return peer_whole<T>(text, with_fast_float<T>);
}

template <class T>
bool with_from_chars(const char *begin, const char *end, T *v) {
  const std::from_chars_result r = std::from_chars(begin, end, *v);
  return r.ec == std::errc() && r.ptr == end;
}

const double_conversion::StringToDoubleConverter &dc_reader() {
  static const double_conversion::StringToDoubleConverter reader(
      double_conversion::StringToDoubleConverter::NO_FLAGS, 0.0, 0.0, "inf", "nan");
  return reader;
}

bool with_double_conversion(const char *begin, const char *end, double *v) {
  int used = 0;
  *v = dc_reader().StringToDouble(begin, static_cast<int>(end - begin), &used);
  return used == end - begin;
}
bool with_double_conversion(const char *begin, const char *end, float *v) {
  int used = 0;
  *v = dc_reader().StringToFloat(begin, static_cast<int>(end - begin), &used);
  return used == end - begin;
}

// A mix's texts one after another in one buffer, each with its terminator,
// as the lines of a file read into memory lie. Every side of a mix reads
// these same bytes at the same addresses: where a text lies moves a
// parser's time (one run read one copy of canada.txt at 35 ns a text and
// another at 25), so sides holding copies of their own were not alike.
struct text_block {
  std::string bytes;
  std::vector<const char *> texts;
};

const text_block *block_of(const std::vector<std::string> &texts) {
  static std::deque<text_block> blocks;  // for the whole run, never moved
  text_block &b = blocks.emplace_back();
  for (const std::string &t : texts) {
    b.bytes += t;
    b.bytes += '\0';
  }
  size_t at = 0;
  for (const std::string &t : texts) {
    b.texts.push_back(b.bytes.data() + at);
    at += t.size() + 1;
  }
  return &b;
}

template <class Parse>
void parse_loop(benchmark::State &state, const text_block *block, Parse parse) {
  const std::vector<const char *> &texts = block->texts;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parse(texts[i]));
    if (++i == texts.size()) i = 0;
  }
}

template <class T, class Format>
void format_loop(benchmark::State &state, const std::vector<T> &values, Format format) {
  char buf[64];
  size_t i = 0;
  for (auto _ : state) {
    format(buf, values[i]);
    benchmark::DoNotOptimize(buf);
    benchmark::ClobberMemory();
    if (++i == values.size()) i = 0;
  }
}

// ---- registration -----------------------------------------------------------

double quantile(const std::vector<double> &times, double q) {
  std::vector<double> t = times;
  std::sort(t.begin(), t.end());
  const double at = q * static_cast<double>(t.size() - 1);
  const size_t i = static_cast<size_t>(at);
  const double f = at - static_cast<double>(i);
  return i + 1 < t.size() ? t[i] * (1 - f) + t[i + 1] * f : t[i];
}
double lower_quartile(const std::vector<double> &t) { return quantile(t, 0.25); }
double upper_quartile(const std::vector<double> &t) { return quantile(t, 0.75); }

// Benchmarks are named function/input/side; side "rix" is rix's own.
template <class Function>
void add(const std::string &function, const std::string &input, const std::string &side, Function body) {
  benchmark::RegisterBenchmark((function + "/" + input + "/" + side).c_str(), body)
      ->ComputeStatistics("q1", lower_quartile)
      ->ComputeStatistics("q3", upper_quartile);
}

// The sides whose results differ from the C library's on some input of a
// mix: they are not timed there, and the table says so.
std::vector<std::string> &untimed() {
  static std::vector<std::string> sides;
  return sides;
}

void leave_out(const std::string &function, const std::string &input, const std::string &side, size_t differ,
               size_t count, const std::string &first, const std::string &theirs, const std::string &want) {
  char line[512];
  std::snprintf(line, sizeof line, "rix_%s %s %s: %zu of %zu results differ from the C library's (first: \"%s\" -> %s, want %s)",
                function.c_str(), input.c_str(), side.c_str(), differ, count, first.c_str(), theirs.c_str(), want.c_str());
  untimed().push_back(line);
}

// Two values of a kind alike bit for bit (the x87 format's padding aside).
template <class T>
bool same_bits(const T &a, const T &b) {
  size_t n = sizeof(T);
  if (std::is_same<T, long double>::value && LDBL_MANT_DIG == 64) n = 10;
  return std::memcmp(&a, &b, n) == 0;
}

template <class T>
std::string bits_text(const T &v) {
  std::string t = "0x";
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof v);
  for (size_t i = sizeof v; i-- > 0;) {
    char b[3];
    std::snprintf(b, sizeof b, "%02x", bytes[i]);
    t += b;
  }
  return t;
}

// A parsing side, timed only where it gives the C call's value, bit for bit,
// for every text of the mix. parse is a lambda (a function pointer would be
// called indirectly in the timed loop).
template <class T, class Parse, class Reference>
void add_parser(const std::string &function, const std::string &input, const std::string &side, const text_block *t,
                Parse parse, Reference reference) {
  size_t differ = 0;
  const char *first = nullptr;
  T theirs{}, want{};
  for (const char *x : t->texts) {
    const T a = parse(x), b = reference(x);
    if (!same_bits(a, b) && differ++ == 0) first = x, theirs = a, want = b;
  }
  if (differ != 0) {
    leave_out(function, input, side, differ, t->texts.size(), first, bits_text(theirs), bits_text(want));
    return;
  }
  add(function, input, side, [t, parse](benchmark::State &s) { parse_loop(s, t, parse); });
}

// A field's value as a sign, its significant digits and a power of ten,
// whatever its layout: "-1.25E+02", " 1.25e2 " and "-125e0" alike.
struct printed_number {
  bool negative = false;
  std::string digits;
  long exponent = 0;
  bool operator==(const printed_number &o) const {
    return negative == o.negative && digits == o.digits && exponent == o.exponent;
  }
};

printed_number number_of(const char *text) {
  printed_number n;
  const char *p = text;
  while (*p == ' ') ++p;
  if (*p == '-' || *p == '+') n.negative = *p++ == '-';
  long fraction = 0;
  for (bool point = false;; ++p) {
    if (*p >= '0' && *p <= '9') {
      n.digits += *p;
      fraction += point;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (*p == 'e' || *p == 'E') n.exponent = std::strtol(p + 1, nullptr, 10);
  n.exponent -= fraction;
  return n;
}

// A formatting side, timed only where its digits and exponent are the C
// library's (snprintf's with the same precision) for every value of the mix.
template <class T, class Format, class Reference>
void add_formatter(const std::string &function, const std::string &input, const std::string &side,
                   const std::vector<T> &values, Format format, Reference reference) {
  size_t differ = 0;
  std::string first, theirs, want;
  for (const T &v : values) {
    char a[64] = {}, b[64] = {};
    format(a, v);
    reference(b, v);
    if (!(number_of(a) == number_of(b)) && differ++ == 0) first = bits_text(v), theirs = a, want = b;
  }
  if (differ != 0) {
    leave_out(function, input, side, differ, values.size(), first, "\"" + theirs + "\"", "\"" + want + "\"");
    return;
  }
  add(function, input, side, [values, format](benchmark::State &s) { format_loop(s, values, format); });
}

// The peers for a binary32 or binary64 parse: fast_float (inlined and out
// of line), std::from_chars and double-conversion.
template <class T, class Reference>
void add_parse_peers(const std::string &function, const std::string &m, const text_block *t, Reference reference) {
  add_parser<T>(function, m, "fast_float", t, [](const char *x) { return peer_whole<T>(x, with_fast_float<T>); },
                reference);
  add_parser<T>(function, m, "fast_float_called", t, [](const char *x) { return fast_float_called<T>(x); }, reference);
  add_parser<T>(function, m, "from_chars", t, [](const char *x) { return peer_whole<T>(x, with_from_chars<T>); },
                reference);
  add_parser<T>(function, m, "double-conversion", t,
                [](const char *x) {
                  return peer_whole<T>(x, [](const char *b, const char *e, T *v) { return with_double_conversion(b, e, v); });
                },
                reference);
}

void register_parsers(const std::string &data) {
  const auto strtof_whole = [](const char *x) { return bare_whole<float>(x, std::strtof); };
  const auto strtod_whole = [](const char *x) { return bare_whole<double>(x, std::strtod); };
  const auto strtold_whole = [](const char *x) { return bare_whole<long double>(x, std::strtold); };
  const auto strtoul_whole = [](const char *x) {
    return bare_whole<unsigned long>(x, [](const char *y, char **e) { return std::strtoul(y, e, 0); });
  };
  for (const auto &entry : text_mixes(data)) {
    const std::string &m = entry.first;
    const text_block *t = block_of(entry.second.texts);
    const bool peers = entry.second.decimal;
    const bool single_only = m == "random%.9g", double_only = m == "random%.17g";
    if (!double_only) {
      add_parser<float>("atos", m, "rix", t, [](const char *x) { return rix_atos(x); }, strtof_whole);
      add("atos", m, "strtof", [t, strtof_whole](benchmark::State &s) { parse_loop(s, t, strtof_whole); });
      if (peers) add_parse_peers<float>("atos", m, t, strtof_whole);
    }
    if (single_only) continue;
    add_parser<double>("atod", m, "rix", t, [](const char *x) { return rix_atod(x); }, strtod_whole);
    add("atod", m, "strtod", [t, strtod_whole](benchmark::State &s) { parse_loop(s, t, strtod_whole); });
    if (peers) add_parse_peers<double>("atod", m, t, strtod_whole);
    if (m == "canada" || m == "mesh") continue;  // the project's own mixes for the wide kinds
    add_parser<long double>("atox", m, "rix", t, [](const char *x) { return rix_atox(x); }, strtold_whole);
    add("atox", m, "strtold", [t, strtold_whole](benchmark::State &s) { parse_loop(s, t, strtold_whole); });
#if !RIX_QUAD_IS_LONG_DOUBLE
    const auto strtof128_whole = [](const char *x) { return bare_whole<rix_quad>(x, rix_libc_strtof128); };
    add_parser<rix_quad>("atoq", m, "rix", t, [](const char *x) { return rix_atoq(x); }, strtof128_whole);
    add("atoq", m, "strtof128", [t, strtof128_whole](benchmark::State &s) { parse_loop(s, t, strtof128_whole); });
#endif
    if (m == "integer" || m == "rejected" || m == "hex") {
      add_parser<size_t>("atoz", m, "rix", t, [](const char *x) { return rix_atoz(x); }, strtoul_whole);
      add("atoz", m, "strtoul", [t, strtoul_whole](benchmark::State &s) { parse_loop(s, t, strtoul_whole); });
    }
  }
}

const double_conversion::DoubleToStringConverter &dc_writer() {
  return double_conversion::DoubleToStringConverter::EcmaScriptConverter();
}

// The formatting sides of a binary32 or binary64 mix: rix, snprintf with the
// field's format (the reference), std::to_chars, {fmt} and
// double-conversion with the same count of fraction digits.
template <class T, class Rix>
void add_format_sides(const std::string &function, const std::string &m, const std::vector<T> &values, Rix rix,
                      int digits) {
  const auto c_side = [](char *b, T v) {
    if (std::is_same<T, double>::value) {
      std::snprintf(b, RIX_DTOA_SIZE, "%# -25.17E", static_cast<double>(v));
    } else {
      std::snprintf(b, RIX_STOA_SIZE, "%# -16.9E", static_cast<double>(v));
    }
  };
  add_formatter(function, m, "rix", values, rix, c_side);
  add(function, m, "snprintf", [values, c_side](benchmark::State &s) { format_loop(s, values, c_side); });
  add_formatter(function, m, "to_chars", values,
                [digits](char *b, T v) { *std::to_chars(b, b + 40, v, std::chars_format::scientific, digits).ptr = '\0'; },
                c_side);
  add_formatter(function, m, "fmt", values,
                [digits](char *b, T v) { *fmt::format_to_n(b, 40, "{:.{}e}", v, digits).out = '\0'; }, c_side);
  add_formatter(function, m, "double-conversion", values,
                [digits](char *b, T v) {
                  double_conversion::StringBuilder out(b, 40);
                  dc_writer().ToExponential(static_cast<double>(v), digits, &out);
                  out.Finalize();
                },
                c_side);
}

void register_formatters(const std::string &data) {
  for (const char *name : {"short", "random", "integer", "subnormal", "canada"}) {
    const std::string m = name;
    const std::vector<double> doubles = value_mix(m, data);
    const std::vector<float> floats = float_mix(m, doubles);
    std::vector<long double> longs;
    std::vector<rix_quad> quads;
    std::vector<size_t> sizes;
    for (double d : doubles) {
      longs.push_back(d);
      quads.push_back(d);
      sizes.push_back(static_cast<size_t>(std::fabs(d)));
    }
    add_format_sides("stoa", m, floats, [](char *b, float v) { rix_stoa(b, v); }, 9);
    add_format_sides("dtoa", m, doubles, [](char *b, double v) { rix_dtoa(b, v); }, 17);
    if (m == "canada") continue;
    const auto xtoa_c = [](char *b, long double v) { std::snprintf(b, RIX_XTOA_SIZE, "%# -45.36LE", v); };
    add_formatter("xtoa", m, "rix", longs, [](char *b, long double v) { rix_xtoa(b, v); }, xtoa_c);
    add("xtoa", m, "snprintf", [longs, xtoa_c](benchmark::State &s) { format_loop(s, longs, xtoa_c); });
#if !RIX_QUAD_IS_LONG_DOUBLE
    const auto qtoa_c = [](char *b, rix_quad v) { rix_libc_strfromf128(b, RIX_QTOA_SIZE, "%.36E", v); };
    add_formatter("qtoa", m, "rix", quads, [](char *b, rix_quad v) { rix_qtoa(b, v); }, qtoa_c);
    add("qtoa", m, "strfromf128", [quads, qtoa_c](benchmark::State &s) { format_loop(s, quads, qtoa_c); });
#endif
    const auto ztoa_c = [](char *b, size_t v) { std::snprintf(b, RIX_ZTOA_SIZE, "%20zu", v); };
    add_formatter("ztoa", m, "rix", sizes, [](char *b, size_t v) { rix_ztoa(b, v); }, ztoa_c);
    add("ztoa", m, "snprintf", [sizes, ztoa_c](benchmark::State &s) { format_loop(s, sizes, ztoa_c); });
  }
}

// ---- the table --------------------------------------------------------------

struct spread {
  double median = 0, q1 = 0, q3 = 0;
};

// Keeps each benchmark's median and quartiles (or, without repetitions,
// its one time), per function, input and side.
class ratio_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      const std::string name = run.run_name.str();
      const double ns = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") times_[name].median = ns;
        if (run.aggregate_name == "q1") times_[name].q1 = ns;
        if (run.aggregate_name == "q3") times_[name].q3 = ns;
      } else if (run.repetitions <= 1) {
        times_[name] = spread{ns, ns, ns};
      }
    }
  }

  void print_table() const {
    std::map<std::string, std::map<std::string, std::map<std::string, spread>>> by;  // function, input, side
    for (const auto &entry : times_) {
      const std::string &name = entry.first;
      const size_t a = name.find('/'), b = name.rfind('/');
      by[name.substr(0, a)][name.substr(a + 1, b - a - 1)][name.substr(b + 1)] = entry.second;
    }
    for (const auto &function : by) {
      std::printf("\nrix_%s: ns per conversion (median); other / rix as a ratio of medians, [quartile spread]\n",
                  function.first.c_str());
      for (const auto &input : function.second) {
        const auto own = input.second.find("rix");
        if (own == input.second.end()) continue;
        const spread &r = own->second;
        std::printf("  %-12s rix %7.1f", input.first.c_str(), r.median);
        for (const auto &side : input.second) {
          if (side.first == "rix") continue;
          const spread &o = side.second;
          std::printf("   %s %.1f %.2fx [%.2f-%.2f]", side.first.c_str(), o.median, o.median / r.median, o.q1 / r.q3,
                      o.q3 / r.q1);
        }
        std::printf("\n");
      }
    }
  }

 private:
  std::map<std::string, spread> times_;
};

}  // namespace

int main(int argc, char **argv) {
  std::string data = bench_data_folder;
  std::vector<char *> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      data = argv[++i];
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  register_parsers(data);
  register_formatters(data);
  benchmark::Initialize(&count, args.data());
  ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_table();
  if (!untimed().empty()) std::printf("\nNot timed, their results being others than the C library's:\n");
  for (const std::string &line : untimed()) std::printf("  %s\n", line.c_str());
  benchmark::Shutdown();
  return 0;
}
