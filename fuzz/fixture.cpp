#include "fuzz/fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "fuzz/invariants.h"
#include "spectrum/palette_tables.h"
#include "testing/fixtures.h"
#include "testing/flight_fixture.h"

namespace kestrane::fuzz {

// The palette the checker knows is the one the workshop needs; the designs the fixtures
// make hold the craft table it knows.
static_assert(kPaletteMinSize == spectrum::kPaletteMinSize);
static_assert(kCraftTableSize == testing::kDesignTableSize);

namespace {

using testing::design_with;
using testing::kDescriptionSize;
using testing::pilot_bytes;
using testing::random_bytes;

// The size of the game's palette file: 256 colours of three bytes.
constexpr std::size_t kPaletteSize = 768;

// `base` with the bytes of `ranges` taken from `other`.
Bytes differing_in(const Bytes& base, std::span<const Range> ranges, const Bytes& other) {
  Bytes out = base;
  for (const Range& r : ranges)
    for (std::uint64_t i = r.first; i <= r.last; ++i) out[i] = other[i];
  return out;
}

// A pristine copy of flight file `live`: the same but for its craft table, where it holds
// another table of the craft at their factory values.
Bytes pristine_flight(const Bytes& live, std::int64_t table, std::uint32_t seed) {
  const auto at = static_cast<std::uint64_t>(static_cast<std::int64_t>(kCraftTable.first) + table);
  const Range range[] = {{at, at + kCraftTableSize - 1}};
  return differing_in(live, range, testing::flight_file(live.size(), seed, table));
}

// A design of the craft as a flight file holds them, so that a session can go on with the
// workshop after loading it.
Bytes craft_design(std::uint32_t seed, std::string_view description, std::size_t size = testing::kDesignSize) {
  const Bytes flight = testing::flight_file(kOverlaySize, seed);
  Bytes design = testing::design_file(
      Bytes(flight.begin() + static_cast<std::ptrdiff_t>(kCraftTable.first), flight.end()), description);
  design.resize(size);
  return design;
}

// The overlay of the full directory: its craft found by their flight and defence figures,
// but not at the factory's values everywhere, so that a factory restore or any answer
// shows: their weapons and launchers, and every figure of the X-Wing and the TIE Bomber,
// are random bytes.
Bytes overlay_in_use(std::uint32_t seed) {
  Bytes overlay = testing::flight_file(kOverlaySize, seed);
  const Bytes noise = random_bytes(kOverlaySize, seed + 1);
  constexpr std::uint64_t kWeapons = 0x4E;  // the first field of a craft record past its figures
  for (int entry = 1; entry <= 8; ++entry)
    for (const files::WriteRecord& w : testing::factory_writes(entry))
      if (entry == 1 || entry == 6 || (w.offset - kCraftTable.first) % 0xE0 >= kWeapons)
        overlay[w.offset] = noise[w.offset];
  return overlay;
}

std::vector<FixtureFile> make_files() {
  const Bytes overlay = overlay_in_use(11);
  const Bytes palette = random_bytes(kPaletteSize, 13);
  return {
      {kOverlay, overlay, Role::kOverlay},
      {kOverlayPristine, pristine_flight(overlay, 0, 12), Role::kOverlayPristine},
      {kPalette, palette, Role::kPalette},
      {kPalettePristine, differing_in(palette, kPaletteWrites, random_bytes(kPaletteSize, 14)), Role::kPalettePristine},
      {kActivePilot, pilot_bytes(0, 2, 15), Role::kPilot},
      {kCapturedPilot, pilot_bytes(1, 4, 16), Role::kPilot},
      {kKilledPilot, pilot_bytes(2, 9, 17), Role::kPilot},
      // One byte short of the last field a pilot file holds.
      {kShortPilot, pilot_bytes(0, 1, 18, kMinPilotSize - 1), Role::kPilot},
      {kDesign, craft_design(19, "Fleet of the test bench"), Role::kDesign},
      // The description field ends after 20 bytes, none of them zero.
      {kCutDesign, craft_design(20, "abcdefghijklmnopqrst", kCraftTableSize + 20), Role::kDesign},
      {kShortDesign, random_bytes(1000, 21), Role::kDesign},
  };
}

// How a variant differs from the full directory: one change to one of its entries.
struct Edit {
  enum class Op { kDrop, kResize, kRename, kDirectory, kFifo } op;
  const char* name;
  std::uint64_t size = 0;          // kResize: the new length; bytes added are seeded random ones
  const char* new_name = nullptr;  // kRename: the same bytes and role under this name
};

struct Plan {
  const char* name;
  std::vector<Edit> edits;
  std::vector<FixtureFile> added;
};

// A longer file keeps its bytes and gains the same tail whatever it was, so that an
// overlay and its pristine copy still differ only in the craft table.
Bytes resized(Bytes b, std::uint64_t size) {
  const std::size_t old = b.size();
  b.resize(size);
  if (size > old) {
    Bytes tail = random_bytes(size, 31);
    std::copy(tail.begin() + static_cast<std::ptrdiff_t>(old), tail.end(),
              b.begin() + static_cast<std::ptrdiff_t>(old));
  }
  return b;
}

// Thirty pilots: names in either case, the shortest file the office accepts, a name as
// long as a last name may be, and longer names, which no answer reaches.
std::vector<FixtureFile> many_pilots() {
  std::vector<FixtureFile> out;
  for (int i = 0; i < 25; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    out.push_back({i % 2 ? "pilot" + number + ".plt" : "PILOT" + number + ".PLT",
                   pilot_bytes(static_cast<std::uint8_t>(i % 3), static_cast<std::uint8_t>(i % 7),
                               100 + static_cast<std::uint32_t>(i)),
                   Role::kPilot});
  }
  out.push_back({"Edge.Plt", pilot_bytes(1, 3, 130, kMinPilotSize), Role::kPilot});
  out.push_back({"LASTNAME.PLT", pilot_bytes(0, 5, 131), Role::kPilot});
  out.push_back({"LASTNAMES.PLT", pilot_bytes(0, 0, 132), Role::kUntouched});
  out.push_back({"averyverylongpilotname.plt", pilot_bytes(2, 1, 133), Role::kUntouched});
  out.push_back({"Commander Of The Fleet.PLT", pilot_bytes(1, 2, 134), Role::kUntouched});
  return out;
}

// Designs whose names and descriptions the listing must show without harm, and entries
// under design names that are not files.
std::vector<FixtureFile> odd_designs() {
  const std::string controls = "\x01\x07\x08\x09\x0A\x0D\x1B[2J\x7F\xFF\xFE end";
  return {
      {"lower.kvd", design_with(140, "all in lower case"), Role::kDesign},
      {"MiXeD.KvD", design_with(141, "Mixed case"), Role::kDesign},
      {"two words.kvd", design_with(142, "a name with a space"), Role::kDesign},
      {"ctl.kvd", design_with(143, controls), Role::kDesign},
      {"ff.kvd", design_with(144, std::string(kDescriptionSize, '\xFF')), Role::kDesign},
      // The craft table and no description at all.
      {"bare.kvd", design_with(145, "", kCraftTableSize), Role::kDesign},
      {"caf\xE9.kvd", design_with(146, "a name with a byte above 127"), Role::kDesign},
      // Names a save may be asked for, which are no files to write.
      {"pipe.kvd", {}, Role::kDesign, Kind::kFifo},
      {"dock.kvd", {}, Role::kDesign, Kind::kDirectory},
  };
}

std::vector<FixtureFile> b_wing() {
  const Bytes live = testing::flight_file(testing::kBWingFlightSize, 51, testing::kBWingTable);
  return {{"BFLIGHT.OVL", live, Role::kOverlay, Kind::kFile, testing::kBWingTable},
          {"BFLIGHT.ORI", pristine_flight(live, testing::kBWingTable, 52), Role::kOverlayPristine, Kind::kFile,
           testing::kBWingTable}};
}

std::vector<Plan> plans() {
  using Op = Edit::Op;
  std::vector<Edit> no_pilots_or_designs;
  for (const char* name : {kActivePilot, kCapturedPilot, kKilledPilot, kShortPilot, kDesign, kCutDesign, kShortDesign})
    no_pilots_or_designs.push_back({Op::kDrop, name});
  return {
      {"full", {}, {}},
      {"no pristine copies", {{Op::kDrop, kOverlayPristine}, {Op::kDrop, kPalettePristine}}, {}},
      {"files too short",
       {{Op::kResize, kOverlay, kCraftTable.last}, {Op::kResize, kPalette, kPaletteMinSize - 1}},
       {{"EMPTY.PLT", {}, Role::kPilot}, {"empty.kvd", {}, Role::kDesign}}},
      // The CD edition's flight file, of its size, whose ship table the workshop does not know.
      {"the CD edition's overlay",
       {{Op::kDrop, kOverlay}},
       {{"BFLIGHT.OVL", random_bytes(testing::kCdFlightSize, 11), Role::kUntouched}}},
      {"lower-case names", {{Op::kRename, kOverlay, 0, "flight.ovl"}, {Op::kRename, kPalette, 0, "vga.pac"}}, {}},
      {"a directory and pipes",
       {{Op::kDirectory, kOverlay}, {Op::kFifo, kPalette}},
       {{"DOCK.PLT", {}, Role::kPilot, Kind::kDirectory}, {"PIPE.PLT", {}, Role::kPilot, Kind::kFifo}}},
      {"no pilots or designs", no_pilots_or_designs, {}},
      {"a longer overlay",
       {{Op::kResize, kOverlay, kOverlaySize + 0x1234}, {Op::kResize, kOverlayPristine, kOverlaySize + 0x1234}},
       {}},
      {"many pilots", {}, many_pilots()},
      {"odd design names", {}, odd_designs()},
      // The B-Wing disk installed: its flight file, its table further on, changed alongside.
      {"the B-Wing disk's flight file too", {}, b_wing()},
  };
}

Variant made(const Plan& plan) {
  Variant v{plan.name, fixture_files()};
  for (const Edit& e : plan.edits) {
    auto it = std::find_if(v.files.begin(), v.files.end(), [&](const FixtureFile& f) { return f.name == e.name; });
    if (it == v.files.end()) {
      (void)std::fprintf(stderr, "fuzz fixture: the variant %s changes %s, which is not there\n", plan.name, e.name);
      std::abort();
    }
    switch (e.op) {
      case Edit::Op::kDrop: v.files.erase(it); break;
      case Edit::Op::kResize: it->bytes = resized(it->bytes, e.size); break;
      case Edit::Op::kRename: it->name = e.new_name; break;
      case Edit::Op::kDirectory:
      case Edit::Op::kFifo:
        it->bytes.clear();
        it->kind = e.op == Edit::Op::kDirectory ? Kind::kDirectory : Kind::kFifo;
        break;
    }
  }
  v.files.insert(v.files.end(), plan.added.begin(), plan.added.end());
  return v;
}

[[noreturn]] void fail(const std::string& what) {
  (void)std::fprintf(stderr, "fuzz fixture: %s\n", what.c_str());
  std::abort();
}

std::string os_reason() { return std::strerror(errno); }

// Sessions change files many times a second: a directory in memory keeps that quick
// (else the system's temporary directory).
std::filesystem::path base_dir() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return {};
}

}  // namespace

