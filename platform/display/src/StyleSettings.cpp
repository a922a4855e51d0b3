/*
 * Keeps two style settings under one registry key of the current user and turns style names into
 * paths with them. The setters create the key; the getters open it and fall back to the Styles
 * folder beside the program, or to an empty list. ResolveStylePath joins both, searching the
 * referenced files first and the default folder last.
 */
#include "StyleSettings.h"

#include <filesystem>

#include "display/StyleGallery.h"
#include "win/Registry.h"
#include "win/RegistryKey.h"

namespace display {
namespace {

constexpr const char* kStyleSettingsKey = "Software\\Corvane\\Display\\StyleGallery";
constexpr const char* kStyleFolderValue = "DefaultStyleFolder";
constexpr const char* kReferencesValue = "References";

std::string WithSeparator(std::string folder) {
  // An empty folder stays empty, since a lone slash would name the root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

void SetDefaultStyleFolder(const std::string& folder) {
  win::RegistryKey::Create(win::HKEY_CURRENT_USER, kStyleSettingsKey)
      .SetString(kStyleFolderValue, folder);
}

std::string DefaultStyleFolder() {
  const win::RegistryKey key = win::RegistryKey::Open(win::HKEY_CURRENT_USER, kStyleSettingsKey);
  if (std::optional<std::string> folder = key.GetString(kStyleFolderValue);
      folder && !folder->empty())
    return WithSeparator(*folder);
  // With an error_code the call does not throw; when the link cannot be read, program is empty and
  // the result is the relative folder "Styles/".
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return WithSeparator((program.parent_path() / "Styles").string());
}

std::vector<std::string> ReferencedStyleFiles() {
  std::vector<std::string> paths;
  const win::RegistryKey key = win::RegistryKey::Open(win::HKEY_CURRENT_USER, kStyleSettingsKey);
  const std::optional<win::RegistryKey::Value> value = key.GetValue(kReferencesValue);
  if (!value || value->type != win::REG_MULTI_SZ) return paths;
  size_t start = 0;
  while (start < value->bytes.size()) {
    size_t end = value->bytes.find('\0', start);
    if (end == std::string::npos) end = value->bytes.size();
    // Empty pieces are dropped, among them the one before the extra null that closes the list.
    if (end > start) paths.push_back(value->bytes.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

void SetReferencedStyleFiles(const std::vector<std::string>& paths) {
  std::string bytes;
  for (const std::string& path : paths) bytes += path + '\0';
  win::RegistryKey::Create(win::HKEY_CURRENT_USER, kStyleSettingsKey)
      .SetValue(kReferencesValue, win::REG_MULTI_SZ, bytes + '\0');
}

std::string ResolveStylePath(const std::string& path) {
  if (path.find('/') != std::string::npos) return path;
  // The first match wins, so the list's order decides between references that share a file name.
  for (const std::string& referenced : ReferencedStyleFiles())
    if (std::filesystem::path(referenced).filename() == path) return referenced;
  return DefaultStyleFolder() + path;
}

}  // namespace display
