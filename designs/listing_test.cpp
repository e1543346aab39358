#include "designs/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "designs/module.h"
#include "files/game_files.h"
#include "ships/craft_table.h"
#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/run_tool.h"
#include "testing/screen_rows.h"
#include "testing/test_console.h"

namespace kestrane::designs {
namespace {

using namespace kestrane::testing;

constexpr std::size_t kOverlaySize = ships::kCraftTableEnd + 99;

// One row of the listing: number and name from column 3, the description from column 20.
std::string entry(int n, const std::string& name, const std::string& description) {
  std::string row = "  " + std::to_string(n) + ". " + name;
  row.resize(19, ' ');
  row += description;
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

std::string description_of(int n) { return "Fleet number " + std::to_string(n); }

TEST(DesignListingTest, EighteenToTheFirstScreenThenTheRestNearTheTop) {
  GameDir dir;
  const Bytes overlay = flight_file(kOverlaySize, 1);
  write_file("FLIGHT.OVL", overlay);
  for (int n = 1; n <= 20; ++n) {
    const std::string name = "SHIP" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".KVD";
    write_file(name, design_with(static_cast<std::uint32_t>(100 + n), description_of(n)));
  }
  const std::vector<std::string> listed = files::list(".kvd");
  ASSERT_EQ(listed.size(), 20u);
  auto description = [&](int i) { return description_of(std::stoi(listed[static_cast<std::size_t>(i)].substr(4, 2))); };

  // The first screen, standing at the page break. Standard output shows in the colour the
  // options menu left on the cleared screen, light red; the heading is light blue.
  {
    const ToolRun t = run_tool("1\n", designs::module);
    EXPECT_TRUE(t.waiting);
    std::vector<ScreenRow> rows = {row(1, '9', " Listing of Ship Designs:")};
    for (int i = 0; i < 18; ++i)
      rows.push_back(row(i + 3, 'c', entry(i + 1, listed[static_cast<std::size_t>(i)], description(i))));
    rows.push_back(row(22, 'c', "  <hit enter to continue>"));
    expect_screen(t.screen, rows);
  }

  // Any key goes on; the screen is cleared in light blue and the listing continues on row 3.
  const ToolRun t = run_tool("1\nx19\n", designs::module);
  EXPECT_FALSE(t.waiting);
  EXPECT_TRUE(t.all_read);
  EXPECT_NE(t.log.find("  <hit enter to continue>x"), std::string::npos);
  std::vector<ScreenRow> rows;
  for (int i = 18; i < 20; ++i)
    rows.push_back(row(i - 15, '9', entry(i + 1, listed[static_cast<std::size_t>(i)], description(i))));
  rows.push_back(row(22, '9', std::string(14, ' ') + "Enter Number of Ship File to load: 19"));
  expect_screen(t.screen, rows);

  const Bytes chosen = read_file(listed[18]);
  Bytes expected = overlay;
  std::copy(chosen.begin(), chosen.begin() + kDesignTableSize, expected.begin() + 0x2B920);
  EXPECT_TRUE(same_bytes(expected, read_file("FLIGHT.OVL")));
}

TEST(DesignListingTest, DescriptionsShowWhatTheirFieldHoldsAndNoControlBytes) {
  const std::string full(64, 'W');
  Bytes past_field = design_with(1, full);
  past_field.insert(past_field.end(), {'P', 'A', 'S', 'T'});
  const struct {
    Bytes file;
    std::string shown;
  } cases[] = {
      {design_with(2, "Ace wing"), "Ace wing"},
      {design_with(3, ""), ""},
      {design_with(4, "ab\r\n\x1b[2J\b\a\tcd"), "ab???[2J???cd"},
      {random_bytes(kDesignTableSize, 5), ""},  // ends before its description
      {[] {
         Bytes b = design_with(6, "Shortened");
         b.resize(kDesignTableSize + 5);
         return b;
       }(),
       "Short"},
  };
  for (const auto& c : cases) {
    GameDir dir;
    write_file("a.kvd", c.file);
    const ToolRun t = run_tool("1\n", designs::module);
    EXPECT_TRUE(t.waiting);
    EXPECT_EQ(row_text(t.screen, 3), entry(1, "a.kvd", c.shown));
    EXPECT_EQ(row_text(t.screen, 4), "");
  }

  // All 64 characters of a full field, and nothing after it; the next design goes
  // below the row the description ran onto.
  GameDir dir;
  write_file("full.kvd", past_field);
  write_file("next.kvd", design_with(7, "Next"));
  const std::vector<std::string> listed = files::list(".kvd");
  const ToolRun t = run_tool("1\n", designs::module);
  EXPECT_TRUE(t.waiting);
  int row = 3;
  for (std::size_t i = 0; i < 2; ++i, ++row) {
    if (listed[i] == "full.kvd") {
      EXPECT_EQ(row_text(t.screen, row), entry(static_cast<int>(i + 1), "full.kvd", full.substr(0, 61)));
      EXPECT_EQ(row_text(t.screen, ++row), "WWW");
    } else {
      EXPECT_EQ(row_text(t.screen, row), entry(static_cast<int>(i + 1), "next.kvd", "Next"));
    }
  }
  EXPECT_EQ(row_text(t.screen, row), "");
}

TEST(DesignListingTest, AtMostNinetyNineAreListedAndTheRestAreNamedAsLeftOut) {
  GameDir dir;
  const Bytes overlay = flight_file(kOverlaySize, 8);
  write_file("FLIGHT.OVL", overlay);
  for (int n = 0; n < 100; ++n)
    write_file("s" + std::to_string(n) + ".kvd", design_with(static_cast<std::uint32_t>(200 + n), "d"));
  const std::vector<std::string> listed = files::list(".kvd");
  const ToolRun t = run_tool("1\n\n\n\n\n\n99\n", designs::module);  // five page breaks, then the last design listed
  EXPECT_FALSE(t.waiting);
  EXPECT_TRUE(t.all_read);
  // 18 to a screen: the sixth holds designs 91 to 99 on rows 3 to 11.
  EXPECT_EQ(row_text(t.screen, 3), entry(91, listed[90], "d"));
  EXPECT_EQ(row_text(t.screen, 11), entry(99, listed[98], "d"));
  EXPECT_EQ(row_text(t.screen, 12), "");
  EXPECT_EQ(row_text(t.screen, 24), std::string(14, ' ') + "(only the first 99 of 100 design files are listed)");
  const Bytes chosen = read_file(listed[98]);
  Bytes expected = overlay;
  std::copy(chosen.begin(), chosen.begin() + kDesignTableSize, expected.begin() + 0x2B920);
  EXPECT_TRUE(same_bytes(expected, read_file("FLIGHT.OVL")));
}

}  // namespace
}  // namespace kestrane::designs