const std::vector<FixtureFile>& fixture_files() {
  static const std::vector<FixtureFile> files = make_files();
  return files;
}

const std::vector<Variant>& variants() {
  static const std::vector<Variant> all = [] {
    std::vector<Variant> v;
    for (const Plan& p : plans()) v.push_back(made(p));
    return v;
  }();
  return all;
}

const Variant& full_variant() { return variants().front(); }

const Variant& chosen_variant(std::uint8_t first) {
  const std::vector<Variant>& all = variants();
  return all[static_cast<std::uint8_t>(first - '0') % all.size()];
}

const FixtureFile* entry_of(const Variant& variant, const std::string& name) {
  for (const FixtureFile& f : variant.files)
    if (f.name == name) return &f;
  return nullptr;
}

const Bytes& fixture(const std::string& name) {
  if (const FixtureFile* f = entry_of(full_variant(), name)) return f->bytes;
  (void)std::fprintf(stderr, "fuzz fixture: no file %s\n", name.c_str());
  std::abort();
}

SessionDir::SessionDir() {
  std::string err;
  if (!dir_.make("kestrane-fuzz-", &err, base_dir())) fail(err);
}

void SessionDir::reset(const Variant& variant) {
  std::error_code ec;
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(path(), ec)) left.push_back(entry.path());
  if (ec) fail("cannot list " + path() + ": " + ec.message());
  for (const auto& p : left) {
    std::filesystem::remove_all(p, ec);
    if (ec) fail("cannot remove " + p.string() + ": " + ec.message());
  }
  for (const FixtureFile& f : variant.files) {
    const std::string path = this->path() + "/" + f.name;
    switch (f.kind) {
      case Kind::kFile:
        if (!testing::write_file(path, f.bytes)) fail("cannot write " + path);
        break;
      case Kind::kDirectory:
        if (::mkdir(path.c_str(), 0755) != 0) fail("cannot make the directory " + path + ": " + os_reason());
        break;
      case Kind::kFifo:
        if (::mkfifo(path.c_str(), 0644) != 0) fail("cannot make the pipe " + path + ": " + os_reason());
        break;
    }
  }
}

}  // namespace kestrane::fuzz
