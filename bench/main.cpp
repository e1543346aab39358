// make bench: what the built program costs the terminal, the disk and the machine,
// each figure beside its limit or aim. An aim missed is shown as "over"; a figure that
// cannot be measured is said so, and the bench then ends with a failure.

#include <stdlib.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "bench/child.h"
#include "bench/driver.h"
#include "bench/minimum.h"
#include "bench/session.h"
#include "bench/strace_log.h"
#include "console/hex.h"
#include "ships/craft_table.h"
#include "ships/table_locator.h"
#include "testing/fixtures.h"
#include "testing/flight_fixture.h"
#include "testing/test_console.h"

namespace kestrane::bench {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

// Odd, so that median has one true middle: of 41 sorted times it takes index 20, with 20 on each
// side.
constexpr int kRepetitions = 41;
constexpr double kTrafficLimit = 1.2;
constexpr double kTimeAim = 1.5;
// In KiB, the unit Linux uses for ru_maxrss: 4 x 1024 = 4096, which start_up shows as 4 MiB.
constexpr long kRssAimKib = 4L * 1024;
// Shared by prepare_session and both_flight_files, so that both put the same FLIGHT.OVL in place;
// the second flight file takes this seed plus one.
constexpr std::uint32_t kOverlaySeed = 0x2C800;

// Set by cannot and read at the end of run, where it decides the exit code. A verdict of "over"
// leaves it alone, so a missed aim does not fail the bench.
bool g_failed = false;

// Stops nothing by itself: the caller has to return, and the sections after it still run.
void cannot(const std::string& what) {
  std::printf("  cannot measure: %s\n", what.c_str());
  g_failed = true;
}

void heading(const char* text) { std::printf("\n%s\n", text); }

// The widths are minimums: a longer label or aim is printed whole and pushes the rest of its row
// to the right.
void row(const std::string& label, const std::string& value, const std::string& aim, const char* verdict) {
  std::printf("  %-60s %9s   %-28s %s\n", label.c_str(), value.c_str(), aim.c_str(), verdict);
}

// to_chars takes no notice of the locale, so the decimal point stays a point; a number too long
// for the buffer becomes "?".
std::string num(double v, int decimals) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buf, end) : "?";
}

// Takes a copy, so the sorting leaves the caller's list in run order. The list must not be empty,
// as there is then no element to give; for an even count the upper of the two middle values is
// taken.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool write_bytes(const fs::path& path, const std::string& data) {
  return testing::write_file(path.string(), Bytes(data.begin(), data.end()));
}

std::string read_bytes(const fs::path& path) {
  const Bytes b = testing::read_file(path.string());
  return std::string(b.begin(), b.end());
}

bool shows(const Screen& s, const std::string& text) {
  // Rows count from 1, and each is searched alone, so a text that runs over two rows is not found.
  for (int y = 1; y <= kRows; ++y)
    if (testing::row_text(s, y).find(text) != std::string::npos) return true;
  return false;
}

const char* fs_name(const fs::path& dir) {
  struct statfs st {};
  if (::statfs(dir.c_str(), &st) != 0) return "an unknown file system";
  switch (static_cast<unsigned long>(st.f_type)) {
    // The ext file systems share one magic number, so statfs cannot tell them apart.
    case 0xEF53: return "ext2/3/4";
    case 0x01021994: return "tmpfs";
    case 0x794C7630: return "overlayfs";
    case 0x9123683E: return "btrfs";
    case 0x58465342: return "xfs";
    case 0x6969: return "nfs";
    default: return "another file system";
  }
}

struct Paths {
  // self is this bench, which run_measured starts again; the other two are the programs compared.
  // The paths must not depend on the current directory, because the sections change it.
  std::string self, kestrane, reference;
  // game is a directory inside root. The answers, the write list and the strace logs go into root,
  // so that game holds flight files alone as far as the bench fills it.
  fs::path root, game;
};

// ---------------------------------------------------------------- terminal traffic

