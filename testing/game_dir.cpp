#include "testing/game_dir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "console/hex.h"

namespace kestrane::testing {

GameDir::GameDir() {
  previous_ = std::filesystem::current_path().string();
  // A name no other test has, made by this test alone: create_directory says so.
  static std::mt19937_64 gen{std::random_device{}()};
  std::error_code ec;
  for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
    auto candidate = std::filesystem::temp_directory_path() / ("kestrane-test-" + std::to_string(gen() % 1000000000));
    if (std::filesystem::create_directory(candidate, ec)) path_ = candidate.string();
  }
  if (path_.empty()) ADD_FAILURE() << "cannot make a test directory";
  std::filesystem::current_path(path_);
}

GameDir::~GameDir() {
  std::filesystem::current_path(previous_);
  std::error_code ec;
  // Files made read-only by a test must not keep the directory from going.
  for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

namespace {

// Names are UTF-8 in Kestrane and its tests alike, on a system whose own narrow names are not.
std::filesystem::path path_of(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

std::string utf8_of(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

Bytes random_bytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 gen(seed);
  Bytes data(size);
  for (auto& b : data) b = static_cast<std::uint8_t>(gen() & 0xFF);
  return data;
}

void write_file(const std::string& name, const Bytes& data) {
  std::ofstream out(path_of(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

Bytes read_file(const std::string& name) {
  std::ifstream in(path_of(name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> dir_listing() {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(".")) names.push_back(utf8_of(e.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

Bytes with_changes(Bytes before, const Changes& changes) {
  for (auto [offset, byte] : changes) {
    if (offset >= before.size()) before.resize(offset + 1, 0);
    before[offset] = byte;
  }
  return before;
}

::testing::AssertionResult same_bytes(const Bytes& expected, const Bytes& actual) {
  std::ostringstream why;
  int shown = 0;
  std::size_t n = std::min(expected.size(), actual.size());
  for (std::size_t i = 0; i < n && shown < 8; ++i) {
    if (expected[i] != actual[i]) {
      why << "\n  at " << hex(i, 1) << ": expected " << hex(expected[i]) << ", found " << hex(actual[i]);
      ++shown;
    }
  }
  if (expected.size() != actual.size())
    why << "\n  length: expected " << expected.size() << ", found " << actual.size();
  if (why.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "files differ:" << why.str();
}

DirState dir_state() {
  DirState state;
  // A directory or a pipe among the files counts by its name only: it has no bytes to read.
  for (const std::string& name : dir_listing())
    state[name] = std::filesystem::is_regular_file(path_of(name)) ? read_file(name) : Bytes{};
  return state;
}

::testing::AssertionResult same_state(const DirState& expected, const DirState& actual) {
  for (const auto& [name, bytes] : expected) {
    auto it = actual.find(name);
    if (it == actual.end()) return ::testing::AssertionFailure() << name << " is missing";
    auto same = same_bytes(bytes, it->second);
    if (!same) return ::testing::AssertionFailure() << name << ": " << same.message();
  }
  for (const auto& [name, bytes] : actual)
    if (!expected.count(name)) return ::testing::AssertionFailure() << name << " was not expected";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult leaves_untouched(const std::function<void()>& act) {
  using std::filesystem::last_write_time;
  const auto year_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  std::map<std::string, std::filesystem::file_time_type> times;
  for (const std::string& name : dir_listing()) {
    last_write_time(path_of(name), year_ago);
    times[name] = last_write_time(path_of(name));
  }
  const DirState before = dir_state();
  act();
  auto same = same_state(before, dir_state());
  if (!same) return same;
  for (const auto& [name, time] : times)
    if (last_write_time(path_of(name)) != time) return ::testing::AssertionFailure() << name << " was modified";
  return ::testing::AssertionSuccess();
}

}  // namespace kestrane::testing
