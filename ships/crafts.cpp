#include "ships/crafts.h"

#include <array>

#include "ships/value_tables.h"

// Every offset is absolute, as the craft's patch map gives it (record base plus the
// field's displacement); every byte comes from a value table or is a fixed byte of the
// game's mount records.

namespace kestrane::ships {

namespace {

using S = StepId;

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
    {0x2B96E, laser[1]},
    {0x2B982, torp[1]},
    {0x2B9B1, mission[3]},  {0x2B9B9, mission[3]},
    {0x2B955, mission[12]},
    {0x2B947, ktu[5]},  {0x2B948, ktu2[5]},
    {0x2B953, speed[3]}, {0x2B954, speed2[3]},
    {0x2B95E, roll[3]},
    {0x2B960, pitch[2]},
    {0x2B94F, armor[2]}, {0x2B950, armor2[2]},
    {0x2B949, shield[1]}, {0x2B94A, shield2[1]}, {0x2B94B, shield[1]}, {0x2B94C, shield2[1]},
    {0x2B983, mission[0]},  {0x2B985, mission[0]}, {0x2B987, mission[0]}, {0x2B989, mission[0]},
    {0x2B9BB, mission[0]},  {0x2B9BC, mission[0]}, {0x2B9BF, mission[0]},
    {0x2B9C3, mission[0]},  {0x2B9C7, mission[0]},
    {0x2B9C1, mission[0]},  {0x2B9C9, mission[0]},
};
constexpr Patch kXWingSecondLauncher[] = {
    {0x2B985, mission[6]}, {0x2B987, mission[7]}, {0x2B989, mission[2]},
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
    {0x2BA4E, laser[1]},
    {0x2BA53, mission[2]},
    {0x2BA62, torp[1]},
    {0x2BA91, mission[4]},  {0x2BA99, mission[4]},
    {0x2BA35, mission[8]},
    {0x2BA27, ktu[4]},  {0x2BA28, ktu2[4]},
    {0x2BA33, speed[1]}, {0x2BA34, speed2[1]},
    {0x2BA3E, roll[2]},
    {0x2BA40, pitch[1]},
    {0x2BA2F, armor[3]}, {0x2BA30, armor2[3]},
    {0x2BA29, shield[2]}, {0x2BA2A, shield2[2]}, {0x2BA2B, shield[2]}, {0x2BA2C, shield2[2]},
    {0x2BA63, mission[0]},  {0x2BA65, mission[0]}, {0x2BA67, mission[0]}, {0x2BA69, mission[0]},
    {0x2BA9B, mission[0]},  {0x2BA9C, mission[0]}, {0x2BA9D, mission[0]}, {0x2BA9E, mission[0]}, {0x2BA9F, mission[0]},
    {0x2BAA3, mission[0]},  {0x2BAA5, mission[0]}, {0x2BAA6, mission[0]}, {0x2BAA7, mission[0]},
    {0x2BAA1, mission[0]},  {0x2BAA9, mission[0]},
    {0x2BA4F, laser[3]},
    {0x2BA56, mission[1]},  {0x2BA57, mission[3]},
    {0x2BA5A, mission[2]},  {0x2BA5B, mission[2]},
    {0x2BA5E, mission[0]},  {0x2BA5F, mission[1]},
};
constexpr Patch kYWingIonCannon[] = {
    {0x2BA4E, laser[3]}, {0x2BA4F, mission[0]}, {0x2BA56, mission[3]}, {0x2BA57, mission[0]},
    {0x2BA5A, mission[4]}, {0x2BA5B, mission[0]}, {0x2BA5E, mission[1]}, {0x2BA5F, mission[0]},
};
constexpr Patch kYWingLasers[] = {
    {0x2BA4E, laser[1]}, {0x2BA4F, mission[0]}, {0x2BA53, mission[0]}, {0x2BA56, mission[3]}, {0x2BA57, mission[0]},
    {0x2BA5A, mission[4]}, {0x2BA5B, mission[0]}, {0x2BA5E, mission[0]}, {0x2BA5F, mission[0]},
};
constexpr Patch kYWingSecondLauncher[] = {
    {0x2BA65, mission[6]}, {0x2BA67, mission[7]}, {0x2BA69, mission[2]},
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
    {0x2BB2E, laser[1]},
    {0x2BB42, torp[2]},
    {0x2BB71, mission[0]},  {0x2BB79, mission[0]},
    {0x2BB15, mission[16]},
    {0x2BB07, ktu[7]},  {0x2BB08, ktu2[7]},
    {0x2BB13, speed[5]}, {0x2BB14, speed2[5]},
    {0x2BB1E, roll[6]},
    {0x2BB20, pitch[4]},
    {0x2BB0F, armor[1]}, {0x2BB10, armor2[1]},
    {0x2BB09, shield[1]}, {0x2BB0A, shield2[1]}, {0x2BB0B, shield[1]}, {0x2BB0C, shield2[1]},
    {0x2BB43, mission[0]},  {0x2BB45, mission[0]}, {0x2BB47, mission[0]}, {0x2BB49, mission[0]},
    {0x2BB6B, mission[0]},  {0x2BB6C, mission[0]}, {0x2BB6D, mission[0]}, {0x2BB6E, mission[0]}, {0x2BB6F, mission[0]},
    {0x2BB73, mission[0]},  {0x2BB75, mission[0]}, {0x2BB76, mission[0]}, {0x2BB77, mission[0]},
    {0x2BB61, mission[6]},  {0x2BB69, mission[6]},
};
constexpr Patch kAWingSecondLauncher[] = {
    {0x2BB45, mission[4]}, {0x2BB47, mission[5]}, {0x2BB49, mission[2]},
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
    {0x2BC0E, laser[2]},
    {0x2BC22, mission[0]},
    {0x2BC51, mission[0]},  {0x2BC59, mission[0]},
    {0x2BBF5, mission[15]},
    {0x2BBF3, speed[3]}, {0x2BBF4, speed2[3]},
    {0x2BBFE, roll[4]},
    {0x2BC00, pitch[5]},
    {0x2BBEF, armor[7]}, {0x2BBF0, armor2[7]},
    {0x2BBE9, shield[0]}, {0x2BBEA, shield2[0]}, {0x2BBEB, shield[0]}, {0x2BBEC, shield2[0]},
    {0x2BC23, mission[0]},  {0x2BC25, mission[0]}, {0x2BC27, mission[0]}, {0x2BC29, mission[0]},
    {0x2BC24, mission[0]},  {0x2BC26, mission[0]}, {0x2BC28, mission[0]},
    {0x2BC41, mission[0]},  {0x2BC49, mission[0]},
    {0x2BC43, mission[0]},  {0x2BC44, mission[0]}, {0x2BC45, mission[0]}, {0x2BC46, mission[0]}, {0x2BC47, mission[0]},
    {0x2BC3B, mission[0]},  {0x2BC3D, mission[0]}, {0x2BC3E, mission[0]}, {0x2BC3F, mission[0]},
    {0x2BC53, mission[0]},  {0x2BC54, mission[0]}, {0x2BC55, mission[0]}, {0x2BC56, mission[0]}, {0x2BC57, mission[0]},
    {0x2BC4B, mission[0]},  {0x2BC4D, mission[0]}, {0x2BC4E, mission[0]}, {0x2BC4F, mission[0]},
};
constexpr Patch kTieFighterFirstLauncher[] = {
    {0x2BC24, mission[2]}, {0x2BC26, mission[3]}, {0x2BC28, mission[2]},
    {0x2BC43, 0xC5},   {0x2BC44, 0xFF},   {0x2BC45, 0xCB}, {0x2BC46, 0xFF}, {0x2BC47, 0x1A},
    {0x2BC3B, 0x3B},   {0x2BC3D, 0xCB},   {0x2BC3E, 0xFF}, {0x2BC3F, 0x1A},
};
constexpr Patch kTieFighterSecondLauncher[] = {
    {0x2BC25, mission[4]}, {0x2BC27, mission[5]}, {0x2BC29, mission[2]},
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
    {0x2BCEE, laser[2]},
    {0x2BD02, mission[0]},
    {0x2BD31, mission[0]},  {0x2BD39, mission[0]}, {0x2BD41, mission[0]}, {0x2BD49, mission[0]},
    {0x2BCD5, mission[16]},
    {0x2BCD3, speed[4]}, {0x2BCD4, speed2[4]},
    {0x2BCDE, roll[5]},
    {0x2BCE0, pitch[6]},
    {0x2BCCF, armor[8]}, {0x2BCD0, armor2[8]},
    {0x2BCC9, shield[0]}, {0x2BCCA, shield2[0]}, {0x2BCCB, shield[0]}, {0x2BCCC, shield2[0]},
    {0x2BD03, mission[0]},  {0x2BD05, mission[0]}, {0x2BD07, mission[0]}, {0x2BD09, mission[0]},
    {0x2BD04, mission[0]},  {0x2BD06, mission[0]}, {0x2BD08, mission[0]},
    {0x2BD43, mission[0]},  {0x2BD44, mission[0]}, {0x2BD45, mission[0]}, {0x2BD46, mission[0]}, {0x2BD47, mission[0]},
    {0x2BD3B, mission[0]},  {0x2BD3D, mission[0]}, {0x2BD3E, mission[0]}, {0x2BD3F, mission[0]},
    {0x2BD33, mission[0]},  {0x2BD34, mission[0]}, {0x2BD35, mission[0]}, {0x2BD36, mission[0]}, {0x2BD37, mission[0]},
    {0x2BD2B, mission[0]},  {0x2BD2D, mission[0]}, {0x2BD2E, mission[0]}, {0x2BD2F, mission[0]},
};
constexpr Patch kTieInterceptorFirstLauncher[] = {
    {0x2BD04, mission[4]}, {0x2BD06, mission[5]}, {0x2BD08, mission[2]},
    {0x2BD33, 0xC5},   {0x2BD34, 0xFF},   {0x2BD35, 0xCB}, {0x2BD36, 0xFF}, {0x2BD37, 0x1A},
    {0x2BD2B, 0x3B},   {0x2BD2D, 0xCB},   {0x2BD2E, 0xFF}, {0x2BD2F, 0x1A},
};
constexpr Patch kTieInterceptorSecondLauncher[] = {
    {0x2BD05, mission[6]}, {0x2BD07, mission[7]}, {0x2BD09, mission[2]},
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
    {0x2BDCE, laser[2]},
    {0x2BDE2, torp[2]},
    {0x2BE01, mission[4]},  {0x2BE09, mission[4]},
    {0x2BDB5, mission[10]},
    {0x2BDE3, torp[1]},
    {0x2BE11, mission[2]},  {0x2BE19, mission[2]},
    {0x2BDB3, speed[2]}, {0x2BDB4, speed2[2]},
    {0x2BDBE, roll[5]},
    {0x2BDC0, pitch[3]},
    {0x2BDAF, armor[9]}, {0x2BDB0, armor2[9]},
    {0x2BDA9, shield[0]}, {0x2BDAA, shield2[0]}, {0x2BDAB, shield[0]}, {0x2BDAC, shield2[0]},
    {0x2BDB6, mission[0]},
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
    {0x2C76E, laser[2]},
    {0x2C753, speed[6]}, {0x2C754, speed2[6]},
    {0x2C760, pitch[7]},
    {0x2C74F, armor[1]}, {0x2C750, armor2[1]},
    {0x2C749, shield[1]}, {0x2C74A, shield2[1]},
    {0x2C74B, shield[1]}, {0x2C74C, shield2[1]},
    {0x2C782, mission[0]},  {0x2C783, mission[0]},
    {0x2C784, mission[0]},  {0x2C785, mission[0]}, {0x2C786, mission[0]}, {0x2C787, mission[0]}, {0x2C788, mission[0]}, {0x2C789, mission[0]},
    {0x2C79B, mission[0]},  {0x2C79C, mission[0]}, {0x2C79D, mission[0]}, {0x2C79E, mission[0]}, {0x2C79F, mission[0]}, {0x2C7A1, mission[0]},
    {0x2C7A3, mission[0]},  {0x2C7A5, mission[0]}, {0x2C7A6, mission[0]}, {0x2C7A7, mission[0]}, {0x2C7A9, mission[0]},
    {0x2C7AB, mission[0]},  {0x2C7AC, mission[0]}, {0x2C7AD, mission[0]}, {0x2C7AE, mission[0]}, {0x2C7AF, mission[0]}, {0x2C7B1, mission[0]},
    {0x2C7B3, mission[0]},  {0x2C7B5, mission[0]}, {0x2C7B6, mission[0]}, {0x2C7B7, mission[0]}, {0x2C7B9, mission[0]},
};
constexpr Patch kAdvancedTieFirstLauncher[] = {
    {0x2C784, mission[2]}, {0x2C786, mission[3]}, {0x2C788, mission[2]},
    {0x2C79B, 0xC5},   {0x2C79C, 0xFF},   {0x2C79D, 0xCB}, {0x2C79E, 0xFF}, {0x2C79F, 0x1A},
    {0x2C7A3, 0x3B},   {0x2C7A5, 0xCB},   {0x2C7A6, 0xFF}, {0x2C7A7, 0x1A},
};
constexpr Patch kAdvancedTieSecondLauncher[] = {
    {0x2C785, mission[4]}, {0x2C787, mission[5]}, {0x2C789, mission[2]},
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
    {0x2BEAE, laser[2]},
    {0x2BEC2, torp[2]},
    {0x2BEF1, mission[8]},  {0x2BEF9, mission[8]},
    {0x2BE95, mission[12]},
    {0x2BE93, speed[2]}, {0x2BE94, speed2[2]},
    {0x2BE8F, armor[9]}, {0x2BE90, armor2[9]},
    {0x2BE89, shield[3]}, {0x2BE8A, shield2[3]},
    {0x2BE8B, shield[3]}, {0x2BE8C, shield2[3]},
    {0x2BEC3, mission[0]},  {0x2BEC5, mission[0]}, {0x2BEC7, mission[0]}, {0x2BEC9, mission[0]},
    {0x2BEFB, mission[0]},  {0x2BEFC, mission[0]}, {0x2BEFD, mission[0]}, {0x2BEFE, mission[0]}, {0x2BEFF, mission[0]},
    {0x2BF03, mission[0]},  {0x2BF05, mission[0]}, {0x2BF06, mission[0]}, {0x2BF07, mission[0]},
    {0x2BF01, mission[0]},  {0x2BF09, mission[0]},
    {0x2BEAF, laser[3]},
    {0x2BEB6, mission[1]},  {0x2BEB7, mission[3]},
    {0x2BEBA, mission[2]},  {0x2BEBB, mission[2]},
    {0x2BEBE, mission[0]},  {0x2BEBF, mission[1]},
};
constexpr Patch kGunboatIonCannon[] = {
    {0x2BEAE, laser[3]}, {0x2BEAF, mission[0]}, {0x2BEB6, mission[3]}, {0x2BEB7, mission[0]},
    {0x2BEBA, mission[4]}, {0x2BEBB, mission[0]}, {0x2BEBE, mission[1]}, {0x2BEBF, mission[0]},
};
constexpr Patch kGunboatSecondLauncher[] = {
    {0x2BEC5, mission[6]}, {0x2BEC7, mission[7]}, {0x2BEC9, mission[2]},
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
