/*
 * Checks the prompt helpers and the console's line input by feeding scripted keys to a TestConsole
 * and looking at the returned value, the transcript or the screen cells. Readers called in turn on
 * one console share its input, so whatever one leaves pending is what the next one meets; several
 * tests chain two or three calls to pin that down. Once the script has run out, a read throws
 * InputEnded, which is how a test proves that a prompt was still waiting.
 */
#include "console/routines.h"

#include <gtest/gtest.h>

#include "testing/screen_rows.h"
#include "testing/test_console.h"

namespace kestrane {
namespace {

using namespace kestrane::testing;

// Runs getchoice with a prompt that is easy to count: one ">>>" in the transcript for each time it
// is written.
int ask(TestConsole& t, int lower, int upper, ChoiceForm form = ChoiceForm::kDialogue) {
  return getchoice(
      t.con(), [&] { t.con().cputs("\n\r>>>"); }, lower, upper, form);
}

// The last number typed in each case is acceptable, so the loop ends, and `rejections` counts the
// messages before it. With limits 1 to 5, "-1" costs one message and "+3" is then read as 3.
TEST(GetchoiceTest, LimitsAreInclusive) {
  struct Case {
    int lower, upper;
    const char* typed;
    int accepted;
    int rejections;
  } cases[] = {
      {1, 10, "1\n", 1, 0},
      {1, 10, "10\n", 10, 0},
      {1, 10, "0\n7\n", 7, 1},
      {1, 10, "11\n7\n", 7, 1},
      {0, 9, "0\n", 0, 0},
      {1, 5, "-1\n+3\n", 3, 1},
      {1, 5, "99999999999999999999\n2\n", 2, 1},  // too large for an int: never accepted
      {1, 5, "4294967298\n2\n", 2, 1},            // would wrap around to 2
  };
  for (const auto& c : cases) {
    TestConsole t(c.typed);
    EXPECT_EQ(ask(t, c.lower, c.upper), c.accepted) << "typed: " << c.typed;
    EXPECT_EQ(count(t.transcript(), kOutsideOfLimits), c.rejections) << "typed: " << c.typed;
  }
}

// The whole line "abc" costs one message. If only its first letter were dropped, "bc" would be
// rejected again and the count would exceed 1.
TEST(GetchoiceTest, LettersAreRejectedWithoutReachingTheNextPrompt) {
  TestConsole t("abc\n3\n4\n");
  EXPECT_EQ(ask(t, 1, 5), 3);
  EXPECT_EQ(ask(t, 1, 5), 4);
  EXPECT_EQ(count(t.transcript(), kOutsideOfLimits), 1);
}

// The first call stops after 2 and leaves " 5" pending; the second skips the space and takes 5
// without a new line.
TEST(GetchoiceTest, SeveralNumbersOnOneLineAnswerSeveralPrompts) {
  TestConsole t("2 5\n");
  EXPECT_EQ(ask(t, 1, 9), 2);
  EXPECT_EQ(ask(t, 1, 9), 5);
  EXPECT_TRUE(t.all_read());
}

// Line ends are skipped as white space, so empty lines neither answer nor reject: no message, and
// the prompt is written just once.
TEST(GetchoiceTest, EnterAloneKeepsThePromptWaiting) {
  TestConsole t("\n\n");
  EXPECT_THROW(ask(t, 1, 9), InputEnded);
  EXPECT_EQ(count(t.transcript(), kOutsideOfLimits), 0);
  EXPECT_EQ(count(t.transcript(), ">>>"), 1);
}

// In the menu form the empty line after 0 ends the Enter pause, and only then is 1 read as the
// answer.
TEST(GetchoiceTest, DialogueFormAsksAgainAtOnceAndMenuFormPausesFirst) {
  TestConsole dialogue("0\n1\n");
  ask(dialogue, 1, 2, ChoiceForm::kDialogue);
  EXPECT_EQ(dialogue.transcript(), "\n>>>0\nOutside of limits!  Enter again.\n>>>1\n");

  TestConsole menu("0\n\n1\n");
  ask(menu, 1, 2, ChoiceForm::kMenu);
  EXPECT_EQ(menu.transcript(),
            "\n>>>0\nOutside of limits!  Enter again.\n\n (press the ENTER key to continue...)\n\n>>>1\n");
}

// `zzz` receives the character as typed, 'y' and not 'Y'. A leading space is not skipped, so " y"
// means no, and an empty line yields its line end.
TEST(YesnoTest, OnlyAFirstYIsYes) {
  struct Case {
    const char* typed;
    bool yes;
    char zzz;
  } cases[] = {{"y\n", true, 'y'},  {"Y\n", true, 'Y'},  {"yes\n", true, 'y'}, {"n\n", false, 'n'},
               {"x\n", false, 'x'}, {"\n", false, '\n'}, {" y\n", false, ' '}};
  for (const auto& c : cases) {
    TestConsole t(c.typed);
    // No case expects 0, so a call that failed to fill `zzz` would be noticed.
    char zzz = 0;
    EXPECT_EQ(yesno(t.con(), &zzz), c.yes) << "typed: " << c.typed;
    EXPECT_EQ(zzz, c.zzz);
    EXPECT_TRUE(t.all_read());
  }
}

// If the line end left after 3 counted as the answer, yesno would return false. The 4 goes with
// the rest of its line, so the last prompt gets 5.
TEST(YesnoTest, TheRestOfTheLineIsDiscardedAndAPendingLineEndIgnored) {
  TestConsole t("3\nyes sir 4\n5\n");
  EXPECT_EQ(ask(t, 1, 9), 3);  // leaves its line end pending
  EXPECT_TRUE(yesno(t.con()));
  EXPECT_EQ(ask(t, 1, 9), 5);
}

// The line end after 3 is still pending, yet the pause waits for a fresh line, and the script has
// none.
TEST(PausedTest, APendingLineEndDoesNotEndIt) {
  TestConsole t("3\n");
  ask(t, 1, 9);
  EXPECT_THROW(paused(t.con()), InputEnded);
}

// The 7 would be a valid answer to the next prompt; getting 6 shows that the whole line was
// dropped.
TEST(PausedTest, AnyLineEndsItAndIsDropped) {
  TestConsole t("whatever 7\n6\n");
  paused(t.con());
  EXPECT_EQ(ask(t, 1, 9), 6);
  EXPECT_NE(t.transcript().find("\n\n (press the ENTER key to continue...)whatever 7\n"), std::string::npos);
}

// 26 groups of three make 78 stars, so the cursor rests in column 79 without wrapping. Colour 1 is
// the blue of the last star.
TEST(StarsTest, SeventyEightStarsRedWhiteBlue) {
  TestConsole t;
  stars(t.con());
  EXPECT_EQ(row_text(t.screen(), 1), std::string(78, '*'));
  EXPECT_EQ(row_colors(t.screen(), 1), star_colors());
  EXPECT_EQ(t.screen().color(), 1);
  EXPECT_EQ(t.screen().cursor_x(), 79);
}

// The files layer's lines as a dialogue writes them from the second column: each on a row
// of its own, one column in, and none reaching the last column, where the cursor would
// leave the row by itself: a longer line breaks at its last word that fits.
TEST(ScreenLinesTest, EachLineOnARowOfItsOwnBrokenAtAWordBeforeTheLastColumn) {
  // Text starting in column 2 fills columns 2 to 79 with 78 characters; one more would land in
  // column 80 and wrap the cursor.
  const std::string x78(78, 'x');
  const struct {
    std::string plain;
    std::vector<std::string> rows;
  } cases[] = {
      {"one line", {" one line"}},
      {"two\nlines\n", {" two", " lines"}},
      {"*** MAREK.PLT cannot be opened for changes: it is being used by another program.\nNothing was changed. ***",
       {" *** MAREK.PLT cannot be opened for changes: it is being used by another", " program.",
        " Nothing was changed. ***"}},
      {x78, {" " + x78}},                             // to column 79, and no further
      {x78 + " y", {" " + x78, " y"}},                // the space that would be column 80 is the break
      {"a " + x78 + "yz", {" a", " " + x78, " yz"}},  // a word longer than the line is cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    TestConsole t;
    t.con().textcolor(PcColor::kLightRed);
    t.con().cputs("\n\r " + screen_lines(c.plain));
    std::vector<ScreenRow> rows;
    // `rows` is still empty for the first text, which puts it on row 2, below the line feed
    // written above. 'c' is light red, 12 as a hex digit.
    for (const std::string& text : c.rows) rows.push_back(row(static_cast<int>(rows.size()) + 2, 'c', text));
    expect_screen(t.screen(), rows);
  }
}

// The upper limit is passed first, so 1 to 3 is accepted. 0 and 4 are out of range, " 2" starts
// with a space, "123" has three digits; the final 2 is taken.
TEST(GetintTest, AcceptsOnlyALineOfDigitsWithinTheLimits) {
  TestConsole t("0\n4\n\n 2\nx\n123\n2\n");
  t.con().gotoxy(10, 5);
  EXPECT_EQ(getint(t.con(), 3, 1), 2);
  EXPECT_TRUE(t.all_read());
  EXPECT_EQ(count(t.transcript(), kOutsideOfLimits), 0);
}

// The echoed Enter moves the cursor to row 6, so ending at column 10 of row 5 shows that it was
// put back before the next read.
TEST(GetintTest, ARejectedAnswerPutsTheCursorBack) {
  TestConsole t("7\n");
  t.con().gotoxy(10, 5);
  EXPECT_THROW(getint(t.con(), 3, 1), InputEnded);
  EXPECT_EQ(t.screen().cursor_x(), 10);
  EXPECT_EQ(t.screen().cursor_y(), 5);
  EXPECT_EQ(row_text(t.screen(), 5), "         7");  // nothing is erased
}

// The space after the first word stays pending, and the second call skips it.
TEST(ReadWordTest, SkipsWhiteSpaceAndStopsAtTheNext) {
  TestConsole t("\n  marek skywalker\n");
  EXPECT_EQ(read_word(t.con()), "marek");
  EXPECT_EQ(read_word(t.con()), "skywalker");
}

// The screen is cleared in cyan before the yellow prompt is written, so the typed cells show 3
// while the prompt shows e. Backspace removes the b, and c takes its column.
TEST(InputTest, TypedLinesAreEchoedInTheCellsOwnColourAndBackspaceErases) {
  TestConsole t("ab\bc\n");
  t.con().textcolor(PcColor::kCyan);
  t.con().clrscr();
  t.con().textcolor(PcColor::kYellow);
  t.con().cputs("Q? ");
  EXPECT_EQ(t.con().input().read_line(), "ac");
  EXPECT_EQ(row_text(t.screen(), 1), "Q? ac");
  EXPECT_EQ(row_colors(t.screen(), 1), "ee.33");
  EXPECT_EQ(t.screen().cursor_y(), 2);
  EXPECT_EQ(t.screen().cursor_x(), 1);
}

// Of 130 characters the last three are neither kept nor echoed: 80 on row 1 and 47 on row 2 make
// 127.
TEST(InputTest, ALineKeepsAtMost127CharactersAndEchoesNoMore) {
  TestConsole t(std::string(130, 'x') + "\n");
  EXPECT_EQ(t.con().input().read_line(), std::string(Input::kMaxLine, 'x'));
  EXPECT_EQ(row_text(t.screen(), 1), std::string(80, 'x'));
  EXPECT_EQ(row_text(t.screen(), 2), std::string(47, 'x'));
}

TEST(InputTest, DiscardDropsOnlyTheRestOfTheCurrentLine) {
  TestConsole t("1 2\n3\n");
  EXPECT_EQ(t.con().input().get(), '1');
  t.con().input().discard_pending();
  EXPECT_EQ(t.con().input().read_line(), "3");
}

// The end of the input first stands in for the missing line end; only the read after that throws.
TEST(InputTest, ALastLineWithoutItsLineEndStillCounts) {
  TestConsole t("5");
  EXPECT_EQ(ask(t, 1, 9), 5);
  EXPECT_EQ(t.con().input().get(), '\n');
  EXPECT_THROW(t.con().input().get(), InputEnded);
}

TEST(InputTest, TheScreenIsShownBeforeAWaitNotWhileAnswersAreAtHand) {
  // The first line has arrived already; every key after it must be waited for.
  struct Keys : KeySource {
    std::string text = "12\n34\n";
    std::size_t pos = 0;
    std::optional<int> read_key() override {
      if (pos == text.size()) return std::nullopt;
      char c = text[pos++];
      return c == '\n' ? kEnter : c;
    }
    bool key_at_hand() const override { return pos < 3; }
  } keys;
  struct Shows : Display {
    int frames = 0;
    void present(const Screen&) override { ++frames; }
    void finish(const Screen&) override {}
  } shows;
  Screen screen;
  Input input(keys, screen, shows);
  EXPECT_EQ(input.read_line(), "12");
  EXPECT_EQ(shows.frames, 0);
  EXPECT_EQ(input.read_line(), "34");
  // One frame before each of 3, 4 and Enter, none of which was at hand.
  EXPECT_EQ(shows.frames, 3);
  EXPECT_THROW(input.getch(), InputEnded);
  // Finding the end of the input is a wait too, so the screen is shown once more before the throw.
  EXPECT_EQ(shows.frames, 4);
}

// The line end left behind by get comes back from getch as kEnter. Only getche echoes, so row 2
// shows b but not c.
TEST(InputTest, GetchTakesWhatALineLeftFirstThenSingleBytes) {
  TestConsole t("a\nbc");
  EXPECT_EQ(t.con().input().get(), 'a');
  EXPECT_EQ(t.con().getch(), kEnter);
  EXPECT_EQ(t.con().getche(), 'b');
  EXPECT_EQ(t.con().getch(), 'c');
  EXPECT_EQ(row_text(t.screen(), 2), "b");
  EXPECT_THROW(t.con().getch(), InputEnded);
}

TEST(InputTest, EndOfInputEndsEveryKindOfPrompt) {
  // Each reader gets a console of its own with nothing typed, so its first read must throw.
  auto ends = [](auto&& read) {
    TestConsole t;
    EXPECT_THROW(read(t), InputEnded);
  };
  ends([](TestConsole& t) { ask(t, 1, 5); });
  ends([](TestConsole& t) { ask(t, 1, 5, ChoiceForm::kMenu); });
  ends([](TestConsole& t) { yesno(t.con()); });
  ends([](TestConsole& t) { paused(t.con()); });
  ends([](TestConsole& t) { getint(t.con(), 3, 1); });
  ends([](TestConsole& t) { read_word(t.con()); });
  ends([](TestConsole& t) { t.con().getch(); });
  // Rejected answers and then the end: no loop on a closed input.
  TestConsole t("9\n9\n");
  // The first 9 is rejected, the second line merely ends the pause, and the prompt then meets the
  // end of the input.
  EXPECT_THROW(ask(t, 1, 5, ChoiceForm::kMenu), InputEnded);
}

}  // namespace
}  // namespace kestrane
