// Every seed of the second fuzzer's corpus and every input it found a fault with, read
// again: none may break the rules it checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/files_input.h"
#include "testing/fixtures.h"

namespace kestrane::fuzz {
namespace {

namespace fs = std::filesystem;

// A directory that cannot be opened adds no inputs, as the error code keeps the iterator from
// throwing. Sorting is needed because directory order is unspecified.
std::vector<fs::path> inputs() {
  std::vector<fs::path> found;
  for (const char* sub : {"files_corpus", "files_regressions"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(KESTRANE_FUZZ_DIR) / sub, ec))
      if (e.is_regular_file()) found.push_back(e.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// GoogleTest takes only letters, digits and underscores here, so files_corpus/a-1.bin becomes
// files_corpus_a_1_bin. The names must also be unique: a-1 and a.1 in one directory would clash.
std::string test_name(const ::testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.parent_path().filename().string() + "_" + info.param.filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class FilesReplayTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(FilesReplayTest, ReadingTheFilesBreaksNoRule) {
  testing::TempDir dir;
  std::string why;
  ASSERT_TRUE(dir.make("kestrane-files-replay-", &why)) << why;
  std::ifstream in(GetParam(), std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string all;
  // Faults are joined, so one failure message shows them all.
  for (const std::string& fault : check_files_input(input, dir.path())) all += "\n  " + fault;
  EXPECT_EQ(all, "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FilesReplayTest, ::testing::ValuesIn(inputs()), test_name);

}  // namespace
}  // namespace kestrane::fuzz
