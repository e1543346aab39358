#include "ships/craft_dialogue.h"

#include <array>
#include <cstdio>
#include <iterator>
#include <span>

#include "shell/console/routines.h"
#include "ships/value_tables.h"

namespace kestrane::ships {

namespace {

/// A piece of a prompt: the colour set before it (none when negative) and its text.
/// Every piece but those of the laser colour prompt is one line.
struct Piece {
  int color;
  const char* text;
};

enum class Table { kNone, kLaser, kTorp, kMission, kKtu, kSpeed, kRoll, kPitch, kArmor, kShield };

/// How every craft asks a step unless it words a line its own way.
struct Standard {
  StepId id;
  bool number;     // a bounded number prompt, else a yes/no question
  bool clears;     // the screen is cleared before the question
  int color;       // and this colour set (none when negative)
  std::span<const Piece> prompt;
  int lower, upper;
  Table table;     // the entry written for the answer
  bool pair;       // the table's high-byte twin follows at the next offset
  const char* after_yes;
};

constexpr Piece kWeaponsText[] = {{-1, " Change Weapons Configuration? (Y/N)  >>>"}};
constexpr Piece kLaserColourText[] = {
    {-1, "\n\r Enter the color of Laser desired: (1-2)"}, {-1, "\n\r 1="}, {12, "Orange"}, {14, "   2="},
    {2, "Green"}, {14, "\n     >>>"},
};
constexpr Piece kIonConversionText[] = {{-1, "Convert lasers to Ion Cannon (total of 4 Ion Cannnon)? (Y/N)  >>>"}};
constexpr Piece kLaserConversionText[] = {{-1, "Convert Ion Cannon to lasers (total of 4 lasers)? (Y/N)  >>>"}};
constexpr Piece kFirstLauncherText[] = {{-1, "\n\r Add a first missile launcher? (Y/N)  >>>"}};
constexpr Piece kLauncherTypeText[] = {
    {-1, "\n\r Enter the type of Missile Launcher desired: (1-2)"},
    {-1, "\n\r 1=Proton Torpedo,  2=Concussion Missile"},
    {-1, "\n     >>>"},
};
constexpr Piece kLauncherLoadText[] = {{-1, "\n\r Enter the number of Missiles you want in each launcher: (0-9)  >>>"}};
constexpr Piece kSecondLauncherText[] = {{-1, "\n\r Add a second missile launcher? (Y/N)  >>>"}};
constexpr Piece kFlightText[] = {{-1, " Change Flight Characteristics? (Y/N)  >>>"}};
constexpr Piece kAccelerationText[] = {{-1, "\n\r Enter the desired Acceleration Rate: (1-16 normal is 12)  >>>"}};
constexpr Piece kEngineOutputText[] = {
    {-1, "\n\r Enter the KTU output desired: (1-9)"},
    {-1, "\n\r 1=100,  2=150,  3=200  4=250,  5=300 "},
    {-1, "\n\r 6=350,  7=400,  8=450, 9=500 (300 is normal)"},
    {-1, "\n     >>>"},
};
constexpr Piece kTopSpeedText[] = {
    {-1, "\n\r Enter the top normal speed desired: (0-6)"},
    {-1, "\n\r 0=70 MGLT, 1=80 MGLT,  2=90 MGLT,  3=100 MGLT,  4=110 MGLT, "},
    {-1, "\n\r 5=120 MGLT,  6=144 MGLT,  (100 MGLT is normal)"},
    {-1, "\n     >>>"},
};
constexpr Piece kRollRateText[] = {{-1, "\n\r Enter the desired rate of roll: (1-6; normal is 3)  >>>"}};
constexpr Piece kPitchRateText[] = {{-1, "\n\r Enter the desired rate of pitch: (1-7; normal is 2)  >>>"}};
constexpr Piece kDefenceText[] = {{-1, " Change Defensive specifications? (Y/N)  >>>"}};
constexpr Piece kHullArmourText[] = {
    {-1, "\n\r Enter the Hull Armor desired: (0-6)"},
    {-1, "\n\r 0=0 RU, 1=15 RU,  2=20 RU,  3=40 RU,  4=50 RU, "},
    {-1, "\n\r 5=75 RU,  6=100 RU,  (20 RU is normal)"},
    {-1, "\n     >>>"},
};
constexpr Piece kFrontShieldText[] = {
    {-1, "\n\r Enter the Front shield strength desired: (0-6)"},
    {-1, "\n\r 0=NONE, 1=50 SBD,  2=75 SBD,  3=100 SBD,  4=150 SBD, "},
    {-1, "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"},
    {-1, "\n     >>>"},
};
constexpr Piece kRearShieldText[] = {
    {-1, "\n\r Enter the Rear shield strength desired: (0-6)"},
    {-1, "\n\r 0=NONE, 1=50 SBD,  2=75 SBD,  3=100 SBD,  4=150 SBD, "},
    {-1, "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"},
    {-1, "\n     >>>"},
};

constexpr Standard kStandard[] = {
    {StepId::kWeapons, false, true, 14, kWeaponsText, 0, 0, Table::kNone, false, nullptr},
    {StepId::kLaserColour, true, false, -1, kLaserColourText, 1, 2, Table::kLaser, false, nullptr},
    {StepId::kIonConversion, false, false, -1, kIonConversionText, 0, 0, Table::kNone, false,
     "\n\r All cannon coverted to Ion cannon!"},
    {StepId::kLaserConversion, false, false, -1, kLaserConversionText, 0, 0, Table::kNone, false,
     "\n\r All cannon coverted to lasers!"},
    {StepId::kFirstLauncher, false, false, -1, kFirstLauncherText, 0, 0, Table::kNone, false, nullptr},
    {StepId::kFirstLauncherType, true, false, -1, kLauncherTypeText, 1, 2, Table::kTorp, false, nullptr},
    {StepId::kFirstLauncherLoad, true, false, -1, kLauncherLoadText, 0, 9, Table::kMission, false, nullptr},
    {StepId::kSecondLauncher, false, false, -1, kSecondLauncherText, 0, 0, Table::kNone, false, nullptr},
    {StepId::kSecondLauncherType, true, false, -1, kLauncherTypeText, 1, 2, Table::kTorp, false, nullptr},
    {StepId::kSecondLauncherLoad, true, false, -1, kLauncherLoadText, 0, 9, Table::kMission, false, nullptr},
    {StepId::kFlight, false, true, -1, kFlightText, 0, 0, Table::kNone, false, nullptr},
    {StepId::kAcceleration, true, false, -1, kAccelerationText, 1, 16, Table::kMission, false, nullptr},
    {StepId::kEngineOutput, true, false, -1, kEngineOutputText, 1, 9, Table::kKtu, true, nullptr},
    {StepId::kTopSpeed, true, false, -1, kTopSpeedText, 0, 6, Table::kSpeed, true, nullptr},
    {StepId::kRollRate, true, false, -1, kRollRateText, 1, 6, Table::kRoll, false, nullptr},
    {StepId::kPitchRate, true, false, -1, kPitchRateText, 1, 7, Table::kPitch, false, nullptr},
    {StepId::kDefence, false, true, -1, kDefenceText, 0, 0, Table::kNone, false, nullptr},
    {StepId::kHullArmour, true, false, -1, kHullArmourText, 0, 6, Table::kArmor, true, nullptr},
    {StepId::kFrontShield, true, false, -1, kFrontShieldText, 0, 6, Table::kShield, true, nullptr},
    {StepId::kRearShield, true, false, -1, kRearShieldText, 0, 6, Table::kShield, true, nullptr},
};

// One row per step id, in the order of the ids; the completion has none.
constexpr bool rows_in_order() {
  for (std::size_t i = 0; i < std::size(kStandard); ++i)
    if (static_cast<std::size_t>(kStandard[i].id) != i) return false;
  return std::size(kStandard) == static_cast<std::size_t>(StepId::kCompletion);
}
static_assert(rows_in_order());

const Standard& standard(StepId id) { return kStandard[static_cast<std::size_t>(id)]; }

template <std::size_t N>
u8 at(const std::array<u8, N>& table, int i) {
  return table[static_cast<std::size_t>(i)];
}
template <std::size_t N>
u8 at(const std::array<std::int8_t, N>& table, int i) {
  return static_cast<u8>(table[static_cast<std::size_t>(i)]);
}

/// The entry at `i` of `table`, or of its high-byte twin.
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

/// Writes to the open overlay until one write fails; then closes it and says so.
class Writer {
 public:
  Writer(Console& con, files::GameFile& fp) : con_(con), fp_(fp) {}

