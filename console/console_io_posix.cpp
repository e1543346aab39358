#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "console/console_io.h"
#include "console/plain_display.h"
#include "console/terminal_posix.h"

namespace kestrane {

namespace {

class TerminalIo : public ConsoleIo {
 public:
  explicit TerminalIo(bool raw) : term_(0, 1, raw), pipe_keys_(0, [this] { term_.wake(); }), raw_(raw) {}
  KeySource& keys() override { return raw_ ? term_.keys() : pipe_keys_; }
  Display& display() override { return term_; }

 private:
  PosixTerminal term_;
  FdKeys pipe_keys_;
  bool raw_;
};

}  // namespace

// The standard streams carry bytes as they are here, and a terminal draws what a report writes.
void set_up_standard_streams(RunOutput) {}

bool output_is_terminal() {
  const char* term = std::getenv("TERM");
  return isatty(1) && !(term && std::strcmp(term, "dumb") == 0);
}

std::unique_ptr<ConsoleIo> open_console_io(Screen& screen) {
  if (output_is_terminal()) return std::make_unique<TerminalIo>(isatty(0));
  return plain_io(
      screen, [](std::string_view t) { write_all(1, t); }, std::make_unique<FdKeys>(0));
}

}  // namespace kestrane
