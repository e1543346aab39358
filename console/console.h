#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "console/input.h"
#include "console/screen.h"

namespace kestrane {

/// What every dialogue writes to and reads from: the screen model and standard input.
class Console {
 public:
  Console(Screen& screen, Input& input) : screen_(screen), input_(input) {}

  Screen& screen() { return screen_; }
  Input& input() { return input_; }

  void clrscr() { screen_.clrscr(); }
  void textcolor(PcColor color) { screen_.textcolor(color); }
  void gotoxy(int x, int y) { screen_.gotoxy(x, y); }
  int wherex() const { return screen_.wherex(); }
  int wherey() const { return screen_.wherey(); }
  void window(int left, int top, int right, int bottom) { screen_.window(left, top, right, bottom); }
  void textmode() { screen_.textmode(); }
  void clreol() { screen_.clreol(); }
  int getch() { return input_.getch(); }
  int getche() { return input_.getche(); }

  /// The console writer.
  void cputs(std::string_view text) { screen_.cputs(text); }
  /// The console writer, formatted.
  void cprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  /// The standard-output writer.
  void std_puts(std::string_view text) { screen_.std_puts(text); }
  /// The standard-output writer, formatted.
  void std_printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  Screen& screen_;
  Input& input_;
};

/// printf into a string.
std::string vformat(const char* format, va_list args);

}  // namespace kestrane
