// What the search does on Windows alone: folders its system hides, and commands as a
// Windows program splits its command line.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <gtest/gtest.h>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <filesystem>
#include <fstream>

#include "shell/find.h"
#include "testing/game_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

std::wstring wide(const std::string& utf8) { return path_from_utf8(utf8)->native(); }

// A Windows program's C library splits its command line as CommandLineToArgvW does past
// the program's own name: the quoted path must come back whole, as the one word after -C.
TEST(WindowsFindTest, AQuotedPathIsOneWordOfTheCommandLine) {
  for (const char* path : {"C:\\GOG Games\\Star Wars - X-Wing (1993)", "C:\\", "C:\\a b\\\\", "\\\\server\\share\\",
                           "D:\\Ann's X-Wing", "C:\\100% X-Wing\\^&|<>", "C:\\Ægir\\星"}) {
    const std::wstring line = wide("kestrane -C " + shell_quote(System::kWindows, path));
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(line.c_str(), &argc);
    ASSERT_NE(argv, nullptr) << path;
    ASSERT_EQ(argc, 3) << path;
    EXPECT_EQ(std::wstring(argv[1]), L"-C");
    EXPECT_EQ(std::wstring(argv[2]), wide(path)) << path;
    ::LocalFree(static_cast<HLOCAL>(argv));
  }
}

// A folder Explorer hides is passed over as a dot folder is; a name beyond ASCII is shown in UTF-8.
TEST(WindowsFindTest, HiddenAndSystemFoldersArePassedOver) {
  testing::GameDir dir;
  const fs::path root = fs::current_path();
  for (const char* folder : {"DOS/HIDDEN", "DOS/SYSTEM", "DOS/Ægir"}) {
    fs::create_directories(root / *path_from_utf8(folder));
    std::ofstream(root / *path_from_utf8(folder) / "FLIGHT.OVL", std::ios::binary) << "x";
  }
  ASSERT_TRUE(::SetFileAttributesW((root / "DOS/HIDDEN").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(::SetFileAttributesW((root / "DOS/SYSTEM").c_str(), FILE_ATTRIBUTE_SYSTEM));
  EXPECT_EQ(folder_kind(root / "DOS/HIDDEN"), FolderKind::kHidden);
  EXPECT_EQ(folder_kind(root / "DOS"), FolderKind::kFolder);
  const Search s = search(std::vector<fs::path>{root / "DOS"});
  ASSERT_EQ(s.found.size(), 1u);
  EXPECT_EQ(s.found[0].path, *utf8_of(root) + "\\DOS\\Ægir");
  EXPECT_EQ(s.found[0].edition, "FLIGHT.OVL of an unknown size (1 bytes)");
  ::SetFileAttributesW((root / "DOS/HIDDEN").c_str(), FILE_ATTRIBUTE_NORMAL);
  ::SetFileAttributesW((root / "DOS/SYSTEM").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A link to a folder (a reparse point, as a junction is) is never followed below a place.
TEST(WindowsFindTest, ALinkToAFolderIsNotFollowed) {
  testing::GameDir dir;
  const fs::path root = fs::current_path();
  fs::create_directories(root / "Elsewhere");
  fs::create_directories(root / "DOS");
  std::ofstream(root / "Elsewhere/FLIGHT.OVL", std::ios::binary) << "x";
  if (!::CreateSymbolicLinkW((root / "DOS/elsewhere").c_str(), (root / "Elsewhere").c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
    GTEST_SKIP() << "no link to a folder can be made here (error " << ::GetLastError() << ")";
  const DWORD a = ::GetFileAttributesW((root / "DOS/elsewhere").c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY))
    GTEST_SKIP() << "a link made here does not lead to its folder (so it is under Wine)";
  EXPECT_EQ(folder_kind(root / "DOS/elsewhere"), FolderKind::kLink);
  EXPECT_TRUE(search(std::vector<fs::path>{root / "DOS"}).found.empty());
  EXPECT_EQ(search(std::vector<fs::path>{root / "DOS/elsewhere"}).found.size(), 1u);  // a place may be one
}

}  // namespace
}  // namespace kestrane
