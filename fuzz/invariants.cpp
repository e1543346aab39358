#include "fuzz/invariants.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <utility>

namespace kestrane::fuzz {

namespace {

using Values = std::bitset<256>;

Values values(std::initializer_list<std::pair<int, int>> ranges) {
  Values v;
  for (auto [low, high] : ranges)
    for (int b = low; b <= high; ++b) v.set(static_cast<std::size_t>(b));
  return v;
}

// A field of a pilot file that the records office may store into, and every byte it may store there.
struct PilotField {
  Range at;
  Values allowed;
  const char* name;
};

const std::vector<PilotField>& pilot_fields() {
  static const std::vector<PilotField> fields = {
      {{0x002, 0x002}, values({{0, 0}}), "status"},
      {{0x003, 0x003}, values({{0, 5}}), "rank"},
      {{0x008, 0x008}, values({{0x00, 0x00}, {0xFF, 0xFF}}), "skill, low byte"},
      {{0x009, 0x009}, values({{0x00, 0x00}, {0x50, 0x50}, {0x80, 0x80}, {0xF0, 0xF0}, {0xFF, 0xFF}}), "skill, high byte"},
      {{0x00A, 0x00E}, values({{1, 1}}), "medals"},
      {{0x011, 0x011}, values({{1, 6}}), "Kalidor Crescent"},
      {{0x086, 0x088}, values({{8, 8}}), "flight badges"},
      {{0x220, 0x225}, values({{1, 1}}), "X-wing battle patches"},
      {{0x230, 0x235}, values({{1, 1}}), "Y-wing battle patches"},
      {{0x240, 0x245}, values({{1, 1}}), "A-wing battle patches"},
      {{0x280, 0x280}, values({{0, 3}}), "current tour"},
      {{0x283, 0x283}, values({{0, 23}}), "current mission"},
      {{0x287, 0x287}, values({{0, 23}}), "current mission, second copy"},
      // Tours 1 to 3 are activated (1) or credited (3); tour 4 is only ever activated.
      {{0x2E0, 0x2E2}, values({{1, 1}, {3, 3}}), "tour state"},
      {{0x2E3, 0x2E3}, values({{1, 1}}), "tour state of tour 4"},
      // A chosen mission, or the number a credited tour is left at.
      {{0x2F0, 0x2F1}, values({{0, 11}, {13, 13}}), "next mission of tour 1 or 2"},
      {{0x2F2, 0x2F2}, values({{0, 14}}), "next mission of tour 3"},
      {{0x2F3, 0x2F3}, values({{0, 23}}), "next mission of tour 4"},
  };
  return fields;
}

constexpr std::uint64_t kCurmission = 0x283;
constexpr std::uint64_t kCurmission2 = 0x287;
constexpr std::size_t kDesignSize = kCraftTableSize + 64;
constexpr std::size_t kRecordSize = 224;
// Every byte the workshop writes lies between these displacements of the records of its
// eight craft (records 0 to 6, and 16); the other records are never written.
constexpr std::size_t kFirstField = 0x27;
constexpr std::size_t kLastField = 0xA9;
// At most this many faults are told per file: one is enough to know, a few to see a pattern.
constexpr int kShownPerFile = 6;

bool in(const Range& r, std::uint64_t i) { return i >= r.first && i <= r.last; }

std::string hex(std::uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(v));
  return buf;
}

bool ends_with_kvd(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".kvd";
}

std::optional<Bytes> read_whole(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  Bytes data;
  std::uint8_t buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    data.insert(data.end(), buf, buf + n);
  }
  ::close(fd);
  return data;
}

class Faults {
 public:
  // Says what is wrong with `file`; after a few faults of one file the rest are counted only.
  void add(const std::string& file, const std::string& what) {
    if (file == last_file_ && ++shown_ > kShownPerFile) return;
    if (file != last_file_) {
      last_file_ = file;
      shown_ = 1;
    }
    list_.push_back(file + ": " + what);
  }
  std::vector<std::string> take() { return std::move(list_); }

 private:
  std::vector<std::string> list_;
  std::string last_file_;
  int shown_ = 0;
};

std::string changed(std::uint64_t at, std::uint8_t was, std::uint8_t now) {
  return "the byte at " + hex(at) + " changed from " + hex(was) + " to " + hex(now);
}

// The tables whose bytes may stand in the craft table where the workshop never writes:
// the overlay's own, the pristine copy's, and those of the designs that can be loaded.
std::vector<Bytes> loadable_tables() {
  std::vector<Bytes> tables;
  auto slice = [](const Bytes& b, std::uint64_t from) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from),
                 b.begin() + static_cast<std::ptrdiff_t>(from + kCraftTableSize));
  };
  tables.push_back(slice(fixture(kOverlay), kCraftTable.first));
  tables.push_back(slice(fixture(kOverlayPristine), kCraftTable.first));
  tables.push_back(slice(fixture(kDesign), 0));
  tables.push_back(slice(fixture(kCutDesign), 0));
  return tables;
}

bool workshop_writes(std::size_t j) {
  std::size_t record = j / kRecordSize, d = j % kRecordSize;
  return (record <= 6 || record == 16) && d >= kFirstField && d <= kLastField;
}

// A craft table (of the overlay at `base`, or of a design at 0) that only the workshop,
// a restore and design loads and saves made.
void check_table(Faults& faults, const std::string& file, const Bytes& now, std::uint64_t base) {
  static const std::vector<Bytes> sources = loadable_tables();
  for (std::size_t j = 0; j < kCraftTableSize; ++j) {
    if (workshop_writes(j)) continue;
    std::uint8_t b = now[base + j];
    bool known = false;
    for (const Bytes& s : sources) known = known || s[j] == b;
    if (!known)
      faults.add(file, "the craft table byte at " + hex(base + j) + " is " + hex(b) +
                           ", which neither the workshop writes nor any restore or design holds");
  }
}

