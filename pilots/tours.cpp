/*
 * Holds the mission menus of the four tours and turns a user's choice into changes to an open
 * pilot file. Callers first ask for a tour with tour_question, use the answer less one as an index
 * into kTours, and pass that entry to tour_missions. That function shows the entry's lines, asks
 * until it gets a valid mission number, and stores the result as a list of patches. The menu
 * texts, the counts and the order of kTours have to agree, because the numbers the user sees are
 * used as positions.
 */
#include "pilots/tours.h"

#include <optional>
#include <string>
#include <vector>

#include "console/routines.h"
#include "ships/value_tables.h"

namespace kestrane::pilots {

namespace {

// The lines carry their own line breaks and numbers and are printed as they stand. The printed
// number less one is the position looked up in ships::mission, so reordering or renumbering lines
// changes which mission a choice stores.
constexpr std::array<const char*, 12> kTour1 = {
    "\n\r (1) Destroy Imperial Convoy.",       "\n\r (2) ID Reconnaissance Mission.",
    "\n\r (3) Fly Point During Evacuation.",   "\n\r (4) Protect Medical Frigate.",
    "\n\r (5) Ambush Imperial Supply Convoy.", "\n\r (6) Raid for R2 Units.",
    "\n\r (7) Recover Stolen X-wings.",        "\n\r (8) Rescue Sullustan Tech Staff.",
    "\n\r (9) Diplomatic Summit at Sullust.",  "\n\r(10) Rescue Sullustan Leader.",
    "\n\r(11) Capture Staff from Cygnus.",     "\n\r(12) Recover Explosive Warhead.\n\n\r ",
};

// clang-format off
constexpr std::array<const char*, 12> kTour2 = {
    "\n\r (1) Rescue from Star's End.",       "\n\r (2) Rescue Wookie Slaves.",
    "\n\r (3) Attack Weapons Convoy.",        "\n\r (4) Capture Stolen Freighter.",
    "\n\r (5) Protect Captured Satellites.",  "\n\r (6) Ambush in the Cron Drift.",
    "\n\r (7) Protect a Disabled X-wing.",    "\n\r (8) Stop Hyperdrive Replacement.",
    "\n\r (9) Take out Intrepid's Escort.",   "\n\r(10) Destroy the Intrepid.",
    "\n\r(11) Deliver Plans to Princess Leia.", "\n\r(12) Protect Princess Leia.\n\n\r ",
};
// clang-format on

// clang-format off
constexpr std::array<const char*, 14> kTour3 = {
    "\n\r (1) Guard Weapons Transfer.",    "\n\r (2) Destroy Repair Dock.",
    "\n\r (3) Capture Military Transport.", "\n\r (4) Scramble!",
    "\n\r (5) Intercept and Capture.",     "\n\r (6) Destroy Imperial Base.",
    "\n\r (7) Destroy Priam's Escort.",    "\n\r (8) Capture the Frigate Priam.",
    "\n\r (9) Ethar I and II.",            "\n\r(10) Guard Vital Supply Depot.",
    "\n\r(11) Defend the Independence.",   "\n\r(12) Begin Death Star Assault.",
    "\n\r(13) Attack Death Star Surface.", "\n\r(14) Death Star Trench Run.\n\n\r ",
};
// clang-format on

// Two columns on twelve lines; the "------" slots are missions the game keeps
// unnamed, and they can be chosen like the others.
constexpr std::array<const char*, 12> kTour4 = {
    "\n\r (1) 1. Evacuate Yavin.           (13) 11. Capture Ghorin's Y-Wings. ",
    "\n\r (2) 2. Provide Area Protection.  (14) 12a.Raid Storage Area.",
    "\n\r (3) 3. Evacuate Cruiser Maximus. (15) ------",
    "\n\r (4) 4. Protect Frigate Anvil.    (16) 13. Grain Exchange.",
    "\n\r (5) 5. Abandon Ship.             (17) 14. Confirm Grain Delivery.",
    "\n\r (6) 6a.Guard Repair Operations.  (18) 15. Steal TIE Advanced.",
    "\n\r (7) ------                       (19) 16a.Escort Base Convoy.",
    "\n\r (8) 7. Hide and Seek.            (20) ------",
    "\n\r (9) 8a.Clear Minefield.          (21) 17. Attack Frigate Red Wind.",
    "\n\r(10) ------                       (22) 18. Capture Imperial Gunboats.",
    "\n\r(11) 9. Guard Cargo Transfer.     (23) 19. Capture Imperial Corvette.",
    "\n\r(12) 10.Grain Snatch.             (24) 20. Defend Ram's Head.\n\r",
};

}  // namespace

// `missions` is the highest number accepted and is set apart from the number of lines, since tour
// 4 shows 24 missions on 12 lines. A new mission needs both changed. `curtour` is the value
// written to the pilot file, counted from 0, and matches the entry's position.
const std::array<Tour, 4> kTours = {{
    {.missions = 12, .lines = kTour1, .curtour = 0, .name = "Tour of Duty 1 - A New Ally"},
    {.missions = 12, .lines = kTour2, .curtour = 1, .name = "Tour of Duty 2 - The Great Search"},
    {.missions = 14, .lines = kTour3, .curtour = 2, .name = "Tour of Duty 3 - The Gathering Storm"},
    {.missions = 24,
     .heading = "\r AVAILABLE MISSIONS:",
     .lines = kTour4,
     .curtour = 3,
     .name = "Tour of Duty 4 - Imperial Pursuit"},
}};

namespace {

// The tour question's entries: each tour by its name, then the exit.
constexpr int kExitEntry = static_cast<int>(kTours.size()) + 1;

// Built on the first call and shared by both forms of the question. Numbers run from 1, so four
// tours give Exit the number 5, which callers find outside the range of tours and take as no
// choice.
const std::string& tour_entries() {
  static const std::string text = [] {
    std::string t;
    for (std::size_t i = 0; i < kTours.size(); ++i) t += "\n\r (" + std::to_string(i + 1) + ") " + kTours[i].name + ".";
    return t + "\n\r (" + std::to_string(kExitEntry) + ") Exit\n\r                                 >>";
  }();
  return text;
}

}  // namespace

// The question is handed over as a function so that it can be put again after a refused answer.
// The kChange form relies on its caller to have cleared the screen.
int tour_question(Console& con, TourForm form) {
  if (form == TourForm::kChange) {
    return getchoice(
        con,
        [&] {
          con.textcolor(PcColor::kCyan);
          con.cputs("\n\r Please choose the number of the tour you wish to change:");
          con.cputs(tour_entries());
        },
        0, kExitEntry, ChoiceForm::kDialogue);
  }
  con.clrscr();
  return getchoice(
      con,
      [&] {
        // No colour of its own: white the first time, yellow after a refusal.
        con.cputs("\n\r Please choose the number of the tour you wish to activate:");
        // Set after the first line is printed, and still in force when the question is repeated.
        con.textcolor(PcColor::kYellow);
        con.cputs(tour_entries());
      },
      0, kExitEntry, ChoiceForm::kDialogue);
}

// There is no exit entry here: the loop ends only with a mission from 1 to `tour.missions`. The
// menu is redrawn on each pass.
void tour_missions(Console& con, files::GameFile& fp, const Tour& tour, MissionWrites writes) {
  int manydet = 0;  // the mission chosen; from 0 once accepted
  for (;;) {
    con.clrscr();
    con.textcolor(PcColor::kRed);
    con.cputs(tour.heading);
    con.textcolor(PcColor::kLightRed);
    for (const char* line : tour.lines) con.cputs(line);
    con.textcolor(PcColor::kLightMagenta);
    con.cprintf("\n\r What mission would you like to do next? (1-%d)   \n>>>", tour.missions);
    std::optional<int> answer = read_number(con);
    // An answer that is no number leaves the optional empty and is refused like one out of range;
    // testing it first keeps the dereference valid.
    if (answer && *answer >= 1 && *answer <= tour.missions) {
      manydet = *answer;
      break;
    }
    con.textcolor(PcColor::kLightRed | PcColor::kBlink);
    con.cprintf("\n\r You must enter a number between 1 and %d!", tour.missions);
    // Keeps the message readable, as the next pass clears the screen at once.
    paused(con);
  }
  --manydet;
  // The stored value comes from the table, not from the answer itself. Mission 24 of tour 4 reads
  // entry 23, the highest used, so the table must reach that far.
  const std::uint8_t m = ships::mission[static_cast<std::size_t>(manydet)];
  std::vector<Patch> patches;
  // With kCorrection the tour's state is not written: the correction has just activated tours 1 to
  // 3, and tour 4 keeps the state it had.
  if (writes == MissionWrites::kActive) patches.push_back({tour.tourstate(), kTourActivated});
  // Patches are written in this order, and a failure stops the rest while the earlier ones stay in
  // the file.
  patches.insert(patches.end(),
                 {{kCurtour, tour.curtour}, {tour.tourmission(), m}, {kCurmission2, m}, {kCurmission, m}});
  // A failed write is reported, with a pause, before store returns, so the clearing that follows
  // does not hide the message.
  store(con, fp, patches);
  con.clrscr();
}

}  // namespace kestrane::pilots
