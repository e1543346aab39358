#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/console/routines.h"
#include "testing/screen_rows.h"
#include "testing/test_console.h"

namespace kestrane {
namespace {

using testing::expect_screen;
using testing::in;
using testing::row;
using testing::row_colors;
using testing::row_text;
using testing::star_colors;
using testing::TestConsole;

// Rows of the title and the menu, text and the colour of every character shown.
void expect_main_menu(const Screen& s) {
  auto pad = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  const std::string title = pad(29) + "Kestrane", version = pad(31) + "version 3.0",
                    author = pad(17) + "Programmed by Tavrin", help = pad(25) + "with help from Osgar",
                    notice = "  NOTICE:  This version is for use with the TOD disk 'Imperial Pursuit'",
                    choose = pad(25) + "Please choose a number:", e1 = pad(25) + "(1) Orvalis.",
                    e2 = pad(25) + "(2) Halvetch.", e3 = pad(25) + "(3) Visible Spectrum Manager.",
                    e4 = pad(25) + "(4) Module Manager.", e5 = pad(25) + "(5) Exit.", arrow = pad(33) + ">>";
  expect_screen(s, {
                       {1, std::string(78, '*'), star_colors()},
                       row(3, 'd', title),
                       row(4, 'd', version),
                       {6, std::string(78, '*'), star_colors()},
                       row(8, '4', author),
                       row(10, '4', help),
                       row(11, 'f', notice),
                       row(14, '3', choose),
                       row(15, '3', e1),
                       row(16, '3', e2),
                       row(17, '3', e3),
                       row(18, '3', e4),
                       row(19, '3', e5),
                       row(20, '3', arrow),
                   });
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
