/*
 * Times a program and takes its peak memory through two forks, so that both figures belong to that
 * program alone. run_measured starts this binary again with a marker argument and a pipe as its
 * standard output; main hands that copy to measure_child, which forks once more, runs the program,
 * waits for it and prints one line. run_measured reads the pipe to its end, reaps the copy and
 * parses the line, so the printf and sscanf formats have to change together. find_on_path stands
 * apart and looks a program up by name.
 */
#include "bench/child.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace kestrane::bench {

namespace {

constexpr const char* kMeasureFlag = "--measure-child";

std::vector<char*> c_argv(const std::vector<std::string>& args) {
  std::vector<char*> v;
  v.reserve(args.size() + 1);
  // The pointers lead into the strings of args, so the result holds only while that vector lives
  // unchanged.
  for (const std::string& a : args) v.push_back(const_cast<char*>(a.c_str()));
  v.push_back(nullptr);
  return v;
}

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

std::optional<RunResult> run_measured(const std::string& self, const std::string& dir, const std::string& in,
                                      const std::string& out, const std::vector<std::string>& argv) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  std::vector<std::string> args = {self, kMeasureFlag, dir, in, out};
  args.insert(args.end(), argv.begin(), argv.end());
  std::vector<char*> cargs = c_argv(args);
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execv(self.c_str(), cargs.data());
    _exit(127);
  }
  ::close(fds[1]);
  std::string text;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  RunResult r;
  // A measured program that fails still gives a result, with its code in r.status. This test is
  // about the copy: it must exit with 0 and its line must hold all three figures.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text.c_str(), "%lf %ld %d", &r.ms, &r.max_rss_kib, &r.status) != 3)
    return std::nullopt;
  return r;
}

int measure_child(const std::vector<std::string>& args) {
  if (args.size() < 4) return 2;
  const std::string &dir = args[0], &in = args[1], &out = args[2];
  std::vector<std::string> argv(args.begin() + 3, args.end());
  std::vector<char*> cargs = c_argv(argv);
  int in_fd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
  int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (in_fd < 0 || out_fd < 0) return 1;
  // A plain fork, not vfork or posix_spawn: a child that shares this process's memory
  // until it starts the program would count this process's peak as its own.
  double start = now_ms();
  pid_t pid = ::fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    // The files were opened before chdir, so relative in and out belong to the caller's directory,
    // while a relative program path is looked up from dir.
    if (::chdir(dir.c_str()) != 0 || ::dup2(in_fd, 0) < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(out_fd, 2) < 0) _exit(126);
    ::execv(cargs[0], cargs.data());
    _exit(127);
  }
  int status = 0;
  rusage ru{};
  while (::wait4(pid, &status, 0, &ru) < 0) {
    if (errno != EINTR) return 1;
  }
  double ms = now_ms() - start;
  // An end by signal 9 gives 137; 126 and 127 from the branch above arrive here as ordinary exit
  // codes.
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%.6f %ld %d\n", ms, ru.ru_maxrss, code);
  return 0;
}

std::optional<std::string> find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    std::size_t colon = dirs.find(':', start);
    // An empty entry means the current directory: "/a::/b" gives "/a", then "" (searched as "."),
    // then "/b".
    std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (colon == std::string::npos) return std::nullopt;
    start = colon + 1;
  }
}

bool is_measure_child(int argc, char** argv) { return argc > 1 && std::string(argv[1]) == kMeasureFlag; }

}  // namespace kestrane::bench
