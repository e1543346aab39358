/*
 * Compares the pilots' report, as whole text, with sections built from expected facts. known_pilot
 * makes a file whose reported bytes are known, kKnown holds the words for those bytes, and
 * section() lays a case's differences over them. A case therefore names just the fields it
 * changes, and a slip in another line still fails it. Some tests set bytes directly, others run
 * the records office first and read back what it stored, and the rest cover file listing, files
 * that cannot be read and the rule that reading changes nothing. known_pilot and kKnown describe
 * the same file and must be changed together.
 */
#include "pilots/pilot_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "pilots/records_office.h"
#include "testing/game_dir.h"
#include "testing/platform.h"
#include "testing/run_tool.h"
#include "testing/test_console.h"

namespace kestrane::pilots {
namespace {

using namespace kestrane::testing;

// A pilot's facts by field; a section shows them in kFieldOrder.
using Fields = std::map<std::string, std::string>;

// Fields is a sorted map, which would put "Kalidor Crescent" ahead of "status", so the order of
// the report's lines is kept here.
const std::vector<std::string> kFieldOrder = {"status",           "rank",           "skill",          "medals",
                                              "Kalidor Crescent", "flight badges",  "battle patches", "current tour",
                                              "next mission",     "Tour of Duty 1", "Tour of Duty 2", "Tour of Duty 3",
                                              "Tour of Duty 4"};

// A pilot file of random bytes whose every reported field holds a known value: a rank and
// a skill that no office writes (so that each one written shows), and nothing awarded.
Bytes known_pilot(std::uint32_t seed) {
  // The bytes that the report does not read stay random, among them the second copy of the next
  // mission at 0x287.
  Bytes b = random_bytes(kPilotSize, seed);
  b[0x002] = 0;
  // The last rank is 5, so 9 has no name and must show as 0x09.
  b[0x003] = 9;
  // The low byte comes first: 0x34 then 0x12 reads as 0x1234, which matches none of the five skill
  // entries.
  b[0x008] = 0x34;
  b[0x009] = 0x12;
  // Zero is what the report shows as "none". A random byte left here would add its medal to the
  // list, with the value in brackets unless it happened to be 1.
  for (std::size_t i = 0x00A; i < 0x00F; ++i) b[i] = 0;
  b[0x011] = 0;
  for (std::size_t i = 0x086; i < 0x089; ++i) b[i] = 0;
  // Each group has six patches, for example 0x220 to 0x225; the bytes between the groups stay
  // random.
  for (std::size_t group : {0x220, 0x230, 0x240})
    for (std::size_t i = group; i < group + 6; ++i) b[i] = 0;
  b[0x280] = 0;
  b[0x283] = 0;
  // Clears the state and the next mission of all four tours, 0x2E0 to 0x2E3 and 0x2F0 to 0x2F3.
  for (std::size_t i = 0; i < 4; ++i) b[0x2E0 + i] = b[0x2F0 + i] = 0;
  return b;
}

// The words for the bytes known_pilot sets. A stored mission of 0 shows as 1, because the report
// numbers missions as they are typed.
const Fields kKnown = {
    {"status", "active"},
    {"rank", "0x09"},
    {"skill", "0x1234"},
    {"medals", "none"},
    {"Kalidor Crescent", "none"},
    {"flight badges", "none"},
    {"battle patches", "none"},
    {"current tour", "Tour of Duty 1 - A New Ally"},
    {"next mission", "1"},
    {"Tour of Duty 1", "not started, next mission 1"},
    {"Tour of Duty 2", "not started, next mission 1"},
    {"Tour of Duty 3", "not started, next mission 1"},
    {"Tour of Duty 4", "not started, next mission 1"},
};

// The section of pilot file `name` as the report writes it: kKnown with `changed` in
// place, each line led by the file's name.
std::string section(const std::string& name, const Fields& changed) {
  std::string text = name + "\n";
  // Only names from kFieldOrder are looked up, so a misspelt key in `changed` is passed over and
  // the line keeps its kKnown value. A field missing from both maps makes at() throw.
  for (const std::string& field : kFieldOrder) {
    auto it = changed.find(field);
    text.append("  ").append(name).append(" ").append(field).append(": ");
    text.append(it != changed.end() ? it->second : kKnown.at(field)).append("\n");
  }
  return text;
}

// Reports on the current directory, so a GameDir must be in place first. The status is handed back
// when a pointer is given.
std::string pilots_report(int* status = nullptr) {
  Report report;
  report_pilots(report);
  if (status) *status = report.status();
  return report.text();
}

// Medals appear in entry order, joined by commas and without the full stops of their menu lines.
const std::string kAllMedals =
    "The Corellian Cross, The Mantooine Medallion, The Star of Alderaan, The Shield of Yavin, The Talons of Hoth";
const std::string kAllPatches =
    "X-wing Mission 1, X-wing Mission 2, X-wing Mission 3, X-wing Mission 4, X-wing Mission 5, X-wing Mission 6, "
    "Y-wing Mission 1, Y-wing Mission 2, Y-wing Mission 3, Y-wing Mission 4, Y-wing Mission 5, Y-wing Mission 6, "
    "A-wing Mission 1, A-wing Mission 2, A-wing Mission 3, A-wing Mission 4, A-wing Mission 5, A-wing Mission 6";

// Covers three outcomes: a value that an office or table knows shows by name, a zero award shows
// as "none", and anything else shows in hex. For an award held with an odd value both appear, so
// 0x37 at 0x00A gives "The Corellian Cross (0x37)".
TEST(PilotReportTest, EveryFieldByItsNameOrItsBytes) {
  const struct {
    // Laid over the bytes of known_pilot.
    Changes bytes;
    // Laid over kKnown; a field not named here must keep its known words.
    Fields shown;
  } cases[] = {
      {{}, {}},
      {{{0x002, 1}, {0x003, 5}}, {{"status", "captured"}, {"rank", "General"}}},
      {{{0x002, 2}, {0x003, 0}}, {{"status", "killed in action"}, {"rank", "Flight Cadet"}}},
      {{{0x002, 3}, {0x003, 6}}, {{"status", "0x03"}, {"rank", "0x06"}}},
      {{{0x002, 0xFF}, {0x003, 0xFF}}, {{"status", "0xFF"}, {"rank", "0xFF"}}},
      {{{0x008, 0x00}, {0x009, 0x00}}, {{"skill", "Rookie"}}},
      {{{0x008, 0x00}, {0x009, 0x50}}, {{"skill", "Officer"}}},
      {{{0x008, 0x00}, {0x009, 0x80}}, {{"skill", "Veteran"}}},
      {{{0x008, 0x00}, {0x009, 0xF0}}, {{"skill", "Ace"}}},
      {{{0x008, 0xFF}, {0x009, 0xFF}}, {{"skill", "Top Ace"}}},
      {{{0x008, 0x01}, {0x009, 0x80}}, {{"skill", "0x8001"}}},  // low byte first
      {{{0x008, 0xFF}, {0x009, 0x00}}, {{"skill", "0x00FF"}}},
      {{{0x00A, 1}}, {{"medals", "The Corellian Cross"}}},
      {{{0x00A, 1}, {0x00B, 1}, {0x00C, 1}, {0x00D, 1}, {0x00E, 1}}, {{"medals", kAllMedals}}},
      {{{0x00A, 0x37}, {0x00C, 1}}, {{"medals", "The Corellian Cross (0x37), The Star of Alderaan"}}},
      {{{0x00E, 8}}, {{"medals", "The Talons of Hoth (0x08)"}}},
      {{{0x011, 1}}, {{"Kalidor Crescent", "Kalidor Crescent"}}},
      {{{0x011, 2}}, {{"Kalidor Crescent", "Bronze Cluster"}}},
      {{{0x011, 6}}, {{"Kalidor Crescent", "Diamond Eyes"}}},
      {{{0x011, 7}}, {{"Kalidor Crescent", "0x07"}}},
      {{{0x086, 8}, {0x088, 8}}, {{"flight badges", "X-Wing, A-Wing"}}},
      {{{0x086, 1}, {0x087, 8}}, {{"flight badges", "X-Wing (0x01), Y-Wing"}}},
      {{{0x220, 1}, {0x235, 1}, {0x242, 2}},
       {{"battle patches", "X-wing Mission 1, Y-wing Mission 6, A-wing Mission 3 (0x02)"}}},
      {{{0x280, 1}, {0x283, 4}}, {{"current tour", "Tour of Duty 2 - The Great Search"}, {"next mission", "5"}}},
      {{{0x280, 3}, {0x283, 24}}, {{"current tour", "Tour of Duty 4 - Imperial Pursuit"}, {"next mission", "25"}}},
      {{{0x280, 4}, {0x283, 25}}, {{"current tour", "0x04"}, {"next mission", "0x19"}}},
      {{{0x2E0, 1}, {0x2F0, 4}, {0x2E1, 3}, {0x2F1, 13}, {0x2E2, 9}, {0x2F2, 0xC8}, {0x2F3, 23}},
       {{"Tour of Duty 1", "activated, next mission 5"},
        {"Tour of Duty 2", "credited, next mission 14"},
        {"Tour of Duty 3", "0x09, next mission 0xC8"},
        {"Tour of Duty 4", "not started, next mission 24"}}},
  };
  std::uint32_t seed = 40;
  for (const auto& c : cases) {
    GameDir dir;
    write_file("MAREK.PLT", with_changes(known_pilot(++seed), c.bytes));
    // Starts at a value the test does not expect, so the 0 checked below has to come from the
    // report.
    int status = -1;
    EXPECT_EQ(pilots_report(&status), section("MAREK.PLT", c.shown));
    EXPECT_EQ(status, 0);
  }
}

// What an office writes reads back as the answer that wrote it, alone in its field.
TEST(PilotReportTest, EveryOfficeEntryWrittenReadsBackAsItsName) {
  // Holds single entries; the group entries that give all awards, badges or patches are used in
  // the session test below.
  const struct {
    int office, entry;
    // The one field that may differ from kKnown after the entry is stored.
    const char* field;
    const char* shown;
  } cases[] = {
      {1, 1, "medals", "The Corellian Cross"},
      {1, 2, "medals", "The Mantooine Medallion"},
      {1, 3, "medals", "The Star of Alderaan"},
      {1, 4, "medals", "The Shield of Yavin"},
      {1, 5, "medals", "The Talons of Hoth"},
      {1, 6, "Kalidor Crescent", "Kalidor Crescent"},
      {1, 7, "Kalidor Crescent", "Bronze Cluster"},
      {1, 8, "Kalidor Crescent", "Silver Talons"},
      {1, 9, "Kalidor Crescent", "Silver Scimitar"},
      {1, 10, "Kalidor Crescent", "Golden Wings"},
      {1, 11, "Kalidor Crescent", "Diamond Eyes"},
      {2, 1, "battle patches", "X-wing Mission 1"},
      {2, 2, "battle patches", "X-wing Mission 2"},
      {2, 6, "battle patches", "X-wing Mission 6"},
      {2, 7, "battle patches", "Y-wing Mission 1"},
      {2, 9, "battle patches", "Y-wing Mission 3"},
      {2, 12, "battle patches", "Y-wing Mission 6"},
      {2, 13, "battle patches", "A-wing Mission 1"},
      {2, 17, "battle patches", "A-wing Mission 5"},
      {2, 18, "battle patches", "A-wing Mission 6"},
      {3, 1, "flight badges", "X-Wing"},
      {3, 2, "flight badges", "Y-Wing"},
      {3, 3, "flight badges", "A-Wing"},
      {4, 1, "rank", "Flight Cadet"},
      {4, 2, "rank", "Flight Officer"},
      {4, 3, "rank", "Lieutenant"},
      {4, 4, "rank", "Captain"},
      {4, 5, "rank", "Commander"},
      {4, 6, "rank", "General"},
      {5, 1, "skill", "Rookie"},
      {5, 2, "skill", "Officer"},
      {5, 3, "skill", "Veteran"},
      {5, 4, "skill", "Ace"},
      {5, 5, "skill", "Top Ace"},
  };
  for (const auto& c : cases) {
    GameDir dir;
    // A new file for each case, with no award held, so a list such as the medals can show just the
    // entry chosen.
    write_file("MAREK.PLT", known_pilot(60 + static_cast<std::uint32_t>(c.office * 20 + c.entry)));
    ToolRun r =
        run_tool("marek\nn\n" + std::to_string(c.office) + "\n" + std::to_string(c.entry) + "\n7\n", records_office);
    // A run still waiting has not gone through its answers as planned, so comparing the report
    // would say little.
    ASSERT_FALSE(r.waiting);
    // The whole section is compared, so an entry that also changed another reported field would
    // fail here.
    EXPECT_EQ(pilots_report(), section("MAREK.PLT", {{c.field, c.shown}}))
        << "office " << c.office << " entry " << c.entry;
  }
}

TEST(PilotReportTest, AWholeSessionOfTheOfficesReadsBackAsItsAnswers) {
  {
    // An active pilot moved to mission 5 of tour 2, promoted to General, made a Top Ace
    // and given every award, badge and patch.
    GameDir dir;
    write_file("MAREK.PLT", known_pilot(80));
    // After the name, "y" opens the tour change with tour 2 and mission 5. Then come office and
    // entry pairs: 4 and 6, 5 and 5, 1 and 12, 3 and 4, 2 and 19, and 7 to leave.
    ToolRun r = run_tool("marek\ny\n2\n5\n4\n6\n5\n5\n1\n12\n3\n4\n2\n19\n7\n", records_office);
    ASSERT_FALSE(r.waiting);
    // The group entry of the awards office stores grade 6 together with the medals, which is why
    // Diamond Eyes shows beside all five.
    EXPECT_EQ(pilots_report(), section("MAREK.PLT", {{"rank", "General"},
                                                     {"skill", "Top Ace"},
                                                     {"medals", kAllMedals},
                                                     {"Kalidor Crescent", "Diamond Eyes"},
                                                     {"flight badges", "X-Wing, Y-Wing, A-Wing"},
                                                     {"battle patches", kAllPatches},
                                                     {"current tour", "Tour of Duty 2 - The Great Search"},
                                                     {"next mission", "5"},
                                                     {"Tour of Duty 2", "activated, next mission 5"}}));
  }
  {
    // A captured pilot corrected, set to the last mission of tour 4, then given credit for every tour.
    GameDir dir;
    write_file("VOSS.PLT", with_changes(known_pilot(81), {{0x002, 1}}));
    // The blank line after the name is an extra step for the captured pilot, which the session
    // above does not have. The later blank line is the Enter that the credit message waits for.
    ToolRun r = run_tool("voss\n\ny\n4\n24\n6\ny\n\n7\n", records_office);
    ASSERT_FALSE(r.waiting);
    // Status is not listed, so it must read "active" again. The credited tours hold next missions
    // 13, 13 and 14 from 0, shown as 14, 14 and 15, and tour 4 keeps the mission 24 typed before
    // the credit.
    EXPECT_EQ(pilots_report(), section("VOSS.PLT", {{"current tour", "Tour of Duty 4 - Imperial Pursuit"},
                                                    {"next mission", "24"},
                                                    {"Tour of Duty 1", "credited, next mission 14"},
                                                    {"Tour of Duty 2", "credited, next mission 14"},
                                                    {"Tour of Duty 3", "credited, next mission 15"},
                                                    {"Tour of Duty 4", "not started, next mission 24"}}));
  }
}

TEST(PilotReportTest, EveryPilotFileInNameOrderAndNothingWithoutOne) {
  GameDir dir;
  write_file("NOTES.TXT", random_bytes(900, 1));
  write_file("SHIP.KVD", random_bytes(kDesignSize, 2));
  // A directory with the pilot extension must not be taken for a pilot file.
  std::filesystem::create_directory("HANGAR.PLT");
  int status = -1;
  // Having no pilot file is not trouble: the text is empty and the status stays 0.
  EXPECT_EQ(pilots_report(&status), "");
  EXPECT_EQ(status, 0);

  // The files are created out of name order and with mixed case, so the report has to sort them,
  // accept the extension in either case and show each name as it is spelt on disk.
  write_file("voss.plt", with_changes(known_pilot(3), {{0x003, 4}}));
  write_file("DRAYNE.PLT", with_changes(known_pilot(4), {{0x003, 1}}));
  write_file("Marek.Plt", with_changes(known_pilot(5), {{0x003, 2}}));
  EXPECT_EQ(pilots_report(&status), section("DRAYNE.PLT", {{"rank", "Flight Officer"}}) +
                                        section("Marek.Plt", {{"rank", "Lieutenant"}}) +
                                        section("voss.plt", {{"rank", "Commander"}}));
  EXPECT_EQ(status, 0);
}

TEST(PilotReportTest, AFileTooShortOrMissingIsOneTroubleLineAndTheRestAreReported) {
  GameDir dir;
  // 0x2F3 is 755 bytes, one below the shortest size taken; DUNN.PLT below has exactly that
  // shortest size, 756, and is reported in full.
  write_file("ALDO.PLT", random_bytes(0x2F3, 6));
  write_file("BRINN.PLT", known_pilot(7));
  write_file("CADE.PLT", {});
  Bytes just_long_enough = known_pilot(8);
  just_long_enough.resize(0x2F4);
  write_file("DUNN.PLT", just_long_enough);
  Bytes windows = known_pilot(9);
  // One byte less than the 1706 of the other pilot files. It passes the length check, so it is the
  // edition check that turns it down.
  windows.resize(1705);
  write_file("ELLO.PLT", windows);
  int status = -1;
  EXPECT_EQ(pilots_report(&status),
            "ALDO.PLT\n! ALDO.PLT cannot be opened: it is too short (755 bytes).\n" + section("BRINN.PLT", {}) +
                "CADE.PLT\n! CADE.PLT cannot be opened: it is too short (0 bytes).\n" + section("DUNN.PLT", {}) +
                "ELLO.PLT\n! ELLO.PLT is a pilot of the 1998 Windows edition, whose layout Kestrane does not "
                "change.\n");
  // One file in trouble is enough to make the status 1, even though the others were reported.
  EXPECT_EQ(status, 1);

  // A file gone between the listing and its reading: one line, without the reminder of where to start.
  Report report;
  // Called directly, because the listing would not return a file that does not exist.
  report_pilot_file(report, "GONE.PLT");
  EXPECT_EQ(report.text(), "GONE.PLT\n! GONE.PLT cannot be opened: no such file.\n");
  EXPECT_EQ(report.status(), 1);
}

// A file that cannot be read is one line; one that cannot be written, in a directory that
// cannot be written, is read in full: nothing is ever opened for writing.
TEST(PilotReportTest, ReadOnlyPilotFilesAreReadInFullAndAnUnreadableOneIsOneLine) {
  // Root can read a file whatever its mode, so where modes have no effect the test is skipped, not
  // failed.
  if (auto why = file_modes_not_enforced()) GTEST_SKIP() << *why;
  GameDir dir;
  write_file("ALDO.PLT", known_pilot(9));
  write_file("BRINN.PLT", known_pilot(10));
  ::chmod("ALDO.PLT", 0200);
  ::chmod("BRINN.PLT", 0444);
  ::chmod(".", 0555);
  // Declared outside the lambda so that the text can be compared after the directory is writable
  // again.
  std::string text;
  int status = -1;
  EXPECT_TRUE(leaves_untouched([&] { text = pilots_report(&status); }));
  ::chmod(".", 0755);
  EXPECT_EQ(text, "ALDO.PLT\n! ALDO.PLT cannot be opened: permission denied.\n" + section("BRINN.PLT", {}));
  EXPECT_EQ(status, 1);
  for (const auto& [name, mode] : {std::pair{"ALDO.PLT", 0200u}, std::pair{"BRINN.PLT", 0444u}}) {
    struct stat st {};
    ASSERT_EQ(::stat(name, &st), 0);
    // The mask drops the file type from st_mode and keeps the permission bits, which must be those
    // set above: the report may not loosen a mode to get at a file.
    EXPECT_EQ(st.st_mode & 07777, mode) << name;
  }
}

TEST(PilotReportTest, ReadingPilotFilesChangesNothing) {
  GameDir dir;
  write_file("MAREK.PLT", known_pilot(11));
  // Random bytes in the reported fields send this file through the hex output as well, and the
  // short file below takes the trouble path, so both ways through the report are checked for
  // changes.
  write_file("voss.plt", random_bytes(kPilotSize, 12));
  write_file("SHORT.PLT", random_bytes(100, 13));
  EXPECT_TRUE(leaves_untouched([] { pilots_report(); }));
}

}  // namespace
}  // namespace kestrane::pilots
