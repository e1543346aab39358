// The eight craft dialogues, each against the patch map of its craft: every byte, its
// value and the order of the writes, on a fixture of random bytes.

#include "ships/crafts.h"

#include <gtest/gtest.h>

#include <map>

#include "files/game_files.h"
#include "ships/craft_dialogue.h"
#include "ships/ships_testing.h"
#include "ships/workshop.h"
#include "testing/game_dir.h"
#include "testing/platform.h"
#include "testing/run_tool.h"
#include "testing/test_console.h"

namespace kestrane::ships {
namespace {

using namespace kestrane::testing;

// One craft dialogue on FLIGHT.OVL opened for it, as the workshop hands it over; with
// `b_wing`, on BFLIGHT.OVL of the B-Wing disk too, its table at its own place.
struct Visit : ToolRun {
  // Set inside the run, when craft_dialogue returns. A run that stops for want of keys leaves the
  // initial kFinished here, so a test that checks it must check `waiting` as well.
  DialogueEnd end = DialogueEnd::kFinished;
  // True when at least one flight file was still open after the dialogue. A restore leaves the
  // file open for the ship menu, while the completion of a dialogue closes it.
  bool open_after = false;
  // The whole file before and after the run, so that a comparison also catches a byte changed
  // outside the patch map.
  Bytes before, after;      // FLIGHT.OVL
  // Both stay empty unless run_craft is called with `b_wing`.
  Bytes b_before, b_after;  // BFLIGHT.OVL
};

// Writes the fixture files, opens them, runs the one dialogue on the scripted keys and reads the
// files back. The caller must have a GameDir alive, since the files go by bare name, and `entry`
// must be 1 to 8. `keys` has to cover the factory question and the closing Enter too, because
// nothing is added to it here.
Visit run_craft(int entry, const std::string& keys, std::uint32_t seed = 7, Faults faults = {}, bool b_wing = false) {
  Visit v;
  v.before = random_bytes(kFixtureSize, seed);
  write_file("FLIGHT.OVL", v.before);
  if (b_wing) {
    // Another seed than FLIGHT.OVL's gives the two files different noise, so bytes copied from one
    // file to the other would show in the comparison.
    v.b_before = random_bytes(kBWingFlightSize, seed + 1000);
    write_file("BFLIGHT.OVL", v.b_before);
  }
  // The number beside each name is how far that file's table lies from the offsets the patch maps
  // use: 0 for FLIGHT.OVL, kBWingTable for BFLIGHT.OVL. The expected lists in these tests are
  // therefore written for FLIGHT.OVL and shifted with moved() for the other.
  FlightFiles fp = b_wing ? opened({{"FLIGHT.OVL", 0}, {"BFLIGHT.OVL", kBWingTable}}) : opened({{"FLIGHT.OVL", 0}});
  EXPECT_TRUE(fp.tables[0].file.is_open());
  // Menu entries count from 1 and the span from 0, so entry 8, the Gunboat, is crafts()[7].
  const Craft& craft = crafts()[static_cast<std::size_t>(entry - 1)];
  // Only the ToolRun part of `v` is assigned. The lambda sets `v.end` during the run, before this
  // assignment takes place, and the cast keeps that value and the saved `before` bytes from being
  // overwritten.
  static_cast<ToolRun&>(v) = run_tool(
      keys, [&](Console& con) { v.end = craft_dialogue(con, fp, craft); }, faults);
  // `fp` belongs to this function and outlives the run, so what is seen here is the state the
  // dialogue left the files in, not the effect of a destructor.
  for (const FlightFile& f : fp.tables) v.open_after = v.open_after || f.file.is_open();
  // After a restore the file is still open at this point, so the bytes written must already be
  // visible to a second reader.
  v.after = read_file("FLIGHT.OVL");
  if (b_wing) v.b_after = read_file("BFLIGHT.OVL");
  return v;
}

// ------------------------------------------------------------------ factory lists

struct Factory {
  // The 1-based number in the ship menu. It also picks the expected list length, at index entry -
  // 1.
  int entry;
  const char* question;
  // Expected on row 5, with `restored2` on row 6. Where the message fits on one line, as for
  // entries 1 to 3, the second is empty and row 6 must be blank.
  const char* restored1;
  const char* restored2;
};

// The texts are compared character for character, so spacing and punctuation are part of what is
// expected, even where one question differs from its neighbours.
const Factory kFactory[] = {
    {1, " Restore X-Wing to factory specifications? (Y/N)  >>>",
     " Your X-wing has been returned to Incom specifications.", ""},
    {2, " Restore Y-Wing to factory specifications? (Y/N)  >>>",
     " Your Y-wing has been returned to Koensayr specifications.", ""},
    {3, " Restore A-Wing to factory specifications? (Y/N)  >>>",
     " Your A-wing has been returned to Dodonna/Blissex specifications.", ""},
    {4, " Restore TIE Fighter to factory specifications? (Y/N)  >>>", " Your TIE Fighter has been returned",
     " to Sienar Fleet Systems specifications."},
    {5, " Restore TIE Interceptor to factory specifications (Y/N)  >>>", " Your TIE Interceptor has been returned",
     " to Sienar Fleet Systems specifications."},
    {6, " Restore TIE Bomber to factory specifications? (Y/N)  >>>", " Your TIE Bomber has been returned",
     " to Sienar Fleet Systems specifications."},
    {7, " Restore Advanced TIE Fighter to factory specifications? (Y/N)  >>>",
     " Your Advanced TIE Fighter has been returned", " to Sienar Fleet Systems specifications."},
    {8, " Restore Gunboat to factory specifications? (Y/N)  >>>", " Your Assault Gunboat has been returned to",
     " Cygnus Spaceworks specifications."},
};

// Three runs a craft: one that stops at the pause so that the screen can be read, one that goes
// through to the end for the writes and the open file, and one through the workshop on both flight
// files.
TEST(CraftsTest, FactoryListsWriteTheirBytesInOrderAndGoBackToTheShipMenuWithTheFileOpen) {
  // The number of writes in each craft's list, by entry - 1. The lists come from factory_writes(),
  // so these counts are a second, separate statement of them: a list that lost a line would fail
  // here.
  const std::size_t sizes[] = {28, 40, 32, 42, 42, 19, 40, 35};
  for (const Factory& f : kFactory) {
    SCOPED_TRACE("ship menu entry " + std::to_string(f.entry));
    const Writes& list = factory_writes(f.entry);
    // ASSERT rather than EXPECT: with a list of the wrong length the comparisons below would say
    // nothing useful, so the test ends at once.
    ASSERT_EQ(list.size(), sizes[f.entry - 1]);
    GameDir dir;
    // Keys end at the Enter pause after the restore text.
    Visit at_pause = run_craft(f.entry, "y\n");
    // The run wants one more key than it was given, which proves that the dialogue stops for Enter
    // after the message, with the message still on screen.
    EXPECT_TRUE(at_pause.waiting);
    EXPECT_EQ(row_text(at_pause.screen, 1), std::string(f.question) + "y");
    // The colour string has one character a column: 'f' under the question, then 7 for the single
    // "y" echoed after it.
    EXPECT_EQ(row_colors(at_pause.screen, 1), in('f', f.question) + "7") << "the echo keeps the cleared cell's colour";
    EXPECT_EQ(row_text(at_pause.screen, 5), f.restored1);
    EXPECT_EQ(row_colors(at_pause.screen, 5), in('5', f.restored1));
    EXPECT_EQ(row_text(at_pause.screen, 6), f.restored2);
    EXPECT_EQ(row_colors(at_pause.screen, 6), in('5', f.restored2));
    EXPECT_NE(at_pause.log.find("(press the ENTER key to continue...)"), std::string::npos);

    // run_craft writes the file anew from another seed, so the bytes of the first run can't help
    // this one to pass. The second newline is the Enter that the first run lacked.
    Visit v = run_craft(f.entry, "y\n\n", 100 + static_cast<std::uint32_t>(f.entry));
    EXPECT_FALSE(v.waiting);
    EXPECT_EQ(v.end, DialogueEnd::kRestored);
    EXPECT_TRUE(v.open_after) << "the file stays open for the ship menu";
    // Compares order and repeats as well as values, which the file alone can't show: two writes to
    // one offset leave only the last one behind.
    EXPECT_EQ(v.writes, list);
    // The expected file is the old one with just the listed bytes replaced. Comparing whole files
    // proves that the rest kept its noise.
    EXPECT_TRUE(same_bytes(with_changes(v.before, changes_of(list)), v.after));

    // Through the workshop, on both flight files: the restore, the ship menu again, then
    // leave. The craft's own bytes are random at first; its table is found by the others'.
    const std::uint32_t seed = 150 + static_cast<std::uint32_t>(f.entry);
    const Bytes noise = random_bytes(kBWingFlightSize, seed);
    // Builds a flight file with its table displaced by `d`, then puts noise over just the bytes
    // this craft's restore will write. The list is shifted by the same `d`, so the same craft is
    // scrambled in both files. at() throws if a shifted offset falls outside the file or the
    // noise.
    auto unrestored = [&](std::size_t size, std::int64_t d) {
      Bytes file = flight_file(size, seed, d);
      for (const files::WriteRecord& w : moved(list, d)) file.at(w.offset) = noise.at(w.offset);
      return file;
    };
    const Bytes before = unrestored(kDisksFlightSize, 0), b_before = unrestored(kBWingFlightSize, kBWingTable);
    write_file("FLIGHT.OVL", before);
    write_file("BFLIGHT.OVL", b_before);
    // The keys are an opening Enter, the ship number, "y" to the factory question, Enter at the
    // pause, and 10 to leave the ship menu.
    ToolRun w = run_tool("\n" + std::to_string(f.entry) + "\ny\n\n10\n", workshop);
    EXPECT_FALSE(w.waiting);
    EXPECT_TRUE(w.all_read);
    // Once before the restore and once after it: the dialogue must come back to the ship menu
    // instead of ending the workshop.
    EXPECT_EQ(count(w.log, "Excuse me, but which ship"), 2);
    EXPECT_TRUE(same_bytes(with_changes(before, changes_of(list)), read_file("FLIGHT.OVL")));
    // The same list moved to the other table. A restore that used FLIGHT.OVL's offsets here would
    // change the wrong bytes and miss the right ones.
    EXPECT_TRUE(same_bytes(with_changes(b_before, changes_of(moved(list, kBWingTable))), read_file("BFLIGHT.OVL")));
    // The restore itself leaves the files open, so it is leaving the workshop that has to release
    // both.
    EXPECT_FALSE(held_open("FLIGHT.OVL"));
    EXPECT_FALSE(held_open("BFLIGHT.OVL"));
  }
}

// ------------------------------------------------------------------ whole dialogues

struct Dialogue {
  // A row is read by following its answers into its writes. For the X-Wing, after the first yes:
  // colour 2 writes 0x14, launcher type 1 writes 0x18, and load 4 writes 0x04 at both 0x2B9B1 and
  // 0x2B9B9. The yes to a second launcher writes its own fixed bytes before its type and load are
  // asked. Engine answer 9 is 500, or 0x01F4, stored as 0xF4 then 0x01.
  int entry;
  std::string answers;  // after the factory question's "n"
  // In the order written, with offsets for FLIGHT.OVL. An offset may occur more than once: the
  // Y-Wing's colour byte 0x2BA4E takes 0x14, then 0x16 from the first conversion and 0x12 from the
  // second.
  Writes writes;
  // The whole of row 4, with the leading spaces that centre it, since the row is compared exactly.
  const char* completion;
};

// clang-format off
const Dialogue kEveryGroupYes[] = {
    {1, "y\n2\n1\n4\ny\n2\n0\ny\n10\n9\n0\n1\n7\ny\n2\n6\n0\n",
     Writes{{0x2B96E, 0x14}, {0x2B982, 0x18}, {0x2B9B1, 0x04}, {0x2B9B9, 0x04}, {0x2B985, 0x06}, {0x2B987, 0x07},
            {0x2B989, 0x02}, {0x2B9BB, 0xED}, {0x2B9BC, 0xFF}, {0x2B9BF, 0x96}, {0x2B9C3, 0x13}, {0x2B9C7, 0x96},
            {0x2B983, 0x19}, {0x2B9C1, 0x00}, {0x2B9C9, 0x00}, {0x2B955, 0x0A}, {0x2B947, 0xF4}, {0x2B948, 0x01},
            {0x2B953, 0x9E}, {0x2B954, 0x00}, {0x2B95E, 0x10}, {0x2B960, 0x32}, {0x2B94F, 0x34}, {0x2B950, 0x08},
            {0x2B949, 0x98}, {0x2B94A, 0x3A}, {0x2B94B, 0x00}, {0x2B94C, 0x00}},
     "                Your custom-built X-Wing is ready to fly."},
    {2, "y\n2\ny\ny\n2\n9\ny\n1\n3\ny\n16\n1\n6\n6\n1\ny\n6\n0\n3\n",
     Writes{{0x2BA4E, 0x14},
            {0x2BA4E, 0x16}, {0x2BA4F, 0x00}, {0x2BA56, 0x03}, {0x2BA57, 0x00}, {0x2BA5A, 0x04}, {0x2BA5B, 0x00},
            {0x2BA5E, 0x01}, {0x2BA5F, 0x00},
            {0x2BA4E, 0x12}, {0x2BA4F, 0x00}, {0x2BA53, 0x00}, {0x2BA56, 0x03}, {0x2BA57, 0x00}, {0x2BA5A, 0x04},
            {0x2BA5B, 0x00}, {0x2BA5E, 0x00}, {0x2BA5F, 0x00},
            {0x2BA62, 0x19}, {0x2BA91, 0x09}, {0x2BA99, 0x09},
            {0x2BA65, 0x06}, {0x2BA67, 0x07}, {0x2BA69, 0x02}, {0x2BA9B, 0xF1}, {0x2BA9C, 0xFF}, {0x2BA9D, 0xEA},
            {0x2BA9E, 0xFF}, {0x2BA9F, 0xD9}, {0x2BAA3, 0x0F}, {0x2BAA5, 0xEA}, {0x2BAA6, 0xFF}, {0x2BAA7, 0xD9},
            {0x2BA63, 0x18}, {0x2BAA1, 0x03}, {0x2BAA9, 0x03},
            {0x2BA35, 0x10}, {0x2BA27, 0x64}, {0x2BA28, 0x00}, {0x2BA33, 0x45}, {0x2BA34, 0x01}, {0x2BA3E, 0x3C},
            {0x2BA40, 0x0D},
            {0x2BA2F, 0x10}, {0x2BA30, 0x27}, {0x2BA29, 0x00}, {0x2BA2A, 0x00}, {0x2BA2B, 0x88}, {0x2BA2C, 0x13}},
     "                Your custom-built Y-Wing is ready to fly."},
    {3, "y\n1\n2\n7\ny\n1\n9\ny\n1\n9\n3\n4\n2\ny\n0\n1\n5\n",
     Writes{{0x2BB2E, 0x12}, {0x2BB42, 0x19}, {0x2BB61, 0x07}, {0x2BB69, 0x07},
            {0x2BB45, 0x04}, {0x2BB47, 0x05}, {0x2BB49, 0x02}, {0x2BB6B, 0x8D}, {0x2BB6C, 0xFF}, {0x2BB6D, 0xE8},
            {0x2BB6E, 0xFF}, {0x2BB6F, 0x41}, {0x2BB73, 0x73}, {0x2BB75, 0xE8}, {0x2BB76, 0xFF}, {0x2BB77, 0x41},
            {0x2BB43, 0x18}, {0x2BB71, 0x09}, {0x2BB79, 0x09},
            {0x2BB15, 0x01}, {0x2BB07, 0xF4}, {0x2BB08, 0x01}, {0x2BB13, 0xE1}, {0x2BB14, 0x00}, {0x2BB1E, 0x30},
            {0x2BB20, 0x0F},
            {0x2BB0F, 0x00}, {0x2BB10, 0x00}, {0x2BB09, 0xC4}, {0x2BB0A, 0x09}, {0x2BB0B, 0x10}, {0x2BB0C, 0x27}},
     "                Your custom-built A-Wing is ready to fly."},
    {4, "y\n1\ny\n2\n3\ny\n1\n5\ny\n15\n6\n6\n7\ny\n1\n2\n4\n",
     Writes{{0x2BC0E, 0x12},
            {0x2BC24, 0x02}, {0x2BC26, 0x03}, {0x2BC28, 0x02}, {0x2BC43, 0xC5}, {0x2BC44, 0xFF}, {0x2BC45, 0xCB},
            {0x2BC46, 0xFF}, {0x2BC47, 0x1A}, {0x2BC3B, 0x3B}, {0x2BC3D, 0xCB}, {0x2BC3E, 0xFF}, {0x2BC3F, 0x1A},
            {0x2BC22, 0x19}, {0x2BC41, 0x03}, {0x2BC49, 0x03},
            {0x2BC25, 0x04}, {0x2BC27, 0x05}, {0x2BC29, 0x02}, {0x2BC53, 0xC5}, {0x2BC54, 0xFF}, {0x2BC55, 0xCB},
            {0x2BC56, 0xFF}, {0x2BC57, 0x1A}, {0x2BC4B, 0x3B}, {0x2BC4D, 0xCB}, {0x2BC4E, 0xFF}, {0x2BC4F, 0x1A},
            {0x2BC23, 0x18}, {0x2BC51, 0x05}, {0x2BC59, 0x05},
            {0x2BBF5, 0x0F}, {0x2BBF3, 0x45}, {0x2BBF4, 0x01}, {0x2BBFE, 0x3C}, {0x2BC00, 0x32},
            {0x2BBEF, 0xDC}, {0x2BBF0, 0x05}, {0x2BBE9, 0xA6}, {0x2BBEA, 0x0E}, {0x2BBEB, 0x4C}, {0x2BBEC, 0x1D}},
     "                Your custom-built TIE Fighter is ready to fly."},
    {5, "y\n2\ny\n1\n0\ny\n2\n9\ny\n8\n4\n5\n6\ny\n4\n5\n6\n",
     Writes{{0x2BCEE, 0x14},
            {0x2BD04, 0x04}, {0x2BD06, 0x05}, {0x2BD08, 0x02}, {0x2BD33, 0xC5}, {0x2BD34, 0xFF}, {0x2BD35, 0xCB},
            {0x2BD36, 0xFF}, {0x2BD37, 0x1A}, {0x2BD2B, 0x3B}, {0x2BD2D, 0xCB}, {0x2BD2E, 0xFF}, {0x2BD2F, 0x1A},
            {0x2BD02, 0x18}, {0x2BD31, 0x00}, {0x2BD39, 0x00},
            {0x2BD05, 0x06}, {0x2BD07, 0x07}, {0x2BD09, 0x02}, {0x2BD43, 0xC5}, {0x2BD44, 0xFF}, {0x2BD45, 0xCB},
            {0x2BD46, 0xFF}, {0x2BD47, 0x1A}, {0x2BD3B, 0x3B}, {0x2BD3D, 0xCB}, {0x2BD3E, 0xFF}, {0x2BD3F, 0x1A},
            {0x2BD03, 0x19}, {0x2BD41, 0x09}, {0x2BD49, 0x09},
            {0x2BCD5, 0x08}, {0x2BCD3, 0xFA}, {0x2BCD4, 0x00}, {0x2BCDE, 0x32}, {0x2BCE0, 0x16},
            {0x2BCCF, 0x82}, {0x2BCD0, 0x14}, {0x2BCC9, 0x10}, {0x2BCCA, 0x27}, {0x2BCCB, 0x98}, {0x2BCCC, 0x3A}},
     "              Your custom-built TIE Interceptor is ready to fly."},
    {6, "y\n2\n1\n6\n2\n2\ny\n10\n1\n2\n3\ny\n3\n1\n2\n",
     Writes{{0x2BDCE, 0x14}, {0x2BDE2, 0x18}, {0x2BE01, 0x06}, {0x2BE09, 0x06}, {0x2BDE3, 0x19}, {0x2BE11, 0x02},
            {0x2BE19, 0x02}, {0x2BDB5, 0x0A}, {0x2BDB3, 0xB4}, {0x2BDB4, 0x00}, {0x2BDBE, 0x1C}, {0x2BDC0, 0x11},
            {0x2BDAF, 0x68}, {0x2BDB0, 0x10}, {0x2BDA9, 0xC4}, {0x2BDAA, 0x09}, {0x2BDAB, 0xA6}, {0x2BDAC, 0x0E}},
     "                Your custom-built TIE Bomber is ready to fly."},
    {7, "y\n1\ny\n2\n4\ny\n1\n8\ny\n5\n7\ny\n5\n3\n1\n",
     Writes{{0x2C76E, 0x12},
            {0x2C784, 0x02}, {0x2C786, 0x03}, {0x2C788, 0x02}, {0x2C79B, 0xC5}, {0x2C79C, 0xFF}, {0x2C79D, 0xCB},
            {0x2C79E, 0xFF}, {0x2C79F, 0x1A}, {0x2C7A3, 0x3B}, {0x2C7A5, 0xCB}, {0x2C7A6, 0xFF}, {0x2C7A7, 0x1A},
            {0x2C782, 0x19}, {0x2C7A1, 0x04}, {0x2C7A9, 0x04},
            {0x2C785, 0x04}, {0x2C787, 0x05}, {0x2C789, 0x02}, {0x2C7AB, 0xC5}, {0x2C7AC, 0xFF}, {0x2C7AD, 0xCB},
            {0x2C7AE, 0xFF}, {0x2C7AF, 0x1A}, {0x2C7B3, 0x3B}, {0x2C7B5, 0xCB}, {0x2C7B6, 0xFF}, {0x2C7B7, 0x1A},
            {0x2C783, 0x18}, {0x2C7B1, 0x08}, {0x2C7B9, 0x08},
            {0x2C753, 0x0E}, {0x2C754, 0x01}, {0x2C760, 0x32},
            {0x2C74F, 0x4C}, {0x2C750, 0x1D}, {0x2C749, 0x88}, {0x2C74A, 0x13}, {0x2C74B, 0xC4}, {0x2C74C, 0x09}},
     "            Your custom-built Advancecd TIE fighter is ready to fly."},
    {8, "y\n2\ny\n1\n5\ny\n2\n9\ny\n12\n6\ny\n6\n4\n0\n",
     Writes{{0x2BEAE, 0x14},
            {0x2BEAE, 0x16}, {0x2BEAF, 0x00}, {0x2BEB6, 0x03}, {0x2BEB7, 0x00}, {0x2BEBA, 0x04}, {0x2BEBB, 0x00},
            {0x2BEBE, 0x01}, {0x2BEBF, 0x00},
            {0x2BEC2, 0x18}, {0x2BEF1, 0x05}, {0x2BEF9, 0x05},
            {0x2BEC5, 0x06}, {0x2BEC7, 0x07}, {0x2BEC9, 0x02}, {0x2BEFB, 0xBC}, {0x2BEFC, 0xFF}, {0x2BEFD, 0xF4},
            {0x2BEFE, 0xFF}, {0x2BEFF, 0x7D}, {0x2BF03, 0x44}, {0x2BF05, 0xF4}, {0x2BF06, 0xFF}, {0x2BF07, 0x7D},
            {0x2BEC3, 0x19}, {0x2BF01, 0x09}, {0x2BF09, 0x09},
            {0x2BE95, 0x0C}, {0x2BE93, 0x45}, {0x2BE94, 0x01},
            {0x2BE8F, 0x10}, {0x2BE90, 0x27}, {0x2BE89, 0x4C}, {0x2BE8A, 0x1D}, {0x2BE8B, 0x00}, {0x2BE8C, 0x00}},
     "            Your custom-built Assault Gunboat is ready to fly."},
};
// clang-format on

void expect_completed(const Visit& v, const char* completion) {
  // Together with the next check this fixes the number of questions: a missing answer leaves the
  // run waiting, and a surplus one leaves keys unread.
  EXPECT_FALSE(v.waiting) << "the dialogue asked more than the answers given";
  EXPECT_TRUE(v.all_read) << "the dialogue asked less than the answers given";
  EXPECT_EQ(v.end, DialogueEnd::kFinished);
  EXPECT_FALSE(v.open_after) << "the completion closes the file";
  EXPECT_EQ(row_text(v.screen, 4), completion);
  EXPECT_EQ(row_colors(v.screen, 4), in('e', completion));
  // The rows around the message must be blank, so a prompt left over from the dialogue would show
  // here.
  for (int y : {1, 2, 3, 5, 6}) EXPECT_EQ(row_text(v.screen, y), "") << "row " << y;
  EXPECT_EQ(row_text(v.screen, 9), " (press the ENTER key to continue...)");
}

// The lines of the flight and defence prompts that name each craft's figures, as the
// log shows them; an empty figure is a step the craft lacks.
struct Figures {
  // Text rather than numbers, so that an empty string can mean "not asked" while "0" remains a
  // figure that is shown, as for the shields of the three plain TIE craft.
  const char *acceleration, *ktu, *speed, *roll, *pitch, *armour, *shield;
};
// In ship menu order, because the test below looks a craft up by entry - 1.
const Figures kFigures[] = {
    {"12", "300", "100", "3", "2", "20", "50"}, {"8", "250", "80", "2", "1", "40", "75"},
    {"16", "400", "120", "6", "4", "15", "50"}, {"15", "", "100", "4", "5", "15", "0"},
    {"16", "", "110", "5", "6", "20", "0"},     {"10", "", "80", "5", "3", "50", "0"},
    {"", "", "144", "", "7", "15", "50"},       {"12", "", "90", "", "", "50", "100"},
};

// Lists the lines in the order the dialogue asks its steps, which lets the caller search the log
// from front to back.
std::vector<std::string> figure_lines(const Figures& f) {
  auto has = [](const char* figure) { return *figure != '\0'; };
  std::vector<std::string> lines;
  if (has(f.acceleration))
    lines.push_back(std::string(" Enter the desired Acceleration Rate: (1-16 normal is ") + f.acceleration + ")  >>>");
  if (has(f.ktu)) lines.push_back(std::string(" 6=350,  7=400,  8=450, 9=500 (") + f.ktu + " is normal)\n");
  // Top speed, armour and shields are added without a check, since each row of kFigures has a
  // figure for them.
  lines.push_back(std::string(" 5=120 MGLT,  6=144 MGLT,  (") + f.speed + " MGLT is normal)\n");
  if (has(f.roll))
    lines.push_back(std::string(" Enter the desired rate of roll: (1-6; normal is ") + f.roll + ")  >>>");
  if (has(f.pitch))
    lines.push_back(std::string(" Enter the desired rate of pitch: (1-7; normal is ") + f.pitch + ")  >>>");
  lines.push_back(std::string(" 5=75 RU,  6=100 RU,  (") + f.armour + " RU is normal)\n");
  // Front and rear shields show the same line, so it must be found twice, the second time after
  // the first.
  for (int i = 0; i < 2; ++i)
    lines.push_back(std::string(" 5=200 SBD,  6=300 SBD,  (") + f.shield + " SBD is normal)\n");
  return lines;
}

TEST(CraftsTest, EveryGroupAnsweredYesWritesThePatchMapInOrder) {
  for (const Dialogue& d : kEveryGroupYes) {
    SCOPED_TRACE("ship menu entry " + std::to_string(d.entry));
    GameDir dir;
    // The leading "n" declines the factory restore and the last newline answers the pause at the
    // completion. The answers in between are the craft's own.
    Visit v = run_craft(d.entry, "n\n" + d.answers + "\n", 200 + static_cast<std::uint32_t>(d.entry));
    expect_completed(v, d.completion);
    EXPECT_EQ(v.writes, d.writes);
    EXPECT_TRUE(same_bytes(with_changes(v.before, changes_of(d.writes)), v.after));

    const Figures& f = kFigures[d.entry - 1];
    // Moves past each line found, so the next search can't match earlier text. It stays put when a
    // line is missing, which keeps one missing line from making the later ones fail too.
    std::size_t at = 0;
    for (const std::string& line : figure_lines(f)) {
      std::size_t found = v.log.find(line, at);
      EXPECT_NE(found, std::string::npos) << "missing, or out of order: " << line;
      if (found != std::string::npos) at = found + line.size();
    }
    // The search above proves that the expected prompts are there; these counts prove that no
    // others are. The Advanced TIE, for example, has no acceleration figure, so the words must not
    // occur in its log at all.
    EXPECT_EQ(count(v.log, "Acceleration Rate"), *f.acceleration ? 1 : 0);
    EXPECT_EQ(count(v.log, "KTU output"), *f.ktu ? 1 : 0);
    EXPECT_EQ(count(v.log, "rate of roll"), *f.roll ? 1 : 0);
    EXPECT_EQ(count(v.log, "rate of pitch"), *f.pitch ? 1 : 0);
    // A refused answer would be asked again and shift the later answers by one step, so the table
    // has to hold accepted answers only.
    EXPECT_EQ(count(v.log, "Outside of limits"), 0);
  }
}

// With the B-Wing disk installed the game runs BFLIGHT.OVL too: every answer goes to both
// files, each at the place of its own table, and nothing else changes in either.
TEST(CraftsTest, EveryAnswerGoesToBothFlightFilesEachAtItsOwnPlace) {
  for (const Dialogue& d : kEveryGroupYes) {
    SCOPED_TRACE("ship menu entry " + std::to_string(d.entry));
    GameDir dir;
    // The last argument adds BFLIGHT.OVL; the empty braces before it stand for a run without
    // faults.
    Visit v = run_craft(d.entry, "n\n" + d.answers + "\n", 300 + static_cast<std::uint32_t>(d.entry), {}, true);
    expect_completed(v, d.completion);
    // Only the total is checked, as the two files' writes are mixed in one record. Which byte went
    // to which file is settled by the two comparisons that follow.
    EXPECT_EQ(v.writes.size(), 2 * d.writes.size()) << "one write a byte a file";
    EXPECT_TRUE(same_bytes(with_changes(v.before, changes_of(d.writes)), v.after));
    EXPECT_TRUE(same_bytes(with_changes(v.b_before, changes_of(moved(d.writes, kBWingTable))), v.b_after));
    // Asks about the file itself, apart from the `open_after` flag that expect_completed reads
    // from the dialogue's own handles.
    EXPECT_FALSE(held_open("FLIGHT.OVL"));
    EXPECT_FALSE(held_open("BFLIGHT.OVL"));
  }
}

TEST(CraftsTest, EveryGroupDeclinedWritesNothingAndStillCompletes) {
  for (const Dialogue& d : kEveryGroupYes) {
    SCOPED_TRACE("ship menu entry " + std::to_string(d.entry));
    GameDir dir;
    // One "n" for the factory restore, one for each of the three groups, then Enter at the
    // completion.
    Visit v = run_craft(d.entry, "n\nn\nn\nn\n\n");
    expect_completed(v, d.completion);
    EXPECT_TRUE(v.writes.empty());
    EXPECT_TRUE(same_bytes(v.before, v.after));
    // The factory, weapon, flight and defence questions. A fifth would mean that a declined group
    // still asked about something inside it, such as a launcher.
    EXPECT_EQ(count(v.log, "(Y/N)"), 4);
  }
}

TEST(CraftsTest, AFailedFlushAtTheCompletionIsReportedInsteadOfReadyToFly) {
  GameDir dir;
  const Dialogue& d = kEveryGroupYes[0];
  // The fault is in the flush alone: the writes go through as usual, so the failure first comes to
  // light at the completion.
  Visit v = run_craft(d.entry, "n\n" + d.answers + "\n", 250, {.flushes_fail = true});
  EXPECT_FALSE(v.waiting);
  EXPECT_TRUE(v.all_read) << "one pause after the message";
  EXPECT_EQ(v.end, DialogueEnd::kFinished);
  // A failed save must still close the file, or it would stay held after the dialogue has ended.
  EXPECT_FALSE(v.open_after);
  EXPECT_EQ(v.writes, d.writes);
  EXPECT_TRUE(same_bytes(with_changes(v.before, changes_of(d.writes)), v.after)) << "the bytes were written";
  // The player must not be told that the ship is ready when the save is in doubt, so the usual
  // message may not appear anywhere in the log.
  EXPECT_EQ(v.log.find("ready to fly"), std::string::npos);
  const std::string failed = " FLIGHT.OVL could not be saved: input/output error.",
                    partly = " This ship may be only partly changed.";
  // The failure has a layout of its own: two lines on rows 2 and 3 in colour 'c' and the pause on
  // row 6, where a completion has its message on row 4 and the pause on row 9.
  EXPECT_EQ(row_text(v.screen, 2), failed);
  EXPECT_EQ(row_colors(v.screen, 2), in('c', failed));
  EXPECT_EQ(row_text(v.screen, 3), partly);
  EXPECT_EQ(row_colors(v.screen, 3), in('c', partly));
  EXPECT_EQ(row_text(v.screen, 6), " (press the ENTER key to continue...)");
}

// ------------------------------------------------------------------ departures

struct Departure {
  // Goes into the failure trace, which is the only way to tell the rows for one craft apart.
  const char* what;
  int entry;
  // Without the factory question's "n" in front and the completion's Enter at the end; the test
  // adds both.
  std::string answers;
  // Lists overwritten bytes too. When the Y-Wing is green and takes the ion conversion, 0x2BA4E
  // appears with 0x14 and again with 0x16, and both writes must happen.
  Writes writes;
  // A text that runs from one answer into the next question, such as ">>>n" followed by " Change
  // Flight", also proves that nothing is asked between the two.
  std::vector<std::string> shown;  // texts that follow one another in the dialogue
};

// clang-format off
const Departure kDepartures[] = {
    {"Y-Wing, ion cannon yes, lasers no: the colour is overwritten, 0x2BA53 keeps its byte", 2,
     "y\n2\ny\nn\n1\n0\nn\nn\nn\n",
     Writes{{0x2BA4E, 0x14}, {0x2BA4E, 0x16}, {0x2BA4F, 0x00}, {0x2BA56, 0x03}, {0x2BA57, 0x00}, {0x2BA5A, 0x04},
            {0x2BA5B, 0x00}, {0x2BA5E, 0x01}, {0x2BA5F, 0x00}, {0x2BA62, 0x18}, {0x2BA91, 0x00}, {0x2BA99, 0x00}},
     {">>>2\n", "Convert lasers to Ion Cannon (total of 4 Ion Cannnon)? (Y/N)  >>>y\n",
      // no line end before the second question; the log wraps at the 80th column
      " All cannon coverted to Ion cannon!Convert Ion Cannon to lasers (total of 4 lase"}},
    {"Y-Wing, ion cannon no, lasers yes: four orange lasers whatever the colour", 2, "y\n2\nn\ny\n2\n5\nn\nn\nn\n",
     Writes{{0x2BA4E, 0x14}, {0x2BA4E, 0x12}, {0x2BA4F, 0x00}, {0x2BA53, 0x00}, {0x2BA56, 0x03}, {0x2BA57, 0x00},
            {0x2BA5A, 0x04}, {0x2BA5B, 0x00}, {0x2BA5E, 0x00}, {0x2BA5F, 0x00}, {0x2BA62, 0x19}, {0x2BA91, 0x05},
            {0x2BA99, 0x05}},
     {"Convert lasers to Ion Cannon (total of 4 Ion Cannnon)? (Y/N)  >>>n\n",
      "Convert Ion Cannon to lasers (total of 4 lasers)? (Y/N)  >>>y\n", " All cannon coverted to lasers!"}},
    {"Y-Wing, both conversions no: only the colour of the cannon bytes", 2, "y\n1\nn\nn\n1\n2\nn\nn\nn\n",
     Writes{{0x2BA4E, 0x12}, {0x2BA62, 0x18}, {0x2BA91, 0x02}, {0x2BA99, 0x02}},
     {"(Y/N)  >>>n\nConvert Ion Cannon"}},
    {"X-Wing, second launcher no: none of its bytes", 1, "y\n1\n2\n9\nn\nn\nn\n",
     Writes{{0x2B96E, 0x12}, {0x2B982, 0x19}, {0x2B9B1, 0x09}, {0x2B9B9, 0x09}},
     {"Add a second missile launcher? (Y/N)  >>>n\n Change Flight"}},
    {"TIE Fighter, a second launcher without a first", 4, "y\n2\nn\ny\n2\n5\nn\nn\n",
     Writes{{0x2BC0E, 0x14}, {0x2BC25, 0x04}, {0x2BC27, 0x05}, {0x2BC29, 0x02}, {0x2BC53, 0xC5}, {0x2BC54, 0xFF},
            {0x2BC55, 0xCB}, {0x2BC56, 0xFF}, {0x2BC57, 0x1A}, {0x2BC4B, 0x3B}, {0x2BC4D, 0xCB}, {0x2BC4E, 0xFF},
            {0x2BC4F, 0x1A}, {0x2BC23, 0x19}, {0x2BC51, 0x05}, {0x2BC59, 0x05}},
     {"Add a first missile launcher? (Y/N)  >>>n\n", " Add a second missile launcher? (Y/N)  >>>y\n",
      " Enter the type of Missile Launcher desired: (1-2)"}},
    {"TIE Interceptor, a second launcher without a first", 5, "y\n1\nn\ny\n1\n0\nn\nn\n",
     Writes{{0x2BCEE, 0x12}, {0x2BD05, 0x06}, {0x2BD07, 0x07}, {0x2BD09, 0x02}, {0x2BD43, 0xC5}, {0x2BD44, 0xFF},
            {0x2BD45, 0xCB}, {0x2BD46, 0xFF}, {0x2BD47, 0x1A}, {0x2BD3B, 0x3B}, {0x2BD3D, 0xCB}, {0x2BD3E, 0xFF},
            {0x2BD3F, 0x1A}, {0x2BD03, 0x18}, {0x2BD41, 0x00}, {0x2BD49, 0x00}},
     {"Add a first missile launcher? (Y/N)  >>>n\n", " Add a second missile launcher? (Y/N)  >>>y\n"}},
    {"Advanced TIE, a second launcher without a first", 7, "y\n2\nn\ny\n1\n3\nn\nn\n",
     Writes{{0x2C76E, 0x14}, {0x2C785, 0x04}, {0x2C787, 0x05}, {0x2C789, 0x02}, {0x2C7AB, 0xC5}, {0x2C7AC, 0xFF},
            {0x2C7AD, 0xCB}, {0x2C7AE, 0xFF}, {0x2C7AF, 0x1A}, {0x2C7B3, 0x3B}, {0x2C7B5, 0xCB}, {0x2C7B6, 0xFF},
            {0x2C7B7, 0x1A}, {0x2C783, 0x18}, {0x2C7B1, 0x03}, {0x2C7B9, 0x03}},
     {"Add a first missile launcher? (Y/N)  >>>n\n", " Add a second missile launcher? (Y/N)  >>>y\n"}},
    {"Advanced TIE, no launcher at all", 7, "y\n1\nn\nn\nn\nn\n", Writes{{0x2C76E, 0x12}},
     {"first missile launcher? (Y/N)  >>>n\n", " Add a second missile launcher? (Y/N)  >>>n\n Change Flight"}},
    {"TIE Bomber, the five weapon prompts with no question between them", 6, "y\n1\n2\n9\n1\n0\nn\nn\n",
     Writes{{0x2BDCE, 0x12}, {0x2BDE2, 0x19}, {0x2BE01, 0x09}, {0x2BE09, 0x09}, {0x2BDE3, 0x18}, {0x2BE11, 0x00},
            {0x2BE19, 0x00}},
     {">>>1\n", " Enter the type of #1 Missile Launcher desired: (1-2)\n 1=Proton Torpedo,  2=Concussion Missile\n",
      ">>>2\n", " Enter the number of Missiles you want in each launcher: (0-9)  >>>9\n",
      " Enter the type of #2 Missile Launcher desired: (1-2)\n 1=Proton Torpedo,  2=Concussion Missile\n", ">>>1\n",
      " Enter the number of Missiles you want in each launcher: (0-9)  >>>0\n Change Flight"}},
    {"Assault Gunboat, ion cannon yes after green: 0x16 stays", 8, "y\n2\ny\n2\n1\nn\nn\nn\n",
     Writes{{0x2BEAE, 0x14}, {0x2BEAE, 0x16}, {0x2BEAF, 0x00}, {0x2BEB6, 0x03}, {0x2BEB7, 0x00}, {0x2BEBA, 0x04},
            {0x2BEBB, 0x00}, {0x2BEBE, 0x01}, {0x2BEBF, 0x00}, {0x2BEC2, 0x19}, {0x2BEF1, 0x01}, {0x2BEF9, 0x01}},
     {">>>2\nConvert lasers to Ion Cannon (total of 4 Ion Cannnon)? (Y/N)  >>>y\n",
      " All cannon coverted to Ion cannon!",
      "\n Enter the type of Missile Launcher"}},
    {"Assault Gunboat, ion cannon no: no cannon byte", 8, "y\n1\nn\n1\n9\ny\n1\n9\nn\nn\n",
     Writes{{0x2BEAE, 0x12}, {0x2BEC2, 0x18}, {0x2BEF1, 0x09}, {0x2BEF9, 0x09}, {0x2BEC5, 0x06}, {0x2BEC7, 0x07},
            {0x2BEC9, 0x02}, {0x2BEFB, 0xBC}, {0x2BEFC, 0xFF}, {0x2BEFD, 0xF4}, {0x2BEFE, 0xFF}, {0x2BEFF, 0x7D},
            {0x2BF03, 0x44}, {0x2BF05, 0xF4}, {0x2BF06, 0xFF}, {0x2BF07, 0x7D}, {0x2BEC3, 0x18}, {0x2BF01, 0x09},
            {0x2BF09, 0x09}},
     {"(Y/N)  >>>n\n\n Enter the type of Missile Launcher"}},
    {"Advanced TIE, the flight group asks top speed and pitch only", 7, "n\ny\n6\n7\nn\n",
     Writes{{0x2C753, 0x45}, {0x2C754, 0x01}, {0x2C760, 0x32}},
     {" Change Flight Characteristics? (Y/N)  >>>y\n", " Enter the top normal speed desired: (0-6)\n",
      " 5=120 MGLT,  6=144 MGLT,  (144 MGLT is normal)\n", ">>>6\n",
      " Enter the desired rate of pitch: (1-7; normal is 7)  >>>7\n Change Defensive"}},
    {"Assault Gunboat, the flight group asks acceleration and top speed only", 8, "n\ny\n16\n0\nn\n",
     Writes{{0x2BE95, 0x10}, {0x2BE93, 0x9E}, {0x2BE94, 0x00}},
     {" Enter the desired Acceleration Rate: (1-16 normal is 12)  >>>16\n", " Enter the top normal speed desired: (0-6)\n",
      " 5=120 MGLT,  6=144 MGLT,  (90 MGLT is normal)\n", ">>>0\n Change Defensive"}},
    {"TIE Fighter, no engine output: acceleration, speed, roll, pitch", 4, "n\ny\n10\n3\n6\n1\nn\n",
     Writes{{0x2BBF5, 0x0A}, {0x2BBF3, 0xE1}, {0x2BBF4, 0x00}, {0x2BBFE, 0x3C}, {0x2BC00, 0x0D}},
     {"(1-16 normal is 15)  >>>10\n", " Enter the top normal speed desired: (0-6)\n",
      "(1-6; normal is 4)  >>>6\n", "(1-7; normal is 5)  >>>1\n Change Defensive"}},
    {"TIE Bomber, the defence group only", 6, "n\nn\ny\n6\n6\n0\n",
     Writes{{0x2BDAF, 0x10}, {0x2BDB0, 0x27}, {0x2BDA9, 0x98}, {0x2BDAA, 0x3A}, {0x2BDAB, 0x00}, {0x2BDAC, 0x00}},
     {" 5=75 RU,  6=100 RU,  (50 RU is normal)\n", " Enter the Front shield strength desired: (0-6)\n",
      " 5=200 SBD,  6=300 SBD,  (0 SBD is normal)\n", " Enter the Rear shield strength desired: (0-6)\n",
      " 5=200 SBD,  6=300 SBD,  (0 SBD is normal)\n"}},
};
// clang-format on

TEST(CraftsTest, DeparturesAndDeclinedStepsWriteOnlyWhatTheirPatchMapsName) {
  for (const Departure& d : kDepartures) {
    SCOPED_TRACE(d.what);
    GameDir dir;
    // One seed will do for all rows, because each row has its own GameDir and run_craft writes the
    // file afresh.
    Visit v = run_craft(d.entry, "n\n" + d.answers + "\n", 300);
    EXPECT_FALSE(v.waiting);
    EXPECT_TRUE(v.all_read);
    EXPECT_EQ(v.writes, d.writes);
    EXPECT_TRUE(same_bytes(with_changes(v.before, changes_of(d.writes)), v.after));
    std::size_t at = 0;
    // The texts need not touch one another in the log, but each must start after the end of the
    // one before.
    for (const std::string& text : d.shown) {
      std::size_t found = v.log.find(text, at);
      EXPECT_NE(found, std::string::npos) << "missing, or out of order: " << text << "\n" << v.log;
      if (found != std::string::npos) at = found + text.size();
    }
  }
}

// ------------------------------------------------------------------ every value

// What each number step stores for each answer it accepts, in the game's own figures:
// KTU for the engine, 50 to a RU or an SBD for armour and shields, the flight model's
// speed for the MGLT, the weapon codes, and the plain number for loads and acceleration.
// Written here once, apart from the value tables, so that a wrong entry there shows.
struct Domain {
  StepId step;
  int first;                // the lowest answer; `values` runs from it
  // The index is the answer less `first`. Engine output starts at 1, so answer 5 is values[4],
  // 300; top speed starts at 0, so answer 5 is values[5], 270.
  std::vector<int> values;  // by answer
  // Hull armour 2, for example, is 2100 or 0x0834, stored as 0x34 and then 0x08.
  bool wide;                // 16 bits, low byte first; else one byte (a load goes to both mounts)
};

// Both ends are included, so numbers(1, 16) has sixteen entries. It serves the steps that store
// the answer itself; a `from` above `to` gives an empty list.
std::vector<int> numbers(int from, int to) {
  std::vector<int> n;
  for (int i = from; i <= to; ++i) n.push_back(i);
  return n;
}

// clang-format off
const Domain kDomains[] = {
    {StepId::kLaserColour,        1, {0x12, 0x14},                                       false},
    {StepId::kFirstLauncherType,  1, {0x18, 0x19},                                       false},
    {StepId::kFirstLauncherLoad,  0, numbers(0, 9),                                      false},
    {StepId::kSecondLauncherType, 1, {0x18, 0x19},                                       false},
    {StepId::kSecondLauncherLoad, 0, numbers(0, 9),                                      false},
    {StepId::kAcceleration,       1, numbers(1, 16),                                     false},
    {StepId::kEngineOutput,       1, {100, 150, 200, 250, 300, 350, 400, 450, 500},      true},
    {StepId::kTopSpeed,           0, {158, 180, 200, 225, 250, 270, 325},                true},
    {StepId::kRollRate,           1, {0x10, 0x1C, 0x2C, 0x30, 0x32, 0x3C},               false},
    {StepId::kPitchRate,          1, {0x0D, 0x0F, 0x11, 0x12, 0x14, 0x16, 0x32},         false},
    {StepId::kHullArmour,         0, {0, 1500, 2100, 4200, 5250, 7500, 10000},           true},
    {StepId::kFrontShield,        0, {0, 2500, 3750, 5000, 7500, 10000, 15000},          true},
    {StepId::kRearShield,         0, {0, 2500, 3750, 5000, 7500, 10000, 15000},          true},
};
// clang-format on

// The domain of number step `id`; nothing for a yes/no question.
const Domain* domain_of(StepId id) {
  // The pointer is into the constant table and stays valid for the whole run. Callers take null as
  // the sign of a yes/no step.
  for (const Domain& d : kDomains)
    if (d.step == id) return &d;
  return nullptr;
}

int value_of(StepId id, int answer) {
  // `id` must be a number step, as the null for a yes/no question is not tested here. An answer
  // outside the domain makes at() throw, also one below `first`, which turns into a huge index.
  const Domain& d = *domain_of(id);
  return d.values.at(static_cast<std::size_t>(answer - d.first));
}

// Every answer of every number step, through the crafts' own dialogues, yes to each group
// and launcher and no to the conversions. A step takes its answers in turn wherever it comes,
// craft after craft and round after round, so that three rounds pass every answer of every
// step: the value tables are the steps', whichever craft asks. Where a step's bytes go and
// what a yes writes are the patch maps' (pinned byte for byte by the whole dialogues above);
// what is checked here is the value of every answer.
TEST(CraftsTest, EveryAnswerOfEveryNumberStepWritesItsValue) {
  // Three is the least that works. Only the X-Wing, Y-Wing and A-Wing ask for engine output, so
  // its nine answers need three crafts times three rounds. Acceleration has sixteen answers and is
  // asked by seven crafts, 21 times in all.
  constexpr int kRounds = 3;
  // Lives outside both loops so that a step goes on where the last craft left it. A step not seen
  // before starts at 0.
  std::map<StepId, std::size_t> given;  // answers given so far, by step
  for (int entry = 1; entry <= 8; ++entry) {
    const Craft& craft = crafts()[static_cast<std::size_t>(entry - 1)];
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(std::string(craft.name) + ", round " + std::to_string(round));
      GameDir dir;
      std::string keys = "n\n";
      Writes expected;
      // Keys and expected writes are built in one pass over the steps, so both follow the order in
      // which the dialogue asks.
      for (const Step& step : craft.steps) {
        const Domain* d = domain_of(step.id);
        if (!d) {
          // The conversions are declined because a yes writes further bytes, among them the colour
          // byte that the laser step has just set. A no writes nothing, so nothing is expected for
          // it.
          bool conversion = step.id == StepId::kIonConversion || step.id == StepId::kLaserConversion;
          keys += conversion ? "n\n" : "y\n";
          if (!conversion)
            for (const Patch& p : step.on_yes) expected.push_back({p.offset, p.byte});
          continue;
        }
        // Takes the next answer and starts again after the last. The seventeenth acceleration
        // asked for gives 16 % 16 = 0, which is answer 1 again.
        const std::size_t k = given[step.id]++ % d->values.size();
        const int answer = d->first + static_cast<int>(k);
        const int value = d->values[k];
        keys += std::to_string(answer) + "\n";
        expected.push_back({step.at[0], static_cast<std::uint8_t>(value & 0xFF)});
        // A zero second offset means that the step has one byte. Otherwise a wide value puts its
        // high byte there, so 7500, or 0x1D4C, gives 0x4C and then 0x1D, while a load repeats the
        // same byte for the other mount.
        if (step.at[1] != 0) expected.push_back({step.at[1], static_cast<std::uint8_t>(d->wide ? value >> 8 : value)});
      }
      // `round` stays below 16, so entry * 16 + round gives each run a seed of its own.
      Visit v = run_craft(entry, keys + "\n", 500 + static_cast<std::uint32_t>(entry * 16 + round));
      EXPECT_FALSE(v.waiting) << "an answer was refused";
      EXPECT_TRUE(v.all_read);
      EXPECT_EQ(v.end, DialogueEnd::kFinished);
      EXPECT_EQ(v.writes, expected);
      EXPECT_TRUE(same_bytes(with_changes(v.before, changes_of(expected)), v.after));
    }
  }
  // Guards the choice of kRounds: if fewer crafts asked for a step, some of its values would go
  // untested without any other check failing. A step that was not asked at all counts as 0 and
  // fails here.
  for (const Domain& d : kDomains)
    EXPECT_GE(given[d.step], d.values.size())
        << "not every answer of step " << static_cast<int>(d.step) << " was given";
}

// ------------------------------------------------------------------ limits

Writes pair_at(std::uint32_t offset, int value) {
  // Low byte first, for values from 0 to 65535. pair_at(0x2B953, 158) gives 0x9E at 0x2B953 and
  // 0x00 at 0x2B954.
  return {{offset, static_cast<std::uint8_t>(value & 0xFF)}, {offset + 1, static_cast<std::uint8_t>(value >> 8)}};
}

// The X-Wing with one group answered: each group's answers and the writes they make.
struct Limit {
  // Names the step in the failure trace only; the step itself is fixed by the two functions at the
  // end of the row.
  const char* step;
  // Both are accepted answers. The test derives the rejected ones from them, one below and one
  // above.
  int lower, upper;
  const char* first_line;  // the prompt's first line, asked again after a rejection
  // Puts `answer` in its place among the other answers. It arrives with its own line ends, as it
  // holds two answers, the refused one and the accepted one, so the functions below add no newline
  // after it.
  std::string (*keys)(const std::string& answer);
  // The writes of the whole run when the step under test gets `value`. The other steps asked take
  // their lowest answer, so their bytes are the same for both limits.
  Writes (*writes)(int value);
};

const Limit kLimits[] = {
    {"laser colour", 1, 2, " Enter the color of Laser desired: (1-2)",
     [](const std::string& a) { return "y\n" + a + "1\n0\nn\nn\nn\n"; },
     [](int v) {
       // After the colour come launcher type 1 (0x18) and load 0, then "n" to the second launcher,
       // the flight group and the defence group.
       return Writes{
           {0x2B96E, std::uint8_t(value_of(StepId::kLaserColour, v))}, {0x2B982, 0x18}, {0x2B9B1, 0}, {0x2B9B9, 0}};
     }},
    {"launcher type", 1, 2, " Enter the type of Missile Launcher desired: (1-2)",
     [](const std::string& a) { return "y\n1\n" + a + "0\nn\nn\nn\n"; },
     [](int v) {
       // The colour is answered first with 1, hence the 0x12 in front. The type goes to a single
       // byte, unlike the load after it.
       return Writes{{0x2B96E, 0x12},
                     {0x2B982, std::uint8_t(value_of(StepId::kFirstLauncherType, v))},
                     {0x2B9B1, 0},
                     {0x2B9B9, 0}};
     }},
    {"launcher load", 0, 9, " Enter the number of Missiles you want in each launcher: (0-9)  >>>",
     [](const std::string& a) { return "y\n1\n1\n" + a + "n\nn\nn\n"; },
     [](int v) {
       // One answer, two writes: the load goes to both mounts, so the upper limit puts 9 at
       // 0x2B9B1 and at 0x2B9B9.
       auto b = static_cast<std::uint8_t>(value_of(StepId::kFirstLauncherLoad, v));
       return Writes{{0x2B96E, 0x12}, {0x2B982, 0x18}, {0x2B9B1, b}, {0x2B9B9, b}};
     }},
    {"acceleration", 1, 16, " Enter the desired Acceleration Rate: (1-16 normal is 12)  >>>",
     [](const std::string& a) { return "n\ny\n" + a + "1\n0\n1\n1\nn\n"; },
     [](int v) {
       // The other flight steps at their lowest answers: engine 1 is 100, speed 0 is 158, roll 1
       // is 0x10 and pitch 1 is 0x0D. The sum joins the lists in the order in which the steps are
       // asked.
       return Writes{{0x2B955, static_cast<std::uint8_t>(value_of(StepId::kAcceleration, v))}} + pair_at(0x2B947, 100) +
              pair_at(0x2B953, 158) + Writes{{0x2B95E, 0x10}, {0x2B960, 0x0D}};
     }},
    {"engine output", 1, 9, " Enter the KTU output desired: (1-9)",
     [](const std::string& a) { return "n\ny\n1\n" + a + "0\n1\n1\nn\n"; },
     [](int v) {
       // Answer 9 is 500, which needs the high byte: 0xF4 then 0x01. Answer 1 is 100 and leaves
       // the high byte at zero, but that zero must be written all the same.
       return Writes{{0x2B955, 1}} + pair_at(0x2B947, value_of(StepId::kEngineOutput, v)) + pair_at(0x2B953, 158) +
              Writes{{0x2B95E, 0x10}, {0x2B960, 0x0D}};
     }},
    {"top speed", 0, 6, " Enter the top normal speed desired: (0-6)",
     [](const std::string& a) { return "n\ny\n1\n1\n" + a + "1\n1\nn\n"; },
     [](int v) {
       // Answer 6 is 325, or 0x0145, the one top speed that doesn't fit in a byte.
       return Writes{{0x2B955, 1}} + pair_at(0x2B947, 100) + pair_at(0x2B953, value_of(StepId::kTopSpeed, v)) +
              Writes{{0x2B95E, 0x10}, {0x2B960, 0x0D}};
     }},
    {"roll rate", 1, 6, " Enter the desired rate of roll: (1-6; normal is 3)  >>>",
     [](const std::string& a) { return "n\ny\n1\n1\n0\n" + a + "1\nn\n"; },
     [](int v) {
       // Roll and pitch are single bytes that lie two apart, so neither may be written as a pair.
       return Writes{{0x2B955, 1}} + pair_at(0x2B947, 100) + pair_at(0x2B953, 158) +
              Writes{{0x2B95E, static_cast<std::uint8_t>(value_of(StepId::kRollRate, v))}, {0x2B960, 0x0D}};
     }},
    {"pitch rate", 1, 7, " Enter the desired rate of pitch: (1-7; normal is 2)  >>>",
     [](const std::string& a) { return "n\ny\n1\n1\n0\n1\n" + a + "n\n"; },
     [](int v) {
       // Pitch is the last step of the flight group; only the "n" to the defence group follows it.
       return Writes{{0x2B955, 1}} + pair_at(0x2B947, 100) + pair_at(0x2B953, 158) +
              Writes{{0x2B95E, 0x10}, {0x2B960, static_cast<std::uint8_t>(value_of(StepId::kPitchRate, v))}};
     }},
    {"hull armour", 0, 6, " Enter the Hull Armor desired: (0-6)",
     [](const std::string& a) { return "n\nn\ny\n" + a + "0\n0\n"; },
     [](int v) {
       // Answer 6 is 10000, or 0x2710, stored as 0x10 and 0x27. Armour is asked first, although
       // its offset lies above those of the shields.
       return pair_at(0x2B94F, value_of(StepId::kHullArmour, v)) + pair_at(0x2B949, 0) + pair_at(0x2B94B, 0);
     }},
    {"front shield", 0, 6, " Enter the Front shield strength desired: (0-6)",
     [](const std::string& a) { return "n\nn\ny\n0\n" + a + "0\n"; },
     [](int v) {
       // Answer 6 is 15000, or 0x3A98. The rear shield stays at 0, so a front value sent to the
       // rear offset would show.
       return pair_at(0x2B94F, 0) + pair_at(0x2B949, value_of(StepId::kFrontShield, v)) + pair_at(0x2B94B, 0);
     }},
    {"rear shield", 0, 6, " Enter the Rear shield strength desired: (0-6)",
     [](const std::string& a) { return "n\nn\ny\n0\n0\n" + a; },
     [](int v) {
       // The last step before the completion, so nothing follows its answer but the closing Enter
       // that the test adds.
       return pair_at(0x2B94F, 0) + pair_at(0x2B949, 0) + pair_at(0x2B94B, value_of(StepId::kRearShield, v));
     }},
};

TEST(CraftsTest, EachKindOfStepAcceptsBothLimitsAndAsksTheWholePromptAgainOneBeyond) {
  for (const Limit& l : kLimits) {
    for (bool low : {true, false}) {
      // Acceleration is tried with 0 then 1, and with 17 then 16. Where the lower limit is 0 the
      // refused answer is -1, so a minus sign has to be read as a number outside the limits as
      // well.
      int accepted = low ? l.lower : l.upper, rejected = low ? l.lower - 1 : l.upper + 1;
      SCOPED_TRACE(std::string(l.step) + (low ? ": the lower limit " : ": the upper limit ") +
                   std::to_string(accepted));
      GameDir dir;
      // The refused answer comes first, so the run can only reach its end if the same step is
      // asked again and takes the second one.
      std::string answer = std::to_string(rejected) + "\n" + std::to_string(accepted) + "\n";
      Visit v = run_craft(1, "n\n" + l.keys(answer) + "\n", 400);
      EXPECT_FALSE(v.waiting);
      Writes expected = l.writes(accepted);
      EXPECT_EQ(v.writes, expected) << "the rejected answer writes nothing";
      EXPECT_TRUE(same_bytes(with_changes(v.before, changes_of(expected)), v.after));
      // The message, then at once the first line of the same prompt (dialogue form: no pause).
      std::string again = ">>>" + std::to_string(rejected) + "\nOutside of limits!  Enter again.\n" + l.first_line;
      EXPECT_NE(v.log.find(again), std::string::npos) << v.log;
      EXPECT_EQ(count(v.log, "(press the ENTER key"), 1) << "only the completion pauses";
    }
  }
}

TEST(CraftsTest, AdvancedTiePitchRejectsZeroEightAndLettersAndTakesSeven) {
  GameDir dir;
  // Factory restore and weapons are declined and the flight group accepted. Then come top speed 3,
  // four tries at the pitch, "n" to the defence group and the closing Enter.
  Visit v = run_craft(7, "n\nn\ny\n3\n0\n8\nabc 5\n7\nn\n\n");
  EXPECT_FALSE(v.waiting);
  EXPECT_TRUE(v.all_read);
  // Speed 3 is 225, or 0x00E1, and pitch 7 is 0x32. Nothing is left of the three refused tries.
  const Writes expected = {{0x2C753, 0xE1}, {0x2C754, 0x00}, {0x2C760, 0x32}};
  EXPECT_EQ(v.writes, expected);
  EXPECT_TRUE(same_bytes(with_changes(v.before, changes_of(expected)), v.after));
  // The three are 0, 8 and "abc 5". Had the 5 counted as an answer, the pitch would have been
  // stored as 0x14 and the 7 would have gone to the defence question.
  EXPECT_EQ(count(v.log, "Outside of limits!  Enter again."), 3) << "the 5 after the letters is dropped with them";
}

}  // namespace
}  // namespace kestrane::ships
