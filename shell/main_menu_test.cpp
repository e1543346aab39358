/*
 * Drives the main menu with scripted keys on a test console and checks the screen cell by cell,
 * the transcript and the game files left behind. Tests that end with Exit or the pilot records
 * expect a return of 0; in the others the script runs out at the menu, so they expect InputEnded
 * and then look at the screen as it stood. Tests that touch game files make their own game
 * directory first.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "console/routines.h"
#include "ships/ships_testing.h"
#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/screen_rows.h"
#include "testing/test_console.h"
#include "testing/write_log.h"

namespace kestrane {
namespace {

using namespace kestrane::testing;

// Rows of the title and the menu, text and the colour of every character shown.
void expect_main_menu(const Screen& s) {
  // The pads repeat the leading blanks of the strings in show_main_menu, so moving a line there
  // means changing its number here.
  const std::string title = pad(29) + "Kestrane", version = pad(31) + "version 3.0",
                    author = pad(17) + "Programmed by Tavrin", help = pad(25) + "with help from Osgar",
                    notice = "  NOTICE:  This version is for use with the TOD disk 'Imperial Pursuit'",
                    choose = pad(25) + "Please choose a number:", e1 = pad(25) + "(1) Orvalis.",
                    e2 = pad(25) + "(2) Halvetch.", e3 = pad(25) + "(3) Visible Spectrum Manager.",
                    e4 = pad(25) + "(4) Module Manager.", e5 = pad(25) + "(5) Exit.", arrow = pad(33) + ">>";
  // Row numbers follow from the line feeds. The author's line is on row 8; the feed that ends it
  // and the one that opens the next string leave row 9 blank and put the help credit on row 10.
  // The colour marks are the PC colour numbers in hex: d is light magenta, 4 red, f white, 3 cyan.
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
  // The prompt is 33 blanks and two characters, 35 columns in all, so the answer is typed from
  // column 36.
  EXPECT_EQ(s.cursor_x(), 36);
  EXPECT_EQ(s.cursor_y(), 20);
}

TEST(MainMenuTest, ShowsTheBannerAndTheMenuCellByCell) {
  TestConsole t;
  show_main_menu(t.con());
  expect_main_menu(t.screen());
}

// 0 and 6 lie just outside the two ends of the range, and x is no number at all; all three must
// get the same message.
TEST(MainMenuTest, OutOfRangeAnswersPauseAndShowTheWholeMenuAgain) {
  for (const char* answer : {"0\n", "6\n", "x\n"}) {
    TestConsole t(answer);
    t.type("\n");  // the Enter pause
    // After the pause is answered nothing is left to read, so the second prompt throws and the
    // redrawn menu stays on the screen for the last check.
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
  // 137 is 128 for blinking plus 9 for light blue. Column 24 holds the first letter, after the 23
  // blanks.
  EXPECT_EQ(t.screen().cell(24, 3).color, 137);
  for (int y = 4; y <= kRows; ++y) EXPECT_EQ(row_text(t.screen(), y), "");
  EXPECT_EQ(t.screen().cursor_x(), 1);
  // From row 1 the two line feeds before the text lead to row 3, and the five after it to row 8.
  EXPECT_EQ(t.screen().cursor_y(), 8);
}

// A game directory with a random VGA.PAC of a full palette's size and a different VGA.ORI.
struct Palette {
  // Members are built before the constructor's body runs, so the directory is there when the two
  // files are written. The different seeds make their contents differ.
  GameDir dir;
  Palette() {
    write_file("VGA.PAC", random_bytes(768, 41));
    write_file("VGA.ORI", random_bytes(768, 42));
  }
};

TEST(MainMenuTest, ChoiceTwoRunsTheWorkshopAndComesBackToTheMainMenu) {
  GameDir dir;
  const Bytes before = flight_file(kFixtureSize, 19);
  write_file("FLIGHT.OVL", before);
  // The script enters the workshop twice, orders a ship on the first visit and leaves the second
  // with 10; the last 5 is the main menu's Exit.
  TestConsole t("2\n\n8\nn\nn\ny\n12\n2\nn\n\n2\n\n10\n5\n");
  WriteLog log;
  EXPECT_EQ(run_main_menu(t.con()), 0);
  EXPECT_TRUE(t.all_read());
  const std::string& transcript = t.transcript();
  // Once at the start and once after each of the two visits.
  EXPECT_EQ(count(transcript, "(5) Exit."), 3);
  EXPECT_EQ(count(transcript, "Good day, sir"), 2) << "each entry shows the intro";
  EXPECT_NE(transcript.find("Your custom-built Assault Gunboat is ready to fly."), std::string::npos);
  EXPECT_NE(transcript.find("May the Force Be With You!"), std::string::npos);
  // The order counts too: the byte at 0x2BE95 is written before the two below it. The comparison
  // after it proves that the rest of the file is unchanged.
  const Writes expected = {{0x2BE95, 0x0C}, {0x2BE93, 0xC8}, {0x2BE94, 0x00}};
  EXPECT_EQ(log.writes(), expected);
  EXPECT_TRUE(same_bytes(with_changes(before, changes_of(expected)), read_file("FLIGHT.OVL")));
}

TEST(MainMenuTest, ChoiceOneWithNoPilotByThatNameEndsTheProgramAtOnceWithoutFarewell) {
  GameDir dir;
  const Bytes before = pilot_bytes(0, 2, 4);
  write_file("MAREK.PLT", before);
  TestConsole t("1\nnobody\n");
  EXPECT_EQ(run_main_menu(t.con()), 0);
  EXPECT_TRUE(t.all_read());
  const Screen& s = t.screen();
  const std::string no_pilot = pad(17) + "*** No pilot exists by that name! ***";
  EXPECT_EQ(row_text(s, 13), no_pilot);
  EXPECT_EQ(row_colors(s, 13), in('2', no_pilot));
  for (int y = 14; y <= kRows; ++y) EXPECT_EQ(row_text(s, y), "") << y;
  EXPECT_EQ(s.window_top(), 12) << "no textmode";
  EXPECT_EQ(t.transcript().find("May the Force"), std::string::npos);
  // The search starts at the typed name, because the menu shown before it holds the same words.
  EXPECT_EQ(t.transcript().find("Please choose a number:", t.transcript().find("nobody")), std::string::npos)
      << "the main menu does not come back";
  EXPECT_TRUE(same_bytes(before, read_file("MAREK.PLT")));
}

TEST(MainMenuTest, LeavingThePilotOfficesClosesTheFileAndGivesBackTheWholeScreen) {
  GameDir dir;
  write_file("MAREK.PLT", pilot_bytes(0, 3, 12));
  // The name typed in lower case must find MAREK.PLT.
  TestConsole t("1\nmarek\nn\n7\n");
  EXPECT_EQ(run_main_menu(t.con()), 0);
  const Screen& s = t.screen();
  EXPECT_EQ(s.window_top(), 1);
  EXPECT_EQ(row_text(s, 2), pad(18) + "Pilot Records Correction Offices:") << "not cleared before the farewell";
  const std::string farewell = pad(23) + "May the Force Be With You!";
  // The farewell opens with two line feeds, so row 18 means that the cursor was on row 16 when the
  // office returned.
  EXPECT_EQ(row_text(s, 18), farewell);
  EXPECT_EQ(row_colors(s, 18), in('P', farewell));
}

TEST(MainMenuTest, AFailedFlushOnLeavingThePilotOfficesIsShownBeforeTheFarewell) {
  GameDir dir;
  const Bytes before = pilot_bytes(0, 3, 27);
  write_file("MAREK.PLT", before);
  TestConsole t("1\nmarek\nn\n4\n6\n7\n");
  {
    WriteLog log;
    files::fail_flushes_for_testing(true);
    EXPECT_EQ(run_main_menu(t.con()), 0);
    // The write itself goes through and the flush alone fails, so the file compared at the end
    // does hold the 5 at offset 3.
    EXPECT_EQ(log.writes(), (std::vector<files::WriteRecord>{{0x003, 5}}));
  }
  const Screen& s = t.screen();
  const std::string note = " *** MAREK.PLT may not have been saved: input/output error. ***",
                    farewell = pad(23) + "May the Force Be With You!";
  EXPECT_EQ(row_text(s, 15), pad(41) + ">>>7");
  EXPECT_EQ(row_text(s, 16), "");
  EXPECT_EQ(row_text(s, 17), note);
  EXPECT_EQ(row_colors(s, 17), in('c', note));
  EXPECT_EQ(row_text(s, 18), "");
  // One row lower than after a clean exit: the note stands on row 17 and the farewell's two line
  // feeds count from there.
  EXPECT_EQ(row_text(s, 19), farewell);
  EXPECT_EQ(row_colors(s, 19), in('P', farewell));
  EXPECT_EQ(count(t.transcript(), "may not have been saved"), 1);
  EXPECT_TRUE(same_bytes(with_changes(before, {{0x003, 5}}), read_file("MAREK.PLT")));
}

TEST(MainMenuTest, AfterOneVisitToTheSpectrumTheNextScreenIsTheMainMenu) {
  const struct {
    const char* what;
    std::string keys;
  } cases[] = {
      {"a colour", "\n2\n4\n"},
      {"an environment", "\n4\n2\n"},
      {"the restore", "\n5\n"},
      {"exit", "\n6\n"},
      {"a colour after a bad answer", "\n1\n0\n\n3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Palette p;
    TestConsole t("3\n" + c.keys);
    EXPECT_THROW(run_main_menu(t.con()), InputEnded);
    EXPECT_TRUE(t.all_read());
    EXPECT_EQ(row_text(t.screen(), 17), pad(25) + "(3) Visible Spectrum Manager.");
    EXPECT_EQ(row_text(t.screen(), 20), pad(33) + ">>");
    std::string log_text = t.transcript();
    // The main menu's prompt has two arrows and the tools' prompts three, so this finds the last
    // answer given inside the tool.
    std::size_t last_answer = log_text.rfind(">>>");
    ASSERT_NE(last_answer, std::string::npos);
    EXPECT_EQ(log_text.find("Change Empire Laser Color.", last_answer), std::string::npos) << "not the tool menu";
    // The first banner after that answer is also the last in the whole transcript, which means
    // exactly one was drawn.
    EXPECT_EQ(log_text.find("Kestrane", last_answer), log_text.rfind("Kestrane")) << "the main menu, once";
  }
  Palette p;
  TestConsole t("3\n\n");  // an unusable palette: the message, Enter, the main menu
  std::filesystem::remove("VGA.PAC");
  EXPECT_THROW(run_main_menu(t.con()), InputEnded);
  EXPECT_EQ(row_text(t.screen(), 17), pad(25) + "(3) Visible Spectrum Manager.");
}

}  // namespace
}  // namespace kestrane