void terminal_traffic(const Paths& p) {
  heading("Terminal traffic of the terminal face: bytes sent in one frame, limit 1.2 x the minimum");
  // The glyphs beyond ASCII are sent as UTF-8, as in a UTF-8 terminal.
  ::setenv("LC_ALL", "C.UTF-8", 1);
  std::vector<Frame> frames;
  std::string err;
  // Seven keys make eight frames: one is recorded before each key is read, and one more at the
  // read that finds no key left. When chdir fails, record_frames is not called and err stays
  // empty, which tells the two failures apart.
  if (::chdir(p.game.c_str()) != 0 || !record_frames("2\n\n11\n\n", &frames, &err)) {
    cannot(err.empty() ? "the game directory is out of reach" : err);
    return;
  }
  // The frames: the main menu, "2" echoed, the workshop's intro, the ship menu, "1" and
  // "1" echoed, the message after Enter, the ship menu drawn again.
  if (frames.size() != 8 || !shows(frames[0].screen, "(5) Exit.") || !shows(frames[6].screen, "Outside of limits!") ||
      !shows(frames[7].screen, "which ship in the hangar")) {
    // The rows below pick frames by position, up to index 7, so a dialogue that has changed ends
    // the section here instead of being measured under the wrong label.
    cannot("the dialogue did not show the main menu, the ship menu and its message in the expected frames");
    return;
  }
  std::vector<Minimum> minimum;
  IdealTerminal ideal;
  // Worked out for every frame in order, though only three are shown: ideal carries the cursor and
  // colour from one frame to the next, so frame 7 is costed from where frame 6 left them. The null
  // screen of the first frame resets it and adds the clear.
  for (std::size_t i = 0; i < frames.size(); ++i)
    minimum.push_back(minimum_frame(ideal, i == 0 ? nullptr : &frames[i - 1].screen, frames[i].screen, true));
  struct Measured {
    const char* what;
    std::size_t frame;
  } rows[] = {
      {"main menu, first frame", 0},
      {"one key echoed at the main menu prompt", 1},
      {"ship menu drawn again after \"Outside of limits!\"", 7},
  };
  for (const Measured& r : rows) {
    std::size_t sent = frames[r.frame].bytes.size(), least = minimum[r.frame].total();
    // With a minimum of 10 bytes the limit is 12.0, so 12 bytes sent are "ok" and 13 are "over".
    bool ok = static_cast<double>(sent) <= kTrafficLimit * static_cast<double>(least);
    const Minimum& m = minimum[r.frame];
    row(r.what, std::to_string(sent),
        "<= " + num(kTrafficLimit * static_cast<double>(least), 1) + " (minimum " + std::to_string(least) + ")",
        ok ? "ok" : "over");
    std::printf("      the minimum: glyphs %zu, moves %zu, colours %zu, clear %zu\n", m.glyphs, m.moves, m.colors,
                m.clear);
  }
  std::printf("\n%s", minimum_rules());
}

// ---------------------------------------------------------------- the scripted session

struct SessionRun {
  Session session;
  std::vector<files::WriteRecord> writes;
  // answers is the standard input of each measured session; list is the argument that tells the
  // reference program what to replay.
  fs::path answers, list;
  Bytes after;  // the overlay after one session
};

// Runs the session in this process to learn its writes, and checks that the overlay
// afterwards is the seeded one with exactly those bytes changed.
bool prepare_session(const Paths& p, SessionRun* s) {
  s->session = every_craft_every_group();
  // Kept in memory because the session changes the file itself; the expected overlay is built from
  // this copy.
  Bytes before = testing::flight_file(ships::kCraftTableEnd, kOverlaySeed);
  std::string err;
  // The session works on the current directory, so the chdir has to come before run_in_process.
  if (!testing::write_file((p.game / "FLIGHT.OVL").string(), before) || ::chdir(p.game.c_str()) != 0) {
    cannot("the overlay could not be written in the game directory");
    return false;
  }
  if (!run_in_process(s->session.keys, &s->writes, &err)) {
    cannot("the scripted session in this process: " + err);
    return false;
  }
  // Two independent counts are set against each other: the writes recorded while the menu ran, and
  // the number the session was built to make. The later sections use the second as their aim, so a
  // difference ends the preparation.
  if (s->writes.size() != s->session.bytes()) {
    cannot("the session wrote " + std::to_string(s->writes.size()) + " bytes where the craft tables make " +
           std::to_string(s->session.bytes()));
    return false;
  }
  s->after = before;
  // Applied in the order written, so where an offset comes twice the later byte stands, as it does
  // in the file.
  for (const auto& w : s->writes) s->after.at(w.offset) = w.byte;
  // Compares the whole file, so a byte changed outside the recorded writes is caught too.
  if (testing::read_file((p.game / "FLIGHT.OVL").string()) != s->after) {
    cannot("the overlay after the session is not the seeded one with the session's bytes changed");
    return false;
  }
  s->answers = p.root / "answers.txt";
  s->list = p.root / "writes.txt";
  std::string list;
  // Runs on across the visits: with 3 and then 2 bytes, the first visit takes writes 0 to 2 and
  // the second takes 3 and 4.
  std::size_t at = 0;
  const ships::Stretch stretch = ships::search_stretch(ships::kCraftTableEnd);
  for (std::size_t visit : s->session.bytes_per_visit) {
    // Each visit becomes one block of the list: a read of the search stretch, its patched bytes,
    // then "close". This gives the reference the same file work as the session, which is what
    // makes the ratio in session_time meaningful.
    list += "read " + hex(stretch.offset, 1).substr(2) + " " + hex(stretch.size, 1).substr(2) + "\n";
    for (std::size_t i = 0; i < visit; ++i, ++at) {
      // The reference program's list: offset and byte in hexadecimal, without "0x".
      list += hex(s->writes[at].offset, 1).substr(2) + " " + hex(s->writes[at].byte).substr(2) + "\n";
    }
    list += "close\n";
  }
  if (!write_bytes(s->answers, s->session.keys) || !write_bytes(s->list, list)) {
    cannot("the answer file could not be written");
    return false;
  }
  return true;
}

