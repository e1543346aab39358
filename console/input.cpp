#include "console/input.h"

namespace kestrane {

Input::Input(KeySource& keys, Screen& screen, Display& display) : keys_(keys), screen_(screen), display_(display) {}

void Input::present() {
  // Only before a wait: answers already read in from a pipe are taken at once, and the
  // screen is shown once they run out.
  if (!keys_.key_at_hand()) display_.present(screen_);
}

int Input::next_key() {
  present();
  std::optional<int> key = keys_.read_key();
  if (!key || *key == kEndKey) throw InputEnded{};
  return *key;
}

void Input::fill_line() {
  std::string line;
  for (;;) {
    present();
    std::optional<int> key = keys_.read_key();
    if (!key || (*key == kEndKey && line.empty())) {
      // A last line without its line end still counts as a line.
      if (line.empty()) throw InputEnded{};
      break;
    }
    if (*key == kEnter) {
      screen_.echo_enter();
      break;
    }
    if (*key == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        screen_.echo_erase();
      }
      continue;
    }
    bool printable = *key == '\t' || (*key >= 0x20 && *key < 0x7F);
    if (!printable || line.size() >= kMaxLine) continue;
    line.push_back(static_cast<char>(*key));
    screen_.echo_char(*key == '\t' ? ' ' : static_cast<unsigned char>(*key));
  }
  line_ = std::move(line);
  line_.push_back('\n');
  pos_ = 0;
}

int Input::get() {
  if (pos_ >= line_.size()) fill_line();
  return static_cast<unsigned char>(line_[pos_++]);
}

int Input::peek() {
  if (pos_ >= line_.size()) fill_line();
  return static_cast<unsigned char>(line_[pos_]);
}

void Input::discard_pending() { pos_ = line_.size(); }

std::string Input::read_line() {
  if (pos_ >= line_.size()) fill_line();
  std::string rest = line_.substr(pos_, line_.size() - pos_ - 1);
  pos_ = line_.size();
  return rest;
}

int Input::getch() {
  // What a line left unread comes first, so a piped answer file keeps its order.
  if (pos_ < line_.size()) {
    int ch = static_cast<unsigned char>(line_[pos_++]);
    return ch == '\n' ? kEnter : ch;
  }
  return next_key();
}

int Input::getche() {
  int key = getch();
  if (key == kEnter)
    screen_.cputs("\r");
  else
    screen_.cputs(std::string(1, static_cast<char>(key)));
  return key;
}

}  // namespace kestrane
