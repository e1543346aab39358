/*
 * Runs one visit to the workshop: one choice from the tool menu, at most one change to VGA.PAC,
 * then back to the caller. The palette is opened for changes before anything is asked, so a file
 * that cannot be changed ends the visit with a message instead of the welcome. A colour or
 * environment choice becomes a patch that change() writes through the open file, while restore()
 * closes that file and replaces it whole from VGA.ORI. Failures end in report(), which holds the
 * message on the screen until Enter.
 */
#include "spectrum/spectrum.h"

#include <cctype>
#include <string>

#include "console/routines.h"
#include "files/game_files.h"
#include "files/game_names.h"
#include "spectrum/palette_patch.h"
#include "spectrum/palette_tables.h"

namespace kestrane::spectrum {

namespace {

// The values are the numbers printed in the tool menu, whose text is written out by hand, so both
// must change together. The three weapon choices must stay consecutive and in the order of
// `weapon_ranges`, because the range index is computed from them.
enum ToolChoice { kEmpire = 1, kRebel, kIonCannon, kEnvironment, kRestore, kExit };

void show_welcome(Console& con) {
  con.clrscr();
  con.textcolor(PcColor::kLightBlue);
  con.cputs("\n\n\n\n\n                    Visible Spectrum Management Facility");
  con.textcolor(PcColor::kRed);
  con.cputs("\n\n\r                 Tavrin, Head Engineer\n\n");
  con.textcolor(PcColor::kWhite);
  con.cputs("\n\n\n\n\r   Hello, sir.  This is the right place to switch your filters for");
  con.cputs("\n\r   the visible spectrum...we will be glad to make your desired changes.");
  con.cputs("\n\n\n\n\n\n\r");
}

void show_tool_menu(Console& con) {
  con.clrscr();
  con.textcolor(PcColor::kLightRed);
  con.cputs("\n\n\n\r Please choose a number:\n\n");
  con.textcolor(PcColor::kLightBlue);
  con.cputs("\n\r (1)  Change Empire Laser Color.");
  con.cputs("\n\r (2)  Change Rebel Laser / Concussion Missile Color.");
  con.cputs("\n\r (3)  Change Ion Cannon / Proton Torpedo Color.");
  con.cputs("\n\r (4)  Change Mission Environment.");
  con.cputs("\n\r (5)  Restore all colors to normal.");
  con.cputs("\n\r (6)  Exit the Visible Spectrum Management Facility.\n\n   >>>");
}

// Taken from the tables, so the prompts and the accepted limits grow with the lists they describe.
constexpr int kColours = static_cast<int>(colour_names.size());
constexpr int kEnvironments = static_cast<int>(environments.size());

void show_colour_menu(Console& con, int range) {
  const WeaponRange& r = weapon_ranges.at(static_cast<std::size_t>(range));
  std::string normal = colour_names[r.normal];
  // Lowers a copy, giving "(normal is green)" while the list below keeps "Green". The cast to
  // unsigned char is needed because tolower is undefined for negative values other than EOF.
  for (char& c : normal) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  con.clrscr();
  con.textcolor(PcColor::kRed);
  con.cprintf("%s(normal is %s):\n", r.heading, normal.c_str());
  con.textcolor(PcColor::kLightRed);
  int n = 0;
  for (const char* name : colour_names) con.cprintf("\n\r (%d) %s.", ++n, name);
  con.textcolor(PcColor::kLightMagenta);
  con.cprintf("\n\n\r What color would you like? (1-%d)   \n>>>", kColours);
}

void show_environment_menu(Console& con) {
  con.clrscr();
  con.textcolor(PcColor::kRed);
  con.cputs("\n\r AVAILABLE SPACE ENVIRONMENTS:\n");
  con.textcolor(PcColor::kLightRed);
  int n = 0;
  for (const Environment& e : environments) con.cprintf("\n\r (%d) %s.", ++n, e.name);
  con.textcolor(PcColor::kLightMagenta);
  con.cprintf("\n\n\r What environment would you like to fight in? (1-%d)   \n>>>", kEnvironments);
}

// A trouble with the files, said below whatever is on the screen, kept until Enter.
void report(Console& con, const std::string& text) {
  con.textcolor(PcColor::kLightRed);
  con.cputs("\n\n\r ");
  con.cputs(text);
  paused(con);
}

// Why the palette cannot be changed, or nothing when it can; `file` is then open.
std::string open_palette(files::GameFile& file) {
  files::Trouble trouble;
  // Asking for kPaletteMinSize bytes here means each offset of a patch already lies inside the
  // file, so a change overwrites bytes and does not lengthen it.
  if (files::open_checked(files::kVgaPac, files::Use::kChange, kPaletteMinSize, &file, &trouble)) return {};
  return trouble.text();
}

void change(Console& con, files::GameFile& file, std::span<const Patch> patch) {
  const std::string name = file.name();
  std::string why;
  if (!file.write_patches(patch, nullptr, &why)) {
    // The write error is the one worth telling, so the result of closing is dropped. Bytes stored
    // before the failure stay in the file, which is why the message calls the change incomplete.
    file.close(nullptr);
    report(con, "Writing " + name + " failed: " + why +
                    ".\n\r The change is incomplete: choose it again, or restore all colors.");
    return;
  }
  // Closing can fail even after each write succeeded, so its result decides whether the change is
  // reported as possibly unsaved.
  if (!file.close(&why)) report(con, name + " may not have been saved: " + why + ".");
}

// Copied whole, never through a shell, and only once the palette is closed.
void restore(Console& con, files::GameFile& file) {
  // The name is copied before the close because both the copy's target and the failure message use
  // it afterwards.
  std::string palette = file.name();
  file.close(nullptr);
  auto pristine = files::find(files::kVgaOri);
  files::Trouble why;
  if (!pristine)
    why = {std::string(files::kVgaOri), files::Use::kRead, files::why_not_found(files::kVgaOri)};
  else if (files::copy_atomic(*pristine, palette, &why))
    return;
  // The visit's one change was this copy: with it refused, nothing was.
  report(con, "The colors could not be restored:\n\r " + screen_lines(why.text()) + "\n\r " + palette +
                  " was not replaced.\n\r " + std::string(files::kNothingChanged));
}

}  // namespace

void spectrum(Console& con) {
  files::GameFile file;
  std::string trouble = open_palette(file);
  if (!trouble.empty()) {
    con.clrscr();
    report(con, screen_lines(files::nothing_changed(trouble)));
    return;
  }

  show_welcome(con);
  paused(con);
  // The tool menu's answer.
  int vis = getchoice(
      con, [&] { show_tool_menu(con); }, kEmpire, kExit, ChoiceForm::kMenu);
  switch (vis) {
    case kEmpire:
    case kRebel:
    case kIonCannon: {
      // Menu numbers start at 1 and table indexes at 0: choice 3, the ion cannon, gives range 2.
      int range = vis - kEmpire;
      // The colour chosen, by its menu number.
      int manydet = getchoice(
          con, [&] { show_colour_menu(con, range); }, 1, kColours, ChoiceForm::kMenu);
      change(con, file, weapon_patch(range, manydet - 1));
      break;
    }
    case kEnvironment: {
      // The environment chosen, by its menu number.
      int pickone = getchoice(
          con, [&] { show_environment_menu(con); }, 1, kEnvironments, ChoiceForm::kMenu);
      change(con, file, environment_patch(pickone - 1));
      break;
    }
    case kRestore: restore(con, file); break;
    // Only kExit arrives here, since getchoice is given the limits kEmpire to kExit; nothing is
    // written.
    default: break;
  }
}

}  // namespace kestrane::spectrum
