#include "pilots/pilot_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/hex.h"
#include "files/game_files.h"
#include "files/game_names.h"
#include "pilots/offices.h"
#include "pilots/pilot_file.h"
#include "pilots/tours.h"
#include "ships/value_tables.h"

namespace kestrane::pilots {

namespace {

// Every field reported lies below the shortest pilot file taken.
using Record = std::array<std::uint8_t, kMinPilotFileSize>;

// How a field reads its office's entries: the one entry the record holds (a rank, a
// grade), or each entry held, as a flag of its own (medals).
enum class Kind { kOneOf, kEach };

// A fact read through an office: `count` of its single entries from `first`, all of
// them when none is given; the name of each is the words of its line, without the
// office's own wording around it (`drop`, at either end) and without the full stop.
struct OfficeField {
  const char* field;
  OfficeId office;
  std::size_t first = 0;
  std::optional<std::size_t> count{};
  Kind kind = Kind::kOneOf;
  std::array<const char*, 2> drop{};
};

// clang-format off
constexpr OfficeField kOfficeFields[] = {
    {.field = "rank", .office = OfficeId::kPromotions},
    {.field = "skill", .office = OfficeId::kSkillLevel},
    {.field = "medals", .office = OfficeId::kAwards, .count = 5, .kind = Kind::kEach},
    {.field = "Kalidor Crescent", .office = OfficeId::kAwards, .first = 5, .drop = {"The ", " to the K.C."}},
    {.field = "flight badges", .office = OfficeId::kFlightBadges, .kind = Kind::kEach, .drop = {" Flight Badge."}},
    {.field = "battle patches", .office = OfficeId::kBattlePatches, .kind = Kind::kEach},
};
// clang-format on

constexpr struct {
  std::uint8_t byte;
  const char* name;
} kTourStates[] = {{kTourNotStarted, "not started"}, {kTourActivated, "activated"}, {kTourCredited, "credited"}};

std::string hex(unsigned value, std::size_t bytes) { return kestrane::hex(value, static_cast<int>(2 * bytes)); }

// What a record holds where an entry stores: all the entry's bytes, zeros, or anything else.
enum class Held { kAll, kNothing, kOther };

Held held(const Record& record, std::span<const Patch> entry) {
  bool all = true, nothing = true;
  for (const Patch& p : entry) {
    all = all && record[p.offset] == p.byte;
    nothing = nothing && record[p.offset] == 0;
  }
  return all ? Held::kAll : nothing ? Held::kNothing : Held::kOther;
}

// The bytes where `entry` stores, as one little-endian number: the skill score is two.
std::string held_hex(const Record& record, std::span<const Patch> entry) {
  std::uint64_t low = entry.front().offset;
  for (const Patch& p : entry) low = std::min(low, p.offset);
  unsigned value = 0;
  for (const Patch& p : entry) value |= static_cast<unsigned>(record[p.offset]) << (8 * (p.offset - low));
  return hex(value, entry.size());
}

// What single entry `i` (from 0) of the field's office stores, as the report names it.
std::string name_of(const OfficeField& f, std::size_t i) {
  std::string name = entry_words(office(f.office), i + 1);
  for (const char* words : f.drop) {
    if (!words) continue;
    const std::string_view w = words;
    if (name.starts_with(w))
      name.erase(0, w.size());
    else if (name.ends_with(w))
      name.erase(name.size() - w.size());
  }
  if (name.ends_with('.')) name.pop_back();
  return name;
}

std::size_t end_of(const OfficeField& f) { return f.count ? f.first + *f.count : office(f.office).singles(); }

std::string one_of(const Record& record, const OfficeField& f) {
  const Office& o = office(f.office);
  for (std::size_t i = f.first; i < end_of(f); ++i)
    if (held(record, o.entries[i]) == Held::kAll) return name_of(f, i);
  // The entries of one field all store to the same bytes: the first says where.
  const std::span<const Patch> where = o.entries[f.first];
  return held(record, where) == Held::kNothing ? "none" : held_hex(record, where);
}

std::string each(const Record& record, const OfficeField& f) {
  const Office& o = office(f.office);
  std::string list;
  for (std::size_t i = f.first; i < end_of(f); ++i) {
    const Held h = held(record, o.entries[i]);
    if (h == Held::kNothing) continue;
    if (!list.empty()) list += ", ";
    list += name_of(f, i);
    if (h == Held::kOther) list += " (" + held_hex(record, o.entries[i]) + ")";
  }
  return list.empty() ? "none" : list;
}

std::string status_of(std::uint8_t byte) {
  return byte < realstatus.size() ? std::string(realstatus[byte]) : hex(byte, 1);
}

std::string tour_of(std::uint8_t byte) {
  for (const Tour& tour : kTours)
    if (tour.curtour == byte) return tour.name;
  return hex(byte, 1);
}

// A mission byte as the mission screen numbers it: the answer, from 1, that stores it.
std::string mission_of(std::uint8_t byte) {
  const auto at = std::find(ships::mission.begin(), ships::mission.end(), byte);
  if (at == ships::mission.end()) return hex(byte, 1);
  return std::to_string(at - ships::mission.begin() + 1);
}

std::string tour_state_of(std::uint8_t byte) {
  for (const auto& state : kTourStates)
    if (state.byte == byte) return state.name;
  return hex(byte, 1);
}

}  // namespace

void report_pilot_file(Report& report, const std::string& name) {
  report.section(name);
  files::GameFile file;
  files::Trouble trouble;
  if (!files::open_checked(name, files::Use::kRead, kMinPilotFileSize, &file, &trouble, files::Spelling::kExact)) {
    report.trouble(trouble.line());
    return;
  }
  if (std::string foreign = foreign_pilot(name, file.size(nullptr).value_or(0)); !foreign.empty()) {
    report.trouble(foreign);
    return;
  }
  Record record{};
  std::string err;
  if (!file.read_exactly(0, record, &err)) {
    report.trouble(files::cannot_line(files::Use::kRead, name, err));
    return;
  }

  // Each line names its pilot file, the one thing that tells two pilots' lines apart.
  const std::string pilot = name + " ";
  report.fact(pilot + "status", status_of(record[kStatus]));
  for (const OfficeField& f : kOfficeFields)
    report.fact(pilot + f.field, f.kind == Kind::kOneOf ? one_of(record, f) : each(record, f));
  report.fact(pilot + "current tour", tour_of(record[kCurtour]));
  report.fact(pilot + "next mission", mission_of(record[kCurmission]));
  for (std::size_t i = 0; i < kTours.size(); ++i) {
    const Tour& tour = kTours[i];
    report.fact(pilot + "Tour of Duty " + std::to_string(i + 1),
                tour_state_of(record[tour.tourstate()]) + ", next mission " + mission_of(record[tour.tourmission()]));
  }
}

void report_pilots(Report& report) {
  for (const std::string& name : files::list(files::kPilotExtension)) report_pilot_file(report, name);
}

}  // namespace kestrane::pilots
