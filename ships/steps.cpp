/*
 * Holds the fixed wording and answer rules of the craft dialogue's steps, and turns an answer into
 * the byte to store or into the words a report shows. A caller fetches a row by step id, then
 * passes that row back in: its table and the answer select a byte, its prompt yields the meaning
 * of an answer, and its plain unit turns a stored value into a figure. The prompts therefore serve
 * twice, as screen text and as the source that meanings are parsed from, so rewording an option
 * changes the report too. Everything here is constant, so calls may come in any order, and two
 * compile-time checks guard the rows.
 */
#include "ships/steps.h"

#include <cstddef>
#include <iterator>

#include "ships/value_tables.h"

namespace kestrane::ships {

namespace {

// What the player sees is kept word for word, its misspellings included ("Cannnon",
// "coverted", "Advancecd"): here, in the craft, office and tour tables and in every dialogue.
constexpr Piece kWeaponsText[] = {{.text = " Change Weapons Configuration? (Y/N)  >>>"}};
// The digit and its label sit in separate pieces because the colour changes between them. Joined,
// they read " 1=Orange   2=Green", and the spaces before the 2 are what end "Orange" when its
// meaning is looked up.
constexpr Piece kLaserColourText[] = {
    {.text = "\n\r Enter the color of Laser desired: (1-2)"},
    {.text = "\n\r 1="},
    {.color = PcColor::kLightRed, .text = "Orange"},
    {.color = PcColor::kYellow, .text = "   2="},
    {.color = PcColor::kGreen, .text = "Green"},
    {.color = PcColor::kYellow, .text = "\n     >>>"},
};
constexpr Piece kIonConversionText[] = {{.text = "Convert lasers to Ion Cannon (total of 4 Ion Cannnon)? (Y/N)  >>>"}};
constexpr Piece kLaserConversionText[] = {{.text = "Convert Ion Cannon to lasers (total of 4 lasers)? (Y/N)  >>>"}};
constexpr Piece kFirstLauncherText[] = {{.text = "\n\r Add a first missile launcher? (Y/N)  >>>"}};
constexpr Piece kLauncherTypeText[] = {
    {.text = "\n\r Enter the type of Missile Launcher desired: (1-2)"},
    {.text = "\n\r 1=Proton Torpedo,  2=Concussion Missile"},
    {.text = "\n     >>>"},
};
// No option of the form "3=" is offered here, so a load has no meaning text and meaning() returns
// an empty string for it.
constexpr Piece kLauncherLoadText[] = {
    {.text = "\n\r Enter the number of Missiles you want in each launcher: (0-9)  >>>"}};
constexpr Piece kSecondLauncherText[] = {{.text = "\n\r Add a second missile launcher? (Y/N)  >>>"}};
constexpr Piece kFlightText[] = {{.text = " Change Flight Characteristics? (Y/N)  >>>"}};
constexpr Piece kAccelerationText[] = {{.text = "\n\r Enter the desired Acceleration Rate: (1-16 normal is 12)  >>>"}};
// These options give bare figures, which is why the step's row carries " KTU" as the unit to
// append.
constexpr Piece kEngineOutputText[] = {
    {.text = "\n\r Enter the KTU output desired: (1-9)"},
    {.text = "\n\r 1=100,  2=150,  3=200  4=250,  5=300 "},
    {.text = "\n\r 6=350,  7=400,  8=450, 9=500 (300 is normal)"},
    {.text = "\n     >>>"},
};
constexpr Piece kTopSpeedText[] = {
    {.text = "\n\r Enter the top normal speed desired: (0-6)"},
    {.text = "\n\r 0=70 MGLT, 1=80 MGLT,  2=90 MGLT,  3=100 MGLT,  4=110 MGLT, "},
    {.text = "\n\r 5=120 MGLT,  6=144 MGLT,  (100 MGLT is normal)"},
    {.text = "\n     >>>"},
};
constexpr Piece kRollRateText[] = {{.text = "\n\r Enter the desired rate of roll: (1-6; normal is 3)  >>>"}};
constexpr Piece kPitchRateText[] = {{.text = "\n\r Enter the desired rate of pitch: (1-7; normal is 2)  >>>"}};
constexpr Piece kDefenceText[] = {{.text = " Change Defensive specifications? (Y/N)  >>>"}};
constexpr Piece kHullArmourText[] = {
    {.text = "\n\r Enter the Hull Armor desired: (0-6)"},
    {.text = "\n\r 0=0 RU, 1=15 RU,  2=20 RU,  3=40 RU,  4=50 RU, "},
    {.text = "\n\r 5=75 RU,  6=100 RU,  (20 RU is normal)"},
    {.text = "\n     >>>"},
};
// The unit is written inside the options, since "NONE" must stand without one; a unit in the row
// would be added to it as well.
constexpr Piece kFrontShieldText[] = {
    {.text = "\n\r Enter the Front shield strength desired: (0-6)"},
    {.text = "\n\r 0=NONE, 1=50 SBD,  2=75 SBD,  3=100 SBD,  4=150 SBD, "},
    {.text = "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"},
    {.text = "\n     >>>"},
};
constexpr Piece kRearShieldText[] = {
    {.text = "\n\r Enter the Rear shield strength desired: (0-6)"},
    {.text = "\n\r 0=NONE, 1=50 SBD,  2=75 SBD,  3=100 SBD,  4=150 SBD, "},
    {.text = "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"},
    {.text = "\n     >>>"},
};

// The rows keep their layout: how the step is asked, then what its answer writes.
// clang-format off
constexpr Standard kStandard[] = {
    {.id = StepId::kWeapons, .clears = true, .color = PcColor::kYellow, .prompt = kWeaponsText},
    {.id = StepId::kLaserColour, .prompt = kLaserColourText,
     .lower = 1, .upper = 2, .table = Table::kLaser, .name = "laser colour"},
    {.id = StepId::kIonConversion, .prompt = kIonConversionText,
     .after_yes = "\n\r All cannon coverted to Ion cannon!"},
    {.id = StepId::kLaserConversion, .prompt = kLaserConversionText,
     .after_yes = "\n\r All cannon coverted to lasers!"},
    {.id = StepId::kFirstLauncher, .prompt = kFirstLauncherText},
    {.id = StepId::kFirstLauncherType, .prompt = kLauncherTypeText,
     .lower = 1, .upper = 2, .table = Table::kTorp, .name = "first launcher type"},
    {.id = StepId::kFirstLauncherLoad, .prompt = kLauncherLoadText,
     .lower = 0, .upper = 9, .table = Table::kMission, .name = "first launcher load"},
    {.id = StepId::kSecondLauncher, .prompt = kSecondLauncherText},
    {.id = StepId::kSecondLauncherType, .prompt = kLauncherTypeText,
     .lower = 1, .upper = 2, .table = Table::kTorp, .name = "second launcher type"},
    {.id = StepId::kSecondLauncherLoad, .prompt = kLauncherLoadText,
     .lower = 0, .upper = 9, .table = Table::kMission, .name = "second launcher load"},
    {.id = StepId::kFlight, .clears = true, .prompt = kFlightText},
    {.id = StepId::kAcceleration, .prompt = kAccelerationText,
     .lower = 1, .upper = 16, .table = Table::kMission, .name = "acceleration"},
    {.id = StepId::kEngineOutput, .prompt = kEngineOutputText,
     .lower = 1, .upper = 9, .table = Table::kKtu, .name = "engine output", .unit = " KTU",
     .plain = {"KTU", 1}},
    {.id = StepId::kTopSpeed, .prompt = kTopSpeedText,
     .lower = 0, .upper = 6, .table = Table::kSpeed, .name = "top speed"},
    {.id = StepId::kRollRate, .prompt = kRollRateText,
     .lower = 1, .upper = 6, .table = Table::kRoll, .name = "roll rate"},
    {.id = StepId::kPitchRate, .prompt = kPitchRateText,
     .lower = 1, .upper = 7, .table = Table::kPitch, .name = "pitch rate"},
    {.id = StepId::kDefence, .clears = true, .prompt = kDefenceText},
    {.id = StepId::kHullArmour, .prompt = kHullArmourText,
     .lower = 0, .upper = 6, .table = Table::kArmor, .name = "hull armour", .plain = {"RU", 100}},
    {.id = StepId::kFrontShield, .prompt = kFrontShieldText,
     .lower = 0, .upper = 6, .table = Table::kShield, .name = "front shield", .plain = {"SBD", 50}},
    {.id = StepId::kRearShield, .prompt = kRearShieldText,
     .lower = 0, .upper = 6, .table = Table::kShield, .name = "rear shield", .plain = {"SBD", 50}},
};
// clang-format on

// One row per step id, in the order of the ids; the completion has none.
constexpr bool rows_in_order() {
  // standard() indexes the rows by id without searching, so a row out of place would answer for
  // another step.
  for (std::size_t i = 0; i < std::size(kStandard); ++i)
    if (static_cast<std::size_t>(kStandard[i].id) != i) return false;
  // The completion's id must equal the number of rows, 20 here, so an id added before it without a
  // row stops the build.
  return std::size(kStandard) == static_cast<std::size_t>(StepId::kCompletion);
}
static_assert(rows_in_order());

// A plain unit's figure is read to the hundredth: exact for a multiple that divides 100.
constexpr bool figures_exact() {
  // Testing for a positive multiple first keeps the remainder from dividing by zero. Multiples of
  // 1, 50 and 100 pass; 3 would fail, as its hundredths would be cut short.
  for (const Standard& row : kStandard)
    if (row.plain.name && (row.plain.per <= 0 || 100 % row.plain.per != 0)) return false;
  return true;
}
static_assert(figures_exact());

// The index is not checked: a negative one would wrap to a huge position, so callers must keep to
// the row's bounds.
template <std::size_t N>
u8 at(const std::array<u8, N>& table, int i) {
  return table[static_cast<std::size_t>(i)];
}

}  // namespace

// Passing the completion would read one past the last row.
const Standard& standard(StepId id) { return kStandard[static_cast<std::size_t>(id)]; }

// The answer itself is the index, with no lower bound subtracted: engine output 1 reads position
// 1. Tables without a high-byte twin ignore `high`, which is how a launcher load comes out the
// same for both mount records.
u8 entry(Table table, int i, bool high) {
  switch (table) {
    case Table::kLaser: return at(laser, i);
    case Table::kTorp: return at(torp, i);
    case Table::kMission: return at(mission, i);
    case Table::kKtu: return high ? at(ktu2, i) : at(ktu, i);
    case Table::kSpeed: return high ? at(speed2, i) : at(speed, i);
    case Table::kRoll: return at(roll, i);
    case Table::kPitch: return at(pitch, i);
    case Table::kArmor: return high ? at(armor2, i) : at(armor, i);
    case Table::kShield: return high ? at(shield2, i) : at(shield, i);
    case Table::kNone: break;
  }
  // Reached for yes/no steps, which have no value table.
  return 0;
}

std::string meaning(const Standard& s, int answer) {
  // An option reads " 6=144 MGLT" and ends at a comma, a bracket, two spaces or the line's end.
  const std::string text = prompt_text(s.prompt);
  // The leading space keeps answer 6 from matching inside "16=".
  const std::string option = " " + std::to_string(answer) + "=";
  const std::size_t from = text.find(option);
  // Returning here also keeps the unit from being shown alone.
  if (from == std::string::npos) return {};
  std::size_t begin = from + option.size(), end = begin;
  // A single space does not end an option, so "Proton Torpedo" stays whole. In "9=500 (300 is
  // normal)" the scan stops at the bracket and the loop below trims the space, leaving "500".
  while (end < text.size() && text[end] != ',' && text[end] != '(' && text[end] != '\n' &&
         text.compare(end, 2, "  ") != 0)
    ++end;
  while (end > begin && text[end - 1] == ' ') --end;
  return text.substr(begin, end - begin) + s.unit;
}

std::string in_plain_unit(const Standard& s, unsigned value) {
  if (!s.plain.name) return {};
  // Whole-number hundredths avoid floating-point rounding. The largest two-byte value, 65535,
  // becomes 6553500 before the division, well within 32 bits. For a shield, 2501 * 100 / 50 gives
  // 5002, read as 50.02.
  const unsigned hundredths = value * 100 / static_cast<unsigned>(s.plain.per);
  std::string figure = std::to_string(hundredths / 100);
  // A zero part prints no decimals, 50 prints ".5", 2 needs the padding zero of ".02", and 35
  // prints ".35".
  if (const unsigned part = hundredths % 100; part != 0)
    figure += part % 10 == 0 ? "." + std::to_string(part / 10) : (part < 10 ? ".0" : ".") + std::to_string(part);
  return figure + " " + s.plain.name;
}

// Pieces are joined with nothing between them and colours are dropped, so line breaks come from
// the texts alone and an option split across pieces reads as one.
std::string prompt_text(std::span<const Piece> prompt) {
  std::string text;
  for (const Piece& p : prompt) text += p.text;
  return text;
}

}  // namespace kestrane::ships
