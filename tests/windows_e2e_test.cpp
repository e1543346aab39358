// The Windows program (build-windows/kestrane.exe, from make windows) under Wine beside the
// Linux one: the same answers piped in on the same directory give the same bytes out and the
// same game files; and in a terminal, the Windows console face with its colours.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/test_console.h"
#include "tests/tmux_session.h"
#include "tests/tool_sessions.h"

namespace kestrane::testing {
namespace {

namespace fs = std::filesystem;

const std::string kWindowsBuild = KESTRANE_WINDOWS_BUILD;

// Wine's environment as these tests were given it (the windows-e2e test preset sets it: the
// Windows build's own prefix, no debugging chatter, no installers), passed on to the shell in
// tmux, which starts with an empty one.
std::string wine_env() {
  std::string env = "env";
  for (const char* name : {"WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES"})
    if (const char* value = std::getenv(name)) env += std::string(" ") + name + "='" + value + "'";
  return env;
}

std::string windows_binary() { return kWindowsBuild + "/kestrane.exe"; }

// Why the Windows program cannot be run here, if it cannot.
std::optional<std::string> no_windows_program() {
  if (!fs::exists(windows_binary())) return "no " + windows_binary() + ": make windows builds it";
  if (std::system("command -v wine >/dev/null 2>&1") != 0) return "wine is not installed";
  const char* prefix = std::getenv("WINEPREFIX");
  if (!prefix) return "no Wine prefix is named: ctest --preset windows-e2e (make windows) names the Windows build's";
  // A prefix made while a program's output is compared would add Wine's words to it.
  if (!fs::exists(fs::path(prefix) / "system.reg"))
    return std::string("no Wine prefix at ") + prefix + " yet: ctest --preset windows (make windows) makes it";
  return std::nullopt;
}

#define NEED_WINDOWS_PROGRAM() \
  if (auto why = no_windows_program()) GTEST_SKIP() << *why;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One run of a program in a directory: what it wrote to each stream, its exit status, and
// the directory after it.
struct Run {
  std::string out, err;
  int status = -1;
  DirState files;
};

// Runs `program` with `args` in a fresh directory that `make` fills, `answers` piped in and
// its output to files beside the directory, so it gets the plain face; the files it keeps
// are those of the folder `worked_in` of that directory.
Run run_in(const std::string& program, const std::string& args, const std::function<void()>& make,
           const std::string& answers, const std::string& worked_in = ".") {
  GameDir dir;
  make();
  TempDir outside;  // for the streams, beside the directory
  std::string err;
  if (!outside.make("kestrane-io-", &err)) ADD_FAILURE() << err;
  const fs::path aside = outside.path();
  std::ofstream(aside / "in", std::ios::binary) << answers;
  const std::string command = "timeout 60 " + program + " " + args + " < '" + (aside / "in").string() + "' > '" +
                              (aside / "out").string() + "' 2> '" + (aside / "err").string() + "'";
  const int status = std::system(command.c_str());
  Run r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = slurp(aside / "out");
  r.err = slurp(aside / "err");
  std::error_code ec;
  fs::current_path(worked_in, ec);
  r.files = dir_state();
  return r;
}

// Two outputs byte for byte; where they part, the line there of each.
::testing::AssertionResult same_text(const std::string& expected, const std::string& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  auto line_at = [at](const std::string& s) {
    std::size_t start = s.rfind('\n', at == 0 ? 0 : at - 1);
    start = start == std::string::npos ? 0 : start + 1;
    return ::testing::PrintToString(s.substr(start, std::min<std::size_t>(s.find('\n', at), s.size()) - start + 1));
  };
  return ::testing::AssertionFailure() << "they part at byte " << at << " of " << expected.size() << " and "
                                       << actual.size() << ":\n  Linux:   " << line_at(expected)
                                       << "\n  Windows: " << line_at(actual);
}

// The Linux program and the Windows one on the same directory and answers: the same bytes
// out, on both streams, the same status, the same files to the last byte.
void expect_alike(const std::string& what, const std::string& args, const std::function<void()>& make,
                  const std::string& answers) {
  SCOPED_TRACE(what);
  const Run linux_run = run_in(kestrane_binary(), args, make, answers);
  const Run windows_run = run_in(wine_env() + " wine '" + windows_binary() + "'", args, make, answers);
  EXPECT_EQ(windows_run.status, linux_run.status);
  EXPECT_TRUE(same_text(linux_run.out, windows_run.out)) << "standard output";
  EXPECT_TRUE(same_text(linux_run.err, windows_run.err)) << "standard error";
  EXPECT_TRUE(same_state(linux_run.files, windows_run.files));
  EXPECT_FALSE(linux_run.out.empty() && linux_run.err.empty()) << "the run said nothing";
}

TEST(WindowsEndToEnd, EveryToolsVisitGivesTheSameBytesAndFilesAsOnLinux) {
  NEED_WINDOWS_PROGRAM();
  for (const ToolSession& session : tool_sessions()) {
    expect_alike(session.tool, "", write_game_files, first_lines(session, session.lines.size()));
    // Cut short inside the tool: the same line on standard error, the same answers kept.
    expect_alike(std::string(session.tool) + ", cut short", "", write_game_files,
                 first_lines(session, session.lines.size() / 2));
  }
}

void overlay() { write_file("FLIGHT.OVL", flight_file(0x2C800 + 0x100, 1)); }
void palette() { write_file("VGA.PAC", random_bytes(768, 2)); }
void design() { write_file("FLEET.KVD", random_bytes(kDesignSize, 3)); }
// No write bit for anyone: what Wine shows Windows as the read-only attribute.
void mark_read_only(const char* name) {
  fs::permissions(name, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

// Every refusal a tool can meet on both systems, as a player would pipe the answers in.
TEST(WindowsEndToEnd, EveryRefusalReadsTheSameAsOnLinux) {
  NEED_WINDOWS_PROGRAM();
  const struct {
    const char* what;
    std::function<void()> make;
    const char* answers;
  } cases[] = {
      {"workshop, no overlay", [] {}, "2\n\n5\n"},
      {"workshop, a directory", [] { fs::create_directory("Flight.Ovl"); }, "2\n\n5\n"},
      {"workshop, an overlay too short", [] { write_file("FLIGHT.OVL", random_bytes(1000, 4)); }, "2\n\n5\n"},
      {"workshop restore, no pristine copy", overlay, "2\n\n9\n\n5\n"},
      {"workshop restore, the pristine copy a directory",
       [] {
         overlay();
         fs::create_directory("FLIGHT.ORI");
       },
       "2\n\n9\n\n5\n"},
      {"spectrum, no palette", [] {}, "3\n\n5\n"},
      {"spectrum, a directory", [] { fs::create_directory("vga.pac"); }, "3\n\n5\n"},
      {"spectrum restore, no pristine copy", palette, "3\n\n5\n\n5\n"},
      {"records office, a directory", [] { fs::create_directory("MAREK.PLT"); }, "1\nmarek\n"},
      {"records office, no pilot here at all", [] {}, "1\nmarek\n"},
      {"records office, a mistyped name", [] { write_file("VOSS.PLT", pilot_bytes(0, 1, 4)); }, "1\nmarek\n"},
      {"records office, a path for a name", [] { write_file("VOSS.PLT", pilot_bytes(0, 1, 4)); }, "1\n..\\voss\n"},
      {"design save, no overlay", [] {}, "4\n2\n\n5\n"},
      {"design load, no overlay", design, "4\n1\n1\n\n5\n"},
      {"design load, a directory",
       [] {
         design();
         fs::create_directory("FLIGHT.OVL");
       },
       "4\n1\n1\n\n5\n"},
      {"design save, a directory for the overlay", [] { fs::create_directory("FLIGHT.OVL"); }, "4\n2\n\n5\n"},
      {"a file marked read-only in every tool",
       [] {
         overlay();
         palette();
         design();
         write_file("MAREK.PLT", pilot_bytes(0, 1, 7));
         for (const char* name : {"FLIGHT.OVL", "VGA.PAC", "FLEET.KVD", "MAREK.PLT"}) mark_read_only(name);
       },
       "2\n\n3\n\n4\n1\n1\n\n4\n2\nd\nfleet\n\n1\nmarek\n"},
      {"design save under names neither system may take", overlay,
       "4\n2\nd\ncon\n\n4\n2\nd\na:b\n\n4\n2\nd\nfleet.\n\n4\n2\nd\nnul.x\n\n4\n2\nd\na*\n\n4\n2\nd\n..\\up\n\n5\n"},
      {"design save over a design there, in other letters",
       [] {
         overlay();
         design();
       },
       "4\n2\nnew fleet\nfleet\n4\n3\n5\n"},
  };
  for (const auto& c : cases) expect_alike(c.what, "", c.make, c.answers);
}

// The command line's own runs: the report, the pristine copies made and refused, the help.
TEST(WindowsEndToEnd, TheCommandLineGivesTheSameBytesAndFilesAsOnLinux) {
  NEED_WINDOWS_PROGRAM();
  const struct {
    const char* what;
    const char* args;
    std::function<void()> make;
  } cases[] = {
      {"the report", "--report --all-colours", write_game_files},
      {"the report of a directory without game files", "--report", [] {}},
      {"the pristine copies made", "--backup",
       [] {
         overlay();
         palette();
       }},
      {"the pristine copies there already, and in the way", "--backup",
       [] {
         write_game_files();
         fs::remove("VGA.ORI");
         fs::create_directory("VGA.ORI");
       }},
      {"the help", "--help", [] {}},
      {"a usage error", "--report spaceships", [] {}},
      {"another directory", "-C sub --report ships",
       [] {
         fs::create_directory("sub");
         fs::current_path("sub");
         overlay();
         fs::current_path("..");
       }},
  };
  for (const auto& c : cases) expect_alike(c.what, c.args, c.make, "");
}

// A game directory and a log named beyond ASCII, with letters of a Western Windows's ANSI
// code page and beyond it: the program's manifest makes UTF-8 its code page, so each name
// reaches it whole. It works in that directory and writes the log there, and knows a game
// file by a path of such names, as the Linux program does. Wine reads its Unix command line
// in the locale's character set, so a UTF-8 one is set for it.
TEST(WindowsEndToEnd, NamesBeyondAsciiOnTheCommandLineNameTheirFiles) {
  NEED_WINDOWS_PROGRAM();
  const auto visit = std::find_if(tool_sessions().begin(), tool_sessions().end(),
                                  [](const ToolSession& t) { return std::string(t.tool) == "the design library"; });
  ASSERT_NE(visit, tool_sessions().end());
  const struct {
    const char* what;
    std::string directory, log;
    int status;
  } cases[] = {
      {"letters of the code page", "Spiele/X-Wing Ä", "sitzung-ä.log", 0},
      {"letters beyond it", "Игры/X-Wing Ω", "сеанс-ω.log", 0},
      {"a log in the place of a game file", "Игры/X-Wing Ω", "../X-Wing Ω/flight.ovl", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string args = "-C '" + c.directory + "' --log '" + c.log + "'";
    const auto make = [&] {
      const fs::path top = fs::current_path();
      fs::create_directories(c.directory);
      fs::current_path(c.directory);
      write_game_files();
      fs::current_path(top);
    };
    const std::string answers = first_lines(*visit, visit->lines.size());
    const auto linux_run = run_in(kestrane_binary(), args, make, answers, c.directory);
    const auto windows_run =
        run_in(wine_env() + " LC_ALL=C.UTF-8 wine '" + windows_binary() + "'", args, make, answers, c.directory);
    EXPECT_EQ(linux_run.status, c.status) << linux_run.err;
    EXPECT_EQ(windows_run.status, linux_run.status);
    EXPECT_TRUE(same_text(linux_run.out, windows_run.out)) << "standard output";
    EXPECT_TRUE(same_text(linux_run.err, windows_run.err)) << "standard error";
    EXPECT_TRUE(same_state(linux_run.files, windows_run.files));
    if (c.status == 0) {
      EXPECT_FALSE(windows_run.files.count(c.log) == 0 || windows_run.files.at(c.log).empty()) << "no log " << c.log;
      EXPECT_EQ(windows_run.files.count("fleet2.kvd"), 1U) << "the design was not saved in " << c.directory;
    }
  }
}

// Wine draws a console by its own timer and may be slow on a busy machine: what a console
// test waits for gets long enough for that, and the pane's text when it does not come.
constexpr int kWineWait = 20000;

// The Windows console under Wine in a terminal: Wine's console draws its cells on the
// terminal, so the colours are the console's own attributes, shown by the terminal.
TEST(WindowsEndToEnd, TheMainMenuInAConsoleWithItsColoursEchoAndExit) {
  NEED_WINDOWS_PROGRAM();
  GameDir dir;
  TmuxSession tmux(dir.path());
  const std::string same_modes = tmux.run_guarded(wine_env() + " wine '" + windows_binary() + "'");
  ASSERT_TRUE(tmux.wait_for("(5) Exit.", 30000)) << tmux.text();
  tmux.settle();
  EXPECT_EQ(tmux.row_text(1), std::string(78, '*'));
  // A console has no blinking: the stars' colours shown steady.
  std::string stars;
  for (int i = 0; i < 26; ++i) stars += "4f1";
  EXPECT_EQ(tmux.row_colors(1), stars);
  EXPECT_EQ(tmux.row_text(3), std::string(29, ' ') + "Kestrane");
  EXPECT_EQ(tmux.row_colors(3), in('d', tmux.row_text(3)));
  EXPECT_EQ(tmux.row_text(11), "  NOTICE:  This version is for use with the TOD disk 'Imperial Pursuit'");
  EXPECT_EQ(tmux.row_colors(11), in('f', tmux.row_text(11)));
  EXPECT_EQ(tmux.row_colors(18), in('3', tmux.row_text(18)));

  tmux.type("6");
  ASSERT_TRUE(tmux.wait_for(">>6", kWineWait)) << tmux.text();
  tmux.enter();
  ASSERT_TRUE(tmux.wait_for("Outside of limits!  Enter again.", kWineWait)) << tmux.text();
  EXPECT_EQ(tmux.row_text(20), std::string(33, ' ') + ">>6");
  tmux.enter();
  tmux.settle();
  EXPECT_EQ(tmux.row_text(20), std::string(33, ' ') + ">>");
  EXPECT_EQ(tmux.row_text(21), "");

  tmux.line("5");
  ASSERT_TRUE(tmux.wait_for("EXIT=0", 10000)) << tmux.text();
  EXPECT_NE(tmux.text().find("May the Force Be With You!"), std::string::npos);
  tmux.line(same_modes);
  EXPECT_TRUE(tmux.wait_for("TTY-SAME"));
  tmux.line("echo usable");
  EXPECT_TRUE(tmux.wait_for("\nusable"));
}

// Ctrl-C at a question: the program ends as a console program ends on Ctrl-C
// (STATUS_CONTROL_C_EXIT, of which a Unix shell sees the low byte, 0x3A), the terminal as it
// was, and the answer accepted before it written.
TEST(WindowsEndToEnd, CtrlCAtAQuestionEndsItWithTheAnswersBeforeItKept) {
  NEED_WINDOWS_PROGRAM();
  GameDir dir;
  const Bytes before = flight_file(0x2C800, 21);
  write_file("FLIGHT.OVL", before);
  TmuxSession tmux(dir.path());
  // Run from the pane's own shell, which waits out the Ctrl-C that the terminal sends it too
  // and goes on with the line; the terminal's modes noted before and after, beside the directory.
  const std::string modes = dir.path() + ".tty";
  tmux.line("stty -g > '" + modes + ".before'; " + wine_env() + " wine '" + windows_binary() +
            "'; echo EXI''T=$?; stty -g > '" + modes + ".after'");
  ASSERT_TRUE(tmux.wait_for("(5) Exit.", 30000)) << tmux.text();
  // The ship workshop, the X-wing's weapons, its laser colour answered: a byte written.
  tmux.line("2");
  ASSERT_TRUE(tmux.wait_for("ENTER", kWineWait)) << tmux.text();
  tmux.enter();
  ASSERT_TRUE(tmux.wait_for("(10) Exit", kWineWait)) << tmux.text();
  for (const char* answer : {"1", "n", "y"}) {
    tmux.line(answer);
    tmux.settle();
  }
  ASSERT_TRUE(tmux.wait_for("Enter the color of Laser desired", kWineWait)) << tmux.text();
  tmux.line("2");
  ASSERT_TRUE(tmux.wait_for("Enter the type of Missile Launcher desired", kWineWait)) << tmux.text();
  const Bytes after_answer = read_file("FLIGHT.OVL");
  EXPECT_FALSE(same_bytes(before, after_answer)) << "the answer was not written";
  tmux.press("C-c");
  ASSERT_TRUE(tmux.wait_for("EXIT=" + std::to_string(0xC000013A & 0xFF), 10000)) << tmux.text();
  EXPECT_TRUE(tmux.wait_for("$"));
  EXPECT_EQ(slurp(modes + ".before"), slurp(modes + ".after")) << "the terminal's modes changed";
  EXPECT_FALSE(slurp(modes + ".before").empty());
  EXPECT_TRUE(same_bytes(after_answer, read_file("FLIGHT.OVL")));
  fs::remove(modes + ".before");
  fs::remove(modes + ".after");
}

// The Windows face's own unit tests need a console, which Wine gives a program started in a
// terminal: they run here, in one, and none may be skipped for want of it.
TEST(WindowsEndToEnd, TheConsoleFacesUnitTestsPassInAConsole) {
  NEED_WINDOWS_PROGRAM();
  const std::string tests = kWindowsBuild + "/console/console_tests.exe";
  if (!fs::exists(tests)) GTEST_SKIP() << "no " << tests << ": make windows builds it";
  GameDir dir;
  TmuxSession tmux(dir.path());
  const std::string log = dir.path() + "/console_tests.log";
  // The quotes keep the command line itself from reading as its result.
  tmux.line(wine_env() + " wine '" + tests + "' --gtest_filter='WindowsConsoleTest.*:HandleKeysTest.*' > '" + log +
            "' 2>&1; echo EXI''T=$?");
  ASSERT_TRUE(tmux.wait_for("EXIT=", 60000));
  const std::string out = slurp(log);
  EXPECT_TRUE(tmux.wait_for("EXIT=0", 100)) << tmux.text() << out;
  EXPECT_NE(out.find("[  PASSED  ]"), std::string::npos) << out;
  EXPECT_EQ(out.find("[  SKIPPED ]"), std::string::npos) << out;
  EXPECT_EQ(out.find("FAILED"), std::string::npos) << out;
}

}  // namespace
}  // namespace kestrane::testing
