#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/folders.h"

// The usual places players' stores and DOSBox keep the game in, as data per system.

namespace kestrane {

/// The environment a search takes its folders from: a variable's value, or nothing when it is unset.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

/// One usual place of the game, below the folder an environment variable names.
struct Place {
  System system;
  /// The variable that names the folder the place lies in: HOME, USERPROFILE, ...
  std::string_view variable;
  /// The place below that folder, "/" between the names.
  std::string_view path;
  /// A Steam root: its own library and every one its steamapps/libraryfolders.vdf lists
  /// hold the game's folder in steamapps/common.
  bool steam_root = false;
};

/// Every usual place, for both systems, in the order they are searched.
std::span<const Place> usual_places();

/// The folder of the game in a Steam library, below the library.
inline constexpr std::string_view kSteamGameFolder = "steamapps/common/STAR WARS X-Wing";

/// The file of a Steam root that lists its libraries, below the root.
inline constexpr std::string_view kSteamLibraryList = "steamapps/libraryfolders.vdf";

/// The most of a library list that is read: more than any Steam writes.
inline constexpr std::size_t kLibraryListLimit = 1 << 20;

/// The folders a search goes through on `system`, from the folders `env` names.
struct SearchPlaces {
  /// The folders to search, in order.
  std::vector<std::filesystem::path> places;
  /// The folders as the player knows them (each place's folder, and each Steam library),
  /// for the line that says where the search looked.
  std::vector<std::string> looked_in;
  /// The variables that named no folder (unset, or not an absolute path).
  std::vector<std::string> unset;
};

/// The places of `system` whose variables `env` sets to an absolute path; a Steam root
/// gives the game's folder of its own library and of each library its list names.
SearchPlaces search_places(System system, const Environment& env);

/// The libraries a Steam libraryfolders.vdf lists, in its order, with its escapes undone:
/// the "path" of each numbered block, or the value of each numbered key in the older form.
std::vector<std::string> library_folders(std::string_view vdf);

/// The path named by UTF-8 `text`, on every system; nothing for text that is not UTF-8 where
/// the system's names are UTF-16.
std::optional<std::filesystem::path> path_from_utf8(std::string_view text);

/// `path` in UTF-8 with the system's own separators; nothing for a name that has no UTF-8 form.
std::optional<std::string> utf8_of(const std::filesystem::path& path);

/// True when `text` holds a control character, which no line of output may carry.
bool has_control(std::string_view text);

}  // namespace kestrane
