#include "ships/steps.h"

#include <cstddef>
#include <iterator>

#include "ships/value_tables.h"

namespace kestrane::ships {

namespace {

constexpr Piece kWeaponsText[] = {{.text = " Change Weapons Configuration? (Y/N)  >>>"}};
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
constexpr Piece kLauncherLoadText[] = {
    {.text = "\n\r Enter the number of Missiles you want in each launcher: (0-9)  >>>"}};
constexpr Piece kSecondLauncherText[] = {{.text = "\n\r Add a second missile launcher? (Y/N)  >>>"}};
constexpr Piece kFlightText[] = {{.text = " Change Flight Characteristics? (Y/N)  >>>"}};
constexpr Piece kAccelerationText[] = {{.text = "\n\r Enter the desired Acceleration Rate: (1-16 normal is 12)  >>>"}};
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

// What the answers of the number prompts stand for, as their option texts say.
constexpr const char* kLaserMeanings[] = {"", "Orange", "Green"};
constexpr const char* kLauncherMeanings[] = {"", "Proton Torpedo", "Concussion Missile"};
constexpr const char* kEngineMeanings[] = {"", "100", "150", "200", "250", "300", "350", "400", "450", "500"};
constexpr const char* kSpeedMeanings[] = {"70 MGLT",  "80 MGLT",  "90 MGLT", "100 MGLT",
                                          "110 MGLT", "120 MGLT", "144 MGLT"};
constexpr const char* kArmourMeanings[] = {"0 RU", "15 RU", "20 RU", "40 RU", "50 RU", "75 RU", "100 RU"};
constexpr const char* kShieldMeanings[] = {"NONE", "50 SBD", "75 SBD", "100 SBD", "150 SBD", "200 SBD", "300 SBD"};

// clang-format off
constexpr Standard kStandard[] = {
    {StepId::kWeapons, false, true, PcColor::kYellow, kWeaponsText, 0, 0, Table::kNone, false, nullptr, nullptr, {}, ""},
    {StepId::kLaserColour, true, false, std::nullopt, kLaserColourText, 1, 2, Table::kLaser, false, nullptr, "laser colour", kLaserMeanings, ""},
    {StepId::kIonConversion, false, false, std::nullopt, kIonConversionText, 0, 0, Table::kNone, false,
     "\n\r All cannon coverted to Ion cannon!", nullptr, {}, ""},
    {StepId::kLaserConversion, false, false, std::nullopt, kLaserConversionText, 0, 0, Table::kNone, false,
     "\n\r All cannon coverted to lasers!", nullptr, {}, ""},
    {StepId::kFirstLauncher, false, false, std::nullopt, kFirstLauncherText, 0, 0, Table::kNone, false, nullptr, nullptr, {}, ""},
    {StepId::kFirstLauncherType, true, false, std::nullopt, kLauncherTypeText, 1, 2, Table::kTorp, false, nullptr, "first launcher type", kLauncherMeanings, ""},
    {StepId::kFirstLauncherLoad, true, false, std::nullopt, kLauncherLoadText, 0, 9, Table::kMission, false, nullptr, "first launcher load", {}, ""},
    {StepId::kSecondLauncher, false, false, std::nullopt, kSecondLauncherText, 0, 0, Table::kNone, false, nullptr, nullptr, {}, ""},
    {StepId::kSecondLauncherType, true, false, std::nullopt, kLauncherTypeText, 1, 2, Table::kTorp, false, nullptr, "second launcher type", kLauncherMeanings, ""},
    {StepId::kSecondLauncherLoad, true, false, std::nullopt, kLauncherLoadText, 0, 9, Table::kMission, false, nullptr, "second launcher load", {}, ""},
    {StepId::kFlight, false, true, std::nullopt, kFlightText, 0, 0, Table::kNone, false, nullptr, nullptr, {}, ""},
    {StepId::kAcceleration, true, false, std::nullopt, kAccelerationText, 1, 16, Table::kMission, false, nullptr, "acceleration", {}, ""},
    {StepId::kEngineOutput, true, false, std::nullopt, kEngineOutputText, 1, 9, Table::kKtu, true, nullptr, "engine output", kEngineMeanings, " KTU"},
    {StepId::kTopSpeed, true, false, std::nullopt, kTopSpeedText, 0, 6, Table::kSpeed, true, nullptr, "top speed", kSpeedMeanings, ""},
    {StepId::kRollRate, true, false, std::nullopt, kRollRateText, 1, 6, Table::kRoll, false, nullptr, "roll rate", {}, ""},
    {StepId::kPitchRate, true, false, std::nullopt, kPitchRateText, 1, 7, Table::kPitch, false, nullptr, "pitch rate", {}, ""},
    {StepId::kDefence, false, true, std::nullopt, kDefenceText, 0, 0, Table::kNone, false, nullptr, nullptr, {}, ""},
    {StepId::kHullArmour, true, false, std::nullopt, kHullArmourText, 0, 6, Table::kArmor, true, nullptr, "hull armour", kArmourMeanings, ""},
    {StepId::kFrontShield, true, false, std::nullopt, kFrontShieldText, 0, 6, Table::kShield, true, nullptr, "front shield", kShieldMeanings, ""},
    {StepId::kRearShield, true, false, std::nullopt, kRearShieldText, 0, 6, Table::kShield, true, nullptr, "rear shield", kShieldMeanings, ""},
};
// clang-format on

// One row per step id, in the order of the ids; the completion has none.
constexpr bool rows_in_order() {
  for (std::size_t i = 0; i < std::size(kStandard); ++i)
    if (static_cast<std::size_t>(kStandard[i].id) != i) return false;
  return std::size(kStandard) == static_cast<std::size_t>(StepId::kCompletion);
}
static_assert(rows_in_order());

template <std::size_t N>
u8 at(const std::array<u8, N>& table, int i) {
  return table[static_cast<std::size_t>(i)];
}

}  // namespace

const Standard& standard(StepId id) { return kStandard[static_cast<std::size_t>(id)]; }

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
  return 0;
}

std::string meaning(const Standard& s, int answer) {
  if (answer < 0 || static_cast<std::size_t>(answer) >= s.meanings.size()) return {};
  std::string m = s.meanings[static_cast<std::size_t>(answer)];
  return m.empty() ? m : m + s.unit;
}

std::string prompt_text(std::span<const Piece> prompt) {
  std::string text;
  for (const Piece& p : prompt) text += p.text;
  return text;
}

}  // namespace kestrane::ships
