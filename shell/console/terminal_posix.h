#pragma once

#include <array>
#include <functional>
#include <string>

#include "shell/console/display.h"
#include "shell/console/keys.h"
#include "shell/console/screen.h"

namespace kestrane {

/// Maps a PC colour number (0-15, +128 to blink) to an ANSI SGR sequence on black.
std::string ansi_color(int color);

/// The terminal face: shows the screen model with ANSI escape sequences, sending only
/// the cells that changed since the last frame, and keeps the terminal in raw mode
/// while the program runs (when standard input is the terminal too).
class PosixTerminal : public Display {
 public:
  /// `raw_input`: put the terminal in raw mode and read keys from it.
  PosixTerminal(int in_fd, int out_fd, bool raw_input);
  ~PosixTerminal() override;

  void present(const Screen& screen) override;
  void finish(const Screen& screen) override;
  /// Redraws when the window changed size or the program came back from a stop.
  void wake();

  /// Keys read from the terminal in raw mode.
  KeySource& keys() { return keys_; }

 private:
  class TerminalKeys : public KeySource {
   public:
    explicit TerminalKeys(PosixTerminal& term) : term_(term) {}
    std::optional<int> read_key() override;

   private:
    PosixTerminal& term_;
    KeyDecoder decoder_;
  };

  bool big_enough(int* cols, int* rows) const;
  void write_out(const std::string& text) const;
  void restore();

  int in_fd_, out_fd_;
  bool raw_ = false;
  bool utf8_ = true;
  bool shown_valid_ = false;
  bool too_small_shown_ = false;
  bool finished_ = false;
  int term_color_ = -1;
  int cursor_x_ = -1, cursor_y_ = -1;
  const Screen* last_screen_ = nullptr;
  std::array<std::array<Cell, kColumns>, kRows> shown_{};
  TerminalKeys keys_{*this};
};

/// Keys from a byte stream: a pipe, a file, or a terminal left in its own line mode.
class FdKeys : public KeySource {
 public:
  explicit FdKeys(int fd, std::function<void()> on_interrupt = {}) : fd_(fd), on_interrupt_(std::move(on_interrupt)) {}
  std::optional<int> read_key() override;
  bool key_at_hand() const override { return pos_ < len_; }

 private:
  int fd_;
  std::function<void()> on_interrupt_;
  ByteKeys bytes_;
  unsigned char buf_[4096];
  long len_ = 0, pos_ = 0;
  bool ended_ = false;
};

}  // namespace kestrane
