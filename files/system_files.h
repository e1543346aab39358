#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_files.h"

// What each system gives the files layer, and no more: its own calls behind a handful of
// primitives, in files_posix.cpp and files_windows.cpp. game_files.cpp builds the lookups,
// GameFile and the atomic copy on them, and calls the test hooks. Private to files/.
// A primitive that fails says why in the player's words (file_trouble.h).

namespace kestrane::files::sys {

/// An open file: a file descriptor, or a Windows HANDLE.
using Handle = std::intptr_t;

/// What a name of the current directory is.
enum class Kind : std::uint8_t { kMissing, kFile, kDirectory, kOther };

/// One entry of the current directory, as its listing gave it.
struct Entry {
  std::string name;              ///< as the directory holds it
  std::uint32_t attributes = 0;  ///< what the listing said of it, where the system says (Windows)
};

/// True where the system tells names apart by the case of their letters: a spelling looked
/// at directly is then the directory's own.
bool names_keep_their_case();

/// At least the entries of the current directory whose names match `pattern` (a name, or a
/// name with one '*' at its start or end) whatever their case: a system may give more.
std::vector<Entry> list_directory(std::string_view pattern);

/// What `entry` itself is, a link not followed.
Kind kind_of(const Entry& entry);
/// What `name` leads to, links followed: what opening it would open.
Kind kind_of(const std::string& name);
/// True for an entry that a listing leaves out though its name shows: Windows's hidden and system files.
bool is_hidden(const Entry& entry);

/// Opens the existing file `name` for reading, or reading and writing; never creates one,
/// and refuses what is not an ordinary file without waiting on it.
bool open_file(const std::string& name, bool writable, Handle* h, std::string* why);
/// The length in bytes of open file `h`.
std::optional<std::uint64_t> file_size(Handle h, std::string* why);
/// Reads up to `out.size()` bytes from `offset` of `h`; `*got` is how many there were.
bool read_at(Handle h, std::uint64_t offset, std::span<std::uint8_t> out, std::size_t* got, std::string* why);
/// Writes all of `data` at `offset` of `h`.
bool write_at(Handle h, std::uint64_t offset, std::span<const std::uint8_t> data, std::string* why);
/// Puts what was written to `h` on the disk.
bool flush_file(Handle h, std::string* why);
/// Lets `h` go.
bool close_file(Handle h, std::string* why);

/// True when `name` leads to an ordinary file marked read-only: no write bit in its mode
/// for anyone (POSIX), or the read-only attribute (Windows).
bool marked_read_only(const std::string& name);
/// Makes, open for writing, the hidden file beside `target` that a whole-file write goes to
/// first, as a replacement of `target` would be made (its mode or attributes); `*temp` is its name.
bool make_temporary(const std::string& target, Handle* h, std::string* temp, std::string* why);
/// Puts file `temp` in the place of `name`: over it, or with Replace::kNo only where there is none.
bool replace_with(const std::string& temp, const std::string& name, Replace replace, std::string* why);
/// Removes the file `name`, when it can.
void remove_file(const std::string& name);
/// Puts the current directory's entries on the disk, where that takes a call of its own.
void flush_directory();

/// Why a new entry could not be made in the current directory, from the reason the system
/// gave: a denied access there is the directory's, not the file's.
std::string in_directory(const std::string& why);

}  // namespace kestrane::files::sys
