// LibraryFolder: where a project's symbol library is kept, the folder of its dataset file.
#pragma once

#include <optional>
#include <string>

namespace schematic {

// The folder of a project's path: everything before its last separator of either kind; none for
// a path without one (a dataset on a server).
inline std::optional<std::string> LibraryFolderOf(const std::string& projectPath) {
  const size_t last = projectPath.find_last_of("\\/");
  if (last == std::string::npos) return std::nullopt;
  return projectPath.substr(0, last);
}

}  // namespace schematic
