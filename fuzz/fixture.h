#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game directory every fuzzed session starts from: the game's files, pilots and
// designs, all of seeded random bytes, so that a stray write anywhere shows.

namespace kestrane::fuzz {

using Bytes = std::vector<std::uint8_t>;

/// One file of the game directory: its name and its bytes.
struct FixtureFile {
  std::string name;
  Bytes bytes;
};

/// The files' names, as the directory holds them.
inline constexpr const char* kOverlay = "FLIGHT.OVL";
inline constexpr const char* kOverlayPristine = "FLIGHT.ORI";
inline constexpr const char* kPalette = "VGA.PAC";
inline constexpr const char* kPalettePristine = "VGA.ORI";
/// Pilots: active, captured, killed with a rank byte that has no name, and one too short.
inline constexpr const char* kActivePilot = "MAREK.PLT";
inline constexpr const char* kCapturedPilot = "VOSS.PLT";
inline constexpr const char* kKilledPilot = "kell.plt";
inline constexpr const char* kShortPilot = "SHORT.PLT";
/// Designs: a whole one, one whose description is cut short, one too short to load.
inline constexpr const char* kDesign = "FLEET.KVD";
inline constexpr const char* kCutDesign = "cut.kvd";
inline constexpr const char* kShortDesign = "broken.kvd";

/// The files of the game directory, the same on every call.
const std::vector<FixtureFile>& fixture_files();

/// The fixture file called `name`; aborts when there is none.
const Bytes& fixture(const std::string& name);

/// A private directory for sessions, removed with everything in it when the object goes.
class SessionDir {
 public:
  SessionDir();
  ~SessionDir();
  SessionDir(const SessionDir&) = delete;
  SessionDir& operator=(const SessionDir&) = delete;

  const std::string& path() const { return path_; }
  /// Deletes everything in the directory and writes the fixture files anew.
  void reset();

 private:
  std::string path_;
};

}  // namespace kestrane::fuzz
