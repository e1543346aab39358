#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestrane::bench {

/// The scripted visit of all eight craft: from the main menu, each craft in turn with
/// its factory question answered no, every group yes and 1 at every number prompt; then Exit.
struct Session {
  std::string keys;
  /// What each craft's patch map writes for those answers, from the craft tables.
  std::vector<std::size_t> bytes_per_visit;
  std::size_t bytes() const;
};

/// The session, built from the craft tables.
Session every_craft_every_group();

}  // namespace kestrane::bench
