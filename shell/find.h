#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/folders.h"
#include "shell/places.h"

// kestrane --find: the game directories in the usual places, each with its edition and
// the command that works on it.

namespace kestrane {

/// How far a search goes, so that it ends soon on a full disk.
struct SearchLimits {
  /// Levels of folders below a place.
  int depth = 4;
  /// Folder entries read, in all.
  std::size_t entries = 200'000;
  std::chrono::milliseconds time{1500};
};

/// A game directory found: a folder holding FLIGHT.OVL or BFLIGHT.OVL in any case.
struct GameDirectory {
  /// Its path, in UTF-8 with the system's separators.
  std::string path;
  /// Its edition in a few words, from its flight files and their sizes.
  std::string edition;
  bool operator==(const GameDirectory&) const = default;
};

/// Why a search ended before it had gone through every place.
enum class Cut { kNone, kTime, kEntries };

/// What a search found, in a stable order: the places in order, and below each the folders
/// in name order, each folder before those inside it.
struct Search {
  std::vector<GameDirectory> found;
  Cut cut = Cut::kNone;
};

/// Searches each of `places` and up to limits.depth levels below it, following no link
/// below a place and passing over hidden, unreadable and vanished folders; a folder found
/// twice, by two places or two paths, is given once.
Search search(std::span<const std::filesystem::path> places, const SearchLimits& limits = {});

/// The edition a directory's flight files say, from their names and sizes: each file's
/// words in the editions table, or its name and size where the table has none.
std::string edition_of(std::span<const std::pair<std::string, std::uint64_t>> flight_files);

/// `path` quoted for the shell of `system` so that it is one word, exactly `path`: on
/// POSIX in single quotes, on Windows in double quotes, which no Windows name holds.
std::string shell_quote(System system, std::string_view path);

/// The line --find prints for `dir`: its path, edition and command, separated by tabs.
std::string find_line(System system, const GameDirectory& dir);

/// Where --find looks: the usual places of `system` from `env`, or with `only` that
/// folder alone.
struct FindRequest {
  System system = this_system();
  Environment env = environment_variable;
  std::optional<std::filesystem::path> only;
  SearchLimits limits;
};

/// kestrane --find: a line per game directory on `out`, and on `err` where it looked when
/// it found none, or that it stopped at a limit. Gives the exit status: 0 when one was
/// found, 1 when none.
int find_games(const FindRequest& request, std::string* out, std::string* err);

}  // namespace kestrane
