#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <vector>

#include "files/system_files.h"

namespace kestrane::files::sys {

namespace {

// Names are UTF-8 everywhere else in Kestrane; Windows takes them in UTF-16, here only.
std::wstring wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), n);
  return out;
}

std::string narrow(const wchar_t* utf16) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return out;
}

std::string reason(DWORD e) {
  switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return std::string(kNoSuchFile);
    case ERROR_ACCESS_DENIED: return std::string(kPermissionDenied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return std::string(kInUse);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return std::string(kDiskFull);
    case ERROR_WRITE_PROTECT: return std::string(kReadOnlyDisk);
    case ERROR_DIRECTORY: return std::string(kIsDirectory);
    case ERROR_IO_DEVICE:
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_SEEK:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT: return std::string(kIoError);
    default: {
      // The system's own words, as a reason reads: small first letter, no full stop or line end.
      char* text = nullptr;
      const DWORD n = ::FormatMessageA(
          FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, e,
          MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<char*>(&text), 0, nullptr);
      std::string s = n > 0 && text ? std::string(text, n) : "error " + std::to_string(e);
      if (text) ::LocalFree(text);
      while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == '.' || s.back() == ' ')) s.pop_back();
      if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
      return s;
    }
  }
}

// The reason for the call that just failed.
bool failed(std::string* why) {
  if (why) *why = reason(::GetLastError());
  return false;
}

Kind kind_of(DWORD attributes) {
  if (attributes == INVALID_FILE_ATTRIBUTES) return Kind::kMissing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Kind::kDirectory;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return Kind::kOther;
  return Kind::kFile;
}

std::string not_ordinary(Kind kind) { return std::string(kind == Kind::kDirectory ? kIsDirectory : kNotOrdinary); }

std::string temporary_name(const std::string& target) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 gen{std::random_device{}() ^ static_cast<unsigned>(::GetCurrentProcessId())};
  std::string name = temporary_prefix(target);
  for (int i = 0; i < 6; ++i) name += kLetters[gen() % (sizeof kLetters - 1)];
  return name;
}

OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED o{};
  o.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  o.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return o;
}

HANDLE handle_of(Handle h) { return reinterpret_cast<HANDLE>(h); }

// Why the new file could not take the place of `name` (of `attributes` when it was there):
// the system says "access denied" for a directory that takes no new entries, a file held
// open by another program and a file made read-only meanwhile alike, so the file is asked
// which it was.
std::string why_not_replaced(const std::string& name, DWORD attributes, DWORD e) {
  if (e != ERROR_ACCESS_DENIED || attributes == INVALID_FILE_ATTRIBUTES) return in_directory(reason(e));
  if (marked_read_only(name)) return std::string(kMarkedReadOnly);
  HANDLE h = ::CreateFileW(wide(name).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    ::CloseHandle(h);
    return in_directory(reason(e));
  }
  return reason(::GetLastError());
}

}  // namespace

bool names_keep_their_case() { return false; }

std::vector<Entry> list_directory(std::string_view pattern) {
  std::vector<Entry> found;
  WIN32_FIND_DATAW data;
  HANDLE h = ::FindFirstFileExW(wide(pattern).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  if (h == INVALID_HANDLE_VALUE) return found;
  do {
    found.push_back({narrow(data.cFileName), data.dwFileAttributes});
  } while (::FindNextFileW(h, &data));
  ::FindClose(h);
  return found;
}

Kind kind_of(const Entry& entry) { return kind_of(entry.attributes); }

Kind kind_of(const std::string& name) { return kind_of(::GetFileAttributesW(wide(name).c_str())); }

bool is_hidden(const Entry& entry) { return entry.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM); }

