#include "bench/driver.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "console/console.h"
#include "console/display.h"
#include "console/input.h"
#include "console/terminal_posix.h"
#include "shell/main_menu.h"

namespace kestrane::bench {

namespace {

std::string drain(int fd) {
  std::string out;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

// Each read of a key is just after the face presented the screen: what the pipe holds
// then is that frame.
class FrameKeys : public ScriptKeys {
 public:
  FrameKeys(std::string keys, int from, const Screen& screen, std::vector<Frame>& frames)
      : ScriptKeys(std::move(keys)), from_(from), screen_(screen), frames_(frames) {}
  std::optional<int> read_key() override {
    frames_.push_back({drain(from_), screen_});
    return ScriptKeys::read_key();
  }

 private:
  int from_;
  const Screen& screen_;
  std::vector<Frame>& frames_;
};

}  // namespace

std::optional<int> ScriptKeys::read_key() {
  while (pos_ < keys_.size())
    if (auto key = bytes_.push(static_cast<unsigned char>(keys_[pos_++]))) return key;
  return std::nullopt;
}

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
    drain(fds[0]);  // the set-up before the first frame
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
  writes->clear();
  Screen screen;
  NullDisplay display;
  ScriptKeys script(keys);
  Input input(script, screen, display);
  Console con(screen, input);
  files::record_writes_for_testing(writes);
  bool ended = false;
  try {
    run_main_menu(con);
    ended = true;
  } catch (const InputEnded&) {
  }
  files::record_writes_for_testing(nullptr);
  if (!ended || !script.all_read()) {
    *err = ended ? "the session ended before its last answer" : "the session was still asking when its answers ran out";
    return false;
  }
  return true;
}

}  // namespace kestrane::bench
