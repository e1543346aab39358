// Whatever a cell holds, neither face sends it to the terminal or the log raw: no
// control byte but CR, LF and the escape sequences the face writes itself, and only
// well-formed UTF-8 without C1 controls (or plain ASCII when the locale is not UTF-8).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/console/plain_display.h"
#include "shell/console/terminal_posix.h"

namespace kestrane {
namespace {

// The first thing in `out` that a terminal would take as a control, or "" if none.
std::string raw_control(const std::string& out, bool utf8) {
  auto at = [&](std::size_t i) {
    char what[40];
    std::snprintf(what, sizeof what, "byte 0x%02X at %zu", static_cast<unsigned char>(out[i]), i);
    return std::string(what);
  };
  for (std::size_t i = 0; i < out.size();) {
    unsigned char b = static_cast<unsigned char>(out[i]);
    if (b == 0x1B) {  // only CSI sequences: ESC [ parameters final
      std::size_t j = i + 1;
      if (j >= out.size() || out[j] != '[') return "a bare escape: " + at(i);
      ++j;
      while (j < out.size() && ((out[j] >= '0' && out[j] <= '9') || out[j] == ';' || out[j] == '?')) ++j;
      if (j >= out.size() || out[j] < 0x40 || out[j] > 0x7E) return "an unfinished sequence: " + at(i);
      i = j + 1;
    } else if (b == '\r' || b == '\n' || (b >= 0x20 && b < 0x7F)) {
      ++i;
    } else if (b < 0x80 || !utf8) {
      return at(i);
    } else {
      int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
      if (len == 0 || i + len > out.size()) return "bad UTF-8: " + at(i);
      unsigned cp = b & (0x7F >> len);
      for (int k = 1; k < len; ++k) {
        unsigned char c = static_cast<unsigned char>(out[i + k]);
        if ((c & 0xC0) != 0x80) return "bad UTF-8: " + at(i);
        cp = cp << 6 | (c & 0x3F);
      }
      if (cp >= 0x80 && cp < 0xA0) return "a C1 control: " + at(i);
      i += static_cast<std::size_t>(len);
    }
  }
  return "";
}

// A screen whose cells hold every byte value, in every colour.
Screen every_byte() {
  Screen s;
  for (int b = 0; b < 256; ++b) {
    s.gotoxy(b % 64 + 1, b / 64 + 1);
    s.textcolor(b % 16 + (b % 3 == 0 ? 128 : 0));
    s.cputs(" ");
    s.gotoxy(b % 64 + 1, b / 64 + 1);
    s.echo_char(static_cast<unsigned char>(b));
  }
  return s;
}

std::string drain(int fd) {
  std::string out;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

TEST(FaceOutputTest, TheTerminalFaceSendsNoCellRaw) {
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    ::setenv("LC_ALL", locale, 1);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
    std::string out;
    {
      PosixTerminal term(fds[0], fds[1], /*raw_input=*/false);
      Screen s = every_byte();
      term.present(s);
      term.finish(s);
      out = drain(fds[0]);
    }
    ::close(fds[0]);
    ::close(fds[1]);
    ::unsetenv("LC_ALL");
    EXPECT_GT(out.size(), 256u);
    EXPECT_EQ(raw_control(out, std::string(locale) != "C"), "");
  }
}

TEST(FaceOutputTest, ThePlainFaceLogsNoCellRaw) {
  std::string out;
  PlainDisplay plain([&](std::string_view t) { out.append(t); });
  Screen s;
  s.set_listener(&plain);
  for (int b = 0; b < 256; ++b) {
    s.gotoxy(b % 64 + 1, b / 64 + 1);
    s.echo_char(static_cast<unsigned char>(b));
  }
  plain.finish(s);
  EXPECT_GT(out.size(), 256u);
  EXPECT_EQ(raw_control(out, true), "");
}

}  // namespace
}  // namespace kestrane
