// Every tool's word on a game file it could not use: which file, and why, in one
// wording across the four tools; and every file as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "shell/main_menu.h"
#include "testing/flight_fixture.h"
#include "testing/game_dir.h"
#include "testing/platform.h"
#include "testing/run_tool.h"
#include "testing/test_console.h"

namespace kestrane {
namespace {

using namespace kestrane::testing;

constexpr std::size_t kOverlaySize = 0x2C800 + 0x100;
constexpr const char* kMissing =
    "\n Kestrane works on the files of the directory it is started in:\n start it in the game's directory (kestrane "
    "--find looks for it).";
// The last line of every refusal, in every tool.
const std::string kUnchanged = "\n Nothing was changed.\n";

struct Refusal {
  const char* what;
  std::function<void()> make;            // the game files, in the current directory
  const char* answers;                   // from the main menu
  std::string said;                      // in the plain log of the session
  std::function<void()> lock = [] {};    // what keeps files from being used, set once their bytes are noted
  std::function<void()> unlock = [] {};  // and let go of after the session
};

void expect_refusals(const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    c.make();
    const DirState before = dir_state();
    c.lock();
    const ToolRun r = run_tool(c.answers, run_main_menu);
    c.unlock();
    EXPECT_NE(r.log.find(c.said), std::string::npos) << r.log;
    // The design library's own words are for a flight file that is not there at all.
    if (c.said.find("Unable to locate") == std::string::npos) {
      EXPECT_EQ(r.log.find("Unable to locate"), std::string::npos) << r.log;
    }
    ::chmod(".", 0755);
    for (const std::string& name : dir_listing()) ::chmod(name.c_str(), 0644);
    EXPECT_TRUE(same_state(before, dir_state()));
  }
}

void overlay() { write_file("FLIGHT.OVL", flight_file(kOverlaySize, 1)); }
void palette() { write_file("VGA.PAC", random_bytes(768, 2)); }
void design() { write_file("FLEET.KVD", random_bytes(kDesignSize, 3)); }
void pristine_overlay() {
  overlay();
  write_file("FLIGHT.ORI", random_bytes(kOverlaySize, 5));
}
void pristine_palette() {
  palette();
  write_file("VGA.ORI", random_bytes(768, 6));
}
void overlay_and_design() {
  overlay();
  design();
}

TEST(RefusalsTest, EachToolSaysWhichFileItCouldNotUseAndWhy) {
  auto a_directory = [](const char* name) { return [name] { std::filesystem::create_directory(name); }; };
  expect_refusals({
      {"workshop, no overlay", [] {}, "2\n\n5\n",
       "\n FLIGHT.OVL cannot be opened for changes: no such file." + std::string(kMissing) + kUnchanged},
      {"workshop, a directory", a_directory("Flight.Ovl"), "2\n\n5\n",
       "\n FLIGHT.OVL cannot be opened for changes: it is a directory." + kUnchanged},
      {"workshop restore, no pristine copy", overlay, "2\n\n9\n\n5\n",
       "\n The ships could not be returned to standard specifications:\n FLIGHT.ORI cannot be opened: no such file." +
           std::string(kMissing) + "\n FLIGHT.OVL was not replaced." + kUnchanged},
      {"spectrum, no palette", [] {}, "3\n\n5\n",
       "\n VGA.PAC cannot be opened for changes: no such file." + std::string(kMissing) + kUnchanged},
      {"spectrum restore, no pristine copy", palette, "3\n\n5\n\n5\n",
       "\n The colors could not be restored:\n VGA.ORI cannot be opened: no such file." + std::string(kMissing) +
           "\n VGA.PAC was not replaced." + kUnchanged},
      {"records office, a directory", a_directory("MAREK.PLT"), "1\nmarek\n",
       "\n *** MAREK.PLT cannot be opened for changes: it is a directory.\n Nothing was changed. ***\n"},
      {"records office, no pilot here at all", [] {}, "1\nmarek\n",
       "*** No pilot exists by that name! ***\n\n\n\n Kestrane works on the files of the directory it is started "
       "in:\n start it in the game's directory (kestrane --find looks for it).\n"},
      {"design save, no overlay", [] {}, "4\n2\n\n5\n",
       "=>2\nWarning: Unable to locate flight.ovl. File not saved\n FLIGHT.OVL cannot be opened: no such file." +
           std::string(kMissing) + kUnchanged},
      {"design save, a directory", a_directory("FLIGHT.OVL"), "4\n2\n\n5\n",
       "=>2\n FLIGHT.OVL cannot be opened: it is a directory." + kUnchanged},
      {"design load, no overlay", design, "4\n1\n1\n\n5\n",
       "load: 1\nWarning: Unable to locate flight.ovl. File not loaded\n FLIGHT.OVL cannot be opened for changes: no "
       "such file." +
           std::string(kMissing) + kUnchanged},
      {"design load, a directory",
       [] {
         design();
         std::filesystem::create_directory("FLIGHT.OVL");
       },
       "4\n1\n1\n\n5\n", "load: 1\n FLIGHT.OVL cannot be opened for changes: it is a directory." + kUnchanged},
  });
}

TEST(RefusalsTest, APipeUnderAGameFilesNameIsNotAnOrdinaryFile) {
  if (auto why = no_named_pipes()) GTEST_SKIP() << *why;
  expect_refusals({
      {"spectrum, a pipe", [] { ASSERT_TRUE(make_named_pipe("vga.pac")); }, "3\n\n5\n",
       "\n VGA.PAC cannot be opened for changes: it is not an ordinary file." + kUnchanged},
      {"design load, a pipe",
       [] {
         design();
         ASSERT_TRUE(make_named_pipe("flight.ovl"));
       },
       "4\n1\n1\n\n5\n", "load: 1\n FLIGHT.OVL cannot be opened for changes: it is not an ordinary file." + kUnchanged},
  });
}

// The game running in DOSBox may hold its files open and share them with no one: each tool
// says so, and changes nothing.
TEST(RefusalsTest, AFileAnotherProgramHoldsIsSaidToBeInUse) {
  if (auto why = no_exclusive_opens()) GTEST_SKIP() << *why;
  auto held = [](const char* name) {
    auto hold = std::make_shared<std::unique_ptr<ExclusiveHold>>();
    return std::pair<std::function<void()>, std::function<void()>>{
        [name, hold] { *hold = std::make_unique<ExclusiveHold>(name); }, [hold] { hold->reset(); }};
  };
  const std::string in_use = "it is being used by another program.";
  std::vector<Refusal> cases = {
      {"workshop", overlay, "2\n\n5\n", "\n FLIGHT.OVL cannot be opened for changes: " + in_use + kUnchanged},
      {"workshop restore from a held pristine copy", pristine_overlay, "2\n\n9\n\n5\n",
       "\n The ships could not be returned to standard specifications:\n FLIGHT.ORI cannot be opened: " + in_use +
           "\n FLIGHT.OVL was not replaced." + kUnchanged},
      {"spectrum", palette, "3\n\n5\n", "\n VGA.PAC cannot be opened for changes: " + in_use + kUnchanged},
      {"spectrum restore from a held pristine copy", pristine_palette, "3\n\n5\n\n5\n",
       "\n The colors could not be restored:\n VGA.ORI cannot be opened: " + in_use + "\n VGA.PAC was not replaced." +
           kUnchanged},
      {"records office", [] { write_file("MAREK.PLT", pilot_bytes(0, 1, 7)); }, "1\nmarek\n",
       // The line would pass the last column: it breaks at a word before it.
       "\n *** MAREK.PLT cannot be opened for changes: it is being used by another\n program.\n Nothing was changed. "
       "***\n"},
      {"design load", overlay_and_design, "4\n1\n1\n\n5\n",
       "load: 1\n FLIGHT.OVL cannot be opened for changes: " + in_use + kUnchanged},
      {"design save over a held design", overlay_and_design, "4\n2\nmy fleet\nfleet\n\n5\n",
       "Warning: Unable to save file\n FLEET.KVD cannot be saved: " + in_use + kUnchanged},
  };
  const char* held_file[] = {"FLIGHT.OVL", "FLIGHT.ORI", "VGA.PAC", "VGA.ORI", "MAREK.PLT", "FLIGHT.OVL", "FLEET.KVD"};
  for (std::size_t i = 0; i < cases.size(); ++i) std::tie(cases[i].lock, cases[i].unlock) = held(held_file[i]);
  expect_refusals(cases);
}

// A pilot name that is simply not here is answered as it always was, without the
// reminder, when other pilots are listed: the name was mistyped, not the directory.
TEST(RefusalsTest, AMistypedPilotNameIsNotSentToAnotherDirectory) {
  GameDir dir;
  write_file("VOSS.PLT", pilot_bytes(0, 1, 4));
  TestConsole t("1\nmarek\n");
  EXPECT_EQ(run_main_menu(t.con()), 0);
  EXPECT_NE(t.transcript().find("*** No pilot exists by that name! ***"), std::string::npos);
  EXPECT_EQ(t.transcript().find("Kestrane works on"), std::string::npos);
}

auto mode(const char* name, mode_t m) {
  return [name, m] { ::chmod(name, m); };
}

// A file marked read-only is there, so the reason is its mark, never "missing"; it is
// refused whoever runs Kestrane, root included.
TEST(RefusalsTest, ReadOnlyFilesAreSaidToBeSoWhoeverRunsKestrane) {
  expect_refusals({
      {"workshop", overlay, "2\n\n5\n",
       "\n FLIGHT.OVL cannot be opened for changes: it is marked read-only." + kUnchanged, mode("FLIGHT.OVL", 0444)},
      {"spectrum", palette, "3\n\n5\n", "\n VGA.PAC cannot be opened for changes: it is marked read-only." + kUnchanged,
       mode("VGA.PAC", 0444)},
      {"records office", [] { write_file("MAREK.PLT", pilot_bytes(0, 1, 7)); }, "1\nmarek\n",
       "\n *** MAREK.PLT cannot be opened for changes: it is marked read-only.\n Nothing was changed. ***\n",
       mode("MAREK.PLT", 0444)},
      {"design load", overlay_and_design, "4\n1\n1\n\n5\n",
       "load: 1\n FLIGHT.OVL cannot be opened for changes: it is marked read-only." + kUnchanged,
       mode("FLIGHT.OVL", 0444)},
      {"design save over a design marked read-only", overlay_and_design, "4\n2\nmy fleet\nfleet\n\n5\n",
       "Warning: Unable to save file\n FLEET.KVD cannot be saved: it is marked read-only." + kUnchanged,
       mode("FLEET.KVD", 0444)},
  });
}

// A directory that takes no new file, and files that may not be read: root may do both,
// so these need an ordinary user. The reason is the directory's, or permission.
TEST(RefusalsTest, ReadOnlyDirectoriesAndUnreadableFilesAreSaidToBeSo) {
  if (auto why = file_modes_not_enforced()) GTEST_SKIP() << *why;
  expect_refusals({
      {"workshop restore", pristine_overlay, "2\n\n9\n\n5\n",
       "\n The ships could not be returned to standard specifications:\n FLIGHT.OVL cannot be replaced: the "
       "directory is not writable.\n FLIGHT.OVL was not replaced." +
           kUnchanged,
       mode(".", 0555)},
      {"spectrum restore", pristine_palette, "3\n\n5\n\n5\n",
       "\n The colors could not be restored:\n VGA.PAC cannot be replaced: the directory is not writable.\n VGA.PAC "
       "was not replaced." +
           kUnchanged,
       mode(".", 0555)},
      {"design save, an unreadable overlay", overlay, "4\n2\n\n5\n",
       "=>2\n FLIGHT.OVL cannot be opened: permission denied." + kUnchanged, mode("FLIGHT.OVL", 0200)},
      {"design load, an unreadable overlay", overlay_and_design, "4\n1\n1\n\n5\n",
       "load: 1\n FLIGHT.OVL cannot be opened for changes: permission denied." + kUnchanged, mode("FLIGHT.OVL", 0200)},
      {"design load, an unreadable design listed", overlay_and_design, "4\n1\n1\n\n5\n",
       "1. FLEET.KVD     Unable to load this design", mode("FLEET.KVD", 0200)},
      {"design load, an unreadable design chosen", overlay_and_design, "4\n1\n1\n\n5\n",
       "Warning: Unable to load FLEET.KVD. File not loaded\n FLEET.KVD cannot be opened: permission denied." +
           kUnchanged,
       mode("FLEET.KVD", 0200)},
      {"design save", overlay, "4\n2\nmy fleet\nfleet\n\n5\n",
       "Warning: Unable to save file\n fleet.kvd cannot be saved: the directory is not writable." + kUnchanged,
       mode(".", 0555)},
  });
}

}  // namespace
}  // namespace kestrane
