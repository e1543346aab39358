/*
 * Checks how a design's description is cleaned for display and how a typed name becomes a file
 * name, each through a table of inputs and expected results.
 */
#include "designs/design_file.h"

#include <gtest/gtest.h>

#include "testing/game_dir.h"

namespace kestrane::designs {
namespace {

using namespace kestrane::testing;

TEST(ShownDescriptionTest, StopsAtTheFieldAndHidesControlBytes) {
  const std::string full(64, 'F');
  const struct {
    Bytes field;
    std::string shown;
  } cases[] = {
      {Bytes(64, 0), ""},
      {Bytes{'A', 'b', 0, 'x'}, "Ab"},
      {Bytes{'a', '\n', '\r', 0x1B, '\b', 0x7F, 'z', 0}, "a?????z"},
      {Bytes{0xE9, 'e', 0}, "\xE9\x65"},  // the PC's accented letters are no control bytes
      {Bytes(full.begin(), full.end()), full},
      {Bytes{'p', 'q'}, "pq"},  // a field cut short by the end of its file
  };
  for (const auto& c : cases) EXPECT_EQ(shown_description(c.field), c.shown);
  Bytes longer(full.begin(), full.end());
  // With 65 bytes and no zero among them, only the 64-byte limit on the search for the end keeps
  // the '!' out.
  longer.push_back('!');
  EXPECT_EQ(shown_description(longer), full) << "never past the 64-byte field";
}

TEST(SaveNameTest, EightCharactersAndTheExtensionOrNothing) {
  GameDir dir;
  // Typed "fleet" becomes "fleet.kvd", which must come back in this file's spelling. "Fleet12345"
  // is cut to "Fleet123", matches nothing here and keeps the case it was typed in.
  write_file("FLEET.KVD", Bytes(10, 1));
  const struct {
    std::string typed;
    std::optional<std::string> name;
  } cases[] = {
      {"abc", "abc.kvd"},
      {"shipdesign", "shipdesi.kvd"},
      {"abcdefgh", "abcdefgh.kvd"},
      {"fleet", "FLEET.KVD"},
      {"Fleet12345", "Fleet123.kvd"},
      {"abcdefg/../x", std::nullopt},
      {"abcdefgh/x", "abcdefgh.kvd"},  // what is cut away never reaches the name
      {"", std::nullopt},
      {"../up", std::nullopt},
      {"a/b", std::nullopt},
      {"a\\b", std::nullopt},
      {".hidden", std::nullopt},
      {"..", std::nullopt},
      {"x..y", std::nullopt},
      {"a\tb", std::nullopt},
  };
  // The cut to eight characters comes before the check: "abcdefg/../x" still holds its slash and
  // is refused, while "abcdefgh/x" has lost it.
  for (const auto& c : cases) EXPECT_EQ(save_name(c.typed), c.name) << c.typed;
}

}  // namespace
}  // namespace kestrane::designs
