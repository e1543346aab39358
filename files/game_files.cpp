#include "files/game_files.h"

#include "files/file_hooks.h"
#include "files/system_files.h"

// The file access as it is on every system, over each system's primitives
// (system_files.h): the lookups, GameFile, and the steps of a whole-file write. The test
// hooks are asked and told here, so that every system keeps to them alike.

namespace kestrane::files {

namespace {

void set(std::string* err, std::string_view text) {
  if (err) *err = std::string(text);
}

// A flush of written data, as the tests see it and as they may make it fail.
bool flush(sys::Handle h, const std::string& name, std::string* why) {
  hooks::did(FileEvent::kFlush, name);
  if (hooks::flushes_fail()) {
    set(why, kIoError);
    return false;
  }
  return sys::flush_file(h, why);
}

bool close_handle(sys::Handle h, const std::string& name, std::string* why) {
  hooks::did(FileEvent::kClose, name);
  return sys::close_file(h, why);
}

// True when a test wants this write to fail: it fails as the disk would, before anything is written.
bool write_fails_for_testing(std::string* why) {
  if (!hooks::next_write_fails()) return false;
  set(why, kIoError);
  return true;
}

// What an ordinary file's name, that is not one, is instead.
std::string_view not_ordinary(sys::Kind kind) { return kind == sys::Kind::kDirectory ? kIsDirectory : kNotOrdinary; }

// Why what is there under `name` may not give its place to a whole-file write ("" when it
// may): said before anything is made. A file marked read-only keeps its place, though
// root may write it and anyone may rename over it who may write its directory.
std::string why_refused(const std::string& name, Replace replace) {
  const sys::Kind kind = sys::kind_of(name);
  if (kind == sys::Kind::kMissing) return {};
  if (replace == Replace::kNo) return std::string(kind == sys::Kind::kDirectory ? kIsDirectory : kAlreadyThere);
  if (kind != sys::Kind::kFile) return std::string(not_ordinary(kind));
  return sys::marked_read_only(name) ? std::string(kMarkedReadOnly) : std::string();
}

// Removes what copies to `target` left behind when a run was killed before they took its
// place: Kestrane's own hidden files by their pattern, and only ordinary ones.
void remove_leftovers(const std::string& target) {
  for (const sys::Entry& e : sys::list_directory(temporary_prefix(target) + "*"))
    if (is_leftover_of(e.name, target) && sys::kind_of(e) == sys::Kind::kFile) sys::remove_file(e.name);
}

}  // namespace

std::string sys::in_directory(const std::string& why) {
  return why == kPermissionDenied ? std::string(kDirectoryNotWritable) : why;
}

std::optional<std::string> find(std::string_view name) {
  if (!is_plain_name(name)) return std::nullopt;
  // The game's files are named as DOS wrote them: where names keep their case, that one
  // look-up usually finds them, and only a name in other letters costs a scan of the directory.
  if (sys::names_keep_their_case())
    for (std::string direct : {dos_name(name), std::string(name)})
      if (sys::kind_of(direct) == sys::Kind::kFile) return direct;
  // The pattern also matches by short names ("FLIGHT~1.OVL"): the long name decides.
  for (const sys::Entry& e : sys::list_directory(name))
    if (same_name(e.name, name) && sys::kind_of(e.name) == sys::Kind::kFile) return e.name;
  return std::nullopt;
}

std::string why_not_found(std::string_view name) {
  std::string_view why = kNoSuchFile;
  if (!is_plain_name(name)) return std::string(why);
  for (const sys::Entry& e : sys::list_directory(name)) {
    if (!same_name(e.name, name)) continue;
    const sys::Kind kind = sys::kind_of(e.name);
    if (kind == sys::Kind::kMissing) continue;
    why = not_ordinary(kind);
    if (e.name == name) break;  // the exact name has the last word
  }
  return std::string(why);
}

std::vector<std::string> list(std::string_view suffix) {
  std::vector<std::string> names;
  for (const sys::Entry& e : sys::list_directory("*" + std::string(suffix))) {
    const std::string_view n = e.name;
    // The pattern also matches by short names ("*.plt" finds "x.pltx"): the long name decides.
    if (n.empty() || n[0] == '.' || n.size() < suffix.size()) continue;
    if (!same_name(n.substr(n.size() - suffix.size()), suffix)) continue;
    if (sys::kind_of(e.name) == sys::Kind::kFile && !sys::is_hidden(e)) names.push_back(e.name);
  }
  sort_names(names);
  return names;
}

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

bool GameFile::open(const std::string& name, bool writable, std::string* err) {
  close(nullptr);
  // Not even opened for writing: root may write a file whatever its mode.
  if (writable && sys::marked_read_only(name)) {
    set(err, kMarkedReadOnly);
    return false;
  }
  sys::Handle h = kClosed;
  if (!sys::open_file(name, writable, &h, err)) return false;
  handle_ = h;
  name_ = name;
  return true;
}

std::optional<std::uint64_t> GameFile::size(std::string* err) const {
  if (is_open()) return sys::file_size(handle_, err);
  set(err, "the file is not open");
  return std::nullopt;
}

bool GameFile::write_block(std::uint64_t offset, std::span<const std::uint8_t> data, std::string* err) {
  if (!is_open()) {
    set(err, "the file is not open");
    return false;
  }
  if (data.empty()) return true;
  if (write_fails_for_testing(err)) return false;
  // A write that reached the system may have changed the file: it is flushed when let go.
  dirty_ = true;
  return sys::write_at(handle_, offset, data, err);
}

bool GameFile::read_block(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t* got, std::string* err) const {
  *got = 0;
  if (is_open()) return sys::read_at(handle_, offset, out, got, err);
  set(err, "the file is not open");
  return false;
}

bool GameFile::close(std::string* err) {
  if (!is_open()) return true;
  // Written bytes are flushed to the disk before the file is let go.
  std::string why;
  bool ok = !dirty_ || flush(handle_, name_, &why);
  std::string close_why;
  if (!close_handle(handle_, name_, &close_why) && ok) {
    ok = false;
    why = close_why;
  }
  handle_ = kClosed;
  dirty_ = false;
  if (!ok) set(err, why);
  return ok;
}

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
  set(err, kEndedWhileRead);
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

bool write_atomic(const std::string& name, std::span<const std::uint8_t> data, std::string* err, Replace replace) {
  if (!is_plain_name(name)) {
    set(err, "not a name of this directory");
    return false;
  }
  if (std::string refused = why_refused(name, replace); !refused.empty()) {
    set(err, refused);
    return false;
  }
  remove_leftovers(name);
  sys::Handle h{};
  std::string temp, why;
  if (!sys::make_temporary(name, &h, &temp, &why)) {
    set(err, sys::in_directory(why));
    return false;
  }
  bool ok = data.empty() || (!write_fails_for_testing(&why) && sys::write_at(h, 0, data, &why));
  // The data is on the disk before the name points at it: a crash then leaves the old
  // file or the whole new one, never the name over a file not yet written.
  ok = ok && flush(h, temp, &why);
  std::string close_why;
  if (!close_handle(h, temp, &close_why) && ok) {
    ok = false;
    why = close_why;
  }
  if (ok) ok = sys::replace_with(temp, name, replace, &why);
  if (!ok) {
    sys::remove_file(temp);
    set(err, why);
    return false;
  }
  hooks::did(FileEvent::kRename, name);
  // The new name lasts only once the directory that holds it is on the disk as well.
  hooks::did(FileEvent::kFlush, ".");
  if (!hooks::flushes_fail()) sys::flush_directory();
  return true;
}

}  // namespace kestrane::files
