#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "console/screen.h"

namespace kestrane::testing {

/// Seeded random changes to a screen model, of the kinds the dialogues make: clears,
/// text written anywhere by either writer, echoed keys and erasures, in every colour.
class RandomScreen {
 public:
  /// `text` makes each piece of text written, from the same numbers.
  RandomScreen(std::uint32_t seed, std::function<std::string(RandomScreen&)> text)
      : gen_(seed), text_(std::move(text)) {}

  /// A number from `lo` to `hi`, both included.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  /// One frame's worth of changes to `s`: one to four of them.
  void change(Screen& s);

 private:
  std::mt19937 gen_;
  std::function<std::string(RandomScreen&)> text_;
};

}  // namespace kestrane::testing
