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

namespace {

bool AtLineStart(const std::string& text, size_t at) {
  return at == 0 || text[at - 1] == '\r' || text[at - 1] == '\n';
}

// A quoted value starting at the quote `at`: the text up to the closing quote, doubled quotes
// read as one; `at` is left after the closing quote.
std::string QuotedValue(const std::string& text, size_t& at) {
  const char quote = text[at++];
  std::string value;
  while (at < text.size()) {
    if (text[at] == quote) {
      if (at + 1 < text.size() && text[at + 1] == quote) {
        value += quote;
        at += 2;
        continue;
      }
      ++at;
      break;
    }
    value += text[at++];
  }
  return value;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ConnectionEntries(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> entries;
  size_t at = 0;
  while (at < text.size()) {
    if (AtLineStart(text, at)) {
      size_t first = text.find_first_not_of(" \t", at);
      if (first != std::string::npos && (text[first] == '[' || text[first] == ';')) {
        size_t lineEnd = text.find_first_of("\r\n", first);
        at = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        continue;
      }
    }
    size_t keyEnd = text.find_first_of("=;\r\n", at);
    if (keyEnd == std::string::npos || text[keyEnd] != '=') {
      at = keyEnd == std::string::npos ? text.size() : keyEnd + 1;
      continue;
    }
    std::string key = TrimEntry(text.substr(at, keyEnd - at));
    size_t valueAt = text.find_first_not_of(" \t", keyEnd + 1);
    std::string value;
    size_t end;
    if (valueAt != std::string::npos && (text[valueAt] == '"' || text[valueAt] == '\'')) {
      value = QuotedValue(text, valueAt);
      end = text.find_first_of(";\r\n", valueAt);
    } else {
      end = text.find_first_of(";\r\n", keyEnd + 1);
      value = TrimEntry(
          text.substr(keyEnd + 1, end == std::string::npos ? std::string::npos : end - keyEnd - 1));
    }
    at = end == std::string::npos ? text.size() : end + 1;
    if (!key.empty()) entries.emplace_back(std::move(key), std::move(value));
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

std::string LinkFileText(const std::string& path) {
  std::string text;
  std::string content = ReadTextFile(path);
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);
  size_t at = 0;
  while (at < content.size()) {
    size_t end = content.find_first_of("\r\n", at);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(at, end - at);
    at = end + 1;
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '[' || line[first] == ';') continue;
    text += text.empty() ? line : ";" + line;
  }
  return text;
}

namespace {

// The text with each password entry ("Pwd", keys ending in "Password", any letter case)
// dropped, or its value replaced by `mask`; other entries stay as written.
std::string ReworkPasswordEntries(const std::string& text, const char* mask) {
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
    const std::string separator = end < text.size() ? text.substr(end, 1) : "";
    if (!secret)
      kept += entry + separator;
    else if (mask)
      kept += entry.substr(0, eq + 1) + mask + separator;
    at = end + 1;
  }
  return kept;
}

}  // namespace

std::string ConnectionTextWithoutPassword(const std::string& text) {
  return ReworkPasswordEntries(text, nullptr);
}

std::string ConnectionTextWithPasswordMasked(const std::string& text) {
  return ReworkPasswordEntries(text, "********");
}

bool IsConnectionFile(const std::string& path) {
  std::string extension = win::ToLower(std::filesystem::path(path).extension().string());
  std::error_code ec;
  return (extension == ".sde" || extension == ".odc") && std::filesystem::is_regular_file(path, ec);
}

}  // namespace gdb
