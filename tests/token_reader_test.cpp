// rixhex's token reader: the white space it finds many bytes at a time,
// wherever in a load it falls, and the bytes it leaves in tokens.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "token_reader.h"

namespace {

// A pipe whose reading end holds input, then its end.
int pipe_holding(const std::string &input) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  EXPECT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(fds[1]);
  return fds[0];
}

// The tokens the reader hands out for input, "<too long>" for each token
// that does not fit capacity bytes with its terminator: one at a time by
// next(), or by each(), which checks that the end it gives is the token's
// first NUL byte.
std::vector<std::string> tokens_of(const std::string &input, size_t capacity = 1 << 17, bool by_each = false) {
  const int fd = pipe_holding(input);
  rixhex::token_reader reader(fd);
  std::vector<std::string> tokens;
  std::vector<char> scratch(capacity);
  if (by_each) {
    reader.each(scratch.data(), scratch.size(), [&](const char *token, const char *end, rixhex::token_status status) {
      if (status == rixhex::token_status::too_long) {
        tokens.push_back("<too long>");
      } else {
        EXPECT_EQ(end, token + std::strlen(token));
        tokens.push_back(token);
      }
      return true;
    });
  } else {
    for (;;) {
      const char *token = nullptr;
      const rixhex::token_status status = reader.next(scratch.data(), scratch.size(), &token);
      if (status == rixhex::token_status::too_long) {
        tokens.push_back("<too long>");
        continue;
      }
      if (status != rixhex::token_status::token) break;
      tokens.push_back(token);
    }
  }
  close(fd);
  return tokens;
}

// Tokens of every length from 1 to 70 after a lead of 0 to 63 bytes, so
// that each of the six white space bytes ends a token at every byte of an
// 8-, 16-, 32- or 64-byte load, and tokens cross 64 bytes, or fill them,
// at every byte; by next() and by each().
TEST(TokenReader, WhiteSpaceAtEveryByteOfALoad) {
  const std::string spaces = " \t\n\v\f\r";
  for (size_t lead = 0; lead < 64; ++lead) {
    std::string input(lead, ' ');
    std::vector<std::string> want;
    for (size_t length = 1; length <= 70; ++length) {
      for (const char space : spaces) {
        const std::string token = std::string(length - 1, '7') + static_cast<char>('0' + length % 10);
        want.push_back(token);
        input += token;
        input += space;
      }
    }
    SCOPED_TRACE("lead " + std::to_string(lead));
    EXPECT_EQ(tokens_of(input), want);
    EXPECT_EQ(tokens_of(input, 1 << 17, true), want);
  }
}

// Bytes next to white space in value that are not white space stay in the
// token: control bytes, DEL, bytes with the high bit, a NUL. After a lead
// that puts the NUL at each byte of 64, with white space after the tokens
// so that 64 bytes from any of them lie in the input.
TEST(TokenReader, OtherBytesStayInTokens) {
  const std::string token("a\x01\x08\x0e\x1f\x21\x7f\x80\xa0\xff" "b", 11);
  const std::string tokens = token + "\n" + token + token.substr(0, 3) + std::string(1, '\0') + "c ";
  for (size_t lead = 1; lead <= 64; ++lead) {
    const std::string input = std::string(lead, ' ') + tokens + std::string(64, ' ');
    for (const bool by_each : {false, true}) {
      SCOPED_TRACE("lead " + std::to_string(lead) + (by_each ? ", each" : ", next"));
      const std::vector<std::string> got = tokens_of(input, 1 << 17, by_each);
      ASSERT_EQ(got.size(), 2u);
      EXPECT_EQ(got[0], token);
      EXPECT_EQ(got[1], token + token.substr(0, 3));  // up to the NUL, as a C string
    }
  }
}

// Tokens longer than the capacity, among ones that fit, at the start, middle
// and end of the input: each reported once, and the next token intact.
TEST(TokenReader, LongTokensAmongShortOnes) {
  const std::string fits(7, '1'), over(8, '2'), far_over(40, '3');
  const std::string input = over + " " + fits + " " + far_over + "\n" + fits + " " + fits + " " + over + " " +
                            std::string(20, ' ') + fits + " " + over;
  const std::vector<std::string> want = {"<too long>", fits, "<too long>", fits, fits, "<too long>", fits, "<too long>"};
  EXPECT_EQ(tokens_of(input, 8), want);
  EXPECT_EQ(tokens_of(input, 8, true), want);
}

