/*
 * Exercises the search for game directories through find_games, and the two helpers that word an
 * edition and quote a path. The fixture's tests build a tree of files in a directory of their own,
 * describe the player's system by a fake environment, and compare the status, the output and the
 * error text to the letter. Sizes stand in for real game files, so a size decides which edition a
 * line must name. The tests of edition_of and shell_quote are tables of cases that need no files,
 * and the last test hands quoted paths to a real shell.
 */
#include "shell/find.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "shell/places_testing.h"
#include "testing/game_dir.h"
#include "testing/platform.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::uint64_t>>;

// Joins by way of path_from_utf8, so a name is not read in the system's narrow encoding. The text
// must be valid UTF-8, since the result is used without a check.
fs::path below(const fs::path& root, std::string_view utf8_path) { return root / *path_from_utf8(utf8_path); }

// A file of `size` seeded bytes: what a game directory's file holds does not matter to
// the search, only its name and size.
void put(const fs::path& file, std::size_t size) {
  // Counts on through the whole run, so two files of one size are still made from different seeds.
  static std::uint32_t seed = 1;
  // Makes the missing parents and accepts those already there, so the tests can lay files down in
  // any order.
  fs::create_directories(file.parent_path());
  const testing::Bytes data = testing::random_bytes(size, seed++);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// What one run of the search gave back. The status starts at -1, a value that no test here
// expects.
struct Found {
  int status = -1;
  std::string out, err;
};

// Turns find_games's two output pointers and its return value into one value, so that each test
// can state its request and its expectations apart.
Found find(const FindRequest& request) {
  Found f;
  f.status = find_games(request, &f.out, &f.err);
  return f;
}

class FindGamesTest : public ::testing::Test {
 protected:
  // A line of --find's output for the folder `rel` below the test's directory, quoted as
  // `quoted` (the path itself stands for "@").
  std::string line(std::string_view rel, std::string_view edition, std::string_view quoted) const {
    // The path stands twice in a line: bare in the first column, and quoted in the command of the
    // third. For a folder /t/stick and the quoting '@', the third column reads kestrane -C
    // '/t/stick'.
    const std::string path = utf8(below(root_, rel));
    std::string command(quoted);
    // Only the first @ is replaced. A text without one is taken as it stands, which the folder
    // with an apostrophe needs, as its quoting breaks the path in two.
    if (std::size_t at = command.find('@'); at != std::string::npos) command.replace(at, 1, path);
    return path + "\t" + std::string(edition) + "\tkestrane -C " + command + "\n";
  }

  // Must stay above root_: members are set up in the order they are declared, and root_ takes the
  // current directory as it is once dir_ exists.
  testing::GameDir dir_;
  const fs::path root_ = fs::current_path();
};

// The fake home of a player with the game from three stores and two DOSBox folders, and
// game files in places that must not be found.
TEST_F(FindGamesTest, AHomeWithSteamGogAndDosboxGivesEachGameDirectoryOnce) {
  const fs::path home = root_ / "home";
  // Two libraries, each with its path under a numbered block. The second lies outside every usual
  // place, so its game can be found only by reading this file.
  write_text(home / ".local/share/Steam/steamapps/libraryfolders.vdf",
             "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + escaped(home / ".local/share/Steam") +
                 "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + escaped(root_ / "SteamLibrary") + "\"\n\t}\n}\n");
  const fs::path steam_game = root_ / "SteamLibrary/steamapps/common/STAR WARS X-Wing";
  // Two flight files in one folder make one line, with the B-Wing disk added to the edition. The
  // CD folder beside it is a game directory of its own and gets a second line.
  put(steam_game / "classic/FLIGHT.OVL", 250'266);
  put(steam_game / "classic/BFLIGHT.OVL", 253'292);
  put(steam_game / "collectors_cd/BFLIGHT.OVL", 258'366);
  put(root_ / "SteamLibrary/steamapps/common/Another Game/FLIGHT.OVL", 250'266);  // not the game's folder
  put(home / "Games/Heroic/Star Wars X-Wing/FLIGHT.OVL", 250'282);                // Heroic's, inside Lutris's place too
  put(home / "dosbox/FLIGHT.OVL", 250'282);  // a place that is itself a game directory
  // Names in lower case count as well. The flight.ori put beside these two adds nothing to the
  // edition in the expected line.
  put(home / "dosbox/xwing/flight.ovl", 250'282);
  put(home / "dosbox/xwing/bflight.ovl", 253'292);
  put(home / "dosbox/xwing/flight.ori", 250'282);
  put(home / "dosbox/xwing/.backup/FLIGHT.OVL", 250'282);  // hidden
  put(below(home, "dosbox/Ann's X-Wing/FLIGHT.OVL"), 1'000);
  fs::create_directories(home / "dosbox/tie/FLIGHT.OVL");  // a folder of that name is no flight file
  put(home / "DOS/a/b/c/d/FLIGHT.OVL", 250'266);           // four levels below the place
  put(home / "DOS/a/b/c/d/e/FLIGHT.OVL", 250'266);         // five
  put(home / "Documents/X-Wing/FLIGHT.OVL", 250'282);      // in no place

  // The nullopt leaves the usual places in force, where a path would replace them, and the empty
  // braces keep the default bounds.
  const Found f = find({System::kPosix, fake({{"HOME", utf8(home)}}), std::nullopt, {}});
  EXPECT_EQ(f.status, 0);
  // The order is part of what is checked: Steam's libraries come first, then the other places in
  // turn, a folder before those inside it, and Ann's X-Wing before xwing. Heroic's game lies in
  // two places, Games/Heroic and Games, and is still expected once. The apostrophe is written by
  // closing the quotes, adding an escaped one and opening them again.
  EXPECT_EQ(f.out, line("SteamLibrary/steamapps/common/STAR WARS X-Wing/classic",
                        "floppy edition, digital + B-Wing disk", "'@'") +
                       line("SteamLibrary/steamapps/common/STAR WARS X-Wing/collectors_cd", "1994 CD edition", "'@'") +
                       line("home/Games/Heroic/Star Wars X-Wing", "floppy edition, disks", "'@'") +
                       line("home/dosbox", "floppy edition, disks", "'@'") +
                       line("home/dosbox/Ann's X-Wing", "FLIGHT.OVL of an unknown size (1000 bytes)",
                            "'" + utf8(home / "dosbox/Ann") + "'\\''s X-Wing'") +
                       line("home/dosbox/xwing", "floppy edition, disks + B-Wing disk", "'@'") +
                       line("home/DOS/a/b/c/d", "floppy edition, digital", "'@'"))
      << f.err;
  EXPECT_EQ(f.err, "");
}

// Windows's places, from a fake environment pointing into the test's directory: its Steam,
// GOG's two defaults and the DOSBox folders, commands in double quotes.
TEST_F(FindGamesTest, TheWindowsPlacesFromTheirThreeVariables) {
  const fs::path pf = root_ / "Program Files (x86)", profile = root_ / "Users/ann", drive = root_ / "c";
  // The flat form of the file, where a numbered key has the path itself as its value, unlike the
  // nested blocks of the test above. The key that is not a number must not be taken for a library.
  write_text(pf / "Steam/steamapps/libraryfolders.vdf",
             "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1\"\n\t\"1\"\t\t\"" +
                 escaped(root_ / "D/SteamLibrary") + "\"\n}\n");
  put(root_ / "D/SteamLibrary/steamapps/common/STAR WARS X-Wing/collectors_cd/BFLIGHT.OVL", 258'366);
  put(drive / "GOG Games/Star Wars - X-Wing (1993)/FLIGHT.OVL", 250'266);
  put(drive / "GOG Games/Star Wars - X-Wing (1993)/BFLIGHT.OVL", 253'292);
  put(pf / "GOG Galaxy/Games/Star Wars X-Wing/flight.ovl", 250'266);
  put(profile / "DOS/XWING/FLIGHT.OVL", 250'282);  // on a case-blind disk ~/dos too: shown once
  put(drive / "DOSBox/X-WING/Flight.Ovl", 250'282);

  // The request names the system, so the places and the double quotes follow it and not the system
  // that the test runs on.
  const Found f =
      find({System::kWindows,
            fake({{"ProgramFiles(x86)", utf8(pf)}, {"USERPROFILE", utf8(profile)}, {"SystemDrive", utf8(drive)}}),
            std::nullopt,
            {}});
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.out,
            line("D/SteamLibrary/steamapps/common/STAR WARS X-Wing/collectors_cd", "1994 CD edition", "\"@\"") +
                line("c/GOG Games/Star Wars - X-Wing (1993)", "floppy edition, digital + B-Wing disk", "\"@\"") +
                line("Program Files (x86)/GOG Galaxy/Games/Star Wars X-Wing", "floppy edition, digital", "\"@\"") +
                line("Users/ann/DOS/XWING", "floppy edition, disks", "\"@\"") +
                line("c/DOSBox/X-WING", "floppy edition, disks", "\"@\""));
  EXPECT_EQ(f.err, "");
}

TEST_F(FindGamesTest, AnEmptyHomeSaysWhereItLookedAndGivesOne) {
  // None of the eight usual places exists below this home, yet the message must name them all, in
  // the order in which they are searched.
  const Found f = find({System::kPosix, fake({{"HOME", utf8(root_)}}), std::nullopt, {}});
  EXPECT_EQ(f.status, 1);
  EXPECT_EQ(f.out, "");
  EXPECT_EQ(f.err,
            "kestrane: no game directory (one holding FLIGHT.OVL or BFLIGHT.OVL) found in, or up to 4 levels "
            "below: " +
                utf8(root_ / ".local/share/Steam") + ", " + utf8(root_ / ".steam/steam") + ", " +
                utf8(root_ / ".var/app/com.valvesoftware.Steam/.local/share/Steam") + ", " +
                utf8(root_ / "Games/Heroic") + ", " + utf8(root_ / "Games") + ", " + utf8(root_ / "dosbox") + ", " +
                utf8(root_ / "DOS") + ", " + utf8(root_ / "dos") + ".\n");

  // With no variable set there is no place to list, so the message names the variables instead:
  // HOME alone for POSIX, all three for Windows.
  const Found none = find({System::kPosix, fake({}), std::nullopt, {}});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "kestrane: no game directory found: HOME names no folder to look in.\n");
  const Found windows = find({System::kWindows, fake({}), std::nullopt, {}});
  EXPECT_EQ(windows.err,
            "kestrane: no game directory found: none of ProgramFiles(x86), SystemDrive and USERPROFILE names a folder "
            "to look in.\n");
}

// With -C the directory entered is the one place, and its depth is counted from it.
TEST_F(FindGamesTest, OneFolderAloneInPlaceOfTheUsualOnes) {
  put(root_ / "stick/FLIGHT.OVL", 250'282);
  // The folder entered is level zero, so the one named 4 is at level four and is still found,
  // while 5 lies one level too deep. The folder entered is a game directory too, and that does not
  // end the search below it.
  put(root_ / "stick/1/2/3/4/BFLIGHT.OVL", 258'366);
  put(root_ / "stick/1/2/3/4/5/BFLIGHT.OVL", 258'366);
  put(root_ / "dosbox/xwing/FLIGHT.OVL", 250'282);  // a usual place, not searched now
  const Found f = find({System::kPosix, fake({{"HOME", utf8(root_)}}), root_ / "stick", {}});
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.out, line("stick", "floppy edition, disks", "'@'") + line("stick/1/2/3/4", "1994 CD edition", "'@'"));
  // The one place given is a file here. It is reported as a place where nothing was found, and the
  // empty environment does not matter, because HOME is not needed when a folder is given.
  const Found empty = find({System::kPosix, fake({}), root_ / "dosbox/xwing/FLIGHT.OVL", {}});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err,
            "kestrane: no game directory (one holding FLIGHT.OVL or BFLIGHT.OVL) found in, or up to 4 "
            "levels below: " +
                utf8(root_ / "dosbox/xwing/FLIGHT.OVL") + ".\n");
}

// A place may be a link (~/.steam/steam is one to ~/.local/share/Steam); below a place none is followed.
TEST_F(FindGamesTest, APlaceMayBeALinkButNoLinkBelowOneIsFollowed) {
  const fs::path home = root_ / "home";
  put(root_ / "RealSteam/steamapps/common/STAR WARS X-Wing/classic/FLIGHT.OVL", 250'266);
  put(root_ / "Elsewhere/FLIGHT.OVL", 250'282);
  put(root_ / "Elsewhere/x/FLIGHT.OVL", 250'282);
  put(home / "dosbox/xwing/FLIGHT.OVL", 250'282);
  // Making a link does not make the folders above it, so they have to be there first.
  fs::create_directories(home / ".local/share");
  fs::create_directories(home / ".steam");
  std::error_code ec;
  // Only this first link takes an error code, so that a system that refuses links skips the test.
  // The later calls throw if they fail, which fails the test.
  fs::create_directory_symlink(root_ / "RealSteam", home / ".local/share/Steam", ec);
  if (ec) GTEST_SKIP() << "no link to a folder can be made here: " << ec.message();
  // A relative target is resolved from the folder that holds the link, here .steam, so this leads
  // to home/.local/share/Steam.
  fs::create_directory_symlink("../.local/share/Steam", home / ".steam/steam");  // the same folder by another path
  fs::create_directory_symlink(root_ / "Elsewhere", home / "dosbox/elsewhere");  // out of the place
  fs::create_directory_symlink("xwing", home / "dosbox/same");                   // to a game inside it
  // Leads from dosbox back up to home, which holds dosbox again: a search that followed it would
  // go round until a bound stopped it.
  fs::create_directory_symlink("..", home / "dosbox/ring");

  const Found f = find({System::kPosix, fake({{"HOME", utf8(home)}}), std::nullopt, {}});
  EXPECT_EQ(f.status, 0);
  // Steam's game is shown once, by the path of the place that is searched first, though
  // .steam/steam leads to the same folder.
  EXPECT_EQ(f.out, line("home/.local/share/Steam/steamapps/common/STAR WARS X-Wing/classic", "floppy edition, digital",
                        "'@'") +
                       line("home/dosbox/xwing", "floppy edition, disks", "'@'"));
  EXPECT_EQ(f.err, "");
}

TEST_F(FindGamesTest, ReadOnlyUnreadableFoldersArePassedOverQuietly) {
  if (auto why = testing::file_modes_not_enforced()) GTEST_SKIP() << *why;
  put(root_ / "dosbox/locked/FLIGHT.OVL", 250'282);
  put(root_ / "dosbox/open/FLIGHT.OVL", 250'282);
  // Taken away only after the flight file is inside, as nothing could be put there afterwards.
  fs::permissions(root_ / "dosbox/locked", fs::perms::none);
  const Found f = find({System::kPosix, fake({{"HOME", utf8(root_)}}), std::nullopt, {}});
  // Given back before any check, so that the folder can be entered and removed again whatever the
  // checks find.
  fs::permissions(root_ / "dosbox/locked", fs::perms::owner_all);
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.out, line("dosbox/open", "floppy edition, disks", "'@'"));
  EXPECT_EQ(f.err, "");
}

// A huge disk ends the search at its bound, with what was found so far and a line that says so.
TEST_F(FindGamesTest, TheSearchStopsAtItsBoundsAndSaysSo) {
  // Together with aaa and zzz these make 42 entries in dosbox, and each of the 42 folders holds
  // one file, so the whole tree is 84 entries.
  for (int i = 0; i < 40; ++i) put(root_ / "dosbox" / ("folder" + std::to_string(100 + i)) / "README", 1);
  put(root_ / "dosbox/aaa/FLIGHT.OVL", 250'282);
  put(root_ / "dosbox/zzz/FLIGHT.OVL", 250'282);
  // The bounds are the levels, the folder entries and the time. Ten seconds is meant to be ample,
  // so that the entries run out first: 30 is less than the 42 in dosbox.
  const Found entries =
      find({System::kPosix, fake({{"HOME", utf8(root_)}}), std::nullopt, {4, 30, std::chrono::seconds(10)}});
  EXPECT_EQ(entries.status, 1);
  EXPECT_EQ(entries.out, "");  // the listing of dosbox itself went past the bound
  // Only the first line is compared, up to and including its newline, because more text may follow
  // when nothing was found. Where a game was found, as below, the whole error text must be this
  // one line.
  EXPECT_EQ(entries.err.substr(0, entries.err.find('\n') + 1),
            "kestrane: the search stopped after 30 folder entries; some folders were not searched.\n");

  // The listing of dosbox takes 42 of the 46 entries and leaves four for the folders in it. That
  // is enough for aaa, the first by name, but not for zzz, the last.
  const Found enough =
      find({System::kPosix, fake({{"HOME", utf8(root_)}}), std::nullopt, {4, 46, std::chrono::seconds(10)}});
  EXPECT_EQ(enough.status, 0);
  EXPECT_EQ(enough.out, line("dosbox/aaa", "floppy edition, disks", "'@'"));
  EXPECT_EQ(enough.err, "kestrane: the search stopped after 46 folder entries; some folders were not searched.\n");

  // The 1,000 entries are far more than the tree's 84, so only the time, which is up at once, can
  // end this search.
  const Found time =
      find({System::kPosix, fake({{"HOME", utf8(root_)}}), std::nullopt, {4, 1'000, std::chrono::milliseconds(0)}});
  EXPECT_EQ(time.status, 1);
  EXPECT_EQ(time.err.substr(0, time.err.find('\n') + 1),
            "kestrane: the search stopped after 0.0 seconds; some folders were not searched.\n");

  // The same tree under the default bounds gives both games and no warning, which shows that the
  // bounds alone held zzz back.
  const Found all = find({System::kPosix, fake({{"HOME", utf8(root_)}}), std::nullopt, {}});
  EXPECT_EQ(all.out,
            line("dosbox/aaa", "floppy edition, disks", "'@'") + line("dosbox/zzz", "floppy edition, disks", "'@'"));
  EXPECT_EQ(all.err, "");
}

TEST(EditionOfTest, EachFlightFileInWordsOrByItsSize) {
  // Names match in any case and in any order, and FLIGHT.OVL is worded before BFLIGHT.OVL even
  // when it is listed second. A size of 0 is reported like any other unknown one, and the bytes
  // are written without commas. Each case needs at least one file, because the failure message
  // reads the first.
  const struct {
    Files files;
    const char* edition;
  } cases[] = {
      {{{"FLIGHT.OVL", 250'282}}, "floppy edition, disks"},
      {{{"BFLIGHT.OVL", 253'292}, {"FLIGHT.OVL", 250'266}}, "floppy edition, digital + B-Wing disk"},
      {{{"bflight.ovl", 258'366}}, "1994 CD edition"},
      {{{"Flight.Ovl", 250'000}}, "FLIGHT.OVL of an unknown size (250000 bytes)"},
      {{{"FLIGHT.OVL", 250'266}, {"BFLIGHT.OVL", 0}},
       "floppy edition, digital + BFLIGHT.OVL of an unknown size (0 bytes)"},
      {{{"FLIGHT.OVL", 250'282}, {"flight.ovl", 1}}, "floppy edition, disks"},  // the first of a name counts
  };
  for (const auto& c : cases) EXPECT_EQ(edition_of(c.files), c.edition) << c.files.front().first;
}

TEST(ShellQuoteTest, APathBecomesOneWordOfTheSystemsShell) {
  const struct {
    System system;
    const char* path;
    const char* quoted;
  } cases[] = {
      {System::kPosix, "/home/ann/dosbox/xwing", "'/home/ann/dosbox/xwing'"},
      {System::kPosix, "/home/ann/STAR WARS X-Wing", "'/home/ann/STAR WARS X-Wing'"},
      {System::kPosix, "/home/ann/Ann's X-Wing", "'/home/ann/Ann'\\''s X-Wing'"},
      {System::kPosix, "/x/''", "'/x/'\\'''\\'''"},
      {System::kPosix, "/$HOME/`id`/\"q\"/\\n/*", "'/$HOME/`id`/\"q\"/\\n/*'"},
      {System::kWindows, "C:\\GOG Games\\Star Wars - X-Wing (1993)", "\"C:\\GOG Games\\Star Wars - X-Wing (1993)\""},
      {System::kWindows, "C:\\", "\"C:\\\\\""},
      {System::kWindows, "\\\\server\\share\\\\", "\"\\\\server\\share\\\\\\\\\""},
      {System::kWindows, "D:\\Ann's X-Wing", "\"D:\\Ann's X-Wing\""},
  };
  for (const auto& c : cases) EXPECT_EQ(shell_quote(c.system, c.path), c.quoted) << c.path;
}

// What the POSIX shell makes of a quoted path: exactly the path, as one word.
TEST(ShellQuoteTest, ThePosixShellSeesExactlyThePath) {
  if (this_system() != System::kPosix)
    GTEST_SKIP() << "no POSIX shell here; folders_windows_test splits the Windows commands";
  testing::GameDir dir;
  for (const char* path : {"/home/ann/STAR WARS X-Wing/classic", "/home/ann/Ann's X-Wing", "/a/'/''/b",
                           "/$HOME/`id`/\"q\"/\\n/*/ ~", "/tab\there", "/é/ü"}) {
    // The printf repeats its format for each word it is given, so a path split in two would print
    // two bars. One bar at the end proves that it stayed whole.
    const std::string command = "printf '%s|' " + shell_quote(System::kPosix, path) + " >said";
    // Quoted a second time because two shells read it: the one std::system starts takes off the
    // outer quoting, and sh -c then reads the inner command. This also tests quoting on a text
    // that is full of quotes.
    ASSERT_EQ(std::system(("sh -c " + shell_quote(System::kPosix, command)).c_str()), 0) << path;
    std::ifstream in("said", std::ios::binary);
    std::stringstream said;
    said << in.rdbuf();
    EXPECT_EQ(said.str(), std::string(path) + "|");
  }
}

}  // namespace
}  // namespace kestrane
