// The command line of the built program: the options and their usage errors, the
// report read-only by construction, the pristine copies, and the session's log.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/game_dir.h"
#include "tests/tmux_session.h"
#include "tests/tool_sessions.h"

namespace kestrane::testing {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string text_of(const fs::path& name) {
  Bytes b = read_file(name);
  return std::string(b.begin(), b.end());
}

// A directory of this test's own beside the game directories, for what must not be in them.
const fs::path& outside() {
  static const struct Outside {
    TempDir made;
    fs::path dir;
    Outside() {
      std::string err;
      if (!made.make("kestrane-cli-", &err)) ADD_FAILURE() << err;
      dir = made.path();
    }
  } outside;
  return outside.dir;
}

// Traces the opens of a run into the file named last, outside the game directory.
std::string traced() {
  return "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=open,openat,creat -o " + (outside() / "trace").string() +
         " ";
}

// The program with `args` (as the shell takes them), standard input from `input`, in
// the current directory; its outputs are kept outside it.
Outcome run(const std::string& args, const std::string& input = "", const std::string& prefix = "") {
  const fs::path& outside = kestrane::testing::outside();
  std::ofstream(outside / "in") << input;
  std::string command = prefix + kestrane_binary() + " " + args + " <" + (outside / "in").string() + " >" +
                        (outside / "out").string() + " 2>" + (outside / "err").string();
  Outcome r;
  int status = std::system(command.c_str());
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream out(outside / "out"), err(outside / "err");
  std::stringstream o, e;
  o << out.rdbuf();
  e << err.rdbuf();
  r.out = o.str();
  r.err = e.str();
  return r;
}

TEST(CommandLineEndToEnd, HelpVersionAndUsageErrors) {
  GameDir dir;
  write_game_files();
  const DirState before = dir_state();
  Outcome help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: kestrane [OPTION]...\n", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  Outcome version = run("-V");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.substr(0, version.out.find('\n')), "kestrane 3.0");

  const struct {
    const char* args;
    const char* said;
  } errors[] = {
      {"--frobnicate", "unrecognized option '--frobnicate'"},
      {"-q", "invalid option -- 'q'"},
      {"ships", "unexpected argument 'ships'"},
      {"-- --help", "unexpected argument '--help'"},
      {"--report=all", "unknown report 'all': choose ships, spectrum, pilots, designs or game"},
      {"--report ship", "unknown report 'ship': choose ships, spectrum, pilots, designs or game"},
      {"--report Ships", "unknown report 'Ships': choose ships, spectrum, pilots, designs or game"},
      {"--report=ship", "unknown report 'ship': choose ships, spectrum, pilots, designs or game"},
      {"-C", "option requires an argument -- 'C'"},
      {"-C no-such-place", "cannot enter the directory 'no-such-place': no such directory"},
      {"-C FLIGHT.OVL", "cannot enter the directory 'FLIGHT.OVL': it is not a directory"},
      {"--log FLIGHT.OVL", "the log 'FLIGHT.OVL' would take the place of one of the game's files"},
      {"--log ./flight.ori", "the log './flight.ori' would take the place of one of the game's files"},
      {"--log Marek.Plt", "the log 'Marek.Plt' would take the place of one of the game's files"},
      {"--log fleet.KVD", "the log 'fleet.KVD' would take the place of one of the game's files"},
      {"--log BFlight.Ovl", "the log 'BFlight.Ovl' would take the place of one of the game's files"},
      {"--log vga.pac --backup", "option '--log' is for the menu, not for '--backup'"},
  };
  for (const auto& e : errors) {
    // Traced, to show that a usage error opens no game file.
    Outcome r = run(e.args, "5\n", traced());
    EXPECT_EQ(r.status, 2) << e.args;
    EXPECT_EQ(r.out, "") << e.args;
    EXPECT_EQ(r.err, "kestrane: " + std::string(e.said) + "\nTry 'kestrane --help'.\n") << e.args;
    std::string trace = text_of(outside() / "trace");
    for (const char* game : {"FLIGHT", "VGA.", ".PLT", ".kvd", ".KVD"})
      EXPECT_EQ(trace.find(game), std::string::npos) << e.args << " opened " << game;
  }
  EXPECT_TRUE(same_state(before, dir_state()));
}

TEST(CommandLineEndToEnd, DirectoryWorksAsIfStartedThere) {
  GameDir dir;
  fs::create_directory("xwing");
  fs::current_path("xwing");
  write_game_files();
  fs::current_path("..");
  Outcome menu = run("-C xwing", "2\n\n1\ny\n\n10\n5\n");
  EXPECT_EQ(menu.status, 0);
  EXPECT_NE(menu.out.find("Your X-wing has been returned to Incom specifications."), std::string::npos) << menu.out;
  Outcome report = run("--directory=xwing --report ships");
  EXPECT_EQ(report.status, 0);
  EXPECT_TRUE(
      report.out.starts_with("FLIGHT.OVL\n  FLIGHT.OVL ship table: at 0x2B920 (as in the disks' FLIGHT.OVL)\n"
                             "X-Wing\n"))
      << report.out;
  EXPECT_NE(report.out.find("\n  X-Wing laser colour: 1 (Orange)\n"), std::string::npos) << "the restore above";
  fs::create_directory("xwing/inner");
  Outcome twice = run("-C xwing -C inner --report ships");
  EXPECT_EQ(twice.status, 1) << "inner holds no FLIGHT.OVL";
  EXPECT_EQ(twice.out, "FLIGHT.OVL\n! FLIGHT.OVL cannot be opened: no such file.\n");

  // A relative log is taken in the directory entered, wherever -C stands on the line; one
  // that would take a game file's place there is refused, though none is here beside xwing.
  Outcome logged = run("--log session.log -C xwing", "5\n");
  EXPECT_EQ(logged.status, 0) << logged.err;
  EXPECT_FALSE(fs::exists("session.log"));
  ASSERT_TRUE(fs::exists("xwing/session.log"));
  EXPECT_EQ(text_of("xwing/session.log"), logged.out);
  fs::remove("xwing/session.log");
  fs::current_path("xwing");
  const DirState game = dir_state();
  fs::current_path("..");
  const std::string absolute = (fs::current_path() / "xwing" / "FLIGHT.OVL").string();
  for (const std::string& name : {std::string("flight.ovl"), std::string("inner/../Voss.plt"), absolute}) {
    Outcome refused = run("-C xwing --log '" + name + "'", "5\n");
    EXPECT_EQ(refused.status, 2) << name;
    EXPECT_EQ(refused.err, "kestrane: the log '" + name +
                               "' would take the place of one of the game's files\nTry 'kestrane --help'.\n");
  }
  fs::current_path("xwing");
  EXPECT_TRUE(same_state(game, dir_state()));
  fs::current_path("..");
  EXPECT_EQ(dir_listing(), std::vector<std::string>{"xwing"});
}

// The report reads: no file is opened for writing, created or changed in a byte or a
// time, and a session's answers read back in it. In a pipe, not one escape sequence.
TEST(CommandLineEndToEnd, TheReportChangesNothingAndReadsBackTheAnswers) {
  GameDir dir;
  write_game_files();
  const Outcome unchanged = run("--report");
  Outcome session = run("", "2\n\n1\nn\ny\n2\n1\n4\nn\nn\nn\n\n3\n\n1\n9\n5\n");
  ASSERT_EQ(session.status, 0) << session.err;
  const DirState before = dir_state();
  // Every time a year back, the last access as old as the last change: a read would move it.
  const timespec a_while_ago = {::time(nullptr) - 365L * 24 * 3600, 0};
  const timespec times[2] = {a_while_ago, a_while_ago};
  for (const std::string& name : dir_listing()) ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
  Outcome report = run("--report", "", traced());
  EXPECT_EQ(report.status, 0) << report.out;
  EXPECT_EQ(report.out.find('\x1b'), std::string::npos);
  std::istringstream trace(text_of(outside() / "trace"));
  for (std::string line; std::getline(trace, line);) {
    if (line.find(dir.path()) == std::string::npos && line.find("\"/") != std::string::npos) continue;
    EXPECT_EQ(line.find("O_WRONLY"), std::string::npos) << line;
    EXPECT_EQ(line.find("O_RDWR"), std::string::npos) << line;
    EXPECT_EQ(line.find("O_CREAT"), std::string::npos) << line;
  }
  for (const std::string& name : dir_listing()) {
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, a_while_ago.tv_sec) << name;
    EXPECT_EQ(st.st_atim.tv_sec, a_while_ago.tv_sec) << name << ": its last access";
  }
  EXPECT_TRUE(same_state(before, dir_state()));

