#include "console/terminal_windows.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace kestrane {

namespace {

// What the console was like before the face took it, for whatever way out comes first:
// the face's end, the end of the process, a console event or a crash, each on its own thread.
struct Saved {
  HANDLE in = nullptr;
  HANDLE out = nullptr;
  DWORD in_mode = 0;
  DWORD out_mode = 0;
  UINT output_cp = 0;
  bool vt = false;
};
Saved g_saved;
volatile LONG g_active = 0;

// Gives the console back once, from whichever way out gets here first. `leave_screen`: the
// program did not end its screen itself, so the cursor goes below it, on a line of its own.
void give_back(bool leave_screen) {
  if (::InterlockedExchange(&g_active, 0) == 0) return;
  if (leave_screen && g_saved.vt) {
    write_all(g_saved.out, std::string_view(kAnsiRestore, sizeof kAnsiRestore - 1));
  } else if (leave_screen) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (::GetConsoleScreenBufferInfo(g_saved.out, &info)) {
      const SHORT last = std::min<SHORT>(static_cast<SHORT>(info.srWindow.Top + kRows - 1), info.srWindow.Bottom);
      ::SetConsoleCursorPosition(g_saved.out, COORD{info.srWindow.Left, last});
      DWORD written = 0;
      ::WriteConsoleW(g_saved.out, L"\r\n", 2, &written, nullptr);
    }
  }
  ::SetConsoleMode(g_saved.out, g_saved.out_mode);
  if (g_saved.in) ::SetConsoleMode(g_saved.in, g_saved.in_mode);
  if (g_saved.output_cp) ::SetConsoleOutputCP(g_saved.output_cp);
}

BOOL WINAPI on_console_event(DWORD event) {
  give_back(true);
  // As the system's own handler ends a console program on Ctrl-C, but without running the
  // program's exit code on this thread while the main one goes on: what was written is
  // written, and the system closes the files.
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
    ::TerminateProcess(::GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return FALSE;  // closing the window, logging off: the system ends the program
}

LONG WINAPI on_crash(EXCEPTION_POINTERS*) {
  give_back(true);
  return EXCEPTION_CONTINUE_SEARCH;
}

// Some consoles take the mode and draw the escape sequences as text all the same (Wine's
// console does): a sequence written to a screen buffer of the probe's own, never shown,
// must leave its cursor where it was.
bool draws_escape_sequences() {
  HANDLE probe = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return true;  // nothing to tell by: the console's word is taken
  DWORD mode = 0;
  bool drawn = ::GetConsoleMode(probe, &mode) && ::SetConsoleMode(probe, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  CONSOLE_SCREEN_BUFFER_INFO info;
  DWORD written = 0;
  drawn = drawn && ::WriteConsoleW(probe, L"\x1b[0m", 4, &written, nullptr) &&
          ::GetConsoleScreenBufferInfo(probe, &info) && info.dwCursorPosition.X == 0;
  ::CloseHandle(probe);
  return drawn;
}

}  // namespace

void write_all(void* h, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

bool console_text_for_the_run(void* out) {
  static HANDLE s_out = nullptr;
  static DWORD s_mode = 0;
  static UINT s_cp = 0;
  if (s_out || !::GetConsoleMode(out, &s_mode)) return false;
  s_out = out;
  s_cp = ::GetConsoleOutputCP();
  ::SetConsoleOutputCP(CP_UTF8);
  const bool vt = ::SetConsoleMode(out, s_mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN) &&
                  draws_escape_sequences();
  if (!vt) ::SetConsoleMode(out, s_mode);
  std::atexit([] {
    ::SetConsoleMode(s_out, s_mode);
    ::SetConsoleOutputCP(s_cp);
  });
  return vt;
}

void end_on_interrupt() { ::SetConsoleCtrlHandler(on_console_event, TRUE); }

WindowsConsole::WindowsConsole(void* in, void* out) : in_(in), out_(out) {
  g_saved = Saved{};
  g_saved.out = out_;
  ::GetConsoleMode(out_, &g_saved.out_mode);
  g_saved.output_cp = ::GetConsoleOutputCP();
  if (in_ && ::GetConsoleMode(in_, &g_saved.in_mode)) {
    g_saved.in = in_;
    // Keys one at a time, no echo: the line discipline is Kestrane's own. Ctrl-C stays the
    // system's, whose handler gives the console back; a change of size comes as an event.
    DWORD mode = g_saved.in_mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                                                       ENABLE_VIRTUAL_TERMINAL_INPUT);
    ::SetConsoleMode(in_, mode | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT);
  }
  const DWORD vt_mode = g_saved.out_mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;
  vt_ = ::SetConsoleMode(out_, vt_mode) && draws_escape_sequences();
  if (vt_) {
    // The PC glyphs go as UTF-8; a console that will not take it gets the ASCII stand-ins.
    ansi_ = AnsiRenderer(::SetConsoleOutputCP(CP_UTF8) != 0);
  } else {
    ::SetConsoleMode(out_, g_saved.out_mode);
  }
  g_saved.vt = vt_;
  ::InterlockedExchange(&g_active, 1);
  end_on_interrupt();
  ::SetUnhandledExceptionFilter(on_crash);
  std::atexit([] { give_back(true); });
}

WindowsConsole::~WindowsConsole() { restore(); }

WindowsConsole::Window WindowsConsole::window() const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  // A console that does not say is taken as large enough.
  if (!::GetConsoleScreenBufferInfo(out_, &info)) return Window{kColumns, kRows, 0, 0, kRows};
  return Window{info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1,
                info.srWindow.Left, info.srWindow.Top, info.dwSize.Y};
}

