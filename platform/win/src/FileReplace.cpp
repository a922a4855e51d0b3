// FileReplace: an exclusive temporary file beside the real target, renamed over it.
#include "win/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

int WriteAll(int fd, std::string_view text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno != EINTR) return errno;
    if (n > 0) done += static_cast<size_t>(n);
  }
  return 0;
}

// The replaced file's owner and mode on the new one.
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

}  // namespace

int ReplaceFileWhole(const std::string& path, std::string_view text, bool sync) {
  std::string target;
  if (int err = RealTarget(path, &target); err != 0) return err;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists && !S_ISREG(old.st_mode)) return EINVAL;
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string temp = target + ".new.XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // O_EXCL, mode 0600
  if (fd < 0) return errno;
  int err = exists ? KeepOwnerAndMode(fd, old) : 0;
  if (err == 0) err = WriteAll(fd, text);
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
