// The dialogues on a terminal a row short of the screen: every frame they present, drawn
// by the terminal face's renderer on a model of an 80x24 terminal, shows the 24 screen
// rows that hold the cursor, text and colour of every cell, with the cursor where it is;
// and the shell's prompt comes below the last of it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/ansi_renderer.h"
#include "console/console.h"
#include "shell/main_menu.h"
#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/terminal_model.h"

namespace kestrane {
namespace {

using namespace kestrane::testing;

constexpr int kShortRows = kRows - 1;

// A face that draws each frame on the model of an 80x24 terminal and checks it there: it
// must show screen rows 1-24, or 2-25 while the cursor is on row 25. It keeps the first
// thing found wrong.
class ShortTerminal : public Display {
 public:
  void present(const Screen& s) override {
    if (!fault_.empty()) return;
    ++frames_;
    int top = s.cursor_y() == kRows ? 2 : 1;
    shown_from_2_ |= top == 2;
    std::string err;
    if (!model_.feed(renderer_.frame(s, kColumns, kShortRows), &err))
      fault_ = "frame " + std::to_string(frames_) + ": " + err;
    else if (std::string d = model_.differences(s, /*utf8=*/true, top); !d.empty())
      fault_ = "frame " + std::to_string(frames_) + ", rows " + std::to_string(top) + "-" +
               std::to_string(top + kShortRows - 1) + ": " + d;
    else if (model_.wrapped())
      fault_ = "frame " + std::to_string(frames_) + " wrapped a line";
  }
  void finish(const Screen& s) override {
    present(s);
    std::string err;
    if (fault_.empty() && !model_.feed(renderer_.finish(s), &err)) fault_ = "the finish: " + err;
  }

  const TerminalModel& model() const { return model_; }
  const std::string& fault() const { return fault_; }
  bool shown_from_2() const { return shown_from_2_; }

 private:
  AnsiRenderer renderer_{/*utf8=*/true};
  TerminalModel model_{kShortRows};
  std::string fault_;
  int frames_ = 0;
  bool shown_from_2_ = false;
};

// Keys typed at a terminal: when they run out the player has stopped typing, and the
// dialogue is left where it waits, an answer half typed included.
class TypedKeys : public KeySource {
 public:
  explicit TypedKeys(std::string keys) : keys_(std::move(keys)) {}
  std::optional<int> read_key() override {
    while (pos_ < keys_.size())
      if (auto key = bytes_.push(static_cast<unsigned char>(keys_[pos_++]))) return key;
    throw InputEnded{};
  }

 private:
  std::string keys_;
  std::size_t pos_ = 0;
  ByteKeys bytes_;
};

// The program from the main menu on `keys`, until they run out.
void run_program(const std::string& keys, Screen& screen, ShortTerminal& face) {
  TypedKeys typed(keys);
  Input input(typed, screen, face);
  Console con(screen, input);
  try {
    run_main_menu(con);
  } catch (const InputEnded&) {
  }
}

void write_game_files() {
  write_file("FLIGHT.OVL", flight_file(0x2C800 + 0x40, 41));
  write_file("MAREK.PLT", pilot_bytes(0, 2, 1));
  write_file("VOSS.PLT", pilot_bytes(1, 1, 2));
  write_file("Drayne.plt", pilot_bytes(2, 3, 3));
  for (const char* name : {"ACES.KVD", "heavy.kvd", "Fast.Kvd"}) write_file(name, random_bytes(kDesignSize, 4));
}

TEST(ShortTerminalTest, EveryFrameOfEachDialogueShowsTheRowsThatHoldTheCursor) {
  const struct {
    const char* what;
    const char* keys;
    int last_row;      // the terminal row of the dialogue's last line in its last frame
    const char* last;  // that line
    bool reaches_row_25;
    int prompt_row;  // the shell's prompt after the finish, just below that line
  } dialogues[] = {
      {"the main menu", "", 20, "                                 >>", false, 21},
      {"the pilot listing", "1\n", 17, "What is your last name, please?", false, 18},
      {"the design listing", "4\n1\n", 22, "              Enter Number of Ship File to load:", false, 23},
      // Wrong answers to the launcher's type fill the screen, so the second launcher's
      // questions come to row 25; a wrong number there moves the screen up under them.
      {"a ship's launchers, down to row 25", "2\n\n1\nn\ny\n1\nn\ny\n1\n5\ny\n1\nx\n7", 24,
       " Enter the number of Missiles you want in each launcher: (0-9)  >>>7", true, 24},
      {"and back to the top of a cleared screen", "2\n\n1\nn\ny\n1\nn\ny\n1\n5\ny\n1\nx\n7\n", 1,
       " Change Flight Characteristics? (Y/N)  >>>", true, 2},
  };
  GameDir dir;
  write_game_files();
  for (const auto& d : dialogues) {
    Screen screen;
    ShortTerminal face;
    run_program(d.keys, screen, face);
    EXPECT_EQ(face.fault(), "") << d.what;
    EXPECT_EQ(face.shown_from_2(), d.reaches_row_25) << d.what;
    EXPECT_EQ(face.model().row_text(d.last_row), d.last) << d.what;

    face.finish(screen);
    const TerminalModel& shown = face.model();
    EXPECT_EQ(face.fault(), "") << d.what << ", the finish";
    EXPECT_EQ(shown.cursor_x(), 1) << d.what;
    EXPECT_EQ(shown.cursor_y(), d.prompt_row) << d.what;
    EXPECT_EQ(shown.row_text(d.prompt_row - 1), d.last) << d.what;
    for (int y = d.prompt_row; y <= kShortRows; ++y) EXPECT_EQ(shown.row_text(y), "") << d.what << ", row " << y;
  }
}

}  // namespace
}  // namespace kestrane
