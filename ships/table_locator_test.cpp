#include "ships/table_locator.h"

#include <gtest/gtest.h>

#include <string>

#include "ships/workshop.h"
#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/run_tool.h"

namespace kestrane::ships {
namespace {

using namespace kestrane::testing;

constexpr std::uint64_t kDisks = kDisksFlightSize, kDigital = kDigitalFlightSize, kBWing = kBWingFlightSize,
                        kCd = kCdFlightSize;
constexpr std::int64_t kBWingPlace = kBWingTable;
constexpr std::int64_t kRecord = 0xE0;

// `file` with every craft's factory list written at `d` from the disks' place.
Bytes with_factory_table(Bytes file, std::int64_t d) {
  for (int entry = 1; entry <= 8; ++entry)
    for (const files::WriteRecord& w : moved(factory_writes(entry), d)) file.at(w.offset) = w.byte;
  return file;
}

// `file` with the 3808 bytes of `table` (a whole craft table) at `d` from the disks' place.
Bytes with_table(Bytes file, const Bytes& table, std::int64_t d) {
  std::copy(table.begin(), table.end(), file.begin() + static_cast<std::ptrdiff_t>(0x2B920 + d));
  return file;
}

std::optional<Located> locate(const Bytes& file) {
  Stretch s = search_stretch(file.size());
  return locate_table(std::span<const std::uint8_t>(file).subspan(s.offset, s.size), s.offset, file.size());
}

// What a player who changed every figure of every craft leaves: the workshop's own
// answers, none of them a factory value, as its dialogue writes them at the disks' place.
Bytes every_craft_changed() {
  GameDir dir;
  write_file("FLIGHT.OVL", flight_file(0x2C900, 5));
  // Per craft, after "n" to the factory question and to the weapons: the flight answers,
  // then the three defences. Acceleration 1, engine 9, speed 0 (70 MGLT), roll 1, a pitch
  // other than the craft's own, armour 6 (100 RU), shields 6 (300 SBD): no craft's factory figures.
  const char* flights[] = {"1\n9\n0\n1\n3\n", "1\n9\n0\n1\n2\n", "1\n9\n0\n1\n5\n", "1\n0\n1\n6\n",
                           "1\n0\n1\n7\n",    "1\n0\n1\n4\n",    "0\n1\n",          "1\n0\n"};
  std::string keys;
  for (int entry = 1; entry <= 8; ++entry)
    keys += "\n" + std::to_string(entry) + "\nn\nn\ny\n" + flights[entry - 1] + "y\n6\n6\n6\n\n";
  ToolRun run = run_tool(keys, [](Console& con) {
    for (int entry = 1; entry <= 8; ++entry) workshop(con);
  });
  EXPECT_TRUE(run.all_read && !run.waiting);
  EXPECT_EQ(run.writes.size(), 3 * 7 + 3 * 5 + 3 + 3 + 8 * 6)
      << "every answer written: the craft's flight figures, then its armour and shields";
  Bytes file = read_file("FLIGHT.OVL");
  return Bytes(file.begin() + 0x2B920, file.begin() + 0x2C800);
}

TEST(TableLocatorTest, FindsTheTableWhereEachEditionKeepsIt) {
  const struct {
    const char* what;
    std::uint64_t size;
    std::int64_t d;
    bool b_wing = false;  // a ninth record, the B-Wing's, after the table
  } cases[] = {
      {"the disks' FLIGHT.OVL", kDisks, 0},
      {"a digital FLIGHT.OVL, 16 bytes earlier", kDigital, -16},
      {"a digital FLIGHT.OVL, 3 bytes earlier", kDigital, -3},
      {"a digital FLIGHT.OVL, 7 bytes later", kDigital, 7},
      {"the B-Wing disk's BFLIGHT.OVL", kBWing, kBWingPlace, true},
      {"a table at the far end of the reach", kDisks, -kSearchReach},
  };
  std::uint32_t seed = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = with_factory_table(random_bytes(c.size, ++seed), c.d);
    if (c.b_wing) {
      // The B-Wing's record follows the seventeen of the table: a craft's figures, one
      // record after the Advanced TIE, as the X-Wing's are one record before the Y-Wing.
      const auto x_wing = file.begin() + 0x2B920 + c.d;
      std::copy(x_wing, x_wing + kRecord, file.begin() + 0x2C800 + c.d);
    }
    std::optional<Located> found = locate(file);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->displacement, c.d);
    EXPECT_EQ(found->best.agreeing, found->evidence) << "every field holds its factory value";
    EXPECT_EQ(found->evidence, 49) << "8 fields of each rebel craft, 5 of each other";
  }
}

