#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "console/ansi_renderer.h"
#include "console/cell_renderer.h"
#include "console/display.h"
#include "console/keys.h"
#include "console/screen.h"

// Handles are the system's HANDLE, held as void* so that this header needs no <windows.h>.

namespace kestrane {

/// Writes all of `bytes` to handle `h` (a console, a pipe or a file); gives up on an error.
void write_all(void* h, std::string_view bytes);

/// Makes Ctrl-C and Ctrl-Break end the program as a console program ends on them (exit code
/// STATUS_CONTROL_C_EXIT), the console given back first; closing the window gives it back too.
void end_on_interrupt();

/// For a run that writes text to console `out` without the face (a report): the console takes
/// UTF-8, and escape sequences where it draws them, until the process ends; true when it
/// draws them.
bool console_text_for_the_run(void* out);

/// The console face of Windows: the screen drawn by the shared ANSI renderer where the console
/// takes escape sequences, else cell by cell with the PC colours as the console's attributes.
/// The console's modes and output code page are kept while the face lives and given back on
/// every way out: its end, the end of the process, Ctrl-C, closing the window, a crash.
class WindowsConsole : public Display {
 public:
  /// `out`: the console's screen buffer. `in`: its input, read for keys; nullptr when the
  /// keys come from elsewhere (a pipe).
  WindowsConsole(void* in, void* out);
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  void present(const Screen& screen) override;
  void finish(const Screen& screen) override;

  /// Key events from the console's input; those typed while the window is too small to show
  /// the screen are dropped, and a change of the window's size redraws it.
  KeySource& keys() { return keys_; }
  /// True when the console draws the escape sequences; false when it is drawn cell by cell.
  bool escape_sequences() const { return vt_; }

 private:
  class ConsoleKeys : public KeySource {
   public:
    explicit ConsoleKeys(WindowsConsole& console) : console_(console) {}
    std::optional<int> read_key() override;
    bool key_at_hand() const override { return repeats_ > 0; }

   private:
    WindowsConsole& console_;
    int key_ = 0;
    int repeats_ = 0;  // the same key again, for a key event held down
  };

  /// The window: its size, and where it sits in the screen buffer.
  struct Window {
    int cols = 0, rows = 0, left = 0, top = 0, buffer_rows = 0;
    bool operator==(const Window&) const = default;
  };
  Window window() const;
  void write_out(std::string_view bytes) const;
  /// Draws the last screen again when the window changed since it was drawn.
  void follow_window();
  bool too_small() const { return vt_ ? ansi_.too_small() : cells_.too_small(); }
  void restore();

  void* in_;
  void* out_;
  bool vt_ = false;
  bool finished_ = false;
  AnsiRenderer ansi_{true};
  CellRenderer cells_;
  Window drawn_;  // the window the last frame was drawn in
  const Screen* last_screen_ = nullptr;
  ConsoleKeys keys_{*this};
};

/// Keys from a Windows handle read as a byte stream: a pipe, a file, or a console left in
/// its own line mode.
class HandleKeys : public StreamKeys {
 public:
  explicit HandleKeys(void* handle) : handle_(handle) {}

 protected:
  std::size_t fill(unsigned char* buf, std::size_t size) override;

 private:
  void* handle_;
};

}  // namespace kestrane
