#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "files/system_files.h"

namespace kestrane::files::sys {

namespace {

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

// The reason for the call that just failed.
bool failed(std::string* why) {
  if (why) *why = reason(errno);
  return false;
}

Kind kind_of(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return Kind::kFile;
  return S_ISDIR(st.st_mode) ? Kind::kDirectory : Kind::kOther;
}

// An open file's handle is a descriptor here.
int descriptor(Handle h) { return static_cast<int>(h); }

}  // namespace

bool names_keep_their_case() { return true; }

std::vector<Entry> list_directory(std::string_view) {
  // Every entry: the directory is read once whatever is looked for, and the caller picks.
  std::vector<Entry> entries;
  DIR* dir = ::opendir(".");
  if (!dir) return entries;
  while (dirent* e = ::readdir(dir)) entries.push_back({e->d_name});
  ::closedir(dir);
  return entries;
}

Kind kind_of(const Entry& entry) {
  struct stat st {};
  return ::lstat(entry.name.c_str(), &st) == 0 ? kind_of(st) : Kind::kMissing;
}

Kind kind_of(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 ? kind_of(st) : Kind::kMissing;
}

bool is_hidden(const Entry&) { return false; }

bool open_file(const std::string& name, bool writable, Handle* h, std::string* why) {
  // Not blocking on the open: a pipe or a device under a game file's name must not hang us.
  int flags = (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = -1;
#ifdef O_NOATIME
  // A file only read keeps even its time of last access, where the system lets its
  // owner ask for that; a report then leaves every time stamp as it found it.
  if (!writable) fd = ::open(name.c_str(), flags | O_NOATIME);
#endif
  if (fd < 0) fd = ::open(name.c_str(), flags);
  if (fd < 0) return failed(why);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (why) *why = S_ISDIR(st.st_mode) ? reason(EISDIR) : std::string(kNotOrdinary);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  *h = fd;
  return true;
}

std::optional<std::uint64_t> file_size(Handle h, std::string* why) {
  struct stat st {};
  if (::fstat(descriptor(h), &st) != 0) {
    failed(why);
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(st.st_size);
}

bool read_at(Handle h, std::uint64_t offset, std::span<std::uint8_t> out, std::size_t* got, std::string* why) {
  *got = 0;
  while (*got < out.size()) {
    ssize_t n = ::pread(descriptor(h), out.data() + *got, out.size() - *got, static_cast<off_t>(offset + *got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(why);
    }
    if (n == 0) break;
    *got += static_cast<std::size_t>(n);
  }
  return true;
}

bool write_at(Handle h, std::uint64_t offset, std::span<const std::uint8_t> data, std::string* why) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::pwrite(descriptor(h), data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(why);
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool flush_file(Handle h, std::string* why) {
  // A descriptor that cannot be flushed (EINVAL: no disk behind it) has nothing to wait for.
  if (::fsync(descriptor(h)) == 0 || errno == EINVAL) return true;
  return failed(why);
}

bool close_file(Handle h, std::string* why) { return ::close(descriptor(h)) == 0 || failed(why); }

bool marked_read_only(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool make_temporary(const std::string& target, Handle* h, std::string* temp, std::string* why) {
  // A new file gets the usual mode less the user's umask; a replaced one keeps its own.
  mode_t mask = ::umask(0);
  ::umask(mask);
  mode_t mode = 0666 & ~mask;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
  std::string pattern = temporary_prefix(target) + "XXXXXX";
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  int fd = ::mkstemp(path.data());
  if (fd < 0) return failed(why);
  if (::fchmod(fd, mode) != 0) {
    failed(why);
    ::close(fd);
    ::unlink(path.data());
    return false;
  }
  *h = fd;
  *temp = path.data();
  return true;
}

bool replace_with(const std::string& temp, const std::string& name, Replace replace, std::string* why) {
  auto refused = [&](int e) {
    if (why) *why = in_directory(reason(e));
    return false;
  };
  if (replace == Replace::kYes) return ::rename(temp.c_str(), name.c_str()) == 0 || refused(errno);
  // Only where nothing is: hard links make that atomic; a file system without them (FAT,
  // as DOS games often sit on) gets the rename, after one more look that nothing has come.
  if (::link(temp.c_str(), name.c_str()) == 0) {
    ::unlink(temp.c_str());
    return true;
  }
  int e = errno;
  struct stat st {};
  if (e == EEXIST || ::lstat(name.c_str(), &st) == 0) {
    if (why) *why = std::string(kAlreadyThere);
    return false;
  }
  if (e != EPERM && e != ENOTSUP && e != ENOSYS) return refused(e);
  return ::rename(temp.c_str(), name.c_str()) == 0 || refused(errno);
}

void remove_file(const std::string& name) { ::unlink(name.c_str()); }

void flush_directory() {
  // A failure changes nothing for the file, which is whole either way.
  int dfd = ::open(".", O_RDONLY | O_DIRECTORY);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

}  // namespace kestrane::files::sys
