// kestrane-demo DIR: makes DIR a demo game directory of stand-in files.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/demo/demo.h"

namespace {

// Replaces any file already at `path`. A failed open also leaves the stream failed, so the result
// covers that too.
bool write(const std::filesystem::path& path, const kestrane::demo::Bytes& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    (void)std::fprintf(stderr, "usage: kestrane-demo DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  // A directory that already exists is no error here, so a second run on the same DIR overwrites
  // its demo files.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    (void)std::fprintf(stderr, "kestrane-demo: %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  using namespace kestrane::demo;
  // The chain stops at the first file that fails, and those written before it stay in place.
  bool ok = write(dir / "FLIGHT.OVL", flight_overlay()) && write(dir / "FLIGHT.ORI", flight_overlay()) &&
            write(dir / "BFLIGHT.OVL", b_wing_flight_overlay()) &&
            write(dir / "BFLIGHT.ORI", b_wing_flight_overlay()) && write(dir / "VGA.PAC", palette()) &&
            write(dir / "VGA.ORI", palette());
  // After a failure `ok` stays false, so both loops run on without writing anything more.
  for (const auto& [name, data] : pilots()) ok = ok && write(dir / name, data);
  for (const auto& [name, data] : designs()) ok = ok && write(dir / name, data);
  if (!ok) {
    (void)std::fprintf(stderr, "kestrane-demo: cannot write the demo files in %s\n", argv[1]);
    return 1;
  }
  return 0;
}
