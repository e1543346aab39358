#include "bench/session.h"

#include <numeric>

#include "ships/crafts.h"

namespace kestrane::bench {

std::size_t Session::bytes() const {
  return std::accumulate(bytes_per_visit.begin(), bytes_per_visit.end(), std::size_t{0});
}

Session every_craft_every_group() {
  Session s;
  int entry = 0;
  for (const ships::Craft& craft : ships::crafts()) {
    ++entry;
    // Main menu 2, the intro's pause, the craft's entry, no factory restore.
    s.keys += "2\n\n" + std::to_string(entry) + "\nn\n";
    std::size_t bytes = 0;
    for (const ships::Step& step : craft.steps) {
      // A number step names where its answer goes; a yes/no step names what a yes writes.
      // 1 is inside the limits of every number prompt.
      if (step.at[0] != 0) {
        s.keys += "1\n";
        bytes += step.at[1] != 0 ? 2 : 1;
      } else {
        s.keys += "y\n";
        bytes += step.on_yes.size();
      }
    }
    s.keys += "\n";  // the completion's pause
    s.bytes_per_visit.push_back(bytes);
  }
  s.keys += "5\n";
  return s;
}

}  // namespace kestrane::bench