void check_unchanged(Faults& faults, const std::string& file, const Bytes& was, const Bytes& now) {
  if (now == was) return;
  if (now.size() != was.size()) faults.add(file, "its length changed from " + std::to_string(was.size()) + " to " +
                                                     std::to_string(now.size()));
  for (std::size_t i = 0; i < std::min(was.size(), now.size()); ++i)
    if (was[i] != now[i]) faults.add(file, changed(i, was[i], now[i]));
}

void check_overlay(Faults& faults, const Bytes& now) {
  const Bytes& was = fixture(kOverlay);
  if (now.size() != was.size()) {
    faults.add(kOverlay, "its length changed from " + std::to_string(was.size()) + " to " + std::to_string(now.size()));
    return;
  }
  const auto table_begin = static_cast<std::ptrdiff_t>(kCraftTable.first);
  const auto table_end = static_cast<std::ptrdiff_t>(kCraftTable.last + 1);
  const bool outside_same = std::equal(was.begin(), was.begin() + table_begin, now.begin()) &&
                            std::equal(was.begin() + table_end, was.end(), now.begin() + table_end);
  for (std::size_t i = 0; !outside_same && i < now.size(); ++i)
    if (!in(kCraftTable, i) && was[i] != now[i]) faults.add(kOverlay, changed(i, was[i], now[i]) + ", outside the craft table");
  check_table(faults, kOverlay, now, kCraftTable.first);
}

void check_palette(Faults& faults, const Bytes& now) {
  const Bytes& was = fixture(kPalette);
  const Bytes& pristine = fixture(kPalettePristine);
  if (now.size() != was.size()) {
    faults.add(kPalette, "its length changed from " + std::to_string(was.size()) + " to " + std::to_string(now.size()));
    return;
  }
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] == was[i]) continue;
    bool written = false;
    for (const Range& r : kPaletteWrites) written = written || in(r, i);
    if (!written) {
      faults.add(kPalette, changed(i, was[i], now[i]) + ", which is no colour the workshop writes");
    } else if (now[i] > 63 && now[i] != pristine[i]) {
      // A colour level is six bits; only the pristine copy brings back other bytes.
      faults.add(kPalette, changed(i, was[i], now[i]) + ", which is no colour level");
    }
  }
}

void check_pilot(Faults& faults, const std::string& file, const Bytes& now) {
  const Bytes& was = fixture(file);
  if (now.size() != was.size()) {
    faults.add(file, "its length changed from " + std::to_string(was.size()) + " to " + std::to_string(now.size()));
    return;
  }
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] == was[i]) continue;
    const PilotField* field = nullptr;
    for (const PilotField& f : pilot_fields())
      if (in(f.at, i)) field = &f;
    if (!field)
      faults.add(file, changed(i, was[i], now[i]) + ", which is in no field the records office writes");
    else if (!field->allowed.test(now[i]))
      faults.add(file, changed(i, was[i], now[i]) + ", which the " + field->name + " never holds");
  }
  // The two copies of the next mission are always stored together, alike.
  bool moved = now[kCurmission] != was[kCurmission] || now[kCurmission2] != was[kCurmission2];
  if (moved && now[kCurmission] != now[kCurmission2])
    faults.add(file, "the two copies of the next mission differ: " + hex(now[kCurmission]) + " and " +
                         hex(now[kCurmission2]));
}

// A design that a save wrote: the whole file, its craft table from the overlay.
void check_saved_design(Faults& faults, const std::string& file, const Bytes& now) {
  if (now.size() != kDesignSize) {
    faults.add(file, "a saved design of " + std::to_string(now.size()) + " bytes, not " + std::to_string(kDesignSize));
    return;
  }
  check_table(faults, file, now, 0);
}

}  // namespace

std::vector<std::string> check_game_dir(const std::string& dir) {
  namespace fs = std::filesystem;
  Faults faults;
  std::error_code ec;
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    found.push_back(name);
    bool fixture_file = false;
    for (const FixtureFile& f : fixture_files()) fixture_file = fixture_file || f.name == name;
    if (!entry.is_regular_file(ec)) {
      faults.add(name, "is not an ordinary file");
    } else if (!fixture_file && !ends_with_kvd(name)) {
      faults.add(name, "a file that no dialogue makes");
    } else if (!fixture_file) {
      if (auto now = read_whole(entry.path())) check_saved_design(faults, name, *now);
    }
  }
  if (ec) faults.add(dir, "cannot be listed: " + ec.message());

  for (const FixtureFile& f : fixture_files()) {
    std::optional<Bytes> now = read_whole(fs::path(dir) / f.name);
    if (!now) {
      faults.add(f.name, "is gone");
      continue;
    }
    if (f.name == kOverlay) {
      check_overlay(faults, *now);
    } else if (f.name == kPalette) {
      check_palette(faults, *now);
    } else if (f.name == kActivePilot || f.name == kCapturedPilot || f.name == kKilledPilot) {
      check_pilot(faults, f.name, *now);
    } else if ((f.name == kDesign || f.name == kCutDesign || f.name == kShortDesign) && *now != f.bytes) {
      check_saved_design(faults, f.name, *now);
    } else {
      // The pristine copies, the short pilot file and untouched designs: never written.
      check_unchanged(faults, f.name, f.bytes, *now);
    }
  }
  return faults.take();
}

}  // namespace kestrane::fuzz
