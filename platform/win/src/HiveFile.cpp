// HiveFile: reading and writing a hive's text file.
#include "HiveFile.h"

#include <sstream>

#include "win/FileToOpen.h"

namespace win::detail {
namespace {

constexpr const char* kMagic = "CORVANE-REGISTRY";
constexpr const char* kHex = "0123456789abcdef";

// Decides only how data is written. ParseHive never asks it and goes by the "hex:" prefix instead,
// which quoted data can't be mistaken for because it starts with a quote.
bool IsStringType(DWORD type) {
  return type == 1 || type == 2 || type == 6 || type == 7;
}

// Length of the valid UTF-8 sequence at `pos`, 0 when it is not one.
size_t Utf8SequenceAt(const std::string& s, size_t pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  // The lead byte gives the length: 0xC3 masked with 0xE0 is 0xC0, so two bytes. An ASCII byte or
  // a stray continuation byte gives 0, as does a sequence cut off by the end of the string.
  size_t len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || pos + len > s.size()) return 0;
  for (size_t i = 1; i < len; ++i)
    if ((static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) return 0;
  return len;
}

// Quotes and percent signs must be escaped because Unquote ends at the first quote and decodes at
// each percent sign. Control bytes must be too: a raw newline would split the record, since
// ParseHive reads line by line.
bool IsPlain(unsigned char b) {
  return b >= 0x20 && b < 0x7F && b != '"' && b != '%';
}

// Appends `s` quoted; runs of plain bytes are copied whole, since hives are rewritten often.
void AppendQuoted(std::string& out, const std::string& s) {
  out += '"';
  for (size_t i = 0; i < s.size();) {
    size_t plain = i;
    while (plain < s.size() && IsPlain(static_cast<unsigned char>(s[plain]))) ++plain;
    out.append(s, i, plain - i);
    if (plain == s.size()) break;
    i = plain;
    const auto b = static_cast<unsigned char>(s[i]);
    // A whole sequence is copied as it is, so 0xC3 0xA9 stays readable. Otherwise a single byte is
    // escaped and the scan resumes at the next one: 0xFF becomes %ff, a quote %22.
    if (const size_t len = b >= 0x80 ? Utf8SequenceAt(s, i) : 0) {
      out.append(s, i, len);
      i += len;
      continue;
    }
    out += '%';
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
    ++i;
  }
  out += '"';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted field at `pos` of `line` and moves `pos` past it.
std::string Unquote(const std::string& line, size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') throw HiveFormatError("expected a quoted text");
  std::string out;
  for (++pos; pos < line.size() && line[pos] != '"'; ++pos) {
    if (line[pos] != '%') {
      out += line[pos];
      continue;
    }
    // Both digits must lie before the last character of the line, which leaves room for the
    // closing quote. The second digit is looked at only when the first was good.
    const int hi = pos + 2 < line.size() ? HexDigit(line[pos + 1]) : -1;
    const int lo = hi >= 0 ? HexDigit(line[pos + 2]) : -1;
    if (lo < 0) throw HiveFormatError("bad escape");
    out += static_cast<char>(hi * 16 + lo);
    pos += 2;
  }
  if (pos >= line.size()) throw HiveFormatError("unterminated quoted text");
  ++pos;
  return out;
}

std::string UnHex(const std::string& text) {
  if (text.size() % 2 != 0) throw HiveFormatError("odd hexadecimal length");
  std::string out;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) throw HiveFormatError("bad hexadecimal digit");
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

// `path` is the node's path, extended and restored for its children.
void SerializeNode(const RegistryNode& node, std::string& path, bool isRoot, std::string& out) {
  // The root gets a line only when it has values; other keys get one even when empty, or they
  // would be lost on the next read.
  if (!isRoot || !node.values.empty()) {
    out += "key ";
    AppendQuoted(out, path);
    out += '\n';
    for (const auto& v : node.values) {
      out += "value ";
      AppendQuoted(out, v.name);
      out += ' ';
      out += std::to_string(v.type);
      out += ' ';
      if (IsStringType(v.type)) {
        AppendQuoted(out, v.data);
      } else {
        out += "hex:";
        for (const char c : v.data) {
          out += kHex[static_cast<unsigned char>(c) >> 4];
          out += kHex[static_cast<unsigned char>(c) & 0xF];
        }
      }
      out += "\n";
    }
  }
  for (const auto& [_, child] : node.children) {
    const size_t length = path.size();
    // No separator after the root, so its children are written as "Software" and not "\Software",
    // which ParseHive would reject as an empty key name.
    if (!isRoot) path += '\\';
    path += child->name;
    SerializeNode(*child, path, false, out);
    path.resize(length);
  }
}

std::string StampOfHeader(const std::string& line) {
  std::istringstream in(line);
  std::string magic;
  int version = 0;
  std::string stamp;
  // Extraction splits at whitespace, so a stamp must be non-empty and hold no spaces. The version
  // checked here has to match the one SerializeHive writes.
  if (!(in >> magic >> version >> stamp) || magic != kMagic || version != 1)
    throw HiveFormatError("not a registry hive");
  return stamp;
}

}  // namespace

std::string SerializeHive(const RegistryNode& root, const std::string& stamp) {
  std::string out = std::string(kMagic) + " 1 " + stamp + "\n";
  std::string path;
  SerializeNode(root, path, true, out);
  return out;
}

// Adds to `root` as the lines are read and clears nothing first, so values already in it stay in
// front of the parsed ones.
std::string ParseHive(const std::string& text, RegistryNode& root) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) throw HiveFormatError("empty hive file");
  const std::string stamp = StampOfHeader(line);
  RegistryNode* current = nullptr;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    size_t pos = 0;
    if (line.compare(0, 4, "key ") == 0) {
      pos = 4;
      const std::string path = Unquote(line, pos);
      current = &root;
      // Walks down from the root one name at a time: "A\B" visits A at 0 and B at 2, then stops
      // with start at 4. The `<=` lets a trailing backslash reach the empty-name check instead of
      // being ignored. An empty path skips the loop and leaves the root as the current key.
      for (size_t start = 0; !path.empty() && start <= path.size();) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end == start) throw HiveFormatError("empty key name");
        current = &current->AddChild(path.substr(start, end - start));
        start = end + 1;
      }
    } else if (line.compare(0, 6, "value ") == 0 && current) {
      pos = 6;
      RegistryValue v;
      v.name = Unquote(line, pos);
      // Unquote has left `pos` on the space before the type, so the search starts one further on
      // and finds the space after the number. Spaces inside the name or the data don't disturb it.
      const size_t typeEnd = line.find(' ', pos + 1);
      if (pos >= line.size() || line[pos] != ' ' || typeEnd == std::string::npos)
        throw HiveFormatError("bad value line");
      v.type = static_cast<DWORD>(std::stoul(line.substr(pos + 1, typeEnd - pos - 1)));
      pos = typeEnd + 1;
      if (line.compare(pos, 4, "hex:") == 0) {
        v.data = UnHex(line.substr(pos + 4));
      } else {
        v.data = Unquote(line, pos);
        if (pos != line.size()) throw HiveFormatError("text after a value");
      }
      current->values.push_back(std::move(v));
    } else {
      // A value line that comes before the first key line also ends up here, as it has no key to
      // belong to.
      throw HiveFormatError("unknown line");
    }
  }
  return stamp;
}

