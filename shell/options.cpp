/*
 * Turns the words of the command line into Options, or into a one-line usage error, and holds the
 * help and version texts. Parser walks the words once; long names are looked up in a table and
 * short letters in a switch, and both end in apply, which stores values and sets flags. Rules
 * about combinations wait for check, after the last word, so the order of the options does not
 * matter to them.
 */
#include "shell/options.h"

#include <array>
#include <string_view>
#include <vector>

namespace kestrane {

namespace {

// Both spellings of an option meet in one of these: -C and --directory each become kDirectory, so
// its value is checked and stored in one place.
enum class Id { kHelp, kVersion, kDirectory, kReport, kAllColours, kBackup, kLog, kFind };
// A required argument takes the next word even if it starts with a dash; an optional one takes it
// only if it is not an option.
enum class Argument { kNone, kRequired, kOptional };

struct Long {
  std::string_view name;
  Id id;
  Argument argument;
};

// The names begin with eight different letters, so even --d finds directory. A new name that
// shares a start with one of these makes the shared abbreviations ambiguous.
constexpr std::array<Long, 8> kLongs = {{
    {"help", Id::kHelp, Argument::kNone},
    {"version", Id::kVersion, Argument::kNone},
    {"directory", Id::kDirectory, Argument::kRequired},
    {"report", Id::kReport, Argument::kOptional},
    {"all-colours", Id::kAllColours, Argument::kNone},
    {"backup", Id::kBackup, Argument::kNone},
    {"log", Id::kLog, Argument::kRequired},
    {"find", Id::kFind, Argument::kNone},
}};

// Matched exactly, case included. The message in apply and the help text spell these names out
// again and must be kept in step.
constexpr std::array<std::string_view, 5> kReports = {"game", "ships", "spectrum", "pilots", "designs"};

bool is_report(std::string_view what) {
  for (std::string_view r : kReports)
    if (r == what) return true;
  return false;
}

// An option, or the "--" that ends them; "-" alone is a word like any other.
bool is_option(std::string_view word) { return word.size() >= 2 && word[0] == '-'; }

// Good for one run: the flags gather as words are read, and run resets nothing but the index.
class Parser {
 public:
  // Both pointers are dereferenced here, so neither may be null.
  Parser(std::span<const char* const> args, Options* options, std::string* error)
      : args_(args), o_(*options), error_(*error) {}

  bool run() {
    bool operands = false;
    for (i_ = 0; i_ < args_.size(); ++i_) {
      std::string_view a = args_[i_];
      // Once "--" has been seen every further word is refused, even --help or a second "--", since
      // the program takes no operands. A "--" at the very end changes nothing.
      if (operands || !is_option(a)) return fail("unexpected argument '" + std::string(a) + "'");
      if (a == "--") {
        operands = true;
      } else if (a.starts_with("--")) {
        // Long options must be told apart first, because "--help" also starts with the single dash
        // of the short ones.
        if (!long_option(a.substr(2))) return false;
      } else if (!short_options(a.substr(1))) {
        return false;
      }
    }
    return check();
  }

 private:
  // Cleans the whole message, so callers can quote words as they came. The constant false lets
  // them report and return in one statement.
  bool fail(const std::string& text) {
    error_ = printable(text);
    return false;
  }

  // The word after the option, taken as its argument whatever it looks like.
  std::optional<std::string_view> next() {
    // Moving the shared index makes the loop in run skip the word taken here. At the end of the
    // words the index stays put.
    if (i_ + 1 >= args_.size()) return std::nullopt;
    return std::string_view(args_[++i_]);
  }

  bool long_option(std::string_view body) {
    // Without an equals sign find gives npos and the name is the whole body. For "log=" the name
    // is 3 of 4 characters and the value is present but empty, which apply refuses; that differs
    // from no value at all.
    std::string_view name = body.substr(0, body.find('='));
    std::optional<std::string_view> value;
    if (name.size() < body.size()) value = body.substr(name.size() + 1);
    // Any unambiguous start of a name will do, as with every GNU program.
    const Long* found = nullptr;
    for (const Long& l : kLongs) {
      // An exact name ends the search and beats any abbreviation already found, so a name that is
      // the start of another stays usable.
      if (l.name == name) {
        found = &l;
        break;
      }
      // An empty name, as in "--=x", would be the start of every entry; it is kept out so that it
      // ends as unrecognized.
      if (!name.empty() && l.name.starts_with(name)) {
        if (found) return fail("option '--" + std::string(name) + "' is ambiguous");
        found = &l;
      }
    }
    if (!found) return fail("unrecognized option '--" + std::string(name) + "'");
    // Messages from here on give the full name, so "--he=me" complains about '--help'.
    const std::string shown = "--" + std::string(found->name);
    if (found->argument == Argument::kNone && value) return fail("option '" + shown + "' doesn't allow an argument");
    if (found->argument == Argument::kRequired && !value) {
      value = next();
      if (!value) return fail("option '" + shown + "' requires an argument");
    }
    // The report's subject may follow as a word of its own: --report ships. Kestrane takes
    // no other word, so one that is not an option can only be meant as the subject, and a
    // misspelt one is named as an unknown report rather than as a stray argument.
    if (found->argument == Argument::kOptional && !value && i_ + 1 < args_.size() && !is_option(args_[i_ + 1]))
      value = next();
    return apply(found->id, value);
  }

