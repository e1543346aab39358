// Odd bytes at every kind of prompt, as a pipe or a file of answers may hold them:
// NUL and other control bytes, bytes above 0x7F, a line of a megabyte. Each prompt
// keeps at most one line's worth and goes on as its routine says.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/routines.h"
#include "testing/test_console.h"

namespace kestrane {
namespace {

using namespace kestrane::testing;

const std::string kMegabyte(std::size_t{1} << 20, '\0');
std::string megabyte_of(char c) { return std::string(kMegabyte.size(), c); }

using Ask = std::function<std::string(Console&)>;

const Ask choice = [](Console& con) {
  return std::to_string(getchoice(
      con, [&] { con.cputs(">>"); }, 1, 5, ChoiceForm::kDialogue));
};
const Ask yes = [](Console& con) { return std::string(yesno(con) ? "yes" : "no"); };
const Ask word = [](Console& con) { return read_word(con); };
const Ask line = [](Console& con) { return con.input().read_line(); };
const Ask small_int = [](Console& con) { return std::to_string(getint(con, 3, 1)); };
const Ask pause = [](Console& con) {
  paused(con);
  return std::string("went on");
};

TEST(OddInputTest, EachKindOfPromptKeepsOneLineAndGoesOnAsItsRoutineSays) {
  const struct {
    const char* what;
    Ask ask;
    std::string keys;
    std::string answer;
    int refused;  // times the answer was outside the limits
  } cases[] = {
      {"NUL and control bytes in a number", choice, std::string("\0\x01\x1f", 3) + "2" + std::string("\0\n", 2), "2",
       0},
      {"bytes above 0x7F around a number", choice, "\xc3\xa9\xff\x80\x33\n", "3", 0},
      {"a 0x04 byte in piped answers is only a control byte", choice, "\x04\x34\n", "4", 0},
      {"a megabyte of digits is outside the limits", choice, megabyte_of('9') + "\n4\n", "4", 1},
      {"a megabyte of letters without a line end", choice, megabyte_of('x'), "(the input ended)", 1},
      {"NUL and bytes above 0x7F before a yes", yes, std::string("\0\x80\xfe", 3) + "y\n", "yes", 0},
      {"a megabyte of y without a line end", yes, megabyte_of('y'), "yes", 0},
      {"a word among odd bytes", word, std::string("\0a\xe9", 3) + "b\x01\x63 d\n", "abc", 0},
      {"a line of a megabyte keeps 127 characters", line, megabyte_of('a') + "\nnext\n", std::string(127, 'a'), 0},
      {"NUL before a small number", small_int, std::string("\0", 1) + "2\n", "2", 0},
      {"a megabyte of ones, then a small number", small_int, megabyte_of('1') + "\n3\n", "3", 0},
      {"a pause ended by a megabyte without a line end", pause, megabyte_of(' '), "went on", 0},
  };
  for (const auto& c : cases) {
    TestConsole t(c.keys);
    std::string got;
    try {
      got = c.ask(t.con());
    } catch (const InputEnded&) {
      got = "(the input ended)";
    }
    EXPECT_EQ(got, c.answer) << c.what;
    // The message may come late on a row after a long echo: the log wraps it at the 80th column.
    std::string log = t.transcript();
    std::erase(log, '\n');
    EXPECT_EQ(count(log, kOutsideOfLimits), c.refused) << c.what;
  }
}

}  // namespace
}  // namespace kestrane
