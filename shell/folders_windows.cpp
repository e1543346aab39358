#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <vector>

#include "shell/folders.h"

namespace kestrane {

System this_system() { return System::kWindows; }

// Names are UTF-8 everywhere else in Kestrane; Windows gives them in UTF-16, here only.
std::optional<std::string> environment_variable(std::string_view name) {
  const std::wstring wide_name(name.begin(), name.end());  // the variables asked for are ASCII
  const DWORD n = ::GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (n <= 1) return std::nullopt;
  std::vector<wchar_t> value(n);
  if (::GetEnvironmentVariableW(wide_name.c_str(), value.data(), n) + 1 != n) return std::nullopt;
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, value.data(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::nullopt;
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, value.data(), -1, out.data(), size, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return out;
}

FolderKind folder_kind(const std::filesystem::path& path) {
  const DWORD a = ::GetFileAttributesW(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) return FolderKind::kOther;
  if (a & FILE_ATTRIBUTE_REPARSE_POINT) return FolderKind::kLink;
  if (a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) return FolderKind::kHidden;
  return FolderKind::kFolder;
}

std::optional<FolderId> folder_id(const std::filesystem::path& path) {
  // A folder opens only with backup semantics; asking for no access at all is enough for its identity.
  HANDLE h = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = ::GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  ::CloseHandle(h);
  if (!ok) return std::nullopt;
  return FolderId{info.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace kestrane
