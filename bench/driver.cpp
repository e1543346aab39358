#include "bench/driver.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "console/console.h"
#include "console/display.h"
#include "console/input.h"
#include "console/terminal_posix.h"
#include "shell/main_menu.h"
#include "testing/pipe.h"
#include "testing/run_tool.h"
#include "testing/test_console.h"

namespace kestrane::bench {

namespace {

// Each read of a key is just after the face presented the screen: what the pipe holds
// then is that frame.
class FrameKeys : public testing::StringKeys {
 public:
  FrameKeys(std::string_view keys, int from, const Screen& screen, std::vector<Frame>& frames)
      : from_(from), screen_(screen), frames_(frames) {
    type(keys);
  }
  std::optional<int> read_key() override {
    frames_.push_back({testing::drain(from_), screen_});
    return StringKeys::read_key();
  }

 private:
  int from_;
  const Screen& screen_;
  std::vector<Frame>& frames_;
};

}  // namespace

bool record_frames(const std::string& keys, std::vector<Frame>* frames, std::string* err) {
  int fds[2];
  if (::pipe(fds) != 0) {
    *err = "no pipe for the face's output";
    return false;
  }
  // Room for the largest frame, so the face never waits on a full pipe.
  ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  frames->clear();
  {
    Screen screen;
    PosixTerminal term(fds[0], fds[1], /*raw_input=*/false);
    testing::drain(fds[0]);  // the set-up before the first frame
    FrameKeys script(keys, fds[0], screen, *frames);
    Input input(script, screen, term);
    Console con(screen, input);
    try {
      run_main_menu(con);
    } catch (const InputEnded&) {
      // The keys ran out: the last frame is recorded.
    }
  }
  ::close(fds[0]);
  ::close(fds[1]);
  return true;
}

bool run_in_process(const std::string& keys, std::vector<files::WriteRecord>* writes, std::string* err) {
  const testing::ToolRun run = testing::run_tool(keys, run_main_menu);
  *writes = run.writes;
  if (run.waiting || !run.all_read) {
    *err = run.waiting ? "the session was still asking when its answers ran out"
                       : "the session ended before its last answer";
    return false;
  }
  return true;
}

}  // namespace kestrane::bench