std::string ReadHiveStamp(const std::string& path) {
  FileToRead file(path);
  if (file.Missing()) return "";
  if (!file.IsOpen()) throw HiveFormatError(path + ": " + file.Refusal());
  // The header alone: the stamp is read before every operation, the rest only when it changed.
  constexpr size_t kLongestHeader = 4096;
  std::string head;
  char buffer[256];
  // A chunk may run past the first line, and the surplus is cut off below. The size limit keeps a
  // file without a newline from being read whole; what was read is then judged as the header, so
  // an empty file throws.
  while (head.find('\n') == std::string::npos && head.size() < kLongestHeader) {
    const ssize_t n = file.Read(buffer, sizeof buffer);
    if (n < 0) throw HiveFormatError(path + ": " + file.Refusal());
    if (n == 0) break;
    head.append(buffer, static_cast<size_t>(n));
  }
  return StampOfHeader(head.substr(0, head.find('\n')));
}

bool ReadHiveText(const std::string& path, std::string& text) {
  FileToRead file(path);
  if (file.Missing()) return false;
  // Cleared only once the file is known to exist; when it is missing, the caller's text is left as
  // it was.
  text.clear();
  if (!file.ReadAll(text)) throw HiveFormatError(path + ": " + file.Refusal());
  return true;
}

}  // namespace win::detail