void WindowsConsole::write_out(std::string_view bytes) const { write_all(out_, bytes); }

void WindowsConsole::present(const Screen& screen) {
  last_screen_ = &screen;
  const Window w = window();
  if (vt_) {
    std::string out = ansi_.frame(screen, w.cols, w.rows);
    if (!out.empty()) write_out(out);
    drawn_ = w;
    return;
  }
  if (w != drawn_) {
    // A new window, or one moved or resized: all of it blank first, the screen drawn whole.
    DWORD done = 0;
    const COORD origin{static_cast<SHORT>(w.left), static_cast<SHORT>(w.top)};
    for (int y = 0; y < w.rows; ++y) {
      const COORD row{origin.X, static_cast<SHORT>(origin.Y + y)};
      ::FillConsoleOutputCharacterW(out_, L' ', static_cast<DWORD>(w.cols), row, &done);
      ::FillConsoleOutputAttribute(out_, kStartupColor, static_cast<DWORD>(w.cols), row, &done);
    }
    cells_.forget();
    drawn_ = w;
  }
  if (std::optional<CellPatch> patch = cells_.frame(screen, w.cols, w.rows)) {
    std::vector<CHAR_INFO> buffer(patch->cells.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      buffer[i].Char.UnicodeChar = static_cast<WCHAR>(patch->cells[i].ch);
      buffer[i].Attributes = patch->cells[i].attribute;
    }
    SMALL_RECT to{static_cast<SHORT>(w.left + patch->left), static_cast<SHORT>(w.top + patch->top),
                  static_cast<SHORT>(w.left + patch->left + patch->width - 1),
                  static_cast<SHORT>(w.top + patch->top + patch->height - 1)};
    ::WriteConsoleOutputW(out_, buffer.data(),
                          COORD{static_cast<SHORT>(patch->width), static_cast<SHORT>(patch->height)}, COORD{0, 0}, &to);
  }
  ::SetConsoleCursorPosition(
      out_, COORD{static_cast<SHORT>(w.left + cells_.cursor_x()), static_cast<SHORT>(w.top + cells_.cursor_y())});
}

void WindowsConsole::follow_window() {
  if (!last_screen_) return;
  const Window w = window();
  // Escape sequences place text in the window wherever it sits in the buffer: only its size
  // counts there. Cells are written to places in the buffer, so a moved window counts too.
  if (vt_ ? w.cols == drawn_.cols && w.rows == drawn_.rows : w == drawn_) return;
  if (vt_) ansi_.forget();  // after a resize the console may show anything
  present(*last_screen_);
}

void WindowsConsole::finish(const Screen& screen) {
  present(screen);
  if (vt_) {
    write_out(ansi_.finish(screen));
  } else {
    // What follows the program starts below the text, on a row of the buffer.
    const Window w = window();
    const int row = w.top + cells_.row_after(screen);
    if (row < w.buffer_rows) {
      ::SetConsoleCursorPosition(out_, COORD{static_cast<SHORT>(w.left), static_cast<SHORT>(row)});
    } else {
      ::SetConsoleCursorPosition(out_, COORD{static_cast<SHORT>(w.left), static_cast<SHORT>(w.buffer_rows - 1)});
      DWORD written = 0;
      ::WriteConsoleW(out_, L"\n", 1, &written, nullptr);
    }
  }
  finished_ = true;
  restore();
}

void WindowsConsole::restore() {
  give_back(!finished_);
  finished_ = true;
}

std::optional<int> WindowsConsole::ConsoleKeys::read_key() {
  if (repeats_ > 0) {
    --repeats_;
    return key_;
  }
  for (;;) {
    // A console that does not tell of a change of size is looked at now and then.
    if (::WaitForSingleObject(console_.in_, 250) == WAIT_TIMEOUT) {
      console_.follow_window();
      continue;
    }
    INPUT_RECORD event;
    DWORD n = 0;
    if (!::ReadConsoleInputW(console_.in_, &event, 1, &n)) return std::nullopt;
    if (n == 0) continue;
    if (event.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      console_.follow_window();
      continue;
    }
    if (event.EventType != KEY_EVENT || !event.Event.KeyEvent.bKeyDown) continue;
    const KEY_EVENT_RECORD& k = event.Event.KeyEvent;
    // Typed at the notice that the window is too small, with the question out of sight:
    // not an answer. The dialogue waits where it was until the screen is back.
    console_.follow_window();
    if (console_.too_small()) continue;
    // Alt+key is dropped with its key, as on a terminal; AltGr (Ctrl+Alt) makes characters.
    const bool alt = k.dwControlKeyState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED);
    const bool ctrl = k.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
    if (alt && !ctrl) continue;
    std::optional<int> key = key_of_character(static_cast<char32_t>(k.uChar.UnicodeChar));
    if (!key) continue;
    key_ = *key;
    repeats_ = std::max<int>(k.wRepeatCount, 1) - 1;
    return key_;
  }
}

std::size_t HandleKeys::fill(unsigned char* buf, std::size_t size) {
  DWORD n = 0;
  // A pipe whose writer is gone ends the input as its end does.
  if (!::ReadFile(handle_, buf, static_cast<DWORD>(size), &n, nullptr)) return 0;
  return n;
}

}  // namespace kestrane