void system_calls(const Paths& p, const SessionRun& s) {
  const std::size_t visits = s.session.bytes_per_visit.size(), bytes = s.session.bytes();
  heading(("System calls of the scripted session: " + std::to_string(visits) +
           " visits, one per craft, every group yes (strace -f -y)")
              .c_str());
  // Looked up here because execv, which starts the program in the end, does not search the PATH.
  std::optional<std::string> strace = find_on_path("strace");
  if (!strace) {
    cannot("strace not found: the system calls are not counted");
    return;
  }
  fs::path log = p.root / "strace.log";
  // strace is itself the program run_measured starts, so the time and memory in the result are not
  // used here. -f follows child processes, -y adds the path behind each descriptor, and -o keeps
  // the trace apart from the session's own output, which goes to /dev/null.
  auto run = run_measured(p.self, p.game, s.answers, "/dev/null",
                          {*strace, "-f", "-y", "-x", "-qq", "-o", log.string(), p.kestrane});
  std::string text = read_bytes(log);
  // strace passes on the exit code of the program it traced, so a session that fails ends here as
  // well as a strace that could not run.
  if (!run || run->status != 0 || text.empty()) {
    cannot("strace could not trace the session (exit " + (run ? std::to_string(run->status) : "-") + ")");
    return;
  }
  FileCalls calls;
  std::string err;
  if (!read_strace_log(text, "FLIGHT.OVL", &calls, &err)) {
    cannot(err);
    return;
  }
  // The traced writes are compared with those recorded in this process as a sequence, so order
  // counts as well as offset and value.
  bool same_bytes = calls.bytes == s.writes;
  bool same_file = testing::read_file((p.game / "FLIGHT.OVL").string()) == s.after;
  // For display alone; the verdicts compare whole counts. 301 reads in 300 visits would show as
  // 1.00 and still be "over".
  auto per_visit = [&](std::size_t n) { return num(static_cast<double>(n) / static_cast<double>(visits), 2); };
  row("positioned writes to FLIGHT.OVL", std::to_string(calls.pwrites), "= " + std::to_string(bytes) + " patched bytes",
      calls.pwrites == bytes ? "ok" : "over");
  row("  the bytes and offsets the dialogue writes, in order", same_bytes && same_file ? "yes" : "no", "yes",
      same_bytes && same_file ? "ok" : "over");
  row("other writes to FLIGHT.OVL", std::to_string(calls.other_writes), "0", calls.other_writes == 0 ? "ok" : "over");
  row("reads of FLIGHT.OVL per visit (the stretch its table is found in)", per_visit(calls.reads), "1",
      calls.reads == visits ? "ok" : "over");
  row("opens of FLIGHT.OVL per visit", per_visit(calls.opens), "1", calls.opens == visits ? "ok" : "over");
  row("closes of FLIGHT.OVL per visit", per_visit(calls.closes), "1", calls.closes == visits ? "ok" : "over");
  row("other calls on FLIGHT.OVL per visit (fstat, fcntl, fsync)", per_visit(calls.other), "", "");
  // The six counters added together, so the figure also holds the calls that have no aim of their
  // own.
  std::size_t on_file = calls.opens + calls.closes + calls.reads + calls.pwrites + calls.other_writes + calls.other;
  row("calls on FLIGHT.OVL per patched byte", num(static_cast<double>(on_file) / static_cast<double>(bytes), 2), "",
      "");
  row("calls of the whole process per patched byte",
      num(static_cast<double>(calls.all) / static_cast<double>(bytes), 2), "", "");
}

