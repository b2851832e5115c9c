// rixhex under abuse: hostile bytes, huge tokens, long streams and a
// reader that goes away.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "rix.h"
#include "rixhex_launch.h"
#include "run_process.h"

namespace {

using rix_test::stream_result;

stream_result stream(const std::vector<std::string> &args, const std::function<void(int)> &feed,
                     const std::function<void(int)> &drain, bool measure_peak_rss = false) {
  const auto command = rix_test::rixhex_command("rixhex", args);
  return rix_test::run_streaming(command.first, command.second, feed, drain, measure_peak_rss);
}

// Writes all of text, or stops quietly once the reader has gone.
bool write_all(int fd, const std::string &text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

struct output_count {
  size_t lines = 0, bytes = 0;
};

// Counts the output to its end.
std::function<void(int)> counter(output_count *count) {
  return [count](int fd) {
    char block[1 << 16];
    for (;;) {
      const ssize_t n = read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      count->bytes += static_cast<size_t>(n);
      for (ssize_t i = 0; i < n; ++i) count->lines += block[i] == '\n';
    }
  };
}

std::function<void(int)> repeat(const std::string &chunk, size_t times) {
  return [chunk, times](int fd) {
    for (size_t i = 0; i < times && write_all(fd, chunk); ++i) {
    }
  };
}

// What rixhex D prints for the tokens of a chunk, counted.
output_count expected_for(const std::vector<std::string> &tokens) {
  output_count count;
  for (const std::string &token : tokens) {
    char line[64];
    count.bytes += static_cast<size_t>(std::snprintf(line, sizeof line, "%# la\n", rix_atod(token.c_str())));
    ++count.lines;
  }
  return count;
}

TEST(RixhexAbuse, HostileBytesAreTokensLikeAnyOther) {
  const char raw[] = "\xff\xfe\xc0\x80 1\r\n\x00\x00 \x1b[2J -0x1p3\t\xe2\x80\x8b";
  const std::string input(raw, sizeof raw - 1);
  output_count count;
  const stream_result result = stream({"D"}, repeat(input, 1), counter(&count));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // Six tokens, six lines: the invalid UTF-8, 1, two NUL bytes (an empty
  // text), the escape sequence, -0x1p3 and a zero-width space.
  EXPECT_EQ(count.lines, 6u);
}

TEST(RixhexAbuse, TenMegabyteTokenIsOneRejectedLine) {
  const std::string digits(1 << 20, '7');
  std::string out;
  const stream_result result = stream(
      {"X"},
      [&digits](int fd) {
        for (int i = 0; i < 10 && write_all(fd, digits); ++i) {
        }
        write_all(fd, " 0.5\n");
      },
      [&out](int fd) {
        char block[256];
        for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;) out.append(block, static_cast<size_t>(n));
      });
  EXPECT_EQ(result.status, 0);
  char half[64];
  std::snprintf(half, sizeof half, "%# La\n", 0.5L);
  EXPECT_EQ(out, " 0x0.p+0\n" + std::string(half));
}

// A long stream of numerals: every token gives its line, and the peak
// resident set (read while rixhex waits for more input) does not grow with
// the input: within 1 MiB of a run that has read a single numeral. Under
// an emulator the stream is a tenth as long, to keep the run short.
TEST(RixhexAbuse, LongStreamRunsInConstantMemory) {
  const std::vector<std::string> tokens = {"0.1", "-2.5e-300", "0x1.8p3", "1e999", "123456789012345678",
                                           "1x",  "4.9e-324",  "-nan",    "0.30000000000000004", "7"};
  std::string chunk;
  while (chunk.size() < (1 << 16)) {
    for (const std::string &token : tokens) chunk += token + (chunk.size() % 7 == 0 ? "\n" : " ");
  }
  std::vector<std::string> chunk_tokens;
  for (size_t i = 0; i < chunk.size();) {
    const size_t end = chunk.find_first_of(" \n", i);
    chunk_tokens.push_back(chunk.substr(i, end - i));
    i = end + 1;
  }
  const size_t megabytes = rix_test::rixhex_emulated() ? 20 : 200;
  const size_t times = megabytes * (size_t{1} << 20) / chunk.size() + 1;

  const output_count once = expected_for(chunk_tokens);
  output_count small_count;
  const stream_result small = stream({"D"}, repeat("1\n", 1), counter(&small_count), true);
  output_count count;
  const stream_result full = stream({"D"}, repeat(chunk, times), counter(&count), true);
  ASSERT_EQ(full.status, 0);
  ASSERT_EQ(small.status, 0);
  EXPECT_EQ(count.lines, once.lines * times);
  EXPECT_EQ(count.bytes, once.bytes * times);
  ASSERT_GT(small.peak_rss_kib, 0);
  EXPECT_LE(full.peak_rss_kib - small.peak_rss_kib, 1024)
      << "peak RSS " << full.peak_rss_kib << " KiB after " << megabytes << " MB, " << small.peak_rss_kib
      << " KiB after one numeral";
  std::printf("peak RSS: %ld KiB after one numeral, %ld KiB after %zu MB\n", small.peak_rss_kib, full.peak_rss_kib,
              megabytes);
}

// When the reader goes away, rixhex ends at once, killed by SIGPIPE as
// filters are, instead of reading on.
TEST(RixhexAbuse, ClosedReaderEndsTheRun) {
  std::string numerals;
  while (numerals.size() < (1 << 16)) numerals += "0.1 ";
  const stream_result result = stream({"D"}, repeat(numerals, 1 << 14), [](int fd) {
    char block[4096];
    ssize_t got = 0;
    while (got < 4096) {
      const ssize_t n = read(fd, block, sizeof block);
      if (n <= 0) break;
      got += n;
    }
  });
  EXPECT_EQ(result.status, 128 + SIGPIPE);
}

}  // namespace
