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

#include "console/hex.h"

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
      {{0x009, 0x009},
       values({{0x00, 0x00}, {0x50, 0x50}, {0x80, 0x80}, {0xF0, 0xF0}, {0xFF, 0xFF}}),
       "skill, high byte"},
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

std::string hex(std::uint64_t v) { return kestrane::hex(v, 1); }

bool ends_with_kvd(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".kvd";
}

std::optional<Bytes> read_whole(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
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

// What the checker knows of a variant beyond its entries: the tables whose bytes may
// stand in a craft table where the workshop never writes (the overlay's own, the
// pristine copy's, and those of the designs that can be loaded), whether any dialogue
// can read the overlay at all, and the copy a restore brings the palette back from.
struct Context {
  std::vector<const std::uint8_t*> tables;
  bool overlay_usable = false;
  const Bytes* palette_pristine = nullptr;
};

// Where flight file `f` keeps its craft table.
std::uint64_t table_base(const FixtureFile& f) {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(kCraftTable.first) + f.table);
}

Context context_of(const Variant& variant) {
  Context c;
  for (const FixtureFile& f : variant.files) {
    if (f.kind != Kind::kFile) continue;
    const bool whole_overlay = f.bytes.size() >= table_base(f) + kCraftTableSize;
    if (f.role == Role::kOverlay && whole_overlay) c.overlay_usable = true;
    if ((f.role == Role::kOverlay || f.role == Role::kOverlayPristine) && whole_overlay)
      c.tables.push_back(f.bytes.data() + table_base(f));
    if (f.role == Role::kDesign && f.bytes.size() >= kCraftTableSize) c.tables.push_back(f.bytes.data());
    if (f.role == Role::kPalettePristine) c.palette_pristine = &f.bytes;
  }
  return c;
}

bool workshop_writes(std::size_t j) {
  std::size_t record = j / kRecordSize, d = j % kRecordSize;
  return (record <= 6 || record == 16) && d >= kFirstField && d <= kLastField;
}

// A craft table (of the overlay at `base`, or of a design at 0) that only the workshop,
// a restore and design loads and saves made.
void check_table(Faults& faults, const Context& c, const std::string& file, const Bytes& now, std::uint64_t base) {
  for (std::size_t j = 0; j < kCraftTableSize; ++j) {
    if (workshop_writes(j)) continue;
    std::uint8_t b = now[base + j];
    bool known = false;
    for (const std::uint8_t* s : c.tables) known = known || s[j] == b;
    if (!known)
      faults.add(file, "the craft table byte at " + hex(base + j) + " is " + hex(b) +
                           ", which neither the workshop writes nor any restore or design holds");
  }
}

void check_unchanged(Faults& faults, const std::string& file, const Bytes& was, const Bytes& now) {
  if (now == was) return;
  if (now.size() != was.size())
    faults.add(file, "its length changed from " + std::to_string(was.size()) + " to " + std::to_string(now.size()));
  for (std::size_t i = 0; i < std::min(was.size(), now.size()); ++i)
    if (was[i] != now[i]) faults.add(file, changed(i, was[i], now[i]));
}

bool same_length(Faults& faults, const FixtureFile& f, const Bytes& now) {
  if (now.size() == f.bytes.size()) return true;
  faults.add(f.name, "its length changed from " + std::to_string(f.bytes.size()) + " to " + std::to_string(now.size()));
  return false;
}

// An overlay too short for the craft table is refused by every dialogue, so never written.
void check_overlay(Faults& faults, const Context& c, const FixtureFile& f, const Bytes& now) {
  const Bytes& was = f.bytes;
  const std::uint64_t base = table_base(f);
  if (was.size() < base + kCraftTableSize) return check_unchanged(faults, f.name, was, now);
  if (!same_length(faults, f, now)) return;
  const Range table = {base, base + kCraftTableSize - 1};
  const auto table_begin = static_cast<std::ptrdiff_t>(table.first);
  const auto table_end = static_cast<std::ptrdiff_t>(table.last + 1);
  const bool outside_same = std::equal(was.begin(), was.begin() + table_begin, now.begin()) &&
                            std::equal(was.begin() + table_end, was.end(), now.begin() + table_end);
  for (std::size_t i = 0; !outside_same && i < now.size(); ++i)
    if (!in(table, i) && was[i] != now[i]) faults.add(f.name, changed(i, was[i], now[i]) + ", outside the craft table");
  check_table(faults, c, f.name, now, base);
}

