#include "files/game_files.h"

#include "files/file_hooks.h"

// The parts of the file access that are the same on every system, built on the
// system's own open, read, write and close.

namespace kestrane::files {

GameFile::GameFile(GameFile&& other) noexcept
    : handle_(other.handle_), dirty_(other.dirty_), name_(std::move(other.name_)) {
  other.handle_ = kClosed;
}

GameFile& GameFile::operator=(GameFile&& other) noexcept {
  if (this != &other) {
    close(nullptr);
    handle_ = other.handle_;
    dirty_ = other.dirty_;
    name_ = std::move(other.name_);
    other.handle_ = kClosed;
  }
  return *this;
}

GameFile::~GameFile() { close(nullptr); }

bool GameFile::open_update(const std::string& name, std::string* err) { return open(name, true, err); }
bool GameFile::open_read(const std::string& name, std::string* err) { return open(name, false, err); }

bool GameFile::write_byte(std::uint64_t offset, std::uint8_t byte, std::string* err) {
  if (!write_block(offset, std::span<const std::uint8_t>(&byte, 1), err)) return false;
  hooks::wrote(offset, byte);
  return true;
}

bool GameFile::write_patches(std::span<const Patch> patches, Patch* failed, std::string* err) {
  for (const Patch& p : patches) {
    if (write_byte(p.offset, p.byte, err)) continue;
    if (failed) *failed = p;
    return false;
  }
  return true;
}

bool GameFile::read_exactly(std::uint64_t offset, std::span<std::uint8_t> out, std::string* err) const {
  std::size_t got = 0;
  if (!read_block(offset, out, &got, err)) return false;
  if (got == out.size()) return true;
  if (err) *err = std::string(kEndedWhileRead);
  return false;
}

bool open_checked(std::string_view name, Use use, std::uint64_t min_size, GameFile* file, Trouble* trouble,
                  Spelling spelling) {
  auto fail = [&](std::string shown, std::string why, bool short_file = false) {
    file->close(nullptr);
    if (trouble) *trouble = Trouble{std::move(shown), use, std::move(why), short_file};
    return false;
  };
  std::string found(name);
  if (spelling == Spelling::kAnyCase) {
    std::optional<std::string> there = find(name);
    // A file that is not there is named as the game spells it.
    if (!there) return fail(dos_name(name), why_not_found(name));
    found = std::move(*there);
  }
  std::string why;
  const bool open = use == Use::kRead ? file->open_read(found, &why) : file->open_update(found, &why);
  if (!open) return fail(found, why);
  const std::optional<std::uint64_t> size = file->size(&why);
  if (!size) return fail(found, why);
  if (*size < min_size) return fail(found, too_short(*size), true);
  return true;
}

bool copy_atomic(const std::string& from, const std::string& to, Trouble* trouble, Replace replace) {
  auto fail = [&](const std::string& name, Use use, std::string why) {
    if (trouble) *trouble = Trouble{name, use, std::move(why)};
    return false;
  };
  GameFile src;
  std::string why;
  if (!src.open_read(from, &why)) return fail(from, Use::kRead, why);
  auto len = src.size(&why);
  if (!len) return fail(from, Use::kRead, why);
  std::vector<std::uint8_t> data(static_cast<std::size_t>(*len));
  if (!src.read_exactly(0, data, &why)) return fail(from, Use::kRead, why);
  src.close(nullptr);
  if (!write_atomic(to, data, &why, replace))
    return fail(to, replace == Replace::kYes ? Use::kReplace : Use::kSave, why);
  return true;
}

}  // namespace kestrane::files
