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
        EXPECT_EQ(lines.back(), "  " + std::string(craft.name) + " cannons: two lasers and two ion cannon");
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
        EXPECT_EQ(
            lines[i],
            std::string(1, mark).append(" ").append(craft.name).append(" ").append(field).append(": ").append(value));
      }
    }
  }
  for (auto [id, n] : given)
    EXPECT_GE(n, standard(id).upper - standard(id).lower + 1)
        << "not every answer of " << standard(id).name << " was given";
}

// After a factory restore nothing is marked; a launcher the factory leaves off reads
// "none", and a factory value that no answer of the workshop gives reads as its bytes,
// after its figure where its unit is a plain multiple of it. Each line names its craft.
TEST(ShipReportTest, AtTheFactorysValuesNothingIsMarked) {
  GameDir dir;
  write_file("FLIGHT.OVL", random_bytes(kFixtureSize, 3));
  for (int entry = 1; entry <= 8; ++entry) run_dialogue(entry, "y\n\n");
  const std::string report = report_text();
  EXPECT_EQ(
      section_of(report, "X-Wing"),
      (std::vector<std::string>{"  X-Wing laser colour: 1 (Orange)", "  X-Wing first launcher type: 1 (Proton Torpedo)",
                                "  X-Wing first launcher load: 3", "  X-Wing second launcher type: none",
                                "  X-Wing second launcher load: none", "  X-Wing acceleration: 12",
                                "  X-Wing engine output: 5 (300 KTU)", "  X-Wing top speed: 3 (100 MGLT)",
                                "  X-Wing roll rate: 3", "  X-Wing pitch rate: 2", "  X-Wing hull armour: 2 (20 RU)",
                                "  X-Wing front shield: 1 (50 SBD)", "  X-Wing rear shield: 1 (50 SBD)"}));
  EXPECT_EQ(section_of(report, "TIE Fighter"),
            (std::vector<std::string>{
                "  TIE Fighter laser colour: 2 (Green)", "  TIE Fighter first launcher type: none",
                "  TIE Fighter first launcher load: none", "  TIE Fighter second launcher type: none",
                "  TIE Fighter second launcher load: none", "  TIE Fighter acceleration: 15",
                "  TIE Fighter top speed: 3 (100 MGLT)", "  TIE Fighter roll rate: 4", "  TIE Fighter pitch rate: 5",
                "  TIE Fighter hull armour: 10 RU, 0xE8 0x03 (the factory value; no workshop answer writes it)",
                "  TIE Fighter front shield: 0 (NONE)", "  TIE Fighter rear shield: 0 (NONE)"}));
  EXPECT_EQ(
      section_of(report, "Assault Gunboat"),
      (std::vector<std::string>{
          "  Assault Gunboat laser colour: 2 (Green)", "  Assault Gunboat first launcher type: 2 (Concussion Missile)",
          "  Assault Gunboat first launcher load: 8", "  Assault Gunboat second launcher type: none",
          "  Assault Gunboat second launcher load: none", "  Assault Gunboat acceleration: 12",
          "  Assault Gunboat top speed: 2 (90 MGLT)",
          "  Assault Gunboat hull armour: 30 RU, 0xB8 0x0B (the factory value; no workshop answer writes it)",
          "  Assault Gunboat front shield: 3 (100 SBD)", "  Assault Gunboat rear shield: 3 (100 SBD)",
          "  Assault Gunboat cannons: two lasers and two ion cannon"}));
  for (const Craft& craft : crafts())
    for (const std::string& line : section_of(report, craft.name))
      EXPECT_EQ(line[0], ' ') << craft.name << ": " << line;
}

// Where craft `entry`'s step `id` writes: its first offset, and its second or 0.
std::array<std::uint32_t, 2> offsets_of(int entry, StepId id) {
  for (const Step& s : crafts()[static_cast<std::size_t>(entry - 1)].steps)
    if (s.id == id) return s.at;
  ADD_FAILURE() << "craft " << entry << " has no such step";
  return {};
}

