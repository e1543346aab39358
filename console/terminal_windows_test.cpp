#include "console/terminal_windows.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.h"

namespace kestrane {
namespace {

// The console of this process, when it has one: a screen buffer of the test's own in it (never
// shown), and the console's input, which the test fills with key events.
class TestConsole {
 public:
  TestConsole() {
    in_ = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    if (in_ == INVALID_HANDLE_VALUE || !::GetConsoleMode(in_, &mode)) return;
    out_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (out_ == INVALID_HANDLE_VALUE) return;
    ::FlushConsoleInputBuffer(in_);
    resize(kColumns, kRows);
  }
  ~TestConsole() {
    if (out_ != INVALID_HANDLE_VALUE) ::CloseHandle(out_);
    if (in_ != INVALID_HANDLE_VALUE) ::CloseHandle(in_);
  }
  bool ready() const { return in_ != INVALID_HANDLE_VALUE && out_ != INVALID_HANDLE_VALUE; }
  HANDLE in() const { return in_; }
  HANDLE out() const { return out_; }

  // A buffer and a window of `cols` x `rows`, as a resized console window has.
  void resize(int cols, int rows) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    ::GetConsoleScreenBufferInfo(out_, &info);
    const SMALL_RECT window{0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)};
    // The window must fit in the buffer at every step: shrink the window first, grow it last.
    ::SetConsoleWindowInfo(out_, TRUE, &window);
    ::SetConsoleScreenBufferSize(out_, COORD{static_cast<SHORT>(cols), static_cast<SHORT>(rows)});
    ::SetConsoleWindowInfo(out_, TRUE, &window);
  }
  void size_event(int cols, int rows) {
    INPUT_RECORD r{};
    r.EventType = WINDOW_BUFFER_SIZE_EVENT;
    r.Event.WindowBufferSizeEvent.dwSize = COORD{static_cast<SHORT>(cols), static_cast<SHORT>(rows)};
    put(r);
  }
  // A key pressed and let go: its character (0 for none), its virtual key, the modifiers held.
  void key(wchar_t ch, WORD vk = 0, DWORD modifiers = 0, WORD repeat = 1) {
    INPUT_RECORD r{};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = TRUE;
    r.Event.KeyEvent.wRepeatCount = repeat;
    r.Event.KeyEvent.wVirtualKeyCode = vk;
    r.Event.KeyEvent.uChar.UnicodeChar = ch;
    r.Event.KeyEvent.dwControlKeyState = modifiers;
    put(r);
    r.Event.KeyEvent.bKeyDown = FALSE;
    put(r);
  }
  void type(const std::wstring& text) {
    for (wchar_t c : text) key(c);
  }

  // What the buffer holds on row `y` (from 0): the text, and the attribute of each cell.
  std::wstring row_text(int y) const {
    std::vector<CHAR_INFO> row = cells(y);
    std::wstring t;
    for (const CHAR_INFO& c : row) t += c.Char.UnicodeChar;
    return t.substr(0, t.find_last_not_of(L' ') + 1);
  }
  std::vector<CHAR_INFO> cells(int y) const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    ::GetConsoleScreenBufferInfo(out_, &info);
    std::vector<CHAR_INFO> row(static_cast<std::size_t>(info.dwSize.X));
    SMALL_RECT from{0, static_cast<SHORT>(y), static_cast<SHORT>(info.dwSize.X - 1), static_cast<SHORT>(y)};
    ::ReadConsoleOutputW(out_, row.data(), COORD{info.dwSize.X, 1}, COORD{0, 0}, &from);
    return row;
  }
  COORD cursor() const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    ::GetConsoleScreenBufferInfo(out_, &info);
    return info.dwCursorPosition;
  }

 private:
  void put(const INPUT_RECORD& r) {
    DWORD n = 0;
    ::WriteConsoleInputW(in_, &r, 1, &n);
  }
  HANDLE in_ = INVALID_HANDLE_VALUE;
  HANDLE out_ = INVALID_HANDLE_VALUE;
};

#define NEED_CONSOLE(c)                                                                                       \
  if (!(c).ready())                                                                                           \
  GTEST_SKIP() << "no console: these tests need one, as under Wine in a terminal (the Linux suite runs them " \
                  "in tmux)"

