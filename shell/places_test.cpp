/*
 * Checks how a library list, an environment or a name turns into folders to search, comparing
 * whole lists so that order counts as well as content. The parser and the text conversions are
 * tested on values alone. The searches run in a fixture that builds absolute paths under the
 * current directory and, where a Steam library is expected, writes its list to disk before
 * search_places is called. Each search takes its variables from a fake() map, so the expected
 * lists do not depend on the machine's own environment.
 */
#include "shell/places.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "shell/places_testing.h"
#include "testing/game_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

TEST(LibraryFoldersTest, BothFormsOfTheListWithTheirEscapesUndone) {
  // Depth decides in the first case: "apps" holds a numbered key with a value ("228980" "121") and
  // a "path" of its own, yet neither is a library, because both lie inside block "0" rather than
  // beside it.
  const struct {
    const char* what;
    const char* vdf;
    // Four backslashes in the source are two in the list and one here. The hand-written case has a
    // single one before the S, which is kept as it stands.
    std::vector<std::string> libraries;
  } cases[] = {
      {"the present form: the path of each numbered block, nothing else",
       "\"libraryfolders\"\n{\n"
       "\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Program Files (x86)\\\\Steam\"\n\t\t\"label\"\t\t\"\"\n"
       "\t\t\"contentid\"\t\t\"123\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"121\"\n\t\t\t\"path\"\t\"X:\\\\no\"\n"
       "\t\t}\n\t}\n"
       "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"D:\\\\SteamLibrary\"\n\t}\n}\n",
       {"C:\\Program Files (x86)\\Steam", "D:\\SteamLibrary"}},
      {"the older form: the value of each numbered key",
       "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n\t\"ContentStatsID\"\t\t\"-42\"\n"
       "\t\"1\"\t\t\"D:\\\\SteamLibrary\"\n\t\"2\"\t\t\"E:\\\\Games\\\\Steam\"\n}\n",
       {"D:\\SteamLibrary", "E:\\Games\\Steam"}},
      {"POSIX paths, a quote and a tab escaped, the key in another case",
       "\"libraryfolders\" { \"0\" { \"PATH\" \"/home/ann/.local/share/Steam\" }\n"
       "\"1\" { \"path\" \"/mnt/games/\\\"big\\\"\\tdisk\" } }",
       {"/home/ann/.local/share/Steam", "/mnt/games/\"big\"\tdisk"}},
      {"comments, bare words, and a lone backslash that is no escape",
       "// written by hand\n\"libraryfolders\"\n{\n  // the second disk\n  1 \"D:\\SteamLibrary\"\n}\n",
       {"D:\\SteamLibrary"}},
      {"a path outside a numbered block, or an empty one, is none",
       "\"libraryfolders\" { \"path\" \"/top\" \"x\" { \"path\" \"/named\" } \"3\" { \"path\" \"\" } \"4\" \"\" }",
       {}},
      {"a list cut off in a string keeps what came before it",
       "\"libraryfolders\" { \"0\" { \"path\" \"/one\" } \"1\" { \"path\" \"/tw",
       {"/one"}},
      {"braces out of turn end the list", "} \"1\" \"/after\"", {}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(library_folders(c.vdf), c.libraries) << c.what;
}

class PlacesTest : public ::testing::Test {
 protected:
  testing::GameDir dir_;
  // Declared after dir_ because members are initialized in that order: current_path() must be read
  // once the GameDir is set up.
  const fs::path root_ = fs::current_path();
};

TEST_F(PlacesTest, APosixHomeGivesItsPlacesAndEachSteamLibraryTheGamesFolder) {
  const fs::path home = root_ / "home";
  // Library "0" is the root itself and must come out once, not twice; "2" is relative and must be
  // dropped.
  write_text(home / ".local/share/Steam/steamapps/libraryfolders.vdf",
             "\"libraryfolders\" {\n \"0\" { \"path\" \"" + escaped(home / ".local/share/Steam") +
                 "\" }\n"
                 " \"1\" { \"path\" \"" +
                 escaped(root_ / "lib2") + "\" }\n \"2\" { \"path\" \"relative/lib\" }\n}\n");
  const SearchPlaces got = search_places(System::kPosix, fake({{"HOME", utf8(home)}, {"USERPROFILE", "/nowhere"}}));
  // Only the first Steam root has a list on disk; the other two still give the game's folder of
  // their own library.
  const std::vector<fs::path> places = {
      home / ".local/share/Steam/steamapps/common/STAR WARS X-Wing",
      root_ / "lib2/steamapps/common/STAR WARS X-Wing",
      home / ".steam/steam/steamapps/common/STAR WARS X-Wing",
      home / ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/STAR WARS X-Wing",
      home / "Games/Heroic",
      home / "Games",
      home / "dosbox",
      home / "DOS",
      home / "dos",
  };
  EXPECT_EQ(got.places, places);
  // Runs in step with the places, but a Steam entry names the library, without the game's folder
  // below it.
  const std::vector<std::string> looked_in = {
      utf8(home / ".local/share/Steam"),
      utf8(root_ / "lib2"),
      utf8(home / ".steam/steam"),
      utf8(home / ".var/app/com.valvesoftware.Steam/.local/share/Steam"),
      utf8(home / "Games/Heroic"),
      utf8(home / "Games"),
      utf8(home / "dosbox"),
      utf8(home / "DOS"),
      utf8(home / "dos"),
  };
  EXPECT_EQ(got.looked_in, looked_in);
  EXPECT_TRUE(got.unset.empty());
}

TEST_F(PlacesTest, WindowsFoldersFromTheirThreeVariables) {
  const fs::path pf = root_ / "Program Files (x86)", profile = root_ / "Users/ann", drive = root_ / "c";
  // The older form, which here lists only the second library; the root's own still comes first.
  write_text(pf / "Steam/steamapps/libraryfolders.vdf",
             "\"LibraryFolders\" { \"ContentStatsID\" \"-1\" \"1\" \"" + escaped(root_ / "D/SteamLibrary") + "\" }");
  const SearchPlaces got = search_places(System::kWindows, fake({{"ProgramFiles(x86)", utf8(pf)},
                                                                 {"USERPROFILE", utf8(profile)},
                                                                 {"SystemDrive", utf8(drive)},
                                                                 {"HOME", "/nowhere"}}));
  // The order is that of the table of places, not of the variables: pf and drive each come up
  // again after another.
  const std::vector<fs::path> places = {
      pf / "Steam/steamapps/common/STAR WARS X-Wing",
      root_ / "D/SteamLibrary/steamapps/common/STAR WARS X-Wing",
      drive / "GOG Games",
      pf / "GOG Galaxy/Games",
      profile / "dosbox",
      profile / "DOS",
      profile / "dos",
      drive / "DOSBox",
      drive / "DOS",
  };
  EXPECT_EQ(got.places, places);
  ASSERT_EQ(got.looked_in.size(), 9u);
  EXPECT_EQ(got.looked_in[0], utf8(pf / "Steam"));
  EXPECT_EQ(got.looked_in[1], utf8(root_ / "D/SteamLibrary"));
  EXPECT_TRUE(got.unset.empty());
}

TEST_F(PlacesTest, AVariableUnsetEmptyOrRelativeNamesNoFolder) {
  // The last value is absolute on POSIX, but its newline could not be printed on one line of
  // output, so it counts as unset too.
  for (const auto& env : {fake({}), fake({{"HOME", ""}}), fake({{"HOME", "ann"}}), fake({{"HOME", "/a\nb"}})}) {
    const SearchPlaces got = search_places(System::kPosix, env);
    EXPECT_TRUE(got.places.empty()) << got.places.front();
    EXPECT_TRUE(got.looked_in.empty());
    // HOME is reported once, though several places lie below it.
    EXPECT_EQ(got.unset, std::vector<std::string>{"HOME"});
  }
  const SearchPlaces windows = search_places(System::kWindows, fake({{"USERPROFILE", utf8(root_)}}));
  EXPECT_EQ(windows.unset, (std::vector<std::string>{"ProgramFiles(x86)", "SystemDrive"}));
  EXPECT_EQ(windows.places, (std::vector<fs::path>{root_ / "dosbox", root_ / "DOS", root_ / "dos"}));
}

// SystemDrive is a drive alone, "C:", which a path takes for that drive's current folder.
TEST_F(PlacesTest, ADriveAloneIsItsRootFolder) {
  if (this_system() != System::kWindows) GTEST_SKIP() << "a drive letter is nothing to a POSIX path";
  const SearchPlaces got = search_places(System::kWindows, fake({{"SystemDrive", "C:"}}));
  ASSERT_EQ(got.places.size(), 3u);
  // Joined as it stands, "C:" would give "C:GOG Games", which has no root.
  EXPECT_EQ(got.places[0], fs::path("C:\\GOG Games"));
  EXPECT_EQ(got.looked_in[0], "C:\\GOG Games");
  EXPECT_EQ(got.looked_in[2], "C:\\DOS");
}

TEST(PathTextTest, Utf8NamesComeBackAsTheyWent) {
  for (const char* name : {"plain", "Ægir's X-Wing", "星球大战"}) {
    std::optional<fs::path> p = path_from_utf8(name);
    ASSERT_TRUE(p) << name;
    EXPECT_EQ(utf8_of(*p), name);
  }
  EXPECT_TRUE(has_control("a\tb"));
  EXPECT_TRUE(has_control("a\x7f"));
  // Æ is the bytes C3 86, negative where char is signed: a plain "less than 0x20" would take them
  // for control characters.
  EXPECT_FALSE(has_control("Ægir's X-Wing"));
}

}  // namespace
}  // namespace kestrane
