/*
 * Reads a registration script into a tree of hives, keys and values, then applies that tree to the
 * registry. Parsing ends before the first write, so a script with a syntax error changes nothing.
 * Registration creates a parent before its children, while unregistration visits the children
 * first so that an emptied parent can go too. Both run inside a registry batch, and its commit
 * gives the final result.
 */
#include "com/Registrar.h"

#include <cctype>
#include <memory>
#include <optional>
#include <vector>

#include "com/Guid.h"
#include "win/RegistryKey.h"
#include "win/RegistryStore.h"
#include "win/Text.h"

namespace com {
namespace {

struct ScriptValue {
  // The letter used in the script: s for text, e for expandable text, d for a number, b for
  // hexadecimal bytes, m for a list of strings.
  char type = 's';
  std::string text;
};

// The flag is an optional word before the name. ForceRemove clears the whole key before
// registering and deletes it whole on unregistering. NoRemove keeps the key on unregistering.
// Delete removes the key on registering and does nothing on unregistering.
struct ScriptKey {
  enum class Flag { None, ForceRemove, NoRemove, Delete } flag = Flag::None;
  std::string name;
  std::optional<ScriptValue> defaultValue;
  std::vector<std::pair<std::string, ScriptValue>> values;
  std::vector<ScriptKey> children;
};

struct ScriptRoot {
  win::HKEY hive;
  std::vector<ScriptKey> keys;
};

// Carries no detail, since ParseScript turns each syntax error into an empty result.
class ParseError {};

// A recursive descent parser with pos_ as its only changing state. It keeps a view of the script
// and a reference to the replacements, so both must outlive it.
class Parser {
 public:
  Parser(std::string_view text, const Replacements& replacements)
      : text_(text), replacements_(replacements) {}

  // A blank script gives an empty list and is no error.
  std::vector<ScriptRoot> Parse() {
    std::vector<ScriptRoot> roots;
    while (SkipBlanks()) {
      ScriptRoot root{Hive(Word()), {}};
      Expect('{');
      while (!Peek('}')) root.keys.push_back(Key());
      Expect('}');
      roots.push_back(std::move(root));
    }
    return roots;
  }

 private:
  static win::HKEY Hive(const std::string& name) {
    if (win::EqualsNoCase(name, "HKCR") || win::EqualsNoCase(name, "HKEY_CLASSES_ROOT"))
      return win::HKEY_CLASSES_ROOT;
    if (win::EqualsNoCase(name, "HKCU") || win::EqualsNoCase(name, "HKEY_CURRENT_USER"))
      return win::HKEY_CURRENT_USER;
    if (win::EqualsNoCase(name, "HKLM") || win::EqualsNoCase(name, "HKEY_LOCAL_MACHINE"))
      return win::HKEY_LOCAL_MACHINE;
    throw ParseError();
  }

  ScriptKey Key() {
    ScriptKey key;
    std::string name = Word();
    if (win::EqualsNoCase(name, "ForceRemove")) key.flag = ScriptKey::Flag::ForceRemove;
    if (win::EqualsNoCase(name, "NoRemove")) key.flag = ScriptKey::Flag::NoRemove;
    if (win::EqualsNoCase(name, "Delete")) key.flag = ScriptKey::Flag::Delete;
    // After a flag word the real name is the next word; otherwise the word already read is the
    // name.
    key.name = key.flag == ScriptKey::Flag::None ? name : Word();
    if (Peek('=')) {
      Expect('=');
      key.defaultValue = Value();
    }
    if (Peek('{')) {
      Expect('{');
      while (!Peek('}')) {
        // Only an unquoted val starts a value; a quoted 'val' is read as the name of a child key.
        if (PeekWord("val")) {
          Word();
          std::string valueName = Word();
          Expect('=');
          key.values.emplace_back(valueName, Value());
        } else {
          key.children.push_back(Key());
        }
      }
      Expect('}');
    }
    return key;
  }

  ScriptValue Value() {
    std::string type = Word();
    if (type.size() != 1 || std::string_view("sedbm").find(type[0]) == std::string_view::npos)
      throw ParseError();
    ScriptValue value{type[0], Word()};
    if (value.type == 'd') {
      // Base 0 takes decimal, hexadecimal and octal, so "0x10" is 16 and "010" is 8. The length
      // check refuses "12abc", where only two characters are used. Testing the number here stops a
      // bad script before the registry is touched.
      size_t used = 0;
      std::stoul(value.text, &used, 0);  // throws on no number
      if (used != value.text.size()) throw ParseError();
    }
    return value;
  }

