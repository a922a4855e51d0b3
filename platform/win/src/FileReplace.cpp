// FileReplace: an exclusive temporary file beside the real target, renamed over it; where the
// new file could not take the old one's owner, the old text kept beside it and the file
// overwritten in place.
#include "win/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "WholeWrite.h"

namespace win {
namespace {

// The file a symlink leads to; `path` itself when it does not exist yet.
int RealTarget(const std::string& path, std::string* target) {
  std::vector<char> resolved(PATH_MAX + 1);
  if (::realpath(path.c_str(), resolved.data())) {
    *target = resolved.data();
    return 0;
  }
  if (errno != ENOENT) return errno;
  *target = path;
  return 0;
}

int ReadAll(int fd, std::string* text) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return 0;
    if (n < 0 && errno != EINTR) return errno;
    if (n > 0) text->append(buffer, static_cast<size_t>(n));
  }
}

// The file's content from its start made `text`, flushed when asked.
int OverwriteFrom(int fd, std::string_view text, bool sync) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return errno;
  if (int err = WriteWhole(fd, text); err != 0) return err;
  if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0) return errno;
  return sync && ::fsync(fd) != 0 ? errno : 0;
}

// The replaced file's owner and mode on the new one: EPERM where the user may not give it them.
int KeepOwnerAndMode(int fd, const struct stat& old) {
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0)
    return errno;
  return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

int SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return err;
}

// Overwrites `target` in place, its former text first written and flushed to `copy` (open as
// `copyFd`): a failure midway puts the former text back, and where even that fails the copy stays.
int ReplaceInPlace(const std::string& target, const struct stat& old, std::string_view text,
                   bool sync, int copyFd, const std::string& copy, std::string* keptCopy) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    const int err = errno;
    ::unlink(copy.c_str());
    return err;
  }
  struct stat opened {};
  std::string former;
  int err = ::fstat(fd, &opened) != 0 ? errno : 0;
  if (err == 0 && (opened.st_dev != old.st_dev || opened.st_ino != old.st_ino)) err = EAGAIN;
  if (err == 0) err = ReadAll(fd, &former);
  if (err == 0) err = WriteWhole(copyFd, former);
  if (err == 0 && ::fsync(copyFd) != 0) err = errno;
  bool intact = true;  // the file holds its former text or the new one whole
  if (err == 0) {
    err = OverwriteFrom(fd, text, sync);
    intact = err == 0 || OverwriteFrom(fd, former, true) == 0;
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (intact)
    ::unlink(copy.c_str());
  else if (keptCopy)
    *keptCopy = copy;
  return err;
}

}  // namespace

int ReplaceFileWhole(const std::string& path, std::string_view text, bool sync,
                     std::string* keptCopy) {
  std::string target;
  if (int err = RealTarget(path, &target); err != 0) return err;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists && !S_ISREG(old.st_mode)) return EINVAL;
  // The file's own permission decides, not the folder's, which would let a rename through.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string temp = target + ".new.XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // O_EXCL, mode 0600
  if (fd < 0) return errno;
  int err = exists ? KeepOwnerAndMode(fd, old) : 0;
  if (err == EPERM) {
    // Another user's file the user may write: a new file would be the user's own.
    err = ReplaceInPlace(target, old, text, sync, fd, temp, keptCopy);
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
  }
  if (err == 0) err = WriteWhole(fd, text);
  if (err == 0 && sync && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && std::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return err;
  }
  return sync ? SyncFolder(folder) : 0;
}

}  // namespace win
