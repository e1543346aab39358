#include "console/keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kestrane {
namespace {

std::vector<int> decode(const std::string& bytes, bool then_timeout = false) {
  KeyDecoder d;
  std::vector<int> keys;
  for (unsigned char b : bytes)
    if (auto k = d.push(b)) keys.push_back(*k);
  if (then_timeout)
    if (auto k = d.timeout()) keys.push_back(*k);
  return keys;
}

TEST(KeyDecoderTest, TerminalBytesBecomeKeys) {
  struct Case {
    std::string bytes;
    std::vector<int> keys;
  } cases[] = {
      {"ab", {'a', 'b'}},         {"\r", {kEnter}},      {"\n", {kEnter}},
      {"\x7f", {kBackspace}},     {"\b", {kBackspace}},  {"\x1b[A1", {'1'}},  // arrow up is dropped
      {"\x1b[15~2", {'2'}},                                                   // F5
      {"\x1bOP3", {'3'}},                                                     // F1
      {"\xc3\xa9x", {'x'}},                                                   // a non-ASCII character is dropped
      {"\x01\x02y", {'y'}},                                                   // stray control bytes
      {"\x04", {kEndKey}},        {"\x1b\x1bx4", {'4'}},                      // Escape, then Alt+x at once
      {"\x1b[\x1b[1;5D5", {'5'}},  // Alt+[, then Ctrl+Left: the escape starts afresh
      {"\x1b[[A6", {'6'}},         // F1 on the Linux console
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << "bytes: " << c.bytes;
}

TEST(KeyDecoderTest, ALoneEscapeIsAKeyOnlyAfterTheTimeout) {
  EXPECT_EQ(decode("\x1b"), std::vector<int>{});
  EXPECT_EQ(decode("\x1b", true), std::vector<int>{kEscape});
}

TEST(ByteKeysTest, EachKindOfLineEndIsOneEnter) {
  ByteKeys b;
  std::vector<int> keys;
  for (unsigned char byte : std::string("a\r\nb\nc\r\r"))
    if (auto k = b.push(byte)) keys.push_back(*k);
  EXPECT_EQ(keys, (std::vector<int>{'a', kEnter, 'b', kEnter, 'c', kEnter, kEnter}));
}

// Chunks of a stream as a pipe hands them over: a line end split across two reads is
// still one Enter, and the keys of a chunk are at hand without another read.
class ChunkKeys : public StreamKeys {
 public:
  explicit ChunkKeys(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}
  int reads = 0;

 protected:
  std::size_t fill(unsigned char* buf, std::size_t size) override {
    ++reads;
    if (next_ == chunks_.size()) return 0;
    const std::string& c = chunks_[next_++];
    std::size_t n = std::min(size, c.size());
    std::copy(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(n), buf);
    return n;
  }

 private:
  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
};

TEST(StreamKeysTest, KeysComeChunkByChunkUntilTheStreamEnds) {
  ChunkKeys keys({"1\r", "\nab", "\n"});
  std::vector<int> got;
  std::vector<bool> at_hand;
  while (auto k = keys.read_key()) {
    got.push_back(*k);
    at_hand.push_back(keys.key_at_hand());
  }
  EXPECT_EQ(got, (std::vector<int>{'1', kEnter, 'a', 'b', kEnter}));
  EXPECT_EQ(at_hand, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_EQ(keys.reads, 4);
  EXPECT_EQ(keys.read_key(), std::nullopt);  // ended: not read again
  EXPECT_EQ(keys.reads, 4);
}

TEST(KeyOfCharacterTest, AConsoleKeysCharacterBecomesAKeyOrNothing) {
  const struct {
    char32_t ch;
    std::optional<int> key;
  } cases[] = {
      {U'a', 'a'},
      {U'~', '~'},
      {U' ', ' '},
      {U'\t', '\t'},
      {U'\r', kEnter},
      {U'\n', kEnter},
      {0x08, kBackspace},
      {0x7F, kBackspace},
      {0x1B, kEscape},
      {0x04, kEndKey},
      {0x1A, kEndKey},
      {0, std::nullopt},
      {0x01, std::nullopt},
      {0x03, std::nullopt},
      {U'\u00e9', std::nullopt},
      {U'\u2588', std::nullopt},
      {U'\U0001F600', std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(key_of_character(c.ch), c.key) << static_cast<unsigned>(c.ch);
}

}  // namespace
}  // namespace kestrane