  bool SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    return pos_ < text_.size();
  }
  // A brace that opens a GUID does not count as punctuation, so Peek('{') is false there and the
  // brace stays part of the name.
  bool Peek(char c) { return SkipBlanks() && text_[pos_] == c && !AtGuid(); }
  bool PeekWord(std::string_view word) {
    // Word() moves pos_, so the position is put back whether or not the word matches.
    size_t saved = pos_;
    bool match = SkipBlanks() && text_[pos_] != '\'' && !Peek('{') && !Peek('}') &&
                 win::EqualsNoCase(Word(), word);
    pos_ = saved;
    return match;
  }
  void Expect(char c) {
    if (!Peek(c)) throw ParseError();
    ++pos_;
  }
  // A key name written as a bare GUID starts with a brace too.
  bool AtGuid() const {
    return text_[pos_] == '{' && pos_ + 38 <= text_.size() && ParseGuid(text_.substr(pos_, 38));
  }

  // Reads a quoted word, a bare GUID, or a run that ends at a blank, brace, equals sign or quote.
  // Replacements go in after the word's end is known, so a module path with blanks or quotes in it
  // still stays one word.
  std::string Word() {
    if (!SkipBlanks()) throw ParseError();
    std::string raw;
    if (text_[pos_] == '\'') {
      ++pos_;
      for (;;) {
        if (pos_ >= text_.size()) throw ParseError();
        if (text_[pos_] == '\'') {
          // Two quotes in a row inside a quoted word stand for one quote; a single one ends the
          // word.
          if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
            raw += '\'';
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        raw += text_[pos_++];
      }
    } else if (AtGuid()) {
      raw = std::string(text_.substr(pos_, 38));
      pos_ += 38;
    } else {
      while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) &&
             text_[pos_] != '{' && text_[pos_] != '}' && text_[pos_] != '=' && text_[pos_] != '\'')
        raw += text_[pos_++];
      // Nothing was read because the text stands at punctuation. A quoted word, in contrast, may
      // be empty.
      if (raw.empty()) throw ParseError();
    }
    return Replace(raw);
  }

  // Puts the replacement for NAME in place of %NAME% and turns %% into one percent sign, so "a%%b"
  // gives "a%b". An unpaired percent sign or an unknown name is a syntax error.
  std::string Replace(const std::string& raw) const {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '%') {
        out += raw[i];
        continue;
      }
      size_t end = raw.find('%', i + 1);
      if (end == std::string::npos) throw ParseError();
      std::string name = raw.substr(i + 1, end - i - 1);
      if (name.empty()) {
        out += '%';
      } else {
        auto found = replacements_.find(name);
        if (found == replacements_.end()) throw ParseError();
        out += found->second;
      }
      // Continues after the closing percent sign, so inserted text is not searched for further
      // names.
      i = end;
    }
    return out;
  }

  std::string_view text_;
  size_t pos_ = 0;
  const Replacements& replacements_;
};

// Returns a registry result code, where zero means success; RegisterKey tests it that way.
win::LONG SetValue(win::RegistryKey& key, const std::string& name, const ScriptValue& value) {
  switch (value.type) {
    case 'd':
      return key.SetDword(name, static_cast<win::DWORD>(std::stoul(value.text, nullptr, 0)));
    case 'e':
      // This call passes raw data, so the terminating null has to be part of it.
      return key.SetValue(name, win::REG_EXPAND_SZ, value.text + '\0');
    case 'b': {
      std::string bytes;
      // Two hexadecimal digits make one byte: "0aff" gives the bytes 0x0a and 0xff.
      for (size_t i = 0; i + 1 < value.text.size(); i += 2)
        bytes += static_cast<char>(std::stoi(value.text.substr(i, 2), nullptr, 16));
      return key.SetValue(name, win::REG_BINARY, bytes);
    }
    case 'm': {
      std::string list;
      for (size_t start = 0;;) {
        // The separator is a backslash followed by the digit zero, as two characters of text. The
        // text a\0b becomes a, null, b, null, and one more null closes the list.
        size_t end = value.text.find("\\0", start);
        // Without a further separator end is npos, and substr cuts the oversized length down to
        // the rest of the text.
        list += value.text.substr(start, end - start) + '\0';
        if (end == std::string::npos) break;
        start = end + 2;
      }
      return key.SetValue(name, win::REG_MULTI_SZ, list + '\0');
    }
    // Only s arrives here, because Value() refuses letters outside the five known ones.
    default:
      return key.SetString(name, value.text);
  }
}

