#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "console/screen.h"
#include "ships/craft.h"

// The standard steps of a craft dialogue: how each is asked, what its answers mean, and
// the value table each answer is written from. The dialogue asks and writes through
// them; the report reads the file's bytes back through the same rows.

namespace kestrane::ships {

/// A piece of a prompt: the colour set before it, if any, and its text.
/// Every piece but those of the laser colour prompt is one line.
struct Piece {
  std::optional<PcColor> color{};
  const char* text = "";
};

/// The value table a number step writes from.
enum class Table { kNone, kLaser, kTorp, kMission, kKtu, kSpeed, kRoll, kPitch, kArmor, kShield };

/// A unit that a stored value is a plain multiple of: `per` times the figure in `name`.
struct PlainUnit {
  const char* name = nullptr;
  int per = 1;
};

/// How every craft asks a step unless it words a line its own way.
struct Standard {
  StepId id;
  bool clears = false;             ///< the screen is cleared before the question
  std::optional<PcColor> color{};  ///< and this colour set, if any
  std::span<const Piece> prompt{};
  int lower = 0, upper = 0;         ///< the answers a number step takes
  Table table = Table::kNone;       ///< the entry written for the answer; none for a yes/no question
  const char* after_yes = nullptr;  ///< written after the bytes of a yes
  const char* name = nullptr;       ///< the step as the report names it
  const char* unit = "";            ///< added to a meaning that the option texts give bare
  PlainUnit plain{};                ///< the unit a value that no answer writes is read in, if any

  /// A bounded number prompt, else a yes/no question.
  bool number() const { return table != Table::kNone; }
};

/// The standard row of step `id` (not the completion).
const Standard& standard(StepId id);

/// The entry at `i` of `table`, or of its high-byte twin where it has one.
std::uint8_t entry(Table table, int i, bool high);

/// The byte a number step writes for `answer` at its first offset, or at its second: the
/// high byte of a pair, or the same load for the second mount record.
inline std::uint8_t step_byte(const Standard& s, int answer, bool second) { return entry(s.table, answer, second); }

/// What the option texts of number step `s` say `answer` means ("144 MGLT", "Green"),
/// or "" where they say nothing.
std::string meaning(const Standard& s, int answer);

/// The two-byte `value` of number step `s` in its plain unit ("17.5 RU"), or "" where
/// it has none.
std::string in_plain_unit(const Standard& s, unsigned value);

/// All pieces of a prompt as one text, as written.
std::string prompt_text(std::span<const Piece> prompt);

}  // namespace kestrane::ships
