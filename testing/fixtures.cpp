/*
 * Makes seeded file contents, moves them between memory and disk, and looks after temporary and
 * current directories. Names go through path_of on the way to the disk and utf8_of on the way
 * back, so a name from dir_listing can be given to read_file again. dir_state joins those two, and
 * what it sees depends on which directory is current. TempDir and InDirectory report failure by a
 * bool and a message, and their destructors undo what succeeded.
 */
#include "testing/fixtures.h"

#include <algorithm>
#include <fstream>
#include <random>

namespace kestrane::testing {

namespace {

std::string utf8_of(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

// Names are UTF-8 in Kestrane and its tests alike, on a system whose own narrow names are not.
std::filesystem::path path_of(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

Bytes random_bytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 gen(seed);
  Bytes data(size);
  // The standard fixes the sequence of mt19937 and each byte takes one step of it, so a seed gives
  // the same bytes on every platform.
  for (auto& b : data) b = static_cast<std::uint8_t>(gen() & 0xFF);
  return data;
}

Bytes with_changes(Bytes before, const Changes& changes) {
  for (auto [offset, byte] : changes) {
    // A change past the end grows the data with zeros: offset 5 in 3 bytes gives 6 bytes, with 3
    // and 4 zero.
    if (offset >= before.size()) before.resize(offset + 1, 0);
    before[offset] = byte;
  }
  return before;
}

bool write_file(const std::string& name, const Bytes& data) {
  std::ofstream out(path_of(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the state returned.
  out.close();
  return static_cast<bool>(out);
}

Bytes read_file(const std::string& name) {
  std::ifstream in(path_of(name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> dir_listing() {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(".")) names.push_back(utf8_of(e.path().filename()));
  // directory_iterator gives names in no set order.
  std::sort(names.begin(), names.end());
  return names;
}

DirState dir_state() {
  DirState state;
  // A directory or a pipe among the files counts by its name only: it has no bytes to read.
  for (const std::string& name : dir_listing())
    state[name] = std::filesystem::is_regular_file(path_of(name)) ? read_file(name) : Bytes{};
  return state;
}

bool TempDir::make(const std::string& prefix, std::string* err, const std::filesystem::path& base) {
  std::error_code ec;
  const std::filesystem::path where = base.empty() ? std::filesystem::temp_directory_path(ec) : base;
  if (ec) {
    *err = "no temporary directory: " + ec.message();
    return false;
  }
  // A name no other directory has, made by this object alone: create_directory says so.
  static std::mt19937_64 gen{std::random_device{}()};
  for (int tries = 0; tries < 100; ++tries) {
    const auto candidate = where / (prefix + std::to_string(gen() % 1000000000));
    // A name already taken gives false with no error, so the loop tries another number; after a
    // real error it tries again too, and the last one goes into the message.
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate.string();
      return true;
    }
  }
  *err = "cannot make a directory in " + where.string() + (ec ? ": " + ec.message() : "");
  return false;
}

TempDir::~TempDir() {
  // The path is set only once a directory was created, so a failed make leaves nothing to remove.
  if (path_.empty()) return;
  std::error_code ec;
  // Files and folders made read-only must not keep the directory from going.
  for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

bool InDirectory::enter(const std::string& dir, std::string* err) {
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  if (!ec) std::filesystem::current_path(dir, ec);
  if (ec) {
    *err = "cannot go into " + dir + ": " + ec.message();
    return false;
  }
  // Kept only when the change succeeded: after a failed enter, leave has nothing to go back to.
  previous_ = std::move(here);
  return true;
}

bool InDirectory::leave(std::string* err) {
  // Empty means never entered or already left, so the destructor does nothing after an explicit
  // leave.
  if (previous_.empty()) return true;
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  if (ec) {
    *err = "cannot go back to " + previous_.string() + ": " + ec.message();
    return false;
  }
  // Cleared only on success, so a failed leave can be tried again, at the latest by the
  // destructor.
  previous_.clear();
  return true;
}

InDirectory::~InDirectory() {
  std::string ignored;
  leave(&ignored);
}

Bytes pilot_bytes(std::uint8_t status, std::uint8_t rank, std::uint32_t seed, std::size_t size) {
  Bytes b = random_bytes(size, seed);
  // `size` must be at least 4 for these two offsets to exist.
  b[0x002] = status;
  b[0x003] = rank;
  return b;
}

Bytes design_file(const Bytes& table, std::string_view description) {
  Bytes d = table;
  d.insert(d.end(), description.begin(), description.end());
  // Pads with zeros to 3872 bytes, or cuts what goes beyond. The description starts at 3808 only
  // when `table` has exactly that length.
  d.resize(kDesignSize, 0);
  return d;
}

Bytes design_with(std::uint32_t seed, std::string_view description, std::size_t size) {
  Bytes d = random_bytes(size, seed);
  // With a size of 3810 and the description "abc" only "ab" is stored; a size of 3808 or less
  // leaves random bytes alone.
  for (std::size_t i = kDesignTableSize; i < size; ++i) {
    const std::size_t at = i - kDesignTableSize;
    d[i] = at < description.size() ? static_cast<std::uint8_t>(description[at]) : 0;
  }
  return d;
}

}  // namespace kestrane::testing
