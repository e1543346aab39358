#include "ships/steps.h"

#include <gtest/gtest.h>

namespace kestrane::ships {
namespace {

// The meaning the report gives an answer is the figure its option text offers, "6=144
// MGLT", however the option ends: a comma, two spaces, a trailing space at the end of the
// line, a bracket, or a colour change; where the options name nothing, there is none.
TEST(StepsTest, EachAnswerMeansWhatItsOptionOffers) {
  const struct {
    StepId step;
    int answer;
    const char* meaning;
  } cases[] = {
      {StepId::kLaserColour, 1, "Orange"},
      {StepId::kLaserColour, 2, "Green"},
      {StepId::kFirstLauncherType, 1, "Proton Torpedo"},
      {StepId::kSecondLauncherType, 2, "Concussion Missile"},
      {StepId::kEngineOutput, 1, "100 KTU"},
      {StepId::kEngineOutput, 3, "200 KTU"},
      {StepId::kEngineOutput, 5, "300 KTU"},
      {StepId::kEngineOutput, 8, "450 KTU"},
      {StepId::kEngineOutput, 9, "500 KTU"},
      {StepId::kTopSpeed, 0, "70 MGLT"},
      {StepId::kTopSpeed, 4, "110 MGLT"},
      {StepId::kTopSpeed, 6, "144 MGLT"},
      {StepId::kHullArmour, 0, "0 RU"},
      {StepId::kHullArmour, 6, "100 RU"},
      {StepId::kFrontShield, 0, "NONE"},
      {StepId::kRearShield, 6, "300 SBD"},
      {StepId::kLaserColour, 3, ""},
      {StepId::kEngineOutput, 0, ""},
      {StepId::kTopSpeed, -1, ""},
      {StepId::kFirstLauncherLoad, 3, ""},
      {StepId::kAcceleration, 12, ""},
      {StepId::kRollRate, 3, ""},
      {StepId::kPitchRate, 2, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(meaning(standard(c.step), c.answer), c.meaning) << standard(c.step).name << " " << c.answer;
}

// A value that no answer writes is read in its step's plain unit, to the hundredth; steps
// whose figures are no plain multiple of the value have none.
TEST(StepsTest, AValueReadsInItsPlainUnit) {
  const struct {
    StepId step;
    unsigned value;
    const char* figure;
  } cases[] = {
      {StepId::kHullArmour, 1000, "10 RU"},
      {StepId::kHullArmour, 1750, "17.5 RU"},
      {StepId::kHullArmour, 3000, "30 RU"},
      {StepId::kHullArmour, 1001, "10.01 RU"},
      {StepId::kHullArmour, 13330, "133.3 RU"},
      {StepId::kHullArmour, 65535, "655.35 RU"},
      {StepId::kHullArmour, 0, "0 RU"},
      {StepId::kFrontShield, 2501, "50.02 SBD"},
      {StepId::kRearShield, 2525, "50.5 SBD"},
      {StepId::kRearShield, 65535, "1310.7 SBD"},
      {StepId::kEngineOutput, 777, "777 KTU"},
      {StepId::kEngineOutput, 0, "0 KTU"},
      {StepId::kTopSpeed, 325, ""},
      {StepId::kRollRate, 16, ""},
      {StepId::kAcceleration, 12, ""},
      {StepId::kFirstLauncherLoad, 3, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(in_plain_unit(standard(c.step), c.value), c.figure) << standard(c.step).name << " " << c.value;
}

// The plain units give the figures the prompts offer for every answer, but where a prompt
// words its figure otherwise: armour it rounds (2100 is "20 RU") and a shield of "NONE".
TEST(StepsTest, PlainUnitsGiveTheFiguresThePromptsOffer) {
  const struct {
    StepId step;
    int answer;
    const char* figure;
  } worded_otherwise[] = {
      {StepId::kHullArmour, 2, "21 RU"},  {StepId::kHullArmour, 3, "42 RU"}, {StepId::kHullArmour, 4, "52.5 RU"},
      {StepId::kFrontShield, 0, "0 SBD"}, {StepId::kRearShield, 0, "0 SBD"},
  };
  int checked = 0;
  for (StepId id : {StepId::kEngineOutput, StepId::kHullArmour, StepId::kFrontShield, StepId::kRearShield}) {
    const Standard& s = standard(id);
    for (int a = s.lower; a <= s.upper; ++a) {
      const unsigned value = step_byte(s, a, false) | static_cast<unsigned>(step_byte(s, a, true)) << 8;
      std::string expected = meaning(s, a);
      for (const auto& w : worded_otherwise)
        if (w.step == id && w.answer == a) expected = w.figure;
      EXPECT_EQ(in_plain_unit(s, value), expected) << s.name << " " << a;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 9 + 7 + 7 + 7);
}

}  // namespace
}  // namespace kestrane::ships
