#include "shell/console/terminal_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace kestrane {
namespace {

TEST(AnsiColorTest, PcColoursMapToTheTerminalsOwn) {
  struct Case {
    int pc;
    const char* sgr;
  } cases[] = {
      {1, "\x1b[0;34;40m"},  {2, "\x1b[0;32;40m"},  {3, "\x1b[0;36;40m"},  {4, "\x1b[0;31;40m"},
      {5, "\x1b[0;35;40m"},  {6, "\x1b[0;33;40m"},  {7, "\x1b[0;37;40m"},  {9, "\x1b[0;94;40m"},
      {12, "\x1b[0;91;40m"}, {13, "\x1b[0;95;40m"}, {14, "\x1b[0;93;40m"}, {15, "\x1b[0;97;40m"},
      {137, "\x1b[0;5;94;40m"}, {140, "\x1b[0;5;91;40m"},
  };
  for (const auto& c : cases) EXPECT_EQ(ansi_color(c.pc), c.sgr) << "colour " << c.pc;
}

std::string drain(int fd) {
  std::string out;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

TEST(PosixTerminalTest, SendsOnlyWhatChangedSinceTheLastFrame) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
  {
    PosixTerminal term(fds[0], fds[1], /*raw_input=*/false);
    Screen s;
    s.textcolor(14);
    s.cputs("hello");
    term.present(s);
    std::string first = drain(fds[0]);
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(first.find("\x1b[0;93;40mhello"), std::string::npos);

    term.present(s);
    EXPECT_EQ(drain(fds[0]), "");  // nothing changed, nothing sent

    s.gotoxy(40, 10);
    s.textcolor(4);
    s.cputs("X");
    term.present(s);
    std::string second = drain(fds[0]);
    EXPECT_EQ(second, "\x1b[?25l\x1b[10;40H\x1b[0;31;40mX\x1b[10;41H\x1b[?25h");
    term.finish(s);
  }
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace kestrane
