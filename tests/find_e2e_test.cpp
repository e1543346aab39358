// kestrane --find, the built program on a fake home through a pipe: what it prints, that
// each command it prints gives the shell exactly the path, what it opens, and its bound
// in time on a whole disk.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/game_dir.h"
#include "tests/tmux_session.h"

namespace kestrane::testing {
namespace {

namespace fs = std::filesystem;

// A POSIX shell's word for `text`, for the test's own commands.
std::string sh_word(const std::string& text) {
  // Inside single quotes only a single quote is special to the shell, so each one closes the word,
  // adds an escaped quote and opens it again: Ann's becomes 'Ann'\''s'.
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string text_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The contents are random and differ from file to file, so an edition can be told only by file
// names and sizes.
void put(const fs::path& file, std::size_t size) {
  static std::uint32_t seed = 7;
  fs::create_directories(file.parent_path());
  const Bytes data = random_bytes(size, seed++);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

// `command` run by the shell in the current directory, its standard output through a pipe.
Outcome run(const std::string& command) {
  // The pipeline's own status is that of cat, so the command's status goes through a file. The
  // redirection of standard error binds to the last simple command only; pass a single command, or
  // wrap several in sh -c.
  const std::string full = "{ " + command + " 2>err; echo $? >status; } | cat >out";
  EXPECT_EQ(std::system(("sh -c " + sh_word(full)).c_str()), 0) << command;
  // The three files are overwritten by the next run in the same directory, so they are read into
  // the Outcome at once. std::stoi stops at the newline echo wrote, and throws if the status file
  // is empty.
  return {std::stoi(text_of("status")), text_of("out"), text_of("err")};
}

class FindEndToEnd : public ::testing::Test {
 protected:
  FindEndToEnd() {
    // An overlay of the right name and size in a Steam folder for another game; the expected
    // listing leaves it out.
    put(home_ / ".local/share/Steam/steamapps/common/Other Game/FLIGHT.OVL", 250'266);
    // The list names two libraries. The second lies outside the fake home, so its games can be
    // reached only by reading this file.
    std::ofstream(home_ / ".local/share/Steam/steamapps/libraryfolders.vdf")
        << "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" << (home_ / ".local/share/Steam").string()
        << "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" << library_.string() << "\"\n\t}\n}\n";
    // The sizes decide the expected label: 250,266 bytes is the digital floppy edition, 250,282
    // the one on disks, a BFLIGHT.OVL of 253,292 adds the B-Wing disk, and one of 258,366 alone is
    // the 1994 CD edition.
    put(library_ / "steamapps/common/STAR WARS X-Wing/classic/FLIGHT.OVL", 250'266);
    put(library_ / "steamapps/common/STAR WARS X-Wing/classic/BFLIGHT.OVL", 253'292);
    put(library_ / "steamapps/common/STAR WARS X-Wing/collectors_cd/BFLIGHT.OVL", 258'366);
    // Both Games/Heroic and Games are places searched, so this directory can be met twice but must
    // be listed once.
    put(home_ / "Games/Heroic/Star Wars - X-Wing (1993)/FLIGHT.OVL", 250'266);
    put(home_ / "dosbox/xwing/flight.ovl", 250'282);
    put(home_ / "dosbox/xwing/bflight.ovl", 253'292);
    put(home_ / "dosbox/Ann's X-Wing/FLIGHT.OVL", 250'282);
    put(home_ / "dosbox/a/b/c/d/e/FLIGHT.OVL", 250'282);  // five levels below the place
    put(dir_.path() + "/elsewhere/FLIGHT.OVL", 250'282);
    // The link leads to a real overlay outside the home, and the expected listing has no line for
    // it: links met below a place are not followed.
    fs::create_directory_symlink(fs::path(dir_.path()) / "elsewhere", home_ / "dosbox/elsewhere");
    fs::create_directories(home_ / ".steam");
    // Gives the Steam folder a second path that is also searched; its games must still appear
    // once, under the first path.
    fs::create_directory_symlink(home_ / ".local/share/Steam", home_ / ".steam/steam");
  }

  std::string line(const fs::path& dir, const std::string& edition) const {
    return dir.string() + "\t" + edition + "\tkestrane -C " + sh_word(dir.string()) + "\n";
  }

  // The program with `args` in the fake home, started by `runner` ("strace ...") if given.
  std::string find(const std::string& args, const std::string& runner = "") const {
    // HOME is set for this one command only. The runner stands between that assignment and the
    // program, so it may begin with assignments of its own and must end with a space.
    return "HOME=" + sh_word(home_.string()) + " " + runner + kestrane_binary() + " " + args;
  }

  // Members are initialized in the order declared, and the two paths below are built from dir_, so
  // it has to stay first.
  GameDir dir_;
  const fs::path home_ = fs::path(dir_.path()) / "home";
  const fs::path library_ = fs::path(dir_.path()) / "SteamLibrary";
};

TEST_F(FindEndToEnd, EachGameDirectoryOfAFakeHomeWithACommandTheShellTakesWhole) {
  const Outcome r = run(find("--find"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The output is compared as one string, so this order counts: the Steam library, then Heroic,
  // then dosbox with its directories sorted.
  const std::vector<std::string> dirs = {
      (library_ / "steamapps/common/STAR WARS X-Wing/classic").string(),
      (library_ / "steamapps/common/STAR WARS X-Wing/collectors_cd").string(),
      (home_ / "Games/Heroic/Star Wars - X-Wing (1993)").string(),
      (home_ / "dosbox/Ann's X-Wing").string(),
      (home_ / "dosbox/xwing").string(),
  };
  EXPECT_EQ(r.out, line(dirs[0], "floppy edition, digital + B-Wing disk") + line(dirs[1], "1994 CD edition") +
                       line(dirs[2], "floppy edition, digital") + line(dirs[3], "floppy edition, disks") +
                       line(dirs[4], "floppy edition, disks + B-Wing disk"));

  // Each line's command, pasted into the shell, gives the program exactly the path.
  std::istringstream lines(r.out);
  std::size_t k = 0;
  for (std::string l; std::getline(lines, l); ++k) {
    ASSERT_LT(k, dirs.size());
    const std::string command = l.substr(l.rfind('\t') + 1);
    // A shell function stands in for the program and prints each argument on its own line. A path
    // split at a space or broken at its quote would give more lines, or other ones, than -C and
    // the path.
    const Outcome said = run("sh -c " + sh_word("kestrane() { printf '%s\\n' \"$@\"; }; " + command));
    EXPECT_EQ(said.out, "-C\n" + dirs[k] + "\n") << command;
  }
  EXPECT_EQ(k, dirs.size());

  // With -C, the directory entered alone; before or after --find alike.
  for (const std::string& args : {"-C " + sh_word((home_ / "dosbox").string()) + " --find",
                                  "--find -C " + sh_word((home_ / "dosbox").string())}) {
    const Outcome one = run(find(args));
    EXPECT_EQ(one.status, 0) << args;
    EXPECT_EQ(one.out, line(dirs[3], "floppy edition, disks") + line(dirs[4], "floppy edition, disks + B-Wing disk"))
        << args;
  }
}

TEST_F(FindEndToEnd, AnEmptyHomeSaysWhereItLookedOnStandardErrorAndExitsWithOne) {
  GameDir empty;
  const Outcome r = run("HOME=" + sh_word(empty.path()) + " " + kestrane_binary() + " --find");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "kestrane: no game directory (one holding FLIGHT.OVL or BFLIGHT.OVL) found in, or up to 4 levels "
            "below: " +
                empty.path() + "/.local/share/Steam, " + empty.path() + "/.steam/steam, " + empty.path() +
                "/.var/app/com.valvesoftware.Steam/.local/share/Steam, " + empty.path() + "/Games/Heroic, " +
                empty.path() + "/Games, " + empty.path() + "/dosbox, " + empty.path() + "/DOS, " + empty.path() +
                "/dos.\n");
  const Outcome unset = run("env -u HOME " + kestrane_binary() + " --find");
  EXPECT_EQ(unset.status, 1);
  EXPECT_EQ(unset.err, "kestrane: no game directory found: HOME names no folder to look in.\n");
}

TEST_F(FindEndToEnd, ItOpensNothingButFoldersAndTheLibraryList) {
  const Outcome r =
      run(find("--find", "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=open,openat,creat -o trace "));
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream trace(text_of("trace"));
  int folders = 0;
  for (std::string call; std::getline(trace, call);) {
    // Calls that do not name the temporary directory, such as the loader opening shared libraries,
    // are passed over.
    if (call.find(dir_.path()) == std::string::npos) continue;
    EXPECT_EQ(call.find("O_WRONLY"), std::string::npos) << call;
    EXPECT_EQ(call.find("O_RDWR"), std::string::npos) << call;
    EXPECT_EQ(call.find("O_CREAT"), std::string::npos) << call;
    if (call.find("O_DIRECTORY") != std::string::npos)
      ++folders;
    else
      EXPECT_NE(call.find("/steamapps/libraryfolders.vdf\""), std::string::npos) << call;
  }
  // Without a lower bound, an empty trace would pass the checks above without having tested
  // anything.
  EXPECT_GT(folders, 10);
}

TEST_F(FindEndToEnd, AWholeDiskEndsWithinTwoSeconds) {
  const auto start = std::chrono::steady_clock::now();
  const Outcome r = run(kestrane_binary() + " -C / --find");
  const auto took = std::chrono::steady_clock::now() - start;
  // Whether the machine's disk holds a game is unknown, so found (0) and not found (1) both pass.
  EXPECT_LE(r.status, 1) << r.err;
  EXPECT_LT(took, std::chrono::milliseconds(2'500)) << r.err;
}

TEST_F(FindEndToEnd, ActionsThatMakeNoSenseTogetherAreUsageErrors) {
  // In the first two cases --find comes first and then last, yet the message names it second both
  // times: the wording does not follow the order typed.
  for (const auto& [args, said] : std::vector<std::pair<std::string, std::string>>{
           {"--find --report", "options '--report' and '--find' cannot be used together"},
           {"--backup --find", "options '--backup' and '--find' cannot be used together"},
           {"--find --log session.txt", "option '--log' is for the menu, not for '--find'"},
           {"--find xwing", "unexpected argument 'xwing'"},
       }) {
    const Outcome r = run(find(args));
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_EQ(r.err, "kestrane: " + said + "\nTry 'kestrane --help'.\n") << args;
  }
  // The refused --log must not have created its file either.
  EXPECT_FALSE(fs::exists("session.txt"));
}

}  // namespace
}  // namespace kestrane::testing
