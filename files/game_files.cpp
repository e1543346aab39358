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

bool copy_atomic(const std::string& from, const std::string& to, CopyTrouble* trouble, Replace replace) {
  auto fail = [&](const std::string& name, Use use, std::string why) {
    if (trouble) *trouble = CopyTrouble{name, use, std::move(why)};
    return false;
  };
  GameFile src;
  std::string why;
  if (!src.open_read(from, &why)) return fail(from, Use::kRead, why);
  auto len = src.size(&why);
  if (!len) return fail(from, Use::kRead, why);
  std::vector<std::uint8_t> data(static_cast<std::size_t>(*len));
  std::size_t got = 0;
  if (!src.read_block(0, data, &got, &why) || got != data.size())
    return fail(from, Use::kRead, why.empty() ? "it changed while being read" : why);
  src.close(nullptr);
  if (!write_atomic(to, data, &why, replace))
    return fail(to, replace == Replace::kYes ? Use::kReplace : Use::kSave, why);
  return true;
}

}  // namespace kestrane::files
