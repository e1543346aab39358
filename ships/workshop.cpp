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

// Opens every flight file for update and finds its craft table; otherwise says why and
// leaves every file as it is.
bool open_overlays(Console& con, FlightFiles& fp) {
  std::string why;
  if (open_flight_files(files::Use::kChange, &fp, &why)) return true;
  trouble(con, "\n\r " + screen_lines(why) + "\n\r");
  return false;
}

// Where the changes go, when that is not the disks' FLIGHT.OVL alone: in place of the
// lines of the welcome's last stretch, so the pause stays where it was.
std::string where_changes_go(const FlightFiles& fp) {
  if (fp.as_on_the_disks()) return "\n\n\n\n\n\n\r";
  std::string text = "\n\n\r   Changes go to " + fp.names() + ".";
  int rows = 2;
  for (const std::string& name : fp.without) {
    text += "\n\r   " + name + " holds no ship table this workshop knows; it is left alone.";
    ++rows;
  }
  for (; rows < 6; ++rows) text += "\n";
  return text + "\r";
}

void intro(Console& con, const FlightFiles& fp) {
  con.clrscr();
  con.textcolor(PcColor::kLightBlue);
  con.cputs("\n\n\n\n\n                    Cygnus Secret Flight Test Facility");
  con.textcolor(PcColor::kRed);
  con.cputs("\n\n\r                 Tavrin, Head Engineer\n\n");
  con.textcolor(PcColor::kWhite);
  con.cputs("\n\n\n\n\r   Good day, sir...it looks like you're ready for changes to your ship!");
  con.cputs("\n\r           Our engineers are ready to take your specifications.");
  con.cputs(where_changes_go(fp));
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

// Entry 9. Every flight file is closed first, so that no earlier write can land after
// the copies; each is replaced by its own pristine copy whole, or not at all.
void restore_all(Console& con, FlightFiles& fp) {
  // A craft restored to its factory values earlier in this visit is a change already made.
  bool changed = false;
  for (FlightFile& f : fp.tables) {
    changed = changed || f.file.written();
    f.file.close(nullptr);
  }
  std::string failed, replaced;
  for (FlightFile& f : fp.tables) {
    const std::string overlay = f.file.name();
    std::optional<std::string> pristine = files::find(f.pristine);
    files::Trouble why;
    if (!pristine) {
      why = {std::string(f.pristine), files::Use::kRead, files::why_not_found(f.pristine)};
    } else if (files::copy_atomic(*pristine, overlay, &why)) {
      replaced += "\n\r " + overlay + " was returned to standard specifications.";
      continue;
    }
    failed += "\n\r " + screen_lines(why.text()) + "\n\r " + overlay + " was not replaced.";
  }
  if (failed.empty()) {
    con.clrscr();
    con.cputs("\n\r All spacecraft have been returned to standard specifications.\n\n\n\n\r");
    paused(con);
    return;
  }
  if (!changed && replaced.empty()) failed += "\n\r " + std::string(files::kNothingChanged);
  trouble(con, "\n\r The ships could not be returned to standard specifications:" + failed +
                   (fp.tables.size() > 1 ? replaced : std::string()) + "\n\r");
}

// The last entry: every flight file closed, its factory restores of this visit flushed to the disk.
void leave(Console& con, FlightFiles& fp) {
  std::string unsaved;
  if (!fp.close(&unsaved)) {
    trouble(con,
            "\n\r " + screen_lines(unsaved) + "\n\r The ships restored in this visit may be only partly changed.\n\r");
    return;
  }
  con.clrscr();
}

}  // namespace

void workshop(Console& con) {
  FlightFiles fp;
  if (!open_overlays(con, fp)) return;
  intro(con, fp);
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