// The main menu's kinds of cell: PC characters, colours, a blinking one; the console shows
// each as its glyph in the PC colour, never an escape sequence as text.
TEST(WindowsConsoleTest, TheScreenIsDrawnInTheConsolesCellsWithThePcColours) {
  TestConsole c;
  NEED_CONSOLE(c);
  Screen s;
  s.textcolor(PcColor::kRed | PcColor::kBlink);
  s.cputs("*****");
  s.gotoxy(30, 3);
  s.textcolor(PcColor::kLightMagenta);
  s.cputs("Kestrane");
  s.gotoxy(1, 25);
  s.textcolor(PcColor::kLightBlue);
  s.cputs("\xDB\xCD last row");
  s.gotoxy(34, 20);
  s.textcolor(PcColor::kLightGray);
  s.cputs(">>");
  {
    WindowsConsole face(nullptr, c.out());
    face.present(s);
    EXPECT_EQ(c.row_text(0), L"*****");
    EXPECT_EQ(c.row_text(2), std::wstring(29, L' ') + L"Kestrane");
    EXPECT_EQ(c.row_text(19), std::wstring(33, L' ') + L">>");
    EXPECT_EQ(c.row_text(24), L"\u2588\u2550 last row");
    for (int y = 0; y < kRows; ++y) {
      std::vector<CHAR_INFO> row = c.cells(y);
      for (int x = 0; x < kColumns; ++x) {
        const Cell& want = s.cell(x + 1, y + 1);
        ASSERT_NE(row[x].Char.UnicodeChar, L'\x1b') << "an escape sequence shown as text, row " << y;
        ASSERT_EQ(row[x].Char.UnicodeChar, static_cast<wchar_t>(glyph16(want.ch))) << x << "," << y;
        if (want.ch != ' ') {
          ASSERT_EQ(row[x].Attributes & 0xFF, want.color & 0x0F) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(c.cursor().X, 35);
    EXPECT_EQ(c.cursor().Y, 19);
    s.gotoxy(36, 20);
    s.cputs("5");
    face.present(s);
    EXPECT_EQ(c.row_text(19), std::wstring(33, L' ') + L">>5");
    face.finish(s);
  }
}

// While the face lives, the console takes keys one at a time without echo; afterwards its
// modes and output code page are what they were.
TEST(WindowsConsoleTest, TheConsolesModesAreKeptWhileItRunsAndGivenBack) {
  TestConsole c;
  NEED_CONSOLE(c);
  DWORD in_before = 0, out_before = 0;
  ::GetConsoleMode(c.in(), &in_before);
  ::GetConsoleMode(c.out(), &out_before);
  const UINT cp_before = ::GetConsoleOutputCP();
  for (bool finished : {true, false}) {
    {
      WindowsConsole face(c.in(), c.out());
      DWORD in_now = 0;
      ::GetConsoleMode(c.in(), &in_now);
      EXPECT_EQ(in_now & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0u);
      EXPECT_NE(in_now & ENABLE_WINDOW_INPUT, 0u);
      EXPECT_NE(in_now & ENABLE_PROCESSED_INPUT, 0u) << "Ctrl-C stays the system's";
      if (face.escape_sequences()) {
        EXPECT_EQ(::GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8));
      }
      Screen s;
      s.cputs("May the Force");
      face.present(s);
      if (finished) face.finish(s);
    }
    DWORD in_after = 0, out_after = 0;
    ::GetConsoleMode(c.in(), &in_after);
    ::GetConsoleMode(c.out(), &out_after);
    EXPECT_EQ(in_after, in_before) << "finished " << finished;
    EXPECT_EQ(out_after, out_before) << "finished " << finished;
    EXPECT_EQ(::GetConsoleOutputCP(), cp_before) << "finished " << finished;
  }
}

// Key events become keys as a terminal's bytes do: characters, Enter, Backspace; keys that
// are no character (arrows, function keys), Alt+key and key releases are dropped; a key held
// down counts as often as it repeated.
TEST(WindowsConsoleTest, KeyEventsBecomeTheKeysOfTheLineDiscipline) {
  TestConsole c;
  NEED_CONSOLE(c);
  WindowsConsole face(c.in(), c.out());
  Screen s;
  face.present(s);
  c.key(L'1');
  c.key(0, VK_LEFT);
  c.key(0, VK_F1);
  c.key(0, VK_SHIFT, SHIFT_PRESSED);
  c.key(L'x', 'X', LEFT_ALT_PRESSED);
  c.key(L'@', 'Q', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED);  // AltGr
  c.key(L'\u00e9', 0);
  c.key(L'\b', VK_BACK);
  c.key(L'z', 'Z', 0, 3);
  c.key(L'\r', VK_RETURN);
  c.key(L'\x04', 'D', LEFT_CTRL_PRESSED);
  const std::vector<int> want = {'1', '@', kBackspace, 'z', 'z', 'z', kEnter, kEndKey};
  std::vector<int> got;
  for (std::size_t i = 0; i < want.size(); ++i) got.push_back(face.keys().read_key().value_or(-1));
  EXPECT_EQ(got, want);
  face.finish(s);
}

// Keys typed while the window is too small are read and dropped; the notice shows meanwhile,
// and once the window is large enough the screen is drawn again and the next key is taken.
TEST(WindowsConsoleTest, KeysTypedAtTheSizeNoticeAreDroppedUntilTheWindowIsLargeEnough) {
  TestConsole c;
  NEED_CONSOLE(c);
  WindowsConsole face(c.in(), c.out());
  Screen s;
  s.gotoxy(26, 18);
  s.cputs("(5) Exit.");
  s.gotoxy(34, 20);
  s.cputs(">>");
  face.present(s);
  c.resize(60, 20);
  c.size_event(60, 20);
  std::atomic<int> key{-2};
  std::thread reader([&] { key = face.keys().read_key().value_or(-1); });
  auto wait_until = [](auto done) {
    for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  };
  EXPECT_TRUE(wait_until([&] { return c.row_text(1) == L"at least 80x24 characters."; }));
  EXPECT_EQ(c.row_text(0), L"Kestrane needs a window of");
  EXPECT_EQ(c.row_text(2), L"This one is 60x20.");
  c.type(L"5");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(key.load(), -2) << "a key typed at the notice was taken";
  c.resize(kColumns, kRows);
  c.size_event(kColumns, kRows);
  EXPECT_TRUE(wait_until([&] { return c.row_text(17) == std::wstring(25, L' ') + L"(5) Exit."; }));
  EXPECT_EQ(c.row_text(1), L"");
  EXPECT_EQ(key.load(), -2);
  c.type(L"4");
  reader.join();
  EXPECT_EQ(key.load(), '4');
  face.finish(s);
}

// A window larger than 80x25 shows the screen at its top left, the rest of it blank.
TEST(WindowsConsoleTest, ALargerWindowShowsTheScreenAtItsTopLeft) {
  TestConsole c;
  NEED_CONSOLE(c);
  c.resize(100, 30);
  WindowsConsole face(nullptr, c.out());
  Screen s;
  s.gotoxy(79, 25);  // the last cell would scroll the screen, as DOS did
  s.cputs("E");
  s.gotoxy(1, 1);
  s.cputs("top");
  face.present(s);
  EXPECT_EQ(c.row_text(0), L"top");
  EXPECT_EQ(c.row_text(24), std::wstring(78, L' ') + L"E");
  for (int y = 25; y < 30; ++y) EXPECT_EQ(c.row_text(y), L"") << y;
  face.finish(s);
  EXPECT_EQ(c.cursor().X, 0);
  EXPECT_EQ(c.cursor().Y, 25) << "what follows goes below the screen";
}

// Keys from a pipe: its bytes, a line at a time, to its end.
TEST(HandleKeysTest, APipesBytesAreKeysUntilItEnds) {
  HANDLE read = nullptr, write = nullptr;
  ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 0));
  const std::string text = "1\r\nab\n\x7f\n";
  DWORD n = 0;
  ASSERT_TRUE(::WriteFile(write, text.data(), static_cast<DWORD>(text.size()), &n, nullptr));
  ::CloseHandle(write);
  HandleKeys keys(read);
  std::vector<int> got;
  while (auto k = keys.read_key()) got.push_back(*k);
  EXPECT_EQ(got, (std::vector<int>{'1', kEnter, 'a', 'b', kEnter, kBackspace, kEnter}));
  ::CloseHandle(read);
}

}  // namespace
}  // namespace kestrane
