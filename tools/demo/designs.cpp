/*
 * Cuts the craft table out of a freshly built overlay and appends a description, giving one design
 * file in memory for the caller to write.
 */
#include <algorithm>
#include <string_view>

#include "ships/craft_table.h"
#include "tools/demo/demo.h"

namespace kestrane::demo {

std::vector<std::pair<std::string, Bytes>> designs() {
  // The factory craft table, then a description padded with zeros to 64 bytes.
  Bytes overlay = flight_overlay();
  // An overlay ending before the table does is grown with zeros, keeping both iterators below
  // within it.
  overlay.resize(std::max<std::size_t>(overlay.size(), ships::kCraftTableEnd), 0);
  Bytes fleet(overlay.begin() + static_cast<std::ptrdiff_t>(ships::kCraftTableOffset),
              overlay.begin() + static_cast<std::ptrdiff_t>(ships::kCraftTableEnd));
  constexpr std::string_view kDescription = "Factory fleet";
  fleet.insert(fleet.end(), kDescription.begin(), kDescription.end());
  fleet.resize(ships::kCraftTableSize + 64, 0);
  return {{"FLEET.KVD", fleet}};
}

}  // namespace kestrane::demo
