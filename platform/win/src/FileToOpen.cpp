#include "win/FileToOpen.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace win {

std::string NoFileToOpen(const std::string& path) {
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) return {};  // nothing there, or the opening says why
  struct stat target = named;
  if (S_ISLNK(named.st_mode) && ::stat(path.c_str(), &target) != 0) {
    const int err = errno;
    std::error_code unread;
    const std::string link =
        "it is a link to '" + std::filesystem::read_symlink(path, unread).string() + "', which ";
    if (err == ENOENT || err == ENOTDIR) return link + "leads nowhere";
    return link + "cannot be reached: " + std::strerror(err);
  }
  if (S_ISREG(target.st_mode)) return {};
  if (S_ISDIR(target.st_mode)) return "it is a folder";
  if (S_ISFIFO(target.st_mode)) return "it is a FIFO, not a file";
  return "it is no regular file";
}

}  // namespace win
