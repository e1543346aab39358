#include "ships/steps.h"

#include <gtest/gtest.h>

namespace kestrane::ships {
namespace {

// The meaning the report gives an answer is the one its prompt offers: "6=144 MGLT".
TEST(StepsTest, EveryMeaningIsTheOneThePromptOffersForThatAnswer) {
  int offered = 0;
  for (int i = 0; i < static_cast<int>(StepId::kCompletion); ++i) {
    const Standard& s = standard(static_cast<StepId>(i));
    if (!s.number) continue;
    const std::string text = prompt_text(s.prompt);
    for (int a = s.lower; a <= s.upper; ++a) {
      if (s.meanings.empty()) continue;
      std::string bare = s.meanings[static_cast<std::size_t>(a)];
      EXPECT_NE(text.find(std::to_string(a) + "=" + bare), std::string::npos) << s.name << " " << a << ": " << text;
      EXPECT_EQ(meaning(s, a), bare + s.unit);
      ++offered;
    }
  }
  EXPECT_EQ(offered, 2 + 2 + 2 + 9 + 7 + 7 + 7 + 7);
  EXPECT_EQ(meaning(standard(StepId::kAcceleration), 12), "");
}

}  // namespace
}  // namespace kestrane::ships
