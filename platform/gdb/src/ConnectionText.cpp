#include "ConnectionText.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gdb/DataSource.h"
#include "win/Text.h"

namespace gdb {

std::string TrimEntry(const std::string& text) {
  size_t start = text.find_first_not_of(" \t\r\n\"");
  size_t end = text.find_last_not_of(" \t\r\n\"");
  return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

std::vector<std::pair<std::string, std::string>> ConnectionEntries(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> entries;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(";\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string entry = TrimEntry(text.substr(at, end - at));
    at = end + 1;
    size_t eq = entry.find('=');
    if (entry.empty() || entry[0] == '[' || eq == std::string::npos) continue;
    entries.emplace_back(TrimEntry(entry.substr(0, eq)), TrimEntry(entry.substr(eq + 1)));
  }
  return entries;
}

std::string ValueOfKey(const std::string& text, const std::string& key) {
  for (const auto& [name, value] : ConnectionEntries(text))
    if (win::EqualsNoCase(name, key)) return value;
  return {};
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return win::ToUtf8(units);
  }
  return bytes;
}

std::string ConnectionTextWithoutPassword(const std::string& text) {
  if (text.find('=') == std::string::npos) return text;
  std::string kept;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find_first_of(";\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string entry = text.substr(at, end - at);
    size_t eq = entry.find('=');
    std::string key = win::ToLower(TrimEntry(entry.substr(0, eq == std::string::npos ? 0 : eq)));
    bool secret =
        eq != std::string::npos &&
        (key == "pwd" || (key.size() >= 8 && key.compare(key.size() - 8, 8, "password") == 0));
    if (!secret) kept += text.substr(at, end - at) + (end < text.size() ? text.substr(end, 1) : "");
    at = end + 1;
  }
  return kept;
}

bool IsConnectionFile(const std::string& path) {
  std::string extension = win::ToLower(std::filesystem::path(path).extension().string());
  std::error_code ec;
  return (extension == ".sde" || extension == ".odc") && std::filesystem::is_regular_file(path, ec);
}

}  // namespace gdb
