#include "files/editions.h"

#include <gtest/gtest.h>

namespace kestrane::files {
namespace {

TEST(EditionsTest, AFileIsKnownByItsNameInAnyCaseAndItsSize) {
  const struct {
    const char* name;
    std::uint64_t size;
    const char* words;  // nullptr: no edition has it
  } cases[] = {
      {"FLIGHT.OVL", 250'282, "floppy edition, disks"},
      {"flight.ovl", 250'266, "floppy edition, digital"},
      {"Flight.Ovl", 250'266, "floppy edition, digital"},
      {"FLIGHT.OVL", 250'283, nullptr},
      {"FLIGHT.OVL", 258'366, nullptr},  // the CD's flight file by size, but not by name
      {"BFLIGHT.OVL", 253'292, "B-Wing disk"},
      {"bflight.ovl", 258'366, "1994 CD edition"},
      {"BFLIGHT.OVL", 250'282, nullptr},
      {"XWING.EXE", 270'751, "floppy edition, disks"},
      {"xwing.exe", 270'735, "floppy edition, digital"},
      {"BWING.EXE", 275'053, "B-Wing disk"},
      {"BWING.EXE", 291'871, "1994 CD edition"},
      {"VGA.PAC", 577, "every edition"},
      {"VGA.PAC", 578, nullptr},
      {"VGA.ORI", 577, nullptr},
      {"MAREK.PLT", 1'706, "pilot of the DOS games"},
      {"marek.plt", 1'705, "pilot of the 1998 Windows edition"},
      {"A.Plt", 1'706, "pilot of the DOS games"},
      {"MAREK.PLT", 1'707, nullptr},
      {".PLT", 1'706, nullptr},  // a pattern needs a name before its suffix
      {"PLT", 1'706, nullptr},
      {"MAREK.PLTX", 1'706, nullptr},
      {"*.PLT", 1'706, "pilot of the DOS games"},
      {"", 577, nullptr},
  };
  for (const auto& c : cases) {
    const EditionFile* row = identify(c.name, c.size);
    if (!c.words) {
      EXPECT_EQ(row, nullptr) << c.name << " " << c.size << " taken for " << row->words;
      continue;
    }
    ASSERT_NE(row, nullptr) << c.name << " " << c.size;
    EXPECT_EQ(row->words, c.words) << c.name << " " << c.size;
    EXPECT_EQ(row->size, c.size);
  }
}

TEST(EditionsTest, TheRowsOfANameComeInTableOrderWithTheirOrigins) {
  const auto flight = rows_named("bflight.ovl");
  ASSERT_EQ(flight.size(), 2u);
  EXPECT_EQ(flight[0]->size, 253'292u);
  EXPECT_EQ(flight[0]->edition, Edition::kFloppy);
  EXPECT_EQ(flight[1]->size, 258'366u);
  EXPECT_EQ(flight[1]->edition, Edition::kCd);
  EXPECT_EQ(flight[1]->origin,
            "the 1994 CD edition (also sold digitally): a new flight engine; there is no FLIGHT.OVL");
  const auto pilots = rows_named("VOSS.PLT");
  ASSERT_EQ(pilots.size(), 2u);
  EXPECT_EQ(pilots[0]->edition, Edition::kDos);
  EXPECT_EQ(pilots[1]->edition, Edition::kWindows);
  EXPECT_TRUE(rows_named("FLIGHT.ORI").empty());
  EXPECT_TRUE(rows_named("TIE.OVL").empty());
}

// identify() takes the first row of a name and size: a second row of the same pair would
// never be found, and a row without words would print an empty listing.
TEST(EditionsTest, EveryRowIsOneOfItsOwn) {
  for (const EditionFile& row : edition_files()) {
    EXPECT_EQ(identify(row.name, row.size), &row) << row.name << " " << row.size;
    EXPECT_FALSE(row.words.empty()) << row.name;
    EXPECT_FALSE(row.origin.empty()) << row.name;
  }
}

}  // namespace
}  // namespace kestrane::files
