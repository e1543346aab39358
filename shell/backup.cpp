#include "shell/backup.h"

#include <optional>
#include <vector>

#include "console/report.h"
#include "files/game_files.h"
#include "files/game_names.h"
#include "ships/flight_files.h"
#include "ships/ship_report.h"
#include "spectrum/palette_report.h"
#include "spectrum/palette_tables.h"

namespace kestrane {

namespace {

// What a pristine copy is made of, for the count of what it already holds changed.
enum class Kind { kFlight, kPalette };

struct Pair {
  std::string_view live;
  std::string_view pristine;
  Kind kind;
};

// The flight files there are (FLIGHT.OVL's pair when there is none, to say so), and the palette.
std::vector<Pair> pairs() {
  std::vector<Pair> all;
  for (const files::LiveAndPristine& f : files::kFlightFiles)
    if (files::find(f.live)) all.push_back({f.live, f.pristine, Kind::kFlight});
  if (all.empty()) all.push_back({files::kFlightOvl, files::kFlightOri, Kind::kFlight});
  all.push_back({files::kVgaPac, files::kVgaOri, Kind::kPalette});
  return all;
}

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What the copy just made holds that the factory's file does not, as its line ends:
// the restores will bring that back, not the factory's.
std::string already_changed(const Pair& pair, const std::string& live) {
  Report report;
  if (pair.kind == Kind::kFlight) {
    ships::FlightFile f;
    files::Trouble ignored;
    bool found = false;
    if (!ships::open_flight_file(live, files::Use::kRead, &f, &found, &ignored)) return "";
    if (!found) return ", which holds no ship table that Kestrane knows";
    ships::report_crafts(report, f.table(), live);
    return report.marked() == 0
               ? ""
               : ", which already differs from the factory in " + counted(report.marked(), "ship value", "ship values");
  }
  files::GameFile pac;
  files::Trouble ignored;
  std::vector<std::uint8_t> palette(spectrum::kPaletteMinSize);
  if (!files::open_checked(live, files::Use::kRead, palette.size(), &pac, &ignored, files::Spelling::kExact) ||
      !pac.read_exactly(0, palette, nullptr))
    return "";
  spectrum::report_palette(report, live, palette, false);
  return report.marked() == 0
             ? ""
             : ", which already differs from the factory in " + counted(report.marked(), "colour", "colours");
}

// One pristine copy: true when it is there afterwards.
bool back_up(const Pair& pair, std::string* out) {
  if (std::optional<std::string> there = files::find(pair.pristine)) {
    *out += *there + " is already there; it was left as it is.\n";
    return true;
  }
  auto not_made = [&](const std::string& why) {
    *out += std::string(pair.pristine) + " was not made: " + why + "\n";
    return false;
  };
  std::string in_the_way = files::why_not_found(pair.pristine);
  if (in_the_way != files::kNoSuchFile)
    return not_made(files::cannot_line(files::Use::kSave, pair.pristine, in_the_way));
  std::optional<std::string> live = files::find(pair.live);
  if (!live) return not_made(files::cannot_line(files::Use::kRead, pair.live, files::why_not_found(pair.live)));
  files::Trouble trouble;
  if (!files::copy_atomic(*live, std::string(pair.pristine), &trouble, files::Replace::kNo))
    return not_made(trouble.line());
  *out += std::string(pair.pristine) + " was made from " + *live + already_changed(pair, *live) + ".\n";
  return true;
}

}  // namespace

int backup(std::string* out) {
  bool both = true;
  for (const Pair& pair : pairs()) both = back_up(pair, out) && both;
  return both ? 0 : 1;
}

}  // namespace kestrane
