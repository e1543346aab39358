// Every seed of the two fuzzers' corpora and every input they ever found a fault with, run
// again (a whole session, or the files and command line read): none may break the rules
// the fuzzers check.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/files_input.h"
#include "fuzz/fixture.h"
#include "fuzz/session.h"
#include "testing/fixtures.h"

namespace kestrane::fuzz {
namespace {

namespace fs = std::filesystem;

// The build must define the macro as a path; inputs() and the goals test both look for their files
// below it.
const fs::path kFuzzDir = KESTRANE_FUZZ_DIR;

// Reads a file as raw bytes. One that cannot be opened comes back empty with no error, and
// run_session accepts an empty input, so a caller that cares whether the file exists must check
// first, as the goals test does.
Bytes read(const fs::path& path) {
  // Binary mode keeps CR LF pairs as they are on platforms that translate text, so a replay sees
  // the very bytes of the file.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The inputs in the fuzzer's folders `seeds` and `found`, in name order.
std::vector<fs::path> inputs(const char* seeds, const char* found_faults) {
  std::vector<fs::path> found;
  for (const char* sub : {seeds, found_faults}) {
    std::error_code ec;
    // With an error code, the iterator of a missing folder equals the end, so a fuzzer with no
    // found faults yet adds nothing here instead of throwing. Subfolders are not entered.
    for (const auto& e : fs::directory_iterator(kFuzzDir / sub, ec))
      if (e.is_regular_file()) found.push_back(e.path());
  }
  // Directory order is unspecified; sorting whole paths keeps the order of the tests the same
  // between runs.
  std::sort(found.begin(), found.end());
  return found;
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, and each name once
// per suite. The folder goes in front so that equal file names in the two folders stay apart:
// corpus/a-1 becomes corpus_a_1. Files of one folder must differ in more than punctuation, since
// a-1 and a.1 would both end in a_1.
std::string test_name(const ::testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.parent_path().filename().string() + "_" + info.param.filename().string();
  // isalnum is undefined for a negative char, which a byte of 0x80 or more is where char is
  // signed; hence the cast.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

std::string report(const SessionResult& r) {
  std::string all = "faults:";
  for (const std::string& f : r.faults) all += "\n  " + f;
  constexpr std::size_t kShown = 2000;
  const std::string& t = r.transcript;
  // The sizes are unsigned, so the comparison must come before the subtraction: a transcript of
  // 5000 characters is shown from 3000 on, one of 800 from 0, where 800 - 2000 would wrap round
  // and make substr throw.
  return all + "\nend of the dialogue:\n" + t.substr(t.size() > kShown ? t.size() - kShown : 0);
}

class ReplayTest : public ::testing::TestWithParam<fs::path> {};

// Exceptions and a nonzero exit code come back from run_session as faults, but a session that
// keeps reading long after its input has ended aborts the whole process, and the tests after it do
// not run.
TEST_P(ReplayTest, SessionLeavesTheGameDirectorySound) {
  SessionDir dir;
  SessionResult r = run_session(dir, read(GetParam()));
  EXPECT_TRUE(r.faults.empty()) << report(r);
}

// The folders are listed when the test program runs, so a newly found input becomes a test by
// being put in regressions, with no change here.
INSTANTIATE_TEST_SUITE_P(Fuzz, ReplayTest, ::testing::ValuesIn(inputs("corpus", "regressions")), test_name);

// These inputs go whole to check_files_input and not to run_session, so the two kinds of file need
// separate folders and a fixture each.
class FilesReplayTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(FilesReplayTest, ReadingTheFilesBreaksNoRule) {
  testing::TempDir dir;
  std::string why;
  // Without a directory there is nothing to check in, so the test stops here and gives the reason.
  ASSERT_TRUE(dir.make("kestrane-files-replay-", &why)) << why;
  std::string all;
  for (const std::string& fault : check_files_input(read(GetParam()), dir.path())) all += "\n  " + fault;
  EXPECT_EQ(all, "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FilesReplayTest, ::testing::ValuesIn(inputs("files_corpus", "files_regressions")),
                         test_name);

// A seed is only worth its place when its answers stay in step with the dialogue: each
// reaches the screen it was written for, in the directory its first byte chooses, and
// leaves the game files it aims at changed.
struct Goal {
  // The bare file name below corpus. The session's starting directory is decided by the file's
  // first byte, not by the prefix of this name.
  const char* seed;
  const char* shown;                 // a text of the screen the seed was written to reach
  std::vector<const char*> changed;  // the fixture files it must leave changed, and the designs it saves
};

// An empty last field does not claim that nothing changed; it only means that no file is checked.
// A seed in corpus without a row here is still replayed by the parameterised test, but its screens
// are not compared with anything.
const std::vector<Goal> kGoals = {
    {"ships_xwing_all_yes", "Your custom-built X-Wing is ready to fly.", {kOverlay}},
    {"ships_ywing_all_yes", "Your custom-built Y-Wing is ready to fly.", {kOverlay}},
    {"ships_awing_all_yes", "Your custom-built A-Wing is ready to fly.", {kOverlay}},
    {"ships_tie_fighter_all_yes", "Your custom-built TIE Fighter is ready to fly.", {kOverlay}},
    {"ships_tie_interceptor_all_yes", "Your custom-built TIE Interceptor is ready to fly.", {kOverlay}},
    {"ships_tie_bomber_all_yes", "Your custom-built TIE Bomber is ready to fly.", {kOverlay}},
    {"ships_advanced_tie_all_yes", "Your custom-built Advancecd TIE fighter is ready to fly.", {kOverlay}},
    {"ships_gunboat_all_yes", "Your custom-built Assault Gunboat is ready to fly.", {kOverlay}},
    {"ships_all_no", "Your custom-built X-Wing is ready to fly.", {}},
    {"ships_factory_restore_each", "returned to", {kOverlay}},
    {"ships_change_then_restore_all", "All spacecraft have been returned to standard specifications.", {kOverlay}},
    {"ships_out_of_range", "Your custom-built X-Wing is ready to fly.", {kOverlay}},
    {"ships_numbers_on_one_line", "Your custom-built X-Wing is ready to fly.", {kOverlay}},
    {"pilots_active_every_office", "You have just been given credit for all", {kActivePilot}},
    {"pilots_active_no_tour_change", "Pilot Promotions Office", {kActivePilot}},
    {"pilots_active_tour_exit", "Pilot Records Correction Offices:", {}},
    {"pilots_captured_tour4", "your records have been corrected.", {kCapturedPilot}},
    {"pilots_captured_refused_tours", "What mission would you like to do next? (1-14)", {kCapturedPilot}},
    {"pilots_killed_unknown_rank", "You were listed as killed in action.", {kKilledPilot}},
    {"pilots_refused_missions", "You must enter a number between 1 and 12!", {kActivePilot}},
    {"pilots_short_file", "SHORT.PLT cannot be opened for changes: it is too short (", {}},
    {"pilots_no_such_pilot", "*** No pilot exists by that name! ***", {}},
    {"pilots_long_name", "*** No pilot exists by that name! ***", {}},
    {"pilots_path_name", "*** No pilot exists by that name! ***", {}},
    {"spectrum_weapon_colours", "AVAILABLE COLORS FOR THE ION CANNON / PROTON TORPEDOES", {kPalette}},
    {"spectrum_environments", "AVAILABLE SPACE ENVIRONMENTS:", {kPalette}},
    {"spectrum_restore", "Restore all colors to normal.", {kPalette}},
    {"spectrum_out_of_range", "Outside of limits!  Enter again.", {kPalette}},
    {"designs_save_and_load", "Listing of Ship Designs:", {"mine.kvd"}},
    {"designs_save_load_with_changes", "Listing of Ship Designs:", {kOverlay}},
    {"designs_backspace_and_long_name", "Save as what filename (no extensions):", {"shipdesi.kvd", "a b.kvd", kDesign}},
    {"designs_full_description", "0123456789012345678901234567890123456789", {"full.kvd"}},
    {"designs_refused_names", "Warning: Unable to save file", {}},
    {"designs_out_of_range", "Listing of Ship Designs:", {}},
    {"designs_many_pages", "<hit enter to continue>", {"d00.kvd", "d19.kvd"}},
    {"designs_more_than_99", "(only the first 99 of 100 design files are listed)", {"m00.kvd", "m96.kvd"}},
    {"menu_junk_answers", "Cygnus Secret Flight Test Facility", {}},
    {"input_crlf", "Save as what filename (no extensions):", {kPalette, "crlf.kvd"}},
    {"input_nul_and_high_bytes", "Save as what filename (no extensions):", {kPalette, "t.kvd"}},
    {"input_long_line", "Your custom-built A-Wing is ready to fly.", {}},
    {"input_ends_mid_line", "Enter the type of Missile Launcher desired: (1-2)", {kOverlay}},
    {"nopristine_ships_restore_all", "FLIGHT.ORI cannot be opened: no such file.", {}},
    {"nopristine_spectrum_restore", "VGA.ORI cannot be opened: no such file.", {kPalette}},
    {"short_ships", "FLIGHT.OVL holds no ship table that this workshop knows", {}},
    {"short_spectrum", "VGA.PAC cannot be opened for changes: it is too short (575 bytes).", {}},
    {"short_designs_save", "FLIGHT.OVL holds no ship table that this workshop knows", {}},
    {"short_designs_load_each", "FLIGHT.OVL holds no ship table that this workshop knows", {}},
    {"short_pilot_empty",
     "*** EMPTY.PLT cannot be opened for changes: it is too short (0 bytes).\n Nothing was changed. ***",
     {}},
    {"cd_ships", "BFLIGHT.OVL is the flight file of the 1994 CD edition", {}},
    {"cd_designs_save", "BFLIGHT.OVL is the flight file of the 1994 CD edition", {}},
    {"cd_designs_load_each", "BFLIGHT.OVL is the flight file of the 1994 CD edition", {}},
    {"lower_ships_xwing_all_yes", "Your custom-built X-Wing is ready to fly.", {"flight.ovl"}},
    {"lower_ships_restore_all", "All spacecraft have been returned to standard specifications.", {"flight.ovl"}},
    {"lower_spectrum_colour_and_restore", "Restore all colors to normal.", {"vga.pac"}},
    {"lower_designs_load_and_save", "Save as what filename (no extensions):", {"flight.ovl", "low.kvd"}},
    {"notfiles_ships", "FLIGHT.OVL cannot be opened for changes: it is a directory.", {}},
    {"notfiles_spectrum", "VGA.PAC cannot be opened for changes: it is not an ordinary file.", {}},
    {"notfiles_designs_save", "FLIGHT.OVL cannot be opened: it is a directory.\n Nothing was changed.", {}},
    {"notfiles_pilot_directory",
     "*** DOCK.PLT cannot be opened for changes: it is a directory.\n Nothing was changed. ***",
     {}},
    {"notfiles_pilot_pipe",
     "*** PIPE.PLT cannot be opened for changes: it is not an ordinary file.\n Nothing was changed. ***",
     {}},
    {"bare_pilot", "*** No pilot exists by that name! ***", {}},
    {"bare_designs_load", "There are no ship design files (*.kvd) here to load.", {}},
    {"bare_designs_save_and_load", "1. new.kvd", {"new.kvd"}},
    {"long_ships_xwing_all_yes", "Your custom-built X-Wing is ready to fly.", {kOverlay}},
    {"long_ships_restore_all", "All spacecraft have been returned to standard specifications.", {kOverlay}},
    {"long_designs_load_each", "Listing of Ship Designs:", {kOverlay}},
    {"many_pilot_shortest_file", "your records have been corrected.", {"Edge.Plt"}},
    {"many_pilot_longest_name", "You have just been given credit for all", {"LASTNAME.PLT"}},
    {"many_pilot_name_too_long", "*** No pilot exists by that name! ***", {}},
    {"many_pilot_numbered", "your records have been corrected.", {"pilot07.plt"}},
    {"odd_designs_listing", "???????[2J?", {kOverlay}},
    {"odd_designs_save_mixed_case", "Save as what filename (no extensions):", {"MiXeD.KvD"}},
    {"odd_designs_save_not_files", "dock.kvd cannot be saved: it is a directory.", {}},
    {"bwing_ships_xwing_all_yes", "Changes go to FLIGHT.OVL and BFLIGHT.OVL.", {kOverlay, "BFLIGHT.OVL"}},
    {"bwing_ships_restore_all",
     "All spacecraft have been returned to standard specifications.",
     {kOverlay, "BFLIGHT.OVL"}},
    {"bwing_designs_save_and_load", "The ship designs are read from BFLIGHT.OVL.", {"mine.kvd", kOverlay}},
};

// Runs as ReplayTest, while the parameterised tests are named Fuzz/ReplayTest, so the filter
// ReplayTest.* picks this one alone. The last expectation knows input_ends_mid_line by name, so
// renaming that seed means changing it there too.
TEST(ReplayTest, EverySeedReachesWhatItWasWrittenFor) {
  // One directory serves all the seeds because run_session resets it before each session. What a
  // seed left behind must therefore be examined before the next turn of the loop.
  SessionDir dir;
  for (const Goal& g : kGoals) {
    SCOPED_TRACE(g.seed);
    const fs::path seed = kFuzzDir / "corpus" / g.seed;
    // A missing seed would be read as empty and fail with a puzzling transcript. ASSERT ends the
    // whole test, so the seeds after it are not run either.
    ASSERT_TRUE(fs::is_regular_file(seed));
    SessionResult r = run_session(dir, read(seed));
    // The text may stand anywhere in the dialogue but must match exactly, line breaks included, so
    // rewording a screen means updating its rows above.
    EXPECT_NE(r.transcript.find(g.shown), std::string::npos) << report(r);
    for (const char* name : g.changed) {
      const fs::path file = fs::path(dir.path()) / name;
      // A file the starting directory already held must now have other bytes; a name it lacked,
      // like a newly saved design, only has to exist as an ordinary file. run_session sets variant
      // on every path that returns, so it is not null here.
      if (const FixtureFile* f = entry_of(*r.variant, name))
        EXPECT_NE(read(file), f->bytes) << name << " is as it was";
      else
        EXPECT_TRUE(fs::is_regular_file(file)) << name << " was not saved";
    }
    // Every seed but the one cut off ends the program by its own answers.
    EXPECT_EQ(r.program_ended, std::string(g.seed) != "input_ends_mid_line");
  }
}

}  // namespace
}  // namespace kestrane::fuzz
