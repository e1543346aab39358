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

/// Makes the standard streams carry bytes exactly as given, where a system would change line
/// ends on the way; at the very start, before anything is read or written.
void use_binary_streams();

/// True when standard output is a terminal that takes escape sequences (not TERM=dumb), or a
/// Windows console that draws them.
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