// Needs a prepare_session that succeeded, since the answer file and the write list come from it.
// All three programs get the same directory and standard input; the reference runs once plain and
// once with "fsync" as a further argument.
void session_time(const Paths& p, const SessionRun& s) {
  heading(("Time of the scripted session, median of " + std::to_string(kRepetitions) +
           " alternating runs (game directory on " + fs_name(p.game) + ")")
              .c_str());
  struct Program {
    std::vector<std::string> argv;
    std::vector<double> ms;
  } programs[] = {
      {{p.kestrane}, {}},
      {{p.reference, s.list.string()}, {}},
      {{p.reference, s.list.string(), "fsync"}, {}},
  };
  // Round -1 is the warm-up and uses the order of round 0, which also keeps the index below from
  // going negative. The order then turns by one each round: 0 1 2, then 1 2 0, then 2 0 1, so that
  // a drift in the machine's load is spread over the programs.
  for (int rep = -1; rep < kRepetitions; ++rep) {
    for (int k = 0; k < 3; ++k) {
      // Each program takes each place in the order as often as the others.
      Program& prog = programs[(k + (rep < 0 ? 0 : rep)) % 3];
      auto r = run_measured(p.self, p.game, s.answers, "/dev/null", prog.argv);
      // One failed run gives up the whole section, so no median is ever taken over fewer rounds
      // than the heading says.
      if (!r || r->status != 0) {
        cannot(prog.argv[0] + " did not run the session to its end");
        return;
      }
      if (rep >= 0) prog.ms.push_back(r->ms);  // the first round only warms the caches
    }
  }
  double kestrane = median(programs[0].ms), reference = median(programs[1].ms), flushed = median(programs[2].ms);
  row("kestrane, ms", num(kestrane, 2), "", "");
  row("reference (open, the same read and positioned writes, close), ms", num(reference, 2), "", "");
  // A ratio of medians, not a median of ratios: 3.0 ms against 2.0 ms gives 1.5, which still
  // counts as "ok".
  row("  kestrane / reference", num(kestrane / reference, 2), "<= " + num(kTimeAim, 1),
      kestrane / reference <= kTimeAim ? "ok" : "over");
  row("reference with an fsync before each close, ms", num(flushed, 2), "", "");
  row("  kestrane / reference with fsync (the same flushes)", num(kestrane / flushed, 2), "<= " + num(kTimeAim, 1),
      kestrane / flushed <= kTimeAim ? "ok" : "over");
}

// ---------------------------------------------------------------- both flight files

