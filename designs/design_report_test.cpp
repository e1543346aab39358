/*
 * Runs the designs section of the report over directories filled for each test and compares its
 * whole text, so a missing, extra or misplaced line fails. Most tests go through designs_report,
 * which lists the directory and reports each design in turn; one hands a name straight to
 * report_design_file. The status is checked beside the text because it separates facts, which
 * leave it 0, from troubles, which make it 1.
 */
#include "designs/design_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "testing/game_dir.h"
#include "testing/platform.h"

namespace kestrane::designs {
namespace {

using namespace kestrane::testing;

// Each call starts a fresh Report, so no text or status carries over from an earlier run. The
// status is handed out only when asked for.
std::string designs_report(int* status = nullptr) {
  Report report;
  report_designs(report);
  if (status) *status = report.status();
  return report.text();
}

// The files are written out of order and in mixed case, so the expected text also shows that names
// sort without regard to case. Designs too short to load are facts, so the status stays 0.
TEST(DesignReportTest, EveryDesignInNameOrderWithItsDescriptionAsTheListingShowsIt) {
  GameDir dir;
  const std::string full(64, 'W');
  Bytes cut = design_with(1, "Shortened");
  // Leaves five bytes of the description, "Short", with no zero after them: the end of the file
  // has to end the text.
  cut.resize(kDesignTableSize + 5);
  Bytes past_field = design_with(2, full);
  // The 64 characters fill the field without a closing zero, so reading beyond it would show
  // "PAST" as well.
  past_field.insert(past_field.end(), {'P', 'A', 'S', 'T'});
  write_file("wing.kvd", design_with(3, "Ace wing"));
  write_file("Blank.KVD", design_with(4, ""));
  write_file("FULL.kvd", past_field);
  write_file("odd.kvd", design_with(5, "ab\r\n\x1b[2J\b\a\tcd\x7f\xE9"));
  write_file("cut.kvd", cut);
  write_file("bare.kvd", random_bytes(kDesignTableSize, 6));
  // One byte less than the table is the longest file still refused; bare.kvd, exactly the table's
  // size, loads and has no description.
  write_file("stub.kvd", random_bytes(kDesignTableSize - 1, 7));
  write_file("none.kvd", {});
  write_file("FLIGHT.OVL", random_bytes(4000, 9));
  write_file("notes.kvd.txt", design_with(10, "not a design"));
  // A directory whose name ends like a design's must not be listed.
  std::filesystem::create_directory("DOCK.KVD");
  int status = -1;
  // clang-format off
  EXPECT_EQ(designs_report(&status),
            "designs\n"
            "  bare.kvd description: (no description)\n"
            "  Blank.KVD description: (no description)\n"
            "  cut.kvd description: Short\n"
            "  FULL.kvd description: " + full + "\n"
            "  none.kvd: it is too short (0 bytes)\n"
            "  odd.kvd description: ab???[2J???cd?\xCE\x98\n"  // the PC's 0xE9 is Theta
            "  stub.kvd: it is too short (3807 bytes)\n"
            "  wing.kvd description: Ace wing\n");
  // clang-format on
  EXPECT_EQ(status, 0);
}

// A name's control bytes never go out as they are, where a system lets a name hold them.
TEST(DesignReportTest, ANamesControlBytesAreShownAsStandIns) {
  const std::string name = "x\x1b[1m.kvd";
  if (auto why = cannot_name(name)) GTEST_SKIP() << *why;
  GameDir dir;
  write_file(name, design_with(8, "Bold name"));
  EXPECT_EQ(designs_report(), "designs\n  x?[1m.kvd description: Bold name\n");
}

TEST(DesignReportTest, WithoutDesignsTheSectionStandsAlone) {
  GameDir dir;
  write_file("FLIGHT.OVL", random_bytes(4000, 11));
  write_file("MAREK.PLT", random_bytes(kPilotSize, 12));
  int status = -1;
  // clang-format off
  EXPECT_EQ(designs_report(&status), "designs\n");
  EXPECT_EQ(status, 0);
}

TEST(DesignReportTest, ADesignGoneBeforeItIsReadIsOneTroubleLine) {
  GameDir dir;
  Report report;
  // The name is passed directly because the section takes its names from the directory and would
  // not come upon a missing file by itself.
  report_design_file(report, "gone\x1b.kvd");
  EXPECT_EQ(report.text(), "! gone?.kvd cannot be opened: no such file.\n");
  EXPECT_EQ(report.status(), 1);
}

// A design that cannot be read is one line; one that cannot be written, in a directory that
// cannot be written, is read in full: nothing is ever opened for writing.
TEST(DesignReportTest, ReadOnlyDesignsAreReadInFullAndAnUnreadableOneIsOneLine) {
  // Where modes are not enforced, as for root, beta.kvd would open and its trouble line would not
  // appear.
  if (auto why = file_modes_not_enforced()) GTEST_SKIP() << *why;
  GameDir dir;
  write_file("alpha.kvd", design_with(13, "First"));
  write_file("beta.kvd", design_with(14, "Locked away"));
  write_file("gamma.kvd", design_with(15, "Third"));
  ::chmod("alpha.kvd", 0444);
  ::chmod("beta.kvd", 0200);
  ::chmod(".", 0555);
  std::string text;
  int status = -1;
  EXPECT_TRUE(leaves_untouched([&] { text = designs_report(&status); }));
  ::chmod(".", 0755);
  EXPECT_EQ(text,
            "designs\n"
            "  alpha.kvd description: First\n"
            "! beta.kvd cannot be opened: permission denied.\n"
            "  gamma.kvd description: Third\n");
  EXPECT_EQ(status, 1);
  for (const auto& [name, mode] : {std::pair{"alpha.kvd", 0444u}, std::pair{"beta.kvd", 0200u}}) {
    // The modes set above must outlast the report; the mask drops the file type bits that st_mode
    // also carries.
    struct stat st {};
    ASSERT_EQ(::stat(name, &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode) << name;
  }
}

TEST(DesignReportTest, ReadingDesignsChangesNothing) {
  GameDir dir;
  write_file("alpha.kvd", design_with(16, "First"));
  // At 100 bytes this design ends inside its table, so the refusal is covered as well as the full
  // read.
  write_file("short.kvd", random_bytes(100, 17));
  write_file("FLIGHT.OVL", random_bytes(4000, 18));
  EXPECT_TRUE(leaves_untouched([] { designs_report(); }));
}

}  // namespace
}  // namespace kestrane::designs