  // The sections in their order, and the answers of the session.
  std::string sections;
  std::istringstream lines(report.out);
  for (std::string line; std::getline(lines, line);)
    if (line == "FLIGHT.OVL" || line == "VGA.PAC" || line.ends_with(".PLT") || line == "designs")
      sections += line + ";";
  EXPECT_EQ(sections, "FLIGHT.OVL;VGA.PAC;MAREK.PLT;VOSS.PLT;designs;");
  for (const char* fact :
       {"\n* X-Wing laser colour: 2 (Green)\n", "\n  X-Wing first launcher type: 1 (Proton Torpedo)\n",
        "\n* X-Wing first launcher load: 4\n", "\n* VGA.PAC Empire lasers: Black\n", "\n  VOSS.PLT status: captured\n",
        "\n  FLEET.KVD description: Factory fleet\n"})
    EXPECT_NE(report.out.find(fact), std::string::npos) << fact << "\n" << report.out;

  // The lines that differ from the report before the session are what it changed, each
  // saying what it is about as diff shows it: the craft, the palette.
  std::istringstream was(unchanged.out), is(report.out);
  std::string changed;
  for (std::string a, b; std::getline(was, a) && std::getline(is, b);)
    if (a != b) changed.append(a).append(" -> ").append(b).append("\n");
  EXPECT_EQ(changed,
            "  X-Wing laser colour: 1 (Orange) -> * X-Wing laser colour: 2 (Green)\n"
            "  X-Wing first launcher load: 3 -> * X-Wing first launcher load: 4\n"
            "* VGA.PAC Empire lasers: custom -> * VGA.PAC Empire lasers: Black\n");
  EXPECT_EQ(std::count(unchanged.out.begin(), unchanged.out.end(), '\n'),
            std::count(report.out.begin(), report.out.end(), '\n'));

