#include "files/file_names.h"

#include <gtest/gtest.h>

namespace kestrane::files {
namespace {

TEST(FileNamesTest, NamesAreOneWhateverTheCaseOfTheirLetters) {
  EXPECT_TRUE(same_name("FLIGHT.OVL", "flight.ovl"));
  EXPECT_TRUE(same_name("Marek.plt", "MAREK.PLT"));
  EXPECT_FALSE(same_name("FLIGHT.OVL", "FLIGHT.ORI"));
  EXPECT_FALSE(same_name("VGA.PAC", "VGA.PAC "));
  EXPECT_EQ(dos_name("flight.ovl"), "FLIGHT.OVL");
  EXPECT_EQ(dos_name("marek9_x.plt"), "MAREK9_X.PLT");
}

TEST(FileNamesTest, OnlyNamesOfTheCurrentDirectoryArePlain) {
  for (const char* ok : {"MAREK.PLT", "a", "fleet.kvd", "a b.kvd", "CONSOLE.KVD", "com10.kvd", "lpt.plt", "nul_x",
                         "AUXILIARY", "x.con", "my fleet"})
    EXPECT_TRUE(is_plain_name(ok)) << ok;
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", ".kvd", "a..b", "a\tb", "a\x7f"})
    EXPECT_FALSE(is_plain_name(bad)) << bad;
}

// What Windows would take for a stream, a pattern, another name or a device is never a
// game file's name, on any system: a design saved under it could not be copied there.
TEST(FileNamesTest, NamesWindowsTakesForSomethingElseAreNotPlain) {
  for (const char* bad :
       {"a:b",   "fleet.kvd:stream", "C:x",    "a<b",        "a>b",  "a\"b",   "a|b",     "a?b",        "a*",
        "*.kvd", "fleet.",           "fleet ", "fleet.kvd.", "CON",  "con",    "Con.kvd", "PRN",        "aux.plt",
        "NUL",   "nul.tar.gz",       "COM1",   "com9.kvd",   "LPT1", "Lpt9.x", "CONIN$",  "conout$.kvd"})
    EXPECT_FALSE(is_plain_name(bad)) << bad;
}

TEST(FileNamesTest, ListingsComeInCaseBlindNameOrder) {
  std::vector<std::string> names = {"ZED.PLT", "marek.plt", "ADAMS.PLT", "Marek.plt", "MAREK.PLT", "b.plt", "A.PLT"};
  sort_names(names);
  EXPECT_EQ(names, (std::vector<std::string>{"A.PLT", "ADAMS.PLT", "b.plt", "MAREK.PLT", "Marek.plt", "marek.plt",
                                             "ZED.PLT"}));
}

TEST(FileNamesTest, ALeftoverIsKnownByItsWholePatternOnly) {
  EXPECT_EQ(temporary_prefix("FLIGHT.OVL"), ".FLIGHT.OVL.kestrane-");
  const struct {
    const char* name;
    bool leftover;
  } cases[] = {
      {".FLIGHT.OVL.kestrane-Ab12Cd", true},
      {".flight.ovl.kestrane-000000", true},  // the target in other letters is the same file
      {".FLIGHT.OVL.kestrane-Ab12C", false},  // five letters: not one of ours
      {".FLIGHT.OVL.kestrane-Ab12Cde", false},
      {".FLIGHT.OVL.kestrane-Ab.2Cd", false},
      {".FLIGHT.OVL.other-Ab12Cd", false},
      {"FLIGHT.OVL.kestrane-Ab12Cd", false},  // not hidden
      {".VGA.PAC.kestrane-Ab12Cd", false},    // another target's
      {".FLIGHT.OVLX.kestrane-Ab12Cd", false},
      {"FLIGHT.OVL", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_leftover_of(c.name, "FLIGHT.OVL"), c.leftover) << c.name;
}

}  // namespace
}  // namespace kestrane::files
