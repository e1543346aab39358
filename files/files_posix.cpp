#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "files/file_hooks.h"
#include "files/game_files.h"

namespace kestrane::files {

namespace {

// A write a test wants to fail fails as the disk would: an input/output error.
bool write_allowed() {
  if (!hooks::next_write_fails()) return true;
  errno = EIO;
  return false;
}

std::string reason(int e) {
  switch (e) {
    case ENOENT: return std::string(kNoSuchFile);
    case EACCES:
    case EPERM: return std::string(kPermissionDenied);
    case EROFS: return std::string(kReadOnlyDisk);
    case EISDIR: return std::string(kIsDirectory);
    case ENOSPC: return std::string(kDiskFull);
    case EIO: return std::string(kIoError);
    default: {
      std::string s = std::strerror(e);
      if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
      return s;
    }
  }
}

void set(std::string* err, std::string text) {
  if (err) *err = std::move(text);
}

bool is_regular(const char* name) {
  struct stat st {};
  return ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

bool write_fully(int fd, const std::uint8_t* data, std::size_t len, std::string* err) {
  while (len > 0) {
    if (!write_allowed()) {
      set(err, reason(errno));
      return false;
    }
    ssize_t n = ::write(fd, data, len);
    if (n < 0) {
      if (errno == EINTR) continue;
      set(err, reason(errno));
      return false;
    }
    data += n;
    len -= static_cast<std::size_t>(n);
  }
  return true;
}

// Why a new entry could not be made in (or moved within) the current directory: there,
// "permission denied" is the directory's, not the file's.
std::string directory_reason(int e) {
  return e == EACCES || e == EPERM ? std::string(kDirectoryNotWritable) : reason(e);
}

// Removes what copies to `target` left behind when a run was killed before they
// took its place: Kestrane's own hidden files by their pattern, and only ordinary ones.
void remove_leftovers(const std::string& target) {
  DIR* dir = ::opendir(".");
  if (!dir) return;
  std::vector<std::string> leftovers;
  while (dirent* e = ::readdir(dir)) {
    struct stat st {};
    if (is_leftover_of(e->d_name, target) && ::lstat(e->d_name, &st) == 0 && S_ISREG(st.st_mode))
      leftovers.emplace_back(e->d_name);
  }
  ::closedir(dir);
  for (const std::string& name : leftovers) ::unlink(name.c_str());
}

// An open GameFile's handle is a descriptor here.
int descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

// Puts the data written to `fd` (file `name`) on the disk; false, with `*e` the reason,
// when it may not be there. A descriptor that cannot be flushed (EINVAL: no disk behind
// it) has nothing to wait for.
bool flush(int fd, const std::string& name, int* e) {
  hooks::did(FileEvent::kFlush, name);
  if (hooks::flushes_fail()) {
    *e = EIO;
    return false;
  }
  if (::fsync(fd) == 0 || errno == EINVAL) return true;
  *e = errno;
  return false;
}

// Closes `fd` (file `name`); false, with `*e` the reason, when the system reports an error.
bool close_file(int fd, const std::string& name, int* e) {
  hooks::did(FileEvent::kClose, name);
  if (::close(fd) == 0) return true;
  *e = errno;
  return false;
}

// The directory part of a name of the current directory: always ".". A new entry there
// is only safe once the directory itself is flushed; a failure changes nothing for the
// file, which is whole either way.
void sync_directory() {
  int dfd = ::open(".", O_RDONLY | O_DIRECTORY);
  if (dfd < 0) return;
  int ignored = 0;
  flush(dfd, ".", &ignored);
  ::close(dfd);
}

}  // namespace

std::optional<std::string> find(std::string_view name) {
  if (!is_plain_name(name)) return std::nullopt;
  // The game's files are named as DOS wrote them: that one look-up usually finds them,
  // and only a name in other letters costs a scan of the directory.
  for (std::string direct : {dos_name(name), std::string(name)})
    if (is_regular(direct.c_str())) return direct;
  DIR* dir = ::opendir(".");
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = ::readdir(dir)) {
    if (same_name(e->d_name, name) && is_regular(e->d_name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::string why_not_found(std::string_view name) {
  std::string why = reason(ENOENT);
  DIR* dir = ::opendir(".");
  if (!dir) return why;
  while (dirent* e = ::readdir(dir)) {
    struct stat st {};
    if (!same_name(e->d_name, name) || ::stat(e->d_name, &st) != 0) continue;
    why = S_ISDIR(st.st_mode) ? reason(EISDIR) : std::string(kNotOrdinary);
    if (std::string_view(e->d_name) == name) break;  // the exact name has the last word
  }
  ::closedir(dir);
  return why;
}

std::vector<std::string> list(std::string_view suffix) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(".");
  if (!dir) return names;
  while (dirent* e = ::readdir(dir)) {
    std::string_view n = e->d_name;
    if (n.empty() || n[0] == '.' || n.size() < suffix.size()) continue;
    if (!same_name(n.substr(n.size() - suffix.size()), suffix)) continue;
    if (is_regular(e->d_name)) names.emplace_back(n);
  }
  ::closedir(dir);
  sort_names(names);
  return names;
}

bool GameFile::open(const std::string& name, bool writable, std::string* err) {
  close(nullptr);
  // Not blocking on the open: a pipe or a device under a game file's name must not hang us.
  int flags = (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = -1;
#ifdef O_NOATIME
  // A file only read keeps even its time of last access, where the system lets its
  // owner ask for that; a report then leaves every time stamp as it found it.
  if (!writable) fd = ::open(name.c_str(), flags | O_NOATIME);
#endif
  if (fd < 0) fd = ::open(name.c_str(), flags);
  if (fd < 0) {
    set(err, reason(errno));
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    set(err, S_ISDIR(st.st_mode) ? reason(EISDIR) : std::string(kNotOrdinary));
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  handle_ = fd;
  name_ = name;
  return true;
}

std::optional<std::uint64_t> GameFile::size(std::string* err) const {
  struct stat st {};
  if (!is_open() || ::fstat(descriptor(handle_), &st) != 0) {
    set(err, reason(!is_open() ? EBADF : errno));
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(st.st_size);
}

bool GameFile::write_block(std::uint64_t offset, std::span<const std::uint8_t> data, std::string* err) {
  if (!is_open()) {
    set(err, "the file is not open");
    return false;
  }
  std::size_t done = 0;
  while (done < data.size()) {
    if (!write_allowed()) {
      set(err, reason(errno));
      return false;
    }
    ssize_t n =
        ::pwrite(descriptor(handle_), data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      set(err, reason(errno));
      return false;
    }
    done += static_cast<std::size_t>(n);
    dirty_ = true;
  }
  return true;
}

bool GameFile::read_block(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t* got, std::string* err) const {
  *got = 0;
  if (!is_open()) {
    set(err, "the file is not open");
    return false;
  }
  while (*got < out.size()) {
    ssize_t n = ::pread(descriptor(handle_), out.data() + *got, out.size() - *got, static_cast<off_t>(offset + *got));
    if (n < 0) {
      if (errno == EINTR) continue;
      set(err, reason(errno));
      return false;
    }
    if (n == 0) break;
    *got += static_cast<std::size_t>(n);
  }
  return true;
}

bool GameFile::close(std::string* err) {
  if (!is_open()) return true;
  // Written bytes are flushed to the disk before the file is let go.
  int e = 0;
  bool ok = !dirty_ || flush(descriptor(handle_), name_, &e);
  int close_error = 0;
  if (!close_file(descriptor(handle_), name_, &close_error) && ok) {
    ok = false;
    e = close_error;
  }
  handle_ = kClosed;
  dirty_ = false;
  if (!ok) set(err, reason(e));
  return ok;
}

namespace {

// The new file takes `name`: over what is there, or only where nothing is. Hard links
// make the second atomic; a file system without them (FAT, as DOS games often sit on)
// gets the rename, after one more look that nothing has come.
bool put_in_place(const char* temp, const std::string& name, Replace replace, std::string* err) {
  if (replace == Replace::kYes) {
    if (::rename(temp, name.c_str()) == 0) return true;
    set(err, directory_reason(errno));
    return false;
  }
  if (::link(temp, name.c_str()) == 0) {
    ::unlink(temp);
    return true;
  }
  int e = errno;
  struct stat st {};
  if (e == EEXIST || ::lstat(name.c_str(), &st) == 0) {
    set(err, std::string(kAlreadyThere));
    return false;
  }
  if (e != EPERM && e != ENOTSUP && e != ENOSYS) {
    set(err, directory_reason(e));
    return false;
  }
  if (::rename(temp, name.c_str()) == 0) return true;
  set(err, directory_reason(errno));
  return false;
}

}  // namespace

bool write_atomic(const std::string& name, std::span<const std::uint8_t> data, std::string* err, Replace replace) {
  if (!is_plain_name(name)) {
    set(err, "not a name of this directory");
    return false;
  }
  struct stat old {};
  // A new file gets the usual mode less the user's umask; a replaced one keeps its own.
  mode_t mask = ::umask(0);
  ::umask(mask);
  mode_t mode = 0666 & ~mask;
  if (::stat(name.c_str(), &old) == 0) {
    if (replace == Replace::kNo) {
      set(err, S_ISDIR(old.st_mode) ? reason(EISDIR) : std::string(kAlreadyThere));
      return false;
    }
    if (!S_ISREG(old.st_mode)) {
      set(err, S_ISDIR(old.st_mode) ? reason(EISDIR) : std::string(kNotOrdinary));
      return false;
    }
    mode = old.st_mode & 07777;
  }
  remove_leftovers(name);
  std::string temp = temporary_prefix(name) + "XXXXXX";
  std::vector<char> path(temp.begin(), temp.end());
  path.push_back('\0');
  int fd = ::mkstemp(path.data());
  if (fd < 0) {
    set(err, directory_reason(errno));
    return false;
  }
  bool ok = write_fully(fd, data.data(), data.size(), err);
  if (ok && ::fchmod(fd, mode) != 0) {
    set(err, reason(errno));
    ok = false;
  }
  // The data is on the disk before the name points at it: a crash then leaves the old
  // file or the whole new one, never the name over a file not yet written.
  int e = 0;
  if (ok && !flush(fd, path.data(), &e)) {
    set(err, reason(e));
    ok = false;
  }
  if (!close_file(fd, path.data(), &e) && ok) {
    set(err, reason(e));
    ok = false;
  }
  if (ok) ok = put_in_place(path.data(), name, replace, err);
  if (!ok) {
    ::unlink(path.data());
    return false;
  }
  hooks::did(FileEvent::kRename, name);
  sync_directory();
  return true;
}

}  // namespace kestrane::files