  bool put(std::uint32_t offset, u8 byte) {
    std::string why;
    if (fp_.write_byte(offset, byte, &why)) return true;
    std::string name = fp_.name();
    fp_.close(nullptr);
    char where[16];
    std::snprintf(where, sizeof where, "0x%05X", static_cast<unsigned>(offset));
    trouble(con_, "\n\r Writing to " + name + " at offset " + where + " failed: " + why + ".\n\r " + name +
                      " is closed; this ship may be only partly changed.\n\r");
    return false;
  }
  bool put(std::span<const Patch> patches) {
    for (const Patch& p : patches)
      if (!put(p.offset, p.byte)) return false;
    return true;
  }

 private:
  Console& con_;
  files::GameFile& fp_;
};

void write_prompt(Console& con, const Standard& s, const Step& step) {
  for (std::size_t i = 0; i < s.prompt.size(); ++i) {
    if (s.prompt[i].color >= 0) con.textcolor(s.prompt[i].color);
    con.cputs(static_cast<int>(i) == step.line && step.text ? step.text : s.prompt[i].text);
  }
}

/// The index of the first step from `from` on that is `id`; the end when there is none.
std::size_t find_step(std::span<const Step> steps, std::size_t from, StepId id) {
  while (from < steps.size() && steps[from].id != id) ++from;
  return from;
}

}  // namespace

void trouble(Console& con, const std::string& text) {
  con.clrscr();
  con.textcolor(12);
  con.cputs(text);
  paused(con);
}

DialogueEnd craft_dialogue(Console& con, files::GameFile& fp, const Craft& craft) {
  Writer out(con, fp);
  con.clrscr();
  con.textcolor(15);
  con.cputs(craft.factory_question);
  if (yesno(con)) {
    if (!out.put(craft.factory)) return DialogueEnd::kFinished;
    con.textcolor(5);
    con.cputs(craft.restored);
    paused(con);
    return DialogueEnd::kRestored;
  }

  std::size_t i = 0;
  while (i < craft.steps.size()) {
    const Step& step = craft.steps[i];
    const Standard& s = standard(step.id);
    if (s.number) {
      int answer = getchoice(con, [&] { write_prompt(con, s, step); }, s.lower, s.upper, ChoiceForm::kDialogue);
      if (!out.put(step.at[0], entry(s.table, answer, false))) return DialogueEnd::kFinished;
      if (step.at[1] != 0 && !out.put(step.at[1], entry(s.table, answer, s.pair))) return DialogueEnd::kFinished;
      ++i;
      continue;
    }
    if (s.clears) con.clrscr();
    if (s.color >= 0) con.textcolor(s.color);
    write_prompt(con, s, step);
    if (!yesno(con)) {
      i = find_step(craft.steps, i + 1, step.after_no);
      continue;
    }
    if (!out.put(step.on_yes)) return DialogueEnd::kFinished;
    if (s.after_yes) con.cputs(s.after_yes);
    ++i;
  }

  std::string why;
  std::string name = fp.name();
  if (!fp.close(&why)) {
    trouble(con, "\n\r " + name + " could not be saved: " + why + ".\n\r This ship may be only partly changed.\n\r");
    return DialogueEnd::kFinished;
  }
  con.clrscr();
  con.cputs(craft.completion);
  paused(con);
  return DialogueEnd::kFinished;
}

}  // namespace kestrane::ships
