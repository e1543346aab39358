#include "console/terminal_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "testing/pipe.h"

namespace kestrane {
namespace {

using testing::drain;

// A pipe for the face to write into, large enough for any frame.
struct FacePipe {
  int fds[2] = {-1, -1};
  FacePipe() {
    EXPECT_EQ(::pipe(fds), 0);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
  }
  ~FacePipe() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  std::string read() { return drain(fds[0]); }
};

// Sets LC_ALL for one test, and gives back what it was.
class Locale {
 public:
  explicit Locale(const char* value) {
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    ::setenv("LC_ALL", value, 1);
  }
  ~Locale() {
    if (old_)
      ::setenv("LC_ALL", old_->c_str(), 1);
    else
      ::unsetenv("LC_ALL");
  }

 private:
  std::optional<std::string> old_;
};

TEST(PosixTerminalTest, SendsOnlyWhatChangedSinceTheLastFrame) {
  Locale utf8("C.UTF-8");
  FacePipe pipe;
  {
    PosixTerminal term(pipe.fds[0], pipe.fds[1], /*raw_input=*/false);
    Screen s;
    s.textcolor(PcColor::kYellow);
    s.cputs("hello");
    term.present(s);
    EXPECT_EQ(pipe.read(), "\x1b[?25l\x1b[?7l\x1b[0;93;40m\x1b[2J\x1b[Hhello\x1b[?25h");

    term.present(s);
    EXPECT_EQ(pipe.read(), "");  // nothing changed, nothing sent

    s.gotoxy(40, 10);
    s.textcolor(PcColor::kRed);
    s.cputs("X");
    term.present(s);
    EXPECT_EQ(pipe.read(), "\x1b[10;40H\x1b[31mX");
    term.finish(s);
  }
}

// The face asks the renderer for UTF-8 when the locale says so, and for ASCII stand-ins otherwise.
TEST(PosixTerminalTest, PcCharactersGoAsTheLocaleAsks) {
  const struct {
    const char* locale;
    const char* sent;
  } cases[] = {{"C.UTF-8", "\xe2\x96\x88"}, {"en_GB.utf8", "\xe2\x96\x88"}, {"C", "?"}};
  for (const auto& c : cases) {
    Locale chosen(c.locale);
    FacePipe pipe;
    PosixTerminal term(pipe.fds[0], pipe.fds[1], /*raw_input=*/false);
    Screen s;
    term.present(s);
    pipe.read();
    s.echo_char(0xDB);
    term.present(s);
    EXPECT_EQ(pipe.read(), c.sent) << c.locale;
    term.finish(s);
  }
}

// A pseudo-terminal of a chosen size: the face works on its slave side, the test types
// and reads on the master side.
class Pty {
 public:
  Pty(int cols, int rows) {
    winsize ws = size(cols, rows);
    EXPECT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, &ws), 0);
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~Pty() {
    hang_up();
    ::close(slave_);
  }
  int slave() const { return slave_; }
  void resize(int cols, int rows) {
    winsize ws = size(cols, rows);
    ::ioctl(master_, TIOCSWINSZ, &ws);
  }
  void type(const char* keys) {
    EXPECT_EQ(::write(master_, keys, std::strlen(keys)), static_cast<ssize_t>(std::strlen(keys)));
  }
  /// What the face wrote since the last call.
  std::string read() { return master_ < 0 ? std::string() : drain(master_); }
  /// The keys typed that the face has not read yet.
  int unread() const {
    int n = -1;
    ::ioctl(slave_, FIONREAD, &n);
    return n;
  }
  /// The terminal is gone: a read on the slave side ends.
  void hang_up() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  static winsize size(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    return ws;
  }
  int master_ = -1, slave_ = -1;
};

// True once `done` holds, false after five seconds.
bool until(const std::function<bool()>& done) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Keys typed while the terminal shows the notice that it is too small are read and
// dropped: the wait for a key goes on until the window is large enough again, the screen
// is drawn again, and a key typed at it is the one taken.
TEST(PosixTerminalTest, KeysTypedAtTheSizeNoticeAreDropped) {
  Pty pty(80, 20);
  PosixTerminal term(pty.slave(), pty.slave(), /*raw_input=*/true);
  Screen s;
  s.cputs("Your answer? ");
  term.present(s);
  std::string shown;
  ASSERT_TRUE(until([&] { return (shown += pty.read()).find("This one is 80x20.") != std::string::npos; }));

  pty.type("5\r");
  ASSERT_TRUE(until([&] { return pty.unread() == 2; }));  // through the pty, waiting to be read
  bool redrawn = false;
  std::thread player([&] {
    // Once the face has read both keys, the window grows; the next key is typed at the
    // screen drawn again. If anything fails, the terminal hangs up and the wait ends.
    std::string after;
    redrawn = until([&] { return pty.unread() == 0; });
    pty.resize(80, 25);
    ::kill(::getpid(), SIGWINCH);
    redrawn = redrawn && until([&] { return (after += pty.read()).find("Your answer? ") != std::string::npos; });
    if (redrawn)
      pty.type("7");
    else
      pty.hang_up();
  });
  std::optional<int> key = term.keys().read_key();
  player.join();
  EXPECT_TRUE(redrawn);
  EXPECT_EQ(key, std::optional<int>('7'));
  term.finish(s);
}

// Answers from a pipe are taken while the terminal shows the notice: they were not typed
// at a screen out of sight.
TEST(PosixTerminalTest, AnswersFromAPipeAreTakenWhileTheNoticeIsUp) {
  Pty pty(80, 20);
  int answers[2];
  ASSERT_EQ(::pipe(answers), 0);
  {
    PosixTerminal term(answers[0], pty.slave(), /*raw_input=*/false);
    FdKeys keys(answers[0]);
    Screen s;
    s.cputs("Your answer? ");
    term.present(s);
    std::string shown;
    ASSERT_TRUE(until([&] { return (shown += pty.read()).find("This one is 80x20.") != std::string::npos; }));
    ASSERT_EQ(::write(answers[1], "5\n", 2), 2);
    EXPECT_EQ(keys.read_key(), std::optional<int>('5'));
    EXPECT_EQ(keys.read_key(), std::optional<int>(kEnter));
    term.finish(s);
  }
  ::close(answers[0]);
  ::close(answers[1]);
}

}  // namespace
}  // namespace kestrane
