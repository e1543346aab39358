// The ships' part of the report: FLIGHT.OVL after real dialogues reads back as the
// answers that wrote it, marked where it is no longer as the factory left it.

#include "ships/ship_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "files/game_files.h"
#include "ships/craft_dialogue.h"
#include "ships/craft_table.h"
#include "ships/crafts.h"
#include "ships/ships_testing.h"
#include "ships/steps.h"
#include "testing/game_dir.h"
#include "testing/run_tool.h"
#include "testing/test_console.h"

namespace kestrane::ships {
namespace {

using namespace kestrane::testing;

// One craft dialogue of ship menu entry `entry` on the FLIGHT.OVL here, from `keys`.
void run_dialogue(int entry, const std::string& keys) {
  FlightFiles fp = opened({{"FLIGHT.OVL", 0}});
  ASSERT_TRUE(fp.tables[0].file.is_open());
  run_tool(keys, [&](Console& con) { craft_dialogue(con, fp, crafts()[static_cast<std::size_t>(entry - 1)]); });
}

std::string report_text() {
  Report r;
  report_ships(r);
  return r.text();
}

// The lines of the report from the craft `name`'s line to the next craft's.
std::vector<std::string> section_of(const std::string& report, const std::string& name) {
  std::istringstream in(report);
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    bool craft_line = line.size() > 2 && line[0] != ' ' && line[0] != '*';
    if (craft_line) inside = line == name;
    if (inside && !craft_line) lines.push_back(line);
  }
  return lines;
}

// What the option texts say each answer means, by the report's name of the step.
const std::map<std::string, std::vector<std::string>>& meanings() {
  static const std::map<std::string, std::vector<std::string>> m = {
      {"laser colour", {"", "Orange", "Green"}},
      {"first launcher type", {"", "Proton Torpedo", "Concussion Missile"}},
      {"second launcher type", {"", "Proton Torpedo", "Concussion Missile"}},
      {"engine output",
       {"", "100 KTU", "150 KTU", "200 KTU", "250 KTU", "300 KTU", "350 KTU", "400 KTU", "450 KTU", "500 KTU"}},
      {"top speed", {"70 MGLT", "80 MGLT", "90 MGLT", "100 MGLT", "110 MGLT", "120 MGLT", "144 MGLT"}},
      {"hull armour", {"0 RU", "15 RU", "20 RU", "40 RU", "50 RU", "75 RU", "100 RU"}},
      {"front shield", {"NONE", "50 SBD", "75 SBD", "100 SBD", "150 SBD", "200 SBD", "300 SBD"}},
      {"rear shield", {"NONE", "50 SBD", "75 SBD", "100 SBD", "150 SBD", "200 SBD", "300 SBD"}},
  };
  return m;
}

std::string value_of(const std::string& line) { return line.substr(line.find(": ") + 2); }

// Every answer of every number step, each written by a craft's own dialogue and read
// back: the answer and what it means, marked where it differs from the factory's. A step
// takes its answers in turn wherever it comes, craft after craft and round after round,
// so that three rounds pass every answer of every step.
TEST(ShipReportTest, EveryAnswerReadsBackAsTheAnswerThatWroteIt) {
  constexpr int kRounds = 3;
  std::map<StepId, int> given;  // answers given so far, by step
  for (int entry = 1; entry <= 8; ++entry) {
    const Craft& craft = crafts()[static_cast<std::size_t>(entry - 1)];
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(std::string(craft.name) + ", round " + std::to_string(round));
      GameDir dir;
      write_file("FLIGHT.OVL", flight_file(kFixtureSize, static_cast<std::uint32_t>(entry * 100 + round)));
      run_dialogue(entry, "y\n\n");
      const std::vector<std::string> factory = section_of(report_text(), craft.name);
      std::string keys = "n\n";
      std::vector<std::pair<std::string, int>> answered;
      for (const Step& step : craft.steps) {
        const Standard& s = standard(step.id);
        if (!s.number()) {
          // Yes to every group and launcher; no to the conversions, so the laser colour stands.
          bool conversion = step.id == StepId::kIonConversion || step.id == StepId::kLaserConversion;
          keys += conversion ? "n\n" : "y\n";
          continue;
        }
        int answer = s.lower + given[step.id]++ % (s.upper - s.lower + 1);
        keys += std::to_string(answer) + "\n";
        answered.emplace_back(s.name, answer);
      }
      run_dialogue(entry, keys + "\n");
      const std::vector<std::string> lines = section_of(report_text(), craft.name);
      // One line a number step; then, for a craft whose guns convert, its cannons, which
      // the conversions declined leave as the factory fits them.
      const bool converts = std::any_of(craft.steps.begin(), craft.steps.end(),
                                        [](const Step& s) { return s.id == StepId::kIonConversion; });
      ASSERT_EQ(lines.size(), answered.size() + (converts ? 1 : 0));
      ASSERT_EQ(factory.size(), lines.size());
      if (converts) {
        EXPECT_EQ(lines.back(), "  cannons: two lasers and two ion cannon");
      }
      for (std::size_t i = 0; i < answered.size(); ++i) {
        const auto& [field, answer] = answered[i];
        std::string value = std::to_string(answer);
        auto m = meanings().find(field);
        if (m != meanings().end()) value += " (" + m->second[static_cast<std::size_t>(answer)] + ")";
        EXPECT_EQ(factory[i][0], ' ') << factory[i];
        // A launcher the factory leaves off holds no missiles: its "none" is a load of 0.
        std::string normal = value_of(factory[i]);
        if (normal == "none" && field.ends_with("load")) normal = "0";
        const char mark = normal == value ? ' ' : '*';
        EXPECT_EQ(lines[i], std::string(1, mark).append(" ").append(field).append(": ").append(value));
      }
    }
  }
  for (auto [id, n] : given)
    EXPECT_GE(n, standard(id).upper - standard(id).lower + 1)
        << "not every answer of " << standard(id).name << " was given";
}

