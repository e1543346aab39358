#include "fuzz/fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include "fuzz/invariants.h"

namespace kestrane::fuzz {

namespace {

// The size of a pilot file as the game writes it.
constexpr std::size_t kPilotSize = 1706;
// The size of the game's palette file: 256 colours of three bytes.
constexpr std::size_t kPaletteSize = 768;
constexpr std::size_t kDesignSize = kCraftTableSize + 64;

Bytes random_bytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 gen(seed);
  Bytes data(size);
  for (auto& b : data) b = static_cast<std::uint8_t>(gen() & 0xFF);
  return data;
}

// `base` with the bytes of `ranges` taken from other random bytes.
Bytes differing_in(const Bytes& base, std::span<const Range> ranges, std::uint32_t seed) {
  Bytes other = random_bytes(base.size(), seed);
  Bytes out = base;
  for (const Range& r : ranges)
    for (std::uint64_t i = r.first; i <= r.last; ++i) out[i] = other[i];
  return out;
}

Bytes pilot(std::size_t size, std::uint32_t seed, std::uint8_t status, std::uint8_t rank) {
  Bytes b = random_bytes(size, seed);
  b[2] = status;
  b[3] = rank;
  return b;
}

Bytes design(std::size_t size, std::uint32_t seed, std::string_view description) {
  Bytes b = random_bytes(size, seed);
  for (std::size_t i = kCraftTableSize; i < size; ++i) {
    std::size_t at = i - kCraftTableSize;
    b[i] = at < description.size() ? static_cast<std::uint8_t>(description[at]) : 0;
  }
  return b;
}

std::vector<FixtureFile> make_files() {
  const Bytes overlay = random_bytes(kOverlaySize, 11);
  const Bytes palette = random_bytes(kPaletteSize, 13);
  const Range table[] = {kCraftTable};
  return {
      {kOverlay, overlay},
      {kOverlayPristine, differing_in(overlay, table, 12)},
      {kPalette, palette},
      {kPalettePristine, differing_in(palette, kPaletteWrites, 14)},
      {kActivePilot, pilot(kPilotSize, 15, 0, 2)},
      {kCapturedPilot, pilot(kPilotSize, 16, 1, 4)},
      {kKilledPilot, pilot(kPilotSize, 17, 2, 9)},
      // One byte short of the last field a pilot file holds.
      {kShortPilot, pilot(0x2F3, 18, 0, 1)},
      {kDesign, design(kDesignSize, 19, "Fleet of the test bench")},
      // The description field ends after 20 bytes, none of them zero.
      {kCutDesign, design(kCraftTableSize + 20, 20, "abcdefghijklmnopqrst")},
      {kShortDesign, random_bytes(1000, 21)},
  };
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz fixture: %s\n", what.c_str());
  std::abort();
}

std::string os_reason() { return std::strerror(errno); }

void write_whole(const std::string& path, const Bytes& data) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail("cannot create " + path + ": " + os_reason());
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) fail("cannot write " + path + ": " + os_reason());
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// Sessions change files many times a second: a directory in memory keeps that quick.
std::filesystem::path base_dir() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

const std::vector<FixtureFile>& fixture_files() {
  static const std::vector<FixtureFile> files = make_files();
  return files;
}

const Bytes& fixture(const std::string& name) {
  for (const FixtureFile& f : fixture_files())
    if (f.name == name) return f.bytes;
  std::fprintf(stderr, "fuzz fixture: no file %s\n", name.c_str());
  std::abort();
}

SessionDir::SessionDir() {
  std::string pattern = (base_dir() / "kestrane-fuzz-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) fail("cannot make a directory from " + pattern + ": " + os_reason());
  path_ = buf.data();
}

SessionDir::~SessionDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void SessionDir::reset() {
  std::error_code ec;
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) left.push_back(entry.path());
  if (ec) fail("cannot list " + path_ + ": " + ec.message());
  for (const auto& p : left) {
    std::filesystem::remove_all(p, ec);
    if (ec) fail("cannot remove " + p.string() + ": " + ec.message());
  }
  for (const FixtureFile& f : fixture_files()) write_whole(path_ + "/" + f.name, f.bytes);
}

}  // namespace kestrane::fuzz
