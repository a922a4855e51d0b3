/*
 * Creates files only where nothing stands yet, and removes a new file again when writing or
 * closing it fails. OpenNewFile gives a descriptor or a negative errno; the functions built on it
 * give 0 or a positive errno, which NewFileRefusal puts into words.
 */
#include "win/NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "WholeWrite.h"

namespace win {

std::string PresentAlready(const std::string& path) {
  // lstat looks at a link itself, so a dangling one counts as present.
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return {};
  return path + (S_ISLNK(status.st_mode) ? " exists already, as a link" : " exists already");
}

int OpenNewFile(const std::string& path) {
  // O_EXCL refuses a link too, dangling or not, and a FIFO, which is never waited on.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  return fd < 0 ? -errno : fd;
}

int MakeNewFile(const std::string& path) {
  const int fd = OpenNewFile(path);
  if (fd < 0) return -fd;
  if (::close(fd) == 0) return 0;
  // Saved first, since unlink may change errno.
  const int err = errno;
  ::unlink(path.c_str());
  return err;
}

int WriteNewFile(const std::string& path, std::string_view text) {
  const int fd = OpenNewFile(path);
  if (fd < 0) return -fd;
  int err = WriteWhole(fd, text);
  // A write error takes precedence over a later one from close.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) ::unlink(path.c_str());
  return err;
}

std::string NewFileRefusal(const std::string& path, int err) {
  if (err == EEXIST) return path + " exists already";
  return "cannot write " + path + ": " + std::strerror(err);
}

}  // namespace win
