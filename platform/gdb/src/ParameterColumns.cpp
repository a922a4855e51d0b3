// ParameterColumns: a small SQL tokenizer; strings, quoted names and comments
// are skipped as wholes so that a "?" inside them is no parameter.
#include "ParameterColumns.h"

#include <algorithm>
#include <cctype>

#include "ConnectionText.h"
#include "win/Text.h"

namespace gdb {

namespace {
// Word is unquoted text, which may be a keyword, while Name came in quotes and so never counts as
// one. Literal covers quoted strings and whatever starts with a digit.
enum class Kind { Word, Name, Literal, Symbol, Parameter };

struct Token {
  Kind kind;
  std::string text;
  size_t at = 0;  // where it starts in the text
};

std::vector<Token> Tokenize(const std::string& sql) {
  std::vector<Token> tokens;
  size_t i = 0;
  // Called with i on the opening quote and leaves it just past the closing one, or at the end of
  // the text when none follows. A doubled closing quote stands for one character, so 'it''s' gives
  // it's; "]" has no such doubling and ends the name at once.
  auto quoted = [&](char close) {
    std::string text;
    for (++i; i < sql.size(); ++i) {
      if (sql[i] == close) {
        if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
          text += close;
          ++i;
          continue;
        }
        ++i;
        break;
      }
      text += sql[i];
    }
    return text;
  };
  while (i < sql.size()) {
    const size_t start = i;
    const size_t count = tokens.size();
    unsigned char c = static_cast<unsigned char>(sql[i]);
    if (std::isspace(c)) {
      ++i;
    } else if (sql.compare(i, 2, "--") == 0) {
      i = sql.find('\n', i);
      if (i == std::string::npos) i = sql.size();
    } else if (sql.compare(i, 2, "/*") == 0) {
      size_t end = sql.find("*/", i + 2);
      i = end == std::string::npos ? sql.size() : end + 2;
    } else if (c == '\'') {
      tokens.push_back({Kind::Literal, quoted('\'')});
    } else if (c == '"' || c == '`' || c == '[') {
      tokens.push_back({Kind::Name, quoted(c == '[' ? ']' : static_cast<char>(c))});
    } else if (c == '?') {
      // The digits of "?12" are passed over and dropped, so numbered and plain parameters give the
      // same token.
      ++i;
      while (i < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
      tokens.push_back({Kind::Parameter, "?"});
    } else if (std::isalnum(c) || c == '_' || c >= 0x80) {
      size_t start = i;
      // Bytes from 0x80 up belong to the word, which keeps UTF-8 names whole. A dot does not, so
      // "t.col" becomes three tokens, as does "1.5".
      while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' ||
                                sql[i] == '$' || static_cast<unsigned char>(sql[i]) >= 0x80))
        ++i;
      tokens.push_back(
          {std::isdigit(c) ? Kind::Literal : Kind::Word, sql.substr(start, i - start)});
    } else {
      static const char* pairs[] = {"<=", ">=", "<>", "!=", "==", "||"};
      std::string symbol(1, static_cast<char>(c));
      for (const char* p : pairs)
        if (sql.compare(i, 2, p) == 0) symbol = p;
      i += symbol.size();
      tokens.push_back({Kind::Symbol, symbol});
    }
    // Blanks and comments add no token, and without this test their offset would overwrite that of
    // the token before them.
    if (tokens.size() > count) tokens.back().at = start;
  }
  return tokens;
}

bool IsWord(const Token& t, const char* word) {
  return t.kind == Kind::Word && win::EqualsNoCase(t.text, word);
}

bool IsComparison(const Token& t) {
  if (t.kind == Kind::Symbol)
    return t.text == "=" || t.text == "==" || t.text == "<>" || t.text == "!=" || t.text == "<" ||
           t.text == ">" || t.text == "<=" || t.text == ">=";
  return IsWord(t, "LIKE") || IsWord(t, "GLOB");
}

// A column reference ending at `end` (a name, possibly qualified); "" if none.
std::string ColumnEndingAt(const std::vector<Token>& tokens, long end) {
  // Callers step back from a parameter without checking for the start of the text, so a negative
  // index has to mean "no column" here.
  if (end < 0) return {};
  const Token& t = tokens[static_cast<size_t>(end)];
  return t.kind == Kind::Word || t.kind == Kind::Name ? t.text : std::string();
}
}  // namespace

