/*
 * Feeds byte strings to KeyDecoder and ByteKeys one byte at a time and compares the keys that come
 * out.
 */
#include "shell/console/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrane {
namespace {

// Each call starts a fresh decoder, so a sequence left open by one case cannot swallow bytes of
// the next.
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
  // A plain key after a dropped sequence shows where the sequence ended: in ESC [ 1 5 ~ 2 the
  // digits 1 and 5 lie below 0x40 and keep it open, ~ closes it, and 2 comes out as a key.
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

// Only a line feed right after a carriage return is swallowed, so CR LF gives one Enter while CR
// CR gives two.
TEST(ByteKeysTest, EachKindOfLineEndIsOneEnter) {
  ByteKeys b;
  std::vector<int> keys;
  for (unsigned char byte : std::string("a\r\nb\nc\r\r"))
    if (auto k = b.push(byte)) keys.push_back(*k);
  EXPECT_EQ(keys, (std::vector<int>{'a', kEnter, 'b', kEnter, 'c', kEnter, kEnter}));
}

}  // namespace
}  // namespace kestrane
