#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/display.h"
#include "console/screen.h"

namespace kestrane {

/// The face for a pipe or a file: the dialogue as plain text, no escape sequences.
/// It follows the writers cell by cell: text moving down starts new lines, text
/// moving right is padded with spaces, text going back over a line starts a fresh one.
class PlainDisplay : public Display, public ScreenListener {
 public:
  using Sink = std::function<void(std::string_view)>;
  explicit PlainDisplay(Sink sink) : sink_(std::move(sink)) {}

  void on_put(int x, int y, unsigned char ch) override;
  void on_scroll(int top, int bottom) override;
  void on_clear(int top) override;
  void present(const Screen& screen) override;
  void finish(const Screen& screen) override;

 private:
  void newlines(int n);
  void flush();

  Sink sink_;
  std::string out_;
  int row_ = 1;  // screen row of the line being written
  int col_ = 1;  // next column on it
};

}  // namespace kestrane