// Code zero maps to S_OK, so the result of a commit can be passed through without a test.
HRESULT Failed(win::LONG code) {
  return HRESULT_FROM_WIN32(static_cast<uint32_t>(code));
}

HRESULT RegisterKey(win::HKEY hive, const std::string& parent, const ScriptKey& key) {
  const std::string path = parent.empty() ? key.name : parent + "\\" + key.name;
  if (key.flag == ScriptKey::Flag::Delete) {
    win::RegistryDeleteTree(hive, path);
    return S_OK;
  }
  // Deleted before it is created again, so values and subkeys of an earlier registration do not
  // survive.
  if (key.flag == ScriptKey::Flag::ForceRemove) win::RegistryDeleteTree(hive, path);
  win::RegistryKey created = win::RegistryKey::Create(hive, path);
  if (!created.IsOpen()) return Failed(created.Result());
  if (key.defaultValue)
    if (win::LONG code = SetValue(created, "", *key.defaultValue)) return Failed(code);
  for (const auto& [name, value] : key.values)
    if (win::LONG code = SetValue(created, name, value)) return Failed(code);
  for (const ScriptKey& child : key.children)
    if (HRESULT hr = RegisterKey(hive, path, child); FAILED(hr)) return hr;
  return S_OK;
}

// Works as far as it can and reports nothing: a key that is already gone is simply passed over.
void UnregisterKey(win::HKEY hive, const std::string& parent, const ScriptKey& key) {
  const std::string path = parent.empty() ? key.name : parent + "\\" + key.name;
  if (key.flag == ScriptKey::Flag::Delete) return;
  if (key.flag == ScriptKey::Flag::ForceRemove) {
    win::RegistryDeleteTree(hive, path);
    return;
  }
  // Children go first, since the check for remaining subkeys below decides whether this key may be
  // deleted.
  for (const ScriptKey& child : key.children) UnregisterKey(hive, path, child);
  win::RegistryKey opened = win::RegistryKey::Open(hive, path, win::KEY_ALL_ACCESS);
  if (!opened.IsOpen()) return;
  for (const auto& entry : key.values) opened.DeleteValue(entry.first);
  if (key.flag == ScriptKey::Flag::NoRemove) return;
  // A key that other registrations still use keeps living.
  if (opened.SubKeyNames().empty()) {
    opened.Close();
    win::RegistryDeleteTree(hive, path);
  }
}

std::optional<std::vector<ScriptRoot>> ParseScript(std::string_view script,
                                                   const Replacements& replacements) {
  try {
    return Parser(script, replacements).Parse();
  } catch (const ParseError&) {
    // Caught by itself because ParseError does not derive from std::exception.
    return std::nullopt;
  } catch (const std::exception&) {  // a number that does not read
    return std::nullopt;
  }
}

}  // namespace

HRESULT RegisterScript(std::string_view script, const Replacements& replacements) {
  auto roots = ParseScript(script, replacements);
  if (!roots) return DISP_E_EXCEPTION;
  win::RegistryBatch batch;  // one write of each hive for the whole script
  for (const ScriptRoot& root : *roots)
    for (const ScriptKey& key : root.keys)
      if (HRESULT hr = RegisterKey(root.hive, "", key); FAILED(hr)) return hr;
  return Failed(batch.Commit());
}

// Needs the same script and replacements as the registration, because the key names to remove are
// built from them.
HRESULT UnregisterScript(std::string_view script, const Replacements& replacements) {
  auto roots = ParseScript(script, replacements);
  if (!roots) return DISP_E_EXCEPTION;
  win::RegistryBatch batch;
  for (const ScriptRoot& root : *roots)
    for (const ScriptKey& key : root.keys) UnregisterKey(root.hive, "", key);
  return Failed(batch.Commit());
}

}  // namespace com
