// The input may end at any prompt of any tool: the program ends there at once, with
// exit code 0, its files closed, and the game files holding every answer accepted so
// far and nothing else.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "console/console.h"
#include "shell/main_menu.h"
#include "testing/test_console.h"
#include "tests/tmux_session.h"
#include "tests/tool_sessions.h"

namespace kestrane::testing {
namespace {

int open_descriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// The built program with `keys` piped in, in the current directory; its exit status.
int run_binary(const std::string& keys) {
  // The keys beside the game directory, not in it.
  TempDir inputs;
  std::string err;
  if (!inputs.make("kestrane-input-", &err)) return -1;
  const std::string input = inputs.path() + "/keys";
  if (!write_file(input, Bytes(keys.begin(), keys.end()))) return -1;
  int status = std::system(("timeout 10 " + kestrane_binary() + " < " + input + " > /dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(EndOfInputEndToEnd, EveryToolEndsAtOnceAtEachPromptWithEveryAcceptedAnswerKept) {
  for (const ToolSession& session : tool_sessions()) {
    Replay whole;
    DirState start;
    {
      GameDir dir;
      write_game_files();
      start = dir_state();
      whole = replay(session);
    }
    // The session must really reach the end of its tool and make its changes.
    ASSERT_EQ(whole.at.size(), session.lines.size() + 1) << session.tool << ": the script went astray";
    for (const std::string& name : session.changes) {
      ASSERT_TRUE(whole.at.back().count(name)) << session.tool << ": " << name << " was not made";
      EXPECT_NE(start[name], whole.at.back().at(name)) << session.tool << ": " << name << " is unchanged";
    }

    for (std::size_t k = 0; k <= session.lines.size(); ++k) {
      std::string keys = first_lines(session, k);
      SCOPED_TRACE(std::string(session.tool) + ", the input ending after line " + std::to_string(k));
      {
        GameDir dir;
        write_game_files();
        int before = open_descriptors();
        TestConsole t(keys);
        bool ended = false;
        try {
          run_main_menu(t.con());
        } catch (const InputEnded&) {
          ended = true;
        }
        EXPECT_EQ(ended, k < session.lines.size() || whole.input_ended);
        EXPECT_EQ(open_descriptors(), before) << "a file was left open";
        EXPECT_TRUE(same_state(whole.at[k], dir_state()));
      }
      {
        GameDir dir;
        write_game_files();
        EXPECT_EQ(run_binary(keys), 0);
        EXPECT_TRUE(same_state(whole.at[k], dir_state()));
      }
    }
  }
}

}  // namespace
}  // namespace kestrane::testing
