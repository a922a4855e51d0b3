/*
 * Opens regular files for reading and puts into words why anything else is refused. NoFileToOpen
 * judges a path without opening it, while FileToRead opens first and then judges the descriptor it
 * holds, so the thing checked is the thing read. After construction either the descriptor is valid
 * or the error and refusal text are set; a failed Read sets them too.
 */
#include "win/FileToOpen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace win {
namespace {

// Why a thing of `mode` is no file to open; "" for a regular file.
std::string NoFileOfMode(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  return "it is no regular file";
}

// Why the link at `path` cannot be followed (`err` of following it).
std::string UnreachableLink(const std::string& path, int err) {
  std::error_code unread;
  // Reading the link may itself fail; the error code overload then yields an empty path instead of
  // throwing.
  const std::string link =
      "it is a link to '" + std::filesystem::read_symlink(path, unread).string() + "', which ";
  if (err == ENOENT || err == ENOTDIR) return link + "leads nowhere";
  return link + "cannot be reached: " + std::strerror(err);
}

}  // namespace

std::string NoFileToOpen(const std::string& path) {
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) return {};  // nothing there, or the opening says why
  struct stat target = named;
  if (S_ISLNK(named.st_mode) && ::stat(path.c_str(), &target) != 0)
    return UnreachableLink(path, errno);
  return NoFileOfMode(target.st_mode);
}

FileToRead::FileToRead(const std::string& path) {
  // O_NONBLOCK keeps the opening of a FIFO without a writer from waiting; the flag is taken off
  // again once the descriptor proves to be a regular file.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    struct stat named {};
    const bool there = ::lstat(path.c_str(), &named) == 0;
    // A dangling link also gives ENOENT, but the link itself is there, so it does not count as
    // missing.
    missing_ = error_ == ENOENT && !there;
    const bool link = there && S_ISLNK(named.st_mode);
    refusal_ = link && error_ != EACCES ? UnreachableLink(path, error_) : std::strerror(error_);
    return;
  }
  struct stat held {};
  if (::fstat(fd_, &held) != 0) {
    error_ = errno;
  } else if (refusal_ = NoFileOfMode(held.st_mode); !refusal_.empty()) {
    error_ = EINVAL;
  } else if (::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0) {
    error_ = errno;
  }
  if (error_ == 0) return;
  if (refusal_.empty()) refusal_ = std::strerror(error_);
  ::close(fd_);
  fd_ = -1;
}

FileToRead::~FileToRead() {
  if (fd_ >= 0) ::close(fd_);
}

ssize_t FileToRead::Read(char* into, size_t size) {
  if (fd_ < 0) return -1;
  ssize_t n;
  while ((n = ::read(fd_, into, size)) < 0 && errno == EINTR) {
  }
  if (n < 0) {
    error_ = errno;
    refusal_ = std::strerror(error_);
  }
  return n;
}

bool FileToRead::ReadAll(std::string& bytes) {
  char buffer[1 << 16];
  // Bytes read before a failure stay appended.
  for (ssize_t n; (n = Read(buffer, sizeof buffer)) != 0;) {
    if (n < 0) return false;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// Hands the descriptor to the caller, who must close it; the destructor then leaves it alone.
int FileToRead::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

std::string ReadFileToOpen(const std::string& path, std::string& bytes) {
  FileToRead file(path);
  // The result can be ignored because a failure is also kept as the refusal text.
  file.ReadAll(bytes);
  return file.Refusal();
}

}  // namespace win
