#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace kestrane {

/// The message of every bounded number prompt, two spaces after the "!".
inline constexpr const char* kOutsideOfLimits = "Outside of limits!  Enter again.";

/// The Enter pause: "(press the ENTER key to continue...)", ended only by a new line.
void paused(Console& con);

/// The title banner's rule: 26 groups of a red, a white and a blue star; leaves the colour blue.
void stars(Console& con);

/// The yes/no answer: the first character of a fresh line, upper-cased, is Y.
/// `zzz`, when given, receives that character.
bool yesno(Console& con, char* zzz = nullptr);

/// How a bounded number prompt answers a number outside its limits.
enum class ChoiceForm {
  kDialogue,  ///< the message, then the prompt again at once
  kMenu,      ///< the message, the Enter pause, then the prompt (which clears the screen) again
};

/// The bounded number prompt: writes `prompt`, reads a number, and asks again until
/// `lower` <= number <= `upper`.
int getchoice(Console& con, const std::function<void()>& prompt, int lower, int upper, ChoiceForm form);

/// Reads one decimal number as formatted input does: white space and line ends are
/// skipped, the rest of the line stays pending. Nothing when the input holds no number
/// there (the rest of that line is then dropped) or the number does not fit an int.
std::optional<int> read_number(Console& con);

/// Reads one word as formatted input does: white space and line ends skipped, up to
/// the next white space, which stays pending.
std::string read_word(Console& con);

/// Lines of plain text (apart at '\n', as the files layer words what went wrong) as the
/// dialogues write them from the second column: each line after the first on a row of its
/// own, one column in, and a line that would reach the last column broken at a word before it.
std::string screen_lines(std::string_view plain);

/// The line-based bounded reader: a line of one or two digits between `lower` and
/// `upper`; any other line puts the cursor back and is read again, silently.
int getint(Console& con, int upper, int lower);

}  // namespace kestrane