// After a factory restore nothing is marked; a launcher the factory leaves off reads
// "none", and a factory value that no answer of the workshop gives reads as its bytes.
TEST(ShipReportTest, AtTheFactorysValuesNothingIsMarked) {
  GameDir dir;
  write_file("FLIGHT.OVL", random_bytes(kFixtureSize, 3));
  for (int entry = 1; entry <= 8; ++entry) run_dialogue(entry, "y\n\n");
  const std::string report = report_text();
  EXPECT_EQ(section_of(report, "X-Wing"),
            (std::vector<std::string>{
                "  laser colour: 1 (Orange)", "  first launcher type: 1 (Proton Torpedo)", "  first launcher load: 3",
                "  second launcher type: none", "  second launcher load: none", "  acceleration: 12",
                "  engine output: 5 (300 KTU)", "  top speed: 3 (100 MGLT)", "  roll rate: 3", "  pitch rate: 2",
                "  hull armour: 2 (20 RU)", "  front shield: 1 (50 SBD)", "  rear shield: 1 (50 SBD)"}));
  EXPECT_EQ(section_of(report, "TIE Fighter"),
            (std::vector<std::string>{"  laser colour: 2 (Green)", "  first launcher type: none",
                                      "  first launcher load: none", "  second launcher type: none",
                                      "  second launcher load: none", "  acceleration: 15", "  top speed: 3 (100 MGLT)",
                                      "  roll rate: 4", "  pitch rate: 5", "  hull armour: 0xE8 0x03 (factory value)",
                                      "  front shield: 0 (NONE)", "  rear shield: 0 (NONE)"}));
  EXPECT_EQ(section_of(report, "Assault Gunboat"),
            (std::vector<std::string>{"  laser colour: 2 (Green)", "  first launcher type: 2 (Concussion Missile)",
                                      "  first launcher load: 8", "  second launcher type: none",
                                      "  second launcher load: none", "  acceleration: 12", "  top speed: 2 (90 MGLT)",
                                      "  hull armour: 0xB8 0x0B (factory value)", "  front shield: 3 (100 SBD)",
                                      "  rear shield: 3 (100 SBD)", "  cannons: two lasers and two ion cannon"}));
  for (const Craft& craft : crafts())
    for (const std::string& line : section_of(report, craft.name))
      EXPECT_EQ(line[0], ' ') << craft.name << ": " << line;
}

