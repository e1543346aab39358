#include "ships/crafts.h"

#include <array>

#include "ships/value_tables.h"

// Every offset is absolute, as the craft's patch map gives it (record base plus the
// field's displacement); every byte comes from a value table or is a fixed byte of the
// game's mount records.

namespace kestrane::ships {

namespace {

using S = StepId;

constexpr u8 las(int i) { return static_cast<u8>(laser[static_cast<std::size_t>(i)]); }
constexpr u8 trp(int i) { return static_cast<u8>(torp[static_cast<std::size_t>(i)]); }
constexpr u8 mis(int i) { return mission[static_cast<std::size_t>(i)]; }

constexpr Step ask(StepId id, StepId after_no, std::span<const Patch> on_yes = {}) {
  return Step{id, {}, on_yes, after_no, -1, nullptr};
}
constexpr Step number(StepId id, std::uint32_t at, std::uint32_t second = 0) {
  return Step{id, {at, second}, {}, S::kCompletion, -1, nullptr};
}
/// A number step whose prompt line `line` (from 0) reads `text` for this craft.
constexpr Step worded(Step step, int line, const char* text) {
  step.line = line;
  step.text = text;
  return step;
}

// The patch maps keep their layout: one field a line, as the game lays the fields out.
// clang-format off
// ---------------------------------------------------------------- X-Wing, record 0

constexpr Patch kXWingFactory[] = {
    {0x2B96E, las(1)},
    {0x2B982, trp(1)},
    {0x2B9B1, mis(3)},  {0x2B9B9, mis(3)},
    {0x2B955, mis(12)},
    {0x2B947, ktu[5]},  {0x2B948, ktu2[5]},
    {0x2B953, speed[3]}, {0x2B954, speed2[3]},
    {0x2B95E, roll[3]},
    {0x2B960, pitch[2]},
    {0x2B94F, armor[2]}, {0x2B950, armor2[2]},
    {0x2B949, shield[1]}, {0x2B94A, shield2[1]}, {0x2B94B, shield[1]}, {0x2B94C, shield2[1]},
    {0x2B983, mis(0)},  {0x2B985, mis(0)}, {0x2B987, mis(0)}, {0x2B989, mis(0)},
    {0x2B9BB, mis(0)},  {0x2B9BC, mis(0)}, {0x2B9BF, mis(0)},
    {0x2B9C3, mis(0)},  {0x2B9C7, mis(0)},
    {0x2B9C1, mis(0)},  {0x2B9C9, mis(0)},
};
constexpr Patch kXWingSecondLauncher[] = {
    {0x2B985, mis(6)}, {0x2B987, mis(7)}, {0x2B989, mis(2)},
    {0x2B9BB, 0xED},   {0x2B9BC, 0xFF},   {0x2B9BF, 0x96},
    {0x2B9C3, 0x13},   {0x2B9C7, 0x96},
};
constexpr Step kXWingSteps[] = {
    ask(S::kWeapons, S::kFlight),
    number(S::kLaserColour, 0x2B96E),
    number(S::kFirstLauncherType, 0x2B982),
    number(S::kFirstLauncherLoad, 0x2B9B1, 0x2B9B9),
    ask(S::kSecondLauncher, S::kFlight, kXWingSecondLauncher),
    number(S::kSecondLauncherType, 0x2B983),
    number(S::kSecondLauncherLoad, 0x2B9C1, 0x2B9C9),
    ask(S::kFlight, S::kDefence),
    number(S::kAcceleration, 0x2B955),
    number(S::kEngineOutput, 0x2B947, 0x2B948),
    number(S::kTopSpeed, 0x2B953, 0x2B954),
    number(S::kRollRate, 0x2B95E),
    number(S::kPitchRate, 0x2B960),
    ask(S::kDefence, S::kCompletion),
    number(S::kHullArmour, 0x2B94F, 0x2B950),
    number(S::kFrontShield, 0x2B949, 0x2B94A),
    number(S::kRearShield, 0x2B94B, 0x2B94C),
};

// ---------------------------------------------------------------- Y-Wing, record 1

constexpr Patch kYWingFactory[] = {
    {0x2BA4E, las(1)},
    {0x2BA53, mis(2)},
    {0x2BA62, trp(1)},
    {0x2BA91, mis(4)},  {0x2BA99, mis(4)},
    {0x2BA35, mis(8)},
    {0x2BA27, ktu[4]},  {0x2BA28, ktu2[4]},
    {0x2BA33, speed[1]}, {0x2BA34, speed2[1]},
    {0x2BA3E, roll[2]},
    {0x2BA40, pitch[1]},
    {0x2BA2F, armor[3]}, {0x2BA30, armor2[3]},
    {0x2BA29, shield[2]}, {0x2BA2A, shield2[2]}, {0x2BA2B, shield[2]}, {0x2BA2C, shield2[2]},
    {0x2BA63, mis(0)},  {0x2BA65, mis(0)}, {0x2BA67, mis(0)}, {0x2BA69, mis(0)},
    {0x2BA9B, mis(0)},  {0x2BA9C, mis(0)}, {0x2BA9D, mis(0)}, {0x2BA9E, mis(0)}, {0x2BA9F, mis(0)},
    {0x2BAA3, mis(0)},  {0x2BAA5, mis(0)}, {0x2BAA6, mis(0)}, {0x2BAA7, mis(0)},
    {0x2BAA1, mis(0)},  {0x2BAA9, mis(0)},
    {0x2BA4F, las(3)},
    {0x2BA56, mis(1)},  {0x2BA57, mis(3)},
    {0x2BA5A, mis(2)},  {0x2BA5B, mis(2)},
    {0x2BA5E, mis(0)},  {0x2BA5F, mis(1)},
};
constexpr Patch kYWingIonCannon[] = {
    {0x2BA4E, las(3)}, {0x2BA4F, mis(0)}, {0x2BA56, mis(3)}, {0x2BA57, mis(0)},
    {0x2BA5A, mis(4)}, {0x2BA5B, mis(0)}, {0x2BA5E, mis(1)}, {0x2BA5F, mis(0)},
};
constexpr Patch kYWingLasers[] = {
    {0x2BA4E, las(1)}, {0x2BA4F, mis(0)}, {0x2BA53, mis(0)}, {0x2BA56, mis(3)}, {0x2BA57, mis(0)},
    {0x2BA5A, mis(4)}, {0x2BA5B, mis(0)}, {0x2BA5E, mis(0)}, {0x2BA5F, mis(0)},
};
constexpr Patch kYWingSecondLauncher[] = {
    {0x2BA65, mis(6)}, {0x2BA67, mis(7)}, {0x2BA69, mis(2)},
    {0x2BA9B, 0xF1},   {0x2BA9C, 0xFF},   {0x2BA9D, 0xEA}, {0x2BA9E, 0xFF}, {0x2BA9F, 0xD9},
    {0x2BAA3, 0x0F},   {0x2BAA5, 0xEA},   {0x2BAA6, 0xFF}, {0x2BAA7, 0xD9},
};
constexpr Step kYWingSteps[] = {
    ask(S::kWeapons, S::kFlight),
    number(S::kLaserColour, 0x2BA4E),
    ask(S::kIonConversion, S::kLaserConversion, kYWingIonCannon),
    ask(S::kLaserConversion, S::kFirstLauncherType, kYWingLasers),
    number(S::kFirstLauncherType, 0x2BA62),
    number(S::kFirstLauncherLoad, 0x2BA91, 0x2BA99),
    ask(S::kSecondLauncher, S::kFlight, kYWingSecondLauncher),
    number(S::kSecondLauncherType, 0x2BA63),
    number(S::kSecondLauncherLoad, 0x2BAA1, 0x2BAA9),
    ask(S::kFlight, S::kDefence),
    worded(number(S::kAcceleration, 0x2BA35), 0, "\n\r Enter the desired Acceleration Rate: (1-16 normal is 8)  >>>"),
    worded(number(S::kEngineOutput, 0x2BA27, 0x2BA28), 2, "\n\r 6=350,  7=400,  8=450, 9=500 (250 is normal)"),
    worded(number(S::kTopSpeed, 0x2BA33, 0x2BA34), 2, "\n\r 5=120 MGLT,  6=144 MGLT,  (80 MGLT is normal)"),
    worded(number(S::kRollRate, 0x2BA3E), 0, "\n\r Enter the desired rate of roll: (1-6; normal is 2)  >>>"),
    worded(number(S::kPitchRate, 0x2BA40), 0, "\n\r Enter the desired rate of pitch: (1-7; normal is 1)  >>>"),
    ask(S::kDefence, S::kCompletion),
    worded(number(S::kHullArmour, 0x2BA2F, 0x2BA30), 2, "\n\r 5=75 RU,  6=100 RU,  (40 RU is normal)"),
    worded(number(S::kFrontShield, 0x2BA29, 0x2BA2A), 2, "\n\r 5=200 SBD,  6=300 SBD,  (75 SBD is normal)"),
    worded(number(S::kRearShield, 0x2BA2B, 0x2BA2C), 2, "\n\r 5=200 SBD,  6=300 SBD,  (75 SBD is normal)"),
};

// ---------------------------------------------------------------- A-Wing, record 2

constexpr Patch kAWingFactory[] = {
    {0x2BB2E, las(1)},
    {0x2BB42, trp(2)},
    {0x2BB71, mis(0)},  {0x2BB79, mis(0)},
    {0x2BB15, mis(16)},
    {0x2BB07, ktu[7]},  {0x2BB08, ktu2[7]},
    {0x2BB13, speed[5]}, {0x2BB14, speed2[5]},
    {0x2BB1E, roll[6]},
    {0x2BB20, pitch[4]},
    {0x2BB0F, armor[1]}, {0x2BB10, armor2[1]},
    {0x2BB09, shield[1]}, {0x2BB0A, shield2[1]}, {0x2BB0B, shield[1]}, {0x2BB0C, shield2[1]},
    {0x2BB43, mis(0)},  {0x2BB45, mis(0)}, {0x2BB47, mis(0)}, {0x2BB49, mis(0)},
    {0x2BB6B, mis(0)},  {0x2BB6C, mis(0)}, {0x2BB6D, mis(0)}, {0x2BB6E, mis(0)}, {0x2BB6F, mis(0)},
    {0x2BB73, mis(0)},  {0x2BB75, mis(0)}, {0x2BB76, mis(0)}, {0x2BB77, mis(0)},
    {0x2BB61, mis(6)},  {0x2BB69, mis(6)},
};
constexpr Patch kAWingSecondLauncher[] = {
    {0x2BB45, mis(4)}, {0x2BB47, mis(5)}, {0x2BB49, mis(2)},
    {0x2BB6B, 0x8D},   {0x2BB6C, 0xFF},   {0x2BB6D, 0xE8}, {0x2BB6E, 0xFF}, {0x2BB6F, 0x41},
    {0x2BB73, 0x73},   {0x2BB75, 0xE8},   {0x2BB76, 0xFF}, {0x2BB77, 0x41},
};
constexpr Step kAWingSteps[] = {
    ask(S::kWeapons, S::kFlight),
    number(S::kLaserColour, 0x2BB2E),
    number(S::kFirstLauncherType, 0x2BB42),
    number(S::kFirstLauncherLoad, 0x2BB61, 0x2BB69),
    ask(S::kSecondLauncher, S::kFlight, kAWingSecondLauncher),
    number(S::kSecondLauncherType, 0x2BB43),
    number(S::kSecondLauncherLoad, 0x2BB71, 0x2BB79),
    ask(S::kFlight, S::kDefence),
    worded(number(S::kAcceleration, 0x2BB15), 0, "\n\r Enter the desired Acceleration Rate: (1-16 normal is 16)  >>>"),
    worded(number(S::kEngineOutput, 0x2BB07, 0x2BB08), 2, "\n\r 6=350,  7=400,  8=450, 9=500 (400 is normal)"),
    worded(number(S::kTopSpeed, 0x2BB13, 0x2BB14), 2, "\n\r 5=120 MGLT,  6=144 MGLT,  (120 MGLT is normal)"),
    worded(number(S::kRollRate, 0x2BB1E), 0, "\n\r Enter the desired rate of roll: (1-6; normal is 6)  >>>"),
    worded(number(S::kPitchRate, 0x2BB20), 0, "\n\r Enter the desired rate of pitch: (1-7; normal is 4)  >>>"),
    ask(S::kDefence, S::kCompletion),
    worded(number(S::kHullArmour, 0x2BB0F, 0x2BB10), 2, "\n\r 5=75 RU,  6=100 RU,  (15 RU is normal)"),
    worded(number(S::kFrontShield, 0x2BB09, 0x2BB0A), 2, "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"),
    worded(number(S::kRearShield, 0x2BB0B, 0x2BB0C), 2, "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"),
};

// ---------------------------------------------------------------- TIE Fighter, record 3

constexpr Patch kTieFighterFactory[] = {
    {0x2BC0E, las(2)},
    {0x2BC22, mis(0)},
    {0x2BC51, mis(0)},  {0x2BC59, mis(0)},
    {0x2BBF5, mis(15)},
    {0x2BBF3, speed[3]}, {0x2BBF4, speed2[3]},
    {0x2BBFE, roll[4]},
    {0x2BC00, pitch[5]},
    {0x2BBEF, armor[7]}, {0x2BBF0, armor2[7]},
    {0x2BBE9, shield[0]}, {0x2BBEA, shield2[0]}, {0x2BBEB, shield[0]}, {0x2BBEC, shield2[0]},
    {0x2BC23, mis(0)},  {0x2BC25, mis(0)}, {0x2BC27, mis(0)}, {0x2BC29, mis(0)},
    {0x2BC24, mis(0)},  {0x2BC26, mis(0)}, {0x2BC28, mis(0)},
    {0x2BC41, mis(0)},  {0x2BC49, mis(0)},
    {0x2BC43, mis(0)},  {0x2BC44, mis(0)}, {0x2BC45, mis(0)}, {0x2BC46, mis(0)}, {0x2BC47, mis(0)},
    {0x2BC3B, mis(0)},  {0x2BC3D, mis(0)}, {0x2BC3E, mis(0)}, {0x2BC3F, mis(0)},
    {0x2BC53, mis(0)},  {0x2BC54, mis(0)}, {0x2BC55, mis(0)}, {0x2BC56, mis(0)}, {0x2BC57, mis(0)},
    {0x2BC4B, mis(0)},  {0x2BC4D, mis(0)}, {0x2BC4E, mis(0)}, {0x2BC4F, mis(0)},
};
constexpr Patch kTieFighterFirstLauncher[] = {
    {0x2BC24, mis(2)}, {0x2BC26, mis(3)}, {0x2BC28, mis(2)},
    {0x2BC43, 0xC5},   {0x2BC44, 0xFF},   {0x2BC45, 0xCB}, {0x2BC46, 0xFF}, {0x2BC47, 0x1A},
    {0x2BC3B, 0x3B},   {0x2BC3D, 0xCB},   {0x2BC3E, 0xFF}, {0x2BC3F, 0x1A},
};
constexpr Patch kTieFighterSecondLauncher[] = {
    {0x2BC25, mis(4)}, {0x2BC27, mis(5)}, {0x2BC29, mis(2)},
    {0x2BC53, 0xC5},   {0x2BC54, 0xFF},   {0x2BC55, 0xCB}, {0x2BC56, 0xFF}, {0x2BC57, 0x1A},
    {0x2BC4B, 0x3B},   {0x2BC4D, 0xCB},   {0x2BC4E, 0xFF}, {0x2BC4F, 0x1A},
};
constexpr Step kTieFighterSteps[] = {
    ask(S::kWeapons, S::kFlight),
    number(S::kLaserColour, 0x2BC0E),
    ask(S::kFirstLauncher, S::kSecondLauncher, kTieFighterFirstLauncher),
    number(S::kFirstLauncherType, 0x2BC22),
    number(S::kFirstLauncherLoad, 0x2BC41, 0x2BC49),
    ask(S::kSecondLauncher, S::kFlight, kTieFighterSecondLauncher),
    number(S::kSecondLauncherType, 0x2BC23),
    number(S::kSecondLauncherLoad, 0x2BC51, 0x2BC59),
    ask(S::kFlight, S::kDefence),
    worded(number(S::kAcceleration, 0x2BBF5), 0, "\n\r Enter the desired Acceleration Rate: (1-16 normal is 15)  >>>"),
    worded(number(S::kTopSpeed, 0x2BBF3, 0x2BBF4), 2, "\n\r 5=120 MGLT,  6=144 MGLT,  (100 MGLT is normal)"),
    worded(number(S::kRollRate, 0x2BBFE), 0, "\n\r Enter the desired rate of roll: (1-6; normal is 4)  >>>"),
    worded(number(S::kPitchRate, 0x2BC00), 0, "\n\r Enter the desired rate of pitch: (1-7; normal is 5)  >>>"),
    ask(S::kDefence, S::kCompletion),
    worded(number(S::kHullArmour, 0x2BBEF, 0x2BBF0), 2, "\n\r 5=75 RU,  6=100 RU,  (15 RU is normal)"),
    worded(number(S::kFrontShield, 0x2BBE9, 0x2BBEA), 2, "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"),
    worded(number(S::kRearShield, 0x2BBEB, 0x2BBEC), 2, "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"),
};

// ---------------------------------------------------------------- TIE Interceptor, record 4

constexpr Patch kTieInterceptorFactory[] = {
    {0x2BCEE, las(2)},
    {0x2BD02, mis(0)},
    {0x2BD31, mis(0)},  {0x2BD39, mis(0)}, {0x2BD41, mis(0)}, {0x2BD49, mis(0)},
    {0x2BCD5, mis(16)},
    {0x2BCD3, speed[4]}, {0x2BCD4, speed2[4]},
    {0x2BCDE, roll[5]},
    {0x2BCE0, pitch[6]},
    {0x2BCCF, armor[8]}, {0x2BCD0, armor2[8]},
    {0x2BCC9, shield[0]}, {0x2BCCA, shield2[0]}, {0x2BCCB, shield[0]}, {0x2BCCC, shield2[0]},
    {0x2BD03, mis(0)},  {0x2BD05, mis(0)}, {0x2BD07, mis(0)}, {0x2BD09, mis(0)},
    {0x2BD04, mis(0)},  {0x2BD06, mis(0)}, {0x2BD08, mis(0)},
    {0x2BD43, mis(0)},  {0x2BD44, mis(0)}, {0x2BD45, mis(0)}, {0x2BD46, mis(0)}, {0x2BD47, mis(0)},
    {0x2BD3B, mis(0)},  {0x2BD3D, mis(0)}, {0x2BD3E, mis(0)}, {0x2BD3F, mis(0)},
    {0x2BD33, mis(0)},  {0x2BD34, mis(0)}, {0x2BD35, mis(0)}, {0x2BD36, mis(0)}, {0x2BD37, mis(0)},
    {0x2BD2B, mis(0)},  {0x2BD2D, mis(0)}, {0x2BD2E, mis(0)}, {0x2BD2F, mis(0)},
};
constexpr Patch kTieInterceptorFirstLauncher[] = {
    {0x2BD04, mis(4)}, {0x2BD06, mis(5)}, {0x2BD08, mis(2)},
    {0x2BD33, 0xC5},   {0x2BD34, 0xFF},   {0x2BD35, 0xCB}, {0x2BD36, 0xFF}, {0x2BD37, 0x1A},
    {0x2BD2B, 0x3B},   {0x2BD2D, 0xCB},   {0x2BD2E, 0xFF}, {0x2BD2F, 0x1A},
};
constexpr Patch kTieInterceptorSecondLauncher[] = {
    {0x2BD05, mis(6)}, {0x2BD07, mis(7)}, {0x2BD09, mis(2)},
    {0x2BD43, 0xC5},   {0x2BD44, 0xFF},   {0x2BD45, 0xCB}, {0x2BD46, 0xFF}, {0x2BD47, 0x1A},
    {0x2BD3B, 0x3B},   {0x2BD3D, 0xCB},   {0x2BD3E, 0xFF}, {0x2BD3F, 0x1A},
};
constexpr Step kTieInterceptorSteps[] = {
    ask(S::kWeapons, S::kFlight),
    number(S::kLaserColour, 0x2BCEE),
    ask(S::kFirstLauncher, S::kSecondLauncher, kTieInterceptorFirstLauncher),
    number(S::kFirstLauncherType, 0x2BD02),
    number(S::kFirstLauncherLoad, 0x2BD31, 0x2BD39),
    ask(S::kSecondLauncher, S::kFlight, kTieInterceptorSecondLauncher),
    number(S::kSecondLauncherType, 0x2BD03),
    number(S::kSecondLauncherLoad, 0x2BD41, 0x2BD49),
    ask(S::kFlight, S::kDefence),
    worded(number(S::kAcceleration, 0x2BCD5), 0, "\n\r Enter the desired Acceleration Rate: (1-16 normal is 16)  >>>"),
    worded(number(S::kTopSpeed, 0x2BCD3, 0x2BCD4), 2, "\n\r 5=120 MGLT,  6=144 MGLT,  (110 MGLT is normal)"),
    worded(number(S::kRollRate, 0x2BCDE), 0, "\n\r Enter the desired rate of roll: (1-6; normal is 5)  >>>"),
    worded(number(S::kPitchRate, 0x2BCE0), 0, "\n\r Enter the desired rate of pitch: (1-7; normal is 6)  >>>"),
    ask(S::kDefence, S::kCompletion),
    worded(number(S::kHullArmour, 0x2BCCF, 0x2BCD0), 2, "\n\r 5=75 RU,  6=100 RU,  (20 RU is normal)"),
    worded(number(S::kFrontShield, 0x2BCC9, 0x2BCCA), 2, "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"),
    worded(number(S::kRearShield, 0x2BCCB, 0x2BCCC), 2, "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"),
};

// ---------------------------------------------------------------- TIE Bomber, record 5

// Its factory list restores only the launchers' types and loads, and clears the byte
// after the acceleration, which nothing else writes.
constexpr Patch kTieBomberFactory[] = {
    {0x2BDCE, las(2)},
    {0x2BDE2, trp(2)},
    {0x2BE01, mis(4)},  {0x2BE09, mis(4)},
    {0x2BDB5, mis(10)},
    {0x2BDE3, trp(1)},
    {0x2BE11, mis(2)},  {0x2BE19, mis(2)},
    {0x2BDB3, speed[2]}, {0x2BDB4, speed2[2]},
    {0x2BDBE, roll[5]},
    {0x2BDC0, pitch[3]},
    {0x2BDAF, armor[9]}, {0x2BDB0, armor2[9]},
    {0x2BDA9, shield[0]}, {0x2BDAA, shield2[0]}, {0x2BDAB, shield[0]}, {0x2BDAC, shield2[0]},
    {0x2BDB6, mis(0)},
};
constexpr Step kTieBomberSteps[] = {
    ask(S::kWeapons, S::kFlight),
    number(S::kLaserColour, 0x2BDCE),
    worded(number(S::kFirstLauncherType, 0x2BDE2), 0, "\n\r Enter the type of #1 Missile Launcher desired: (1-2)"),
    number(S::kFirstLauncherLoad, 0x2BE01, 0x2BE09),
    worded(number(S::kSecondLauncherType, 0x2BDE3), 0, "\n\r Enter the type of #2 Missile Launcher desired: (1-2)"),
    number(S::kSecondLauncherLoad, 0x2BE11, 0x2BE19),
    ask(S::kFlight, S::kDefence),
    worded(number(S::kAcceleration, 0x2BDB5), 0, "\n\r Enter the desired Acceleration Rate: (1-16 normal is 10)  >>>"),
    worded(number(S::kTopSpeed, 0x2BDB3, 0x2BDB4), 2, "\n\r 5=120 MGLT,  6=144 MGLT,  (80 MGLT is normal)"),
    worded(number(S::kRollRate, 0x2BDBE), 0, "\n\r Enter the desired rate of roll: (1-6; normal is 5)  >>>"),
    worded(number(S::kPitchRate, 0x2BDC0), 0, "\n\r Enter the desired rate of pitch: (1-7; normal is 3)  >>>"),
    ask(S::kDefence, S::kCompletion),
    worded(number(S::kHullArmour, 0x2BDAF, 0x2BDB0), 2, "\n\r 5=75 RU,  6=100 RU,  (50 RU is normal)"),
    worded(number(S::kFrontShield, 0x2BDA9, 0x2BDAA), 2, "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"),
    worded(number(S::kRearShield, 0x2BDAB, 0x2BDAC), 2, "\n\r 5=200 SBD,  6=300 SBD,  (0 SBD is normal)"),
};

// ---------------------------------------------------------------- Advanced TIE, record 16

constexpr Patch kAdvancedTieFactory[] = {
    {0x2C76E, las(2)},
    {0x2C753, speed[6]}, {0x2C754, speed2[6]},
    {0x2C760, pitch[7]},
    {0x2C74F, armor[1]}, {0x2C750, armor2[1]},
    {0x2C749, shield[1]}, {0x2C74A, shield2[1]},
    {0x2C74B, shield[1]}, {0x2C74C, shield2[1]},
    {0x2C782, mis(0)},  {0x2C783, mis(0)},
    {0x2C784, mis(0)},  {0x2C785, mis(0)}, {0x2C786, mis(0)}, {0x2C787, mis(0)}, {0x2C788, mis(0)}, {0x2C789, mis(0)},
    {0x2C79B, mis(0)},  {0x2C79C, mis(0)}, {0x2C79D, mis(0)}, {0x2C79E, mis(0)}, {0x2C79F, mis(0)}, {0x2C7A1, mis(0)},
    {0x2C7A3, mis(0)},  {0x2C7A5, mis(0)}, {0x2C7A6, mis(0)}, {0x2C7A7, mis(0)}, {0x2C7A9, mis(0)},
    {0x2C7AB, mis(0)},  {0x2C7AC, mis(0)}, {0x2C7AD, mis(0)}, {0x2C7AE, mis(0)}, {0x2C7AF, mis(0)}, {0x2C7B1, mis(0)},
    {0x2C7B3, mis(0)},  {0x2C7B5, mis(0)}, {0x2C7B6, mis(0)}, {0x2C7B7, mis(0)}, {0x2C7B9, mis(0)},
};
constexpr Patch kAdvancedTieFirstLauncher[] = {
    {0x2C784, mis(2)}, {0x2C786, mis(3)}, {0x2C788, mis(2)},
    {0x2C79B, 0xC5},   {0x2C79C, 0xFF},   {0x2C79D, 0xCB}, {0x2C79E, 0xFF}, {0x2C79F, 0x1A},
    {0x2C7A3, 0x3B},   {0x2C7A5, 0xCB},   {0x2C7A6, 0xFF}, {0x2C7A7, 0x1A},
};
constexpr Patch kAdvancedTieSecondLauncher[] = {
    {0x2C785, mis(4)}, {0x2C787, mis(5)}, {0x2C789, mis(2)},
    {0x2C7AB, 0xC5},   {0x2C7AC, 0xFF},   {0x2C7AD, 0xCB}, {0x2C7AE, 0xFF}, {0x2C7AF, 0x1A},
    {0x2C7B3, 0x3B},   {0x2C7B5, 0xCB},   {0x2C7B6, 0xFF}, {0x2C7B7, 0x1A},
};
constexpr Step kAdvancedTieSteps[] = {
    ask(S::kWeapons, S::kFlight),
    number(S::kLaserColour, 0x2C76E),
    ask(S::kFirstLauncher, S::kSecondLauncher, kAdvancedTieFirstLauncher),
    number(S::kFirstLauncherType, 0x2C782),
    number(S::kFirstLauncherLoad, 0x2C7A1, 0x2C7A9),
    ask(S::kSecondLauncher, S::kFlight, kAdvancedTieSecondLauncher),
    number(S::kSecondLauncherType, 0x2C783),
    number(S::kSecondLauncherLoad, 0x2C7B1, 0x2C7B9),
    ask(S::kFlight, S::kDefence),
    worded(number(S::kTopSpeed, 0x2C753, 0x2C754), 2, "\n\r 5=120 MGLT,  6=144 MGLT,  (144 MGLT is normal)"),
    worded(number(S::kPitchRate, 0x2C760), 0, "\n\r Enter the desired rate of pitch: (1-7; normal is 7)  >>>"),
    ask(S::kDefence, S::kCompletion),
    worded(number(S::kHullArmour, 0x2C74F, 0x2C750), 2, "\n\r 5=75 RU,  6=100 RU,  (15 RU is normal)"),
    worded(number(S::kFrontShield, 0x2C749, 0x2C74A), 2, "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"),
    worded(number(S::kRearShield, 0x2C74B, 0x2C74C), 2, "\n\r 5=200 SBD,  6=300 SBD,  (50 SBD is normal)"),
};

// ---------------------------------------------------------------- Assault Gunboat, record 6

constexpr Patch kGunboatFactory[] = {
    {0x2BEAE, las(2)},
    {0x2BEC2, trp(2)},
    {0x2BEF1, mis(8)},  {0x2BEF9, mis(8)},
    {0x2BE95, mis(12)},
    {0x2BE93, speed[2]}, {0x2BE94, speed2[2]},
    {0x2BE8F, armor[9]}, {0x2BE90, armor2[9]},
    {0x2BE89, shield[3]}, {0x2BE8A, shield2[3]},
    {0x2BE8B, shield[3]}, {0x2BE8C, shield2[3]},
    {0x2BEC3, mis(0)},  {0x2BEC5, mis(0)}, {0x2BEC7, mis(0)}, {0x2BEC9, mis(0)},
    {0x2BEFB, mis(0)},  {0x2BEFC, mis(0)}, {0x2BEFD, mis(0)}, {0x2BEFE, mis(0)}, {0x2BEFF, mis(0)},
    {0x2BF03, mis(0)},  {0x2BF05, mis(0)}, {0x2BF06, mis(0)}, {0x2BF07, mis(0)},
    {0x2BF01, mis(0)},  {0x2BF09, mis(0)},
    {0x2BEAF, las(3)},
    {0x2BEB6, mis(1)},  {0x2BEB7, mis(3)},
    {0x2BEBA, mis(2)},  {0x2BEBB, mis(2)},
    {0x2BEBE, mis(0)},  {0x2BEBF, mis(1)},
};
constexpr Patch kGunboatIonCannon[] = {
    {0x2BEAE, las(3)}, {0x2BEAF, mis(0)}, {0x2BEB6, mis(3)}, {0x2BEB7, mis(0)},
    {0x2BEBA, mis(4)}, {0x2BEBB, mis(0)}, {0x2BEBE, mis(1)}, {0x2BEBF, mis(0)},
};
constexpr Patch kGunboatSecondLauncher[] = {
    {0x2BEC5, mis(6)}, {0x2BEC7, mis(7)}, {0x2BEC9, mis(2)},
    {0x2BEFB, 0xBC},   {0x2BEFC, 0xFF},   {0x2BEFD, 0xF4}, {0x2BEFE, 0xFF}, {0x2BEFF, 0x7D},
    {0x2BF03, 0x44},   {0x2BF05, 0xF4},   {0x2BF06, 0xFF}, {0x2BF07, 0x7D},
};
constexpr Step kGunboatSteps[] = {
    ask(S::kWeapons, S::kFlight),
    number(S::kLaserColour, 0x2BEAE),
    ask(S::kIonConversion, S::kFirstLauncherType, kGunboatIonCannon),
    number(S::kFirstLauncherType, 0x2BEC2),
    number(S::kFirstLauncherLoad, 0x2BEF1, 0x2BEF9),
    ask(S::kSecondLauncher, S::kFlight, kGunboatSecondLauncher),
    number(S::kSecondLauncherType, 0x2BEC3),
    number(S::kSecondLauncherLoad, 0x2BF01, 0x2BF09),
    ask(S::kFlight, S::kDefence),
    worded(number(S::kAcceleration, 0x2BE95), 0, "\n\r Enter the desired Acceleration Rate: (1-16 normal is 12)  >>>"),
    worded(number(S::kTopSpeed, 0x2BE93, 0x2BE94), 2, "\n\r 5=120 MGLT,  6=144 MGLT,  (90 MGLT is normal)"),
    ask(S::kDefence, S::kCompletion),
    worded(number(S::kHullArmour, 0x2BE8F, 0x2BE90), 2, "\n\r 5=75 RU,  6=100 RU,  (50 RU is normal)"),
    worded(number(S::kFrontShield, 0x2BE89, 0x2BE8A), 2, "\n\r 5=200 SBD,  6=300 SBD,  (100 SBD is normal)"),
    worded(number(S::kRearShield, 0x2BE8B, 0x2BE8C), 2, "\n\r 5=200 SBD,  6=300 SBD,  (100 SBD is normal)"),
};

const std::array<Craft, 8> kCrafts = {{
    {"X-Wing", " Restore X-Wing to factory specifications? (Y/N)  >>>", kXWingFactory,
     "\n\n\n\r Your X-wing has been returned to Incom specifications.\n\n\r", kXWingSteps,
     "\n\n\n\r                Your custom-built X-Wing is ready to fly.\n\n\n\r"},
    {"Y-Wing", " Restore Y-Wing to factory specifications? (Y/N)  >>>", kYWingFactory,
     "\n\n\n\r Your Y-wing has been returned to Koensayr specifications.\n\n\r", kYWingSteps,
     "\n\n\n\r                Your custom-built Y-Wing is ready to fly.\n\n\n\r"},
    {"A-Wing", " Restore A-Wing to factory specifications? (Y/N)  >>>", kAWingFactory,
     "\n\n\n\r Your A-wing has been returned to Dodonna/Blissex specifications.\n\n\r", kAWingSteps,
     "\n\n\n\r                Your custom-built A-Wing is ready to fly.\n\n\n\r"},
    {"TIE Fighter", " Restore TIE Fighter to factory specifications? (Y/N)  >>>", kTieFighterFactory,
     "\n\n\n\r Your TIE Fighter has been returned\n\r to Sienar Fleet Systems specifications.\n\n\r", kTieFighterSteps,
     "\n\n\n\r                Your custom-built TIE Fighter is ready to fly.\n\n\n\r"},
    {"TIE Interceptor", " Restore TIE Interceptor to factory specifications (Y/N)  >>>", kTieInterceptorFactory,
     "\n\n\n\r Your TIE Interceptor has been returned\n\r to Sienar Fleet Systems specifications.\n\n\r",
     kTieInterceptorSteps, "\n\n\n\r              Your custom-built TIE Interceptor is ready to fly.\n\n\n\r"},
    {"TIE Bomber", " Restore TIE Bomber to factory specifications? (Y/N)  >>>", kTieBomberFactory,
     "\n\n\n\r Your TIE Bomber has been returned\n\r to Sienar Fleet Systems specifications.\n\n\r", kTieBomberSteps,
     "\n\n\n\r                Your custom-built TIE Bomber is ready to fly.\n\n\n\r"},
    {"Advanced TIE", " Restore Advanced TIE Fighter to factory specifications? (Y/N)  >>>", kAdvancedTieFactory,
     "\n\n\n\r Your Advanced TIE Fighter has been returned\n\r to Sienar Fleet Systems specifications.\n\n\r",
     kAdvancedTieSteps, "\n\n\n\r            Your custom-built Advancecd TIE fighter is ready to fly.\n\n\n\r"},
    {"Assault Gunboat", " Restore Gunboat to factory specifications? (Y/N)  >>>", kGunboatFactory,
     "\n\n\n\r Your Assault Gunboat has been returned to \n\r Cygnus Spaceworks specifications.\n\n\r", kGunboatSteps,
     "\n\n\n\r            Your custom-built Assault Gunboat is ready to fly.\n\n\n\r"},
}};
// clang-format on

}  // namespace

std::span<const Craft> crafts() { return kCrafts; }

}  // namespace kestrane::ships
