/*
 * Answers the same questions for Windows, where the reasons are mostly fixed texts. ExclusiveHold
 * and held_open both rest on share modes: an open that shares nothing fails while another handle
 * to the file is open, and while it lasts it keeps others from opening the file.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "testing/platform.h"

namespace kestrane::testing {

namespace {

// OPEN_EXISTING makes a missing file an error, so asking about a file never creates it.
HANDLE open_for(const std::wstring& name, DWORD access, DWORD share) {
  return ::CreateFileW(name.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::optional<std::string> read_only_directories_writable() {
  return "a directory's read-only attribute does not keep new files out of it on Windows";
}

std::optional<std::string> unreadable_files_readable() { return "a file's mode cannot take reading away on Windows"; }

std::optional<std::string> no_named_pipes() {
  return "Windows has no named pipes in a directory: they live under \\\\.\\pipe\\";
}

// Agrees with no_named_pipes, which gives the reason.
bool make_named_pipe(const std::string&) { return false; }

std::optional<std::string> names_case_blind() {
  return "a Windows directory takes names whatever their case: two spellings cannot stand side by side";
}

std::optional<std::string> no_unix_modes() { return "Windows files have no Unix mode bits and no umask"; }

std::optional<std::string> no_exclusive_opens() { return std::nullopt; }

ExclusiveHold::ExclusiveHold(const std::string& name) {
  HANDLE h = open_for(std::filesystem::path(name).wstring(), GENERIC_READ | GENERIC_WRITE, 0);
  if (h == INVALID_HANDLE_VALUE) ADD_FAILURE() << name << " cannot be held: error " << ::GetLastError();
  // INVALID_HANDLE_VALUE is -1 as an integer, the value handle_ starts with, so after a failed
  // open the destructor closes nothing.
  handle_ = reinterpret_cast<std::intptr_t>(h);
}

ExclusiveHold::~ExclusiveHold() {
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::optional<std::string> cannot_name(const std::string& name) {
  // Unsigned, so that UTF-8 bytes from 0x80 up do not count as control characters: 0xC3 in a
  // signed char would be -61, below 0x20.
  for (unsigned char c : name)
    if (c < 0x20 || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos)
      return "a Windows name holds no control character, nor any of < > : \" / \\ | ? *";
  return std::nullopt;
}

// Any handle of this process on the file keeps it from being opened for itself alone.
bool held_open(const std::string& name) {
  HANDLE h = open_for(std::filesystem::path(name).wstring(), GENERIC_READ, 0);
  if (h != INVALID_HANDLE_VALUE) {
    ::CloseHandle(h);
    return false;
  }
  const DWORD e = ::GetLastError();
  // Only a sharing violation means the file is held. Another error, such as a missing file, fails
  // the test and returns false.
  if (e != ERROR_SHARING_VIOLATION) ADD_FAILURE() << name << " cannot be opened to tell: error " << e;
  return e == ERROR_SHARING_VIOLATION;
}

}  // namespace kestrane::testing