// Bytes that no answer writes read as themselves, marked; the overlay's craft names
// come in ship-menu order, each on a line of its own.
TEST(ShipReportTest, BytesNoAnswerWritesReadAsTheirHexadecimal) {
  GameDir dir;
  Bytes overlay = flight_file(kFixtureSize, 4);
  overlay[0x2B953] = 0x3A;  // X-Wing top speed
  overlay[0x2B954] = 0x01;
  overlay[0x2B9B1] = 4;  // first launcher loads that differ
  overlay[0x2B9B9] = 5;
  overlay[0x2B982] = 0x18;
  write_file("FLIGHT.OVL", overlay);
  const std::string report = report_text();
  const std::vector<std::string> x = section_of(report, "X-Wing");
  EXPECT_NE(std::find(x.begin(), x.end(), "* top speed: 0x3A 0x01 (not a workshop value)"), x.end()) << report;
  EXPECT_NE(std::find(x.begin(), x.end(), "* first launcher load: 0x04 0x05 (not a workshop value)"), x.end());
  std::string order;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);)
    if (line[0] != ' ' && line[0] != '*') order += line + ";";
  EXPECT_EQ(order,
            "FLIGHT.OVL;X-Wing;Y-Wing;A-Wing;TIE Fighter;TIE Interceptor;TIE Bomber;Advanced TIE;Assault Gunboat;");
}

TEST(ShipReportTest, TheCannonsOfTheTwoCraftThatConvertThem) {
  const struct {
    int entry;
    const char* keys;  // after the factory restore
    std::string cannons, laser;
  } cases[] = {
      {2, "", "  cannons: two lasers and two ion cannon", "  laser colour: 1 (Orange)"},
      {2, "n\ny\n2\ny\nn\n1\n1\nn\nn\nn\n\n", "* cannons: four ion cannon", "* laser colour: ion cannon"},
      {2, "n\ny\n2\nn\ny\n1\n1\nn\nn\nn\n\n", "* cannons: four lasers", "  laser colour: 1 (Orange)"},
      {2, "n\ny\n2\ny\ny\n1\n1\nn\nn\nn\n\n", "* cannons: four lasers", "  laser colour: 1 (Orange)"},
      {2, "n\ny\n2\nn\nn\n1\n1\nn\nn\nn\n\n", "  cannons: two lasers and two ion cannon", "* laser colour: 2 (Green)"},
      {8, "n\ny\n1\ny\n1\n1\nn\nn\nn\n\n", "* cannons: four ion cannon", "* laser colour: ion cannon"},
      {8, "", "  cannons: two lasers and two ion cannon", "  laser colour: 2 (Green)"},
  };
  for (const auto& c : cases) {
    const Craft& craft = crafts()[static_cast<std::size_t>(c.entry - 1)];
    SCOPED_TRACE(std::string(craft.name) + " " + c.keys);
    GameDir dir;
    write_file("FLIGHT.OVL", flight_file(kFixtureSize, 5));
    run_dialogue(c.entry, "y\n\n");
    if (*c.keys) run_dialogue(c.entry, c.keys);
    const std::vector<std::string> lines = section_of(report_text(), craft.name);
    EXPECT_EQ(lines.back(), c.cannons);
    EXPECT_EQ(lines.front(), c.laser);
  }
  GameDir dir;
  Bytes overlay = flight_file(kFixtureSize, 6);
  overlay[0x2BA5A] = 3;  // a Y-Wing cannon count that no fit has
  write_file("FLIGHT.OVL", overlay);
  const std::vector<std::string> y = section_of(report_text(), "Y-Wing");
  EXPECT_EQ(y.back().substr(0, 11), "* cannons: ");
  EXPECT_NE(y.back().find(" 0x03 "), std::string::npos) << y.back();
  EXPECT_NE(y.back().find("(not a workshop fit)"), std::string::npos) << y.back();
}

