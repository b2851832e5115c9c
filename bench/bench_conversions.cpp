// Each rix_ function against the bare C library call it is defined by, on
// realistic mixes of inputs; after the run, a table of ratios, each pair
// measured in the same run. A ratio above 1 means rix is faster.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "libc_float128.h"
#include "rix.h"

namespace {

// ---- inputs ---------------------------------------------------------------

template <class Print>
std::vector<std::string> texts_of(const std::vector<double> &values, Print print) {
  std::vector<std::string> texts;
  char buf[64];
  for (double v : values) {
    print(buf, sizeof buf, v);
    texts.push_back(buf);
  }
  return texts;
}

int print_g17(char *buf, size_t size, double v) { return std::snprintf(buf, size, "%.17g", v); }
int print_integer(char *buf, size_t size, double v) { return std::snprintf(buf, size, "%.0f", v); }
int print_hex(char *buf, size_t size, double v) { return std::snprintf(buf, size, "%a", v); }
// 37 significant digits, as a binary128 value needs to read back: here of
// a long double a third of v.
int print_long(char *buf, size_t size, double v) { return std::snprintf(buf, size, "%.36Le", static_cast<long double>(v) / 3); }

std::vector<double> random_doubles(size_t n, double low_exponent, double high_exponent) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> exponent(low_exponent, high_exponent), digit(1.0, 10.0);
  std::vector<double> values;
  for (size_t i = 0; i < n; ++i) values.push_back(((random() & 1) ? -1 : 1) * digit(random) * std::pow(10.0, std::floor(exponent(random))));
  return values;
}

const std::map<std::string, std::vector<std::string>> &text_mixes() {
  static const std::map<std::string, std::vector<std::string>> mixes = [] {
    std::map<std::string, std::vector<std::string>> m;
    m["short"] = {"0.1", "3.14", "-2.5", "42", "1e5", "0.001", "7.25", "-0.5", "100", "2.71828", "1.5e-3", "9.99"};
    m["full17"] = texts_of(random_doubles(256, -30, 30), print_g17);
    m["integer"] = texts_of(random_doubles(256, 0, 9), print_integer);
    m["hex"] = texts_of(random_doubles(256, -30, 30), print_hex);
    m["long"] = texts_of(random_doubles(256, -30, 30), print_long);
    m["subnormal"] = texts_of(random_doubles(256, -323, -308), print_g17);
    m["rejected"] = {"1x", "abc", "1.5 ", "", "--1", "0x", "1e", "1,5", " ", "nan(1.2)", "12345678901234567890z"};
    return m;
  }();
  return mixes;
}

std::vector<double> value_mix(const std::string &name) {
  if (name == "short") return {0.1, 3.14, -2.5, 42, 1e5, 0.001, 7.25, -0.5, 100, 2.71828, 1.5e-3, 9.99};
  if (name == "random") {
    std::mt19937_64 random(7);
    std::vector<double> values;
    while (values.size() < 256) {
      uint64_t bits = random();
      double v;
      std::memcpy(&v, &bits, sizeof v);
      if (std::isfinite(v)) values.push_back(v);
    }
    return values;
  }
  if (name == "integer") return random_doubles(256, 0, 9);
  return random_doubles(256, -323, -308);  // subnormal
}

// ---- measured calls ---------------------------------------------------------

template <class T, class Convert>
T bare_whole(const char *text, Convert convert) {
  if (*text == '\0') return T(0);
  char *end;
  const T v = convert(text, &end);
  return *end == '\0' ? v : T(0);
}

double fastest(const std::vector<double> &times) { return *std::min_element(times.begin(), times.end()); }

// Registers a benchmark that also reports its fastest repetition.
template <class Function>
void add(const char *name, Function function) {
  benchmark::RegisterBenchmark(name, function)->ComputeStatistics("min", fastest);
}

template <class Parse>
void parse_loop(benchmark::State &state, const std::vector<std::string> &texts, Parse parse) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parse(texts[i].c_str()));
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

void register_parsers() {
  for (const auto &mix : text_mixes()) {
    const std::vector<std::string> &texts = mix.second;
    const std::string m = mix.first;
    add(("rix_atos/" + m).c_str(), [texts](benchmark::State &s) { parse_loop(s, texts, rix_atos); });
    add(("strtof/" + m).c_str(), [texts](benchmark::State &s) {
      parse_loop(s, texts, [](const char *t) { return bare_whole<float>(t, std::strtof); });
    });
    add(("rix_atod/" + m).c_str(), [texts](benchmark::State &s) { parse_loop(s, texts, rix_atod); });
    add(("strtod/" + m).c_str(), [texts](benchmark::State &s) {
      parse_loop(s, texts, [](const char *t) { return bare_whole<double>(t, std::strtod); });
    });
    add(("rix_atox/" + m).c_str(), [texts](benchmark::State &s) { parse_loop(s, texts, rix_atox); });
    add(("strtold/" + m).c_str(), [texts](benchmark::State &s) {
      parse_loop(s, texts, [](const char *t) { return bare_whole<long double>(t, std::strtold); });
    });
#if !RIX_QUAD_IS_LONG_DOUBLE
    add(("rix_atoq/" + m).c_str(), [texts](benchmark::State &s) { parse_loop(s, texts, rix_atoq); });
    add(("strtof128/" + m).c_str(), [texts](benchmark::State &s) {
      parse_loop(s, texts, [](const char *t) { return bare_whole<rix_quad>(t, rix_libc_strtof128); });
    });
#endif
    if (m == "integer" || m == "rejected" || m == "hex") {
      add(("rix_atoz/" + m).c_str(), [texts](benchmark::State &s) { parse_loop(s, texts, rix_atoz); });
      add(("strtoul/" + m).c_str(), [texts](benchmark::State &s) {
        parse_loop(s, texts, [](const char *t) { return bare_whole<unsigned long>(t, [](const char *x, char **e) { return std::strtoul(x, e, 0); }); });
      });
    }
  }
}