void check_palette(Faults& faults, const Context& c, const FixtureFile& f, const Bytes& now) {
  const Bytes& was = f.bytes;
  if (was.size() < kPaletteMinSize) return check_unchanged(faults, f.name, was, now);
  if (!same_length(faults, f, now)) return;
  const Bytes* pristine = c.palette_pristine;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] == was[i]) continue;
    bool written = false;
    for (const Range& r : kPaletteWrites) written = written || in(r, i);
    if (!written) {
      faults.add(f.name, changed(i, was[i], now[i]) + ", which is no colour the workshop writes");
    } else if (now[i] > 63 && !(pristine && i < pristine->size() && now[i] == (*pristine)[i])) {
      // A colour level is six bits; only the pristine copy brings back other bytes.
      faults.add(f.name, changed(i, was[i], now[i]) + ", which is no colour level");
    }
  }
}

void check_pilot(Faults& faults, const FixtureFile& f, const Bytes& now) {
  const Bytes& was = f.bytes;
  if (was.size() < kMinPilotSize) return check_unchanged(faults, f.name, was, now);
  if (!same_length(faults, f, now)) return;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] == was[i]) continue;
    const PilotField* field = nullptr;
    for (const PilotField& p : pilot_fields())
      if (in(p.at, i)) field = &p;
    if (!field)
      faults.add(f.name, changed(i, was[i], now[i]) + ", which is in no field the records office writes");
    else if (!field->allowed.test(now[i]))
      faults.add(f.name, changed(i, was[i], now[i]) + ", which the " + field->name + " never holds");
  }
  // The two copies of the next mission are always stored together, alike.
  bool moved = now[kCurmission] != was[kCurmission] || now[kCurmission2] != was[kCurmission2];
  if (moved && now[kCurmission] != now[kCurmission2])
    faults.add(f.name, "the two copies of the next mission differ: " + hex(now[kCurmission]) + " and " +
                           hex(now[kCurmission2]));
}

// A design that a save wrote: the whole file, its craft table from the overlay, which
// must have been there to be read.
void check_saved_design(Faults& faults, const Context& c, const std::string& file, const Bytes& now) {
  if (!c.overlay_usable) {
    faults.add(file, "a design was saved, though there is no overlay to take it from");
    return;
  }
  if (now.size() != kDesignSize) {
    faults.add(file, "a saved design of " + std::to_string(now.size()) + " bytes, not " + std::to_string(kDesignSize));
    return;
  }
  check_table(faults, c, file, now, 0);
}

void check_file(Faults& faults, const Context& c, const FixtureFile& f, const Bytes& now) {
  switch (f.role) {
    case Role::kOverlay: return check_overlay(faults, c, f, now);
    case Role::kPalette: return check_palette(faults, c, f, now);
    case Role::kPilot: return check_pilot(faults, f, now);
    case Role::kDesign:
      if (now != f.bytes) check_saved_design(faults, c, f.name, now);
      return;
    case Role::kOverlayPristine:
    case Role::kPalettePristine:
    case Role::kUntouched: return check_unchanged(faults, f.name, f.bytes, now);
  }
}

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::kFile: return "an ordinary file";
    case Kind::kDirectory: return "a directory";
    case Kind::kFifo: return "a pipe";
  }
  return "";
}

std::optional<Kind> kind_of(std::filesystem::file_type t) {
  switch (t) {
    case std::filesystem::file_type::regular: return Kind::kFile;
    case std::filesystem::file_type::directory: return Kind::kDirectory;
    case std::filesystem::file_type::fifo: return Kind::kFifo;
    default: return std::nullopt;
  }
}

}  // namespace

std::vector<std::string> check_game_dir(const std::string& dir, const Variant& variant) {
  namespace fs = std::filesystem;
  const Context c = context_of(variant);
  Faults faults;
  std::error_code ec;
  // Entries are told apart without following links or opening them: a pipe would block.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (entry_of(variant, name)) continue;
    std::error_code type_ec;
    if (entry.symlink_status(type_ec).type() != fs::file_type::regular) {
      faults.add(name, "is not an ordinary file");
    } else if (!ends_with_kvd(name)) {
      faults.add(name, "a file that no dialogue makes");
    } else if (auto now = read_whole(entry.path())) {
      check_saved_design(faults, c, name, *now);
    }
  }
  if (ec) faults.add(dir, "cannot be listed: " + ec.message());

  for (const FixtureFile& f : variant.files) {
    const fs::path path = fs::path(dir) / f.name;
    std::error_code type_ec;
    const fs::file_status st = fs::symlink_status(path, type_ec);
    if (!fs::exists(st)) {
      faults.add(f.name, "is gone");
      continue;
    }
    if (kind_of(st.type()) != f.kind) {
      faults.add(f.name, std::string("is no longer ") + kind_name(f.kind));
      continue;
    }
    if (f.kind == Kind::kDirectory) {
      if (!fs::is_empty(path, type_ec)) faults.add(f.name, "has something in it now");
      continue;
    }
    if (f.kind == Kind::kFifo) continue;
    std::optional<Bytes> now = read_whole(path);
    if (!now) {
      faults.add(f.name, "cannot be read");
      continue;
    }
    check_file(faults, c, f, *now);
  }
  return faults.take();
}

}  // namespace kestrane::fuzz
