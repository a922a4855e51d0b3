// ConnectionText: "key=value" entries of connection strings and of the link
// and connection files that hold them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gdb {

// The one reader of connection texts, used by every path that takes one apart or masks it.
// Entries end at ";" or a line end; keys keep their letter case and are trimmed of blanks and
// quotes of either kind, values of blanks and double quotes. A value in double or single quotes, or
// in braces, is read whole up to its closing quote or brace, a doubled one standing for one. A
// file's comment lines are LinkFileText's to skip. Pieces that are no whole entry are passed over
// (PlacedPieces gives them).
std::vector<std::pair<std::string, std::string>> ConnectionEntries(const std::string& text);
// A piece of a connection text in its place. Blank pieces (";;", a ";" at the end) are none.
struct PlacedPiece {
  int number = 0;  // its place among the text's pieces, from 1
  // "" for a piece that is no entry: text without "=", or with no key before it (often a value
  // cut at a ";" it holds).
  std::string key;
  std::string value;
  // false where the value's quote or brace never closes (it takes the rest of the text) or text
  // follows the closing one before the next ";".
  bool whole = true;
};
std::vector<PlacedPiece> PlacedPieces(const std::string& text);
// A value in the enclosure `open` opens (a quote or "{"), its closing character doubled, so
// that ConnectionEntries reads it back whole.
std::string Enclosed(const std::string& value, char open);
// A text without surrounding blanks and quotes.
std::string TrimEntry(const std::string& text);
// The value of a key (any letter case); "" when missing.
std::string ValueOfKey(const std::string& text, const std::string& key);
// What is shown in place of a password.
inline constexpr const char* kPasswordMask = "********";
// Whether a key names a password: "Pass", or one ending in "Pwd", "Passwd" or "Password", in any
// letter case, blanks, "_" and "-" aside ("Pass Word", "DB_PWD").
bool IsPasswordKey(const std::string& key);
// The first key that `matches` among a text's pieces, whole or not, and among those of the texts
// nested in their values (a value in quotes or braces, or one whose quote never closes, holding
// "="): "" for none. A value nested deeper than texts are read apart, holding "=", counts as
// such a key, "=".
std::string KeyAnywhere(const std::string& text, bool (*matches)(const std::string& key));
// One entry as a connection text holds it, "key=value", the value in double quotes (a quote
// doubled) where it would not read back as written.
std::string ConnectionEntryText(const std::string& key, const std::string& value);
// A text file's content; UTF-16 with a byte order mark is turned into UTF-8.
std::string ReadTextFile(const std::string& path);
// The connection text a link or connection file holds: its lines but those starting with "["
// or ";", joined by ";".
std::string LinkFileText(const std::string& path);
// A message with the value of each password entry of a connection text masked, for a
// driver's message about that connection.
std::string WithPasswordValuesMasked(std::string message, const std::string& connectionText);
// Whether a path names a connection file (.sde, .odc).
bool IsConnectionFile(const std::string& path);

}  // namespace gdb
