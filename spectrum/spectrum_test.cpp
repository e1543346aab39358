/*
 * Feeds keys to the workshop in a game directory of its own and checks what was written, what was
 * left alone and what the screen showed. Palette sets up the files, run_tool or visit runs the
 * tool, and run_of lists the expected writes, which with_changes lays over the starting bytes. The
 * colour levels are spelled out again here instead of being taken from the program's tables, so a
 * slip in those tables fails a test. With a usable palette the first Enter dismisses the welcome
 * screen; a run whose keys give out at a prompt comes back with `waiting` set.
 */
#include "spectrum/spectrum.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "files/game_files.h"
#include "testing/game_dir.h"
#include "testing/run_tool.h"
#include "testing/screen_rows.h"
#include "testing/test_console.h"
#include "testing/write_log.h"

namespace kestrane::spectrum {
namespace {

using namespace kestrane::testing;

// A game directory with a random VGA.PAC of a full palette's size and a different VGA.ORI.
struct Palette {
  GameDir dir;
  // 768 bytes are 256 colours of three levels. The two seeds differ so that a restored palette can
  // be told from an untouched one.
  Bytes pac = random_bytes(768, 41);
  Bytes ori = random_bytes(768, 42);
  Palette(const std::string& pac_name = "VGA.PAC", const std::string& ori_name = "VGA.ORI") {
    write_file(pac_name, pac);
    // An empty `ori_name` leaves the pristine copy out, for the test of a restore that has nothing
    // to copy.
    if (!ori_name.empty()) write_file(ori_name, ori);
  }
};

// Runs the workshop to its end on `keys`, every key read.
ToolRun visit(const std::string& keys) {
  ToolRun r = run_tool(keys, spectrum);
  EXPECT_FALSE(r.waiting) << keys;
  EXPECT_TRUE(r.all_read) << keys;
  return r;
}

// `bytes` at consecutive offsets from `offset`, as the writes should come.
std::vector<files::WriteRecord> run_of(std::uint64_t offset, const std::vector<int>& bytes) {
  std::vector<files::WriteRecord> records;
  records.reserve(bytes.size());
  // Counts up one offset per byte: from 0x180, the bytes 58 and 63 become 58 at 0x180 and 63 at
  // 0x181.
  for (int b : bytes) records.push_back({offset++, static_cast<std::uint8_t>(b)});
  return records;
}

// Each colour's six shades, red, green, blue, as the colour menus name them.
const std::vector<int> kShades[9] = {
    {58, 63, 11, 37, 60, 10, 18, 58, 10, 9, 44, 12, 8, 31, 15, 7, 30, 14},     // Green
    {58, 38, 0, 58, 24, 0, 58, 15, 0, 52, 14, 0, 47, 12, 0, 46, 11, 0},        // Orange
    {44, 60, 63, 25, 56, 63, 7, 51, 63, 3, 35, 56, 1, 22, 50, 0, 10, 44},      // Blue
    {63, 17, 17, 60, 17, 17, 58, 16, 16, 57, 8, 8, 54, 8, 8, 52, 7, 7},        // Red
    {63, 63, 21, 52, 52, 18, 47, 47, 16, 40, 40, 8, 36, 36, 7, 35, 35, 7},     // Yellow
    {21, 21, 40, 17, 17, 39, 16, 16, 38, 14, 14, 37, 13, 13, 34, 12, 12, 33},  // Dark Blue
    {63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 62, 62, 62, 61, 61, 61},  // White
    {60, 44, 63, 56, 25, 63, 51, 7, 63, 35, 3, 56, 22, 1, 50, 10, 0, 12},      // Purple
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                    // Black
};

// Every colour of every range, so that each of the eighteen levels of each colour is
// written somewhere: the ion cannon's range is the only one to reach levels 16 to 18.
TEST(SpectrumTest, EachWeaponRangeTakesEachColourInAscendingSingleByteWrites) {
  const struct {
    int range;  // the tool menu's number
    std::uint64_t offset;
    std::size_t bytes;
  } ranges[] = {{1, 0x180, 15}, {2, 0x18F, 15}, {3, 0x19E, 18}};
  for (const auto& r : ranges) {
    for (int colour = 1; colour <= 9; ++colour) {
      SCOPED_TRACE("range " + std::to_string(r.range) + " colour " + std::to_string(colour));
      // Random bytes afresh for each pair, so no byte can be right merely because an earlier
      // colour left it there.
      Palette p;
      auto listing = dir_listing();
      const ToolRun v = visit("\n" + std::to_string(r.range) + "\n" + std::to_string(colour) + "\n");
      const auto& shades = kShades[colour - 1];
      // The two laser ranges take the first 15 levels of a colour, five shades; the ion cannon
      // takes all 18.
      auto expected =
          run_of(r.offset, std::vector<int>(shades.begin(), shades.begin() + static_cast<std::ptrdiff_t>(r.bytes)));
      // Compares the writes one by one, so their order and their single-byte size count, not just
      // the final contents.
      EXPECT_EQ(v.writes, expected);
      // The expected file is the starting palette with only these bytes replaced, so a stray write
      // anywhere else fails too.
      EXPECT_TRUE(same_bytes(with_changes(p.pac, changes_of(expected)), read_file("VGA.PAC")));
      EXPECT_TRUE(same_bytes(p.ori, read_file("VGA.ORI")));
      EXPECT_EQ(dir_listing(), listing);
    }
  }
}

TEST(SpectrumTest, TheSameColourGivesTheEmpireAndTheRebelsTheSameBytes) {
  Palette p;
  visit("\n1\n5\n");
  visit("\n2\n5\n");
  Bytes after = read_file("VGA.PAC");
  ASSERT_EQ(after.size(), 768u);
  // The Empire's 15 bytes, 0x180 to 0x18E, against the Rebels', 0x18F to 0x19D.
  EXPECT_TRUE(std::equal(after.begin() + 0x180, after.begin() + 0x18F, after.begin() + 0x18F));
  // The two ranges touch, 0x180 + 15 being 0x18F, so one run of 30 bytes describes both visits.
  EXPECT_TRUE(same_bytes(
      with_changes(p.pac, changes_of(run_of(0x180, {63, 63, 21, 52, 52, 18, 47, 47, 16, 40, 40, 8, 36, 36, 7,
                                                    63, 63, 21, 52, 52, 18, 47, 47, 16, 40, 40, 8, 36, 36, 7}))),
      after));
}

TEST(SpectrumTest, EachEnvironmentRewritesTheBackdropAndTheEightColoursAfterIt) {
  const std::vector<int> normspace = {9,  11, 20, 11, 12, 23, 13, 13, 27, 15, 15, 31,
                                      19, 19, 34, 24, 24, 37, 30, 30, 40, 37, 37, 44};
  // Black Hole and Antimatter Zone must overwrite the eight following colours with zeros, not
  // leave them as they were; over a random palette the difference shows.
  const std::vector<int> zeros(24, 0);
  const struct {
    int choice;
    std::vector<int> backdrop;
    // A reference, so `normspace` and `zeros` have to be declared before the table and outlive it.
    const std::vector<int>& after;
  } cases[] = {
      {1, {33, 25, 53}, normspace}, {2, {18, 5, 5}, normspace}, {3, {9, 9, 9}, normspace},
      {4, {0, 0, 0}, zeros},        {5, {63, 63, 63}, zeros},   {6, {0, 0, 0}, normspace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("environment " + std::to_string(c.choice));
    Palette p;
    auto listing = dir_listing();
    const ToolRun v = visit("\n4\n" + std::to_string(c.choice) + "\n");
    std::vector<int> bytes = c.backdrop;
    bytes.insert(bytes.end(), c.after.begin(), c.after.end());
    // Three backdrop bytes and 24 after them fill 0x225 to 0x23F.
    auto expected = run_of(0x225, bytes);
    EXPECT_EQ(v.writes, expected);
    EXPECT_TRUE(same_bytes(with_changes(p.pac, changes_of(expected)), read_file("VGA.PAC")));
    EXPECT_EQ(dir_listing(), listing);
  }
}

TEST(SpectrumTest, APaletteThatEndsRightAfterTheSpaceColoursIsLongEnough) {
  GameDir dir;
  // 0x240 is 576 bytes, the least the workshop accepts; the last byte it writes, at 0x23F, is then
  // the last of the file. One byte less is refused, as the "short" case of the unusable palettes
  // shows.
  Bytes pac = random_bytes(0x240, 43);
  write_file("VGA.PAC", pac);
  visit("\n4\n5\n");
  Changes antimatter = {{0x225, 63}, {0x226, 63}, {0x227, 63}};
  // Choice 5 is the Antimatter Zone: a backdrop of three 63s, then zeros up to the end of the
  // file.
  for (std::uint64_t offset = 0x228; offset <= 0x23F; ++offset) antimatter[offset] = 0;
  EXPECT_TRUE(same_bytes(with_changes(pac, antimatter), read_file("VGA.PAC")));
}

// The answers lie just outside each menu's limits, 0 and 7 for a menu of six or 0 and 10 for the
// nine colours, with a letter and a negative number besides.
TEST(SpectrumTest, OutOfRangeAnswersPauseAndShowTheSameMenuAgainWritingNothing) {
  const struct {
    std::string to_menu;  // keys that reach the menu
    std::string answer;
  } cases[] = {
      {"\n", "0"},     {"\n", "7"},    {"\n", "x"},    {"\n1\n", "0"}, {"\n1\n", "10"},
      {"\n2\n", "10"}, {"\n3\n", "0"}, {"\n4\n", "0"}, {"\n4\n", "7"}, {"\n4\n", "-1"},
  };
  for (const auto& c : cases) {
    // substr(1) drops the leading Enter, which would otherwise break the trace line.
    SCOPED_TRACE("after " + c.to_menu.substr(1) + " answer " + c.answer);
    Palette p;
    auto listing = dir_listing();
    // Stops at the menu with its keys used up, which gives the screen to compare with after the
    // bad answer.
    const ToolRun first = run_tool(c.to_menu, spectrum);
    EXPECT_TRUE(first.waiting);

    // The first Enter ends the answer, the second dismisses the pause after the message; the run
    // must then be waiting at the menu again.
    const ToolRun again = run_tool(c.to_menu + c.answer + "\n\n", spectrum);
    EXPECT_TRUE(again.waiting) << "waits at the menu";
    EXPECT_NE(again.log.find(">>>" + c.answer + "\nOutside of limits!  Enter again.\n\n" + kPause), std::string::npos)
        << again.log;
    // The log has shown the message, so an equal screen means that it was cleared away before the
    // menu was drawn again.
    EXPECT_EQ(screen_text(again.screen), screen_text(first.screen)) << "the same menu from a clear screen";
    EXPECT_TRUE(first.writes.empty());
    EXPECT_TRUE(again.writes.empty());
    EXPECT_TRUE(same_bytes(p.pac, read_file("VGA.PAC")));
    EXPECT_EQ(dir_listing(), listing);
  }
}

TEST(SpectrumTest, ExitChangesNothing) {
  Palette p;
  auto listing = dir_listing();
  const ToolRun v = visit("\n6\n");
  EXPECT_TRUE(v.writes.empty());
  EXPECT_TRUE(same_bytes(p.pac, read_file("VGA.PAC")));
  EXPECT_TRUE(same_bytes(p.ori, read_file("VGA.ORI")));
  EXPECT_EQ(dir_listing(), listing);
}

// Mixed spellings of the two names check that the files are found whatever their case, and that
// the live palette keeps the name it had.
TEST(SpectrumTest, RestoreCopiesThePristinePaletteOverTheLiveOneWhateverTheCase) {
  const struct {
    const char* pac;
    const char* ori;
  } cases[] = {{"VGA.PAC", "VGA.ORI"}, {"vga.pac", "vga.ori"}, {"Vga.Pac", "VGA.ori"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pac);
    Palette p(c.pac, c.ori);
    auto listing = dir_listing();
    const std::string shown = visit("\n5\n").log;
    // Read under the name it was created with: a copy written as VGA.PAC beside vga.pac would
    // leave this file unchanged and also alter the listing.
    EXPECT_TRUE(same_bytes(p.ori, read_file(c.pac)));
    EXPECT_TRUE(same_bytes(p.ori, read_file(c.ori)));
    EXPECT_EQ(dir_listing(), listing) << "no second palette, no temporary file left";
    // The search starts at the answer because the welcome screen's own pause stands earlier in the
    // log.
    EXPECT_EQ(shown.find(kPause, shown.find(">>>5")), std::string::npos) << "no message";
  }
}

TEST(SpectrumTest, RestoreWithoutThePristineCopySaysSoAndLeavesThePaletteAsItWas) {
  Palette p("VGA.PAC", "");
  auto listing = dir_listing();
  // Without a last Enter the run must stop at the message; the visit further down repeats the
  // choice with that Enter and must end.
  const ToolRun r = run_tool("\n5\n", spectrum);
  EXPECT_TRUE(r.waiting) << "waits for Enter";
  // Of the three newlines after the 5, the first echoes the Enter and the other two are printed by
  // report().
  EXPECT_NE(r.log.find(">>>5\n\n\n The colors could not be restored:\n VGA.ORI cannot be opened: no such "
                       "file.\n Kestrane works on the files of the directory it is started in:\n start it in "
                       "the game's directory (kestrane --find looks for it).\n VGA.PAC was not replaced.\n Nothing was "
                       "changed.\n\n" +
                       kPause),
            std::string::npos)
      << r.log;
  visit("\n5\n\n");
  EXPECT_TRUE(same_bytes(p.pac, read_file("VGA.PAC")));
  EXPECT_EQ(dir_listing(), listing);
}

TEST(SpectrumTest, AFailedRestoreSaysWhyAndLeavesThePaletteAsItWas) {
  Palette p;
  auto listing = dir_listing();
  // With no write allowed the copy fails at once. The live palette must still hold its old bytes,
  // as a replacement made in place could not promise.
  const ToolRun r = run_tool("\n5\n\n", spectrum, {.writes_allowed = 0});
  EXPECT_FALSE(r.waiting);
  EXPECT_TRUE(r.all_read);
  const std::string& shown = r.log;
  EXPECT_NE(shown.find(">>>5\n\n\n The colors could not be restored:\n VGA.PAC cannot be replaced: input/output "
                       "error.\n VGA.PAC was not replaced.\n Nothing was changed.\n\n" +
                       kPause),
            std::string::npos)
      << shown;
  EXPECT_TRUE(same_bytes(p.pac, read_file("VGA.PAC")));
  EXPECT_EQ(dir_listing(), listing);
}

// Sets up a palette `name` that cannot be changed, then expects `message`, a wait for Enter, and nothing written.
void expect_unusable(const std::string& name, const std::function<void()>& make, const std::string& message) {
  GameDir dir;
  Bytes ori = random_bytes(768, 42);
  write_file("VGA.ORI", ori);
  // Runs after VGA.ORI is written and before the listing is taken, so whatever it creates counts
  // as the starting state.
  make();
  auto listing = dir_listing();
  // The palette may be missing or be a directory; both count as empty contents, so one comparison
  // before and after serves each case.
  auto contents = [&] { return std::filesystem::is_regular_file(name) ? read_file(name) : Bytes{}; };
  Bytes pac = contents();

  const ToolRun t = run_tool("", spectrum);
  EXPECT_TRUE(t.waiting) << "waits for Enter";
  // report() moves two rows down from the top of the cleared screen, so the message begins on row
  // 3.
  int row = 3;
  // Splits the message at each "\n\r ", three characters long, and expects one piece per row. `to`
  // starts at 0 only to let the loop begin. The step runs once more after the last piece, leaving
  // `row` on the line below the message: three pieces fill rows 3 to 5 and `row` ends as 6.
  for (std::size_t from = 0, to = 0; to != std::string::npos; from = to + 3, ++row) {
    to = message.find("\n\r ", from);
    EXPECT_EQ(row_text(t.screen, row), " " + message.substr(from, to == std::string::npos ? to : to - from));
    EXPECT_EQ(row_colors(t.screen, row)[1], 'c');
  }
  // The closing line that nothing_changed() adds stands right below the message, and the pause two
  // rows further down.
  EXPECT_EQ(row_text(t.screen, row), " Nothing was changed.");
  EXPECT_EQ(row_text(t.screen, row + 2), kPause);
  // The palette is opened before the welcome is shown, so no part of that screen may appear.
  EXPECT_EQ(t.log.find("Visible Spectrum"), std::string::npos);

  // A second run with the Enter: it must dismiss the message and end the visit without going on to
  // the menus.
  const ToolRun enter = visit("\n");
  EXPECT_TRUE(t.writes.empty());
  EXPECT_TRUE(enter.writes.empty());
  EXPECT_EQ(dir_listing(), listing);
  EXPECT_TRUE(same_bytes(ori, read_file("VGA.ORI")));
  EXPECT_TRUE(same_bytes(pac, contents()));
}

TEST(SpectrumTest, AnUnusablePaletteIsReportedAndNothingIsWritten) {
  const struct {
    const char* what;
    const char* name;
    std::function<void()> make;
    std::string message;
  } cases[] = {
      {"missing", "VGA.PAC", [] {},
       "VGA.PAC cannot be opened for changes: no such file.\n\r Kestrane works on the files of the directory it is "
       "started in:\n\r start it in the game's directory (kestrane --find looks for it)."},
      {"a directory", "VGA.PAC", [] { std::filesystem::create_directory("VGA.PAC"); },
       "VGA.PAC cannot be opened for changes: it is a directory."},
      {"short", "VGA.PAC", [] { write_file("VGA.PAC", random_bytes(0x23F, 41)); },
       "VGA.PAC cannot be opened for changes: it is too short (575 bytes)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_unusable(c.name, c.make, c.message);
  }
}

// The lower-case name also checks that the message names the file as the directory holds it.
TEST(SpectrumTest, AReadOnlyPaletteIsReportedAndNothingIsWritten) {
  expect_unusable(
      "vga.pac",
      [] {
        write_file("vga.pac", random_bytes(768, 41));
        ::chmod("vga.pac", 0444);
      },
      "vga.pac cannot be opened for changes: it is marked read-only.");
}

TEST(SpectrumTest, AFailedWriteIsReportedAndStopsTheChange) {
  Palette p;
  // Five writes succeed and the sixth fails, in the middle of the second shade.
  const ToolRun r = run_tool("\n1\n1\n", spectrum, {.writes_allowed = 5});
  EXPECT_TRUE(r.waiting) << "waits for Enter";
  EXPECT_NE(r.log.find(">>>1\n\n\n Writing VGA.PAC failed: input/output error.\n The change is incomplete: "
                       "choose it again, or restore all colors.\n\n" +
                       kPause),
            std::string::npos)
      << r.log;
  // Green's first five levels, at 0x180 to 0x184, stay in the file: a failed change is not rolled
  // back, and the message has to say so.
  auto written = run_of(0x180, {58, 63, 11, 37, 60});
  EXPECT_EQ(r.writes, written);
  EXPECT_TRUE(same_bytes(with_changes(p.pac, changes_of(written)), read_file("VGA.PAC")));
}

TEST(SpectrumTest, AFailedFlushIsReportedAfterTheChangeAndWaitsForEnter) {
  Palette p;
  auto listing = dir_listing();
  // The last Enter is for the message. Had no message paused the visit, that key would be left
  // over and `all_read` would be false.
  const ToolRun r = run_tool("\n1\n4\n\n", spectrum, {.flushes_fail = true});
  EXPECT_FALSE(r.waiting);
  EXPECT_TRUE(r.all_read) << "waits for Enter";
  EXPECT_NE(r.log.find(">>>4\n\n\n VGA.PAC may not have been saved: input/output error.\n\n" + kPause),
            std::string::npos)
      << r.log;
  // Every byte was written; only the flush on closing failed.
  const auto& red = kShades[3];
  // The Empire's range is 15 bytes long, so the sixth shade of red is left off.
  auto written = run_of(0x180, std::vector<int>(red.begin(), red.begin() + 15));
  EXPECT_EQ(r.writes, written);
  EXPECT_TRUE(same_bytes(with_changes(p.pac, changes_of(written)), read_file("VGA.PAC")));
  EXPECT_TRUE(same_bytes(p.ori, read_file("VGA.ORI")));
  EXPECT_EQ(dir_listing(), listing);
}

TEST(SpectrumTest, TheWelcomeScreenCellByCell) {
  Palette p;
  const ToolRun t = run_tool("", spectrum);
  EXPECT_TRUE(t.waiting);
  // Rows follow from the newlines printed: five from row 1 put the title on row 6, two more the
  // name on row 8, and two and four more the greeting on row 14.
  expect_screen(t.screen, {
                              row(6, '9', pad(20) + "Visible Spectrum Management Facility"),
                              row(8, '4', pad(17) + "Tavrin, Head Engineer"),
                              row(14, 'f', "   Hello, sir.  This is the right place to switch your filters for"),
                              row(15, 'f', "   the visible spectrum...we will be glad to make your desired changes."),
                              row(23, '7', kPause),  // the pause keeps the colour of the cleared screen
                          });
}

TEST(SpectrumTest, TheToolMenuAndAColourMenuCellByCell) {
  Palette p;
  const ToolRun t = run_tool("\n", spectrum);
  EXPECT_TRUE(t.waiting);
  expect_screen(t.screen, {
                              row(4, 'c', " Please choose a number:"), row(7, '9', " (1)  Change Empire Laser Color."),
                              row(8, '9', " (2)  Change Rebel Laser / Concussion Missile Color."),
                              row(9, '9', " (3)  Change Ion Cannon / Proton Torpedo Color."),
                              row(10, '9', " (4)  Change Mission Environment."),
                              row(11, '9', " (5)  Restore all colors to normal."),
                              row(12, '9', " (6)  Exit the Visible Spectrum Management Facility."),
                              row(14, '9', pad(55) + ">>>"),  // "\n" alone keeps the column
                          });
  // The 55 columns before the prompt and its three characters put the cursor in column 59, counted
  // from 1.
  EXPECT_EQ(t.screen.cursor_x(), 59);
  EXPECT_EQ(t.screen.cursor_y(), 14);

  const struct {
    const char* choice;
    std::vector<std::string> heading;
  } menus[] = {
      {"1", {" AVAILABLE COLORS FOR THE EMPIRE LASERS (normal is green):"}},
      {"2", {" AVAILABLE COLORS FOR THE REBEL LASERS / CONCUSSION MISSILES", " (normal is orange):"}},
      {"3", {" AVAILABLE COLORS FOR THE ION CANNON / PROTON TORPEDOES", " (normal is blue):"}},
  };
  const char* names[] = {"Green", "Orange", "Blue", "Red", "Yellow", "Dark Blue", "White", "Purple", "Black"};
  for (const auto& m : menus) {
    SCOPED_TRACE(m.choice);
    const ToolRun c = run_tool(std::string("\n") + m.choice + "\n", spectrum);
    EXPECT_TRUE(c.waiting);
    std::vector<ScreenRow> rows;
    // Each heading starts with one newline, so its first line is on row 2. The two-line headings
    // push everything below them down by one row.
    int y = 2;
    for (const auto& h : m.heading) rows.push_back(row(y++, '4', h));
    ++y;  // the heading ends one row down, then the list starts on a new row
    for (int i = 0; i < 9; ++i) rows.push_back(row(y++, 'c', " (" + std::to_string(i + 1) + ") " + names[i] + "."));
    // `y` already points past the last colour, so raising it first leaves a blank row: for the
    // Empire the list ends on row 12 and the question stands on row 14.
    rows.push_back(row(++y, 'd', " What color would you like? (1-9)"));
    rows.push_back(row(++y, 'd', pad(36) + ">>>"));
    expect_screen(c.screen, rows);
    // The question is 36 columns wide with its trailing spaces, and the prompt's three characters
    // follow it.
    EXPECT_EQ(c.screen.cursor_x(), 40);
    EXPECT_EQ(c.screen.cursor_y(), y);
  }
}

TEST(SpectrumTest, TheEnvironmentMenu) {
  Palette p;
  const ToolRun t = run_tool("\n4\n", spectrum);
  EXPECT_TRUE(t.waiting);
  // The prompt is indented by 54 columns because the newline before it keeps the column where the
  // question, trailing spaces included, ended.
  expect_screen(t.screen, {
                              row(2, '4', " AVAILABLE SPACE ENVIRONMENTS:"),
                              row(4, 'c', " (1) Blue Nebula."),
                              row(5, 'c', " (2) Red Gas Cloud."),
                              row(6, 'c', " (3) Gray Dust Cloud."),
                              row(7, 'c', " (4) Black Hole."),
                              row(8, 'c', " (5) Antimatter Zone."),
                              row(9, 'c', " (6) Normal Space."),
                              row(11, 'd', " What environment would you like to fight in? (1-6)"),
                              row(12, 'd', pad(54) + ">>>"),
                          });
}

}  // namespace
}  // namespace kestrane::spectrum
