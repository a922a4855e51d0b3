#include "PropertySetFile.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <vector>

#include "HostFailure.h"
#include "com/Variant.h"

namespace pagehost {
namespace {

std::string TrimmedKey(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsSetFileComment(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

std::string UnescapeSetValue(const std::string& text) {
  std::string value;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      value += text[i];
      continue;
    }
    const char next = text[++i];
    value += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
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

std::vector<std::string> ReadSetFileLines(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw HostFailure("cannot open the property set file " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

com::ComPtr<IPropertySet> ReadPropertySetFile(const std::string& path) {
  com::ComPtr<com::PropertySet> set;
  if (FAILED(com::MakeObject(&set))) throw HostFailure("cannot make a property set");
  const std::vector<std::string> lines = ReadSetFileLines(path);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsSetFileComment(lines[i])) continue;
    const size_t equals = lines[i].find('=');
    const std::string key =
        equals == std::string::npos ? "" : TrimmedKey(lines[i].substr(0, equals));
    if (key.empty())
      throw HostFailure(path + ":" + std::to_string(i + 1) + ": not a key=value line");
    set->SetValue(com::Bstr(key), com::Variant(UnescapeSetValue(lines[i].substr(equals + 1))));
  }
  return com::ComPtr<IPropertySet>(set.Get());
}

void WritePropertySetFile(const std::string& path, IPropertySet* set) {
  std::vector<std::string> lines = ReadSetFileLines(path);
  com::Variant names, values;
  if (FAILED(set->GetAllValues(&names, &values)))
    throw HostFailure("cannot read the property set back");
  const uint32_t count = names.parray ? names.parray->ElementCount() : 0;
  std::set<std::string> placed;
  for (uint32_t n = 0; n < count; ++n) {
    const std::string key = com::ToText(names.parray->At(n));
    const std::string line = key + "=" + EscapeSetValue(com::ToText(values.parray->At(n)));
    bool found = false;
    for (std::string& existing : lines) {
      const size_t equals = existing.find('=');
      if (IsSetFileComment(existing) || equals == std::string::npos ||
          TrimmedKey(existing.substr(0, equals)) != key)
        continue;
      existing = line;
      found = true;
    }
    if (!found) lines.push_back(line);
  }
  const std::string temporary = path + ".new";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) file << line << "\n";
    file.flush();
    if (!file) {
      std::remove(temporary.c_str());
      throw HostFailure("cannot write the property set file " + path);
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw HostFailure("cannot replace the property set file " + path);
  }
}

}  // namespace pagehost
