// The per-user settings of the style gallery: the default style folder and the referenced style
// files, kept in the current user's registry.
#pragma once

#include <string>
#include <vector>

namespace display {

// Ends with "/".
std::string DefaultStyleFolder();
std::vector<std::string> ReferencedStyleFiles();
void SetReferencedStyleFiles(const std::vector<std::string>& paths);
// A path as given, or for a bare file name the referenced file of that name, else the file of
// that name in the default style folder.
std::string ResolveStylePath(const std::string& path);

}  // namespace display
