// What the file access does on Windows alone: its own kinds of file and of refusal, and
// names beyond ASCII through its UTF-16 calls.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "files/game_files.h"
#include "testing/game_dir.h"
#include "testing/platform.h"

namespace kestrane::files {
namespace {

using namespace kestrane::testing;

void set_attributes(const std::string& name, DWORD attributes) {
  ASSERT_TRUE(::SetFileAttributesW(std::filesystem::path(name).c_str(), attributes)) << name;
}

// Explorer's hidden and system files are left out of a listing, as a dot file is on Linux.
TEST(WindowsFilesTest, HiddenAndSystemFilesAreNotListed) {
  GameDir dir;
  for (const char* name : {"MAREK.PLT", "HIDDEN.PLT", "SYSTEM.PLT", "ARCHIVE.PLT", "RO.PLT"}) write_file(name, {0});
  set_attributes("HIDDEN.PLT", FILE_ATTRIBUTE_HIDDEN);
  set_attributes("SYSTEM.PLT", FILE_ATTRIBUTE_SYSTEM);
  set_attributes("ARCHIVE.PLT", FILE_ATTRIBUTE_ARCHIVE);
  set_attributes("RO.PLT", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(list(".plt"), (std::vector<std::string>{"ARCHIVE.PLT", "MAREK.PLT", "RO.PLT"}));
  set_attributes("RO.PLT", FILE_ATTRIBUTE_NORMAL);
}

// Names are UTF-8 on Kestrane's side of the system's calls, whatever their letters; a lookup
// gives the name as the directory holds it.
TEST(WindowsFilesTest, NamesBeyondAsciiComeAndGoAsUtf8) {
  GameDir dir;
  const std::string aegir = "\xC3\x86gir.Plt";  // Ægir.Plt
  Bytes data = random_bytes(300, 4);
  write_file(aegir, data);  // the test's own streams take UTF-8 names as the program does
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(u8"\u00C6gir.Plt")));
  EXPECT_EQ(list(".PLT"), std::vector<std::string>{aegir});
  EXPECT_EQ(find("\xC3\x86GIR.PLT"), aegir);
  GameFile f;
  std::string err;
  ASSERT_TRUE(f.open_update(aegir, &err)) << err;
  EXPECT_TRUE(f.write_byte(7, 0x0A, &err)) << err;
  EXPECT_TRUE(f.close(&err)) << err;
  data[7] = 0x0A;
  EXPECT_TRUE(same_bytes(data, read_file(aegir)));
}

// A file another program holds open and shares with no one is refused as in use, for reading,
// for changing and as the target of a copy, which leaves it as it was and nothing beside it.
TEST(WindowsFilesTest, AFileHeldOpenByAnotherProgramIsInUse) {
  GameDir dir;
  const Bytes live = random_bytes(2000, 5);
  write_file("FLIGHT.OVL", live);
  write_file("FLIGHT.ORI", random_bytes(2000, 6));
  {
    ExclusiveHold hold("FLIGHT.OVL");
    GameFile f;
    std::string err;
    EXPECT_FALSE(f.open_update("FLIGHT.OVL", &err));
    EXPECT_EQ(err, "it is being used by another program");
    EXPECT_FALSE(f.open_read("FLIGHT.OVL", &err));
    EXPECT_EQ(err, "it is being used by another program");
    Trouble trouble;
    EXPECT_FALSE(copy_atomic("FLIGHT.ORI", "FLIGHT.OVL", &trouble));
    EXPECT_EQ(trouble.text(), "FLIGHT.OVL cannot be replaced: it is being used by another program.");
  }
  EXPECT_TRUE(same_bytes(live, read_file("FLIGHT.OVL")));
  EXPECT_EQ(dir_listing(), (std::vector<std::string>{"FLIGHT.ORI", "FLIGHT.OVL"}));
}

// A replaced file keeps its attributes; a read-only one is not replaced, and says why.
TEST(WindowsFilesTest, AReplacedFileKeepsItsAttributesAndAReadOnlyOneStays) {
  GameDir dir;
  write_file("VGA.ORI", random_bytes(768, 7));
  write_file("VGA.PAC", random_bytes(768, 8));
  set_attributes("VGA.PAC", FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  const DWORD before = ::GetFileAttributesW(L"VGA.PAC");
  ASSERT_TRUE(copy_atomic("VGA.ORI", "VGA.PAC", nullptr));
  EXPECT_EQ(::GetFileAttributesW(L"VGA.PAC"), before);
  EXPECT_TRUE(same_bytes(read_file("VGA.ORI"), read_file("VGA.PAC")));

  const Bytes live = random_bytes(768, 9);
  write_file("VGA.PAC", live);
  set_attributes("VGA.PAC", FILE_ATTRIBUTE_READONLY);
  Trouble trouble;
  EXPECT_FALSE(copy_atomic("VGA.ORI", "VGA.PAC", &trouble));
  set_attributes("VGA.PAC", FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(trouble.text(), "VGA.PAC cannot be replaced: it is marked read-only.");
  EXPECT_TRUE(same_bytes(live, read_file("VGA.PAC")));
  EXPECT_EQ(dir_listing(), (std::vector<std::string>{"VGA.ORI", "VGA.PAC"}));
}

}  // namespace
}  // namespace kestrane::files
