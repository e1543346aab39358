#include "shell/console/terminal_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kestrane {
namespace {

std::string drain(int fd) {
  std::string out;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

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
    s.textcolor(14);
    s.cputs("hello");
    term.present(s);
    EXPECT_EQ(pipe.read(), "\x1b[?25l\x1b[?7l\x1b[0;93;40m\x1b[2J\x1b[Hhello\x1b[?25h");

    term.present(s);
    EXPECT_EQ(pipe.read(), "");  // nothing changed, nothing sent

    s.gotoxy(40, 10);
    s.textcolor(4);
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

}  // namespace
}  // namespace kestrane
