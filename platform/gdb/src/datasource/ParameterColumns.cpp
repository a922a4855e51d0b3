/*
 * Reads what a query's text says about its parameters and tables from its tokens alone, without
 * parsing the grammar. A query's text goes first through SplitParameterDeclarations; the SQL left
 * over goes to ParameterColumns, and both go on to the connection's Prepare, where an ODBC
 * connection uses QueryTables to find where those columns' types may be declared. The functions
 * share no state and split the text anew at each call, so one query needs the same reader
 * throughout.
 */
#include "datasource/ParameterColumns.h"

#include <algorithm>

#include "database/SqlTokens.h"
#include "datasource/ConnectionText.h"
#include "win/Text.h"

namespace gdb {

namespace {
bool IsComparisonOrPattern(const SqlToken& t) {
  if (t.kind == SqlTokenKind::Symbol)
    return t.text == "=" || t.text == "==" || t.text == "<>" || t.text == "!=" || t.text == "<" ||
           t.text == ">" || t.text == "<=" || t.text == ">=";
  return IsSqlWord(t, "LIKE") || IsSqlWord(t, "GLOB");
}

// A column reference ending at `end` (a name, possibly qualified); "" if none.
std::string ColumnEndingAt(const std::vector<SqlToken>& tokens, long end) {
  // Callers step back by fixed counts without looking, so a text that starts with the operator
  // arrives here with -1.
  if (end < 0) return {};
  const SqlToken& t = tokens[static_cast<size_t>(end)];
  // For "t.col" the token at `end` is already "col", so the qualifier needs no handling on this
  // side.
  return t.kind == SqlTokenKind::Word || t.kind == SqlTokenKind::Name ? t.text : std::string();
}
}  // namespace

std::vector<std::string> ParameterColumns(const std::string& sql, SqlReader reader) {
  std::vector<SqlToken> tokens = SqlTokens(sql, reader);
  std::vector<std::string> columns;
  for (long k = 0; k < static_cast<long>(tokens.size()); ++k) {
    if (tokens[static_cast<size_t>(k)].kind != SqlTokenKind::Parameter) continue;
    std::string column;
    long j = k - 1;
    if (j >= 0 && IsComparisonOrPattern(tokens[static_cast<size_t>(j)])) {
      long before = j - 1;
      // In "col NOT LIKE ?" the name stands one token further back.
      if (before >= 0 && IsSqlWord(tokens[static_cast<size_t>(before)], "NOT")) --before;
      column = ColumnEndingAt(tokens, before);
    } else if (j >= 0 && IsSqlWord(tokens[static_cast<size_t>(j)], "BETWEEN")) {
      column = ColumnEndingAt(tokens, j - 1);
    } else if (j >= 2 && IsSqlWord(tokens[static_cast<size_t>(j)], "AND") &&
               IsSqlWord(tokens[static_cast<size_t>(j - 2)], "BETWEEN")) {
      // Second bound of "col BETWEEN ? AND ?": with the tokens numbered from 0, k is 4, AND is 3,
      // BETWEEN is 1 and the column is 0.
      column = ColumnEndingAt(tokens, j - 3);
    } else if (j >= 0 && (tokens[static_cast<size_t>(j)].text == "(" ||
                          tokens[static_cast<size_t>(j)].text == ",")) {
      // Inside an IN list: back to its "(" and the IN before it.
      long open = j;
      while (open >= 0 && tokens[static_cast<size_t>(open)].text != "(") --open;
      if (open >= 1 && IsSqlWord(tokens[static_cast<size_t>(open - 1)], "IN")) {
        long before = open - 2;
        if (before >= 0 && IsSqlWord(tokens[static_cast<size_t>(before)], "NOT")) --before;
        column = ColumnEndingAt(tokens, before);
      }
    }
    // Tried only when the left side gave nothing, as in "? = t.col": `end` starts at "t" (k + 2)
    // and moves by 2 to "col".
    if (column.empty() && k + 2 < static_cast<long>(tokens.size()) &&
        IsComparisonOrPattern(tokens[static_cast<size_t>(k + 1)])) {
      long end = k + 2;  // past a table qualifier: "t" "." "col"
      while (end + 2 < static_cast<long>(tokens.size()) &&
             tokens[static_cast<size_t>(end + 1)].text == ".")
        end += 2;
      column = ColumnEndingAt(tokens, end);
    }
    // Pushed even when empty, so that entry i stays with parameter i.
    columns.push_back(column);
  }
  return columns;
}

std::string SplitParameterDeclarations(const std::string& text,
                                       std::vector<DeclaredParameter>* parameters,
                                       SqlReader reader) {
  parameters->clear();
  std::vector<SqlToken> tokens = SqlTokens(text, reader);
  // Searched among the tokens, not the characters, so a "#" inside a quoted string does not cut
  // the query.
  auto hash = std::find_if(tokens.begin(), tokens.end(), [](const SqlToken& t) {
    return t.kind == SqlTokenKind::Symbol && t.text == "#";
  });
  if (hash == tokens.end()) return text;
  std::string list = text.substr(hash->at + 1);
  // `from` may equal the size, which gives the empty entry after a closing comma; it is dropped
  // below. The last entry sets `from` to size + 1 and ends the loop.
  for (size_t from = 0; from <= list.size();) {
    size_t comma = list.find(',', from);
    if (comma == std::string::npos) comma = list.size();
    std::string name = TrimEntry(list.substr(from, comma - from));
    // "Label,Count:" gives Label as text and Count, its colon removed, as not text.
    bool isText = name.empty() || name.back() != ':';
    if (!isText) name = TrimEntry(name.substr(0, name.size() - 1));
    if (!name.empty()) parameters->push_back({name, isText});
    from = comma + 1;
  }
  return text.substr(0, hash->at);
}

bool StartsWithSelect(const std::string& sql, SqlReader reader) {
  std::vector<SqlToken> tokens = SqlTokens(sql, reader);
  // Looks at the first token only; an empty text gives false.
  return !tokens.empty() && (IsSqlWord(tokens[0], "SELECT") || IsSqlWord(tokens[0], "WITH"));
}

std::vector<std::string> QueryTables(const std::string& sql, SqlReader reader) {
  std::vector<SqlToken> tokens = SqlTokens(sql, reader);
  std::vector<std::string> tables;
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    const SqlToken& t = tokens[i];
    if (!IsSqlWord(t, "FROM") && !IsSqlWord(t, "JOIN") &&
        !(t.kind == SqlTokenKind::Symbol && t.text == ","))
      continue;
    size_t at = i + 1;
    // Steps over qualifiers two tokens at a time, so "main.Roads" ends at "Roads"; the bound keeps
    // `at` on an existing token.
    while (at + 2 < tokens.size() && tokens[at + 1].kind == SqlTokenKind::Symbol &&
           tokens[at + 1].text == ".")
      at += 2;
    if (tokens[at].kind == SqlTokenKind::Name)
      tables.push_back(tokens[at].text);
    else if (tokens[at].kind == SqlTokenKind::Word)
      tables.push_back(reader == SqlReader::Server ? win::ToLower(tokens[at].text)
                                                   : tokens[at].text);
  }
  return tables;
}

}  // namespace gdb
