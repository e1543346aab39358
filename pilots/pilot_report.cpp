#include "pilots/pilot_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

#include "console/hex.h"
#include "files/game_files.h"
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

// A fact read through office kOffices[office]: `count` of its single entries from `first`.
struct OfficeField {
  const char* field;
  std::size_t office;
  std::size_t first, count;
  Kind kind;
};

// The offices by their place in kOffices: 0 awards, 1 battle patches, 2 flight badges, 3 promotions, 4 skill.
constexpr OfficeField kOfficeFields[] = {
    {"rank", 3, 0, 6, Kind::kOneOf},         {"skill", 4, 0, 5, Kind::kOneOf},
    {"medals", 0, 0, 5, Kind::kEach},        {"Kalidor Crescent", 0, 5, 6, Kind::kOneOf},
    {"flight badges", 2, 0, 3, Kind::kEach}, {"battle patches", 1, 0, 18, Kind::kEach},
};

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
  std::uint16_t low = entry.front().offset;
  for (const Patch& p : entry) low = std::min(low, p.offset);
  unsigned value = 0;
  for (const Patch& p : entry) value |= static_cast<unsigned>(record[p.offset]) << (8 * (p.offset - low));
  return hex(value, entry.size());
}

std::string one_of(const Record& record, const Office& office, std::size_t first, std::size_t count) {
  for (std::size_t i = first; i < first + count; ++i)
    if (held(record, office.entries[i]) == Held::kAll) return office.names[i];
  // The entries of one field all store to the same bytes: the first says where.
  const std::span<const Patch> where = office.entries[first];
  return held(record, where) == Held::kNothing ? "none" : held_hex(record, where);
}

std::string each(const Record& record, const Office& office, std::size_t first, std::size_t count) {
  std::string list;
  for (std::size_t i = first; i < first + count; ++i) {
    const Held h = held(record, office.entries[i]);
    if (h == Held::kNothing) continue;
    if (!list.empty()) list += ", ";
    list += office.names[i];
    if (h == Held::kOther) list += " (" + held_hex(record, office.entries[i]) + ")";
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
  std::string err;
  if (!file.open_read(name, &err)) {
    report.trouble(files::cannot_line(files::Use::kRead, name, err));
    return;
  }
  const std::optional<std::uint64_t> size = file.size(&err);
  if (!size) {
    report.trouble(files::cannot_line(files::Use::kRead, name, err));
    return;
  }
  if (*size < kMinPilotFileSize) {
    report.trouble(name + " is too short to be a pilot file (" + std::to_string(*size) + " bytes).");
    return;
  }
  Record record{};
  std::size_t got = 0;
  if (!file.read_block(0, record, &got, &err) || got != record.size()) {
    report.trouble(files::cannot_line(files::Use::kRead, name, err.empty() ? std::string("it ended early") : err));
    return;
  }

  report.fact("status", status_of(record[kStatus]));
  for (const OfficeField& f : kOfficeFields) {
    const Office& office = kOffices[f.office];
    report.fact(f.field, f.kind == Kind::kOneOf ? one_of(record, office, f.first, f.count)
                                                : each(record, office, f.first, f.count));
  }
  report.fact("current tour", tour_of(record[kCurtour]));
  report.fact("next mission", mission_of(record[kCurmission]));
  for (std::size_t i = 0; i < kTours.size(); ++i) {
    const Tour& tour = kTours[i];
    report.fact("Tour of Duty " + std::to_string(i + 1),
                tour_state_of(record[tour.tourstate]) + ", next mission " + mission_of(record[tour.tourmission]));
  }
}

void report_pilots(Report& report) {
  for (const std::string& name : files::list(".plt")) report_pilot_file(report, name);
}

}  // namespace kestrane::pilots
