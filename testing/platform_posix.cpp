/*
 * Answers for POSIX systems what the tests ask about modes, names, pipes and open files; a check
 * gives a reason when a test cannot count on something, and nullopt when it can. Root passes over
 * mode bits, so both mode checks go by the effective user. held_open needs /proc/self/fd, as Linux
 * has it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "testing/platform.h"

namespace kestrane::testing {

std::optional<std::string> read_only_directories_writable() {
  if (::geteuid() == 0) return "root may write to any directory";
  return std::nullopt;
}

std::optional<std::string> unreadable_files_readable() {
  if (::geteuid() == 0) return "root may read any file";
  return std::nullopt;
}

std::optional<std::string> no_named_pipes() { return std::nullopt; }

// mkfifo fails on a name already taken, so that gives false too.
bool make_named_pipe(const std::string& name) { return ::mkfifo(name.c_str(), 0600) == 0; }

std::optional<std::string> names_case_blind() { return std::nullopt; }

std::optional<std::string> no_unix_modes() { return std::nullopt; }

std::optional<std::string> no_exclusive_opens() {
  return "a POSIX lock is only advice: no program keeps another from opening a file";
}

ExclusiveHold::ExclusiveHold(const std::string&) {}
ExclusiveHold::~ExclusiveHold() = default;

std::optional<std::string> cannot_name(const std::string& name) {
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
    return "a POSIX name holds neither a slash nor a zero byte";
  return std::nullopt;
}

bool held_open(const std::string& name) {
  std::error_code ec;
  // The links in /proc/self/fd hold resolved absolute paths, so the name must be made canonical to
  // compare equal.
  const auto target = std::filesystem::canonical(name, ec);
  if (ec) ADD_FAILURE() << name << ": " << ec.message();
  bool open = false;
  std::filesystem::directory_iterator fds("/proc/self/fd", ec);
  if (ec) ADD_FAILURE() << "/proc/self/fd cannot be read: " << ec.message();
  for (const auto& e : fds) {
    // An error code of its own lets a link that cannot be read be passed over without an
    // exception.
    std::error_code link_ec;
    if (std::filesystem::read_symlink(e.path(), link_ec) == target) open = true;
  }
  return open;
}

}  // namespace kestrane::testing
