#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testing/fixtures.h"

// The game directories a fuzzed session starts from: the full one, with the game's
// files, pilots and designs, all of seeded random bytes so that a stray write anywhere
// shows, and variants of it with files missing, short, renamed or of another kind.

namespace kestrane::fuzz {

using Bytes = std::vector<std::uint8_t>;

/// What a dialogue may do to an entry of the game directory, and so how it is checked.
enum class Role {
  kOverlay,          // the craft table may change
  kOverlayPristine,  // copied over the overlay, never written
  kPalette,          // the workshop's colour levels may change
  kPalettePristine,  // copied over the palette, never written
  kPilot,            // the records office's fields may change
  kDesign,           // may be replaced by a saved design
  kUntouched,        // no dialogue ever writes it
};

/// What kind of entry it is.
enum class Kind { kFile, kDirectory, kFifo };

/// One entry of a game directory: its name, its bytes when it is a file, and its role.
struct FixtureFile {
  std::string name;
  Bytes bytes;
  Role role = Role::kUntouched;
  Kind kind = Kind::kFile;
  /// A flight file's: how far its craft table lies from where the disks' FLIGHT.OVL keeps it.
  std::int64_t table = 0;
};

/// One game directory a session can start from.
struct Variant {
  std::string name;
  std::vector<FixtureFile> files;
};

/// The files' names in the full directory, as it holds them.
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

/// Every game directory a session can start from; the first is the full one.
const std::vector<Variant>& variants();

/// The full game directory.
const Variant& full_variant();

/// The directory an input's first byte chooses: '0' the full one, '1' the next, and so
/// on, round again after the last.
const Variant& chosen_variant(std::uint8_t first);

/// The entry called `name` of `variant`, or nullptr.
const FixtureFile* entry_of(const Variant& variant, const std::string& name);

/// The files of the full directory, the same on every call.
const std::vector<FixtureFile>& fixture_files();

/// The full directory's file called `name`; aborts when there is none.
const Bytes& fixture(const std::string& name);

/// A private directory for sessions, removed with everything in it when the object goes.
class SessionDir {
 public:
  SessionDir();

  const std::string& path() const { return dir_.path(); }
  /// Deletes everything in the directory and makes the entries of `variant` anew.
  void reset(const Variant& variant);
  /// The same with the full directory.
  void reset() { reset(full_variant()); }

 private:
  testing::TempDir dir_;
};

}  // namespace kestrane::fuzz