bool open_file(const std::string& name, bool writable, Handle* out, std::string* why) {
  const std::wstring path = wide(name);
  // Others may read the file while it is changed here, but not change it; a file only
  // read may be written meanwhile by another program, as a report reads what is there.
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_DELETE | (writable ? 0 : FILE_SHARE_WRITE);
  const DWORD access = writable ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  HANDLE h = INVALID_HANDLE_VALUE;
  if (!writable) {
    // A file only read keeps even its time of last access, where the handle may say so
    // (SetFileTime with all ones); a report then leaves every time stamp as it found it.
    h = ::CreateFileW(path.c_str(), access | FILE_WRITE_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      FILETIME keep{0xFFFFFFFFu, 0xFFFFFFFFu};
      ::SetFileTime(h, nullptr, &keep, nullptr);
    }
  }
  if (h == INVALID_HANDLE_VALUE)
    h = ::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD e = ::GetLastError();
    // A directory is refused as a denied access: said for what it is.
    const Kind kind = kind_of(name);
    if (why)
      *why = e == ERROR_ACCESS_DENIED && kind != Kind::kFile && kind != Kind::kMissing ? not_ordinary(kind) : reason(e);
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    const bool directory = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    ::CloseHandle(h);
    if (why) *why = std::string(directory ? kIsDirectory : kNotOrdinary);
    return false;
  }
  *out = reinterpret_cast<Handle>(h);
  return true;
}

std::optional<std::uint64_t> file_size(Handle h, std::string* why) {
  LARGE_INTEGER n{};
  if (!::GetFileSizeEx(handle_of(h), &n)) {
    failed(why);
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(n.QuadPart);
}

bool read_at(Handle h, std::uint64_t offset, std::span<std::uint8_t> out, std::size_t* got, std::string* why) {
  *got = 0;
  while (*got < out.size()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(out.size() - *got, 1u << 20));
    OVERLAPPED o = at(offset + *got);
    DWORD n = 0;
    if (!::ReadFile(handle_of(h), out.data() + *got, piece, &n, &o)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      return failed(why);
    }
    if (n == 0) break;
    *got += n;
  }
  return true;
}

bool write_at(Handle h, std::uint64_t offset, std::span<const std::uint8_t> data, std::string* why) {
  std::size_t done = 0;
  while (done < data.size()) {
    // A piece at a time: one call writes less than 4 GiB.
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 20));
    OVERLAPPED o = at(offset + done);
    DWORD written = 0;
    if (!::WriteFile(handle_of(h), data.data() + done, piece, &written, &o)) return failed(why);
    if (written == 0) {
      if (why) *why = std::string(kIoError);
      return false;
    }
    done += written;
  }
  return true;
}

bool flush_file(Handle h, std::string* why) { return ::FlushFileBuffers(handle_of(h)) || failed(why); }

bool close_file(Handle h, std::string* why) { return ::CloseHandle(handle_of(h)) || failed(why); }

bool marked_read_only(const std::string& name) {
  const DWORD attributes = ::GetFileAttributesW(wide(name).c_str());
  return kind_of(attributes) == Kind::kFile && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool make_temporary(const std::string& target, Handle* out, std::string* temp, std::string* why) {
  // The new file is made with the attributes of the one it replaces, which the move keeps.
  const DWORD old = ::GetFileAttributesW(wide(target).c_str());
  const DWORD attributes = kind_of(old) == Kind::kFile ? old & ~FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
  std::string name;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int tries = 0; tries < 100 && h == INVALID_HANDLE_VALUE; ++tries) {
    name = temporary_name(target);
    h = ::CreateFileW(wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) return failed(why);
  *out = reinterpret_cast<Handle>(h);
  *temp = name;
  return true;
}

bool replace_with(const std::string& temp, const std::string& name, Replace replace, std::string* why) {
  const DWORD old = ::GetFileAttributesW(wide(name).c_str());
  const bool replacing = kind_of(old) == Kind::kFile;
  // A move made write-through returns once the directory holds the new entry on the disk.
  const DWORD how = MOVEFILE_WRITE_THROUGH | (replace == Replace::kYes ? MOVEFILE_REPLACE_EXISTING : 0);
  if (!::MoveFileExW(wide(temp).c_str(), wide(name).c_str(), how)) {
    const DWORD e = ::GetLastError();
    if (why)
      *why = e == ERROR_ALREADY_EXISTS || e == ERROR_FILE_EXISTS
                 ? std::string(kAlreadyThere)
                 : why_not_replaced(name, replacing ? old : INVALID_FILE_ATTRIBUTES, e);
    return false;
  }
  // The attributes that a new file may not be made with (not indexed, offline) set again.
  constexpr DWORD kSettable = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                              FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;
  if (replacing && (old & kSettable)) ::SetFileAttributesW(wide(name).c_str(), old & kSettable);
  return true;
}

void remove_file(const std::string& name) { ::DeleteFileW(wide(name).c_str()); }

// The write-through move has put the directory's new entry on the disk already.
void flush_directory() {}

}  // namespace kestrane::files::sys
