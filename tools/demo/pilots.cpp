#include "tools/demo/demo.h"

namespace kestrane::demo {

namespace {

// The size of a pilot file as the game writes it.
constexpr std::size_t kPilotFileSize = 1706;

Bytes pilot(std::uint8_t status, std::uint8_t rank) {
  Bytes b(kPilotFileSize, 0);
  b[0x002] = status;
  b[0x003] = rank;
  return b;
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> pilots() {
  return {
      {"MAREK.PLT", pilot(0, 3)},   // an active Captain
      {"VOSS.PLT", pilot(1, 2)},    // a Lieutenant listed as captured
      {"DRAYNE.PLT", pilot(2, 4)},  // a Commander listed as killed in action
  };
}

}  // namespace kestrane::demo
