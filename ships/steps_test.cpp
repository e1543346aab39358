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

}  // namespace
}  // namespace kestrane::ships
