/*
 * Corrects a pilot's records through a menu of offices, which write a few bytes into the open
 * pilot file. Five offices are plain data: a row of kOffices joins texts to patch lists by
 * position, and run_office serves them all, using the number typed as an index. The cutscene
 * office asks a yes or no instead. correction_offices repeats the menu with one file and one
 * Pilot, whose rank run_office updates so that the next screen shows it, and closes the file on
 * leaving.
 */
#include "pilots/offices.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/routines.h"

namespace kestrane::pilots {

namespace {

using Entries = std::span<const Patch>;

// The offices keep their layout: each entry beside the bytes it stores.
// clang-format off
// The grade goes first: "all awards" is the highest grade and the five medals.
constexpr Patch kAllAwards[] = {{kKalidor, 6},  {kMedal + 0, 1}, {kMedal + 1, 1},
                                {kMedal + 2, 1}, {kMedal + 3, 1}, {kMedal + 4, 1}};
// All six patches aim at the same byte, so a grade replaces whatever grade was there, even a
// higher one.
constexpr Patch kKalidorGrades[] = {{kKalidor, 1}, {kKalidor, 2}, {kKalidor, 3},
                                    {kKalidor, 4}, {kKalidor, 5}, {kKalidor, 6}};
constexpr Entries kAwards{kAllAwards};
constexpr Entries kGrades{kKalidorGrades};

constexpr std::array<const char*, 11> kAwardLines = {
    "\n\r  (1) The Corellian Cross.",       "\n\r  (2) The Mantooine Medallion.",
    "\n\r  (3) The Star of Alderaan.",      "\n\r  (4) The Shield of Yavin.",
    "\n\r  (5) The Talons of Hoth.",        "\n\r  (6) The Kalidor Crescent.",
    "\n\r  (7) Bronze Cluster to the K.C.", "\n\r  (8) Silver Talons to the K.C.",
    "\n\r  (9) Silver Scimitar to the K.C.", "\n\r (10) Golden Wings to the K.C.",
    "\n\r (11) Diamond Eyes to the K.C.",
};
// One string per entry, with the prompt joined to the last: singles() subtracts the number of
// these strings from the number of entries, here 13 - 2 = 11, so a separate string for the prompt
// would hide a single entry from entry_words.
constexpr std::array<const char*, 2> kAwardLast = {"\n\r (12) Receive ALL awards.",
                                                   "\n\r (13) Exit the Military Awards Office.\n     >>> "};
// Entry n sits at index n - 1 and must agree with the number printed in the lines above. Answers 1
// to 5 start at patch 1, since patch 0 is the grade; answer 7 stores 2 at kKalidor; 12 stores all
// six patches and 13, the exit, none.
constexpr std::array<Entries, 13> kAwardEntries = {
    kAwards.subspan(1, 1), kAwards.subspan(2, 1), kAwards.subspan(3, 1), kAwards.subspan(4, 1),
    kAwards.subspan(5, 1), kGrades.subspan(0, 1), kGrades.subspan(1, 1), kGrades.subspan(2, 1),
    kGrades.subspan(3, 1), kGrades.subspan(4, 1), kGrades.subspan(5, 1), kAwards, Entries{},
};

// In rising order of offset, as "all the battle patches" writes them.
constexpr Patch kAllPatches[] = {
    {kXpatch + 0, 1}, {kXpatch + 1, 1}, {kXpatch + 2, 1}, {kXpatch + 3, 1}, {kXpatch + 4, 1}, {kXpatch + 5, 1},
    {kYpatch + 0, 1}, {kYpatch + 1, 1}, {kYpatch + 2, 1}, {kYpatch + 3, 1}, {kYpatch + 4, 1}, {kYpatch + 5, 1},
    {kApatch + 0, 1}, {kApatch + 1, 1}, {kApatch + 2, 1}, {kApatch + 3, 1}, {kApatch + 4, 1}, {kApatch + 5, 1},
};
constexpr Entries kPatches{kAllPatches};

// Each string shows three entries, numbered down the columns, so the count of lines, 6, is not the
// count of single entries, 18.
constexpr std::array<const char*, 6> kPatchLines = {
    "\n\r (1) X-wing Mission 1.      (7) Y-wing Mission 1.     (13) A-wing Mission 1.",
    "\n\r (2) X-wing Mission 2.      (8) Y-wing Mission 2.     (14) A-wing Mission 2.",
    "\n\r (3) X-wing Mission 3.      (9) Y-wing Mission 3.     (15) A-wing Mission 3.",
    "\n\r (4) X-wing Mission 4.     (10) Y-wing Mission 4.     (16) A-wing Mission 4.",
    "\n\r (5) X-wing Mission 5.     (11) Y-wing Mission 5.     (17) A-wing Mission 5.",
    "\n\r (6) X-wing Mission 6.     (12) Y-wing Mission 6.     (18) A-wing Mission 6.",
};
constexpr std::array<const char*, 2> kPatchLast = {
    "\n\n\r(19) Award all the Battle Patches.", "\n\r(20) Exit the Historic Mission Battle Patch Office.\n    >>>"};
// The order of kAllPatches is also that of the menu numbers: answer 8 takes patch 7, a 1 at
// kYpatch + 1, which the menu shows as Y-wing Mission 2.
constexpr std::array<Entries, 20> kPatchEntries = {
    kPatches.subspan(0, 1),  kPatches.subspan(1, 1),  kPatches.subspan(2, 1),  kPatches.subspan(3, 1),
    kPatches.subspan(4, 1),  kPatches.subspan(5, 1),  kPatches.subspan(6, 1),  kPatches.subspan(7, 1),
    kPatches.subspan(8, 1),  kPatches.subspan(9, 1),  kPatches.subspan(10, 1), kPatches.subspan(11, 1),
    kPatches.subspan(12, 1), kPatches.subspan(13, 1), kPatches.subspan(14, 1), kPatches.subspan(15, 1),
    kPatches.subspan(16, 1), kPatches.subspan(17, 1), kPatches,                Entries{},
};

// Flight badges are stored as 8, not as a flag of 1.
constexpr Patch kAllBadges[] = {{kBadge + 0, 8}, {kBadge + 1, 8}, {kBadge + 2, 8}};
constexpr Entries kBadges{kAllBadges};
constexpr std::array<const char*, 3> kBadgeLines = {
    "\n\r (1) X-Wing Flight Badge.", "\n\r (2) Y-Wing Flight Badge.", "\n\r (3) A-Wing Flight Badge."};
constexpr std::array<const char*, 2> kBadgeLast = {"\n\r (4) All three flight badges.",
                                                   "\n\r (5) Exit the Flight Badge Awards Office.\n     >>>"};
constexpr std::array<Entries, 5> kBadgeEntries = {kBadges.subspan(0, 1), kBadges.subspan(1, 1),
                                                  kBadges.subspan(2, 1), kBadges, Entries{}};

// The stored rank is one below the number typed: (1) Flight Cadet stores 0, (6) General stores 5.
constexpr Patch kAllRanks[] = {{kRank, 0}, {kRank, 1}, {kRank, 2}, {kRank, 3}, {kRank, 4}, {kRank, 5}};
constexpr Entries kRanks{kAllRanks};
constexpr std::array<const char*, 6> kRankLines = {"\n\r (1) Flight Cadet.", "\n\r (2) Flight Officer.",
                                                   "\n\r (3) Lieutenant.",   "\n\r (4) Captain.",
                                                   "\n\r (5) Commander.",    "\n\r (6) General."};
// The ranks exclude one another, so there is no group entry, and the single last line gives
// singles() as 7 - 1 = 6.
constexpr std::array<const char*, 1> kRankLast = {"\n\r (7) Exit the Pilot Promotions Office.\n     >>>"};
constexpr std::array<Entries, 7> kRankEntries = {kRanks.subspan(0, 1), kRanks.subspan(1, 1), kRanks.subspan(2, 1),
                                                 kRanks.subspan(3, 1), kRanks.subspan(4, 1), kRanks.subspan(5, 1),
                                                 Entries{}};

// The skill score is little-endian: low byte first.
constexpr Patch kAllSkills[] = {{kSkill, 0x00}, {kSkill + 1, 0x00}, {kSkill, 0x00}, {kSkill + 1, 0x50},
                                {kSkill, 0x00}, {kSkill + 1, 0x80}, {kSkill, 0x00}, {kSkill + 1, 0xF0},
                                {kSkill, 0xFF}, {kSkill + 1, 0xFF}};
constexpr Entries kSkills{kAllSkills};
constexpr std::array<const char*, 5> kSkillLines = {"\n\r (1) Rookie.", "\n\r (2) Officer.", "\n\r (3) Veteran.",
                                                    "\n\r (4) Ace.", "\n\r (5) Top Ace."};
constexpr std::array<const char*, 1> kSkillLast = {"\n\r (6) Exit the Pilot Skill Level Office.\n     >>>"};
// Each answer takes a low and a high byte, so that no half of the old score remains: answer 3
// starts at patch 4 and stores 0x00 and 0x80, a score of 0x8000 or 32768.
constexpr std::array<Entries, 6> kSkillEntries = {kSkills.subspan(0, 2), kSkills.subspan(2, 2),
                                                  kSkills.subspan(4, 2), kSkills.subspan(6, 2),
                                                  kSkills.subspan(8, 2), Entries{}};

// The tours at indexes 0 to 2 get their state and mission number together, along with the byte at
// kCurtour. The third mission number differs from the other two.
constexpr Patch kCredit[] = {{kCurtour, 3},
                             {kTourstate + 0, kTourCredited},
                             {kTourstate + 1, kTourCredited},
                             {kTourstate + 2, kTourCredited},
                             {kTourmission + 0, 13},
                             {kTourmission + 1, 13},
                             {kTourmission + 2, 14}};

}  // namespace

// A row's index is its OfficeId and its menu number less one, so rows and enum must keep the same
// order. A field left out takes the header's default, as choose does in every row but the first.
// The replay goals look for some of these texts, such as "Pilot Promotions Office".
const std::array<Office, 5> kOffices = {{
    {.menu = "Military Awards Office",
     .heading = "\n\n\r                           Military Awards Office",
     .greeting_before = "\n\n\r Well, if it isn't",
     .greeting_after = ".  Which award were you\n\r supposed to have received?",
     .choose = "\n\n\n\r  Please choose a number:",
     .single_lines = kAwardLines,
     .last_lines = kAwardLast,
     .entries = kAwardEntries},
    {.menu = "Battle Patch Office",
     .heading = "\n\n\r                     Historic Mission Battle Patch Office",
     .greeting_before = "\n\n\r",
     .greeting_after = ", it's great to see you again!  Which patch\n\r were you supposed to have received?",
     .single_lines = kPatchLines,
     .last_lines = kPatchLast,
     .entries = kPatchEntries},
    {.menu = "Flight Badge Office",
     .heading = "\n\n\r                        Flight Badge Awards Office",
     .greeting_before = "\n\n\r Good day,",
     .greeting_after = ".  Which flight badge were you \n\r supposed to have received?",
     .single_lines = kBadgeLines,
     .last_lines = kBadgeLast,
     .entries = kBadgeEntries},
    {.menu = "Promotions Office",
     .heading = "\n\n\r                          Pilot Promotions Office",
     .greeting_before = "\n\n\r Nice to see you again,",
     .greeting_after = ".  I understand\n\r there's been a problem with the paperwork for your promotion.\n\r What rank did"
                       " Mon Mothma give you?",
     .single_lines = kRankLines,
     .last_lines = kRankLast,
     .entries = kRankEntries},
    {.menu = "Pilot Status Office",
     .heading = "\n\n\r                           Pilot Skill Level Office",
     .greeting_before = "\n\n\r What a surprise!  A visit from",
     .greeting_after = "!  \n\r I've been told there's a change in your status.\n\r What is your new skill level, anyway?",
     .single_lines = kSkillLines,
     .last_lines = kSkillLast,
     .entries = kSkillEntries},
}};
// clang-format on

const std::span<const Patch> kTodCredit{kCredit};

// There is no range check, so the id must be one of the named values; kPromotions, for one, is 3
// and gives the fourth row.
const Office& office(OfficeId id) { return kOffices[static_cast<std::size_t>(id)]; }

// Takes the words from the menu text itself, so no second list has to be kept in step. For entry 8
// of the patch office, "(8) " is found in the second line, the text up to "(14)" is taken, and
// cutting the padding leaves "Y-wing Mission 2."
std::string entry_words(const Office& office, std::size_t n) {
  if (n < 1 || n > office.singles()) return {};
  std::string lines;
  for (const char* line : office.single_lines) lines += line;
  // An entry runs from its number to the next number or the end of its line.
  const std::string number = "(" + std::to_string(n) + ") ";
  // The opening bracket in the pattern keeps 1 from matching inside "(11) ".
  const std::size_t at = lines.find(number);
  if (at == std::string::npos) return {};
  const std::size_t begin = at + number.size();
  // The last entry has no bracket or newline after it; the search then gives npos, which min turns
  // into the end of the text. Since a bracket ends an entry, the words themselves must hold none.
  std::size_t end = std::min(lines.find_first_of("(\n", begin), lines.size());
  while (end > begin && lines[end - 1] == ' ') --end;
  return lines.substr(begin, end - begin);
}

void run_office(Console& con, files::GameFile& fp, const Office& office, Pilot& pilot) {
  con.clrscr();
  con.textcolor(PcColor::kYellow);
  con.cputs(office.heading);
  con.textcolor(PcColor::kWhite);
  con.cputs(office.greeting_before);
  con.cprintf(" %s %s", rank_name(pilot.rk).c_str(), pilot.name1.c_str());
  con.cputs(office.greeting_after);
  con.textcolor(PcColor::kLightRed);
  con.cputs(office.choose);
  for (const char* line : office.single_lines) con.cputs(line);
  con.textcolor(PcColor::kLightMagenta);
  for (const char* line : office.last_lines) con.cputs(line);
  std::optional<int> prom = read_number(con);  // the entry chosen in the office
  // No number, or one outside the list, goes back to the office menu with nothing stored. This
  // check is what keeps the index below in range.
  if (!prom || *prom < 1 || *prom > static_cast<int>(office.entries.size())) return;
  const std::span<const Patch> entry = office.entries[static_cast<std::size_t>(*prom - 1)];
  // The exit comes through here too, with an empty list that leaves the rank alone. When store
  // returns false the shown rank must stay as it was. Answer 4 in the promotions office carries
  // {kRank, 3}, so rk becomes 3.
  if (!store(con, fp, entry)) return;
  // The rank shown from now on is the one just written, not the one read at lookup.
  for (const Patch& p : entry)
    if (p.offset == kRank) pilot.rk = p.byte;
}

void cutscene_office(Console& con, files::GameFile& fp) {
  con.textcolor(PcColor::kWhite);
  con.cputs(
      "\n\n\r Welcome.  Would you like to receive credit for all TODs,"
      "\n\r thereby gaining access to all cutscenes?  (Y/N)");
  if (!yesno(con)) return;
  // The message below may only follow a store that succeeded.
  if (!store(con, fp, kTodCredit)) return;
  con.cputs("\n\n\r You have just been given credit for all\n\r Tours of Duty and may view all cutscenes.\n\n\n\n\n");
  // The office menu clears the screen as soon as this returns, so without a stop here the message
  // would be gone unread.
  paused(con);
}

namespace {

// The office menu's entries after the offices of kOffices.
constexpr int kCutsceneEntry = static_cast<int>(kOffices.size()) + 1;
// With five offices the cutscene office is 6 and leaving is 7. A new row in kOffices moves both,
// in the menu shown and in the choice made.
constexpr int kLeaveEntry = kCutsceneEntry + 1;

void show_office_menu(Console& con, const Pilot& pilot) {
  con.clrscr();
  con.textcolor(PcColor::kYellow);
  con.cputs("\n\r                  Pilot Records Correction Offices:");
  con.textcolor(PcColor::kGreen);
  con.cputs("\n\n\r PILOT:");
  con.textcolor(PcColor::kLightBlue);
  con.cprintf(" %s %s", rank_name(pilot.rk).c_str(), pilot.name1.c_str());
  con.textcolor(PcColor::kLightRed);
  con.cputs("\n\n\r Please choose a number:");
  int n = 0;
  for (const Office& office : kOffices) con.cprintf("\n\r (%d) %s.", ++n, office.menu);
  con.cprintf("\n\r (%d) T.O.D. Cutscene Office.", kCutsceneEntry);
  con.textcolor(PcColor::kLightMagenta);
  con.cprintf("\n\r (%d) Exit from Administrative Offices. \n\n  >>>", kLeaveEntry);
}

}  // namespace

// Expects an open file and closes it on leaving, so the caller must not write to it afterwards.
void correction_offices(Console& con, files::GameFile& fp, Pilot& pilot) {
  con.textmode();
  for (;;) {
    show_office_menu(con, pilot);
    std::optional<int> aw = read_number(con);  // the office chosen
    // An answer that is no number shows the menu again. The loop has no exit of its own for the
    // end of input; that has to come as an exception, like the InputEnded that run_session
    // catches.
    if (!aw) continue;
    // At most one of these three tests holds. A number outside the menu, such as 0 or 8, matches
    // none, and the menu is drawn again.
    if (*aw >= 1 && *aw < kCutsceneEntry) run_office(con, fp, kOffices[static_cast<std::size_t>(*aw - 1)], pilot);
    if (*aw == kCutsceneEntry) cutscene_office(con, fp);
    if (*aw == kLeaveEntry) break;
  }
  std::string err;
  // The outcome is kept until the screen has been given back, so that the warning is printed on
  // the screen the farewell will use. A write may fail as late as the close, so this result must
  // not be dropped.
  const bool closed = fp.close(&err);
  con.textmode();
  if (!closed) {
    con.textcolor(PcColor::kLightRed);
    con.cprintf("\n\r *** %s may not have been saved: %s. ***", fp.name().c_str(), err.c_str());
  }
}

}  // namespace kestrane::pilots
