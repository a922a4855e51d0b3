// StringTableGen: turns a string table text file into a C++ source that registers it.
//
// Usage: StringTableGen <input.txt> <output.cpp> <module> <language id>
// Input: one "id<TAB>text" per line; blank lines and lines starting with '#' are skipped. In the
// text, \n, \r, \t and \\ stand for a line feed, carriage return, tab and backslash; every other
// byte is kept exactly, except a carriage return ending the line (a file saved with CR LF).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Reports a fault of the input; returns the exit status.
int Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return 1;
}

// The text with its escapes replaced; an error message in `error` when one is malformed.
std::string Unescape(const std::string& text, std::string& error) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) {
      error = "backslash at the end of the line";
      break;
    }
    switch (text[i]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        error = std::string("unknown escape \\") + text[i];
        return out;
    }
  }
  return out;
}

// A C++ string literal holding exactly `bytes`; octal escapes cannot swallow a following digit
// the way hexadecimal ones would, since they stop after three digits.
std::string Literal(const std::string& bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F || c == '"' || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", b);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: StringTableGen <input.txt> <output.cpp> <module> <language id>\n";
    return 2;
  }
  const std::string input = argv[1];
  std::ifstream in(input, std::ios::binary);
  if (!in) return Fail(input, "cannot be read");
  std::map<unsigned long, std::string> table;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = input + ":" + std::to_string(number);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    const std::string id = line.substr(0, tab);
    if (tab == std::string::npos || id.empty() ||
        id.find_first_not_of("0123456789") != std::string::npos || id.size() > 9)
      return Fail(where, "expected <id><TAB><text>");
    std::string error;
    const std::string text = Unescape(line.substr(tab + 1), error);
    if (!error.empty()) return Fail(where, error);
    if (!table.emplace(std::stoul(id), text).second)
      return Fail(where, "id " + id + " appears twice");
  }
  std::ostringstream out;
  out << "// Generated from " << input << "; edit that file instead.\n"
      << "#include \"win/StringTable.h\"\n\nnamespace {\n\n"
      << "const win::StringTableRegistration kRegistration(" << Literal(argv[3]) << ", "
      << std::stoul(argv[4]) << ", {\n";
  for (const auto& [id, text] : table) out << "    {" << id << "u, " << Literal(text) << "},\n";
  out << "});\n\n}  // namespace\n";
  std::ofstream file(argv[2], std::ios::binary);
  file << out.str();
  return file ? 0 : 1;
}
