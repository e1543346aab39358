#include "console/routines.h"

#include <cctype>
#include <climits>

namespace kestrane {

namespace {
bool is_space(int ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }
bool is_digit(int ch) { return ch >= '0' && ch <= '9'; }
}  // namespace

void paused(Console& con) {
  con.input().discard_pending();
  con.std_puts("\r\n\n (press the ENTER key to continue...)");
  con.input().get();
  con.input().discard_pending();
}

void stars(Console& con) {
  for (int i = 0; i < 26; ++i) {
    con.textcolor(PcColor::kRed);
    con.cputs("*");
    con.textcolor(PcColor::kWhite);
    con.cputs("*");
    con.textcolor(PcColor::kBlue);
    con.cputs("*");
  }
}

bool yesno(Console& con, char* zzz) {
  Input& in = con.input();
  in.discard_pending();
  int ch = in.get();
  if (ch != '\n') in.discard_pending();
  if (zzz) *zzz = static_cast<char>(ch);
  return std::toupper(ch) == 'Y';
}

std::optional<int> read_number(Console& con) {
  Input& in = con.input();
  while (is_space(in.peek())) in.get();
  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') negative = in.get() == '-';
  if (!is_digit(in.peek())) {
    in.discard_pending();
    return std::nullopt;
  }
  long long value = 0;
  bool overflow = false;
  while (is_digit(in.peek())) {
    value = value * 10 + (in.get() - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) {
      overflow = true;
      value = 0;
    }
  }
  if (negative) value = -value;
  if (overflow || value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}

std::string read_word(Console& con) {
  Input& in = con.input();
  while (is_space(in.peek())) in.get();
  std::string word;
  while (!is_space(in.peek())) word.push_back(static_cast<char>(in.get()));
  return word;
}

int getchoice(Console& con, const std::function<void()>& prompt, int lower, int upper, ChoiceForm form) {
  for (;;) {
    prompt();
    std::optional<int> value = read_number(con);
    if (value && *value >= lower && *value <= upper) return *value;
    con.cputs(kOutsideOfLimits);
    if (form == ChoiceForm::kMenu) paused(con);
  }
}

std::string screen_lines(std::string_view plain) {
  // A line written one column in ends before the last column: a character there would take
  // the cursor to the next row by itself, before the line's own line end.
  constexpr std::size_t kWidth = kColumns - 2;
  std::string text;
  for (std::size_t from = 0; from <= plain.size();) {
    std::size_t end = plain.find('\n', from);
    if (end == std::string_view::npos) end = plain.size();
    std::string_view line = plain.substr(from, end - from);
    while (line.size() > kWidth) {
      // At the last space that leaves the line short enough; a word longer than the line is cut.
      const std::size_t cut = line.rfind(' ', kWidth);
      const bool at_space = cut != std::string_view::npos && cut > 0;
      text += std::string(line.substr(0, at_space ? cut : kWidth)) + "\n\r ";
      line.remove_prefix(at_space ? cut + 1 : kWidth);
    }
    text += line;
    // The console writer's line feed keeps the column: the return and the margin follow it.
    if (end < plain.size()) text += "\n\r ";
    from = end + 1;
  }
  return text;
}

int getint(Console& con, int upper, int lower) {
  int x = con.wherex(), y = con.wherey();
  int value = -1;
  while (value > upper || value < lower) {
    con.gotoxy(x, y);
    std::string option = con.input().read_line();
    // The answer buffer holds two characters; a longer line is no answer at all.
    if (option.size() > 2) continue;
    if (option.empty() || is_digit(option[0])) {
      value = 0;
      for (char ch : option) {
        if (!is_digit(ch)) break;
        value = value * 10 + (ch - '0');
      }
    }
  }
  return value;
}

}  // namespace kestrane
