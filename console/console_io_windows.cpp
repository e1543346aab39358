#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "console/console_io.h"
#include "console/plain_display.h"
#include "console/terminal_windows.h"

namespace kestrane {

namespace {

// Found by set_up_standard_streams(): standard output a console that draws escape sequences.
bool g_output_is_terminal = false;

bool is_console(HANDLE h) {
  DWORD mode = 0;
  return h && h != INVALID_HANDLE_VALUE && ::GetConsoleMode(h, &mode);
}

class ConsoleFaceIo : public ConsoleIo {
 public:
  ConsoleFaceIo(HANDLE in, HANDLE out, bool console_input)
      : console_(console_input ? in : nullptr, out), pipe_keys_(in), console_input_(console_input) {}
  KeySource& keys() override { return console_input_ ? console_.keys() : pipe_keys_; }
  Display& display() override { return console_; }

 private:
  WindowsConsole console_;
  HandleKeys pipe_keys_;
  bool console_input_;
};

}  // namespace

void set_up_standard_streams(RunOutput output) {
  // The same bytes as on any other system: no carriage return added, none taken away.
  for (std::FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
  // A console counts as a terminal where it draws escape sequences.
  if (output == RunOutput::kReport) g_output_is_terminal = console_text_for_the_run(::GetStdHandle(STD_OUTPUT_HANDLE));
}

bool output_is_terminal() { return g_output_is_terminal; }

std::unique_ptr<ConsoleIo> open_console_io(Screen& screen) {
  HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  end_on_interrupt();
  if (is_console(out)) return std::make_unique<ConsoleFaceIo>(in, out, is_console(in));
  return plain_io(
      screen, [out](std::string_view t) { write_all(out, t); }, std::make_unique<HandleKeys>(in));
}

}  // namespace kestrane
