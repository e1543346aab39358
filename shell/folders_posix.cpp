/*
 * Answers the search's questions about its system with POSIX calls: the environment, what a path
 * is, and which folder it leads to.
 */
#include <sys/stat.h>

#include <cstdlib>

#include "shell/folders.h"

namespace kestrane {

System this_system() { return System::kPosix; }

std::optional<std::string> environment_variable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

FolderKind folder_kind(const std::filesystem::path& path) {
  struct stat st {};
  // lstat reports a link as itself, while folder_id uses stat to go through it and know one folder
  // by any path.
  if (::lstat(path.c_str(), &st) != 0) return FolderKind::kOther;
  if (S_ISLNK(st.st_mode)) return FolderKind::kLink;
  return S_ISDIR(st.st_mode) ? FolderKind::kFolder : FolderKind::kOther;
}

std::optional<FolderId> folder_id(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return FolderId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace kestrane