// Bytes that no answer writes read as themselves, marked where the factory's are others,
// after their figure where the unit is a plain multiple of the value (RU a hundredth,
// SBD a fiftieth, KTU the value itself); top speed, loads and rates have no such unit.
TEST(ShipReportTest, BytesNoAnswerWritesReadAsTheirHexadecimal) {
  const struct {
    int entry;
    StepId step;
    std::array<std::uint8_t, 2> bytes;  // at the step's first offset, and at its second
    std::string line;
  } cases[] = {
      {1, StepId::kTopSpeed, {0x3A, 0x01}, "* X-Wing top speed: 0x3A 0x01 (not a workshop value)"},
      {1, StepId::kFirstLauncherLoad, {4, 5}, "* X-Wing first launcher load: 0x04 0x05 (not a workshop value)"},
      {1, StepId::kHullArmour, {0x12, 0x34}, "* X-Wing hull armour: 133.3 RU, 0x12 0x34 (not a workshop value)"},
      {1, StepId::kHullArmour, {0xE8, 0x03}, "* X-Wing hull armour: 10 RU, 0xE8 0x03 (not a workshop value)"},
      {1, StepId::kEngineOutput, {0x09, 0x03}, "* X-Wing engine output: 777 KTU, 0x09 0x03 (not a workshop value)"},
      {2, StepId::kFrontShield, {0xC5, 0x09}, "* Y-Wing front shield: 50.02 SBD, 0xC5 0x09 (not a workshop value)"},
      {3, StepId::kRearShield, {0xFF, 0xFF}, "* A-Wing rear shield: 1310.7 SBD, 0xFF 0xFF (not a workshop value)"},
      {4, StepId::kHullArmour, {0xE9, 0x03}, "* TIE Fighter hull armour: 10.01 RU, 0xE9 0x03 (not a workshop value)"},
      {4, StepId::kHullArmour, {0xDC, 0x05}, "* TIE Fighter hull armour: 1 (15 RU)"},
      {5,
       StepId::kHullArmour,
       {0xD6, 0x06},
       "  TIE Interceptor hull armour: 17.5 RU, 0xD6 0x06 (the factory value; no workshop answer writes it)"},
      {6,
       StepId::kHullArmour,
       {0xB8, 0x0B},
       "  TIE Bomber hull armour: 30 RU, 0xB8 0x0B (the factory value; no workshop answer writes it)"},
      {6, StepId::kAcceleration, {0x11, 0}, "* TIE Bomber acceleration: 0x11 (not a workshop value)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    GameDir dir;
    Bytes overlay = flight_file(kFixtureSize, 4);
    const std::array<std::uint32_t, 2> at = offsets_of(c.entry, c.step);
    overlay.at(at[0]) = c.bytes[0];
    if (at[1] != 0) overlay.at(at[1]) = c.bytes[1];
    write_file("FLIGHT.OVL", overlay);
    const std::string report = report_text();
    // The line alone says all of it: grep finds it, and it is the one marked line there is.
    std::string marked;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
      if (line[0] == '*') marked += line + "\n";
    EXPECT_EQ(marked, c.line[0] == '*' ? c.line + "\n" : "");
    EXPECT_NE(report.find("\n" + c.line + "\n"), std::string::npos) << report;
  }
  // The overlay's craft names come in ship-menu order, each on a line of its own.
  GameDir dir;
  write_file("FLIGHT.OVL", flight_file(kFixtureSize, 4));
  std::string order;
  std::istringstream in(report_text());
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
      {2, "", "  Y-Wing cannons: two lasers and two ion cannon", "  Y-Wing laser colour: 1 (Orange)"},
      {2, "n\ny\n2\ny\nn\n1\n1\nn\nn\nn\n\n", "* Y-Wing cannons: four ion cannon", "* Y-Wing laser colour: ion cannon"},
      {2, "n\ny\n2\nn\ny\n1\n1\nn\nn\nn\n\n", "* Y-Wing cannons: four lasers", "  Y-Wing laser colour: 1 (Orange)"},
      {2, "n\ny\n2\ny\ny\n1\n1\nn\nn\nn\n\n", "* Y-Wing cannons: four lasers", "  Y-Wing laser colour: 1 (Orange)"},
      {2, "n\ny\n2\nn\nn\n1\n1\nn\nn\nn\n\n", "  Y-Wing cannons: two lasers and two ion cannon",
       "* Y-Wing laser colour: 2 (Green)"},
      {8, "n\ny\n1\ny\n1\n1\nn\nn\nn\n\n", "* Assault Gunboat cannons: four ion cannon",
       "* Assault Gunboat laser colour: ion cannon"},
      {8, "", "  Assault Gunboat cannons: two lasers and two ion cannon", "  Assault Gunboat laser colour: 2 (Green)"},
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
  EXPECT_EQ(y.back().substr(0, 18), "* Y-Wing cannons: ");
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

// Each flight file the game runs is a section of its own, with where its table lies. The
// B-Wing disk's lines carry its name, so that a line alone says which file it is of; the
// disks' FLIGHT.OVL reads as it does without the other file.
TEST(ShipReportTest, EachFlightFileIsReportedWhereItKeepsItsTable) {
  GameDir dir;
  write_file("FLIGHT.OVL", flight_file(kDigitalFlightSize, 10, -16));
  Report alone;
  report_ships(alone);
  Bytes b_wing = flight_file(kBWingFlightSize, 11, kBWingTable);
  b_wing.at(0x2B96E + kBWingTable) = 0x14;  // its X-Wing's lasers green
  write_file("BFLIGHT.OVL", b_wing);
  Report r;
  report_ships(r);
  EXPECT_EQ(r.status(), 0);
  const std::string text = r.text();
  const std::size_t b = text.find("\nBFLIGHT.OVL\n");
  ASSERT_NE(b, std::string::npos) << text;
  EXPECT_EQ(text.substr(0, b + 1), alone.text());
  EXPECT_TRUE(
      text.starts_with("FLIGHT.OVL\n  FLIGHT.OVL ship table: at 0x2B910 (-0x10 from the disks' FLIGHT.OVL)\n"
                       "X-Wing\n  X-Wing laser colour: 1 (Orange)\n"))
      << text;
  EXPECT_TRUE(text.substr(b + 1).starts_with(
      "BFLIGHT.OVL\n  BFLIGHT.OVL ship table: at 0x2C350 (+0xA30 from the disks' FLIGHT.OVL)\n"
      "X-Wing\n* BFLIGHT.OVL X-Wing laser colour: 2 (Green)\n"))
      << text;
  std::string marked;
  int b_lines = 0;
  std::istringstream in(text.substr(b + 1));
  for (std::string line; std::getline(in, line);) {
    if (line[0] == '*') marked += line + "\n";
    if (line[0] != ' ' && line[0] != '*') continue;
    EXPECT_TRUE(line.substr(2).starts_with("BFLIGHT.OVL ")) << line;
    ++b_lines;
  }
  EXPECT_EQ(marked, "* BFLIGHT.OVL X-Wing laser colour: 2 (Green)\n") << "FLIGHT.OVL's craft at their factory values";
  EXPECT_EQ(b_lines, count(text.substr(0, b + 1), "\n  ")) << "the same lines in each file";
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
  EXPECT_NE(r.text().find("\n  X-Wing laser colour: 1 (Orange)\n"), std::string::npos);
  EXPECT_EQ(std::filesystem::last_write_time("FLIGHT.OVL"), written);
  ::chmod("FLIGHT.OVL", 0644);
  EXPECT_TRUE(same_state(before, dir_state()));
}

}  // namespace
}  // namespace kestrane::ships
