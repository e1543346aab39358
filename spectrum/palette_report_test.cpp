// The spectrum's part of the report: VGA.PAC after real visits of the spectrum workshop
// reads back as the colour and the environment chosen.

#include "spectrum/palette_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "spectrum/spectrum.h"
#include "testing/game_dir.h"
#include "testing/run_tool.h"
#include "testing/test_console.h"

namespace kestrane::spectrum {
namespace {

using namespace kestrane::testing;

void visit(const std::string& keys) {
  const ToolRun r = run_tool(keys, spectrum);
  EXPECT_FALSE(r.waiting) << keys;
  EXPECT_TRUE(r.all_read) << keys;
}

std::vector<std::string> lines_of(const Report& r) {
  std::istringstream in(r.text());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> report_lines(bool all_colours = false) {
  Report r;
  report_spectrum(r, all_colours);
  EXPECT_EQ(r.status(), 0);
  return lines_of(r);
}

const char* kRanges[] = {"Empire lasers", "Rebel lasers and concussion missiles", "ion cannon and proton torpedoes"};
const char* kColours[] = {"Green", "Orange", "Blue", "Red", "Yellow", "Dark Blue", "White", "Purple", "Black"};
const char* kSpaces[] = {"Blue Nebula", "Red Gas Cloud",   "Gray Dust Cloud",
                         "Black Hole",  "Antimatter Zone", "Normal Space"};

// Each of the nine colours chosen for each weapon range, and each environment, reads
// back by its name, marked unless it is what the menu calls normal.
TEST(PaletteReportTest, EveryColourAndEnvironmentChosenReadsBackByItsName) {
  const int normal[] = {0, 1, 2};  // green, orange, blue
  for (int range = 0; range < 3; ++range) {
    for (int colour = 0; colour < 9; ++colour) {
      SCOPED_TRACE(std::string(kRanges[range]) + " " + kColours[colour]);
      GameDir dir;
      write_file("VGA.PAC", random_bytes(768, static_cast<std::uint32_t>(range * 10 + colour)));
      visit("\n" + std::to_string(range + 1) + "\n" + std::to_string(colour + 1) + "\n");
      const std::vector<std::string> lines = report_lines();
      ASSERT_EQ(lines.size(), 5u);
      EXPECT_EQ(lines[0], "VGA.PAC");
      EXPECT_EQ(lines[static_cast<std::size_t>(range + 1)], std::string(colour == normal[range] ? " " : "*") +
                                                                " VGA.PAC " + kRanges[range] + ": " + kColours[colour]);
    }
  }
  for (int e = 0; e < 6; ++e) {
    SCOPED_TRACE(kSpaces[e]);
    GameDir dir;
    write_file("vga.pac", random_bytes(768, static_cast<std::uint32_t>(100 + e)));
    visit("\n4\n" + std::to_string(e + 1) + "\n");
    const std::vector<std::string> lines = report_lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "vga.pac");
    // Each line is led by the palette's name as the directory holds it.
    EXPECT_EQ(lines[4], std::string(e == 5 ? " " : "*") + " vga.pac space: " + kSpaces[e]);
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(lines[static_cast<std::size_t>(r + 1)], std::string("* vga.pac ") + kRanges[r] + ": custom");
  }
}

// The colour each menu heading calls normal, in the heading's own words, is the one the
// report leaves unmarked when it is chosen.
TEST(PaletteReportTest, TheColourEachHeadingCallsNormalReadsBackUnmarked) {
  const struct {
    int range;
    const char* heading;
    int colour;
    const char* shown;
  } cases[] = {
      {1, " AVAILABLE COLORS FOR THE EMPIRE LASERS (normal is green):\n", 1, "  VGA.PAC Empire lasers: Green"},
      {2, " AVAILABLE COLORS FOR THE REBEL LASERS / CONCUSSION MISSILES\n (normal is orange):\n", 2,
       "  VGA.PAC Rebel lasers and concussion missiles: Orange"},
      {3, " AVAILABLE COLORS FOR THE ION CANNON / PROTON TORPEDOES\n (normal is blue):\n", 3,
       "  VGA.PAC ion cannon and proton torpedoes: Blue"},
  };
  for (const auto& c : cases) {
    GameDir dir;
    write_file("VGA.PAC", random_bytes(768, 9));
    const ToolRun r = run_tool("\n" + std::to_string(c.range) + "\n" + std::to_string(c.colour) + "\n", spectrum);
    EXPECT_FALSE(r.waiting);
    EXPECT_NE(r.log.find(c.heading), std::string::npos) << c.heading;
    EXPECT_EQ(report_lines()[static_cast<std::size_t>(c.range)], c.shown);
  }
}

// On a terminal each line ends with its shades, the palette's own levels scaled to 8
// bits; --all-colours adds the nine colours of the menu with their six shades.
TEST(PaletteReportTest, SwatchesShowThePalettesOwnShades) {
  GameDir dir;
  write_file("VGA.PAC", random_bytes(768, 7));
  visit("\n1\n4\n");  // red Empire lasers
  Report r(SwatchStyle::kTrueColor);
  report_spectrum(r, true);
  const std::vector<std::string> lines = lines_of(r);
  ASSERT_EQ(lines.size(), 14u);
  // Red's first shade is 63, 17, 17: 255, 69, 69.
  EXPECT_TRUE(lines[1].starts_with("* VGA.PAC Empire lasers: Red \x1b[48;2;255;69;69m  \x1b[48;2;")) << lines[1];
  EXPECT_TRUE(lines[1].ends_with("m  \x1b[0m")) << lines[1];
  EXPECT_EQ(testing::count(lines[1], "\x1b[48;2;"), 5);
  EXPECT_EQ(testing::count(lines[3], "\x1b[48;2;"), 6);
  EXPECT_EQ(testing::count(lines[4], "\x1b[48;2;"), 9);
  EXPECT_TRUE(lines[13].starts_with("  colour 9: Black \x1b[")) << lines[13];
  EXPECT_EQ(testing::count(lines[13], "\x1b[48;2;0;0;0m"), 6);
  Report plain;
  report_spectrum(plain, true);
  EXPECT_EQ(plain.text().find('\x1b'), std::string::npos);
  EXPECT_EQ(lines_of(plain)[5], "  colour 1: Green");
}

TEST(PaletteReportTest, APaletteMissingOrTooShortIsSaidAndFailsTheReport) {
  const struct {
    const char* what;
    std::function<void()> make;
    std::string text;
  } cases[] = {
      {"missing", [] {}, "VGA.PAC\n! VGA.PAC cannot be opened: no such file.\n"},
      {"short", [] { write_file("VGA.PAC", random_bytes(0x23F, 8)); },
       "VGA.PAC\n! VGA.PAC cannot be opened: it is too short (575 bytes).\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    c.make();
    Report r;
    report_spectrum(r, false);
    EXPECT_EQ(r.text(), c.text);
    EXPECT_EQ(r.status(), 1);
  }
}

}  // namespace
}  // namespace kestrane::spectrum
