#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The command line, in the usual GNU form: short and long options, "--" to end them.

namespace kestrane {

/// What one run of Kestrane does.
enum class Action { kMenu, kHelp, kVersion, kReport, kBackup, kFind };

/// The command line, understood.
struct Options {
  Action action = Action::kMenu;
  /// -C DIR, in the order given: each is entered from the one before, as make -C does;
  /// with --find, the last is the one folder searched.
  std::vector<std::string> directories;
  /// --report WHAT: "game", "ships", "spectrum", "pilots", "designs", or empty for all five.
  std::string report;
  bool all_colours = false;
  /// --log FILE.
  std::optional<std::string> log;
};

/// Understands `args` (without the program's name); false, with what was wrong in one
/// line, for a usage error.
bool parse_options(std::span<const char* const> args, Options* options, std::string* error);

/// `text` with its control characters as "?": the words of a command line, as a message
/// quotes them, can then neither break its line nor reach the terminal as a control.
std::string printable(std::string_view text);

/// The --help text.
std::string help_text();

/// The --version text: "kestrane 3.0" on its first line, the copyright and the licence on the second.
std::string version_text();

}  // namespace kestrane
