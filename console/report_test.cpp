/*
 * Checks the report's text byte for byte, with its status and the colour conversions behind its
 * swatches. The calls are made in the order their lines should appear, since each one appends to
 * the same text. The colour tests fix both the rounding of levels and the choice of index.
 */
#include "console/report.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

TEST(ReportTest, SectionsAndFactsOneALineMarkedWhereTheyDiffer) {
  Report r;
  r.section("FLIGHT.OVL");
  r.section("X-Wing");
  r.fact("laser colour", "2 (Green)", true);
  r.fact("top speed", "3 (100 MGLT)");
  const Rgb6 shades[] = {{63, 0, 0}};
  r.fact("Empire lasers", "Red", true, shades);  // no swatches in a pipe or a file
  EXPECT_EQ(r.status(), 0);
  r.section("VGA.PAC");
  r.trouble("VGA.PAC cannot be opened: no such file.");
  EXPECT_EQ(r.text(),
            "FLIGHT.OVL\nX-Wing\n* laser colour: 2 (Green)\n  top speed: 3 (100 MGLT)\n* Empire lasers: Red\nVGA.PAC\n"
            "! VGA.PAC cannot be opened: no such file.\n");
  EXPECT_EQ(r.status(), 1);
}

// A name or a description from the game's files may hold any byte: none that could move
// the cursor or start a line of its own goes out.
TEST(ReportTest, NoControlByteOfANameOrAValueGoesOut) {
  Report r;
  r.section("BAD\nNAME.PLT");
  r.fact("odd\x1b[2J.kvd", "line\r\n* forged: 1\x7f");
  r.trouble("X\x07.PLT cannot be opened: no such file.");
  // Bytes are replaced one for one, so "\r\n" becomes two question marks.
  EXPECT_EQ(r.text(), "BAD?NAME.PLT\n  odd?[2J.kvd: line??* forged: 1?\n! X?.PLT cannot be opened: no such file.\n");
}

TEST(ReportTest, SwatchesInTheTerminalsColoursAtTheEndOfTheLine) {
  const Rgb6 shades[] = {{63, 0, 0}, {0, 32, 63}};
  Report truecolor(SwatchStyle::kTrueColor);
  truecolor.fact("space", "Blue Nebula", true, shades);
  // Level 32 becomes (32 * 255 + 31) / 63 = 130.
  EXPECT_EQ(truecolor.text(), "* space: Blue Nebula \x1b[48;2;255;0;0m  \x1b[48;2;0;130;255m  \x1b[0m\n");
  Report palette(SwatchStyle::k256);
  palette.fact("space", "Blue Nebula", true, shades);
  // The cube level nearest 130 is 135, its step 2, so the second shade is 16 + 0 * 36 + 2 * 6 + 5
  // = 33.
  EXPECT_EQ(palette.text(), "* space: Blue Nebula \x1b[48;5;196m  \x1b[48;5;33m  \x1b[0m\n");
  palette.fact("no colours", "x");
  // Without shades not even the colour reset is written.
  EXPECT_EQ(palette.text().substr(palette.text().size() - 16), "  no colours: x\n");
}

TEST(ReportTest, LevelsAndTheNearestOfThe256Colours) {
  EXPECT_EQ(level8(0), 0);
  EXPECT_EQ(level8(63), 255);
  EXPECT_EQ(level8(32), 130);
  // For {32, 32, 32}, each part is 130: grey 244 is 8 + 10 * 12 = 128, nearer than the cube's 135.
  const struct {
    Rgb6 c;
    int index;
  } cases[] = {
      {{0, 0, 0}, 16},  {{63, 63, 63}, 231}, {{63, 0, 0}, 196}, {{0, 63, 0}, 46},
      {{0, 0, 63}, 21}, {{32, 32, 32}, 244}, {{9, 9, 9}, 235},  {{58, 38, 0}, 172},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nearest_256(c.c), c.index) << int(c.c.r) << "," << int(c.c.g) << "," << int(c.c.b);
}

}  // namespace
}  // namespace kestrane
