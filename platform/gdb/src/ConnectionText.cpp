#include "ConnectionText.h"

#include <algorithm>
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

// A value in quotes or braces starting at its opening character `at`: the text up to the
// closing one, a doubled closing character read as one; `at` is left after the closing one.
std::string EnclosedValue(const std::string& text, size_t& at) {
  const char close = text[at] == '{' ? '}' : text[at];
  ++at;
  std::string value;
  while (at < text.size()) {
    if (text[at] == close) {
      if (at + 1 < text.size() && text[at + 1] == close) {
        value += close;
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

// One piece of a connection text: an entry, or what is not one (a comment line, a text
// without "="), which has no key.
struct ConnectionPiece {
  size_t begin = 0;       // where the piece starts
  size_t valueBegin = 0;  // after the entry's "="
  size_t end = 0;         // where its separator (";" or a line end) is, or the text's end
  std::string key, value;
};

// The pieces of a connection text in order. A value in quotes or braces ends only at its
// closing character, so a ";" inside it separates nothing.
std::vector<ConnectionPiece> ConnectionPieces(const std::string& text) {
  std::vector<ConnectionPiece> pieces;
  size_t at = 0;
  while (at < text.size()) {
    ConnectionPiece piece;
    piece.begin = at;
    if (AtLineStart(text, at)) {
      size_t first = text.find_first_not_of(" \t", at);
      if (first != std::string::npos && (text[first] == '[' || text[first] == ';')) {
        piece.end = std::min(text.find_first_of("\r\n", first), text.size());
        at = piece.end + 1;
        pieces.push_back(std::move(piece));
        continue;
      }
    }
    size_t keyEnd = std::min(text.find_first_of("=;\r\n", at), text.size());
    if (keyEnd < text.size() && text[keyEnd] == '=') {
      piece.key = TrimEntry(text.substr(at, keyEnd - at));
      piece.valueBegin = keyEnd + 1;
      size_t valueAt = text.find_first_not_of(" \t", keyEnd + 1);
      if (valueAt != std::string::npos &&
          (text[valueAt] == '"' || text[valueAt] == '\'' || text[valueAt] == '{')) {
        piece.value = EnclosedValue(text, valueAt);
        piece.end = std::min(text.find_first_of(";\r\n", valueAt), text.size());
      } else {
        piece.end = std::min(text.find_first_of(";\r\n", keyEnd + 1), text.size());
        piece.value = TrimEntry(text.substr(keyEnd + 1, piece.end - keyEnd - 1));
      }
    } else {
      piece.end = keyEnd;
    }
    at = piece.end + 1;
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ConnectionEntries(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (ConnectionPiece& piece : ConnectionPieces(text))
    if (!piece.key.empty()) entries.emplace_back(std::move(piece.key), std::move(piece.value));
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

bool IsPasswordKey(const std::string& key) {
  const std::string lower = win::ToLower(key);
  return lower == "pwd" ||
         (lower.size() >= 8 && lower.compare(lower.size() - 8, 8, "password") == 0);
}

// The text with each password entry ("Pwd", keys ending in "Password", any letter case)
// dropped with its separator, or its value replaced by `mask`; everything else stays as
// written.
std::string ReworkPasswordEntries(const std::string& text, const char* mask) {
  std::string kept;
  for (const ConnectionPiece& piece : ConnectionPieces(text)) {
    const size_t next = std::min(piece.end + 1, text.size());
    if (!IsPasswordKey(piece.key))
      kept += text.substr(piece.begin, next - piece.begin);
    else if (mask)
      kept += text.substr(piece.begin, piece.valueBegin - piece.begin) + mask +
              text.substr(piece.end, next - piece.end);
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