TEST(ShipReportTest, AFlightFileMissingOrWithoutATableIsSaidAndFailsTheReport) {
  const struct {
    const char* what;
    std::function<void()> make;
    std::string text;
  } cases[] = {
      {"missing", [] {}, "FLIGHT.OVL\n! FLIGHT.OVL cannot be opened: no such file.\n"},
      {"a directory", [] { std::filesystem::create_directory("flight.ovl"); },
       "FLIGHT.OVL\n! FLIGHT.OVL cannot be opened: it is a directory.\n"},
      {"too short for the table", [] { write_file("Flight.Ovl", random_bytes(0x2C7FF, 7)); },
       "Flight.Ovl\n! Flight.Ovl holds no ship table that this workshop knows (it may be another edition's, or "
       "changed by another program).\n"},
      {"the CD edition's", [] { write_file("BFLIGHT.OVL", random_bytes(kCdFlightSize, 9)); },
       "BFLIGHT.OVL\n! BFLIGHT.OVL holds no ship table that this workshop knows (it may be another edition's, or "
       "changed by another program); it is the flight file of the 1994 CD edition.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    c.make();
    Report r;
    report_ships(r);
    EXPECT_EQ(r.text(), c.text);
    EXPECT_EQ(r.status(), 1);
  }
}

// Each flight file the game runs is a section of its own, with where its table lies.
TEST(ShipReportTest, EachFlightFileIsReportedWhereItKeepsItsTable) {
  GameDir dir;
  write_file("FLIGHT.OVL", flight_file(kDigitalFlightSize, 10, -16));
  Bytes b_wing = flight_file(kBWingFlightSize, 11, kBWingTable);
  b_wing.at(0x2B96E + kBWingTable) = 0x14;  // its X-Wing's lasers green
  write_file("BFLIGHT.OVL", b_wing);
  Report r;
  report_ships(r);
  EXPECT_EQ(r.status(), 0);
  const std::string text = r.text();
  const std::size_t b = text.find("\nBFLIGHT.OVL\n");
  ASSERT_NE(b, std::string::npos) << text;
  EXPECT_EQ(text.substr(0, text.find('\n', 12) + 1),
            "FLIGHT.OVL\n  ship table: at 0x2B910 (-0x10 from the disks' FLIGHT.OVL)\n");
  EXPECT_EQ(text.substr(b + 1, text.find('\n', b + 14) - b),
            "BFLIGHT.OVL\n  ship table: at 0x2C350 (+0xA30 from the disks' FLIGHT.OVL)\n");
  EXPECT_EQ(count(text.substr(0, b), "* "), 0) << "FLIGHT.OVL's craft at their factory values";
  EXPECT_EQ(text.substr(b).find("X-Wing\n* laser colour: 2 (Green)\n"), text.substr(b).find("X-Wing\n")) << text;
  EXPECT_EQ(count(text, "Assault Gunboat\n"), 2);
}

// Reading never changes a byte or a time, and needs no right to write anything.
TEST(ShipReportTest, ReadOnlyOverlayInAReadOnlyDirectoryIsReportedAndLeftAsItWas) {
  GameDir dir;
  write_file("FLIGHT.OVL", flight_file(kFixtureSize, 8));
  run_dialogue(1, "y\n\n");
  const auto before = dir_state();
  const auto written = std::filesystem::last_write_time("FLIGHT.OVL");
  ::chmod("FLIGHT.OVL", 0444);
  ::chmod(".", 0555);
  Report r;
  report_ships(r);
  ::chmod(".", 0755);
  EXPECT_EQ(r.status(), 0);
  EXPECT_NE(r.text().find("  laser colour: 1 (Orange)"), std::string::npos);
  EXPECT_EQ(std::filesystem::last_write_time("FLIGHT.OVL"), written);
  ::chmod("FLIGHT.OVL", 0644);
  EXPECT_TRUE(same_state(before, dir_state()));
}

}  // namespace
}  // namespace kestrane::ships
