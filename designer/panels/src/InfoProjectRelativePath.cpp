// InfoProject: a chosen folder as a path from the current directory. Folders are compared whole
// and exactly (letter case counts, as for the first character), so that C:\data\projects seen
// from C:\data\proj climbs out of proj instead of ending inside its name; "\" and "/" both
// separate folders.
#include <string>
#include <string_view>
#include <vector>

#include "panels/InfoProject.h"
#include "win/CurrentDirectory.h"

namespace designer {
namespace {

bool IsFolderSeparator(char c) {
  return c == '\\' || c == '/';
}

struct PathFolder {
  std::string_view name;
  // Where the name starts in the path.
  size_t start = 0;
};

// The folders of a path; the first may be empty (a path from the root, "/home"), no other is.
std::vector<PathFolder> FoldersOf(std::string_view path) {
  std::vector<PathFolder> folders;
  size_t start = 0;
  while (true) {
    size_t end = start;
    while (end < path.size() && !IsFolderSeparator(path[end])) ++end;
    if (end > start || folders.empty()) folders.push_back({path.substr(start, end - start), start});
    if (end == path.size()) break;
    start = end + 1;
  }
  return folders;
}

// The separator the path itself uses first, "\" when it has none.
char SeparatorOf(std::string_view path) {
  for (char c : path) {
    if (IsFolderSeparator(c)) return c;
  }
  return '\\';
}

}  // namespace

std::string InfoProject::MakeRelativePath(const std::string& path) {
  const std::string current = win::GetCurrentDirectory();
  if (current.empty() || path.empty() || current.front() != path.front()) return path;

  const std::vector<PathFolder> from = FoldersOf(current);
  const std::vector<PathFolder> to = FoldersOf(path);
  size_t shared = 0;
  while (shared < from.size() && shared < to.size() && from[shared].name == to[shared].name)
    ++shared;
  // Another first folder (C: against C:x): no way from here.
  if (shared == 0) return path;

  const std::string rest = shared < to.size() ? path.substr(to[shared].start) : std::string();
  const char separator = SeparatorOf(path);
  std::string relative;
  if (shared == from.size()) {
    relative = ".";
    if (!rest.empty()) relative += separator;
  } else {
    for (size_t up = shared; up < from.size(); ++up) {
      relative += "..";
      relative += separator;
    }
  }
  return relative + rest;
}

}  // namespace designer
