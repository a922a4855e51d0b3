// FileToOpen: whether a name given as a file to open (a geodatabase, a project, a style file) is
// one, and the one way to open such a file for reading. A link that leads nowhere (its target
// gone, or on a share that is not mounted) would be made anew or looked for again and again, a
// FIFO holds a reader until someone writes to it, and a device such as /dev/zero never ends:
// each is refused with the reason instead.
#pragma once

#include <sys/types.h>

#include <string>

namespace win {

// Why `path` is no file to open, in words: "it is a link to '<target>', which leads nowhere",
// "it is a FIFO, not a file", "it is a folder", "it is a device, not a file", "it is no regular
// file"; "" for a regular file, a link to one, or nothing there at all (which a maker may make).
std::string NoFileToOpen(const std::string& path);

// A file a person named, opened for reading without ever waiting on what is there: the opening
// does not block, the opened descriptor itself is checked to be a regular file (so nothing can
// be swapped in between), and only then do its reads block as usual. Closed with the object.
class FileToRead {
 public:
  explicit FileToRead(const std::string& path);
  ~FileToRead();
  FileToRead(const FileToRead&) = delete;
  FileToRead& operator=(const FileToRead&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Whether nothing at all is at the name (not even a link), which a caller may take as empty.
  bool Missing() const { return missing_; }
  int Descriptor() const { return fd_; }
  // Why the file is not open or could not be read, in the words of NoFileToOpen or the system's
  // ("No such file or directory"); "" while all is well.
  const std::string& Refusal() const { return refusal_; }
  // The same as an errno (EINVAL for what is no regular file); 0 while all is well.
  int Error() const { return error_; }
  // Reads up to `size` bytes into `into`: how many, 0 at the end; -1, with Refusal() set, when it
  // cannot. A read a signal interrupted is made again.
  ssize_t Read(char* into, size_t size);
  // Appends the rest of the file's bytes to `bytes`; false, with Refusal() set, when it cannot.
  bool ReadAll(std::string& bytes);
  // Gives the open descriptor to the caller, who closes it; -1 when none is open.
  int Release();

 private:
  int fd_ = -1;
  bool missing_ = false;
  int error_ = 0;
  std::string refusal_;
};

// The whole of the file at `path` into `bytes`: "", or why it could not be read.
std::string ReadFileToOpen(const std::string& path, std::string& bytes);

}  // namespace win
