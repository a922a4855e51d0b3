/*
 * Parses a where clause made of comparisons joined by AND into a list of conditions. One position
 * moves left to right; each round reads a field name, an operator and a value, then expects the
 * end or another AND. Anything beyond that, such as OR or parentheses, is refused with
 * E_INVALIDARG and a message quoting the whole clause. Blank text gives an empty list.
 */
#include "gdb/WhereClause.h"

#include <cctype>
#include <cstdlib>

#include "com/ComError.h"
#include "win/Text.h"

namespace gdb {

namespace {
[[noreturn]] void Refuse(const std::string& text, const std::string& why) {
  throw com::ComError(E_INVALIDARG, "The where clause '" + text + "' cannot be used: " + why,
                      "Geodatabase");
}
}  // namespace

std::vector<Condition> ParseWhereClause(const std::string& text) {
  std::vector<Condition> conditions;
  size_t at = 0;
  auto skipSpace = [&] {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  };
  skipSpace();
  while (at < text.size()) {
    Condition c;
    if (text[at] == '"' || text[at] == '[') {
      char close = text[at] == '"' ? '"' : ']';
      size_t end = text.find(close, at + 1);
      if (end == std::string::npos) Refuse(text, "unclosed field name");
      c.field = text.substr(at + 1, end - at - 1);
      at = end + 1;
    } else {
      size_t start = at;
      while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) ||
                                  text[at] == '_' || static_cast<unsigned char>(text[at]) >= 0x80))
        ++at;
      c.field = text.substr(start, at - start);
    }
    if (c.field.empty()) Refuse(text, "a field name is expected");
    skipSpace();
    // Longer operators come before their own beginnings: were "<" tried first, "a<=5" would stop
    // there and leave "=5" to be read as the value.
    for (const char* op : {"<>", "!=", "<=", ">=", "=", "<", ">"}) {
      if (text.compare(at, std::char_traits<char>::length(op), op) == 0) {
        c.op = op;
        at += c.op.size();
        break;
      }
    }
    if (c.op.empty()) Refuse(text, "a comparison is expected after " + c.field);
    // Conditions carry a single spelling of "not equal".
    if (c.op == "!=") c.op = "<>";
    skipSpace();
    if (at < text.size() && text[at] == '\'') {
      std::string value;
      // A doubled quote stands for one, so 'it''s' gives it's; a single quote ends the text.
      for (++at;; ++at) {
        if (at >= text.size()) Refuse(text, "unclosed text");
        if (text[at] == '\'') {
          if (at + 1 < text.size() && text[at + 1] == '\'') {
            value += '\'';
            ++at;
            continue;
          }
          ++at;
          break;
        }
        value += text[at];
      }
      c.value = com::Variant(value);
    } else {
      const char* begin = text.c_str() + at;
      char* end = nullptr;
      // strtod leaves `end` at `begin` when it finds no number, which is how a missing or unquoted
      // value is noticed. Whole numbers become doubles too: "5" is stored as 5.0.
      double number = std::strtod(begin, &end);
      if (end == begin) Refuse(text, "a number or a quoted text is expected");
      at += static_cast<size_t>(end - begin);
      c.value = com::Variant(number);
    }
    conditions.push_back(std::move(c));
    skipSpace();
    if (at >= text.size()) break;
    // The blank after AND is required, so a longer word that merely begins with these letters is
    // not taken for it.
    if (!win::EqualsNoCase(text.substr(at, 3), "AND") || at + 3 >= text.size() ||
        !std::isspace(static_cast<unsigned char>(text[at + 3])))
      Refuse(text, "only AND can join conditions");
    at += 3;
    skipSpace();
  }
  return conditions;
}

}  // namespace gdb
