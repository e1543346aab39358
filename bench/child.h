#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrane::bench {

/// How one run of a program went.
struct RunResult {
  double ms = 0;         ///< from just before its start to its end
  long max_rss_kib = 0;  ///< its peak resident memory
  int status = 0;        ///< its exit code, or 128 + the signal that ended it
};

/// Runs `argv` in `dir` with standard input from `in` and output into `out` (standard
/// error too), from a fresh copy of this program, so that the peak memory measured is
/// the program's own and not that of the process that started it. Nothing when it
/// could not be started.
std::optional<RunResult> run_measured(const std::string& self, const std::string& dir, const std::string& in,
                                      const std::string& out, const std::vector<std::string>& argv);

/// The copy's side of run_measured: `args` are dir, in, out and the program's argv.
/// Writes the result to standard output; gives the exit code for the copy.
int measure_child(const std::vector<std::string>& args);

/// True when this program was started as run_measured's copy.
bool is_measure_child(int argc, char** argv);

/// The first executable called `name` on the PATH.
std::optional<std::string> find_on_path(const std::string& name);

}  // namespace kestrane::bench
