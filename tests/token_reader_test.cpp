// rixhex's token reader: the white space it finds many bytes at a time,
// wherever in a load it falls, and the bytes it leaves in tokens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "token_reader.h"

namespace {

// The tokens the reader hands out for input, "<too long>" for each token
// that does not fit capacity bytes with its terminator.
std::vector<std::string> tokens_of(const std::string &input, size_t capacity = 1 << 17) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  EXPECT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(fds[1]);
  rixhex::token_reader reader(fds[0]);
  std::vector<std::string> tokens;
  std::vector<char> scratch(capacity);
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
  close(fds[0]);
  return tokens;
}

// Tokens of every length from 1 to 40 after a lead of 0 to 31 bytes, so
// that each of the six white space bytes ends a token at every byte of an
// 8-, 16- or 32-byte load.
TEST(TokenReader, WhiteSpaceAtEveryByteOfALoad) {
  const std::string spaces = " \t\n\v\f\r";
  for (size_t lead = 0; lead < 32; ++lead) {
    std::string input(lead, ' ');
    std::vector<std::string> want;
    for (size_t length = 1; length <= 40; ++length) {
      for (const char space : spaces) {
        const std::string token = std::string(length - 1, '7') + static_cast<char>('0' + length % 10);
        want.push_back(token);
        input += token;
        input += space;
      }
    }
    SCOPED_TRACE("lead " + std::to_string(lead));
    EXPECT_EQ(tokens_of(input), want);
  }
}

// Bytes next to white space in value that are not white space stay in the
// token: control bytes, DEL, bytes with the high bit, a NUL.
TEST(TokenReader, OtherBytesStayInTokens) {
  const std::string token("a\x01\x08\x0e\x1f\x21\x7f\x80\xa0\xff" "b", 11);
  const std::string input = " " + token + "\n" + token + token.substr(0, 3) + std::string(1, '\0') + "c ";
  const std::vector<std::string> got = tokens_of(input);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], token);
  EXPECT_EQ(got[1], token + token.substr(0, 3));  // up to the NUL, as a C string
}

// Tokens longer than the capacity, among ones that fit, at the start, middle
// and end of the input: each reported once, and the next token intact.
TEST(TokenReader, LongTokensAmongShortOnes) {
  const std::string fits(7, '1'), over(8, '2'), far_over(40, '3');
  const std::string input = over + " " + fits + " " + far_over + "\n" + fits + " " + fits + " " + over + " " +
                            std::string(20, ' ') + fits + " " + over;
  const std::vector<std::string> want = {"<too long>", fits, "<too long>", fits, fits, "<too long>", fits, "<too long>"};
  EXPECT_EQ(tokens_of(input, 8), want);
}

}  // namespace
