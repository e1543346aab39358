#include "designs/module.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "console/keys.h"
#include "console/routines.h"
#include "designs/design_file.h"
#include "designs/listing.h"
#include "files/game_files.h"
#include "files/game_names.h"
#include "ships/flight_files.h"

namespace kestrane::designs {

namespace {

using Region = std::array<std::uint8_t, ships::kCraftTableSize>;

// A warning waits for Enter: the main menu would clear it at once. The reason, when
// there is one, says which file and why, on the lines below.
void warn(Console& con, const std::string& text, const std::string& reason = {}) {
  con.std_puts(text);
  if (!reason.empty()) con.std_puts("\n\r " + screen_lines(reason));
  paused(con);
}

// The overlays' warning: the design library's own words where there is no flight file to
// use for `what` ("saved", "loaded"), the reason below them. A flight file that is there
// but cannot be used, or holds no table this workshop knows, is said so alone: "Unable to
// locate" would be a wrong answer for it.
void refuse(Console& con, const ships::FlightFiles& fp, const std::string& reason, const char* what) {
  if (fp.refusal == ships::Refusal::kMissing) {
    warn(con, std::string("Warning: Unable to locate flight.ovl. File not ") + what, reason);
    return;
  }
  con.std_puts(" " + screen_lines(reason));
  paused(con);
}

std::string type_description(Console& con) {
  std::string line;
  int start = con.wherex();
  int letter = 0;
  while (line.size() < kDescriptionSize && letter != kEnter) {
    letter = con.getche();
    if (letter == kBackspace) {
      if (!line.empty()) line.pop_back();
      // The echoed Backspace must not step back over the "=>" before the text.
      if (con.wherex() < start) con.gotoxy(start, con.wherey());
      con.clreol();
    } else if (letter != kEnter) {
      line.push_back(static_cast<char>(letter));
    }
  }
  return line;
}

void save(Console& con) {
  // The designs are those of the game BWING.EXE starts, where there is one.
  Region block{};
  std::string err, reason;
  ships::FlightFiles fp;
  if (!ships::open_flight_files(files::Use::kRead, &fp, &reason)) {
    refuse(con, fp, reason, "saved");
    return;
  }
  const ships::FlightFile& from = fp.tables.back();
  std::copy_n(from.table().begin(), block.size(), block.begin());
  const bool say_which = !fp.as_on_the_disks();
  const std::string source = from.file.name();
  fp = ships::FlightFiles{};
  con.clrscr();
  con.textcolor(PcColor::kWhite);
  con.cputs("\n\r Notice: to save custom ships, you must first have modified them");
  con.cputs("\n\r by using the Ship manager function of the program.\n\n\r");
  if (say_which) con.cputs(" The ship designs are read from " + source + ".\r");
  con.textcolor(PcColor::kLightRed);
  con.cputs("\n\n  Enter Ship Design file description or hit <enter> to skip.\n\r");
  con.std_puts("  |-------------------------------------------------------------|\n");
  con.std_puts("=>");
  std::string line = type_description(con);
  con.std_puts("\n\n\r  Save as what filename (no extensions): ");
  std::string newfile = con.input().read_line();
  std::optional<std::string> name = save_name(newfile);
  if (!name) {
    warn(con, "Warning: Unable to save file", std::string(files::kNothingChanged));
    return;
  }
  // Written aside and renamed over, so a design is never left half saved.
  if (!files::write_atomic(*name, design_bytes(block, line), &err))
    warn(con, "Warning: Unable to save file",
         files::nothing_changed(files::cannot(files::Use::kSave, shown_name(*name), err)));
}

void load(Console& con) {
  std::vector<std::string> listed = list_designs(con);
  if (listed.empty()) {
    con.gotoxy(3, 3);
    con.cputs("There are no ship design files (*.kvd) here to load.");
    paused(con);
    return;
  }
  con.gotoxy(15, 22);
  con.textcolor(PcColor::kLightBlue);
  con.cputs("Enter Number of Ship File to load: ");
  int ask = getint(con, static_cast<int>(listed.size()), 1);
  const std::string& chosen = listed[static_cast<std::size_t>(ask - 1)];
  const std::string shown = shown_name(chosen);

  Region block{};
  {
    files::GameFile design;
    files::Trouble trouble;
    if (!files::open_checked(chosen, files::Use::kRead, block.size(), &design, &trouble, files::Spelling::kExact) ||
        !design.read_exactly(0, block, &trouble.why)) {
      trouble.name = shown;
      warn(con, "Warning: Unable to load " + shown + ". File not loaded", files::nothing_changed(trouble.text()));
      return;
    }
  }

  // Every flight file with a table takes the design, each at its own place.
  ships::FlightFiles fp;
  std::string reason;
  if (!ships::open_flight_files(files::Use::kChange, &fp, &reason)) {
    refuse(con, fp, reason, "loaded");
    return;
  }
  for (ships::FlightFile& f : fp.tables) {
    std::string err;
    if (!f.write_table(block, &err) || !f.file.close(&err)) {
      warn(con, "Warning: Unable to write flight.ovl. The design may be loaded only in part",
           f.file.name() + ": " + err + ".");
      return;
    }
  }
}

}  // namespace

void module(Console& con) {
  con.clrscr();
  con.textcolor(PcColor::kWhite);
  con.cputs("\n\n  Options\n");
  con.textcolor(PcColor::kLightRed);
  con.cputs("  1. Load custom ship designs from file\n\n\r");
  con.cputs("           2. Save custom ship designs to file\n\n\r");
  con.cputs("           3. Exit\n\n                             ");
  con.cputs("  =>");
  int option = getint(con, 3, 1);
  if (option == 1)
    load(con);
  else if (option == 2)
    save(con);
}

}  // namespace kestrane::designs
