// rixhex as a user runs it: a child process, its bytes and its exit status.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rix.h"
#include "rixhex_launch.h"
#include "run_process.h"

namespace {

using rix_test::process_options;
using rix_test::process_result;

// Starts rixhex under the given name (nullptr: with no argument list at all).
process_result rixhex_named(const char *name, const std::vector<std::string> &args,
                            const process_options &options) {
  const auto command = rix_test::rixhex_command(name, args);
  return rix_test::run_process(command.first, command.second, options);
}

process_result rixhex(const std::vector<std::string> &args, const std::string &input) {
  process_options options;
  options.input = input;
  return rixhex_named("rixhex", args, options);
}

void expect_run(const process_result &got, int status, const std::string &out, const std::string &err) {
  EXPECT_EQ(got.status, status);
  EXPECT_EQ(got.out, out);
  EXPECT_EQ(got.err, err);
}

struct output_case {
  const char *mode;
  std::string input;
  std::string out;
};

const bool binary128 = LDBL_MANT_DIG == 113;

const output_case output_cases[] = {
    {"D", "0.1\n", " 0x1.999999999999ap-4\n"},
    {"S", "0.1\n", " 0x1.99999ap-4\n"},
    {"S", "1.0000000596046447753906251\n", " 0x1.000002p+0\n"},  // straight to binary32
    {"D", "-2\n", "-0x1.p+1\n"},
    {"D", "-0\n", "-0x0.p+0\n"},
    {"D", "1x -0x\n", " 0x0.p+0\n 0x0.p+0\n"},
    {"D", "4.9e-324\n", " 0x0.0000000000001p-1022\n"},
    {"D", "inf -inf nan -nan\n", " inf\n-inf\n nan\n-nan\n"},
    {"S", "1e-45\n", " 0x1.p-149\n"},
    {"S", "1e39 -1e-999\n", " inf\n-0x0.p+0\n"},
    {"D", "0x1.8p1 1e5 0X1P-2\n", " 0x1.8p+1\n 0x1.86ap+16\n 0x1.p-2\n"},
    {"X", "0.1\n", binary128 ? " 0x1.999999999999999999999999999ap-4\n" : " 0xc.ccccccccccccccdp-7\n"},
    {"X", "1.5 -0\n2\n", binary128 ? " 0x1.8p+0\n-0x0.p+0\n 0x1.p+1\n" : " 0xc.p-3\n-0x0.p+0\n 0x8.p-2\n"},
    // Subnormals print with the exponent of the smallest normal value.
    {"X", "0x1p-16445\n", binary128 ? " 0x0.0000000000000002p-16382\n" : " 0x0.000000000000001p-16385\n"},
    {"X", "0x1p-16494\n", binary128 ? " 0x0.0000000000000000000000000001p-16382\n" : " 0x0.p+0\n"},
    // Mode letters fold to upper case; only the first letter counts.
    {"s", "0.5\n", " 0x1.p-1\n"},
    {"Double", "0.5\n", " 0x1.p-1\n"},
    {"xylophone", "1x\n", " 0x0.p+0\n"},
    // Tokens are separated by any white space; line ends do not matter.
    {"D", "0.5\r\n-1\r\n", " 0x1.p-1\n-0x1.p+0\n"},
    {"D", " \t1 2\v\f3\r\n\n4", " 0x1.p+0\n 0x1.p+1\n 0x1.8p+1\n 0x1.p+2\n"},
    {"D", "", ""},
    {"D", " \n\t\r\n", ""},
    // A token holding a zero byte is parsed up to that byte.
    {"D", std::string("1\0x 2", 5), " 0x1.p+0\n 0x1.p+1\n"},
    // The same where the tokens and the white space after them lie in one
    // 32-byte load.
    {"D", std::string("1\0x 1.5\0e9 0x1p3\0 -2\0\0 ", 21) + std::string(40, ' '),
     " 0x1.p+0\n 0x1.8p+0\n 0x1.p+3\n-0x1.p+1\n"},
    // A long numeral is read whole: never split, never truncated.
    {"D", "0.1000000000000000055511151231257827021181583404541015625\n", " 0x1.999999999999ap-4\n"},
    {"D", "0." + std::string(5000, '0') + "1e5001\n", " 0x1.p+0\n"},
    {"D", std::string(300, '1') + "x\n", " 0x0.p+0\n"},
};

TEST(Rixhex, PrintsEachNumeralExactly) {
  for (const output_case &c : output_cases) {
    SCOPED_TRACE(std::string("mode ") + c.mode + ", input \"" + c.input.substr(0, 60) + "\"");
    expect_run(rixhex({c.mode}, c.input), 0, c.out, "");
  }
}

// Up to the cap a run is one numeral; past it, one rejected line, and the
// next token is read as usual.
TEST(Rixhex, LongRunsAreOneNumeral) {
  const size_t cap = 65536;
  const std::string tail = "1e65528";
  const std::string at_cap = "0." + std::string(cap - 2 - tail.size(), '0') + tail;
  ASSERT_EQ(at_cap.size(), cap);
  expect_run(rixhex({"D"}, at_cap + " 2\n"), 0, " 0x1.p+0\n 0x1.p+1\n", "");
  expect_run(rixhex({"D"}, "0" + at_cap + " 2\n"), 0, " 0x0.p+0\n 0x1.p+1\n", "");
  expect_run(rixhex({"D"}, std::string(3 * cap, '1') + "\n-2"), 0, " 0x0.p+0\n-0x1.p+1\n", "");
}

// Many numerals of every kind: each line is what printf prints, in the
// mode's format, for the library parser's result.
TEST(Rixhex, MatchesPrintfOnRandomNumerals) {
  std::mt19937_64 random(2026);
  std::string input;
  std::vector<std::string> tokens;
  const char *const fixed[] = {"inf", "-nan", "nan(12)", "1x", "-0", "0x1p-1074", "1e-400", "1e400", "0x",
                               "4.9e-324", "1e-45", "0x1.fffffep127", "0x1p-16445", "0x1p-16494", ".5", "5.",
                               "+1.5", "-0x1p3", "+0X1P-2", "-.5e3", "+inf", "-", "+", "-1234567.5", "+0x"};
  for (int i = 0; i < 20000; ++i) {
    char text[64];
    const uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    switch (random() % 4) {
      case 0: std::snprintf(text, sizeof text, "%.17g", value); break;
      case 1: std::snprintf(text, sizeof text, "%a", value); break;
      case 2: std::snprintf(text, sizeof text, "%.*g", static_cast<int>(random() % 9 + 1), std::ldexp(static_cast<double>(random() % 100000), static_cast<int>(random() % 300) - 150)); break;
      default: std::snprintf(text, sizeof text, "%s", fixed[random() % (sizeof fixed / sizeof fixed[0])]); break;
    }
    tokens.push_back(text);
    input += text;
    input += random() % 5 == 0 ? "\n" : " ";
  }
  for (const char *mode : {"S", "D", "X"}) {
    SCOPED_TRACE(mode);
    std::string want;
    for (const std::string &token : tokens) {
      char line[80];
      if (*mode == 'S') {
        // A NaN by its own sign: some machines' widening (RISC-V's) clears it.
        const float v = rix_atos(token.c_str());
        std::snprintf(line, sizeof line, "%# a\n", std::isnan(v) ? std::copysign(NAN, std::signbit(v) ? -1.0 : 1.0)
                                                               : static_cast<double>(v));
      }
      if (*mode == 'D') std::snprintf(line, sizeof line, "%# la\n", rix_atod(token.c_str()));
      if (*mode == 'X') std::snprintf(line, sizeof line, "%# La\n", rix_atox(token.c_str()));
      want += line;
    }
    const process_result got = rixhex({mode}, input);
    EXPECT_EQ(got.status, 0);
    EXPECT_TRUE(got.out == want) << "the output differs from printf's";
  }
}

struct exit_case {
  const char *what;
  std::vector<std::string> args;
  std::string input;
  int status;
};

// An unrecognised mode is noticed at the first token: status 1, no output.
const exit_case exit_cases[] = {
    {"empty mode, a token", {""}, "1\n", 1},
    {"empty mode, no token", {""}, "", 0},
    {"empty mode, white space only", {""}, " \n\t", 0},
    {"--help, a token", {"--help"}, "1\n", 1},
    {"Q, tokens", {"Q"}, "1 2 3\n", 1},
    {"--help, no token", {"--help"}, "", 0},
};

TEST(Rixhex, UnrecognisedModeEndsAtFirstToken) {
  for (const exit_case &c : exit_cases) {
    SCOPED_TRACE(c.what);
    expect_run(rixhex(c.args, c.input), c.status, "", "");
  }
}

// A wrong argument count prints the usage line and never reads standard
// input: a directory as standard input would make any read fail loudly.
TEST(Rixhex, WrongArgumentCountPrintsUsage) {
  process_options unreadable;
  unreadable.stdin_path = "/";
  expect_run(rixhex_named("rixhex", {}, unreadable), 1, "", "rixhex (S|D|X)\n");
  expect_run(rixhex_named("./bin/hexer", {"D", "X"}, unreadable), 1, "", "./bin/hexer (S|D|X)\n");
  // An empty argument list: the name stands in for the missing one.
  expect_run(rixhex_named(nullptr, {}, unreadable), 1, "", "rixhex (S|D|X)\n");
  expect_run(rixhex_named("", {}, unreadable), 1, "", "rixhex (S|D|X)\n");
}

// Once at the end, and where the output fills its buffer mid-stream (the
// run then stops there): one message, status 1.
TEST(Rixhex, WriteErrorIsReported) {
  std::string many;
  while (many.size() < (1 << 20)) many += "0.1 0.2\n";
  for (const std::string &input : {std::string("0.1 0.2\n"), many}) {
    process_options full;
    full.input = input;
    full.stdout_path = "/dev/full";
    expect_run(rixhex_named("rixhex", {"D"}, full), 1, "",
               "rixhex: cannot write standard output: No space left on device\n");
  }
}

TEST(Rixhex, ReadErrorIsNotEndOfInput) {
  process_options directory;
  directory.stdin_path = "/";
  expect_run(rixhex_named("rixhex", {"D"}, directory), 1, "",
             "rixhex: cannot read standard input: Is a directory\n");
}

}  // namespace