std::vector<std::string> ParameterColumns(const std::string& sql) {
  std::vector<Token> tokens = Tokenize(sql);
  std::vector<std::string> columns;
  // The index is signed because the steps back from it may go below zero.
  for (long k = 0; k < static_cast<long>(tokens.size()); ++k) {
    if (tokens[static_cast<size_t>(k)].kind != Kind::Parameter) continue;
    std::string column;
    long j = k - 1;
    if (j >= 0 && IsComparison(tokens[static_cast<size_t>(j)])) {
      long before = j - 1;
      // In "col NOT LIKE ?" the column stands one token further back.
      if (before >= 0 && IsWord(tokens[static_cast<size_t>(before)], "NOT")) --before;
      column = ColumnEndingAt(tokens, before);
    } else if (j >= 0 && IsWord(tokens[static_cast<size_t>(j)], "BETWEEN")) {
      column = ColumnEndingAt(tokens, j - 1);
    } else if (j >= 2 && IsWord(tokens[static_cast<size_t>(j)], "AND") &&
               IsWord(tokens[static_cast<size_t>(j - 2)], "BETWEEN")) {
      // For the second "?" of "col BETWEEN ? AND ?" the tokens are numbered 0 to 4: k is 4, AND is
      // 3, BETWEEN is 1 and the column is 0. This counts on a lower bound of a single token.
      column = ColumnEndingAt(tokens, j - 3);
    } else if (j >= 0 && (tokens[static_cast<size_t>(j)].text == "(" ||
                          tokens[static_cast<size_t>(j)].text == ",")) {
      // Inside an IN list: back to its "(" and the IN before it.
      long open = j;
      while (open >= 0 && tokens[static_cast<size_t>(open)].text != "(") --open;
      // In "a IN (?, ?)" the second "?" is token 5; the walk back stops at "(", token 2, with IN
      // at 1 and the column at 0. A function's argument list has no IN there and leaves the column
      // empty.
      if (open >= 1 && IsWord(tokens[static_cast<size_t>(open - 1)], "IN")) {
        long before = open - 2;
        if (before >= 0 && IsWord(tokens[static_cast<size_t>(before)], "NOT")) --before;
        column = ColumnEndingAt(tokens, before);
      }
    }
    // The right side is tried only when the left gave no column, as in "? = t.col", where end
    // moves from "t" over the dot to "col".
    if (column.empty() && k + 2 < static_cast<long>(tokens.size()) &&
        IsComparison(tokens[static_cast<size_t>(k + 1)])) {
      long end = k + 2;  // past a table qualifier: "t" "." "col"
      while (end + 2 < static_cast<long>(tokens.size()) &&
             tokens[static_cast<size_t>(end + 1)].text == ".")
        end += 2;
      column = ColumnEndingAt(tokens, end);
    }
    // An empty name is stored too, so that entry n always belongs to the n-th "?".
    columns.push_back(column);
  }
  return columns;
}

// Cuts the text at its first "#" outside strings, quoted names and comments, and reads a
// comma-separated list after it. From "... # a, b:" come a with isText true and b with isText
// false, the colon being removed. Without a "#" the text is returned whole and the list stays
// empty.
std::string SplitParameterDeclarations(const std::string& text,
                                       std::vector<DeclaredParameter>* parameters) {
  parameters->clear();
  std::vector<Token> tokens = Tokenize(text);
  auto hash = std::find_if(tokens.begin(), tokens.end(),
                           [](const Token& t) { return t.kind == Kind::Symbol && t.text == "#"; });
  if (hash == tokens.end()) return text;
  std::string list = text.substr(hash->at + 1);
  for (size_t from = 0; from <= list.size();) {
    size_t comma = list.find(',', from);
    if (comma == std::string::npos) comma = list.size();
    std::string name = TrimEntry(list.substr(from, comma - from));
    bool isText = name.empty() || name.back() != ':';
    if (!isText) name = TrimEntry(name.substr(0, name.size() - 1));
    // Empty entries, such as the one after a trailing comma, are dropped.
    if (!name.empty()) parameters->push_back({name, isText});
    from = comma + 1;
  }
  return text.substr(0, hash->at);
}

// The first token alone decides, so comments and blanks ahead of it do not matter.
bool StartsWithSelect(const std::string& sql) {
  std::vector<Token> tokens = Tokenize(sql);
  return !tokens.empty() && (IsWord(tokens[0], "SELECT") || IsWord(tokens[0], "WITH"));
}

}  // namespace gdb
