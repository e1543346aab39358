#include "pilots/records_office.h"

#include <array>

#include "console/routines.h"
#include "files/game_files.h"
#include "files/game_names.h"
#include "pilots/offices.h"
#include "pilots/pilot_file.h"
#include "pilots/tours.h"

namespace kestrane::pilots {

namespace {

constexpr int kBitmask = 0xDF;
constexpr int kTourCount = static_cast<int>(kTours.size());

// A corrected record is active again, with the first three tours activated; the
// fourth tour is left as it was.
constexpr Patch kCorrection[] = {
    {kStatus, 0}, {kTourstate + 0, kTourActivated}, {kTourstate + 1, kTourActivated}, {kTourstate + 2, kTourActivated}};

// With no pilot file here at all, the likely cause is a start in another directory.
void no_pilot(Console& con, bool none_listed) {
  con.textcolor(PcColor::kGreen);
  con.cputs("\n                 *** No pilot exists by that name! ***\n\n\n\n\r");
  if (none_listed) con.cprintf(" %s\n\r", screen_lines(files::kStartInGameDirectory).c_str());
}

// `text`: plain lines, as the files layer gives its reasons. The stars are part of the
// lines, so that the one that ends with them also breaks before the last column.
void refuse(Console& con, const std::string& text) {
  con.textcolor(PcColor::kLightRed);
  con.cprintf("\n %s\n\n\n\n\r", screen_lines("*** " + text + " ***").c_str());
}

// Opens the pilot file of `name` and reads its status and rank. Anything that keeps
// the file from being changed safely ends here, with the user told why.
bool open_pilot(Console& con, const std::string& name, bool none_listed, files::GameFile& fp, Pilot& pilot) {
  files::Trouble trouble;
  // Every field written lies below kMinPilotFileSize; a shorter file would only grow.
  const bool open = is_pilot_name(name) && files::open_checked(name + std::string(files::kPilotExtension),
                                                               files::Use::kChange, kMinPilotFileSize, &fp, &trouble);
  if (!open) {
    // Something of that name that is no pilot file is said to be so, not to be missing.
    if (!is_pilot_name(name) || trouble.why == files::kNoSuchFile)
      no_pilot(con, none_listed);
    else
      refuse(con, files::nothing_changed(trouble.text()));
    return false;
  }
  if (std::string foreign = foreign_pilot(fp.name(), fp.size(nullptr).value_or(0)); !foreign.empty()) {
    fp.close(nullptr);
    refuse(con, foreign + " " + std::string(files::kNothingChanged));
    return false;
  }
  std::array<std::uint8_t, 1> byte{};
  std::string err;
  if (!fp.read_exactly(kStatus, byte, &err)) {
    refuse(con, files::nothing_changed(files::cannot(files::Use::kRead, fp.name(), err)));
    return false;
  }
  pilot.st = byte[0];
  if (!fp.read_exactly(kRank, byte, &err)) {
    refuse(con, files::nothing_changed(files::cannot(files::Use::kRead, fp.name(), err)));
    return false;
  }
  pilot.rk = byte[0];
  return true;
}

void active_pilot(Console& con, files::GameFile& fp, const Pilot& pilot) {
  con.textcolor(PcColor::kWhite);
  con.cprintf("\n\n\n\rGood day, %s %s...the records indicate you're an active pilot.\n\r", rank_name(pilot.rk).c_str(),
              pilot.name1.c_str());
  con.textcolor(PcColor::kWhite);
  con.cputs("\n\rWould you like to change a current TOD mission?  (Y/N)\n\n\r");
  if (!yesno(con)) return;
  con.clrscr();
  int pur = tour_question(con, TourForm::kChange);  // the tour chosen
  con.textmode();
  if (pur >= 1 && pur <= kTourCount)
    tour_missions(con, fp, kTours[static_cast<std::size_t>(pur - 1)], MissionWrites::kActive);
}

void correct_record(Console& con, files::GameFile& fp, const Pilot& pilot) {
  con.textcolor(PcColor::kWhite);
  con.cprintf("\n\n\n\n\rGood day, %s %s...it looks like you've been busy.", rank_name(pilot.rk).c_str(),
              pilot.name1.c_str());
  con.cputs("\n\rI can see this report I received was incorrect.");
  con.cputs("\n\rYou were listed as");
  con.textcolor(PcColor::kLightRed);
  con.cprintf(" %s.", status_name(pilot.st).c_str());
  con.textcolor(PcColor::kWhite);
  con.cputs("  Well, that can't be since you're\n\rstanding right here!");
  con.cputs("  I'll fix this report immediately.");
  paused(con);
  if (!store(con, fp, kCorrection)) return;
  con.textcolor(PcColor::kLightBlue);
  con.gotoxy(1, 1);
  con.clrscr();
  con.cprintf("\n\r %s", rank_name(pilot.rk).c_str());
  con.cprintf(" %s, your records have been corrected.\n\r", pilot.name1.c_str());
  con.textcolor(PcColor::kWhite);
  con.cputs("\n\n\r Before you leave, would you like to change \n\r the number of a TOD mission?  (Y/N)");
  if (!yesno(con)) return;
  int pur = tour_question(con, TourForm::kActivate);  // the tour chosen
  con.textmode();
  if (pur >= 1 && pur <= kTourCount)
    tour_missions(con, fp, kTours[static_cast<std::size_t>(pur - 1)], MissionWrites::kCorrection);
}

}  // namespace

bool is_pilot_name(std::string_view name) { return name.size() <= kMaxLastName && files::is_plain_name(name); }

std::string shown_name(std::string_view name) {
  std::string shown(name);
  if (shown.empty()) return shown;
  // The mask makes a capital of a small letter; where it would turn a digit or a
  // sign into a control character, the character is shown as typed.
  const auto first = static_cast<unsigned char>(shown[0]);
  const auto masked = static_cast<unsigned char>(first & kBitmask);
  if (masked >= 0x20) shown[0] = static_cast<char>(masked);
  return shown;
}

int pilot_listing(Console& con) {
  // The names go through standard output, which keeps the colour of the cells: the
  // screen is cleared in cyan so that they show cyan.
  con.textcolor(PcColor::kCyan);
  con.clrscr();
  con.textcolor(PcColor::kWhite);
  con.cputs("\n\n\rPilot Listing for the Rebel Alliance:\n\r");
  int count = 0;
  for (const std::string& name : files::list(files::kPilotExtension)) {
    const int qqq = count % 5;  // the name's place in its row of five
    ++count;
    if (qqq == 0) con.std_puts("\n");
    con.textcolor(PcColor::kCyan);
    con.std_printf("%-15s", name.c_str());
  }
  return count;
}

Ending records_office(Console& con) {
  const int listed = pilot_listing(con);
  con.window(1, 12, 80, 25);
  con.textcolor(PcColor::kYellow);
  con.gotoxy(1, 1);
  con.cputs("\n                   Rebel Alliance Administration Office");
  con.textcolor(PcColor::kGreen);
  con.cputs("\n\n\n\n\rWhat is your last name, please?");
  const std::string name = read_word(con);
  Pilot pilot;
  pilot.name1 = shown_name(name);
  con.clrscr();
  con.input().discard_pending();
  files::GameFile fp;
  if (!open_pilot(con, name, listed == 0, fp, pilot)) return Ending::kNoPilot;
  if (pilot.st == 0)
    active_pilot(con, fp, pilot);
  else
    correct_record(con, fp, pilot);
  correction_offices(con, fp, pilot);
  return Ending::kFarewell;
}

}  // namespace kestrane::pilots
