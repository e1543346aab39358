#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_hooks.h"
#include "files/file_names.h"
#include "files/file_trouble.h"
#include "files/patch.h"

namespace kestrane::files {

/// The name of the ordinary file in the current directory called `name` whatever the
/// case of its letters, as the directory holds it: its DOS name (upper case) first,
/// then `name` as given, then any other spelling.
std::optional<std::string> find(std::string_view name);

/// Why find(`name`) found nothing: "no such file", "it is a directory", or "it is not an
/// ordinary file" (a pipe or a device, which is never opened).
std::string why_not_found(std::string_view name);

/// The ordinary files of the current directory (not hidden, not directories) whose
/// names end in `suffix` in any case, in case-blind name order (sort_names).
std::vector<std::string> list(std::string_view suffix);

/// One game file, opened once and changed in place with positioned reads and writes;
/// closed when destroyed. Errors come back as a plain reason ("permission denied").
class GameFile {
 public:
  GameFile() = default;
  GameFile(GameFile&& other) noexcept;
  GameFile& operator=(GameFile&& other) noexcept;
  GameFile(const GameFile&) = delete;
  GameFile& operator=(const GameFile&) = delete;
  ~GameFile();

  /// Opens an existing ordinary file for reading and writing; never creates one, nor opens
  /// one marked read-only (kMarkedReadOnly), whoever runs Kestrane.
  bool open_update(const std::string& name, std::string* err);
  /// Opens an existing ordinary file for reading only.
  bool open_read(const std::string& name, std::string* err);
  bool is_open() const { return handle_ != kClosed; }
  /// True once a write has reached the file since it was opened: it may not be as it was.
  bool written() const { return dirty_; }
  const std::string& name() const { return name_; }

  /// Length of the file in bytes.
  std::optional<std::uint64_t> size(std::string* err) const;
  /// Stores `byte` at `offset`, exactly as given.
  bool write_byte(std::uint64_t offset, std::uint8_t byte, std::string* err);
  /// Stores `patches` in order, one byte each; at the first that fails the rest are not
  /// written, and `*failed` (when given) is that one.
  bool write_patches(std::span<const Patch> patches, Patch* failed, std::string* err);
  /// Stores `data` at `offset` in one positioned write.
  bool write_block(std::uint64_t offset, std::span<const std::uint8_t> data, std::string* err);
  /// Reads up to `out.size()` bytes from `offset`; `*got` is how many there were.
  bool read_block(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t* got, std::string* err) const;
  /// Reads `out.size()` bytes from `offset`, all of them; a file that ends before is kEndedWhileRead.
  bool read_exactly(std::uint64_t offset, std::span<std::uint8_t> out, std::string* err) const;
  /// Flushes and closes; false when the data may not have reached the disk.
  bool close(std::string* err);

 private:
  /// No file: what handle_ holds then, on every system (-1 is no descriptor and INVALID_HANDLE_VALUE).
  static constexpr std::intptr_t kClosed = -1;

  bool open(const std::string& name, bool writable, std::string* err);
  /// The system's own handle of the open file: a file descriptor, or a Windows HANDLE.
  std::intptr_t handle_ = kClosed;
  bool dirty_ = false;
  std::string name_;
};

/// How open_checked takes the name it is given.
enum class Spelling {
  kAnyCase,  ///< a game file's name, found whatever the case of its letters (find)
  kExact,    ///< the directory's own spelling, as find or list gave it
};

/// Opens game file `name` for `use` (Use::kRead: for reading; any other: for changes in
/// place) and makes sure that it holds at least `min_size` bytes. Otherwise `*trouble`
/// (when given) says which file and why, and `*file` is left closed.
bool open_checked(std::string_view name, Use use, std::uint64_t min_size, GameFile* file, Trouble* trouble,
                  Spelling spelling = Spelling::kAnyCase);

/// Whether a whole-file write may take the place of a file already there.
enum class Replace { kYes, kNo };

/// Replaces `to` with a copy of `from` (or, with Replace::kNo, makes `to` only where
/// there is none): written beside it under a temporary name, flushed, then put in its
/// place, so `to` is never left half written; a `to` marked read-only is never replaced.
/// What an earlier, killed copy to `to` left behind is removed first.
bool copy_atomic(const std::string& from, const std::string& to, Trouble* trouble, Replace replace = Replace::kYes);

/// Writes `data` as the whole of file `name` the same way: temporary file, flush, then
/// in its place; the directory is flushed after, so that the new name lasts as well.
bool write_atomic(const std::string& name, std::span<const std::uint8_t> data, std::string* err,
                  Replace replace = Replace::kYes);

}  // namespace kestrane::files
