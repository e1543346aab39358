#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/plain_display.h"

namespace kestrane::testing {

/// Keys typed from a string, as a pipe would give them ("\n" is Enter, "\b" Backspace);
/// when they run out the input has ended.
class StringKeys : public KeySource {
 public:
  void type(std::string_view keys) { pending_.insert(pending_.end(), keys.begin(), keys.end()); }
  std::optional<int> read_key() override;
  bool empty() const { return pending_.empty(); }

 private:
  std::deque<char> pending_;
  ByteKeys bytes_;
};

/// A console for tests: the screen model, keys from a string, and the plain face's
/// text of the whole dialogue so far.
class TestConsole {
 public:
  explicit TestConsole(std::string_view keys = {});
  TestConsole(const TestConsole&) = delete;
  TestConsole& operator=(const TestConsole&) = delete;

  /// More keys, after those not yet read.
  void type(std::string_view keys) { keys_.type(keys); }
  /// True when every key typed has been read.
  bool all_read() const { return keys_.empty(); }

  Console& con() { return con_; }
  Screen& screen() { return screen_; }
  /// The dialogue as plain text, as a log of a piped run shows it.
  const std::string& transcript() {
    display_.present(screen_);
    return transcript_;
  }

 private:
  Screen screen_;
  StringKeys keys_;
  std::string transcript_;
  PlainDisplay display_;
  Input input_;
  Console con_;
};

/// Row `y` of the screen (from 1), trailing spaces dropped.
std::string row_text(const Screen& screen, int y);
/// The colour of every cell of row `y` that shows a character: its foreground as a
/// hex digit ("4f14f1..."), or as a letter from G (0) to V (15) when it blinks;
/// "." for a space; trailing spaces dropped.
std::string row_colors(const Screen& screen, int y);
/// All 25 rows, each as row_text, joined by "\n", trailing empty rows dropped.
std::string screen_text(const Screen& screen);
/// `n` spaces.
inline std::string pad(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
/// The Enter pause's line, as `paused` writes it.
inline const std::string kPause = " (press the ENTER key to continue...)";
/// `count` copies of `digit`: a run of one colour, for building row_colors literals.
std::string run(char digit, std::size_t count);
/// What row_colors shows for `text` written in the one colour `digit`.
std::string in(char digit, std::string_view text);
/// How many times `part` stands in `text`.
int count(std::string_view text, std::string_view part);
/// What a terminal would take as a control in a face's output `out`, or "" when there is
/// nothing: a control byte but CR and LF, an escape that does not start a whole CSI
/// sequence, or (with `utf8`) bad UTF-8 or a C1 control; without `utf8`, any byte above 0x7E.
std::string raw_control(std::string_view out, bool utf8);

}  // namespace kestrane::testing
