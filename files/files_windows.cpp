#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cctype>
#include <random>
#include <vector>

#include "files/file_hooks.h"
#include "files/game_files.h"

namespace kestrane::files {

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

void set(std::string* err, std::string text) {
  if (err) *err = std::move(text);
}

// Why a new entry could not be made in (or moved within) the current directory: there,
// "access denied" is the directory's, not the file's.
std::string directory_reason(DWORD e) {
  return e == ERROR_ACCESS_DENIED ? std::string(kDirectoryNotWritable) : reason(e);
}

// What a name of the current directory is.
enum class Kind { kMissing, kFile, kDirectory, kOther };

Kind kind_of(DWORD attributes) {
  if (attributes == INVALID_FILE_ATTRIBUTES) return Kind::kMissing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Kind::kDirectory;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return Kind::kOther;
  return Kind::kFile;
}

Kind kind_of(const std::string& name) { return kind_of(::GetFileAttributesW(wide(name).c_str())); }

std::string not_ordinary(Kind kind) { return std::string(kind == Kind::kDirectory ? kIsDirectory : kNotOrdinary); }

// Every entry of the current directory that `pattern` matches, by its long name and attributes.
struct Entry {
  std::string name;
  DWORD attributes;
};

std::vector<Entry> entries(std::string_view pattern) {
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

// The entry the system takes for `name`, whatever the case of its letters, by the long name it
// has in the directory; a match through a short 8.3 name is not the same name.
std::optional<Entry> lookup(std::string_view name) {
  for (Entry& e : entries(name))
    if (same_name(e.name, name)) return std::move(e);
  return std::nullopt;
}

// Removes what copies to `target` left behind when a run was killed before they took its
// place: Kestrane's own temporary files by their pattern, and only ordinary ones.
void remove_leftovers(const std::string& target) {
  for (const Entry& e : entries(temporary_prefix(target) + "*"))
    if (is_leftover_of(e.name, target) && kind_of(e.attributes) == Kind::kFile) ::DeleteFileW(wide(e.name).c_str());
}

// Why the new file could not take the place of `name` (of `attributes` when it was there):
// the system says "access denied" for a directory that takes no new entries, a file held
// open by another program and a file made read-only meanwhile alike, so the file is asked
// which it was.
std::string why_not_replaced(const std::string& name, DWORD attributes, DWORD e) {
  if (e != ERROR_ACCESS_DENIED || attributes == INVALID_FILE_ATTRIBUTES) return directory_reason(e);
  if (::GetFileAttributesW(wide(name).c_str()) & FILE_ATTRIBUTE_READONLY) return std::string(kPermissionDenied);
  HANDLE h = ::CreateFileW(wide(name).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    ::CloseHandle(h);
    return directory_reason(e);
  }
  return reason(::GetLastError());
}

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

HANDLE handle_of(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Puts the data written to `h` (file `name`) on the disk; false, with `*e` the reason,
// when it may not be there.
bool flush(HANDLE h, const std::string& name, DWORD* e) {
  hooks::did(FileEvent::kFlush, name);
  if (hooks::flushes_fail()) {
    *e = ERROR_IO_DEVICE;
    return false;
  }
  if (::FlushFileBuffers(h)) return true;
  *e = ::GetLastError();
  return false;
}

// Closes `h` (file `name`); false, with `*e` the reason, when the system reports an error.
bool close_handle(HANDLE h, const std::string& name, DWORD* e) {
  hooks::did(FileEvent::kClose, name);
  if (::CloseHandle(h)) return true;
  *e = ::GetLastError();
  return false;
}

// One write of a block, a piece at a time; a write a test wants to fail fails as the disk would.
bool write_all(HANDLE h, std::uint64_t offset, const std::uint8_t* data, std::size_t len, std::string* err) {
  std::size_t done = 0;
  while (done < len) {
    if (hooks::next_write_fails()) {
      set(err, std::string(kIoError));
      return false;
    }
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(len - done, 1u << 20));
    OVERLAPPED o = at(offset + done);
    DWORD written = 0;
    if (!::WriteFile(h, data + done, piece, &written, &o)) {
      set(err, reason(::GetLastError()));
      return false;
    }
    if (written == 0) {
      set(err, std::string(kIoError));
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

std::optional<std::string> find(std::string_view name) {
  if (!is_plain_name(name)) return std::nullopt;
  std::optional<Entry> e = lookup(name);
  if (!e || kind_of(e->attributes) != Kind::kFile) return std::nullopt;
  return e->name;
}

std::string why_not_found(std::string_view name) {
  std::optional<Entry> e = is_plain_name(name) ? lookup(name) : std::nullopt;
  if (!e) return std::string(kNoSuchFile);
  return not_ordinary(kind_of(e->attributes));
}

std::vector<std::string> list(std::string_view suffix) {
  std::vector<std::string> names;
  constexpr DWORD kNotListed = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  for (const Entry& e : entries("*" + std::string(suffix))) {
    const std::string_view n = e.name;
    // The pattern also matches by short names ("*.plt" finds "x.pltx"): the long name decides.
    if (n.empty() || n[0] == '.' || n.size() < suffix.size()) continue;
    if (!same_name(n.substr(n.size() - suffix.size()), suffix)) continue;
    if (kind_of(e.attributes) == Kind::kFile && !(e.attributes & kNotListed)) names.push_back(e.name);
  }
  sort_names(names);
  return names;
}

bool GameFile::open(const std::string& name, bool writable, std::string* err) {
  close(nullptr);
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
    set(err,
        e == ERROR_ACCESS_DENIED && kind != Kind::kFile && kind != Kind::kMissing ? not_ordinary(kind) : reason(e));
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    const bool directory = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    ::CloseHandle(h);
    set(err, std::string(directory ? kIsDirectory : kNotOrdinary));
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  name_ = name;
  return true;
}

std::optional<std::uint64_t> GameFile::size(std::string* err) const {
  LARGE_INTEGER n{};
  if (!is_open()) {
    set(err, "the file is not open");
    return std::nullopt;
  }
  if (!::GetFileSizeEx(handle_of(handle_), &n)) {
    set(err, reason(::GetLastError()));
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(n.QuadPart);
}

bool GameFile::write_block(std::uint64_t offset, std::span<const std::uint8_t> data, std::string* err) {
  if (!is_open()) {
    set(err, "the file is not open");
    return false;
  }
  if (data.empty()) return true;
  dirty_ = true;
  return write_all(handle_of(handle_), offset, data.data(), data.size(), err);
}

bool GameFile::read_block(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t* got, std::string* err) const {
  *got = 0;
  if (!is_open()) {
    set(err, "the file is not open");
    return false;
  }
  while (*got < out.size()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(out.size() - *got, 1u << 20));
    OVERLAPPED o = at(offset + *got);
    DWORD n = 0;
    if (!::ReadFile(handle_of(handle_), out.data() + *got, piece, &n, &o)) {
      const DWORD e = ::GetLastError();
      if (e == ERROR_HANDLE_EOF) break;
      set(err, reason(e));
      return false;
    }
    if (n == 0) break;
    *got += n;
  }
  return true;
}

bool GameFile::close(std::string* err) {
  if (!is_open()) return true;
  HANDLE h = handle_of(handle_);
  // Written bytes are flushed to the disk before the file is let go.
  DWORD e = ERROR_SUCCESS;
  bool ok = !dirty_ || flush(h, name_, &e);
  DWORD close_error = ERROR_SUCCESS;
  if (!close_handle(h, name_, &close_error) && ok) {
    ok = false;
    e = close_error;
  }
  handle_ = kClosed;
  dirty_ = false;
  if (!ok) set(err, reason(e));
  return ok;
}

bool write_atomic(const std::string& name, std::span<const std::uint8_t> data, std::string* err, Replace replace) {
  if (!is_plain_name(name)) {
    set(err, "not a name of this directory");
    return false;
  }
  const DWORD old = ::GetFileAttributesW(wide(name).c_str());
  const Kind kind = kind_of(old);
  if (kind != Kind::kMissing) {
    if (replace == Replace::kNo) {
      set(err, kind == Kind::kDirectory ? std::string(kIsDirectory) : std::string(kAlreadyThere));
      return false;
    }
    if (kind != Kind::kFile) {
      set(err, not_ordinary(kind));
      return false;
    }
    // Windows never lets a read-only file be replaced; said here rather than left to the
    // move, which not every file system under Windows's calls refuses (Wine's on Linux).
    if (old & FILE_ATTRIBUTE_READONLY) {
      set(err, std::string(kPermissionDenied));
      return false;
    }
  }
  remove_leftovers(name);
  // The new file is made with the attributes of the one it replaces, which the move keeps.
  const DWORD attributes = kind == Kind::kFile ? old & ~FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
  std::string temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int tries = 0; tries < 100 && h == INVALID_HANDLE_VALUE; ++tries) {
    temp = temporary_name(name);
    h = ::CreateFileW(wide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    set(err, directory_reason(::GetLastError()));
    return false;
  }
  bool ok = write_all(h, 0, data.data(), data.size(), err);
  // The data is on the disk before the name points at it: a crash then leaves the old
  // file or the whole new one.
  DWORD e = ERROR_SUCCESS;
  if (ok && !flush(h, temp, &e)) {
    set(err, reason(e));
    ok = false;
  }
  if (!close_handle(h, temp, &e) && ok) {
    set(err, reason(e));
    ok = false;
  }
  const std::wstring wide_temp = wide(temp);
  if (ok) {
    const DWORD how = MOVEFILE_WRITE_THROUGH | (replace == Replace::kYes ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!::MoveFileExW(wide_temp.c_str(), wide(name).c_str(), how)) {
      e = ::GetLastError();
      ok = false;
      if (e == ERROR_ALREADY_EXISTS || e == ERROR_FILE_EXISTS)
        set(err, std::string(kAlreadyThere));
      else
        set(err, why_not_replaced(name, kind == Kind::kFile ? old : INVALID_FILE_ATTRIBUTES, e));
    }
  }
  if (!ok) {
    ::DeleteFileW(wide_temp.c_str());
    return false;
  }
  // A move made write-through returns once the directory holds the new entry on the disk.
  hooks::did(FileEvent::kRename, name);
  hooks::did(FileEvent::kFlush, ".");
  // The attributes that a new file may not be made with (not indexed, offline) set again.
  constexpr DWORD kSettable = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                              FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;
  if (kind == Kind::kFile && (old & kSettable)) ::SetFileAttributesW(wide(name).c_str(), old & kSettable);
  return true;
}

}  // namespace kestrane::files
