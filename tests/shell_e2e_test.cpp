// The built program in a real 80x25 terminal, and through a pipe.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/screen_rows.h"
#include "testing/test_console.h"
#include "tests/tmux_session.h"

namespace kestrane::testing {
namespace {

TEST(ShellEndToEnd, MainMenuOutOfRangeAndExitInARealTerminal) {
  GameDir dir;
  TmuxSession tmux(dir.path());
  std::string same_modes = tmux.run_guarded(kestrane_binary());
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.settle();

  EXPECT_EQ(tmux.row_text(1), std::string(78, '*'));
  EXPECT_EQ(tmux.row_colors(1), star_colors());
  EXPECT_EQ(tmux.row_text(3), std::string(29, ' ') + "Kestrane");
  EXPECT_EQ(tmux.row_colors(3), in('d', tmux.row_text(3)));
  EXPECT_EQ(tmux.row_colors(8), in('4', tmux.row_text(8)));
  EXPECT_EQ(tmux.row_text(11), "  NOTICE:  This version is for use with the TOD disk 'Imperial Pursuit'");
  EXPECT_EQ(tmux.row_colors(11), in('f', tmux.row_text(11)));
  EXPECT_EQ(tmux.row_text(18), std::string(25, ' ') + "(4) Module Manager.");
  EXPECT_EQ(tmux.row_colors(18), in('3', tmux.row_text(18)));
  EXPECT_EQ(tmux.row_text(20), std::string(33, ' ') + ">>");

  tmux.line("6");
  ASSERT_TRUE(tmux.wait_for("(press the ENTER key to continue...)"));
  EXPECT_EQ(tmux.row_text(20), std::string(33, ' ') + ">>6");
  EXPECT_EQ(tmux.row_text(21), "Outside of limits!  Enter again.");
  tmux.enter();
  // The Exit's echo comes only after the Enter was taken and the menu drawn again.
  ASSERT_TRUE(tmux.type_marker("5"));
  EXPECT_EQ(tmux.row_text(20), std::string(33, ' ') + ">>5");
  EXPECT_EQ(tmux.row_text(21), "") << "the message is gone";

  tmux.enter();
  ASSERT_TRUE(tmux.wait_for("EXIT=0"));
  EXPECT_EQ(tmux.row_text(3), std::string(23, ' ') + "May the Force Be With You!");
  EXPECT_EQ(tmux.row_colors(3), in('P', tmux.row_text(3)));
  EXPECT_EQ(tmux.row_text(8), "EXIT=0");

  // The terminal is as it was found: same modes, and a shell that answers.
  tmux.line(same_modes);
  EXPECT_TRUE(tmux.wait_for("TTY-SAME"));
  tmux.line("echo usable");
  EXPECT_TRUE(tmux.wait_for("\nusable"));
}

TEST(ShellEndToEnd, CtrlZStopsAndFgRedrawsTheScreen) {
  GameDir dir;
  TmuxSession tmux(dir.path());
  tmux.line(kestrane_binary());
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.type("\x1a");
  ASSERT_TRUE(tmux.wait_for("Stopped"));
  tmux.line("clear; fg");
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.settle();
  EXPECT_EQ(tmux.row_text(1), std::string(78, '*'));
  EXPECT_EQ(tmux.row_text(3), std::string(29, ' ') + "Kestrane");
  tmux.line("5");
  EXPECT_TRUE(tmux.wait_for("May the Force Be With You!"));
}

TEST(ShellEndToEnd, ASmallTerminalIsToldSoAndRedrawnWhenBigEnough) {
  GameDir dir;
  TmuxSession tmux(dir.path());
  tmux.line(kestrane_binary());
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.resize(60, 20);
  ASSERT_TRUE(tmux.wait_for("at least 80x24 characters."));
  EXPECT_TRUE(tmux.wait_for("This one is 60x20."));
  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  // A key's echo comes after whatever the program drew for the sizes before it.
  ASSERT_TRUE(tmux.type_marker("5"));
  EXPECT_EQ(tmux.row_text(1), std::string(78, '*'));
  EXPECT_EQ(tmux.row_text(20), std::string(33, ' ') + ">>5");
  EXPECT_EQ(tmux.text().find("at least 80x24"), std::string::npos);
}

// Keys typed while the window is too small to show the screen are not answers: the
// program reads them and drops them, and waits on where it was, still running, until
// the window is large enough; then the same answer counts.
TEST(ShellEndToEnd, KeysTypedAtTheSizeNoticeAreNotTakenAsAnswers) {
  GameDir dir;
  TmuxSession tmux(dir.path());
  tmux.line(kestrane_binary() + "; echo \"EXIT=$?\"");
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  int pid = tmux.pid_of("kestrane");
  ASSERT_GT(pid, 0);
  tmux.resize(80, 20);
  ASSERT_TRUE(tmux.wait_for("at least 80x24 characters."));
  long before = bytes_read(pid);
  ASSERT_GE(before, 0);
  tmux.line("5");
  // Both keys read: nothing on the pane shows it, the count of bytes read does.
  auto read_since = [&] {
    long now = bytes_read(pid);
    return now < 0 ? -1 : now - before;
  };
  for (int i = 0; i < 150 && read_since() >= 0 && read_since() < 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  ASSERT_EQ(tmux.pid_of("kestrane"), pid) << "the program ended: the keys were taken as an answer";
  ASSERT_GE(read_since(), 2);

  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  // The same answer typed again is echoed alone, after the redraw: the keys before it
  // left nothing behind, and the program is still at the menu to read it.
  ASSERT_TRUE(tmux.type_marker("5"));
  EXPECT_EQ(tmux.row_text(20), std::string(33, ' ') + ">>5") << "only the answer typed now";
  EXPECT_EQ(tmux.pid_of("kestrane"), pid);
  EXPECT_EQ(tmux.text().find("May the Force"), std::string::npos);
  tmux.enter();
  EXPECT_TRUE(tmux.wait_for("EXIT=0"));
  EXPECT_TRUE(tmux.wait_for("May the Force Be With You!"));
}

// Answers piped in are taken while the window is too small: they were not typed at a
// screen out of sight. Here they load a design into the overlay, and the input ends.
TEST(ShellEndToEnd, AnswersPipedInAreTakenWhileTheSizeNoticeIsUp) {
  GameDir dir;
  const Bytes overlay = flight_file(0x2C800 + 16, 5);
  const Bytes design = random_bytes(kDesignSize, 6);
  write_file("FLIGHT.OVL", overlay);
  write_file("FLEET.KVD", design);
  TmuxSession tmux(dir.path());
  tmux.resize(80, 20);
  tmux.line("printf '4\\n1\\n1\\n' | " + kestrane_binary() + "; echo \"EXIT=$?\"");
  ASSERT_TRUE(tmux.wait_for("EXIT=0"));
  EXPECT_NE(tmux.text().find("This one is 80x20."), std::string::npos);
  Bytes expected = overlay;
  std::copy(design.begin(), design.begin() + kDesignTableSize, expected.begin() + 0x2B920);
  EXPECT_TRUE(same_bytes(expected, read_file("FLIGHT.OVL")));
}

// Every way a run can end early gives the terminal back: modes, line wrap, cursor.
TEST(ShellEndToEnd, EveryWayOutGivesTheTerminalBack) {
  const struct {
    const char* how;
    const char* keys;    // typed at the main menu, or
    const char* signal;  // sent to the program
    const char* exit;
  } ways[] = {
      {"end of input (Ctrl-D)", "\x04", nullptr, "EXIT=0"},
      {"Ctrl-C", "\x03", nullptr, "EXIT=130"},
      {"SIGTERM", nullptr, "TERM", "EXIT=143"},
      {"SIGHUP", nullptr, "HUP", "EXIT=129"},
      {"SIGQUIT", nullptr, "QUIT", "EXIT=131"},
      {"a crash (SIGSEGV)", nullptr, "SEGV", "EXIT=139"},
  };
  for (const auto& w : ways) {
    GameDir dir;
    TmuxSession tmux(dir.path());
    std::string same_modes = tmux.run_guarded(kestrane_binary());
    ASSERT_TRUE(tmux.wait_for("(5) Exit.")) << w.how;
    if (w.keys) {
      tmux.type(w.keys);
    } else {
      int pid = tmux.pid_of("kestrane");
      ASSERT_GT(pid, 0) << w.how;
      ASSERT_EQ(std::system(("kill -" + std::string(w.signal) + " " + std::to_string(pid)).c_str()), 0);
    }
    ASSERT_TRUE(tmux.wait_for(w.exit)) << w.how;
    tmux.line(same_modes);
    EXPECT_TRUE(tmux.wait_for("TTY-SAME")) << w.how;
    EXPECT_TRUE(tmux.line_wrap_on()) << w.how;
    EXPECT_TRUE(tmux.cursor_shown()) << w.how;
  }
}

TEST(ShellEndToEnd, AnswersPipedToATerminalAndASignalStillGiveTheTerminalBack) {
  GameDir dir;
  TmuxSession tmux(dir.path());
  tmux.line("(sleep 30; echo 5) | " + kestrane_binary() + "; echo EXIT=$?");
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  EXPECT_FALSE(tmux.line_wrap_on()) << "the face turns line wrap off while it draws";
  int pid = tmux.pid_of("kestrane");
  ASSERT_GT(pid, 0);
  ASSERT_EQ(std::system(("kill -TERM " + std::to_string(pid)).c_str()), 0);
  int writer = tmux.pid_of("sleep");  // the pipe's writer
  ASSERT_GT(writer, 0);
  ASSERT_EQ(std::system(("kill " + std::to_string(writer)).c_str()), 0);
  ASSERT_TRUE(tmux.wait_for("EXIT=143"));
  EXPECT_TRUE(tmux.line_wrap_on());
  EXPECT_TRUE(tmux.cursor_shown());
}

TEST(ShellEndToEnd, TheShellPromptComesBelowTheLastTextWhenTheInputEnds) {
  GameDir dir;
  TmuxSession tmux(dir.path());
  tmux.run_guarded(kestrane_binary());
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.type("\x04");  // Ctrl-D at the main menu's arrow
  ASSERT_TRUE(tmux.wait_for("EXIT=0"));
  EXPECT_EQ(tmux.row_text(20), std::string(33, ' ') + ">>");
  EXPECT_EQ(tmux.row_text(21), "EXIT=0");
}

std::string piped_run(const std::string& answers, int* code) {
  std::string command = "printf '" + answers + "' | " + kestrane_binary();
  FILE* p = ::popen(command.c_str(), "r");
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  *code = WEXITSTATUS(::pclose(p));
  return out;
}

TEST(ShellEndToEnd, APipedRunLogsTheDialogueAsPlainText) {
  GameDir dir;
  int code = -1;
  std::string log = piped_run("0\\n\\n5\\n", &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(log.find('\x1b'), std::string::npos) << "no escape sequences";
  EXPECT_NE(log.find("                                 >>0\nOutside of limits!  Enter again.\n\n"
                     " (press the ENTER key to continue...)\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(">>5\n\n\n                       May the Force Be With You!\n\n\n\n\n"), std::string::npos) << log;
}

TEST(ShellEndToEnd, AnInputThatEndsAtAPromptEndsTheRun) {
  GameDir dir;
  int code = -1;
  std::string log = piped_run("9\\n", &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(log.find("May the Force"), std::string::npos);
}

// A script can tell that it was cut short inside a tool: one line on standard error,
// the exit code still 0. Ending at the main menu, or by its Exit, is a normal end.
TEST(ShellEndToEnd, AnInputCutShortInsideAToolIsSaidOnStandardError) {
  const std::string kCutShort = "kestrane: the input ended at a prompt; the answers before it were kept.\n";
  const struct {
    const char* answers;  // as printf takes them
    bool cut_short;
  } cases[] = {
      {"", false},                                    // at the main menu
      {"5\\n", false},                                // Exit
      {"0\\n", false},                                // at the main menu's own pause after a refusal
      {"0\\n\\n", false},  {"1\\nnobody\\n", false},  // no such pilot: the records office ends the run itself
      {"1\\n", true},                                 // at the last name
      {"2\\n", true},                                 // at the workshop's word on the missing overlay
      {"3\\n", true},      {"4\\n", true},            // at the design library's options
      {"4\\n3\\n", false},                            // back at the main menu
  };
  for (const auto& c : cases) {
    GameDir dir;
    std::string command = "printf '" + std::string(c.answers) + "' | " + kestrane_binary() + " >out.txt 2>err.txt";
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.answers;
    const Bytes err = read_file("err.txt");
    EXPECT_EQ(std::string(err.begin(), err.end()), c.cut_short ? kCutShort : "") << c.answers;
    EXPECT_FALSE(read_file("out.txt").empty()) << c.answers;
  }
}

}  // namespace
}  // namespace kestrane::testing