void register_formatters() {
  for (const char *name : {"short", "random", "integer", "subnormal"}) {
    const std::string m = name;
    const std::vector<double> doubles = value_mix(m);
    std::vector<float> floats;
    std::vector<long double> longs;
    std::vector<rix_quad> quads;
    std::vector<size_t> sizes;
    for (double d : doubles) {
      floats.push_back(static_cast<float>(d));
      longs.push_back(d);
      quads.push_back(d);
      sizes.push_back(static_cast<size_t>(std::fabs(d)));
    }
    add(("rix_stoa/" + m).c_str(), [floats](benchmark::State &s) { format_loop(s, floats, rix_stoa); });
    add(("snprintf_stoa/" + m).c_str(), [floats](benchmark::State &s) {
      format_loop(s, floats, [](char *b, float v) { std::snprintf(b, RIX_STOA_SIZE, "%# -16.9E", static_cast<double>(v)); });
    });
    add(("rix_dtoa/" + m).c_str(), [doubles](benchmark::State &s) { format_loop(s, doubles, rix_dtoa); });
    add(("snprintf_dtoa/" + m).c_str(), [doubles](benchmark::State &s) {
      format_loop(s, doubles, [](char *b, double v) { std::snprintf(b, RIX_DTOA_SIZE, "%# -25.17E", v); });
    });
    add(("rix_xtoa/" + m).c_str(), [longs](benchmark::State &s) { format_loop(s, longs, rix_xtoa); });
    add(("snprintf_xtoa/" + m).c_str(), [longs](benchmark::State &s) {
      format_loop(s, longs, [](char *b, long double v) { std::snprintf(b, RIX_XTOA_SIZE, "%# -45.36LE", v); });
    });
#if !RIX_QUAD_IS_LONG_DOUBLE
    add(("rix_qtoa/" + m).c_str(), [quads](benchmark::State &s) { format_loop(s, quads, rix_qtoa); });
    add(("strfromf128_qtoa/" + m).c_str(), [quads](benchmark::State &s) {
      format_loop(s, quads, [](char *b, rix_quad v) { rix_libc_strfromf128(b, RIX_QTOA_SIZE, "%.36E", v); });
    });
#endif
    add(("rix_ztoa/" + m).c_str(), [sizes](benchmark::State &s) { format_loop(s, sizes, rix_ztoa); });
    add(("snprintf_ztoa/" + m).c_str(), [sizes](benchmark::State &s) {
      format_loop(s, sizes, [](char *b, size_t v) { std::snprintf(b, RIX_ZTOA_SIZE, "%20zu", v); });
    });
  }
}

// Keeps each benchmark's time per iteration (with --benchmark_repetitions,
// the fastest repetition, the one least disturbed by the rest of the
// machine), for the ratio table.
class ratio_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      if (fastest || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
        ns_[run.run_name.str()] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> ns_;
};

// Which bare call each rix_ function is measured against.
const std::map<std::string, std::string> bare_of = {
    {"rix_atos", "strtof"},   {"rix_atod", "strtod"}, {"rix_atox", "strtold"}, {"rix_atoq", "strtof128"},
    {"rix_atoz", "strtoul"},  {"rix_stoa", "snprintf_stoa"}, {"rix_dtoa", "snprintf_dtoa"},
    {"rix_xtoa", "snprintf_xtoa"}, {"rix_qtoa", "strfromf128_qtoa"}, {"rix_ztoa", "snprintf_ztoa"},
};

}  // namespace

int main(int argc, char **argv) {
  register_parsers();
  register_formatters();
  benchmark::Initialize(&argc, argv);
  ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-22s %10s %10s %8s\n", "function/mix", "rix ns", "bare ns", "ratio");
  for (const auto &entry : reporter.ns_) {
    const std::string &name = entry.first;
    const size_t slash = name.find('/');
    const auto bare = bare_of.find(name.substr(0, slash));
    if (bare == bare_of.end()) continue;
    const auto other = reporter.ns_.find(bare->second + name.substr(slash));
    if (other == reporter.ns_.end()) continue;
    std::printf("%-22s %10.1f %10.1f %7.2fx\n", name.c_str(), entry.second, other->second, other->second / entry.second);
  }
  benchmark::Shutdown();
  return 0;
}
