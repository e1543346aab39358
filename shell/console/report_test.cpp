/*
 * Checks how 6-bit colours become 8-bit levels and 256-colour indexes, then how a report's lines,
 * swatches and status come out for each swatch style.
 */
#include "shell/console/report.h"

#include <gtest/gtest.h>

#include <array>

namespace kestrane {
namespace {

TEST(ReportColourTest, LevelsAndNearestOfTheTerminalColours) {
  const struct {
    Rgb6 c;
    int r8;
    // Cube entries are 16 + 36r + 6g + b with steps 0 to 5, so full red is 16 + 180 = 196. The
    // grey ramp starts at 232 with level 8 and rises by 10: 244 is level 128, nearer to 130 than
    // 135 is.
    int index;
  } cases[] = {
      {{0, 0, 0}, 0, 16},        // the cube's black, not the terminal's own colour 0
      {{63, 63, 63}, 255, 231},  // the cube's white
      {{63, 0, 0}, 255, 196},
      {{0, 63, 0}, 0, 46},
      {{0, 0, 63}, 0, 21},
      {{32, 32, 32}, 130, 244},  // a grey nearer the grey ramp than the cube's 135
      {{1, 0, 0}, 4, 16},
      {{99, 0, 0}, 255, 196},  // past 63 counts as 63
  };
  for (const auto& c : cases) {
    EXPECT_EQ(level8(c.c.r), c.r8) << int(c.c.r);
    EXPECT_EQ(nearest_256(c.c), c.index) << int(c.c.r) << "," << int(c.c.g) << "," << int(c.c.b);
  }
}

// Each shade is two spaces on its own background, with one reset after the last. The status turns
// from 0 to 1 once trouble is reported.
TEST(ReportTest, FactLinesMarksAndSwatches) {
  const std::array<Rgb6, 2> shades = {Rgb6{63, 0, 0}, Rgb6{0, 0, 63}};
  const struct {
    SwatchStyle style;
    const char* tail;
  } cases[] = {
      {SwatchStyle::kNone, ""},
      {SwatchStyle::k256, " \x1b[48;5;196m  \x1b[48;5;21m  \x1b[0m"},
      {SwatchStyle::kTrueColor, " \x1b[48;2;255;0;0m  \x1b[48;2;0;0;255m  \x1b[0m"},
  };
  for (const auto& c : cases) {
    Report r(c.style);
    r.section("VGA.PAC");
    r.fact("laser", "red", false, shades);
    r.fact("space", "Deep Space", true);
    EXPECT_EQ(r.status(), 0);
    r.section("FLIGHT.OVL");
    r.trouble("FLIGHT.OVL is missing");
    EXPECT_EQ(r.status(), 1);
    EXPECT_EQ(r.text(), std::string("VGA.PAC\n  laser: red") + c.tail +
                            "\n* space: Deep Space\nFLIGHT.OVL\n! FLIGHT.OVL is missing\n")
        << static_cast<int>(c.style);
  }
}

}  // namespace
}  // namespace kestrane
