#include "tests/tool_sessions.h"

#include <deque>
#include <filesystem>
#include <span>

#include "console/console.h"
#include "designs/design_file.h"
#include "shell/main_menu.h"
#include "testing/fixtures.h"
#include "testing/flight_fixture.h"
#include "testing/test_console.h"

namespace kestrane::testing {

namespace {

// Keys from the session's text that note the directory each time the program asks
// for the first key of a line.
class NotingKeys : public KeySource {
 public:
  NotingKeys(std::string text, Replay& replay) : text_(std::move(text)), replay_(replay) {}
  std::optional<int> read_key() override {
    if (replay_.at.size() == lines_read_) replay_.at.push_back(dir_state());
    while (pos_ < text_.size()) {
      unsigned char byte = static_cast<unsigned char>(text_[pos_++]);
      if (byte == '\n') ++lines_read_;
      if (auto key = bytes_.push(byte)) return key;
    }
    return std::nullopt;
  }

 private:
  std::string text_;
  Replay& replay_;
  std::size_t pos_ = 0;
  std::size_t lines_read_ = 0;
  ByteKeys bytes_;
};

}  // namespace

const std::vector<ToolSession>& tool_sessions() {
  static const std::vector<ToolSession> sessions = {
      {"the ship workshop",
       {"2",  "",       // the main menu, the intro's pause
        "11",           // the ship menu, out of its limits
        "1",  "y", "",  // a factory restore and its pause
        "1",  "n", "y",  "2", "1", "4", "y", "2", "0", "y", "10", "9",
        "0",  "1", "7",  "y", "2", "6", "0", "",  "2", "",  "9",  "",  // restore-all from FLIGHT.ORI
        "2",  "",  "10", "5"},
       {"FLIGHT.OVL"}},
      {"the pilot records office",
       {"1", "marek", "y", "2", "5",  // the name, the tour and its mission
        "1", "3", "2", "19", "3", "1", "4", "5", "5", "4", "6", "y", "", "7"},
       {"MAREK.PLT"}},
      {"a correction in the pilot records office", {"1", "voss", "", "y", "3", "2", "4", "6", "7"}, {"VOSS.PLT"}},
      {"the spectrum workshop",
       {"3", "", "1", "3", "3", "", "2", "5", "3", "", "3", "7", "3", "", "4", "2", "3", "", "5", "3", "", "6", "5"},
       {"VGA.PAC"}},
      {"the design library",
       {"4", "1", "1",  // load the one design there is
        "4", "2", "before the battle", "fleet2", "4", "3", "5"},
       {"FLIGHT.OVL", "fleet2.kvd"}},
  };
  return sessions;
}

void write_game_files() {
  Bytes overlay = flight_file(0x2C800, 11);
  write_file("FLIGHT.OVL", overlay);
  write_file("FLIGHT.ORI", flight_file(0x2C800, 12));
  write_file("VGA.PAC", random_bytes(768, 13));
  write_file("VGA.ORI", random_bytes(768, 14));
  write_file("MAREK.PLT", pilot_bytes(0, 3, 15));
  write_file("VOSS.PLT", pilot_bytes(1, 2, 16));
  // A design of the craft as a flight file holds them: it loads into one as the player's would.
  const Bytes craft = flight_file(ships::kCraftTableEnd, 17);
  Bytes table(craft.begin() + ships::kCraftTableOffset, craft.end());
  write_file("FLEET.KVD", designs::design_bytes(table, "Factory fleet"));
}

std::string first_lines(const ToolSession& session, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n && i < session.lines.size(); ++i) text += session.lines[i] + "\n";
  return text;
}

Replay replay(const ToolSession& session) {
  Replay r;
  Screen screen;
  NotingKeys keys(first_lines(session, session.lines.size()), r);
  NullDisplay display;
  Input input(keys, screen, display);
  Console con(screen, input);
  try {
    run_main_menu(con);
  } catch (const InputEnded&) {
    r.input_ended = true;
  }
  if (!r.input_ended) r.at.push_back(dir_state());
  return r;
}

Screen model_after(const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& l : lines) keys += l + "\n";
  TestConsole t(keys);
  try {
    run_main_menu(t.con());
  } catch (const InputEnded&) {
    // Waiting for the next answer, as the program in the pane is.
  }
  Screen s = t.screen();
  s.set_listener(nullptr);  // the console's face goes with it
  return s;
}

}  // namespace kestrane::testing