TEST(TableLocatorTest, RefusesWhatHoldsNoSingleTable) {
  const Bytes factory_region = [] {
    Bytes b = with_factory_table(Bytes(0x2C800, 0), 0);
    return Bytes(b.begin() + 0x2B920, b.end());
  }();
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"random bytes", random_bytes(kDisks, 7)},
      {"zeros", Bytes(kDisks, 0)},
      {"the CD edition's flight file", random_bytes(kCd, 8)},
      {"a table written twice",
       with_table(with_table(random_bytes(kDisks, 9), factory_region, 0), factory_region, 0x1000)},
      // Where the true place cannot be taken, the place one record before it must not be either.
      {"a table that runs one byte past the file's end", with_factory_table(random_bytes(0x2C800, 10), 1)},
      {"a table one record beyond the reach", with_factory_table(random_bytes(kBWing, 12), kSearchReach + kRecord)},
      {"a file too short for any table", random_bytes(0x2B000, 11)},
  };
  for (const auto& c : cases) {
    std::optional<Located> found = locate(c.file);
    EXPECT_FALSE(found) << c.what << " found at " << (found ? found->displacement : 0);
  }
}

// The trap: one record away, each craft reads its neighbour's values, all of them
// workshop answers too. The true place wins by the factory values, or by the craft at
// the ends of the table, whose neighbours are no craft of the workshop's.
TEST(TableLocatorTest, FindsChangedTablesAtTheirTruePlaceNotOneRecordAway) {
  const Bytes changed = every_craft_changed();
  for (std::int64_t d : {std::int64_t{0}, kBWingPlace, std::int64_t{-16}}) {
    SCOPED_TRACE(d);
    Bytes file = with_table(random_bytes(kBWing, 20), changed, d);
    std::optional<Located> found = locate(file);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->displacement, d);
    EXPECT_EQ(found->best.agreeing, found->evidence);
    EXPECT_EQ(found->best.score, found->evidence) << "no field holds its factory value";
    Stretch s = search_stretch(file.size());
    auto span = std::span<const std::uint8_t>(file).subspan(s.offset, s.size);
    EXPECT_LT(agreement_at(span, s.offset, d + kRecord).score, found->best.score - clear_margin());
    EXPECT_LT(agreement_at(span, s.offset, d - kRecord).score, found->best.score - clear_margin());
  }

  // Another program has changed a third of the fields to values no answer writes.
  Bytes file = with_factory_table(random_bytes(kBWing, 21), kBWingPlace);
  const std::uint32_t others[] = {0x2B955, 0x2B947, 0x2B953, 0x2BA35, 0x2BA27, 0x2BA33, 0x2BB15, 0x2BB07, 0x2BB13,
                                  0x2BBF5, 0x2BBF3, 0x2BCD5, 0x2BCD3, 0x2BDB5, 0x2BDB3, 0x2C753, 0x2BE95};
  for (std::uint32_t o : others) file[static_cast<std::size_t>(o + kBWingPlace)] = 0x77;
  std::optional<Located> found = locate(file);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->displacement, kBWingPlace);
  EXPECT_EQ(found->best.agreeing, found->evidence - 17);
}

}  // namespace
}  // namespace kestrane::ships
