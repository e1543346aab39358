#include "ships/workshop.h"

#include <optional>
#include <string>

#include "console/routines.h"
#include "files/game_files.h"
#include "files/game_names.h"
#include "ships/craft_dialogue.h"
#include "ships/craft_table.h"
#include "ships/crafts.h"

namespace kestrane::ships {

namespace {

// Opens the overlay for update and makes sure it holds the whole craft table; otherwise
// says why and leaves every file as it is.
bool open_overlay(Console& con, files::GameFile& fp) {
  files::Trouble why;
  if (files::open_checked(files::kFlightOvl, files::Use::kChange, kCraftTableEnd, &fp, &why)) return true;
  std::optional<std::string> cd = why.why == files::kNoSuchFile ? files::find(files::kCdFlightOvl) : std::nullopt;
  if (cd) {
    trouble(con, "\n\r " + *cd +
                     " is the flight file of the CD edition of the game, which this\n\r"
                     " workshop does not modify. Nothing was changed.\n\r");
    return false;
  }
  trouble(con, "\n\r " + screen_lines(why.text()) + "\n\r");
  return false;
}

void intro(Console& con) {
  con.clrscr();
  con.textcolor(PcColor::kLightBlue);
  con.cputs("\n\n\n\n\n                    Cygnus Secret Flight Test Facility");
  con.textcolor(PcColor::kRed);
  con.cputs("\n\n\r                 Tavrin, Head Engineer\n\n");
  con.textcolor(PcColor::kWhite);
  con.cputs("\n\n\n\n\r   Good day, sir...it looks like you're ready for changes to your ship!");
  con.cputs("\n\r           Our engineers are ready to take your specifications.");
  con.cputs("\n\n\n\n\n\n\r");
  paused(con);
}

// The ship menu: an entry for each craft, then restore all, then leave.
int restore_all_entry() { return static_cast<int>(crafts().size()) + 1; }
int leave_entry() { return restore_all_entry() + 1; }

// An entry's number in brackets takes four columns, so that "(10)" lines up with "(9) ".
void menu_entry(Console& con, int n, const char* text) {
  con.cprintf("\n\r %-4s %s.", ("(" + std::to_string(n) + ")").c_str(), text);
}

void ship_menu(Console& con) {
  con.clrscr();
  con.textcolor(PcColor::kLightRed);
  con.cputs("\n\r Excuse me, but which ship in the hangar should we modify?");
  con.textcolor(PcColor::kLightBlue);
  con.cputs("\n\n\n\r Please choose a number:");
  int n = 0;
  for (const Craft& craft : crafts()) menu_entry(con, ++n, craft.name);
  menu_entry(con, restore_all_entry(), "Return ALL ships to standard specifications");
  menu_entry(con, leave_entry(), "Exit the Cygnus Secret Flight Test Facility");
  con.cputs("\n\n   >>>");
}

// Entry 9. The overlay is closed first, so that no earlier write can land after the
// copy; the copy replaces it whole or not at all.
void restore_all(Console& con, files::GameFile& fp) {
  std::string overlay = fp.name();
  fp.close(nullptr);
  std::optional<std::string> pristine = files::find(files::kFlightOri);
  files::Trouble why;
  if (!pristine) {
    why = {std::string(files::kFlightOri), files::Use::kRead, files::why_not_found(files::kFlightOri)};
  } else if (files::copy_atomic(*pristine, overlay, &why)) {
    con.clrscr();
    con.cputs("\n\r All spacecraft have been returned to standard specifications.\n\n\n\n\r");
    paused(con);
    return;
  }
  trouble(con, "\n\r The ships could not be returned to standard specifications:\n\r " + screen_lines(why.text()) +
                   "\n\r " + overlay + " was not replaced.\n\r");
}

// Entry 10: the overlay closed, its factory restores of this visit flushed to the disk.
void leave(Console& con, files::GameFile& fp) {
  std::string name = fp.name(), why;
  if (!fp.close(&why)) {
    trouble(con, "\n\r " + name + " could not be saved: " + why +
                     ".\n\r The ships restored in this visit may be only partly changed.\n\r");
    return;
  }
  con.clrscr();
}

}  // namespace

void workshop(Console& con) {
  files::GameFile fp;
  if (!open_overlay(con, fp)) return;
  intro(con);
  for (;;) {
    // The ship menu's answer.
    int pickone = getchoice(
        con, [&] { ship_menu(con); }, 1, leave_entry(), ChoiceForm::kMenu);
    if (pickone < restore_all_entry()) {
      if (craft_dialogue(con, fp, crafts()[static_cast<std::size_t>(pickone - 1)]) == DialogueEnd::kRestored) continue;
      return;
    }
    if (pickone == restore_all_entry()) {
      restore_all(con, fp);
      return;
    }
    leave(con, fp);
    return;
  }
}

}  // namespace kestrane::ships
