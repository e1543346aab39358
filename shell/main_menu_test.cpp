#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/console/routines.h"
#include "testing/test_console.h"

namespace kestrane {
namespace {

using testing::in;
using testing::row_colors;
using testing::row_text;
using testing::run;
using testing::TestConsole;

std::string star_colors() {
  std::string c;
  for (int i = 0; i < 26; ++i) c += "4f1";
  return c;
}

// Rows of the title and the menu, text and the colour of every character shown.
void expect_main_menu(const Screen& s) {
  auto pad = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  const std::string title = pad(29) + "Kestrane", version = pad(31) + "version 3.0",
                    author = pad(17) + "Programmed by Tavrin", help = pad(25) + "with help from Osgar",
                    notice = "  NOTICE:  This version is for use with the TOD disk 'Imperial Pursuit'",
                    choose = pad(25) + "Please choose a number:", e1 = pad(25) + "(1) Orvalis.",
                    e2 = pad(25) + "(2) Halvetch.", e3 = pad(25) + "(3) Visible Spectrum Manager.",
                    e4 = pad(25) + "(4) Module Manager.", e5 = pad(25) + "(5) Exit.", arrow = pad(33) + ">>";
  const struct {
    int row;
    std::string text, colors;
  } rows[] = {
      {1, std::string(78, '*'), star_colors()},
      {3, title, in('d', title)},
      {4, version, in('d', version)},
      {6, std::string(78, '*'), star_colors()},
      {8, author, in('4', author)},
      {10, help, in('4', help)},
      {11, notice, in('f', notice)},
      {14, choose, in('3', choose)},
      {15, e1, in('3', e1)},
      {16, e2, in('3', e2)},
      {17, e3, in('3', e3)},
      {18, e4, in('3', e4)},
      {19, e5, in('3', e5)},
      {20, arrow, in('3', arrow)},
  };
  for (int y = 1; y <= kRows; ++y) {
    const auto* r = std::find_if(std::begin(rows), std::end(rows), [&](const auto& e) { return e.row == y; });
    EXPECT_EQ(row_text(s, y), r == std::end(rows) ? "" : r->text) << "row " << y;
    EXPECT_EQ(row_colors(s, y), r == std::end(rows) ? "" : r->colors) << "row " << y;
  }
  EXPECT_EQ(s.cursor_x(), 36);
  EXPECT_EQ(s.cursor_y(), 20);
}

TEST(MainMenuTest, ShowsTheBannerAndTheMenuCellByCell) {
  TestConsole t;
  show_main_menu(t.con());
  expect_main_menu(t.screen());
}

TEST(MainMenuTest, OutOfRangeAnswersPauseAndShowTheWholeMenuAgain) {
  for (const char* answer : {"0\n", "6\n", "x\n"}) {
    TestConsole t(answer);
    t.type("\n");  // the Enter pause
    EXPECT_THROW(run_main_menu(t.con()), InputEnded);
    const std::string& log = t.transcript();
    std::size_t message = log.find(std::string(">>") + answer[0] + "\nOutside of limits!  Enter again.");
    ASSERT_NE(message, std::string::npos) << answer;
    EXPECT_NE(log.find("(press the ENTER key to continue...)", message), std::string::npos);
    EXPECT_NE(log.find("Kestrane", message), std::string::npos) << "the banner again";
    expect_main_menu(t.screen());
  }
}

TEST(MainMenuTest, ExitClearsTheScreenAndSaysFarewellInBlinkingLightBlue) {
  TestConsole t("5\n");
  EXPECT_EQ(run_main_menu(t.con()), 0);
  EXPECT_EQ(row_text(t.screen(), 1), "");
  EXPECT_EQ(row_text(t.screen(), 3), std::string(23, ' ') + "May the Force Be With You!");
  EXPECT_EQ(row_colors(t.screen(), 3), in('P', row_text(t.screen(), 3)));
  EXPECT_EQ(t.screen().cell(24, 3).color, 137);
  for (int y = 4; y <= kRows; ++y) EXPECT_EQ(row_text(t.screen(), y), "");
  EXPECT_EQ(t.screen().cursor_x(), 1);
  EXPECT_EQ(t.screen().cursor_y(), 8);
}

}  // namespace
}  // namespace kestrane
