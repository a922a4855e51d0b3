#include "PropertySetFile.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "HostFailure.h"
#include "com/Variant.h"
#include "win/FileReplace.h"
#include "win/FileToOpen.h"
#include "win/Text.h"

namespace pagehost {
namespace {

std::string TrimmedKey(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// A line as read, its line break's carriage return aside.
std::string_view WithoutReturn(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

bool IsSetFileComment(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

// An escape this format does not know keeps its backslash, so the text reads as written.
std::string UnescapeSetValue(std::string_view text) {
  std::string value;
  for (size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] != '\\' || (next != 'n' && next != 'r' && next != '\\')) {
      value += text[i];
      continue;
    }
    value += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
    ++i;
  }
  return value;
}

std::string EscapeSetValue(const std::string& value) {
  std::string text;
  for (const char c : value) {
    if (c == '\n')
      text += "\\n";
    else if (c == '\r')
      text += "\\r";
    else if (c == '\\')
      text += "\\\\";
    else
      text += c;
  }
  return text;
}

// The file's lines as they are (a carriage return kept). A FIFO or a device is refused before
// it is read, so that the host does not wait on it.
std::vector<std::string> ReadSetFileLines(const std::string& path) {
  std::string text;
  if (const std::string why = win::ReadFileToOpen(path, text); !why.empty())
    throw HostFailure("cannot read the property set file " + path + ": " + why);
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A key=value line's parts: the key as written up to '=', and the value's text.
struct SetFileEntry {
  size_t equals = std::string::npos;
  std::string key;
};

SetFileEntry EntryOf(std::string_view line) {
  if (IsSetFileComment(line)) return {};
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return {};
  return {equals, TrimmedKey(line.substr(0, equals))};
}

}  // namespace

com::ComPtr<IPropertySet> ReadPropertySetFile(const std::string& path) {
  com::ComPtr<com::PropertySet> set;
  if (FAILED(com::MakeObject(&set))) throw HostFailure("cannot make a property set");
  const std::vector<std::string> lines = ReadSetFileLines(path);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = WithoutReturn(lines[i]);
    if (IsSetFileComment(line)) continue;
    const SetFileEntry entry = EntryOf(line);
    if (entry.key.empty())
      throw HostFailure(path + ":" + std::to_string(i + 1) + ": not a key=value line");
    set->SetValue(com::Bstr(entry.key),
                  com::Variant(UnescapeSetValue(line.substr(entry.equals + 1))));
  }
  return com::ComPtr<IPropertySet>(set.Get());
}

namespace {

// The set's keys and values as texts, in the set's order.
std::vector<std::pair<std::string, std::string>> EntriesOf(IPropertySet* set) {
  com::Variant names, values;
  if (FAILED(set->GetAllValues(&names, &values)))
    throw HostFailure("cannot read the property set back");
  const uint32_t count = names.parray ? names.parray->ElementCount() : 0;
  std::vector<std::pair<std::string, std::string>> entries;
  for (uint32_t n = 0; n < count; ++n)
    entries.emplace_back(com::ToText(names.parray->At(n)), com::ToText(values.parray->At(n)));
  return entries;
}

}  // namespace

PropertyTexts TextsOf(IPropertySet* set) {
  PropertyTexts texts;
  for (auto& [key, value] : EntriesOf(set)) texts[win::CaseFoldedKey(key)] = std::move(value);
  return texts;
}

void WritePropertySetFile(const std::string& path, IPropertySet* set, const PropertyTexts& shown) {
  std::vector<std::string> lines = ReadSetFileLines(path);
  // The lines of each key (names ignore case, as in the set), in the file's order.
  std::unordered_map<std::u32string, std::vector<size_t>> linesOfKey;
  for (size_t i = 0; i < lines.size(); ++i)
    if (const SetFileEntry entry = EntryOf(WithoutReturn(lines[i])); !entry.key.empty())
      linesOfKey[win::CaseFoldedKey(entry.key)].push_back(i);
  bool changed = false;
  for (const auto& [key, value] : EntriesOf(set)) {
    const std::u32string folded = win::CaseFoldedKey(key);
    const auto found = linesOfKey.find(folded);
    if (found == linesOfKey.end()) {
      if (const auto was = shown.find(folded); was != shown.end() && was->second == value) continue;
      lines.push_back(key + "=" + EscapeSetValue(value));
      changed = true;
      continue;
    }
    // The file gives a key its last line's value: a value it gives already is written as it is.
    const std::string_view last = WithoutReturn(lines[found->second.back()]);
    if (UnescapeSetValue(last.substr(EntryOf(last).equals + 1)) == value) continue;
    for (size_t i : found->second) {
      std::string& line = lines[i];
      const bool withReturn = line.size() > WithoutReturn(line).size();
      line = line.substr(0, EntryOf(WithoutReturn(line)).equals + 1) + EscapeSetValue(value) +
             (withReturn ? "\r" : "");
    }
    changed = true;
  }
  if (!changed) return;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::string keptCopy;
  if (const int err = win::ReplaceFileWhole(path, text, true, &keptCopy); err != 0)
    throw HostFailure("cannot write the property set file " + path + ": " + std::strerror(err) +
                      (keptCopy.empty() ? "" : "; its former text is kept in " + keptCopy));
}

}  // namespace pagehost
