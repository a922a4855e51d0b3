#include "GeodatabaseFileHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "win/FileToOpen.h"

namespace hosts {
namespace {

int FlockRetried(int fd, int operation) {
  int rc = 0;
  while ((rc = ::flock(fd, operation)) != 0 && errno == EINTR) {
  }
  return rc;
}

// Whether `fd` is still the file at `path`: a maker may have removed it while this waited.
bool StillAtPath(int fd, const std::string& path) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

GeodatabaseFileHold::GeodatabaseFileHold(std::string path) : path_(std::move(path)) {
  // A file removed between the attempts (its maker failed) is made anew; the loop ends
  // because each round either makes the file, finds one in place, or finds a name that no
  // round would change (a link leading nowhere, a FIFO), which is refused.
  for (;;) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ >= 0) {
      made_ = true;
      if (FlockRetried(fd_, LOCK_EX) == 0) return;
      ::unlink(path_.c_str());
    } else if (errno == EEXIST) {
      win::FileToRead existing(path_);
      if (existing.Missing()) continue;
      fd_ = existing.Release();
      errno = existing.Error();
      if (fd_ >= 0 && FlockRetried(fd_, LOCK_SH) == 0) {
        if (StillAtPath(fd_, path_)) return;
        ::close(fd_);
        continue;
      }
    }
    const int error = errno;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    throw std::system_error(error, std::generic_category(), path_);
  }
}

GeodatabaseFileHold::~GeodatabaseFileHold() {
  if (fd_ >= 0) ::close(fd_);
}

void GeodatabaseFileHold::Share() {
  FlockRetried(fd_, LOCK_SH);
}

bool GeodatabaseFileHold::RemoveMade() {
  if (!made_ || FlockRetried(fd_, LOCK_EX | LOCK_NB) != 0) return false;
  ::unlink(path_.c_str());
  return true;
}

}  // namespace hosts
