// FileSystemPath: the parts of a file path, and the long form of a path, as the module names
// its satellite resource library.
#pragma once

#include <string>

namespace quenta {

// The long form of `shortPath` in `longPath`; false (and "" in `longPath`) for an empty path.
// Paths here have no short 8.3 forms, so the long form is the path itself.
bool QwConvertShort2LongNames(const std::string& shortPath, std::string& longPath);

class FileSystemPath {
 public:
  explicit FileSystemPath(std::string path) : path_(std::move(path)) {}
  // The file-name part: what follows the last "\" or "/" (the whole path without one).
  std::string GetFile() const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace quenta