// The session once more with the B-Wing disk's BFLIGHT.OVL beside FLIGHT.OVL: each file read
// once a visit to find its table, and each patched byte written once to each.
void both_flight_files(const Paths& p, const SessionRun& s) {
  // Only the number of calls is judged here; the values and order of the bytes are compared in
  // system_calls.
  const std::size_t visits = s.session.bytes_per_visit.size(), bytes = s.session.bytes();
  heading("System calls of the session with both flight files (FLIGHT.OVL and the B-Wing disk's BFLIGHT.OVL)");
  std::optional<std::string> strace = find_on_path("strace");
  if (!strace) {
    cannot("strace not found: the system calls are not counted");
    return;
  }
  const fs::path b_wing = p.game / "BFLIGHT.OVL";
  // FLIGHT.OVL is written afresh, as the earlier sessions have patched it. The second file differs
  // in size, in filler and in where its table lies.
  if (!testing::write_file((p.game / "FLIGHT.OVL").string(),
                           testing::flight_file(ships::kCraftTableEnd, kOverlaySeed)) ||
      !testing::write_file(b_wing.string(),
                           testing::flight_file(testing::kBWingFlightSize, kOverlaySeed + 1, testing::kBWingTable))) {
    cannot("the flight files could not be written in the game directory");
    return;
  }
  fs::path log = p.root / "strace-both.log";
  auto run = run_measured(p.self, p.game, s.answers, "/dev/null",
                          {*strace, "-f", "-y", "-x", "-qq", "-o", log.string(), p.kestrane});
  // Removed before the run is judged, so that the early returns below leave no second flight file
  // behind. With the error code given, a failed removal does not throw.
  std::error_code ec;
  fs::remove(b_wing, ec);
  std::string text = read_bytes(log);
  if (!run || run->status != 0 || text.empty()) {
    cannot("strace could not trace the session (exit " + (run ? std::to_string(run->status) : "-") + ")");
    return;
  }
  auto per_visit = [&](std::size_t n) { return num(static_cast<double>(n) / static_cast<double>(visits), 2); };
  // One log is read twice, with fresh counters for each name. The first name is also the tail of
  // the second, so the two counts stay apart only as long as the log reader matches whole file
  // names.
  for (const char* name : {"FLIGHT.OVL", "BFLIGHT.OVL"}) {
    FileCalls calls;
    std::string err;
    if (!read_strace_log(text, name, &calls, &err)) {
      cannot(err);
      return;
    }
    const std::string n = name;
    row("positioned reads of " + n + " per visit", per_visit(calls.reads), "1", calls.reads == visits ? "ok" : "over");
    row("positioned writes to " + n, std::to_string(calls.pwrites), "= " + std::to_string(bytes) + " patched bytes",
        calls.pwrites == bytes ? "ok" : "over");
    row("opens and closes of " + n + " per visit", per_visit(calls.opens) + "/" + per_visit(calls.closes), "1/1",
        calls.opens == visits && calls.closes == visits ? "ok" : "over");
  }
}

// ---------------------------------------------------------------- finding the table