  // Letters may share a word until C, which takes the rest as its directory: "-hCgame" is help
  // plus the directory "game", while "-Ch" is the directory "h".
  bool short_options(std::string_view letters) {
    for (std::size_t k = 0; k < letters.size(); ++k) {
      switch (letters[k]) {
        case 'h':
          if (!apply(Id::kHelp, std::nullopt)) return false;
          break;
        case 'V':
          if (!apply(Id::kVersion, std::nullopt)) return false;
          break;
        case 'C': {
          std::optional<std::string_view> dir;
          if (k + 1 < letters.size())
            dir = letters.substr(k + 1);
          else
            dir = next();
          if (!dir) return fail("option requires an argument -- 'C'");
          return apply(Id::kDirectory, dir);
        }
        default: return fail("invalid option -- '" + std::string(1, letters[k]) + "'");
      }
    }
    return true;
  }

  // Directory and log read the value without testing that it exists; both callers must have
  // refused a missing one before.
  bool apply(Id id, std::optional<std::string_view> value) {
    switch (id) {
      case Id::kHelp: help_ = true; return true;
      case Id::kVersion: version_ = true; return true;
      case Id::kDirectory:
        if (value->empty()) return fail("option '--directory' requires a directory");
        o_.directories.emplace_back(*value);
        return true;
      case Id::kReport:
        if (value && !is_report(*value))
          return fail("unknown report '" + std::string(*value) + "': choose ships, spectrum, pilots, designs or game");
        // A bare --report stores an empty subject, which stands for all five. A repeated option
        // replaces the earlier subject.
        o_.report = value ? std::string(*value) : std::string();
        report_ = true;
        return true;
      case Id::kAllColours: o_.all_colours = true; return true;
      case Id::kBackup: backup_ = true; return true;
      case Id::kLog:
        if (value->empty()) return fail("option '--log' requires a file name");
        o_.log = std::string(*value);
        return true;
      case Id::kFind: find_ = true; return true;
    }
    return true;
  }

  // What can only be told once every option has been read. Help and version win over
  // the rest: they touch no file.
  bool check() {
    // Returning here skips the rules on combinations, so "--report --backup --help" shows the
    // help. A word that could not be read has already failed in run: "-hx" is still an error.
    if (help_ || version_) {
      o_.action = help_ ? Action::kHelp : Action::kVersion;
      return true;
    }
    // A run does one thing: two of them are a usage error.
    std::vector<std::string_view> actions;
    // This order, not that of the command line, decides which two names the message gives: "--find
    // --backup" is reported as '--backup' and '--find'.
    if (report_) actions.push_back("--report");
    if (backup_) actions.push_back("--backup");
    if (find_) actions.push_back("--find");
    if (actions.size() > 1)
      return fail("options '" + std::string(actions[0]) + "' and '" + std::string(actions[1]) +
                  "' cannot be used together");
    if (report_) o_.action = Action::kReport;
    if (backup_) o_.action = Action::kBackup;
    if (find_) o_.action = Action::kFind;
    // The report flag is tested first because the subject is also empty when no report was asked
    // for.
    if (o_.all_colours && (!report_ || (!o_.report.empty() && o_.report != "spectrum")))
      return fail("option '--all-colours' goes with '--report' or '--report spectrum'");
    if (o_.log && !actions.empty())
      return fail("option '--log' is for the menu, not for '" + std::string(actions[0]) + "'");
    return true;
  }

  std::span<const char* const> args_;
  Options& o_;
  std::string& error_;
  // Shared by run, which steps it, and next, which moves it past a word taken as an argument.
  std::size_t i_ = 0;
  bool help_ = false, version_ = false, report_ = false, backup_ = false, find_ = false;
};

}  // namespace

// The cast matters where char is signed: bytes from 0x80 up would be negative, count as below 0x20
// and turn accented UTF-8 letters into question marks.
std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return out;
}

// Starts from fresh Options, so nothing survives from an earlier call. After a false return they
// may hold what was read before the error.
bool parse_options(std::span<const char* const> args, Options* options, std::string* error) {
  *options = Options{};
  return Parser(args, options, error).run();
}

std::string help_text() {
  return "Usage: kestrane [OPTION]...\n"
         "Pilot records, ship specifications, weapon colours and ship designs for X-Wing and\n"
         "its Tour of Duty disks, worked on in the game's directory. With no option, the menu.\n"
         "\n"
         "  -C, --directory=DIR  work on the game files in DIR, as if started there\n"
         "      --report[=WHAT]  show what the game's files hold, then exit; WHAT is game,\n"
         "                       ships, spectrum, pilots or designs, all five without it\n"
         "      --all-colours    with the spectrum report: the nine colours of the menu too\n"
         "      --backup         make the missing pristine copies of the game's files:\n"
         "                       FLIGHT.ORI, BFLIGHT.ORI (with the B-Wing disk), VGA.ORI\n"
         "      --log=FILE       run the menu and also write the session's plain-text log to FILE\n"
         "                       (with -C, a relative FILE is taken in DIR)\n"
         "      --find           list the game directories in the usual places (with -C, in DIR\n"
         "                       alone) with their editions and the command for each, then exit\n"
         "  -h, --help           show this help, then exit\n"
         "  -V, --version        show the version, then exit\n"
         "\n"
         "Exit status: 0 on success; 1 when a report or a backup could not read or make a\n"
         "file, or --find found no game directory; 2 for a usage error. The menu always\n"
         "ends with 0.\n";
}

// KESTRANE_VERSION has to be a quoted string literal, since it is joined to its neighbours at
// compile time.
std::string version_text() {
  return "kestrane " KESTRANE_VERSION "\nCopyright (C) 2026 the Kestrane authors; released under the MIT licence.\n";
}

}  // namespace kestrane
