#include "datasource/ConnectionText.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gdb/DataSource.h"
#include "gdb/ServerConnection.h"
#include "win/Text.h"

namespace gdb {

namespace {

// A text without the surrounding characters `drop` holds.
std::string Trimmed(const std::string& text, const char* drop) {
  const size_t start = text.find_first_not_of(drop);
  const size_t end = text.find_last_not_of(drop);
  return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

}  // namespace

std::string TrimEntry(const std::string& text) {
  return Trimmed(text, " \t\r\n\"");
}

namespace {

// A key without surrounding blanks and quotes of either kind: 'PWD' is PWD.
std::string KeyOf(const std::string& text) {
  return Trimmed(text, " \t\r\n\"'");
}

// A value in quotes or braces starting at its opening character `at`: the text up to the
// closing one, a doubled closing character read as one; `at` is left after the closing one, or
// at the text's end where none closes it (`closed` false).
std::string EnclosedValue(const std::string& text, size_t& at, bool& closed) {
  const char close = text[at] == '{' ? '}' : text[at];
  ++at;
  std::string value;
  closed = false;
  while (at < text.size()) {
    if (text[at] == close) {
      if (at + 1 < text.size() && text[at + 1] == close) {
        value += close;
        at += 2;
        continue;
      }
      ++at;
      closed = true;
      break;
    }
    value += text[at++];
  }
  return value;
}

// One piece of a connection text: an entry, or what is not one (a text without "="), which
// has no key.
struct ConnectionPiece {
  size_t begin = 0;       // where the piece starts
  size_t valueBegin = 0;  // after the entry's "="
  size_t end = 0;         // where its separator (";" or a line end) is, or the text's end
  std::string key, value;
  char enclosure = 0;  // the quote or brace the value was in, 0 for none
  bool whole = true;   // false: its quote or brace never closes, or text follows the closing one
};

// The pieces of a connection text in order. A value in quotes or braces ends only at its
// closing character, so a ";" inside it separates nothing; one that never closes takes the rest
// of the text. Comment lines belong to link files alone (LinkFileText): in a connection text, a
// ";" or "[" at a line's start is text as any.
std::vector<ConnectionPiece> ConnectionPieces(const std::string& text) {
  std::vector<ConnectionPiece> pieces;
  size_t at = 0;
  while (at < text.size()) {
    ConnectionPiece piece;
    piece.begin = at;
    size_t keyEnd = std::min(text.find_first_of("=;\r\n", at), text.size());
    if (keyEnd < text.size() && text[keyEnd] == '=') {
      piece.key = KeyOf(text.substr(at, keyEnd - at));
      piece.valueBegin = keyEnd + 1;
      size_t valueAt = text.find_first_not_of(" \t", keyEnd + 1);
      if (valueAt != std::string::npos &&
          (text[valueAt] == '"' || text[valueAt] == '\'' || text[valueAt] == '{')) {
        piece.enclosure = text[valueAt];
        piece.value = EnclosedValue(text, valueAt, piece.whole);
        piece.end = std::min(text.find_first_of(";\r\n", valueAt), text.size());
        piece.whole = piece.whole && text.find_first_not_of(" \t", valueAt) >= piece.end;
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

// Values nested deeper than this (a text in quotes in a text in quotes ...) are not read
// apart: one that holds an entry is masked or dropped whole, and counts as holding any key.
constexpr int kDeepestNestedText = 8;

std::string KeyAnywhereFrom(const std::string& text, bool (*matches)(const std::string& key),
                            int depth) {
  for (const ConnectionPiece& piece : ConnectionPieces(text)) {
    if (matches(piece.key)) return piece.key;
    if (piece.value.find('=') == std::string::npos) continue;
    if (depth >= kDeepestNestedText) return "=";
    std::string nested = KeyAnywhereFrom(piece.value, matches, depth + 1);
    if (!nested.empty()) return nested;
  }
  return {};
}

// Whether a piece is blank (";;", a ";" at the end), which counts as none.
bool IsBlankPiece(const std::string& text, const ConnectionPiece& piece) {
  const size_t first = text.find_first_not_of(" \t", piece.begin);
  return first == std::string::npos || first >= piece.end;
}

}  // namespace

std::string Enclosed(const std::string& value, char open) {
  const char close = open == '{' ? '}' : open;
  std::string text(1, open);
  for (const char c : value) text += c == close ? std::string(2, c) : std::string(1, c);
  return text + close;
}

std::vector<std::pair<std::string, std::string>> ConnectionEntries(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (ConnectionPiece& piece : ConnectionPieces(text))
    if (!piece.key.empty() && piece.whole)
      entries.emplace_back(std::move(piece.key), std::move(piece.value));
  return entries;
}

std::vector<PlacedPiece> PlacedPieces(const std::string& text) {
  std::vector<PlacedPiece> placed;
  for (ConnectionPiece& piece : ConnectionPieces(text)) {
    if (IsBlankPiece(text, piece)) continue;
    const int number = static_cast<int>(placed.size()) + 1;
    placed.push_back({number, std::move(piece.key), std::move(piece.value), piece.whole});
  }
  return placed;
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

bool IsPasswordKey(const std::string& key) {
  std::string word;
  for (const char c : win::ToLower(key))
    if (c != ' ' && c != '_' && c != '-') word += c;
  return word == "pass" || word.ends_with("pwd") || word.ends_with("passwd") ||
         word.ends_with("password");
}

std::string KeyAnywhere(const std::string& text, bool (*matches)(const std::string& key)) {
  return KeyAnywhereFrom(text, matches, 0);
}

std::string ConnectionEntryText(const std::string& key, const std::string& value) {
  const bool plain = !value.empty() && value.find_first_of(";\"'{\r\n") == std::string::npos &&
                     TrimEntry(value) == value;
  return key + "=" + (plain ? value : Enclosed(value, '"'));
}

namespace {

// The text with each password entry (a key IsPasswordKey takes)
// dropped with its ";", or its value replaced by the mask (`mask`), in nested connection texts
// (a value holding entries, as Extended Properties="DSN=x;PWD=y") too; everything else stays
// as written. In a text of entries, a piece that is no entry, or not a whole one, may hold a
// password typed without its key or cut at a ";": it is dropped, or masked whole (but for a first
// piece without "=", a data source's name, which is kept as written). A text without
// entries is a path, kept whole; so are the pieces of nested texts, which may be paths as well.
std::string ReworkPasswordEntries(const std::string& text, bool mask, int depth = 0) {
  const std::vector<ConnectionPiece> pieces = ConnectionPieces(text);
  const bool ofEntries =
      depth == 0 && std::any_of(pieces.begin(), pieces.end(),
                                [](const ConnectionPiece& piece) { return !piece.key.empty(); });
  std::string kept;
  for (const ConnectionPiece& piece : pieces) {
    const size_t next = std::min(piece.end + 1, text.size());
    const std::string keyPart = text.substr(piece.begin, piece.valueBegin - piece.begin);
    const std::string separator = text.substr(piece.end, next - piece.end);
    const bool nested = piece.value.find('=') != std::string::npos;
    if (IsPasswordKey(piece.key) || (nested && depth >= kDeepestNestedText)) {
      if (mask) kept += keyPart + kPasswordMask + separator;
      continue;
    }
    // A first piece without "=" stays, stored and shown: an ODBC data source's name leads its
    // text so.
    const bool leadingName = &piece == &pieces.front() && piece.valueBegin == 0;
    if (ofEntries && (piece.key.empty() || !piece.whole) && !IsBlankPiece(text, piece) &&
        !leadingName) {
      if (mask) kept += kPasswordMask + separator;
      continue;
    }
    const std::string inner = nested ? ReworkPasswordEntries(piece.value, mask, depth + 1) : "";
    if (!nested || inner == piece.value)
      kept += text.substr(piece.begin, next - piece.begin);
    else
      kept += keyPart + (piece.enclosure ? Enclosed(inner, piece.enclosure) : inner) + separator;
  }
  return kept;
}

// Whether a URI's setting (before its "=", %XX escapes read) is the password.
bool IsUriPasswordSetting(const std::string& name) {
  std::string read;
  for (size_t at = 0; at < name.size(); ++at) {
    if (name[at] == '%' && at + 2 < name.size() &&
        std::isxdigit(static_cast<unsigned char>(name[at + 1])) &&
        std::isxdigit(static_cast<unsigned char>(name[at + 2]))) {
      read += static_cast<char>(std::stoi(name.substr(at + 1, 2), nullptr, 16));
      at += 2;
    } else {
      read += name[at];
    }
  }
  return read == "password";
}

// A server's URI with its passwords, where the client library reads them, masked (`mask`) or
// dropped: the one after the user's name ("user:secret@", the user's part ending at the first "@"
// before any "/"), and each "password" setting after the "?".
std::string ReworkUriPasswords(std::string uri, bool mask) {
  const size_t authority = uri.find("://") + 3;
  size_t rest = authority;
  if (const size_t end = uri.find_first_of("@/", authority);
      end != std::string::npos && uri[end] == '@') {
    const size_t colon = uri.find(':', authority);
    if (colon < end) {
      const std::string shown = mask ? ":" + std::string(kPasswordMask) : "";
      uri.replace(colon, end - colon, shown);
      rest = colon + shown.size() + 1;
    } else {
      rest = end + 1;
    }
  }
  // The settings start at the first "?" after the hosts, each of which may be an address in
  // brackets, holding any character.
  size_t at = rest;
  while (at < uri.size() && uri[at] != '/' && uri[at] != '?') {
    if (uri[at] == '[' && (at == rest || uri[at - 1] == ',')) {
      at = uri.find(']', at);
      if (at == std::string::npos) break;
    }
    ++at;
  }
  const size_t query = uri.find('?', std::min(at, uri.size()));
  if (query == std::string::npos) return uri;
  std::string kept = uri.substr(0, query + 1);
  at = query + 1;
  while (at <= uri.size()) {
    const size_t end = std::min(uri.find('&', at), uri.size());
    const std::string setting = uri.substr(at, end - at);
    const size_t equals = setting.find('=');
    if (!IsUriPasswordSetting(setting.substr(0, equals)))
      kept += setting + "&";
    else if (mask)
      kept += setting.substr(0, equals) + "=" + kPasswordMask + "&";
    at = end + 1;
  }
  kept.pop_back();
  return kept;
}

}  // namespace

// A URI's passwords go as the server's library reads them, and then as entries would hold them,
// as a reader of entries may take the text so.
std::string ConnectionTextWithoutPassword(const std::string& text) {
  return ReworkPasswordEntries(IsServerUri(text) ? ReworkUriPasswords(text, false) : text, false);
}

std::string ConnectionTextWithPasswordMasked(const std::string& text) {
  return ReworkPasswordEntries(IsServerUri(text) ? ReworkUriPasswords(text, true) : text, true);
}

std::string WithPasswordValuesMasked(std::string message, const std::string& connectionText) {
  // A password entry that is not whole (its value never closed) is masked as far as it was read.
  for (const auto& [number, key, value, whole] : PlacedPieces(connectionText)) {
    if (!IsPasswordKey(key) || value.empty()) continue;
    for (size_t at = message.find(value); at != std::string::npos;
         at = message.find(value, at + std::strlen(kPasswordMask)))
      message.replace(at, value.size(), kPasswordMask);
  }
  return message;
}

bool IsConnectionFile(const std::string& path) {
  std::string extension = win::ToLower(std::filesystem::path(path).extension().string());
  std::error_code ec;
  return (extension == ".sde" || extension == ".odc") && std::filesystem::is_regular_file(path, ec);
}

}  // namespace gdb
