#include "win/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "WholeWrite.h"

namespace win {
namespace {

// Opens `path` for writing with `flags` (no O_TRUNC: a refused file keeps its bytes) as the
// user's own file: the descriptor, or -errno.
int OpenOwn(const std::string& path, int flags) {
  // O_NONBLOCK: a FIFO planted there does not hold the opening until someone reads it; a
  // regular file's writes take no notice of it.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | flags, 0666);
  if (fd < 0) return -errno;
  struct stat status {};
  const int err = ::fstat(fd, &status) != 0      ? errno
                  : !S_ISREG(status.st_mode)     ? EINVAL
                  : status.st_uid != ::geteuid() ? EPERM
                  : status.st_nlink != 1         ? EMLINK
                                                 : 0;
  if (err == 0) return fd;
  ::close(fd);
  return -err;
}

int Closed(int fd, int err) {
  return ::close(fd) != 0 && err == 0 ? errno : err;
}

}  // namespace

int EmptyOwnFile(const std::string& path) {
  const int fd = OpenOwn(path, 0);
  if (fd < 0) return -fd;
  return Closed(fd, ::ftruncate(fd, 0) == 0 ? 0 : errno);
}

int AppendToOwnFile(const std::string& path, std::string_view text) {
  const int fd = OpenOwn(path, O_APPEND);
  if (fd < 0) return -fd;
  return Closed(fd, WriteWhole(fd, text));
}

bool RefusedAsNotOwn(int err) {
  return err == ELOOP || err == EPERM || err == EMLINK || err == EINVAL || err == ENXIO;
}

std::string OwnFileRefusal(const std::string& path, int err) {
  switch (err) {
    case ELOOP:
      return path + " is a link, left as it is";
    case EPERM:
      return path + " is another user's file, left as it is";
    case EMLINK:
      return path + " has other names too, left as it is";
    case EINVAL:
    case ENXIO:  // a FIFO nobody reads
      return path + " is no regular file, left as it is";
    default:
      return "cannot write " + path + ": " + std::strerror(err);
  }
}

}  // namespace win
