#include "shell/entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "console/console.h"
#include "console/console_io.h"
#include "console/report.h"
#include "designs/design_report.h"
#include "files/game_files.h"
#include "files/game_names.h"
#include "pilots/pilot_report.h"
#include "shell/backup.h"
#include "shell/find.h"
#include "shell/game_report.h"
#include "shell/main_menu.h"
#include "shell/options.h"
#include "ships/ship_report.h"
#include "spectrum/palette_report.h"

namespace kestrane {

namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 2;

constexpr int kFailed = 1;

bool put(std::FILE* to, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), to) == text.size() && std::fflush(to) == 0;
}

// What goes to standard error has nowhere further to go if it cannot be written.
void say(const std::string& text) { (void)put(stderr, text); }

int usage_error(const std::string& what) {
  say("kestrane: " + printable(what) + "\nTry 'kestrane --help'.\n");
  return kUsageError;
}

// Standard output that cannot take what a report, a backup or the help writes (a full
// disk, a closed pipe) fails the run: a script must not take half a report for one.
int output(const std::string& text, int status) {
  if (put(stdout, text)) return status;
  say(std::string("kestrane: the output could not be written: ") + std::strerror(errno) + "\n");
  return kFailed;
}

// The session's log, as it is written; a write that fails is told once the run is over.
struct Log {
  std::FILE* file = nullptr;
  bool failed = false;
};

std::string why(const std::error_code& ec) {
  if (ec == std::errc::no_such_file_or_directory) return "no such directory";
  if (ec == std::errc::not_a_directory) return "it is not a directory";
  if (ec == std::errc::permission_denied) return std::string(files::kPermissionDenied);
  return ec.message();
}

// Names on the command line are UTF-8, on Windows too, whose code page the program's manifest
// makes UTF-8; std::filesystem would read a plain string there byte by byte, each a letter.
// A name that is not UTF-8 (Windows older than 10's version 1903 keeps its own code page) is
// read as std::filesystem reads any other.
fs::path path_of(const std::string& name) {
  try {
    return fs::path(std::u8string(name.begin(), name.end()));
  } catch (const fs::filesystem_error&) {
    return fs::path(name);
  }
}

// Enters each of `dirs` from the one before; "" or the usage error of the first that cannot be.
std::string enter(const std::vector<std::string>& dirs) {
  for (const std::string& dir : dirs) {
    std::error_code ec;
    fs::current_path(path_of(dir), ec);
    if (ec) return "cannot enter the directory '" + dir + "': " + why(ec);
  }
  return {};
}

// The game's own files, by the names the tools open and the patterns they list.
bool is_game_file(const std::string& name) {
  for (const files::LiveAndPristine& f : files::kFlightFiles)
    if (files::same_name(name, f.live) || files::same_name(name, f.pristine)) return true;
  for (std::string_view own : {files::kVgaPac, files::kVgaOri})
    if (files::same_name(name, own)) return true;
  for (std::string_view extension : {files::kPilotExtension, files::kDesignExtension}) {
    const std::size_t n = extension.size();
    if (name.size() > n && files::same_name(std::string_view(name).substr(name.size() - n), extension)) return true;
  }
  return false;
}

std::string name_of(const fs::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

// A log that would take the place of one of the game's files in the game directory, by
// whatever path or link it is named.
bool log_would_replace_a_game_file(const std::string& log) {
  std::error_code ec;
  fs::path target = fs::weakly_canonical(fs::absolute(path_of(log), ec), ec);
  if (ec || !is_game_file(name_of(target.filename()))) return false;
  return fs::equivalent(target.parent_path(), fs::current_path(ec), ec);
}

SwatchStyle swatch_style() {
  if (!output_is_terminal()) return SwatchStyle::kNone;
  const char* colorterm = std::getenv("COLORTERM");
  bool full = colorterm && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
  return full ? SwatchStyle::kTrueColor : SwatchStyle::k256;
}

int run_report(const Options& o) {
  Report report(swatch_style());
  auto wanted = [&](const char* what) { return o.report.empty() || o.report == what; };
  if (wanted("game")) report_game(report);
  if (wanted("ships")) ships::report_ships(report);
  if (wanted("spectrum")) spectrum::report_spectrum(report, o.all_colours);
  if (wanted("pilots")) pilots::report_pilots(report);
  if (wanted("designs")) designs::report_designs(report);
  return output(report.text(), report.status());
}

// With -C, the directory entered is the one place searched.
int run_find(const Options& o) {
  FindRequest request;
  if (!o.directories.empty()) {
    std::error_code ec;
    request.only = fs::current_path(ec);
    if (ec) {
      say("kestrane: the directory entered cannot be named: " + why(ec) + "\n");
      return kFailed;
    }
  }
  std::string out, err;
  const int found = find_games(request, &out, &err);
  const int status = output(out, found);
  say(err);
  return status;
}

int run_menu(Log* log) {
  Screen screen;
  std::unique_ptr<ConsoleIo> io = open_console_io(screen);
  if (log->file)
    io = with_log(std::move(io), screen, [log](std::string_view text) {
      if (!put(log->file, text)) log->failed = true;
    });
  Input input(io->keys(), screen, io->display());
  Console con(screen, input);
  bool cut_short = false;
  try {
    run_main_menu(con);
  } catch (const InputEnded& end) {
    // Standard input is over: nothing more can be asked, so the run ends here. A script
    // that stops inside a tool is told so, for its exit code cannot say it.
    cut_short = !end.at_main_menu;
  } catch (const std::exception& e) {
    // Nothing should get here; if something does, the terminal comes back first.
    io->display().finish(screen);
    say(std::string("kestrane: ") + e.what() + "\n");
    return 1;
  }
  io->display().finish(screen);
  if (cut_short) say("kestrane: the input ended at a prompt; the answers before it were kept.\n");
  return 0;
}

}  // namespace

int run_kestrane(std::span<const char* const> args) {
  Options o;
  std::string error;
  const bool parsed = parse_options(args, &o, &error);
  const std::string cannot_enter = parsed ? enter(o.directories) : std::string();
  // Before a byte is written. A console is taken for a report only once it is sure that
  // the report is what this run writes, not an error.
  const bool report = parsed && cannot_enter.empty() && o.action == Action::kReport;
  set_up_standard_streams(report ? RunOutput::kReport : RunOutput::kOwn);
  if (!parsed) return usage_error(error);
  if (o.action == Action::kHelp) return output(help_text(), 0);
  if (o.action == Action::kVersion) return output(version_text(), 0);
  if (!cannot_enter.empty()) return usage_error(cannot_enter);
  if (report) return run_report(o);
  if (o.action == Action::kBackup) {
    std::string out;
    int status = backup(&out);
    return output(out, status);
  }
  if (o.action == Action::kFind) return run_find(o);
  Log log;
  if (o.log) {
    if (log_would_replace_a_game_file(*o.log))
      return usage_error("the log '" + *o.log + "' would take the place of one of the game's files");
    log.file = std::fopen(o.log->c_str(), "wb");
    if (!log.file) return usage_error("cannot write the log '" + *o.log + "': " + std::strerror(errno));
  }
  int status = run_menu(&log);
  // The menu's own status stands; a log that is incomplete is said, so it is not trusted.
  if (log.file && (std::fclose(log.file) != 0 || log.failed))
    say("kestrane: the log '" + printable(*o.log) + "' could not be written completely.\n");
  return status;
}

}  // namespace kestrane
