/*
 * Holds the eight craft of the workshop as constant data: the patches that restore factory values,
 * the patches that fit or convert equipment, and the steps of each dialogue. A step gives the
 * offsets its answer goes to, or the patches a yes writes and where a no goes on, so the dialogue
 * engine needs no code per craft. The lists of one craft depend on each other: the factory list
 * must write back what a fitting or conversion list changes, and a fitting list must use the mount
 * records that the load step after it fills.
 */
#include "ships/crafts.h"

#include <array>

#include "ships/craft_table.h"
#include "ships/value_tables.h"

// Every offset is a field of the craft's record: the record's base plus the field's
// displacement (craft_table.h). Every byte comes from a value table or is a fixed byte of
// the game's mount records.

namespace kestrane::ships {

namespace {

using S = StepId;

// Step::at holds 32-bit offsets while record_base returns 64 bits, hence the cast. It loses
// nothing for the records used here: the highest, record(16), is 0x2B920 + 0xE0 * 16 = 0x2C720. No
// base is 0, so the 0 that marks an unused second offset in a Step can't be mistaken for a real
// field.
constexpr std::uint32_t record(int r) { return static_cast<std::uint32_t>(record_base(r)); }

// The patch maps keep their layout: one field a line, as the game lays the fields out.
// clang-format off
// ---------------------------------------------------------------- X-Wing, record 0

constexpr std::uint32_t kXWing = record(0);
// A two-byte value takes its low byte from one table and its high byte from the twin table at the
// same index, as with ktu[5] and ktu2[5]; change both together. The last entries undo
// kXWingSecondLauncher: they clear the second launcher's type, mount numbers and count, the same
// five bytes of mount records 6 and 7 that fitting fills, and the two loads. A byte added to the
// fitting list needs its counterpart here, or a restored ship would keep part of the launcher.
constexpr Patch kXWingFactory[] = {
    {kXWing + field::kCannonType, laser[1]},
    {kXWing + field::kLauncherType, torp[1]},
    {kXWing + mount_load(4), mission[3]},  {kXWing + mount_load(5), mission[3]},
    {kXWing + field::kAcceleration, mission[12]},
    {kXWing + field::kEngineOutput, ktu[5]},  {kXWing + field::kEngineOutput + 1, ktu2[5]},
    {kXWing + field::kTopSpeed, speed[3]}, {kXWing + field::kTopSpeed + 1, speed2[3]},
    {kXWing + field::kRollRate, roll[3]},
    {kXWing + field::kPitchRate, pitch[2]},
    {kXWing + field::kHullArmour, armor[2]}, {kXWing + field::kHullArmour + 1, armor2[2]},
    {kXWing + field::kFrontShield, shield[1]}, {kXWing + field::kFrontShield + 1, shield2[1]},
    {kXWing + field::kRearShield, shield[1]}, {kXWing + field::kRearShield + 1, shield2[1]},
    {kXWing + field::kLauncherType + 1, mission[0]}, {kXWing + field::kFirstMount + 1, mission[0]},
    {kXWing + field::kSecondMount + 1, mission[0]}, {kXWing + field::kMountCount + 1, mission[0]},
    {kXWing + mount_byte(6, 0), mission[0]}, {kXWing + mount_byte(6, 1), mission[0]},
    {kXWing + mount_byte(6, 4), mission[0]},
    {kXWing + mount_byte(7, 0), mission[0]},  {kXWing + mount_byte(7, 4), mission[0]},
    {kXWing + mount_load(6), mission[0]},  {kXWing + mount_load(7), mission[0]},
};
// Fits the second launcher as far as its mounting: the mount numbers from entries 6 and 7 of
// mission, the count, and fixed bytes in those two records. The type and the loads are absent,
// since the two steps after kSecondLauncher ask for them and write them. Byte 1 of record 7 and
// bytes 2 and 3 of both records keep what the file holds; the factory list doesn't write them
// either.
constexpr Patch kXWingSecondLauncher[] = {
    {kXWing + field::kFirstMount + 1, mission[6]}, {kXWing + field::kSecondMount + 1, mission[7]},
    {kXWing + field::kMountCount + 1, mission[2]},
    {kXWing + mount_byte(6, 0), 0xED},   {kXWing + mount_byte(6, 1), 0xFF},   {kXWing + mount_byte(6, 4), 0x96},
    {kXWing + mount_byte(7, 0), 0x13},   {kXWing + mount_byte(7, 4), 0x96},
};
// No step sets line or text, so the prompts appear in their standard wording. The order matters,
// because find_step looks forward only: the target of a no must come later in the list. A no to
// kWeapons goes from index 0 to kFlight at index 7, a no there to kDefence at 13, and a no there
// runs to the end of the 17 steps. The laser colour is one byte, at 0x2B920 + 0x4E = 0x2B96E.
constexpr Step kXWingSteps[] = {
    {.id = S::kWeapons, .after_no = S::kFlight},
    {.id = S::kLaserColour, .at = {kXWing + field::kCannonType}},
    {.id = S::kFirstLauncherType, .at = {kXWing + field::kLauncherType}},
    {.id = S::kFirstLauncherLoad, .at = {kXWing + mount_load(4), kXWing + mount_load(5)}},
    {.id = S::kSecondLauncher, .on_yes = kXWingSecondLauncher, .after_no = S::kFlight},
    {.id = S::kSecondLauncherType, .at = {kXWing + field::kLauncherType + 1}},
    {.id = S::kSecondLauncherLoad, .at = {kXWing + mount_load(6), kXWing + mount_load(7)}},
    {.id = S::kFlight, .after_no = S::kDefence},
    {.id = S::kAcceleration, .at = {kXWing + field::kAcceleration}},
    {.id = S::kEngineOutput, .at = {kXWing + field::kEngineOutput, kXWing + field::kEngineOutput + 1}},
    {.id = S::kTopSpeed, .at = {kXWing + field::kTopSpeed, kXWing + field::kTopSpeed + 1}},
    {.id = S::kRollRate, .at = {kXWing + field::kRollRate}},
    {.id = S::kPitchRate, .at = {kXWing + field::kPitchRate}},
    {.id = S::kDefence, .after_no = S::kCompletion},
    {.id = S::kHullArmour, .at = {kXWing + field::kHullArmour, kXWing + field::kHullArmour + 1}},
    {.id = S::kFrontShield, .at = {kXWing + field::kFrontShield, kXWing + field::kFrontShield + 1}},
    {.id = S::kRearShield, .at = {kXWing + field::kRearShield, kXWing + field::kRearShield + 1}},
};

// ---------------------------------------------------------------- Y-Wing, record 1

constexpr std::uint32_t kYWing = record(1);
// Restores both cannon groups as well as the launchers. Group 2 gets type laser[3] with settings
// mission[3] and mission[1], group 1 gets its own type and settings, and each has the count
// mission[2], so either conversion below is undone in full, kYWingCannonByte included. The clears
// for the second launcher cover bytes 0 to 4 of mount record 6 and bytes 0, 2, 3 and 4 of record
// 7, the same bytes kYWingSecondLauncher sets. No offset occurs twice, so the order of the entries
// doesn't affect the result.
constexpr Patch kYWingFactory[] = {
    {kYWing + field::kCannonType, laser[1]},
    {kYWing + field::kYWingCannonByte, mission[2]},
    {kYWing + field::kLauncherType, torp[1]},
    {kYWing + mount_load(4), mission[4]},  {kYWing + mount_load(5), mission[4]},
    {kYWing + field::kAcceleration, mission[8]},
    {kYWing + field::kEngineOutput, ktu[4]},  {kYWing + field::kEngineOutput + 1, ktu2[4]},
    {kYWing + field::kTopSpeed, speed[1]}, {kYWing + field::kTopSpeed + 1, speed2[1]},
    {kYWing + field::kRollRate, roll[2]},
    {kYWing + field::kPitchRate, pitch[1]},
    {kYWing + field::kHullArmour, armor[3]}, {kYWing + field::kHullArmour + 1, armor2[3]},
    {kYWing + field::kFrontShield, shield[2]}, {kYWing + field::kFrontShield + 1, shield2[2]},
    {kYWing + field::kRearShield, shield[2]}, {kYWing + field::kRearShield + 1, shield2[2]},
    {kYWing + field::kLauncherType + 1, mission[0]}, {kYWing + field::kFirstMount + 1, mission[0]},
    {kYWing + field::kSecondMount + 1, mission[0]}, {kYWing + field::kMountCount + 1, mission[0]},
    {kYWing + mount_byte(6, 0), mission[0]}, {kYWing + mount_byte(6, 1), mission[0]},
    {kYWing + mount_byte(6, 2), mission[0]}, {kYWing + mount_byte(6, 3), mission[0]},
    {kYWing + mount_byte(6, 4), mission[0]},
    {kYWing + mount_byte(7, 0), mission[0]}, {kYWing + mount_byte(7, 2), mission[0]},
    {kYWing + mount_byte(7, 3), mission[0]}, {kYWing + mount_byte(7, 4), mission[0]},
    {kYWing + mount_load(6), mission[0]},  {kYWing + mount_load(7), mission[0]},
    {kYWing + field::kCannonType + 1, laser[3]},
    {kYWing + field::kFirstSetting, mission[1]},  {kYWing + field::kFirstSetting + 1, mission[3]},
    {kYWing + field::kCannonCount, mission[2]},  {kYWing + field::kCannonCount + 1, mission[2]},
    {kYWing + field::kSecondSetting, mission[0]},  {kYWing + field::kSecondSetting + 1, mission[1]},
};
// Gathers the cannons of both groups in group 1. That group takes over the type laser[3] and the
// settings mission[3] and mission[1] that the factory list gives group 2, with the count
// mission[4] in place of mission[2] for each group. Group 2's type, settings and count are
// cleared. kYWingCannonByte isn't in this list, so it keeps the value it had.
constexpr Patch kYWingIonCannon[] = {
    {kYWing + field::kCannonType, laser[3]}, {kYWing + field::kCannonType + 1, mission[0]},
    {kYWing + field::kFirstSetting, mission[3]}, {kYWing + field::kFirstSetting + 1, mission[0]},
    {kYWing + field::kCannonCount, mission[4]}, {kYWing + field::kCannonCount + 1, mission[0]},
    {kYWing + field::kSecondSetting, mission[1]}, {kYWing + field::kSecondSetting + 1, mission[0]},
};
// Gathers the cannons in group 1 as lasers and clears group 2, this time including
// kYWingCannonByte. It writes all eight bytes that kYWingIonCannon writes, so when both questions
// are answered yes, this later list wins entirely and no ion setting survives. The two lists agree
// on group 1's first setting and count; they differ in its type and in its second setting,
// mission[0] here against mission[1] there.
constexpr Patch kYWingLasers[] = {
    {kYWing + field::kCannonType, laser[1]}, {kYWing + field::kCannonType + 1, mission[0]},
    {kYWing + field::kYWingCannonByte, mission[0]}, {kYWing + field::kFirstSetting, mission[3]},
    {kYWing + field::kFirstSetting + 1, mission[0]},
    {kYWing + field::kCannonCount, mission[4]}, {kYWing + field::kCannonCount + 1, mission[0]},
    {kYWing + field::kSecondSetting, mission[0]}, {kYWing + field::kSecondSetting + 1, mission[0]},
};
// Sets bytes 2 and 3 of both mount records too, which the X-Wing's list leaves alone, so the two
// lists aren't interchangeable even though both use records 6 and 7. Byte 1 of record 7 is written
// neither here nor in the factory list. As an example of the offsets, byte 2 of mount record 6 is
// at 0x2BA00 + 0x6B + 8 * 6 + 2 = 0x2BA9D.
constexpr Patch kYWingSecondLauncher[] = {
    {kYWing + field::kFirstMount + 1, mission[6]}, {kYWing + field::kSecondMount + 1, mission[7]},
    {kYWing + field::kMountCount + 1, mission[2]},
    {kYWing + mount_byte(6, 0), 0xF1}, {kYWing + mount_byte(6, 1), 0xFF}, {kYWing + mount_byte(6, 2), 0xEA},
    {kYWing + mount_byte(6, 3), 0xFF}, {kYWing + mount_byte(6, 4), 0xD9},
    {kYWing + mount_byte(7, 0), 0x0F}, {kYWing + mount_byte(7, 2), 0xEA}, {kYWing + mount_byte(7, 3), 0xFF},
    {kYWing + mount_byte(7, 4), 0xD9},
};
constexpr Step kYWingSteps[] = {
    {.id = S::kWeapons, .after_no = S::kFlight},
    {.id = S::kLaserColour, .at = {kYWing + field::kCannonType}},
    {.id = S::kIonConversion, .on_yes = kYWingIonCannon, .after_no = S::kLaserConversion},
    {.id = S::kLaserConversion, .on_yes = kYWingLasers, .after_no = S::kFirstLauncherType},
    {.id = S::kFirstLauncherType, .at = {kYWing + field::kLauncherType}},
    {.id = S::kFirstLauncherLoad, .at = {kYWing + mount_load(4), kYWing + mount_load(5)}},
    {.id = S::kSecondLauncher, .on_yes = kYWingSecondLauncher, .after_no = S::kFlight},
    {.id = S::kSecondLauncherType, .at = {kYWing + field::kLauncherType + 1}},
    {.id = S::kSecondLauncherLoad, .at = {kYWing + mount_load(6), kYWing + mount_load(7)}},
    {.id = S::kFlight, .after_no = S::kDefence},
    {.id = S::kAcceleration, .at = {kYWing + field::kAcceleration},
     .line = 0, .text = "\n\r Enter the desired Acceleration Rate: (1-16 normal is 8)  >>>"},
    {.id = S::kEngineOutput, .at = {kYWing + field::kEngineOutput, kYWing + field::kEngineOutput + 1},
     .line = 2, .text = "\n\r 6=350,  7=400,  8=450, 9=500 (250 is normal)"},
    {.id = S::kTopSpeed, .at = {kYWing + field::kTopSpeed, kYWing + field::kTopSpeed + 1},
     .line = 2, .text = "\n\r 5=120 MGLT,  6=144 MGLT,  (80 MGLT is normal)"},
    {.id = S::kRollRate, .at = {kYWing + field::kRollRate},
     .line = 0, .text = "\n\r Enter the desired rate of roll: (1-6; normal is 2)  >>>"},
    {.id = S::kPitchRate, .at = {kYWing + field::kPitchRate},
     .line = 0, .text = "\n\r Enter the desired rate of pitch: (1-7; normal is 1)  >>>"},
    {.id = S::kDefence, .after_no = S::kCompletion},
    {.id = S::kHullArmour, .at = {kYWing + field::kHullArmour, kYWing + field::kHullArmour + 1},
     .line = 2, .text = "\n\r 5=75 RU,  6=100 RU,  (40 RU is normal)"},
    {.id = S::kFrontShield, .at = {kYWing + field::kFrontShield, kYWing + field::kFrontShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (75 SBD is normal)"},
    {.id = S::kRearShield, .at = {kYWing + field::kRearShield, kYWing + field::kRearShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (75 SBD is normal)"},
};

// ---------------------------------------------------------------- A-Wing, record 2

constexpr std::uint32_t kAWing = record(2);
// The A-Wing's launchers sit one pair of mount records lower than the X-Wing's: the first uses 2
// and 3, the second 4 and 5. So loads 2 and 3 get mission[6], while loads 4 and 5, which belong to
// the first launcher on the X-Wing, are cleared with the second launcher here. The values agree
// with the prompts below: ktu[7] with 7=400 and 400 as normal, speed[5] with 5=120 and 120 as
// normal.
constexpr Patch kAWingFactory[] = {
    {kAWing + field::kCannonType, laser[1]},
    {kAWing + field::kLauncherType, torp[2]},
    {kAWing + mount_load(4), mission[0]},  {kAWing + mount_load(5), mission[0]},
    {kAWing + field::kAcceleration, mission[16]},
    {kAWing + field::kEngineOutput, ktu[7]},  {kAWing + field::kEngineOutput + 1, ktu2[7]},
    {kAWing + field::kTopSpeed, speed[5]}, {kAWing + field::kTopSpeed + 1, speed2[5]},
    {kAWing + field::kRollRate, roll[6]},
    {kAWing + field::kPitchRate, pitch[4]},
    {kAWing + field::kHullArmour, armor[1]}, {kAWing + field::kHullArmour + 1, armor2[1]},
    {kAWing + field::kFrontShield, shield[1]}, {kAWing + field::kFrontShield + 1, shield2[1]},
    {kAWing + field::kRearShield, shield[1]}, {kAWing + field::kRearShield + 1, shield2[1]},
    {kAWing + field::kLauncherType + 1, mission[0]}, {kAWing + field::kFirstMount + 1, mission[0]},
    {kAWing + field::kSecondMount + 1, mission[0]}, {kAWing + field::kMountCount + 1, mission[0]},
    {kAWing + mount_byte(4, 0), mission[0]}, {kAWing + mount_byte(4, 1), mission[0]},
    {kAWing + mount_byte(4, 2), mission[0]}, {kAWing + mount_byte(4, 3), mission[0]},
    {kAWing + mount_byte(4, 4), mission[0]},
    {kAWing + mount_byte(5, 0), mission[0]}, {kAWing + mount_byte(5, 2), mission[0]},
    {kAWing + mount_byte(5, 3), mission[0]}, {kAWing + mount_byte(5, 4), mission[0]},
    {kAWing + mount_load(2), mission[6]},  {kAWing + mount_load(3), mission[6]},
};
// Entries 4 and 5 of mission give the mount numbers; they belong with the records filled here and
// with the loads that kSecondLauncherLoad writes, so all three must be changed together. The nine
// record bytes set here, bytes 0 to 4 of record 4 and bytes 0, 2, 3 and 4 of record 5, are the
// ones kAWingFactory clears again.
constexpr Patch kAWingSecondLauncher[] = {
    {kAWing + field::kFirstMount + 1, mission[4]}, {kAWing + field::kSecondMount + 1, mission[5]},
    {kAWing + field::kMountCount + 1, mission[2]},
    {kAWing + mount_byte(4, 0), 0x8D}, {kAWing + mount_byte(4, 1), 0xFF}, {kAWing + mount_byte(4, 2), 0xE8},
    {kAWing + mount_byte(4, 3), 0xFF}, {kAWing + mount_byte(4, 4), 0x41},
    {kAWing + mount_byte(5, 0), 0x73}, {kAWing + mount_byte(5, 2), 0xE8}, {kAWing + mount_byte(5, 3), 0xFF},
    {kAWing + mount_byte(5, 4), 0x41},
};
// Takes the same path as the X-Wing's steps with other mount records. There is no kFirstLauncher
// question, so the first launcher's type and load are asked for straight away, and none of this
// craft's lists writes that launcher's mount numbers or count. The ranges and normal values in the
// texts are wording only: the engine takes its limits from standard(), so editing a text doesn't
// change which answers are accepted.
constexpr Step kAWingSteps[] = {
    {.id = S::kWeapons, .after_no = S::kFlight},
    {.id = S::kLaserColour, .at = {kAWing + field::kCannonType}},
    {.id = S::kFirstLauncherType, .at = {kAWing + field::kLauncherType}},
    {.id = S::kFirstLauncherLoad, .at = {kAWing + mount_load(2), kAWing + mount_load(3)}},
    {.id = S::kSecondLauncher, .on_yes = kAWingSecondLauncher, .after_no = S::kFlight},
    {.id = S::kSecondLauncherType, .at = {kAWing + field::kLauncherType + 1}},
    {.id = S::kSecondLauncherLoad, .at = {kAWing + mount_load(4), kAWing + mount_load(5)}},
    {.id = S::kFlight, .after_no = S::kDefence},
    {.id = S::kAcceleration, .at = {kAWing + field::kAcceleration},
     .line = 0, .text = "\n\r Enter the desired Acceleration Rate: (1-16 normal is 16)  >>>"},
    {.id = S::kEngineOutput, .at = {kAWing + field::kEngineOutput, kAWing + field::kEngineOutput + 1},
     .line = 2, .text = "\n\r 6=350,  7=400,  8=450, 9=500 (400 is normal)"},
    {.id = S::kTopSpeed, .at = {kAWing + field::kTopSpeed, kAWing + field::kTopSpeed + 1},
     .line = 2, .text = "\n\r 5=120 MGLT,  6=144 MGLT,  (120 MGLT is normal)"},
    {.id = S::kRollRate, .at = {kAWing + field::kRollRate},
     .line = 0, .text = "\n\r Enter the desired rate of roll: (1-6; normal is 6)  >>>"},
    {.id = S::kPitchRate, .at = {kAWing + field::kPitchRate},
     .line = 0, .text = "\n\r Enter the desired rate of pitch: (1-7; normal is 4)  >>>"},
    {.id = S::kDefence, .after_no = S::kCompletion},
    {.id = S::kHullArmour, .at = {kAWing + field::kHullArmour, kAWing + field::kHullArmour + 1},
     .line = 2, .text = "\n\r 5=75 RU,  6=100 RU,  (15 RU is normal)"},
    {.id = S::kFrontShield, .at = {kAWing + field::kFrontShield, kAWing + field::kFrontShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"},
    {.id = S::kRearShield, .at = {kAWing + field::kRearShield, kAWing + field::kRearShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"},
};

// ---------------------------------------------------------------- TIE Fighter, record 3

constexpr std::uint32_t kTieFighter = record(3);
// The factory TIE Fighter carries no launcher, so this list clears both: types, mount numbers,
// counts, loads and the bytes of mount records 2 to 5. The clears match the two fitting lists
// below byte for byte and add the types and loads that the number steps fill in. Engine output has
// no entry here and no step below, so this dialogue leaves those two bytes as they are.
constexpr Patch kTieFighterFactory[] = {
    {kTieFighter + field::kCannonType, laser[2]},
    {kTieFighter + field::kLauncherType, mission[0]},
    {kTieFighter + mount_load(4), mission[0]},  {kTieFighter + mount_load(5), mission[0]},
    {kTieFighter + field::kAcceleration, mission[15]},
    {kTieFighter + field::kTopSpeed, speed[3]}, {kTieFighter + field::kTopSpeed + 1, speed2[3]},
    {kTieFighter + field::kRollRate, roll[4]},
    {kTieFighter + field::kPitchRate, pitch[5]},
    {kTieFighter + field::kHullArmour, armor[7]}, {kTieFighter + field::kHullArmour + 1, armor2[7]},
    {kTieFighter + field::kFrontShield, shield[0]}, {kTieFighter + field::kFrontShield + 1, shield2[0]},
    {kTieFighter + field::kRearShield, shield[0]}, {kTieFighter + field::kRearShield + 1, shield2[0]},
    {kTieFighter + field::kLauncherType + 1, mission[0]}, {kTieFighter + field::kFirstMount + 1, mission[0]},
    {kTieFighter + field::kSecondMount + 1, mission[0]}, {kTieFighter + field::kMountCount + 1, mission[0]},
    {kTieFighter + field::kFirstMount, mission[0]}, {kTieFighter + field::kSecondMount, mission[0]},
    {kTieFighter + field::kMountCount, mission[0]},
    {kTieFighter + mount_load(2), mission[0]},  {kTieFighter + mount_load(3), mission[0]},
    {kTieFighter + mount_byte(3, 0), mission[0]}, {kTieFighter + mount_byte(3, 1), mission[0]},
    {kTieFighter + mount_byte(3, 2), mission[0]}, {kTieFighter + mount_byte(3, 3), mission[0]},
    {kTieFighter + mount_byte(3, 4), mission[0]},
    {kTieFighter + mount_byte(2, 0), mission[0]}, {kTieFighter + mount_byte(2, 2), mission[0]},
    {kTieFighter + mount_byte(2, 3), mission[0]}, {kTieFighter + mount_byte(2, 4), mission[0]},
    {kTieFighter + mount_byte(5, 0), mission[0]}, {kTieFighter + mount_byte(5, 1), mission[0]},
    {kTieFighter + mount_byte(5, 2), mission[0]}, {kTieFighter + mount_byte(5, 3), mission[0]},
    {kTieFighter + mount_byte(5, 4), mission[0]},
    {kTieFighter + mount_byte(4, 0), mission[0]}, {kTieFighter + mount_byte(4, 2), mission[0]},
    {kTieFighter + mount_byte(4, 3), mission[0]}, {kTieFighter + mount_byte(4, 4), mission[0]},
};
// The factory list leaves this craft without a first launcher, so a yes has to supply its mount
// numbers and count too, at the plain field offsets without the + 1. Entries 2 and 3 of mission
// name the mounts. The second mount, record 3, gets bytes 0 to 4, while record 2 gets bytes 0, 2,
// 3 and 4; its byte 1 stays as it is, here and in the factory list.
constexpr Patch kTieFighterFirstLauncher[] = {
    {kTieFighter + field::kFirstMount, mission[2]}, {kTieFighter + field::kSecondMount, mission[3]},
    {kTieFighter + field::kMountCount, mission[2]},
    {kTieFighter + mount_byte(3, 0), 0xC5}, {kTieFighter + mount_byte(3, 1), 0xFF},
    {kTieFighter + mount_byte(3, 2), 0xCB}, {kTieFighter + mount_byte(3, 3), 0xFF},
    {kTieFighter + mount_byte(3, 4), 0x1A},
    {kTieFighter + mount_byte(2, 0), 0x3B}, {kTieFighter + mount_byte(2, 2), 0xCB},
    {kTieFighter + mount_byte(2, 3), 0xFF}, {kTieFighter + mount_byte(2, 4), 0x1A},
};
// Repeats the first launcher's record bytes one pair further on: record 5 gets what record 3 got
// and record 4 what record 2 got, each 8 * 2 = 16 bytes higher. The mount numbers and count go to
// the + 1 fields. No byte of the first launcher is touched, so this one can be fitted with or
// without it.
constexpr Patch kTieFighterSecondLauncher[] = {
    {kTieFighter + field::kFirstMount + 1, mission[4]}, {kTieFighter + field::kSecondMount + 1, mission[5]},
    {kTieFighter + field::kMountCount + 1, mission[2]},
    {kTieFighter + mount_byte(5, 0), 0xC5}, {kTieFighter + mount_byte(5, 1), 0xFF},
    {kTieFighter + mount_byte(5, 2), 0xCB}, {kTieFighter + mount_byte(5, 3), 0xFF},
    {kTieFighter + mount_byte(5, 4), 0x1A},
    {kTieFighter + mount_byte(4, 0), 0x3B}, {kTieFighter + mount_byte(4, 2), 0xCB},
    {kTieFighter + mount_byte(4, 3), 0xFF}, {kTieFighter + mount_byte(4, 4), 0x1A},
};
// Each launcher has its own question. A no to kFirstLauncher jumps from index 2 to kSecondLauncher
// at index 5, past the type and load of the launcher that was declined, and a no there goes to
// kFlight at index 8. A no writes nothing, so a launcher already fitted in the file stays until
// the factory list clears it. With no kEngineOutput step, the walk goes from acceleration straight
// to top speed.
constexpr Step kTieFighterSteps[] = {
    {.id = S::kWeapons, .after_no = S::kFlight},
    {.id = S::kLaserColour, .at = {kTieFighter + field::kCannonType}},
    {.id = S::kFirstLauncher, .on_yes = kTieFighterFirstLauncher, .after_no = S::kSecondLauncher},
    {.id = S::kFirstLauncherType, .at = {kTieFighter + field::kLauncherType}},
    {.id = S::kFirstLauncherLoad, .at = {kTieFighter + mount_load(2), kTieFighter + mount_load(3)}},
    {.id = S::kSecondLauncher, .on_yes = kTieFighterSecondLauncher, .after_no = S::kFlight},
    {.id = S::kSecondLauncherType, .at = {kTieFighter + field::kLauncherType + 1}},
    {.id = S::kSecondLauncherLoad, .at = {kTieFighter + mount_load(4), kTieFighter + mount_load(5)}},
    {.id = S::kFlight, .after_no = S::kDefence},
    {.id = S::kAcceleration, .at = {kTieFighter + field::kAcceleration},
     .line = 0, .text = "\n\r Enter the desired Acceleration Rate: (1-16 normal is 15)  >>>"},
    {.id = S::kTopSpeed, .at = {kTieFighter + field::kTopSpeed, kTieFighter + field::kTopSpeed + 1},
     .line = 2, .text = "\n\r 5=120 MGLT,  6=144 MGLT,  (100 MGLT is normal)"},
    {.id = S::kRollRate, .at = {kTieFighter + field::kRollRate},
     .line = 0, .text = "\n\r Enter the desired rate of roll: (1-6; normal is 4)  >>>"},
    {.id = S::kPitchRate, .at = {kTieFighter + field::kPitchRate},
     .line = 0, .text = "\n\r Enter the desired rate of pitch: (1-7; normal is 5)  >>>"},
    {.id = S::kDefence, .after_no = S::kCompletion},
    {.id = S::kHullArmour, .at = {kTieFighter + field::kHullArmour, kTieFighter + field::kHullArmour + 1},
     .line = 2, .text = "\n\r 5=75 RU,  6=100 RU,  (15 RU is normal)"},
    {.id = S::kFrontShield, .at = {kTieFighter + field::kFrontShield, kTieFighter + field::kFrontShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"},
    {.id = S::kRearShield, .at = {kTieFighter + field::kRearShield, kTieFighter + field::kRearShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"},
};

// ---------------------------------------------------------------- TIE Interceptor, record 4

constexpr std::uint32_t kTieInterceptor = record(4);
// Clears mount records 4 to 7, because the Interceptor's launchers use 4 and 5 and then 6 and 7,
// one pair higher than the TIE Fighter's. Records 2 and 3 appear in none of this craft's lists.
// The launcher types are cleared along with the counts, since a type of 0x00 stands for no
// launcher. The shields take entry 0 of their tables, which the prompts below give as 0 SBD, and
// engine output is left alone as on the TIE Fighter.
constexpr Patch kTieInterceptorFactory[] = {
    {kTieInterceptor + field::kCannonType, laser[2]},
    {kTieInterceptor + field::kLauncherType, mission[0]},
    {kTieInterceptor + mount_load(4), mission[0]}, {kTieInterceptor + mount_load(5), mission[0]},
    {kTieInterceptor + mount_load(6), mission[0]}, {kTieInterceptor + mount_load(7), mission[0]},
    {kTieInterceptor + field::kAcceleration, mission[16]},
    {kTieInterceptor + field::kTopSpeed, speed[4]}, {kTieInterceptor + field::kTopSpeed + 1, speed2[4]},
    {kTieInterceptor + field::kRollRate, roll[5]},
    {kTieInterceptor + field::kPitchRate, pitch[6]},
    {kTieInterceptor + field::kHullArmour, armor[8]}, {kTieInterceptor + field::kHullArmour + 1, armor2[8]},
    {kTieInterceptor + field::kFrontShield, shield[0]}, {kTieInterceptor + field::kFrontShield + 1, shield2[0]},
    {kTieInterceptor + field::kRearShield, shield[0]}, {kTieInterceptor + field::kRearShield + 1, shield2[0]},
    {kTieInterceptor + field::kLauncherType + 1, mission[0]}, {kTieInterceptor + field::kFirstMount + 1, mission[0]},
    {kTieInterceptor + field::kSecondMount + 1, mission[0]}, {kTieInterceptor + field::kMountCount + 1, mission[0]},
    {kTieInterceptor + field::kFirstMount, mission[0]}, {kTieInterceptor + field::kSecondMount, mission[0]},
    {kTieInterceptor + field::kMountCount, mission[0]},
    {kTieInterceptor + mount_byte(7, 0), mission[0]}, {kTieInterceptor + mount_byte(7, 1), mission[0]},
    {kTieInterceptor + mount_byte(7, 2), mission[0]}, {kTieInterceptor + mount_byte(7, 3), mission[0]},
    {kTieInterceptor + mount_byte(7, 4), mission[0]},
    {kTieInterceptor + mount_byte(6, 0), mission[0]}, {kTieInterceptor + mount_byte(6, 2), mission[0]},
    {kTieInterceptor + mount_byte(6, 3), mission[0]}, {kTieInterceptor + mount_byte(6, 4), mission[0]},
    {kTieInterceptor + mount_byte(5, 0), mission[0]}, {kTieInterceptor + mount_byte(5, 1), mission[0]},
    {kTieInterceptor + mount_byte(5, 2), mission[0]}, {kTieInterceptor + mount_byte(5, 3), mission[0]},
    {kTieInterceptor + mount_byte(5, 4), mission[0]},
    {kTieInterceptor + mount_byte(4, 0), mission[0]}, {kTieInterceptor + mount_byte(4, 2), mission[0]},
    {kTieInterceptor + mount_byte(4, 3), mission[0]}, {kTieInterceptor + mount_byte(4, 4), mission[0]},
};
// Uses the same record bytes as the TIE Fighter's first launcher, moved to this craft's records 4
// and 5. The second mount, record 5, gets the five-byte set and record 4 the set without byte 1.
// For instance, the 0xC5 goes to 0x2BCA0 + 0x6B + 8 * 5 = 0x2BD33.
constexpr Patch kTieInterceptorFirstLauncher[] = {
    {kTieInterceptor + field::kFirstMount, mission[4]}, {kTieInterceptor + field::kSecondMount, mission[5]},
    {kTieInterceptor + field::kMountCount, mission[2]},
    {kTieInterceptor + mount_byte(5, 0), 0xC5}, {kTieInterceptor + mount_byte(5, 1), 0xFF},
    {kTieInterceptor + mount_byte(5, 2), 0xCB}, {kTieInterceptor + mount_byte(5, 3), 0xFF},
    {kTieInterceptor + mount_byte(5, 4), 0x1A},
    {kTieInterceptor + mount_byte(4, 0), 0x3B}, {kTieInterceptor + mount_byte(4, 2), 0xCB},
    {kTieInterceptor + mount_byte(4, 3), 0xFF}, {kTieInterceptor + mount_byte(4, 4), 0x1A},
};
// Records 6 and 7 are the highest mount records that a craft here uses. Even the load of record 7,
// at displacement 0x6B + 8 * 7 + 6 = 0xA9, lies within the 0xE0 bytes of a craft record, so
// fitting this launcher doesn't reach into the next craft. The type and the two loads are missing
// because the next two steps write them.
constexpr Patch kTieInterceptorSecondLauncher[] = {
    {kTieInterceptor + field::kFirstMount + 1, mission[6]}, {kTieInterceptor + field::kSecondMount + 1, mission[7]},
    {kTieInterceptor + field::kMountCount + 1, mission[2]},
    {kTieInterceptor + mount_byte(7, 0), 0xC5}, {kTieInterceptor + mount_byte(7, 1), 0xFF},
    {kTieInterceptor + mount_byte(7, 2), 0xCB}, {kTieInterceptor + mount_byte(7, 3), 0xFF},
    {kTieInterceptor + mount_byte(7, 4), 0x1A},
    {kTieInterceptor + mount_byte(6, 0), 0x3B}, {kTieInterceptor + mount_byte(6, 2), 0xCB},
    {kTieInterceptor + mount_byte(6, 3), 0xFF}, {kTieInterceptor + mount_byte(6, 4), 0x1A},
};
// Follows the TIE Fighter's path step for step and differs in its offsets and in the normal values
// its texts give. The load steps must name the records that the fitting lists fill: 4 and 5 for
// the first launcher, 6 and 7 for the second. Their two offsets are the loads of two mounts, not a
// low and a high byte, so they lie 8 bytes apart, as with 0x91 and 0x99 from the start of the
// craft record.
constexpr Step kTieInterceptorSteps[] = {
    {.id = S::kWeapons, .after_no = S::kFlight},
    {.id = S::kLaserColour, .at = {kTieInterceptor + field::kCannonType}},
    {.id = S::kFirstLauncher, .on_yes = kTieInterceptorFirstLauncher, .after_no = S::kSecondLauncher},
    {.id = S::kFirstLauncherType, .at = {kTieInterceptor + field::kLauncherType}},
    {.id = S::kFirstLauncherLoad, .at = {kTieInterceptor + mount_load(4), kTieInterceptor + mount_load(5)}},
    {.id = S::kSecondLauncher, .on_yes = kTieInterceptorSecondLauncher, .after_no = S::kFlight},
    {.id = S::kSecondLauncherType, .at = {kTieInterceptor + field::kLauncherType + 1}},
    {.id = S::kSecondLauncherLoad, .at = {kTieInterceptor + mount_load(6), kTieInterceptor + mount_load(7)}},
    {.id = S::kFlight, .after_no = S::kDefence},
    {.id = S::kAcceleration, .at = {kTieInterceptor + field::kAcceleration},
     .line = 0, .text = "\n\r Enter the desired Acceleration Rate: (1-16 normal is 16)  >>>"},
    {.id = S::kTopSpeed, .at = {kTieInterceptor + field::kTopSpeed, kTieInterceptor + field::kTopSpeed + 1},
     .line = 2, .text = "\n\r 5=120 MGLT,  6=144 MGLT,  (110 MGLT is normal)"},
    {.id = S::kRollRate, .at = {kTieInterceptor + field::kRollRate},
     .line = 0, .text = "\n\r Enter the desired rate of roll: (1-6; normal is 5)  >>>"},
    {.id = S::kPitchRate, .at = {kTieInterceptor + field::kPitchRate},
     .line = 0, .text = "\n\r Enter the desired rate of pitch: (1-7; normal is 6)  >>>"},
    {.id = S::kDefence, .after_no = S::kCompletion},
    {.id = S::kHullArmour, .at = {kTieInterceptor + field::kHullArmour, kTieInterceptor + field::kHullArmour + 1},
     .line = 2, .text = "\n\r 5=75 RU,  6=100 RU,  (20 RU is normal)"},
    {.id = S::kFrontShield, .at = {kTieInterceptor + field::kFrontShield, kTieInterceptor + field::kFrontShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"},
    {.id = S::kRearShield, .at = {kTieInterceptor + field::kRearShield, kTieInterceptor + field::kRearShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"},
};

// ---------------------------------------------------------------- TIE Bomber, record 5

constexpr std::uint32_t kTieBomber = record(5);
// Its factory list restores only the launchers' types and loads, and clears the byte
// after the acceleration, which nothing else writes.
constexpr Patch kTieBomberFactory[] = {
    {kTieBomber + field::kCannonType, laser[2]},
    {kTieBomber + field::kLauncherType, torp[2]},
    {kTieBomber + mount_load(2), mission[4]},  {kTieBomber + mount_load(3), mission[4]},
    {kTieBomber + field::kAcceleration, mission[10]},
    {kTieBomber + field::kLauncherType + 1, torp[1]},
    {kTieBomber + mount_load(4), mission[2]},  {kTieBomber + mount_load(5), mission[2]},
    {kTieBomber + field::kTopSpeed, speed[2]}, {kTieBomber + field::kTopSpeed + 1, speed2[2]},
    {kTieBomber + field::kRollRate, roll[5]},
    {kTieBomber + field::kPitchRate, pitch[3]},
    {kTieBomber + field::kHullArmour, armor[9]}, {kTieBomber + field::kHullArmour + 1, armor2[9]},
    {kTieBomber + field::kFrontShield, shield[0]}, {kTieBomber + field::kFrontShield + 1, shield2[0]},
    {kTieBomber + field::kRearShield, shield[0]}, {kTieBomber + field::kRearShield + 1, shield2[0]},
    {kTieBomber + field::kAcceleration + 1, mission[0]},
};
// Neither launcher has a fitting question, so the walk goes from type and load of #1 straight to
// type and load of #2. No step here has an on_yes list: kWeapons, kFlight and kDefence pass an
// empty span on a yes and merely decide whether their section is walked. The launchers' mount
// numbers and counts are not in the factory list either, so they stay as the file has them. The
// loads go to mount records 2 and 3, then 4 and 5.
constexpr Step kTieBomberSteps[] = {
    {.id = S::kWeapons, .after_no = S::kFlight},
    {.id = S::kLaserColour, .at = {kTieBomber + field::kCannonType}},
    {.id = S::kFirstLauncherType, .at = {kTieBomber + field::kLauncherType},
     .line = 0, .text = "\n\r Enter the type of #1 Missile Launcher desired: (1-2)"},
    {.id = S::kFirstLauncherLoad, .at = {kTieBomber + mount_load(2), kTieBomber + mount_load(3)}},
    {.id = S::kSecondLauncherType, .at = {kTieBomber + field::kLauncherType + 1},
     .line = 0, .text = "\n\r Enter the type of #2 Missile Launcher desired: (1-2)"},
    {.id = S::kSecondLauncherLoad, .at = {kTieBomber + mount_load(4), kTieBomber + mount_load(5)}},
    {.id = S::kFlight, .after_no = S::kDefence},
    {.id = S::kAcceleration, .at = {kTieBomber + field::kAcceleration},
     .line = 0, .text = "\n\r Enter the desired Acceleration Rate: (1-16 normal is 10)  >>>"},
    {.id = S::kTopSpeed, .at = {kTieBomber + field::kTopSpeed, kTieBomber + field::kTopSpeed + 1},
     .line = 2, .text = "\n\r 5=120 MGLT,  6=144 MGLT,  (80 MGLT is normal)"},
    {.id = S::kRollRate, .at = {kTieBomber + field::kRollRate},
     .line = 0, .text = "\n\r Enter the desired rate of roll: (1-6; normal is 5)  >>>"},
    {.id = S::kPitchRate, .at = {kTieBomber + field::kPitchRate},
     .line = 0, .text = "\n\r Enter the desired rate of pitch: (1-7; normal is 3)  >>>"},
    {.id = S::kDefence, .after_no = S::kCompletion},
    {.id = S::kHullArmour, .at = {kTieBomber + field::kHullArmour, kTieBomber + field::kHullArmour + 1},
     .line = 2, .text = "\n\r 5=75 RU,  6=100 RU,  (50 RU is normal)"},
    {.id = S::kFrontShield, .at = {kTieBomber + field::kFrontShield, kTieBomber + field::kFrontShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"},
    {.id = S::kRearShield, .at = {kTieBomber + field::kRearShield, kTieBomber + field::kRearShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"},
};

// ---------------------------------------------------------------- Advanced TIE, record 16

constexpr std::uint32_t kAdvancedTie = record(16);
// Record 16 is the last of the 17, so this craft's fields run from 0x2C720 up to the table's end
// at 0x2C800. The list clears both launchers, with the bytes of mount records 2 to 5, because each
// can be fitted by a yes below. Acceleration, engine output and roll rate have neither an entry
// here nor a step, so this dialogue leaves them unchanged.
constexpr Patch kAdvancedTieFactory[] = {
    {kAdvancedTie + field::kCannonType, laser[2]},
    {kAdvancedTie + field::kTopSpeed, speed[6]}, {kAdvancedTie + field::kTopSpeed + 1, speed2[6]},
    {kAdvancedTie + field::kPitchRate, pitch[7]},
    {kAdvancedTie + field::kHullArmour, armor[1]}, {kAdvancedTie + field::kHullArmour + 1, armor2[1]},
    {kAdvancedTie + field::kFrontShield, shield[1]}, {kAdvancedTie + field::kFrontShield + 1, shield2[1]},
    {kAdvancedTie + field::kRearShield, shield[1]}, {kAdvancedTie + field::kRearShield + 1, shield2[1]},
    {kAdvancedTie + field::kLauncherType, mission[0]},  {kAdvancedTie + field::kLauncherType + 1, mission[0]},
    {kAdvancedTie + field::kFirstMount, mission[0]}, {kAdvancedTie + field::kFirstMount + 1, mission[0]},
    {kAdvancedTie + field::kSecondMount, mission[0]}, {kAdvancedTie + field::kSecondMount + 1, mission[0]},
    {kAdvancedTie + field::kMountCount, mission[0]}, {kAdvancedTie + field::kMountCount + 1, mission[0]},
    {kAdvancedTie + mount_byte(2, 0), mission[0]}, {kAdvancedTie + mount_byte(2, 1), mission[0]},
    {kAdvancedTie + mount_byte(2, 2), mission[0]}, {kAdvancedTie + mount_byte(2, 3), mission[0]},
    {kAdvancedTie + mount_byte(2, 4), mission[0]}, {kAdvancedTie + mount_load(2), mission[0]},
    {kAdvancedTie + mount_byte(3, 0), mission[0]}, {kAdvancedTie + mount_byte(3, 2), mission[0]},
    {kAdvancedTie + mount_byte(3, 3), mission[0]}, {kAdvancedTie + mount_byte(3, 4), mission[0]},
    {kAdvancedTie + mount_load(3), mission[0]},
    {kAdvancedTie + mount_byte(4, 0), mission[0]}, {kAdvancedTie + mount_byte(4, 1), mission[0]},
    {kAdvancedTie + mount_byte(4, 2), mission[0]}, {kAdvancedTie + mount_byte(4, 3), mission[0]},
    {kAdvancedTie + mount_byte(4, 4), mission[0]}, {kAdvancedTie + mount_load(4), mission[0]},
    {kAdvancedTie + mount_byte(5, 0), mission[0]}, {kAdvancedTie + mount_byte(5, 2), mission[0]},
    {kAdvancedTie + mount_byte(5, 3), mission[0]}, {kAdvancedTie + mount_byte(5, 4), mission[0]},
    {kAdvancedTie + mount_load(5), mission[0]},
};
// Here the lower record takes the five-byte set: the bytes starting with 0xC5 go to record 2 and
// those starting with 0x3B to record 3, the reverse of the TIE Fighter's first launcher. The byte
// left unwritten is therefore byte 1 of record 3, and the factory list leaves out the same one. If
// the sets are ever swapped, the factory list has to follow.
constexpr Patch kAdvancedTieFirstLauncher[] = {
    {kAdvancedTie + field::kFirstMount, mission[2]}, {kAdvancedTie + field::kSecondMount, mission[3]},
    {kAdvancedTie + field::kMountCount, mission[2]},
    {kAdvancedTie + mount_byte(2, 0), 0xC5}, {kAdvancedTie + mount_byte(2, 1), 0xFF},
    {kAdvancedTie + mount_byte(2, 2), 0xCB}, {kAdvancedTie + mount_byte(2, 3), 0xFF},
    {kAdvancedTie + mount_byte(2, 4), 0x1A},
    {kAdvancedTie + mount_byte(3, 0), 0x3B}, {kAdvancedTie + mount_byte(3, 2), 0xCB},
    {kAdvancedTie + mount_byte(3, 3), 0xFF}, {kAdvancedTie + mount_byte(3, 4), 0x1A},
};
// Keeps the arrangement of the first launcher one pair up: record 4 gets the five-byte set and
// record 5 the set without byte 1. The first byte of record 4 is at 0x2C720 + 0x6B + 8 * 4 =
// 0x2C7AB, 16 bytes above the matching byte of record 2.
constexpr Patch kAdvancedTieSecondLauncher[] = {
    {kAdvancedTie + field::kFirstMount + 1, mission[4]}, {kAdvancedTie + field::kSecondMount + 1, mission[5]},
    {kAdvancedTie + field::kMountCount + 1, mission[2]},
    {kAdvancedTie + mount_byte(4, 0), 0xC5}, {kAdvancedTie + mount_byte(4, 1), 0xFF},
    {kAdvancedTie + mount_byte(4, 2), 0xCB}, {kAdvancedTie + mount_byte(4, 3), 0xFF},
    {kAdvancedTie + mount_byte(4, 4), 0x1A},
    {kAdvancedTie + mount_byte(5, 0), 0x3B}, {kAdvancedTie + mount_byte(5, 2), 0xCB},
    {kAdvancedTie + mount_byte(5, 3), 0xFF}, {kAdvancedTie + mount_byte(5, 4), 0x1A},
};
// The flight section asks just for top speed and pitch rate, the two flight values the factory
// list restores. A no to kFirstLauncher moves from index 2 to 5, a no to kSecondLauncher from 5 to
// 8, and a no to kFlight from 8 to kDefence at 11. Since after_no holds an id and not an index,
// steps can be left out or added without renumbering the jumps, as long as the target itself stays
// in the list.
constexpr Step kAdvancedTieSteps[] = {
    {.id = S::kWeapons, .after_no = S::kFlight},
    {.id = S::kLaserColour, .at = {kAdvancedTie + field::kCannonType}},
    {.id = S::kFirstLauncher, .on_yes = kAdvancedTieFirstLauncher, .after_no = S::kSecondLauncher},
    {.id = S::kFirstLauncherType, .at = {kAdvancedTie + field::kLauncherType}},
    {.id = S::kFirstLauncherLoad, .at = {kAdvancedTie + mount_load(2), kAdvancedTie + mount_load(3)}},
    {.id = S::kSecondLauncher, .on_yes = kAdvancedTieSecondLauncher, .after_no = S::kFlight},
    {.id = S::kSecondLauncherType, .at = {kAdvancedTie + field::kLauncherType + 1}},
    {.id = S::kSecondLauncherLoad, .at = {kAdvancedTie + mount_load(4), kAdvancedTie + mount_load(5)}},
    {.id = S::kFlight, .after_no = S::kDefence},
    {.id = S::kTopSpeed, .at = {kAdvancedTie + field::kTopSpeed, kAdvancedTie + field::kTopSpeed + 1},
     .line = 2, .text = "\n\r 5=120 MGLT,  6=144 MGLT,  (144 MGLT is normal)"},
    {.id = S::kPitchRate, .at = {kAdvancedTie + field::kPitchRate},
     .line = 0, .text = "\n\r Enter the desired rate of pitch: (1-7; normal is 7)  >>>"},
    {.id = S::kDefence, .after_no = S::kCompletion},
    {.id = S::kHullArmour, .at = {kAdvancedTie + field::kHullArmour, kAdvancedTie + field::kHullArmour + 1},
     .line = 2, .text = "\n\r 5=75 RU,  6=100 RU,  (15 RU is normal)"},
    {.id = S::kFrontShield, .at = {kAdvancedTie + field::kFrontShield, kAdvancedTie + field::kFrontShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"},
    {.id = S::kRearShield, .at = {kAdvancedTie + field::kRearShield, kAdvancedTie + field::kRearShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"},
};

// ---------------------------------------------------------------- Assault Gunboat, record 6

constexpr std::uint32_t kGunboat = record(6);
// Group 2 gets the same values as the Y-Wing's group 2, laser[3] with settings mission[3] and
// mission[1] and the count mission[2], while group 1 has type laser[2]. The first launcher keeps
// mount records 4 and 5, with mission[8] as the load of each; the second, on 6 and 7, is cleared.
// Engine output, roll rate and pitch rate have no entry here and no step below, so they stay as
// the file has them.
constexpr Patch kGunboatFactory[] = {
    {kGunboat + field::kCannonType, laser[2]},
    {kGunboat + field::kLauncherType, torp[2]},
    {kGunboat + mount_load(4), mission[8]},  {kGunboat + mount_load(5), mission[8]},
    {kGunboat + field::kAcceleration, mission[12]},
    {kGunboat + field::kTopSpeed, speed[2]}, {kGunboat + field::kTopSpeed + 1, speed2[2]},
    {kGunboat + field::kHullArmour, armor[9]}, {kGunboat + field::kHullArmour + 1, armor2[9]},
    {kGunboat + field::kFrontShield, shield[3]}, {kGunboat + field::kFrontShield + 1, shield2[3]},
    {kGunboat + field::kRearShield, shield[3]}, {kGunboat + field::kRearShield + 1, shield2[3]},
    {kGunboat + field::kLauncherType + 1, mission[0]}, {kGunboat + field::kFirstMount + 1, mission[0]},
    {kGunboat + field::kSecondMount + 1, mission[0]}, {kGunboat + field::kMountCount + 1, mission[0]},
    {kGunboat + mount_byte(6, 0), mission[0]}, {kGunboat + mount_byte(6, 1), mission[0]},
    {kGunboat + mount_byte(6, 2), mission[0]}, {kGunboat + mount_byte(6, 3), mission[0]},
    {kGunboat + mount_byte(6, 4), mission[0]},
    {kGunboat + mount_byte(7, 0), mission[0]}, {kGunboat + mount_byte(7, 2), mission[0]},
    {kGunboat + mount_byte(7, 3), mission[0]}, {kGunboat + mount_byte(7, 4), mission[0]},
    {kGunboat + mount_load(6), mission[0]},  {kGunboat + mount_load(7), mission[0]},
    {kGunboat + field::kCannonType + 1, laser[3]},
    {kGunboat + field::kFirstSetting, mission[1]},  {kGunboat + field::kFirstSetting + 1, mission[3]},
    {kGunboat + field::kCannonCount, mission[2]},  {kGunboat + field::kCannonCount + 1, mission[2]},
    {kGunboat + field::kSecondSetting, mission[0]},  {kGunboat + field::kSecondSetting + 1, mission[1]},
};
// Matches the Y-Wing's ion list entry for entry, on craft record 6. It sets the type, both
// settings and the count of both groups, so the outcome is the same whatever the cannon fields
// held before. The types of the two groups stand side by side: group 1's at 0x2BE60 + 0x4E =
// 0x2BEAE, group 2's at 0x2BEAF. The factory list writes these same eight bytes back.
constexpr Patch kGunboatIonCannon[] = {
    {kGunboat + field::kCannonType, laser[3]}, {kGunboat + field::kCannonType + 1, mission[0]},
    {kGunboat + field::kFirstSetting, mission[3]}, {kGunboat + field::kFirstSetting + 1, mission[0]},
    {kGunboat + field::kCannonCount, mission[4]}, {kGunboat + field::kCannonCount + 1, mission[0]},
    {kGunboat + field::kSecondSetting, mission[1]}, {kGunboat + field::kSecondSetting + 1, mission[0]},
};
// Sets the same nine record bytes as the Y-Wing's second launcher, with values of this craft's
// own. A yes leaves the launcher's type and loads as they were; the next two steps supply them,
// which is why those steps must stand directly after kSecondLauncher in the list.
constexpr Patch kGunboatSecondLauncher[] = {
    {kGunboat + field::kFirstMount + 1, mission[6]}, {kGunboat + field::kSecondMount + 1, mission[7]},
    {kGunboat + field::kMountCount + 1, mission[2]},
    {kGunboat + mount_byte(6, 0), 0xBC}, {kGunboat + mount_byte(6, 1), 0xFF}, {kGunboat + mount_byte(6, 2), 0xF4},
    {kGunboat + mount_byte(6, 3), 0xFF}, {kGunboat + mount_byte(6, 4), 0x7D},
    {kGunboat + mount_byte(7, 0), 0x44}, {kGunboat + mount_byte(7, 2), 0xF4}, {kGunboat + mount_byte(7, 3), 0xFF},
    {kGunboat + mount_byte(7, 4), 0x7D},
};
// With no laser conversion here, kIonConversion names kFirstLauncherType, the next step, as the
// target of a no. Copying the Y-Wing's target would break the walk: this list has no
// kLaserConversion, so find_step would run to the end and a no would finish the dialogue before
// the launchers. A yes to the conversion replaces the type byte that kLaserColour has just
// written. The flight section has acceleration and top speed only.
constexpr Step kGunboatSteps[] = {
    {.id = S::kWeapons, .after_no = S::kFlight},
    {.id = S::kLaserColour, .at = {kGunboat + field::kCannonType}},
    {.id = S::kIonConversion, .on_yes = kGunboatIonCannon, .after_no = S::kFirstLauncherType},
    {.id = S::kFirstLauncherType, .at = {kGunboat + field::kLauncherType}},
    {.id = S::kFirstLauncherLoad, .at = {kGunboat + mount_load(4), kGunboat + mount_load(5)}},
    {.id = S::kSecondLauncher, .on_yes = kGunboatSecondLauncher, .after_no = S::kFlight},
    {.id = S::kSecondLauncherType, .at = {kGunboat + field::kLauncherType + 1}},
    {.id = S::kSecondLauncherLoad, .at = {kGunboat + mount_load(6), kGunboat + mount_load(7)}},
    {.id = S::kFlight, .after_no = S::kDefence},
    {.id = S::kAcceleration, .at = {kGunboat + field::kAcceleration},
     .line = 0, .text = "\n\r Enter the desired Acceleration Rate: (1-16 normal is 12)  >>>"},
    {.id = S::kTopSpeed, .at = {kGunboat + field::kTopSpeed, kGunboat + field::kTopSpeed + 1},
     .line = 2, .text = "\n\r 5=120 MGLT,  6=144 MGLT,  (90 MGLT is normal)"},
    {.id = S::kDefence, .after_no = S::kCompletion},
    {.id = S::kHullArmour, .at = {kGunboat + field::kHullArmour, kGunboat + field::kHullArmour + 1},
     .line = 2, .text = "\n\r 5=75 RU,  6=100 RU,  (50 RU is normal)"},
    {.id = S::kFrontShield, .at = {kGunboat + field::kFrontShield, kGunboat + field::kFrontShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (100 SBD is normal)"},
    {.id = S::kRearShield, .at = {kGunboat + field::kRearShield, kGunboat + field::kRearShield + 1},
     .line = 2, .text = "\n\r 5=200 SBD,  6=300 SBD,  (100 SBD is normal)"},
};

// The position here is not the record number: the Advanced TIE at index 6 patches record 16, and
// the Assault Gunboat at index 7 patches record 6. The entries hold pointers and spans into the
// constant arrays and string literals of this file, which live as long as the program. The size 8
// must change with the list: a size larger than the number of entries would leave a Craft with a
// null name and empty spans, and a smaller one doesn't compile.
constexpr std::array<Craft, 8> kCrafts = {{
    {.name = "X-Wing",
     .factory_question = " Restore X-Wing to factory specifications? (Y/N)  >>>",
     .factory = kXWingFactory,
     .restored = "\n\n\n\r Your X-wing has been returned to Incom specifications.\n\n\r",
     .steps = kXWingSteps,
     .completion = "\n\n\n\r                Your custom-built X-Wing is ready to fly.\n\n\n\r"},
    {.name = "Y-Wing",
     .factory_question = " Restore Y-Wing to factory specifications? (Y/N)  >>>",
     .factory = kYWingFactory,
     .restored = "\n\n\n\r Your Y-wing has been returned to Koensayr specifications.\n\n\r",
     .steps = kYWingSteps,
     .completion = "\n\n\n\r                Your custom-built Y-Wing is ready to fly.\n\n\n\r"},
    {.name = "A-Wing",
     .factory_question = " Restore A-Wing to factory specifications? (Y/N)  >>>",
     .factory = kAWingFactory,
     .restored = "\n\n\n\r Your A-wing has been returned to Dodonna/Blissex specifications.\n\n\r",
     .steps = kAWingSteps,
     .completion = "\n\n\n\r                Your custom-built A-Wing is ready to fly.\n\n\n\r"},
    {.name = "TIE Fighter",
     .factory_question = " Restore TIE Fighter to factory specifications? (Y/N)  >>>",
     .factory = kTieFighterFactory,
     .restored = "\n\n\n\r Your TIE Fighter has been returned\n\r to Sienar Fleet Systems specifications.\n\n\r",
     .steps = kTieFighterSteps,
     .completion = "\n\n\n\r                Your custom-built TIE Fighter is ready to fly.\n\n\n\r"},
    {.name = "TIE Interceptor",
     .factory_question = " Restore TIE Interceptor to factory specifications (Y/N)  >>>",
     .factory = kTieInterceptorFactory,
     .restored = "\n\n\n\r Your TIE Interceptor has been returned\n\r to Sienar Fleet Systems specifications.\n\n\r",
     .steps = kTieInterceptorSteps,
     .completion = "\n\n\n\r              Your custom-built TIE Interceptor is ready to fly.\n\n\n\r"},
    {.name = "TIE Bomber",
     .factory_question = " Restore TIE Bomber to factory specifications? (Y/N)  >>>",
     .factory = kTieBomberFactory,
     .restored = "\n\n\n\r Your TIE Bomber has been returned\n\r to Sienar Fleet Systems specifications.\n\n\r",
     .steps = kTieBomberSteps,
     .completion = "\n\n\n\r                Your custom-built TIE Bomber is ready to fly.\n\n\n\r"},
    {.name = "Advanced TIE",
     .factory_question = " Restore Advanced TIE Fighter to factory specifications? (Y/N)  >>>",
     .factory = kAdvancedTieFactory,
     .restored = "\n\n\n\r Your Advanced TIE Fighter has been returned\n\r to Sienar Fleet Systems specifications.\n\n\r",
     .steps = kAdvancedTieSteps,
     .completion = "\n\n\n\r            Your custom-built Advancecd TIE fighter is ready to fly.\n\n\n\r"},
    {.name = "Assault Gunboat",
     .factory_question = " Restore Gunboat to factory specifications? (Y/N)  >>>",
     .factory = kGunboatFactory,
     .restored = "\n\n\n\r Your Assault Gunboat has been returned to \n\r Cygnus Spaceworks specifications.\n\n\r",
     .steps = kGunboatSteps,
     .completion = "\n\n\n\r            Your custom-built Assault Gunboat is ready to fly.\n\n\n\r"},
}};
// clang-format on

}  // namespace

// The span refers to kCrafts itself, so no Craft is copied and it stays valid for the whole run.
// Callers see the craft in the order of that array and can take their number from the span's size.
std::span<const Craft> crafts() { return kCrafts; }

}  // namespace kestrane::ships
