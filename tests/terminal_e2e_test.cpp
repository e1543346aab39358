// The terminal face in a real 80x25 terminal: screen after screen of a dialogue, the
// pane shows what the screen model holds, every row's text and colours.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "console/cp437.h"
#include "console/input.h"
#include "console/terminal_posix.h"
#include "shell/main_menu.h"
#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/random_screen.h"
#include "testing/test_console.h"
#include "tests/tmux_session.h"
#include "tests/tool_sessions.h"

namespace kestrane::testing {
namespace {

TEST(TerminalEndToEnd, EveryScreenOfADialogueIsShownAsTheScreenModelHoldsIt) {
  GameDir dir;
  write_file("FLIGHT.OVL", flight_file(0x2C800 + 0x40, 41));
  const struct {
    const char* line;  // typed, then Enter; none for the first screen
    const char* what;
  } steps[] = {
      {nullptr, "the main menu"},
      {"2", "the workshop's intro"},
      {"", "the ship menu"},
      {"11", "an answer outside the ship menu"},
      {"", "the ship menu drawn again"},
      {"1", "the X-Wing's factory question"},
      {"n", "the weapons question"},
      {"n", "the flight question"},
      {"n", "the defence question"},
      {"n", "the X-Wing ready to fly"},
      {"", "the main menu again"},
      {"9", "an answer outside the main menu"},
      {"", "the main menu once more"},
  };
  TmuxSession tmux(dir.path());
  tmux.line(kestrane_binary() + "; echo \"EXIT=$?\"");
  std::vector<std::string> typed;
  for (const auto& step : steps) {
    if (step.line) {
      tmux.line(step.line);
      typed.push_back(step.line);
    }
    Screen expected = model_after(typed);
    std::string want = screen_text(expected), shown;
    for (int i = 0; i < 150 && (shown = tmux.rows_text(kRows)) != want; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_EQ(shown, want) << step.what;
    for (int y = 1; y <= kRows; ++y)
      EXPECT_EQ(tmux.row_colors(y), row_colors(expected, y)) << step.what << ", row " << y;
  }
  tmux.line("5");
  EXPECT_TRUE(tmux.wait_for("EXIT=0"));
}

// The text a UTF-8 terminal shows for `s`, as TmuxSession::rows_text reads it.
std::string shown_text(const Screen& s) {
  std::string all;
  for (int y = 1; y <= kRows; ++y) {
    std::string line;
    for (int x = 1; x <= kColumns; ++x) line += glyph(s.cell(x, y).ch, true);
    line.erase(line.find_last_not_of(' ') + 1);
    all += line + "\n";
  }
  all.erase(all.find_last_not_of('\n') + 1);
  return all;
}

// Random screens drawn by the face, its bytes played into the pane by cat: at each
// checkpoint the pane shows the screen model, so every move and colour sequence the
// face uses means in a real terminal what the face takes it to mean.
TEST(TerminalEndToEnd, RandomFramesPlayedIntoARealTerminalShowTheScreen) {
  GameDir dir;
  ::setenv("LC_ALL", "C.UTF-8", 1);  // the pane's own locale: the PC characters go as UTF-8
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
  std::string sent;
  auto take = [&] {
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) sent.append(buf, static_cast<std::size_t>(n));
  };
  RandomScreen changes(7321, [](RandomScreen& r) {
    std::string t;
    for (int i = r.pick(1, 25); i > 0; --i) {
      int kind = r.pick(0, 9);
      if (kind < 6)
        t.push_back("abcXYZ019>=.*"[r.pick(0, 12)]);
      else if (kind < 8)
        t.push_back(' ');
      else if (kind == 8)
        t.push_back(static_cast<char>(r.pick(0xB0, 0xDF)));  // lines and blocks
      else
        t += "\n\r";
    }
    return t;
  });
  TmuxSession tmux(dir.path());
  {
    PosixTerminal term(fds[0], fds[1], /*raw_input=*/false);
    take();
    Screen s;
    int frame = 0;
    for (int checkpoint = 10; checkpoint <= 250; checkpoint += 10) {
      for (; frame < checkpoint; ++frame) {
        changes.change(s);
        term.present(s);
        take();
      }
      std::string name = "frames" + std::to_string(checkpoint);
      std::ofstream(name, std::ios::binary) << sent;
      tmux.type("\x03");  // ends the sleep of the checkpoint before
      tmux.line("cat " + name + "; sleep 60");
      std::string want = shown_text(s), shown;
      for (int i = 0; i < 150 && (shown = tmux.rows_text(kRows)) != want; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      ASSERT_EQ(shown, want) << "frame " << frame;
      for (int y = 1; y <= kRows; ++y)
        EXPECT_EQ(tmux.row_colors(y), row_colors(s, y)) << "frame " << frame << ", row " << y;
    }
    tmux.type("\x03");
  }
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace kestrane::testing
