/*
 * Tests `check_game_dir` by playing the part of a session: a case resets a real `SessionDir` to a
 * named variant, edits its files directly, then has the checker compare the result with that same
 * variant. Two tables drive this. Cases in `kFaults` must yield a fault containing a given text,
 * so a fault raised for some other reason does not pass, while cases in `kAllowed` must yield none
 * at all. The cases share one directory per test, so the reset has to come before the change. The
 * last two tests cover the reset itself and how an input's first byte picks a variant.
 */
#include "fuzz/invariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "fuzz/fixture.h"

namespace kestrane::fuzz {
namespace {

namespace fs = std::filesystem;

// Gives empty bytes when the file cannot be opened, with no error of its own. Use it on ordinary
// files only: opening a pipe to read waits until something opens the other end.
Bytes read(const SessionDir& dir, const std::string& name) {
  std::ifstream in(fs::path(dir.path()) / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file, or creates it if missing. `name` may hold a slash, which is how cases
// put a file inside a directory entry. A pipe or directory of that name must be removed first,
// since opening a pipe waits for a reader and opening a directory fails.
void write(const SessionDir& dir, const std::string& name, const Bytes& data) {
  std::ofstream out(fs::path(dir.path()) / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Rewrites the file with one byte replaced and its length kept, so no length fault can hide the
// fault about the byte. Storing the value already there changes nothing, which is why many cases
// store the complement of the fixture's byte instead.
void set_byte(const SessionDir& dir, const std::string& name, std::uint64_t at, std::uint8_t byte) {
  Bytes b = read(dir, name);
  // `at` throws for an offset past the end, and so also for a file that could not be opened,
  // rather than growing the file unnoticed.
  b.at(at) = byte;
  write(dir, name, b);
}

// The caller must make sure that `kCraftTableSize` (3808) bytes follow `from`; nothing here checks
// it.
Bytes table_of(const Bytes& file, std::uint64_t from) {
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(from),
               file.begin() + static_cast<std::ptrdiff_t>(from + kCraftTableSize));
}

// A byte that none of the tables a craft table of `v` may take its bytes from holds at `j`.
std::uint8_t foreign_table_byte(std::size_t j, const Variant& v = full_variant()) {
  // These sources must match the ones `context_of` collects in the checker; if one is left out
  // here, the byte returned may be one the checker accepts. The overlay's table is read at
  // `kCraftTable.first` without the shift that `table_base` adds, so use this for variants that
  // keep the table there.
  std::vector<Bytes> sources;
  for (const FixtureFile& f : v.files) {
    if (f.kind != Kind::kFile) continue;
    // An overlay too short to hold the table is no source: one of 182271 bytes is left out, one of
    // 182272 is taken.
    if ((f.role == Role::kOverlay || f.role == Role::kOverlayPristine) && f.bytes.size() >= kOverlaySize)
      sources.push_back(table_of(f.bytes, kCraftTable.first));
    if (f.role == Role::kDesign && f.bytes.size() >= kCraftTableSize) sources.push_back(table_of(f.bytes, 0));
  }
  // Takes the lowest free value: if the sources hold 0, 1 and 7 at `j`, the result is 2.
  for (int b = 0; b < 256; ++b) {
    bool held = false;
    for (const Bytes& s : sources) held = held || s[j] == b;
    if (!held) return static_cast<std::uint8_t>(b);
  }
  // A fatal assertion cannot be used in a function that returns a value, so the failure is
  // recorded and a dummy byte returned.
  ADD_FAILURE() << "every byte value is held at " << j;
  return 0;
}

// A design file as a save writes it, around `table`.
Bytes saved_design(Bytes table) {
  // Brings the table to the 3872 bytes `check_saved_design` demands, padding or cutting as needed.
  // The checker compares only the first 3808 with its sources, so the 64 after them may hold
  // anything.
  table.resize(kCraftTableSize + 64, 0);
  table[kCraftTableSize] = 'x';
  return table;
}

// Names must match exactly. The first match wins, so variants need distinct names, which the last
// test checks.
const Variant& variant_named(const std::string& name) {
  for (const Variant& v : variants())
    if (v.name == name) return v;
  // A mistyped name fails the test here; the full variant is returned only so that the caller can
  // go on.
  ADD_FAILURE() << "no variant " << name;
  return full_variant();
}

// `name`'s bytes in `variant` as a save would write them over it.
Bytes design_over(const Variant& variant, const std::string& name) {
  // `name` must be an entry of `variant` holding at least a whole craft table, as the pointer is
  // used without a check.
  return saved_design(table_of(entry_of(variant, name)->bytes, 0));
}

// Puts each fault on its own line, so that a searched text cannot match across the end of one
// fault and the start of the next.
std::string joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  return all;
}

// One change that no dialogue could make. `variant` must be the exact name of a variant, and
// `change` runs on a directory freshly reset to it.
struct Tampering {
  const char* variant;
  const char* what;
  std::function<void(const SessionDir&)> change;
  const char* fault;  // a part of the fault the checker must find
};

// clang-format off
const Tampering kFaults[] = {
    {"full", "overlay byte before the craft table",
     [](const SessionDir& d) { set_byte(d, kOverlay, 0x2B91F, static_cast<std::uint8_t>(~fixture(kOverlay)[0x2B91F])); },
     "at 0x2B91F changed"},
    {"full", "overlay record never edited",
     [](const SessionDir& d) { set_byte(d, kOverlay, 0x2BF40 + 0x30, foreign_table_byte(0x2BF40 + 0x30 - 0x2B920)); },
     "craft table byte at 0x2BF70"},
    {"full", "overlay record byte before the fields",
     [](const SessionDir& d) { set_byte(d, kOverlay, 0x2B920 + 0x26, foreign_table_byte(0x26)); },
     "craft table byte at 0x2B946"},
    {"full", "overlay lengthened",
     [](const SessionDir& d) {
       // `set_byte` cannot alter a length, so the file is read, extended and written whole.
       // `check_overlay` stops at the length and compares no bytes after it.
       Bytes b = read(d, kOverlay);
       b.push_back(0);
       write(d, kOverlay, b);
     },
     "length changed"},
    {"full", "palette byte after the weapon colours", [](const SessionDir& d) { set_byte(d, kPalette, 0x1B0, 0x01); },
     "at 0x1B0 changed"},
    {"full", "palette byte before the environment", [](const SessionDir& d) { set_byte(d, kPalette, 0x224, 0x01); },
     "at 0x224 changed"},
    {"full", "palette level above 63", [](const SessionDir& d) { set_byte(d, kPalette, 0x180, 0x40); }, "no colour level"},
    {"full", "pilot byte between fields", [](const SessionDir& d) { set_byte(d, kActivePilot, 0x004, 0x00); },
     "at 0x4 changed"},
    {"full", "pilot byte after the fields", [](const SessionDir& d) { set_byte(d, kCapturedPilot, 0x2F4, 0x00); },
     "at 0x2F4 changed"},
    {"full", "pilot made captured", [](const SessionDir& d) { set_byte(d, kActivePilot, 0x002, 1); }, "status never holds"},
    {"full", "flight badge of 1", [](const SessionDir& d) { set_byte(d, kActivePilot, 0x087, 1); }, "flight badges never"},
    {"full", "tour 4 credited", [](const SessionDir& d) { set_byte(d, kActivePilot, 0x2E3, 3); }, "tour state of tour 4"},
    {"full", "one copy of the next mission",
     [](const SessionDir& d) {
       // 4 and 5 are each allowed at their own offset, so the check by field passes both and only
       // the comparison of the two copies can object.
       set_byte(d, kActivePilot, 0x283, 4);
       set_byte(d, kActivePilot, 0x287, 5);
     },
     "two copies of the next mission differ"},
    {"full", "pristine overlay written",
     [](const SessionDir& d) { set_byte(d, kOverlayPristine, 10, static_cast<std::uint8_t>(~fixture(kOverlayPristine)[10])); },
     "at 0xA changed"},
    {"full", "pristine palette written",
     [](const SessionDir& d) { set_byte(d, kPalettePristine, 0x180, static_cast<std::uint8_t>(~fixture(kPalettePristine)[0x180])); },
     "at 0x180 changed"},
    {"full", "short pilot file lengthened",
     [](const SessionDir& d) {
       // 0x2F4 is the shortest length the records office writes to, but the checker goes by the
       // length the fixture had, so growing a short file to it is still a fault.
       Bytes b = read(d, kShortPilot);
       b.resize(0x2F4, 0);
       write(d, kShortPilot, b);
     },
     "length changed"},
    {"full", "short design rewritten in part", [](const SessionDir& d) { set_byte(d, kShortDesign, 0, 0); },
     "a saved design of 1000 bytes"},
    {"full", "temporary file left", [](const SessionDir& d) { write(d, ".FLEET.KVD.kestrane-a1b2c3", {1}); },
     "no dialogue makes"},
    {"full", "other file made", [](const SessionDir& d) { write(d, "mine.txt", {1}); }, "no dialogue makes"},
    {"full", "design of the wrong length", [](const SessionDir& d) { write(d, "new.kvd", Bytes(3871, 0)); },
     "a saved design of 3871 bytes"},
    {"full", "design with a foreign byte",
     [](const SessionDir& d) {
       Bytes b = saved_design(fixture(kDesign));
       // Offset 0 is displacement 0 of record 0, before the first workshop field at 0x27, so its
       // byte must come from a known table. The length is right, or the checker would stop before
       // looking at the table.
       b[0] = foreign_table_byte(0);
       write(d, "new.kvd", b);
     },
     "craft table byte at 0x0"},
    {"full", "directory made", [](const SessionDir& d) { fs::create_directory(fs::path(d.path()) / "x.kvd"); },
     "not an ordinary file"},
    {"full", "pilot file gone", [](const SessionDir& d) { fs::remove(fs::path(d.path()) / kCapturedPilot); }, "is gone"},
    {"no pristine copies", "pristine overlay made", [](const SessionDir& d) { write(d, kOverlayPristine, fixture(kOverlay)); },
     "no dialogue makes"},
    {"no pristine copies", "pristine palette made", [](const SessionDir& d) { write(d, "vga.ori", fixture(kPalette)); },
     "no dialogue makes"},
    {"files too short", "short overlay's craft table written", [](const SessionDir& d) { set_byte(d, kOverlay, 0x2B920 + 0x27, 0); },
     "at 0x2B947 changed"},
    {"files too short", "short overlay lengthened",
     [](const SessionDir& d) {
       // One more byte makes the overlay exactly long enough for its table. The checker still
       // holds it to the fixture's 182271 bytes, where nothing may change.
       Bytes b = read(d, kOverlay);
       b.push_back(0);
       write(d, kOverlay, b);
     },
     "length changed from 182271 to 182272"},
    {"files too short", "short palette's colour written", [](const SessionDir& d) { set_byte(d, kPalette, 0x180, 1); },
     "at 0x180 changed"},
    {"files too short", "empty pilot file written", [](const SessionDir& d) { write(d, "EMPTY.PLT", Bytes(0x2F4, 0)); },
     "length changed from 0"},
    {"the CD edition's overlay", "overlay made beside the CD edition's",
     [](const SessionDir& d) { write(d, kOverlay, read(d, "BFLIGHT.OVL")); }, "no dialogue makes"},
    {"the CD edition's overlay", "CD edition's overlay written",
     [](const SessionDir& d) { set_byte(d, "BFLIGHT.OVL", 0x2B920 + 0x27, static_cast<std::uint8_t>(~read(d, "BFLIGHT.OVL")[0x2B947])); },
     "at 0x2B947 changed"},
    {"the CD edition's overlay", "design saved with no overlay",
     [](const SessionDir& d) { write(d, "new.kvd", saved_design(fixture(kDesign))); }, "no overlay to take it from"},
    {"the CD edition's overlay", "design replaced with no overlay",
     [](const SessionDir& d) { write(d, kCutDesign, saved_design(fixture(kDesign))); }, "no overlay to take it from"},
    {"lower-case names", "upper-case overlay made", [](const SessionDir& d) { write(d, kOverlay, read(d, "flight.ovl")); },
     "no dialogue makes"},
    {"lower-case names", "lower-case overlay written outside the table",
     [](const SessionDir& d) { set_byte(d, "flight.ovl", 5, static_cast<std::uint8_t>(~fixture(kOverlay)[5])); },
     "outside the craft table"},
    {"lower-case names", "lower-case palette written outside the colours",
     [](const SessionDir& d) { set_byte(d, "vga.pac", 0x17F, static_cast<std::uint8_t>(~fixture(kPalette)[0x17F])); },
     "no colour the workshop writes"},
    {"a directory and pipes", "directory replaced by a file",
     [](const SessionDir& d) {
       // The directory has to go first, as no file can be opened for writing in its place;
       // `fs::remove` takes it only if it is empty. The new contents are a good overlay, leaving
       // the kind of entry as the one thing wrong.
       fs::remove(fs::path(d.path()) / kOverlay);
       write(d, kOverlay, fixture(kOverlay));
     },
     "is no longer a directory"},
    {"a directory and pipes", "file made in the directory",
     [](const SessionDir& d) { write(d, std::string(kOverlay) + "/x", {1}); }, "has something in it now"},
    {"a directory and pipes", "pipe replaced by a file",
     [](const SessionDir& d) {
       // Writing without removing the pipe would wait for a reader and leave a pipe there, not a
       // file.
       fs::remove(fs::path(d.path()) / kPalette);
       write(d, kPalette, fixture(kPalette));
     },
     "is no longer a pipe"},
    {"odd design names", "design saved over a pipe",
     [](const SessionDir& d) {
       // The design written is one a save could make, but the name belongs to an entry of the
       // variant, so the scan for new files skips it and the comparison of kinds must catch it.
       fs::remove(fs::path(d.path()) / "pipe.kvd");
       write(d, "pipe.kvd", saved_design(fixture(kDesign)));
     },
     "is no longer a pipe"},
    {"odd design names", "design saved into a directory",
     [](const SessionDir& d) { write(d, "dock.kvd/dock.kvd", saved_design(fixture(kDesign))); }, "has something in it now"},
    {"a directory and pipes", "pilot directory gone", [](const SessionDir& d) { fs::remove(fs::path(d.path()) / "DOCK.PLT"); },
     "is gone"},
    {"no pilots or designs", "pilot file made", [](const SessionDir& d) { write(d, kActivePilot, fixture(kActivePilot)); },
     "no dialogue makes"},
    {"a longer overlay", "byte after the craft table",
     [](const SessionDir& d) { set_byte(d, kOverlay, 0x2C800 + 7, static_cast<std::uint8_t>(~read(d, kOverlay)[0x2C807])); },
     "at 0x2C807 changed"},
    {"a longer overlay", "cut to the table's end",
     [](const SessionDir& d) {
       Bytes b = read(d, kOverlay);
       // Cuts right after the craft table, at 0x2C800. The table stays whole, so only the lost
       // tail can be the fault.
       b.resize(0x2C800);
       write(d, kOverlay, b);
     },
     "length changed"},
    {"many pilots", "pilot no answer names", [](const SessionDir& d) { set_byte(d, "LASTNAMES.PLT", 2, 1); },
     "at 0x2 changed"},
    {"many pilots", "shortest pilot lengthened",
     [](const SessionDir& d) {
       Bytes b = read(d, "Edge.Plt");
       b.push_back(0);
       write(d, "Edge.Plt", b);
     },
     "length changed"},
    {"odd design names", "design with a space given a foreign byte",
     [](const SessionDir& d) {
       // The foreign byte is chosen against this variant's own designs, since one foreign to the
       // full variant could be held by a design here. The rest of the table stays as the design
       // had it.
       const Variant& v = variant_named("odd design names");
       Bytes b = design_over(v, "two words.kvd");
       b[0] = foreign_table_byte(0, v);
       write(d, "two words.kvd", b);
     },
     "craft table byte at 0x0"},
};
// clang-format on

TEST(InvariantsTest, EveryStrayChangeIsAFault) {
  SessionDir dir;
  for (const Tampering& t : kFaults) {
    SCOPED_TRACE(std::string(t.variant) + ": " + t.what);
    const Variant& v = variant_named(t.variant);
    // Undoes the case before, so its damage cannot supply the fault expected of this one.
    dir.reset(v);
    t.change(dir);
    std::vector<std::string> faults = check_game_dir(dir.path(), v);
    EXPECT_FALSE(faults.empty());
    // Looks for the expected text among all the faults, as one change may raise several.
    EXPECT_NE(joined(faults).find(t.fault), std::string::npos) << joined(faults);
  }
}

// One change that a dialogue can make. It has no expected text because the checker must stay
// silent.
struct Allowed {
  const char* variant;
  const char* what;
  std::function<void(const SessionDir&)> change;
};

// clang-format off
const Allowed kAllowed[] = {
    {"full", "workshop field", [](const SessionDir& d) { set_byte(d, kOverlay, 0x2B920 + 0x27, foreign_table_byte(0x27)); }},
    {"full", "Advanced TIE field", [](const SessionDir& d) { set_byte(d, kOverlay, 0x2C720 + 0xA9, foreign_table_byte(16 * 224 + 0xA9)); }},
    {"full", "restore all", [](const SessionDir& d) { write(d, kOverlay, fixture(kOverlayPristine)); }},
    {"full", "design loaded",
     [](const SessionDir& d) {
       // Loads a design as a dialogue would: its first 3808 bytes go over the overlay's table and
       // anything after them is left out. The checker accepts them because the design is itself
       // one of its known tables.
       Bytes b = read(d, kOverlay);
       const Bytes& design = fixture(kCutDesign);
       std::copy(design.begin(), design.begin() + kCraftTableSize, b.begin() + kCraftTable.first);
       write(d, kOverlay, b);
     }},
    {"full", "colours restored", [](const SessionDir& d) { write(d, kPalette, fixture(kPalettePristine)); }},
    {"full", "weapon colour level", [](const SessionDir& d) { set_byte(d, kPalette, 0x1AF, 63); }},
    {"full", "environment level", [](const SessionDir& d) { set_byte(d, kPalette, 0x23F, 0); }},
    {"full", "record corrected and credited",
     [](const SessionDir& d) {
       // Most values are the highest their field allows, such as mission 23 and tour 3. Offsets
       // 0x283 and 0x287 get the same number, as the two copies must agree once all the bytes are
       // in. The first pair spells out its type because the list takes its element type from it.
       for (auto [at, byte] : {std::pair<int, int>{0x002, 0}, {0x280, 3}, {0x2E0, 3}, {0x2E1, 3}, {0x2E2, 3},
                               {0x2F0, 13}, {0x2F1, 13}, {0x2F2, 14}, {0x283, 23}, {0x287, 23}, {0x2E3, 1}})
         set_byte(d, kCapturedPilot, static_cast<std::uint64_t>(at), static_cast<std::uint8_t>(byte));
     }},
    {"full", "design saved", [](const SessionDir& d) { write(d, "new.kvd", saved_design(table_of(fixture(kOverlay), kCraftTable.first))); }},
    {"full", "design replaced", [](const SessionDir& d) { write(d, kShortDesign, saved_design(fixture(kDesign))); }},
    {"lower-case names", "lower-case overlay's field",
     [](const SessionDir& d) { set_byte(d, "flight.ovl", 0x2B920 + 0x27, foreign_table_byte(0x27)); }},
    {"lower-case names", "lower-case palette restored", [](const SessionDir& d) { write(d, "vga.pac", fixture(kPalettePristine)); }},
    {"no pristine copies", "overlay's field", [](const SessionDir& d) { set_byte(d, kOverlay, 0x2B920 + 0x27, foreign_table_byte(0x27)); }},
    {"a longer overlay", "restore all", [](const SessionDir& d) { write(d, kOverlay, read(d, kOverlayPristine)); }},
    {"no pilots or designs", "design saved", [](const SessionDir& d) { write(d, "new.kvd", saved_design(table_of(fixture(kOverlay), kCraftTable.first))); }},
    {"many pilots", "shortest pilot corrected", [](const SessionDir& d) { set_byte(d, "Edge.Plt", 2, 0); }},
    {"odd design names", "mixed-case design replaced",
     [](const SessionDir& d) { write(d, "MiXeD.KvD", design_over(variant_named("odd design names"), "bare.kvd")); }},
    {"odd design names", "table-only design loaded",
     [](const SessionDir& d) {
       Bytes b = read(d, kOverlay);
       const Bytes& design = entry_of(variant_named("odd design names"), "bare.kvd")->bytes;
       // Copies the design to its end, which fits only because it is a bare table of 3808 bytes; a
       // longer one would run past 0x2C7FF and count as a fault.
       std::copy(design.begin(), design.end(), b.begin() + kCraftTable.first);
       write(d, kOverlay, b);
     }},
};
// clang-format on

TEST(InvariantsTest, WhatTheDialoguesMayDoIsNoFault) {
  SessionDir dir;
  for (const Allowed& t : kAllowed) {
    SCOPED_TRACE(std::string(t.variant) + ": " + t.what);
    const Variant& v = variant_named(t.variant);
    dir.reset(v);
    t.change(dir);
    // Comparing with an empty list, rather than asking whether the result is empty, makes a
    // failure print the faults.
    EXPECT_EQ(check_game_dir(dir.path(), v), std::vector<std::string>{});
  }
}

// Each directory as made is sound, and making the next one leaves nothing of it behind,
// neither a file a session left nor an entry of another kind.
TEST(InvariantsTest, ResetRemovesWhatASessionLeft) {
  // The one directory goes from the full variant to another and back in each round, so resets are
  // tried in both directions.
  SessionDir dir;
  for (const Variant& v : variants()) {
    SCOPED_TRACE(v.name);
    dir.reset(v);
    EXPECT_EQ(check_game_dir(dir.path(), v), std::vector<std::string>{});
    // The name and length are those of a design a save could leave, so the checker might not
    // object to the file; its absence is therefore tested directly at the end of the round.
    write(dir, "left.kvd", Bytes(testing::kDesignSize, 0));
    dir.reset(full_variant());
    EXPECT_EQ(check_game_dir(dir.path(), full_variant()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "left.kvd"));
  }
}

// Compares addresses, not contents, so a byte must lead to the very entry in `variants()`. Byte
// '0' gives the full variant, which therefore has to stay first in the list.
TEST(InvariantsTest, TheFirstByteChoosesTheDirectory) {
  const std::size_t n = variants().size();
  EXPECT_EQ(&chosen_variant('0'), &full_variant());
  for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(&chosen_variant(static_cast<std::uint8_t>('0' + i)), &variants()[i]);
  // One past the last variant comes back to the first: with three variants, '0' to '2' pick them
  // in order and '3' picks the full one again.
  EXPECT_EQ(&chosen_variant(static_cast<std::uint8_t>('0' + n)), &full_variant());
  std::vector<std::string> names;
  for (const Variant& v : variants()) names.push_back(v.name);
  // `adjacent_find` sees only neighbours, so the names are sorted to bring equal ones together. A
  // repeated name would make `variant_named` return the first variant and leave the second
  // untested by the tables.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two variants share a name";
}

}  // namespace
}  // namespace kestrane::fuzz
