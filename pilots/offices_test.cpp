/*
 * Plays whole sessions of the records office from one string of typed answers and checks the
 * writes in order, the pilot file left on disk and the text or cells shown. Each session test
 * writes a MAREK.PLT of random bytes with a chosen status and rank, so a stray write shows up
 * against the bytes it started from. An answer string opens with the pilot's name and "n", then
 * gives an office number and an entry number, and 7 at the office menu leaves. A string that ends
 * sooner leaves the run waiting, which is how a menu or greeting is held on the screen for
 * comparison.
 */
#include "pilots/offices.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pilots/records_office.h"
#include "testing/game_dir.h"
#include "testing/run_tool.h"
#include "testing/screen_rows.h"
#include "testing/test_console.h"

namespace kestrane::pilots {
namespace {

using namespace kestrane::testing;
using files::WriteRecord;

// One choice in one office and the writes it must cause, in order. An empty list stands for an
// exit entry.
struct EntryCase {
  int office, entry;
  std::vector<WriteRecord> writes;
};

// Offsets and values are written out as numbers instead of being read from the office tables, so a
// changed table shows as a failing case. Entry 12 of office 1 expects the grade at 0x011 before
// the five medals, because the writes are compared in order.
std::vector<EntryCase> every_entry() {
  std::vector<EntryCase> cases = {
      {1, 1, {{0x00A, 1}}},
      {1, 2, {{0x00B, 1}}},
      {1, 3, {{0x00C, 1}}},
      {1, 4, {{0x00D, 1}}},
      {1, 5, {{0x00E, 1}}},
      {1, 6, {{0x011, 1}}},
      {1, 7, {{0x011, 2}}},
      {1, 8, {{0x011, 3}}},
      {1, 9, {{0x011, 4}}},
      {1, 10, {{0x011, 5}}},
      {1, 11, {{0x011, 6}}},
      {1, 12, {{0x011, 6}, {0x00A, 1}, {0x00B, 1}, {0x00C, 1}, {0x00D, 1}, {0x00E, 1}}},
      {1, 13, {}},
      {3, 1, {{0x086, 8}}},
      {3, 2, {{0x087, 8}}},
      {3, 3, {{0x088, 8}}},
      {3, 4, {{0x086, 8}, {0x087, 8}, {0x088, 8}}},
      {3, 5, {}},
      {4, 1, {{0x003, 0}}},
      {4, 2, {{0x003, 1}}},
      {4, 3, {{0x003, 2}}},
      {4, 4, {{0x003, 3}}},
      {4, 5, {{0x003, 4}}},
      {4, 6, {{0x003, 5}}},
      {4, 7, {}},
      {5, 1, {{0x008, 0x00}, {0x009, 0x00}}},
      {5, 2, {{0x008, 0x00}, {0x009, 0x50}}},
      {5, 3, {{0x008, 0x00}, {0x009, 0x80}}},
      {5, 4, {{0x008, 0x00}, {0x009, 0xF0}}},
      {5, 5, {{0x008, 0xFF}, {0x009, 0xFF}}},
      {5, 6, {}},
  };
  // Battle patches: X-wing 1-6 at 0x220, Y-wing 7-12 at 0x230, A-wing 13-18 at 0x240.
  std::vector<WriteRecord> all;
  for (int e = 1; e <= 18; ++e) {
    // Each craft has its own base: entry 6 gives 0x220 + 6 - 1 = 0x225, entry 7 starts again at
    // 0x230, and entry 18 gives 0x240 + 18 - 13 = 0x245.
    const auto offset = static_cast<std::uint64_t>((e <= 6 ? 0x220 + e - 1 : e <= 12 ? 0x230 + e - 7 : 0x240 + e - 13));
    cases.push_back({2, e, {{offset, 1}}});
    all.push_back({offset, 1});
  }
  // The group entry must write the same 18 bytes as the single entries, in entry order.
  cases.push_back({2, 19, all});
  cases.push_back({2, 20, {}});
  return cases;
}

// Each case gets a new directory and file, so bytes stored by one entry cannot hide a write that
// another one lacks.
TEST(OfficesTest, EveryEntryOfEveryOfficeWritesExactlyItsBytesInOrder) {
  for (const EntryCase& c : every_entry()) {
    GameDir dir;
    // The seed differs for each case, since entries run from 1 to 20: office 2 entry 20 gives 360
    // and office 3 entry 1 gives 361.
    const Bytes before = pilot_bytes(0, 2, 300 + static_cast<std::uint32_t>(c.office * 20 + c.entry));
    write_file("MAREK.PLT", before);
    ToolRun r =
        run_tool("marek\nn\n" + std::to_string(c.office) + "\n" + std::to_string(c.entry) + "\n7\n", records_office);
    const std::string which = "office " + std::to_string(c.office) + " entry " + std::to_string(c.entry);
    EXPECT_FALSE(r.waiting) << which;
    EXPECT_EQ(r.writes, c.writes) << which;
    // The write list alone does not show what reached the disk, so the file is also compared whole
    // with the starting bytes plus the expected changes.
    EXPECT_TRUE(same_bytes(with_changes(before, changes_of(c.writes)), read_file("MAREK.PLT"))) << which;
    const std::string menu_exit = "(7) Exit from Administrative Offices.";
    // Two different positions mean the menu was shown at least twice, before the office and after
    // the entry. If the line were missing, both searches would give npos and the check would fail
    // too.
    EXPECT_NE(r.log.rfind(menu_exit), r.log.find(menu_exit)) << which << ": the office menu again, at once";
  }
}

// A report names what an entry stores by the words of its line: each single entry's
// words, wherever its line puts it, in one column or in three; the group and exit entries
// have none.
TEST(OfficesTest, EachSingleEntrysWordsAreThoseOfItsLine) {
  const struct {
    OfficeId office;
    // Counted from 1, as typed; 0 is no entry and must give empty words.
    std::size_t entry;
    const char* words;
  } cases[] = {
      {OfficeId::kAwards, 1, "The Corellian Cross."},
      {OfficeId::kAwards, 6, "The Kalidor Crescent."},
      {OfficeId::kAwards, 9, "Silver Scimitar to the K.C."},
      {OfficeId::kAwards, 11, "Diamond Eyes to the K.C."},
      {OfficeId::kAwards, 12, ""},
      {OfficeId::kBattlePatches, 1, "X-wing Mission 1."},
      {OfficeId::kBattlePatches, 7, "Y-wing Mission 1."},
      {OfficeId::kBattlePatches, 10, "Y-wing Mission 4."},
      {OfficeId::kBattlePatches, 13, "A-wing Mission 1."},
      {OfficeId::kBattlePatches, 18, "A-wing Mission 6."},
      {OfficeId::kBattlePatches, 19, ""},
      {OfficeId::kFlightBadges, 3, "A-Wing Flight Badge."},
      {OfficeId::kPromotions, 1, "Flight Cadet."},
      {OfficeId::kPromotions, 6, "General."},
      {OfficeId::kPromotions, 7, ""},
      {OfficeId::kSkillLevel, 5, "Top Ace."},
      {OfficeId::kSkillLevel, 0, ""},
  };
  // The words still carry their full stop here; the pilot report takes it off itself.
  for (const auto& c : cases)
    EXPECT_EQ(entry_words(office(c.office), c.entry), c.words) << office(c.office).menu << " " << c.entry;
}

// Stores grades 6, 3, 6 and 2 in turn at the one byte 0x011, the third as part of the group entry.
TEST(OfficesTest, ALaterKalidorGradeReplacesTheEarlierOneEvenWhenLower) {
  GameDir dir;
  const Bytes before = pilot_bytes(0, 2, 20);
  write_file("MAREK.PLT", before);
  // In the awards office the answer for a grade is the grade plus 5: 11 stores 6, 8 stores 3 and 7
  // stores 2.
  ToolRun r = run_tool("marek\nn\n1\n11\n1\n8\n1\n12\n1\n7\n7\n", records_office);
  // The repeated offset makes the order matter: applied in this order the changes leave 2 at
  // 0x011.
  const std::vector<WriteRecord> expected = {{0x011, 6}, {0x011, 3}, {0x011, 6}, {0x00A, 1}, {0x00B, 1},
                                             {0x00C, 1}, {0x00D, 1}, {0x00E, 1}, {0x011, 2}};
  EXPECT_EQ(r.writes, expected);
  EXPECT_TRUE(same_bytes(with_changes(before, changes_of(expected)), read_file("MAREK.PLT")));
  EXPECT_EQ(read_file("MAREK.PLT")[0x011], 2);
}

// The rank shown is the one just written, from the value written: the office menu and
// the greetings after a promotion name the new rank, and only the rank byte changes.
TEST(OfficesTest, APromotionIsShownAtOnceInTheMenuAndEveryGreeting) {
  GameDir dir;
  const Bytes before = pilot_bytes(0, 2, 21);
  write_file("MAREK.PLT", before);
  // Entry 6 stores rank 5, and the answers then run out inside office 1, so its greeting is still
  // on the screen.
  ToolRun r = run_tool("marek\nn\n4\n6\n1\n", records_office);
  EXPECT_TRUE(r.waiting) << "waiting in the Military Awards Office";
  EXPECT_EQ(r.writes, (std::vector<WriteRecord>{{0x003, 5}}));
  EXPECT_TRUE(same_bytes(with_changes(before, {{0x003, 5}}), read_file("MAREK.PLT")));
  const std::string& log = r.log;
  // The pilot starts as a Lieutenant, and the text before the promotion may rightly say so. The
  // searches below therefore start at the last line of the promotions menu.
  const std::size_t promoted = log.find("(7) Exit the Pilot Promotions Office.");
  ASSERT_NE(promoted, std::string::npos);
  EXPECT_NE(log.find("PILOT: General Marek", promoted), std::string::npos);
  EXPECT_EQ(log.find("Lieutenant", promoted), std::string::npos);
  EXPECT_EQ(row_text(r.screen, 5), " Well, if it isn't General Marek.  Which award were you");

  // Promoted again, and then an exit from the office that writes nothing: the last rank written stands.
  ToolRun again = run_tool("marek\nn\n4\n4\n4\n7\n2\n", records_office);
  // This run starts from the General stored by the first one. Entry 4 stores 3, since ranks count
  // from 0, and the exit entry 7 adds no write.
  EXPECT_EQ(again.writes, (std::vector<WriteRecord>{{0x003, 3}}));
  EXPECT_EQ(row_text(again.screen, 5), " Captain Marek, it's great to see you again!  Which patch");
}

// Both runs share one file, so the declining run must come first: its check that nothing changed
// also gives the second run its known starting bytes.
TEST(OfficesTest, TheCutsceneOfficeCreditsTheFirstThreeToursOnYesOnly) {
  GameDir dir;
  const Bytes before = pilot_bytes(0, 2, 22);
  write_file("MAREK.PLT", before);
  {
    // Declines twice, once with "n" and once with an empty line, so pressing Enter alone must not
    // count as yes.
    ToolRun r = run_tool("marek\nn\n6\nn\n6\n\n7\n", records_office);
    EXPECT_FALSE(r.waiting);
    EXPECT_TRUE(r.writes.empty());
    EXPECT_EQ(r.log.find("You have just been given credit"), std::string::npos);
    EXPECT_TRUE(same_bytes(before, read_file("MAREK.PLT")));
  }
  {
    ToolRun r = run_tool("marek\nn\n6\ny\n", records_office);
    EXPECT_TRUE(r.waiting) << "waiting for Enter";
    // The current tour becomes 3, which is the fourth counted from 0. Tours 1 to 3 get state 3 and
    // next missions 13, 13 and 14, while the fourth tour's own bytes at 0x2E3 and 0x2F3 are left
    // alone.
    const std::vector<WriteRecord> expected = {{0x280, 3},  {0x2E0, 3},  {0x2E1, 3}, {0x2E2, 3},
                                               {0x2F0, 13}, {0x2F1, 13}, {0x2F2, 14}};
    EXPECT_EQ(r.writes, expected);
    EXPECT_TRUE(same_bytes(with_changes(before, changes_of(expected)), read_file("MAREK.PLT")));
    const Screen& s = r.screen;
    // The question follows the office menu on the same screen, which the message scrolls by five rows.
    EXPECT_EQ(row_text(s, 1), " Please choose a number:");
    // The prompt stands on row 15 when the menu is first drawn, so after five rows of scrolling it
    // is on row 10, with the typed 6 behind it.
    EXPECT_EQ(row_text(s, 10), pad(41) + ">>>6");
    EXPECT_EQ(row_text(s, 13), " Welcome.  Would you like to receive credit for all TODs,");
    EXPECT_EQ(row_colors(s, 13), in('f', row_text(s, 13)));
    EXPECT_EQ(row_text(s, 14), " thereby gaining access to all cutscenes?  (Y/N)y");
    const std::string credit = " You have just been given credit for all";
    EXPECT_EQ(row_text(s, 17), credit);
    EXPECT_EQ(row_colors(s, 17), in('f', credit));
    EXPECT_EQ(row_text(s, 18), " Tours of Duty and may view all cutscenes.");
    EXPECT_EQ(row_text(s, 25), " (press the ENTER key to continue...)");
  }
}

TEST(OfficesTest, AnswersThatAreNoEntryShowTheOfficeMenuAgainWithNothingWritten) {
  GameDir dir;
  const Bytes before = pilot_bytes(0, 2, 23);
  write_file("MAREK.PLT", before);
  // 0, 8, x and -1 are refused at the office menu. Each later pair enters an office and gives an
  // answer just outside its entries or no valid number, such as 14 where the last entry is 13, and
  // the final 7 leaves.
  ToolRun r = run_tool("marek\nn\n0\n8\nx\n-1\n1\n0\n1\n14\n2\n21\n3\nabc\n4\n-4\n5\n7\n7\n", records_office);
  EXPECT_FALSE(r.waiting);
  EXPECT_TRUE(r.all_read);
  EXPECT_TRUE(r.writes.empty());
  EXPECT_TRUE(same_bytes(before, read_file("MAREK.PLT")));
  std::size_t menus = 0;
  const std::string& log = r.log;
  // Starting one character past the last match keeps the loop moving forward and counts each
  // heading once.
  for (std::size_t at = log.find("Pilot Records Correction Offices:"); at != std::string::npos;
       at = log.find("Pilot Records Correction Offices:", at + 1))
    ++menus;
  // One menu at the start, four after the refused office numbers and six after the offices entered
  // make 11.
  EXPECT_EQ(menus, 11u);
  EXPECT_EQ(log.find("Outside of limits"), std::string::npos);
}

TEST(OfficesTest, TheOfficeMenuCellByCell) {
  GameDir dir;
  write_file("MAREK.PLT", pilot_bytes(0, 4, 24));
  ToolRun r = run_tool("marek\nn\n", records_office);
  // This row has two colours, one for the label and one for the rank and name, so its colours are
  // given in two parts.
  const std::string pilot = " PILOT: Commander Marek";
  expect_screen(r.screen, {
                              row(2, 'e', pad(18) + "Pilot Records Correction Offices:"),
                              {4, pilot, in('2', " PILOT:") + in('9', " Commander Marek")},
                              row(6, 'c', " Please choose a number:"),
                              row(7, 'c', " (1) Military Awards Office."),
                              row(8, 'c', " (2) Battle Patch Office."),
                              row(9, 'c', " (3) Flight Badge Office."),
                              row(10, 'c', " (4) Promotions Office."),
                              row(11, 'c', " (5) Pilot Status Office."),
                              row(12, 'c', " (6) T.O.D. Cutscene Office."),
                              row(13, 'd', " (7) Exit from Administrative Offices."),
                              row(15, 'd', pad(41) + ">>>"),
                          });
  EXPECT_EQ(r.screen.window_top(), 1);
}

TEST(OfficesTest, TheBattlePatchOfficeCellByCell) {
  GameDir dir;
  write_file("MAREK.PLT", pilot_bytes(0, 5, 25));
  ToolRun r = run_tool("marek\nn\n2\n", records_office);
  const std::string greeting = " General Marek, it's great to see you again!  Which patch";
  // Entries run down the columns, six to each, so row 10 holds 1, 7 and 13. One-digit numbers get
  // an extra space before them to keep the closing brackets in line.
  expect_screen(r.screen,
                {
                    row(3, 'e', pad(21) + "Historic Mission Battle Patch Office"),
                    row(5, 'f', greeting),
                    row(6, 'f', " were you supposed to have received?"),
                    row(9, 'c', " Please choose a number:"),
                    row(10, 'c', " (1) X-wing Mission 1.      (7) Y-wing Mission 1.     (13) A-wing Mission 1."),
                    row(11, 'c', " (2) X-wing Mission 2.      (8) Y-wing Mission 2.     (14) A-wing Mission 2."),
                    row(12, 'c', " (3) X-wing Mission 3.      (9) Y-wing Mission 3.     (15) A-wing Mission 3."),
                    row(13, 'c', " (4) X-wing Mission 4.     (10) Y-wing Mission 4.     (16) A-wing Mission 4."),
                    row(14, 'c', " (5) X-wing Mission 5.     (11) Y-wing Mission 5.     (17) A-wing Mission 5."),
                    row(15, 'c', " (6) X-wing Mission 6.     (12) Y-wing Mission 6.     (18) A-wing Mission 6."),
                    row(17, 'd', "(19) Award all the Battle Patches."),
                    row(18, 'd', "(20) Exit the Historic Mission Battle Patch Office."),
                    row(19, 'd', pad(55) + ">>>"),
                });
}

TEST(OfficesTest, EachOfficeGreetsThePilotByRankAndName) {
  GameDir dir;
  write_file("MAREK.PLT", pilot_bytes(0, 0, 26));
  // Enters offices 1, 3, 4 and 5 and leaves each by its exit entry: 13, 5, 7 and 6. Nothing is
  // stored, so the rank stays Flight Cadet throughout.
  ToolRun r = run_tool("marek\nn\n1\n13\n3\n5\n4\n7\n5\n6\n7\n", records_office);
  // The log still holds the text of offices already left. Texts are matched with their line breaks
  // and trailing spaces, such as the one after "were you", so trimming a line fails the test.
  const std::string& log = r.log;
  // Each text of the list is one screen's run of lines, its literals joined on purpose.
  // NOLINTBEGIN(bugprone-suspicious-missing-comma)
  for (const std::string& text : std::vector<std::string>{
           "                           Military Awards Office\n\n Well, if it isn't Flight Cadet Marek.  Which award "
           "were you\n supposed to have received?\n\n\n  Please choose a number:\n  (1) The Corellian Cross.",
           " (11) Diamond Eyes to the K.C.\n (12) Receive ALL awards.\n (13) Exit the Military Awards Office.\n" +
               pad(43) + ">>> 13",
           "                        Flight Badge Awards Office\n\n Good day, Flight Cadet Marek.  Which flight badge "
           "were you \n supposed to have received?\n\n\n Please choose a number:\n (1) X-Wing Flight Badge.",
           " (4) All three flight badges.\n (5) Exit the Flight Badge Awards Office.\n" + pad(46) + ">>>5",
           "                          Pilot Promotions Office\n\n Nice to see you again, Flight Cadet Marek.  I "
           "understand\n there's been a problem with the paperwork for your promotion.\n What rank did Mon Mothma "
           "give you?\n\n\n Please choose a number:\n (1) Flight Cadet.",
           " (6) General.\n (7) Exit the Pilot Promotions Office.\n" + pad(43) + ">>>7",
           "                           Pilot Skill Level Office\n\n What a surprise!  A visit from Flight Cadet "
           "Marek!  \n I've been told there's a change in your status.\n What is your new skill level, anyway?\n\n\n "
           "Please choose a number:\n (1) Rookie.",
           " (5) Top Ace.\n (6) Exit the Pilot Skill Level Office.\n" + pad(44) + ">>>6"})
    EXPECT_NE(log.find(text), std::string::npos) << text;
  // NOLINTEND(bugprone-suspicious-missing-comma)
}

}  // namespace
}  // namespace kestrane::pilots
