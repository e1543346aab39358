/*
 * Writes the game's section of the report from the files in the game's directory. The programs,
 * the flight files and the VGA files go one by one through describe, which finds a file, opens it
 * for reading and names its edition by its size. Pilots and designs are only counted, and the last
 * line joins each program present to its flight file. A file that is absent gets no line, and one
 * that cannot be opened is reported as trouble.
 */
#include "shell/game_report.h"

#include <optional>
#include <string>
#include <string_view>

#include "files/editions.h"
#include "files/game_files.h"
#include "files/game_names.h"
#include "ships/flight_files.h"

namespace kestrane {

namespace {

// The programs that start the game, and the flight file each starts it with.
struct Program {
  std::string_view name;
  std::string_view flight;
};
constexpr Program kPrograms[] = {{"XWING.EXE", files::kFlightOvl}, {"BWING.EXE", files::kBFlightOvl}};

// A pristine copy is sized as the file it copies.
std::string_view copied(std::string_view name) {
  // The answer is the live file's name, FLIGHT.OVL for flight.ori, or an empty view when the name
  // is no copy. The caller relies on that to tell the two apart.
  for (const files::LiveAndPristine& f : files::kFlightFiles)
    if (files::same_name(name, f.pristine)) return f.live;
  if (files::same_name(name, files::kVgaOri)) return files::kVgaPac;
  return {};
}

bool is_flight_file(std::string_view name) {
  for (const files::LiveAndPristine& f : files::kFlightFiles)
    if (files::same_name(name, f.live) || files::same_name(name, f.pristine)) return true;
  return false;
}

// One file: its size and what that size is, then, for a flight file, its table.
void describe(Report& report, std::string_view dos_name) {
  // The name as it is spelled in the directory, which is why the openings below can ask for the
  // exact spelling and the report shows flight.ori as it stands.
  std::optional<std::string> name = files::find(dos_name);
  if (!name) return;
  // A flight file is opened once, its table sought as it is read.
  ships::FlightFile f;
  files::Trouble trouble;
  bool found = false;
  const bool flight = is_flight_file(dos_name);
  if (flight ? !ships::open_flight_file(*name, files::Use::kRead, &f, &found, &trouble)
             : !files::open_checked(*name, files::Use::kRead, 0, &f.file, &trouble, files::Spelling::kExact)) {
    report.trouble(trouble.line());
    return;
  }
  const std::uint64_t size = f.file.size(nullptr).value_or(0);
  f.file.close(nullptr);
  std::string_view of = copied(dos_name);
  // A copy is looked up under the name of the file it copies, so a BFLIGHT.ORI of 1,000 bytes is
  // said to have a size that no edition's BFLIGHT.OVL has.
  const files::EditionFile* edition = files::identify(of.empty() ? dos_name : of, size);
  std::string what = with_commas(size) + " bytes, ";
  if (!edition)
    what += "a size that no edition's " + std::string(of.empty() ? dos_name : of) + " has";
  else if (!of.empty())
    what += "a copy of " + std::string(of) + " (" + std::string(edition->origin) + ")";
  else
    what += edition->origin;
  report.fact(*name, what);
  if (flight)
    report.fact(*name + " ship table", found ? ships::table_place(f.displacement()) : "none that Kestrane knows");
}

}  // namespace

std::string with_commas(std::uint64_t n) {
  std::string digits = std::to_string(n);
  // Works from the right, so the places still to come do not shift: 1234567 becomes 1234,567 and
  // then 1,234,567. Three digits or fewer never enter the loop.
  for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
  return digits;
}

void report_game(Report& report) {
  report.section("game");
  for (const Program& p : kPrograms) describe(report, p.name);
  for (const files::LiveAndPristine& f : files::kFlightFiles) {
    describe(report, f.live);
    describe(report, f.pristine);
  }
  describe(report, files::kVgaPac);
  describe(report, files::kVgaOri);

  const std::vector<std::string> pilots = files::list(files::kPilotExtension);
  int windows = 0;
  for (const std::string& pilot : pilots) {
    files::GameFile file;
    // A pilot file that does not open is passed over without a word, but it still counts in the
    // total below.
    if (!files::open_checked(pilot, files::Use::kRead, 0, &file, nullptr, files::Spelling::kExact)) continue;
    const files::EditionFile* edition = files::identify(pilot, file.size(nullptr).value_or(0));
    if (edition && edition->edition == files::Edition::kWindows) ++windows;
  }
  report.fact("pilot files", std::to_string(pilots.size()) +
                                 (windows > 0 ? " (" + std::to_string(windows) + " of the 1998 Windows edition)" : ""));
  report.fact("design files", std::to_string(files::list(files::kDesignExtension).size()));

  std::string reads;
  for (const Program& p : kPrograms) {
    if (!files::find(p.name)) continue;
    reads += (reads.empty() ? "" : ", ") + std::string(p.flight) + " when started with " + std::string(p.name);
  }
  if (!reads.empty()) report.fact("the game reads", reads);
}

}  // namespace kestrane
