#include "fuzz/invariants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "fuzz/fixture.h"

namespace kestrane::fuzz {
namespace {

namespace fs = std::filesystem;

Bytes read(const SessionDir& dir, const std::string& name) {
  std::ifstream in(fs::path(dir.path()) / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const SessionDir& dir, const std::string& name, const Bytes& data) {
  std::ofstream out(fs::path(dir.path()) / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

void set_byte(const SessionDir& dir, const std::string& name, std::uint64_t at, std::uint8_t byte) {
  Bytes b = read(dir, name);
  b.at(at) = byte;
  write(dir, name, b);
}

Bytes table_of(const Bytes& file, std::uint64_t from) {
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(from),
               file.begin() + static_cast<std::ptrdiff_t>(from + kCraftTableSize));
}

// A byte that none of the tables a craft table may take its bytes from holds at `j`.
std::uint8_t foreign_table_byte(std::size_t j) {
  const Bytes sources[] = {table_of(fixture(kOverlay), kCraftTable.first),
                           table_of(fixture(kOverlayPristine), kCraftTable.first), fixture(kDesign),
                           fixture(kCutDesign)};
  for (int b = 0; b < 256; ++b) {
    bool held = false;
    for (const Bytes& s : sources) held = held || s[j] == b;
    if (!held) return static_cast<std::uint8_t>(b);
  }
  ADD_FAILURE() << "every byte value is held at " << j;
  return 0;
}

// A design file as a save writes it, around `table`.
Bytes saved_design(Bytes table) {
  table.resize(kCraftTableSize + 64, 0);
  table[kCraftTableSize] = 'x';
  return table;
}

std::string joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += "\n  " + f;
  return all;
}

struct Tampering {
  const char* what;
  std::function<void(const SessionDir&)> change;
  const char* fault;  // a part of the fault the checker must find
};

const Tampering kFaults[] = {
    {"overlay byte before the craft table",
     [](const SessionDir& d) { set_byte(d, kOverlay, 0x2B91F, static_cast<std::uint8_t>(~fixture(kOverlay)[0x2B91F])); },
     "at 0x2B91F changed"},
    {"overlay record never edited",
     [](const SessionDir& d) { set_byte(d, kOverlay, 0x2BF40 + 0x30, foreign_table_byte(0x2BF40 + 0x30 - 0x2B920)); },
     "craft table byte at 0x2BF70"},
    {"overlay record byte before the fields",
     [](const SessionDir& d) { set_byte(d, kOverlay, 0x2B920 + 0x26, foreign_table_byte(0x26)); },
     "craft table byte at 0x2B946"},
    {"overlay lengthened",
     [](const SessionDir& d) {
       Bytes b = read(d, kOverlay);
       b.push_back(0);
       write(d, kOverlay, b);
     },
     "length changed"},
    {"palette byte after the weapon colours", [](const SessionDir& d) { set_byte(d, kPalette, 0x1B0, 0x01); },
     "at 0x1B0 changed"},
    {"palette byte before the environment", [](const SessionDir& d) { set_byte(d, kPalette, 0x224, 0x01); },
     "at 0x224 changed"},
    {"palette level above 63", [](const SessionDir& d) { set_byte(d, kPalette, 0x180, 0x40); }, "no colour level"},
    {"pilot byte between fields", [](const SessionDir& d) { set_byte(d, kActivePilot, 0x004, 0x00); },
     "at 0x4 changed"},
    {"pilot byte after the fields", [](const SessionDir& d) { set_byte(d, kCapturedPilot, 0x2F4, 0x00); },
     "at 0x2F4 changed"},
    {"pilot made captured", [](const SessionDir& d) { set_byte(d, kActivePilot, 0x002, 1); }, "status never holds"},
    {"flight badge of 1", [](const SessionDir& d) { set_byte(d, kActivePilot, 0x087, 1); }, "flight badges never"},
    {"tour 4 credited", [](const SessionDir& d) { set_byte(d, kActivePilot, 0x2E3, 3); }, "tour state of tour 4"},
    {"one copy of the next mission",
     [](const SessionDir& d) {
       set_byte(d, kActivePilot, 0x283, 4);
       set_byte(d, kActivePilot, 0x287, 5);
     },
     "two copies of the next mission differ"},
    {"pristine overlay written",
     [](const SessionDir& d) { set_byte(d, kOverlayPristine, 10, static_cast<std::uint8_t>(~fixture(kOverlayPristine)[10])); },
     "at 0xA changed"},
    {"pristine palette written",
     [](const SessionDir& d) { set_byte(d, kPalettePristine, 0x180, static_cast<std::uint8_t>(~fixture(kPalettePristine)[0x180])); },
     "at 0x180 changed"},
    {"short pilot file lengthened",
     [](const SessionDir& d) {
       Bytes b = read(d, kShortPilot);
       b.resize(0x2F4, 0);
       write(d, kShortPilot, b);
     },
     "length changed"},
    {"short design rewritten in part", [](const SessionDir& d) { set_byte(d, kShortDesign, 0, 0); },
     "a saved design of 1000 bytes"},
    {"temporary file left", [](const SessionDir& d) { write(d, ".FLEET.KVD.kestrane-a1b2c3", {1}); },
     "no dialogue makes"},
    {"other file made", [](const SessionDir& d) { write(d, "mine.txt", {1}); }, "no dialogue makes"},
    {"design of the wrong length", [](const SessionDir& d) { write(d, "new.kvd", Bytes(3871, 0)); },
     "a saved design of 3871 bytes"},
    {"design with a foreign byte",
     [](const SessionDir& d) {
       Bytes b = saved_design(fixture(kDesign));
       b[0] = foreign_table_byte(0);
       write(d, "new.kvd", b);
     },
     "craft table byte at 0x0"},
    {"directory made", [](const SessionDir& d) { fs::create_directory(fs::path(d.path()) / "x.kvd"); },
     "not an ordinary file"},
    {"pilot file gone", [](const SessionDir& d) { fs::remove(fs::path(d.path()) / kCapturedPilot); }, "is gone"},
};

TEST(InvariantsTest, EveryStrayChangeIsAFault) {
  SessionDir dir;
  for (const Tampering& t : kFaults) {
    SCOPED_TRACE(t.what);
    dir.reset();
    ASSERT_EQ(check_game_dir(dir.path()), std::vector<std::string>{});
    t.change(dir);
    std::vector<std::string> faults = check_game_dir(dir.path());
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(joined(faults).find(t.fault), std::string::npos) << joined(faults);
  }
}

struct Allowed {
  const char* what;
  std::function<void(const SessionDir&)> change;
};

const Allowed kAllowed[] = {
    {"workshop field", [](const SessionDir& d) { set_byte(d, kOverlay, 0x2B920 + 0x27, foreign_table_byte(0x27)); }},
    {"Advanced TIE field", [](const SessionDir& d) { set_byte(d, kOverlay, 0x2C720 + 0xA9, foreign_table_byte(16 * 224 + 0xA9)); }},
    {"restore all", [](const SessionDir& d) { write(d, kOverlay, fixture(kOverlayPristine)); }},
    {"design loaded",
     [](const SessionDir& d) {
       Bytes b = read(d, kOverlay);
       const Bytes& design = fixture(kCutDesign);
       std::copy(design.begin(), design.begin() + kCraftTableSize, b.begin() + kCraftTable.first);
       write(d, kOverlay, b);
     }},
    {"colours restored", [](const SessionDir& d) { write(d, kPalette, fixture(kPalettePristine)); }},
    {"weapon colour level", [](const SessionDir& d) { set_byte(d, kPalette, 0x1AF, 63); }},
    {"environment level", [](const SessionDir& d) { set_byte(d, kPalette, 0x23F, 0); }},
    {"record corrected and credited",
     [](const SessionDir& d) {
       for (auto [at, byte] : {std::pair<int, int>{0x002, 0}, {0x280, 3}, {0x2E0, 3}, {0x2E1, 3}, {0x2E2, 3},
                               {0x2F0, 13}, {0x2F1, 13}, {0x2F2, 14}, {0x283, 23}, {0x287, 23}, {0x2E3, 1}})
         set_byte(d, kCapturedPilot, static_cast<std::uint64_t>(at), static_cast<std::uint8_t>(byte));
     }},
    {"design saved", [](const SessionDir& d) { write(d, "new.kvd", saved_design(table_of(fixture(kOverlay), kCraftTable.first))); }},
    {"design replaced", [](const SessionDir& d) { write(d, kShortDesign, saved_design(fixture(kDesign))); }},
};

TEST(InvariantsTest, WhatTheDialoguesMayDoIsNoFault) {
  SessionDir dir;
  for (const Allowed& t : kAllowed) {
    SCOPED_TRACE(t.what);
    dir.reset();
    t.change(dir);
    EXPECT_EQ(check_game_dir(dir.path()), std::vector<std::string>{});
  }
}

TEST(InvariantsTest, ResetRemovesWhatASessionLeft) {
  SessionDir dir;
  dir.reset();
  write(dir, "left.kvd", Bytes(3872, 0));
  set_byte(dir, kPalette, 0x100, 0);
  dir.reset();
  EXPECT_EQ(check_game_dir(dir.path()), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "left.kvd"));
}

}  // namespace
}  // namespace kestrane::fuzz
