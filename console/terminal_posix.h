#pragma once

#include <functional>
#include <string_view>

#include "console/ansi_renderer.h"
#include "console/display.h"
#include "console/keys.h"
#include "console/screen.h"

namespace kestrane {

/// Writes all of `text` to `fd`, again after a call a signal broke into; gives up on an
/// error. Safe in a signal handler.
void write_all(int fd, std::string_view text);

/// The terminal face: writes the frames of an AnsiRenderer to the terminal, and keeps it
/// in raw mode while the program runs (when standard input is the terminal too).
class PosixTerminal : public Display {
 public:
  /// `raw_input`: put the terminal in raw mode and read keys from it.
  PosixTerminal(int in_fd, int out_fd, bool raw_input);
  ~PosixTerminal() override;

  void present(const Screen& screen) override;
  void finish(const Screen& screen) override;
  /// Redraws when the window changed size or the program came back from a stop.
  void wake();

  /// Keys read from the terminal in raw mode; those typed while the terminal is too small
  /// to show the screen are dropped.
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

  /// The terminal's columns and rows.
  void size(int* cols, int* rows) const;
  void write_out(std::string_view text) const;
  void restore();

  int in_fd_, out_fd_;
  bool raw_ = false;
  bool finished_ = false;
  AnsiRenderer renderer_;
  const Screen* last_screen_ = nullptr;
  TerminalKeys keys_{*this};
};

/// Keys from a file descriptor: a pipe, a file, or a terminal left in its own line mode;
/// `on_interrupt` runs when a signal broke into the wait.
class FdKeys : public StreamKeys {
 public:
  explicit FdKeys(int fd, std::function<void()> on_interrupt = {}) : fd_(fd), on_interrupt_(std::move(on_interrupt)) {}

 protected:
  std::size_t fill(unsigned char* buf, std::size_t size) override;

 private:
  int fd_;
  std::function<void()> on_interrupt_;
};

}  // namespace kestrane