void locate_time() {
  heading(("Finding the craft table in the stretch read: median of " + std::to_string(kRepetitions) +
           " locates, in this process")
              .c_str());
  // Judges the time alone: whether a table was found goes into the row's label and does not change
  // the verdict.
  constexpr double kLocateAimMs = 5;
  const struct {
    const char* what;
    Bytes file;
  } files[] = {
      {"the disks' FLIGHT.OVL", testing::flight_file(testing::kDisksFlightSize, 1)},
      {"the B-Wing disk's BFLIGHT.OVL, 0xA30 further on",
       testing::flight_file(testing::kBWingFlightSize, 2, testing::kBWingTable)},
      {"the CD edition's BFLIGHT.OVL, which holds none", testing::random_bytes(testing::kCdFlightSize, 3)},
  };
  for (const auto& f : files) {
    const ships::Stretch s = ships::search_stretch(f.file.size());
    // A view into f.file, not a copy. The span starts again at index 0, so its place in the file
    // and the file's full size are handed to locate_table beside it.
    const std::span<const std::uint8_t> stretch(f.file.data() + s.offset, static_cast<std::size_t>(s.size));
    std::vector<double> ms;
    bool found = false;
    for (int rep = 0; rep < kRepetitions; ++rep) {
      // The clock covers the search alone; the files are built in memory beforehand, so neither
      // that work nor the disk is in the figure.
      auto start = std::chrono::steady_clock::now();
      found = ships::locate_table(stretch, s.offset, f.file.size()).has_value();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double t = median(ms);
    row(std::string(f.what) + (found ? ", found" : ", none") + ", ms", num(t, 3), "<= " + num(kLocateAimMs, 0),
        t <= kLocateAimMs ? "ok" : "over");
  }
  std::printf("      the stretch read: %s bytes a file, in one positioned read\n",
              std::to_string(ships::search_stretch(testing::kDisksFlightSize).size).c_str());
}

// ---------------------------------------------------------------- start-up

void start_up(const Paths& p) {
  heading(("Start-up: kestrane < /dev/null (the menu, then the end of input), median of " +
           std::to_string(kRepetitions) + " alternating runs")
              .c_str());
  std::optional<std::string> truth = find_on_path("true");
  if (!truth) {
    cannot("true not found");
    return;
  }
  // Index 0 is kestrane and index 1 is true, whose figures show what starting and ending a process
  // costs on this machine by itself.
  std::vector<double> ms[2];
  long rss[2] = {0, 0};
  const std::string* argv0[2] = {&p.kestrane, &*truth};
  for (int rep = -1; rep < kRepetitions; ++rep) {
    for (int k = 0; k < 2; ++k) {
      // The two swap places every round: 0 1, then 1 0, then 0 1 again.
      int which = (k + (rep < 0 ? 0 : rep)) % 2;
      auto r = run_measured(p.self, p.root, "/dev/null", "/dev/null", {*argv0[which]});
      if (!r || r->status != 0) {
        cannot(*argv0[which] + " did not start and end cleanly");
        return;
      }
      // The warm-up round still has to succeed, but neither its time nor its memory is kept.
      if (rep < 0) continue;
      ms[which].push_back(r->ms);
      // The largest of all rounds is kept, where the times take a median: the aim is a ceiling, so
      // a single run above it has to show.
      rss[which] = std::max(rss[which], r->max_rss_kib);
    }
  }
  row("kestrane, ms", num(median(ms[0]), 2), "", "");
  row("true, ms", num(median(ms[1]), 2), "", "");
  // The aim is strict and tested in KiB: 4095 is "ok" although it is shown as 4.00, and 4096 is
  // "over".
  row("kestrane, peak resident memory, MiB", num(static_cast<double>(rss[0]) / 1024, 2),
      "< " + num(static_cast<double>(kRssAimKib) / 1024, 0), rss[0] < kRssAimKib ? "ok" : "over");
  row("true, peak resident memory, MiB", num(static_cast<double>(rss[1]) / 1024, 2), "", "");
}

std::string self_path(const char* argv0) {
  std::error_code ec;
  // The link gives an absolute path, which still holds after the sections have changed directory.
  // The fallback resolves argv0 against the current directory, so it is right only before the
  // first chdir.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::absolute(argv0).string() : exe.string();
}

int run(const char* argv0, const char* program) {
  Paths p;
  p.self = self_path(argv0);
  // Made absolute at once, because a relative name given by the user refers to the directory the
  // bench was started in.
  p.kestrane = program ? fs::absolute(program).string() : KESTRANE_BINARY;
  p.reference = KESTRANE_REFERENCE_BINARY;
  testing::TempDir root;
  std::string err;
  if (!root.make("kestrane-bench-", &err)) {
    std::printf("bench: %s\n", err.c_str());
    return 1;
  }
  p.root = root.path();
  p.game = p.root / "game";
  fs::create_directory(p.game);
  std::printf(
      "Kestrane bench: %s (%s build); the game directory is a temporary one on %s,\n"
      "its FLIGHT.OVL %u seeded random bytes (seed %u) with the craft at their factory values.\n",
      p.kestrane.c_str(), KESTRANE_BUILD_TYPE[0] ? KESTRANE_BUILD_TYPE : "unnamed", fs_name(p.game),
      static_cast<unsigned>(ships::kCraftTableEnd), static_cast<unsigned>(kOverlaySeed));

  SessionRun session;
  bool prepared = prepare_session(p, &session);  // also puts the overlay in place for the workshop's frames
  // Sets LC_ALL for this process, and the programs started by the later sections inherit it.
  terminal_traffic(p);
  // Without a prepared session there are no answers or writes to compare, so these three are
  // skipped; the sections that do not need them still run.
  if (prepared) {
    system_calls(p, session);
    session_time(p, session);
    both_flight_files(p, session);
  }
  locate_time();
  start_up(p);

  // Out of the directory before it goes; it goes all the same when that fails.
  if (::chdir("/") != 0) std::printf("bench: the temporary directory could not be left\n");
  if (g_failed) std::printf("\nbench: some figures could not be measured (see above)\n");
  return g_failed ? 1 : 0;
}

}  // namespace
}  // namespace kestrane::bench

int main(int argc, char** argv) {
  // Has to come before anything is printed: the copy's standard output is the pipe that
  // run_measured parses, and other text ahead of the figures would make that fail. Skipping two
  // arguments, the program's name and the marker, leaves dir, in, out and the command to run.
  if (kestrane::bench::is_measure_child(argc, argv))
    return kestrane::bench::measure_child(std::vector<std::string>(argv + 2, argv + argc));
  // An argument names another build of the program to measure.
  return kestrane::bench::run(argv[0], argc > 1 ? argv[1] : nullptr);
}