  Outcome spectrum = run("--report spectrum --all-colours");
  EXPECT_EQ(spectrum.status, 0);
  EXPECT_NE(spectrum.out.find("\n  colour 9: Black\n"), std::string::npos) << spectrum.out;
  EXPECT_EQ(spectrum.out.find("X-Wing"), std::string::npos);
}

// What cannot be written is not taken for written: a report, a backup's account or the
// help that standard output refuses (a full disk) fails the run, and says so.
TEST(CommandLineEndToEnd, OutputThatCannotBeWrittenFailsTheRun) {
  GameDir dir;
  write_game_files();
  for (const char* args : {"--report", "--backup", "--help"}) {
    std::string command = kestrane_binary() + " " + args + " >/dev/full 2>" + (outside() / "err").string();
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1) << args;
    EXPECT_EQ(text_of(outside() / "err"), "kestrane: the output could not be written: No space left on device\n")
        << args;
  }
}

TEST(CommandLineEndToEnd, BackupMakesTheMissingPristineCopies) {
  GameDir dir;
  write_game_files();
  fs::remove("FLIGHT.ORI");
  const Bytes vga_ori = read_file("VGA.ORI");
  Outcome r = run("--backup");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "FLIGHT.ORI was made from FLIGHT.OVL.\nVGA.ORI is already there; it was left as it is.\n");
  EXPECT_TRUE(same_bytes(read_file("FLIGHT.OVL"), read_file("FLIGHT.ORI")));
  EXPECT_TRUE(same_bytes(vga_ori, read_file("VGA.ORI")));
  fs::remove("VGA.PAC");
  fs::remove("VGA.ORI");
  Outcome missing = run("--backup");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out,
            "FLIGHT.ORI is already there; it was left as it is.\n"
            "VGA.ORI was not made: VGA.PAC cannot be opened: no such file.\n");
}

// A session on the terminal face, logged: the log holds the session as the plain face
// writes it, the same text as a piped run of the same answers gives.
TEST(CommandLineEndToEnd, TheLogHoldsTheSessionAsPlainText) {
  GameDir dir;
  write_game_files();
  const std::string answers = "3\n\n6\n5\n";
  Outcome piped = run("", answers);
  ASSERT_EQ(piped.status, 0);
  TmuxSession tmux(dir.path());
  const fs::path log_file = outside() / "session.log";
  tmux.line(kestrane_binary() + " --log " + log_file.string() + "; echo EXIT=$?");
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  for (const char* line : {"3", "", "6"}) tmux.line(line);
  ASSERT_TRUE(tmux.wait_for("(5) Exit."));
  tmux.line("5");
  ASSERT_TRUE(tmux.wait_for("EXIT=0"));
  const std::string log = text_of(log_file);
  EXPECT_EQ(log, piped.out);
  EXPECT_EQ(log.find('\x1b'), std::string::npos);
  EXPECT_NE(log.find("Visible Spectrum Management Facility"), std::string::npos);
}

}  // namespace
}  // namespace kestrane::testing
