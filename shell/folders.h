#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

// What the search for game directories asks of the system it runs on, answered by
// folders_posix.cpp or folders_windows.cpp.

namespace kestrane {

/// A system whose usual places are searched, and whose shell a command is quoted for.
enum class System { kPosix, kWindows };

/// The system this program runs on.
System this_system();

/// The variable `name` of this process's environment, in UTF-8; nothing when it is unset or empty.
std::optional<std::string> environment_variable(std::string_view name);

/// What the search makes of a folder it meets below a place.
enum class FolderKind {
  kFolder,  ///< an ordinary folder, to be searched
  kLink,    ///< a link (on Windows any reparse point: a junction too), never followed
  kHidden,  ///< hidden by the system's own mark (on Windows the hidden or system attribute)
  kOther,   ///< no folder, or gone
};

/// What `path` is itself, not following it when it is a link.
FolderKind folder_kind(const std::filesystem::path& path);

/// One folder of the system, whatever path it is reached by.
struct FolderId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator<(const FolderId& other) const { return std::tie(volume, index) < std::tie(other.volume, other.index); }
};

/// The folder that `path` leads to (following links); nothing when it is no folder or cannot be opened.
std::optional<FolderId> folder_id(const std::filesystem::path& path);

}  // namespace kestrane
