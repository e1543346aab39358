#pragma once

#include <memory>

#include "console/display.h"
#include "console/keys.h"
#include "console/plain_display.h"
#include "console/screen.h"

namespace kestrane {

/// The faces of the console for this process, decided once at start-up: a terminal
/// face when standard output is a terminal, plain text when it is a pipe or a file;
/// keys from the terminal in raw mode, or bytes from a pipe.
class ConsoleIo {
 public:
  virtual ~ConsoleIo() = default;
  virtual KeySource& keys() = 0;
  virtual Display& display() = 0;
  /// What follows the screen's writers, when the face does (the plain one).
  virtual ScreenListener* listener() { return nullptr; }
};

/// What a run writes to standard output, as far as the standard streams' set-up goes.
enum class RunOutput {
  kOwn,     ///< the faces, which set up a console themselves, or text as it is
  kReport,  ///< a report, which a console is to draw as a terminal does
};

/// Sets the standard streams up for the whole run, once, before anything is read or written.
/// On Windows they carry bytes exactly as given, no carriage return added or taken away, and
/// for a report a console takes UTF-8, and escape sequences where it draws them, until the
/// process ends. Elsewhere they are so already.
void set_up_standard_streams(RunOutput output);

/// True when standard output is a terminal that takes escape sequences (not TERM=dumb), or a
/// Windows console that set_up_standard_streams() found to draw them.
bool output_is_terminal();

/// Chooses and sets up the faces for `screen`; the terminal is restored when the
/// result is destroyed, and on every other way out of the process.
std::unique_ptr<ConsoleIo> open_console_io(Screen& screen);

/// The plain face, the same on every system: the dialogue as plain text through `sink`,
/// keys from `keys` (standard input, whatever it is).
std::unique_ptr<ConsoleIo> plain_io(Screen& screen, PlainDisplay::Sink sink, std::unique_ptr<KeySource> keys);

/// `io` with a plain-text log of the whole session besides, the same text the plain
/// face writes, given to `sink` as the session goes.
std::unique_ptr<ConsoleIo> with_log(std::unique_ptr<ConsoleIo> io, Screen& screen, PlainDisplay::Sink sink);

}  // namespace kestrane
