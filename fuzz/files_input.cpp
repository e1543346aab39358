/*
 * Turns one fuzzer input into a parsed command line or a directory of game files, and returns what
 * went wrong as lines of text. check_files_input branches on the first byte: an argument list goes
 * to check_arguments and touches no directory, while file inputs are written under game names and
 * then read by check_report. flight_file_of also tries the table locator on the bytes in memory,
 * before they are written. The helpers append to one shared list, so an input can show several
 * faults.
 */
#include "fuzz/files_input.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

#include "console/report.h"
#include "designs/design_report.h"
#include "pilots/pilot_report.h"
#include "shell/game_report.h"
#include "shell/options.h"
#include "ships/craft_table.h"
#include "ships/ship_report.h"
#include "ships/table_locator.h"
#include "spectrum/palette_report.h"
#include "testing/fixtures.h"
#include "testing/flight_fixture.h"

namespace kestrane::fuzz {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Empty input still gives one empty argument, and two zero bytes in a row give an empty one
// between them. Reading stops at the zero byte that would begin a seventeenth word.
void check_arguments(std::span<const std::uint8_t> rest, std::vector<std::string>* faults) {
  std::vector<std::string> words(1);
  for (std::uint8_t b : rest) {
    if (b == 0) {
      if (words.size() == 16) break;
      words.emplace_back();
    } else {
      words.back() += static_cast<char>(b);
    }
  }
  // The pointers are taken once the list of words is complete, since growing it could move the
  // strings and leave them dangling.
  std::vector<const char*> args;
  args.reserve(words.size());
  for (const std::string& w : words) args.push_back(w.c_str());
  Options o;
  std::string error;
  if (parse_options(args, &o, &error)) {
    if (!error.empty()) faults->push_back("a command line taken, with a usage error: " + error);
    const std::string_view subjects[] = {"", "game", "ships", "spectrum", "pilots", "designs"};
    if (std::find(std::begin(subjects), std::end(subjects), o.report) == std::end(subjects))
      faults->push_back("a report of no subject there is: " + o.report);
  } else if (error.empty() || error.find('\n') != std::string::npos) {
    faults->push_back("a usage error not said in one line: '" + error + "'");
  }
}

// The flight file of the input, and what the locator finds in it.
Bytes flight_file_of(std::span<const std::uint8_t> rest, std::vector<std::string>* faults) {
  Bytes file;
  if (!rest.empty() && (rest[0] & 1) && rest.size() >= 4) {
    file = testing::flight_file(testing::kBWingFlightSize, 61, testing::kBWingTable);
    // Bytes 10 02 00 (hex) give offset 0x210, or 528. The remainder keeps the offset inside the
    // file, and input that would run past its end is dropped, so the size never changes.
    std::size_t at = (rest[1] | (rest[2] << 8) | (rest[3] << 16)) % file.size();
    for (std::size_t i = 4; i < rest.size() && at < file.size(); ++i) file[at++] = rest[i];
  } else if (!rest.empty()) {
    file.assign(rest.begin() + 1, rest.end());
  }
  ships::Stretch s = ships::search_stretch(file.size());
  // Returning here keeps the span below from covering memory past the buffer. An empty stretch may
  // begin beyond the end, hence the cap on the span's start.
  if (s.offset + s.size > file.size() && s.size > 0) {
    faults->push_back("the stretch to read runs past the file's end");
    return file;
  }
  std::span<const std::uint8_t> stretch(file.data() + std::min<std::size_t>(s.offset, file.size()),
                                        static_cast<std::size_t>(s.size));
  if (std::optional<ships::Located> found = ships::locate_table(stretch, s.offset, file.size())) {
    const std::int64_t start = static_cast<std::int64_t>(ships::kCraftTableOffset) + found->displacement;
    if (start < 0 || static_cast<std::uint64_t>(start) + ships::kCraftTableSize > file.size())
      faults->push_back("a table found at " + std::to_string(found->displacement) + ", where it does not fit");
    // Exactly half passes: with evidence of 10, 5 agreeing is accepted and 4 is a fault.
    if (found->best.agreeing * 2 < found->evidence) faults->push_back("a table found where half its fields disagree");
  }
  return file;
}

void check_report(std::vector<std::string>* faults) {
  std::map<std::string, Bytes> before;
  for (const auto& e : fs::directory_iterator("."))
    before[e.path().filename().string()] = testing::read_file(e.path().string());
  Report report;
  report_game(report);
  ships::report_ships(report);
  spectrum::report_spectrum(report, true);
  pilots::report_pilots(report);
  designs::report_designs(report);
  if (report.status() != 0 && report.status() != 1)
    faults->push_back("a report status of " + std::to_string(report.status()));
  for (char c : report.text()) {
    // Where char is signed, a byte such as 0xE9 would be negative and count as a control byte
    // without this cast.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\n') {
      faults->push_back("the report writes the control byte " + std::to_string(b));
      break;
    }
  }
  for (const auto& [name, bytes] : before)
    if (testing::read_file(name) != bytes) faults->push_back("the report changed " + name);
}

}  // namespace

std::vector<std::string> check_files_input(std::span<const std::uint8_t> input, const std::string& dir) {
  std::vector<std::string> faults;
  if (input.empty()) return faults;
  const std::span<const std::uint8_t> rest = input.subspan(1);
  if (input[0] % 4 == 0) {
    check_arguments(rest, &faults);
    return faults;
  }
  std::error_code ec;
  // Files left by an earlier input would otherwise enter this report, and a fault would depend on
  // the order of inputs.
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  testing::InDirectory in;
  std::string why;
  if (!in.enter(dir, &why)) return {"cannot enter the directory: " + why};
  switch (input[0] % 4) {
    case 1: {
      const bool b_wing = rest.size() > 0 && (rest[0] & 2);
      testing::write_file(b_wing ? "BFLIGHT.OVL" : "FLIGHT.OVL", flight_file_of(rest, &faults));
      break;
    }
    case 2: testing::write_file("PILOT.PLT", Bytes(rest.begin(), rest.end())); break;
    default: {
      // Five bytes split into two for the palette and three for the design; a single byte leaves
      // the palette empty.
      const std::size_t half = rest.size() / 2;
      testing::write_file("VGA.PAC", Bytes(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(half)));
      testing::write_file("FLEET.KVD", Bytes(rest.begin() + static_cast<std::ptrdiff_t>(half), rest.end()));
      break;
    }
  }
  check_report(&faults);
  in.leave(&why);
  return faults;
}

}  // namespace kestrane::fuzz