// each() stopped by its callback at every token of a run of short ones:
// next() then goes on with the token after it.
TEST(TokenReader, EachStopsAtTheTokenItsCallbackRefuses) {
  std::string input;
  std::vector<std::string> all;
  for (int i = 0; i < 40; ++i) {
    all.push_back(std::to_string(i * 37));
    input += all.back() + (i % 3 == 0 ? "  " : "\n");
  }
  for (size_t stop = 0; stop + 1 < all.size(); ++stop) {
    const int fd = pipe_holding(input);
    rixhex::token_reader reader(fd);
    std::vector<char> scratch(1 << 17);
    size_t seen = 0;
    const rixhex::token_status status =
        reader.each(scratch.data(), scratch.size(), [&](const char *token, const char *, rixhex::token_status) {
          EXPECT_EQ(token, all[seen]);
          return seen++ < stop;
        });
    EXPECT_EQ(status, rixhex::token_status::token);
    EXPECT_EQ(seen, stop + 1);
    const char *token = nullptr;
    ASSERT_EQ(reader.next(scratch.data(), scratch.size(), &token), rixhex::token_status::token);
    EXPECT_EQ(token, all[stop + 1]) << "after stopping at token " << stop;
    close(fd);
  }
}

// A callback that keeps the tokens it is handed: each stays as it was until
// the reader settles, which it does before it reads on (here over several
// blocks, with tokens across their ends) and before it hands out the last.
// A settle that refuses stops the reader as a refusing callback does.
TEST(TokenReader, KeptTokensLastUntilSettled) {
  std::string input;
  std::vector<std::string> all;
  for (int i = 0; input.size() < 700000; ++i) {
    all.push_back(std::string(1 + i * 7 % 23, static_cast<char>('a' + i % 26)) + std::to_string(i));
    input += all.back() + (i % 5 == 0 ? "\n" : " ");
  }
  FILE *file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(input.data(), 1, input.size(), file), input.size());
  std::fflush(file);
  for (const bool refuse : {false, true}) {
    std::rewind(file);
    ASSERT_EQ(lseek(fileno(file), 0, SEEK_SET), 0);
    rixhex::token_reader reader(fileno(file));
    std::vector<char> scratch(1 << 17);
    std::vector<const char *> kept;
    size_t checked = 0, settled = 0;
    const auto settle = [&] {
      for (const char *token : kept) {
        EXPECT_EQ(token, all[checked]) << "token " << checked << " changed before its settle";
        ++checked;
      }
      kept.clear();
      return !refuse || ++settled < 3;
    };
    const rixhex::token_status status = reader.each(
        scratch.data(), scratch.size(),
        [&](const char *token, const char *, rixhex::token_status) {
          kept.push_back(token);
          return true;
        },
        settle);
    settle();
    EXPECT_EQ(status, refuse ? rixhex::token_status::token : rixhex::token_status::end);
    if (!refuse) {
      EXPECT_EQ(checked, all.size());
    }
  }
  std::fclose(file);
}

// A read that a signal interrupts (EINTR) is read again, not taken for an
// error or the end: a timer's signal arrives while the reader waits on an
// empty pipe, and its handler writes the tokens and closes the pipe.
int interrupted_pipe_end = -1;

void write_tokens_and_close(int) {
  static const char input[] = "1.5 0x1p-3\n";
  if (write(interrupted_pipe_end, input, sizeof input - 1) < 0) _exit(3);
  close(interrupted_pipe_end);
}

TEST(TokenReader, ReadsAgainAfterAnInterruptedRead) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  interrupted_pipe_end = fds[1];
  struct sigaction action {};
  action.sa_handler = write_tokens_and_close;  // no SA_RESTART: the read returns EINTR
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGALRM, &action, &before), 0);
  struct itimerval timer {};
  timer.it_value.tv_usec = 100000;
  ASSERT_EQ(setitimer(ITIMER_REAL, &timer, nullptr), 0);
  rixhex::token_reader reader(fds[0]);
  std::vector<char> scratch(64);
  std::vector<std::string> tokens;
  const char *token = nullptr;
  rixhex::token_status status;
  while ((status = reader.next(scratch.data(), scratch.size(), &token)) == rixhex::token_status::token) {
    tokens.push_back(token);
  }
  close(fds[0]);
  sigaction(SIGALRM, &before, nullptr);
  EXPECT_EQ(status, rixhex::token_status::end);
  EXPECT_EQ(tokens, (std::vector<std::string>{"1.5", "0x1p-3"}));
}

}  // namespace
