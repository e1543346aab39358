/*
 * Feeds parse_options two tables of command lines, one that must be accepted and one that must be
 * refused, and compares the outcome with the fields or the exact message in each row. A small
 * wrapper gathers the three results of a call, so a row needs only its words and what they should
 * give. The last test ties the help and version texts to the spellings and the number they have to
 * show.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrane {
namespace {

// The result, the options and the message of one call. The message stays empty when the call
// succeeds.
struct Parsed {
  bool ok = false;
  Options o;
  std::string error;
};

// The vector need only last for the call, because Options keeps its own copies of the words it
// stores.
Parsed parse(std::vector<const char*> args) {
  Parsed p;
  p.ok = parse_options(args, &p.o, &p.error);
  return p;
}

// Several rows pin down a choice between two readings. "-C -odd" and "--log --" take the next word
// although it looks like an option, whereas "--report -h" leaves it alone and shows the help.
// "-hV" gives help, which goes before version, and "--backup --version" gives version, which goes
// before any other action.
TEST(OptionsTest, EachOptionInItsShortAndLongForms) {
  const struct {
    std::vector<const char*> args;
    Action action;
    // In the order given, which matters because each directory is entered from the one before.
    std::vector<std::string> directories;
    // Empty both without a report and for a report on everything; the action tells the two apart.
    std::string report;
    bool all_colours;
    // No value means that --log was not given, which differs from an empty name; that is a usage
    // error and has its row in the other table.
    std::optional<std::string> log;
  } cases[] = {
      {{}, Action::kMenu, {}, "", false, std::nullopt},
      {{"-h"}, Action::kHelp, {}, "", false, std::nullopt},
      {{"--help"}, Action::kHelp, {}, "", false, std::nullopt},
      {{"--he"}, Action::kHelp, {}, "", false, std::nullopt},  // an unambiguous start
      {{"-V"}, Action::kVersion, {}, "", false, std::nullopt},
      {{"--version"}, Action::kVersion, {}, "", false, std::nullopt},
      {{"-hV"}, Action::kHelp, {}, "", false, std::nullopt},
      {{"--backup", "--version"}, Action::kVersion, {}, "", false, std::nullopt},  // help and version win
      {{"-C", "game"}, Action::kMenu, {"game"}, "", false, std::nullopt},
      {{"-Cgame"}, Action::kMenu, {"game"}, "", false, std::nullopt},
      {{"--directory", "game"}, Action::kMenu, {"game"}, "", false, std::nullopt},
      {{"--directory=game"}, Action::kMenu, {"game"}, "", false, std::nullopt},
      {{"-C", "a", "-C", "b"}, Action::kMenu, {"a", "b"}, "", false, std::nullopt},
      {{"-C", "-odd"}, Action::kMenu, {"-odd"}, "", false, std::nullopt},  // the next word, whatever it is
      {{"--report"}, Action::kReport, {}, "", false, std::nullopt},
      {{"--report", "ships"}, Action::kReport, {}, "ships", false, std::nullopt},
      {{"--report=pilots"}, Action::kReport, {}, "pilots", false, std::nullopt},
      {{"--report", "spectrum", "--all-colours"}, Action::kReport, {}, "spectrum", true, std::nullopt},
      {{"--all-colours", "--report"}, Action::kReport, {}, "", true, std::nullopt},
      {{"-C", "x", "--report", "designs"}, Action::kReport, {"x"}, "designs", false, std::nullopt},
      // The word after --report is its subject only when it is not an option.
      {{"--report", "--all-colours"}, Action::kReport, {}, "", true, std::nullopt},
      {{"--report", "-C", "x"}, Action::kReport, {"x"}, "", false, std::nullopt},
      {{"--report", "--help"}, Action::kHelp, {}, "", false, std::nullopt},
      {{"--report", "-h"}, Action::kHelp, {}, "", false, std::nullopt},
      {{"--report", "--"}, Action::kReport, {}, "", false, std::nullopt},
      {{"--rep", "game"}, Action::kReport, {}, "game", false, std::nullopt},
      {{"--backup"}, Action::kBackup, {}, "", false, std::nullopt},
      {{"--log", "session.txt"}, Action::kMenu, {}, "", false, "session.txt"},
      {{"--log=s.txt", "-C", "g"}, Action::kMenu, {"g"}, "", false, "s.txt"},
      {{"--log", "--"}, Action::kMenu, {}, "", false, "--"},
      {{"--backup", "--"}, Action::kBackup, {}, "", false, std::nullopt},
      {{"--find"}, Action::kFind, {}, "", false, std::nullopt},
      {{"--fi"}, Action::kFind, {}, "", false, std::nullopt},
      {{"-C", "/media/stick", "--find"}, Action::kFind, {"/media/stick"}, "", false, std::nullopt},
      {{"--find", "--help"}, Action::kHelp, {}, "", false, std::nullopt},
  };
  for (const auto& c : cases) {
    // The words joined again, so that a failure names its row.
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    Parsed p = parse(c.args);
    // Stops the test at the first refused row, since the fields of a failed parse may be half
    // filled and comparing them would tell nothing.
    ASSERT_TRUE(p.ok) << shown << ": " << p.error;
    EXPECT_EQ(p.o.action, c.action) << shown;
    EXPECT_EQ(p.o.directories, c.directories) << shown;
    EXPECT_EQ(p.o.report, c.report) << shown;
    EXPECT_EQ(p.o.all_colours, c.all_colours) << shown;
    EXPECT_EQ(p.o.log, c.log) << shown;
  }
}

// The rows follow the stages of the parser. Some words fail as they are read, such as "-hx", where
// the good h does not save the bad x. Others fail as values, such as "--log=" with its empty name.
// The rest fail only after all words are read: "--find --backup" is refused for the pair, and its
// message names --backup first, in the parser's fixed order.
TEST(OptionsTest, UsageErrorsSayWhatWasWrongInOneLine) {
  const struct {
    std::vector<const char*> args;
    // The complete message, so a change of wording in the parser needs the same change here.
    const char* error;
  } cases[] = {
      {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"-hx"}, "invalid option -- 'x'"},
      {{"-C"}, "option requires an argument -- 'C'"},
      {{"--directory"}, "option '--directory' requires an argument"},
      {{"--log"}, "option '--log' requires an argument"},
      {{"--help=me"}, "option '--help' doesn't allow an argument"},
      // Whatever follows --report that is not an option was meant as its subject.
      {{"--report=everything"}, "unknown report 'everything': choose ships, spectrum, pilots, designs or game"},
      {{"--report", "everything"}, "unknown report 'everything': choose ships, spectrum, pilots, designs or game"},
      {{"--report", "ship"}, "unknown report 'ship': choose ships, spectrum, pilots, designs or game"},
      {{"--report", "Ships"}, "unknown report 'Ships': choose ships, spectrum, pilots, designs or game"},
      {{"--report=ship"}, "unknown report 'ship': choose ships, spectrum, pilots, designs or game"},
      {{"--rep", "ship"}, "unknown report 'ship': choose ships, spectrum, pilots, designs or game"},
      {{"-C", "x", "--report", "ship", "--all-colours"},
       "unknown report 'ship': choose ships, spectrum, pilots, designs or game"},
      {{"--report", "-"}, "unknown report '-': choose ships, spectrum, pilots, designs or game"},
      {{"--report", ""}, "unknown report '': choose ships, spectrum, pilots, designs or game"},
      {{"--report", "ships", "spectrum"}, "unexpected argument 'spectrum'"},
      {{"--report", "--", "ships"}, "unexpected argument 'ships'"},
      {{"ships"}, "unexpected argument 'ships'"},
      {{"--", "--help"}, "unexpected argument '--help'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--report", "--backup"}, "options '--report' and '--backup' cannot be used together"},
      {{"--all-colours"}, "option '--all-colours' goes with '--report' or '--report spectrum'"},
      {{"--report", "ships", "--all-colours"}, "option '--all-colours' goes with '--report' or '--report spectrum'"},
      {{"--backup", "--log", "x"}, "option '--log' is for the menu, not for '--backup'"},
      {{"--report", "--log=x"}, "option '--log' is for the menu, not for '--report'"},
      {{"--directory="}, "option '--directory' requires a directory"},
      {{"--log="}, "option '--log' requires a file name"},
      {{"--find=steam"}, "option '--find' doesn't allow an argument"},
      {{"--find", "steam"}, "unexpected argument 'steam'"},
      {{"--report", "--find"}, "options '--report' and '--find' cannot be used together"},
      {{"--find", "--backup"}, "options '--backup' and '--find' cannot be used together"},
      {{"--find", "--log", "x"}, "option '--log' is for the menu, not for '--find'"},
      {{"--find", "--all-colours"}, "option '--all-colours' goes with '--report' or '--report spectrum'"},
      // A word quoted back can neither break the line nor send the terminal a control.
      {{"13\n,>"}, "unexpected argument '13?,>'"},
      {{"--report=\x1b[2J"}, "unknown report '?[2J': choose ships, spectrum, pilots, designs or game"},
  };
  for (const auto& c : cases) {
    Parsed p = parse(c.args);
    // A row that is wrongly accepted does not stop the loop, so one run shows every row that
    // fails.
    EXPECT_FALSE(p.ok) << c.error;
    EXPECT_EQ(p.error, c.error);
    // The row with "13\n,>" puts this to the test: its line feed must come back as a question
    // mark.
    EXPECT_EQ(p.error.find('\n'), std::string::npos);
  }
}

TEST(OptionsTest, HelpNamesEveryOptionAndVersionIsItsFirstLine) {
  const std::string help = help_text();
  // These are the spellings as the help prints them, argument included. The list is kept by hand,
  // so a new option has to be added here as well as to the help text.
  for (const char* option : {"-C, --directory=DIR", "--report[=WHAT]", "--all-colours", "--backup", "--log=FILE",
                             "--find", "-h, --help", "-V, --version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  EXPECT_EQ(version_text().substr(0, version_text().find('\n')), "kestrane 3.0");
}

}  // namespace
}  // namespace kestrane
