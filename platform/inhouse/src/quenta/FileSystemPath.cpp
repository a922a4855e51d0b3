/*
 * Hands a nonempty short path back unchanged, and takes a file name from behind the last slash of
 * either kind.
 */
#include "quenta/FileSystemPath.h"

namespace quenta {

bool QwConvertShort2LongNames(const std::string& shortPath, std::string& longPath) {
  longPath = shortPath;
  return !shortPath.empty();
}

std::string FileSystemPath::GetFile() const {
  const size_t separator = path_.find_last_of("\\/");
  return separator == std::string::npos ? path_ : path_.substr(separator + 1);
}

}  // namespace quenta
