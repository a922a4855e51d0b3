/*
 * Translates between SQLite's habits and the server's by looking at tokens, without parsing the
 * grammar. A statement's "?" parameters are rewritten to the server's "$n" while the same pass
 * notes whether it is empty, several or read-only. Other functions judge from leading words
 * whether a text moves a transaction or changes the schema, and type names are mapped back to
 * SQLite declarations. Nothing is kept between calls.
 */
#include "ServerSql.h"

#include <algorithm>
#include <charconv>

#include "ErrorSources.h"
#include "SqlTokens.h"
#include "com/ComError.h"
#include "win/Text.h"

namespace gdb {

namespace {

// SQLite's highest parameter number.
constexpr int kHighestParameter = 32766;

bool IsAnyWord(const SqlToken& token, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* word) { return IsSqlWord(token, word); });
}

// The number of "?NNN" or "$NNN"; 0 when the text after its first character is not one.
int NumberOf(const std::string& parameter) {
  int number = 0;
  const char* end = parameter.data() + parameter.size();
  // Parsing must reach the very end, so a lone "?", trailing letters and a number too large for an
  // int all give 0, which callers take as "no number".
  const auto [at, error] = std::from_chars(parameter.data() + 1, end, number);
  return error == std::errc() && at == end ? number : 0;
}

[[noreturn]] void RefuseParameter(const std::string& why) {
  throw com::ComError(E_INVALIDARG, why, kGeodatabaseSource);
}

}  // namespace

// Bare parameters are numbered as SQLite does, one above the highest so far: "a = ? AND b = ?5 AND
// c = ?" becomes $1, $5 and $6, and the count is 6 although only three are written.
ServerStatementText ReadServerStatement(const std::string& sql) {
  ServerStatementText read;
  const std::vector<SqlToken> tokens = SqlTokens(sql, SqlReader::Server);
  // Offset in sql up to which the text has been copied; the stretches between rewritten parameters
  // go over unchanged.
  size_t copied = 0;
  bool ended = false;  // a ';' closed a statement
  bool writes = false;
  const SqlToken* first = nullptr;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& token = tokens[i];
    if (token.kind == SqlTokenKind::Symbol && token.text == ";") {
      // A ";" before any other token closes nothing, and one at the end matters only if a further
      // token follows. So ";SELECT 1;" is one statement and "SELECT 1; SELECT 2" is several.
      ended = !read.empty;
      continue;
    }
    if (ended) read.several = true;
    read.empty = false;
    if (!first) first = &token;
    // Looked for at every token, not just the first, since "WITH d AS (DELETE ...) SELECT ..." and
    // "SELECT ... INTO t" write although they begin like reads.
    if (IsAnyWord(token, {"INSERT", "UPDATE", "DELETE", "MERGE", "INTO", "CREATE", "DROP", "ALTER",
                          "TRUNCATE", "COPY", "CALL", "DO", "GRANT", "REVOKE", "LOCK"}))
      writes = true;
    if (token.kind != SqlTokenKind::Parameter) continue;
    const char sign = token.text[0];
    if (sign == '?') {
      const int number = token.text.size() == 1 ? read.parameters + 1 : NumberOf(token.text);
      if (number < 1 || number > kHighestParameter)
        RefuseParameter("The parameter " + token.text + " has no number from 1 to " +
                        std::to_string(kHighestParameter));
      read.parameters = std::max(read.parameters, number);
      read.text.append(sql, copied, token.at - copied);
      read.text += "$" + std::to_string(number);
      copied = token.end;
    } else if (sign == '$' && NumberOf(token.text) > 0) {
      // Already in the server's form, so its text stays for the next copy; it still raises the
      // count, and a later bare "?" is numbered after it.
      read.parameters = std::max(read.parameters, NumberOf(token.text));
    } else if (!(sign == ':' && i > 0 && tokens[i - 1].text == ":" &&
                 tokens[i - 1].end == token.at)) {
      // "::name" is the server's cast; anything else is a parameter bound by name.
      RefuseParameter("The parameter " + token.text +
                      " is named: the server binds numbered ones only");
    }
  }
  // Adds what follows the last rewritten parameter, or the whole text when there was none.
  read.text.append(sql, copied);
  read.readOnly =
      first && !writes && IsAnyWord(*first, {"SELECT", "VALUES", "WITH", "TABLE", "SHOW"});
  read.waitsForRows = first && IsAnyWord(*first, {"UPDATE", "DELETE"});
  return read;
}

TransactionStep TransactionStepOf(const std::string& sql) {
  const std::vector<SqlToken> tokens = SqlTokens(sql, SqlReader::Server);
  if (tokens.empty()) return TransactionStep::None;
  const SqlToken& first = tokens.front();
  if (IsAnyWord(first, {"BEGIN", "START"})) return TransactionStep::Begin;
  if (IsAnyWord(first, {"COMMIT", "END"})) return TransactionStep::Commit;
  if (!IsAnyWord(first, {"ROLLBACK", "ABORT"})) return TransactionStep::None;
  // "ROLLBACK TO name" goes back to a savepoint and leaves the transaction open, so it is no step;
  // the optional WORK or TRANSACTION must be passed over before looking for TO.
  size_t next = 1;
  if (next < tokens.size() && IsAnyWord(tokens[next], {"WORK", "TRANSACTION"})) ++next;
  return next < tokens.size() && IsSqlWord(tokens[next], "TO") ? TransactionStep::None
                                                               : TransactionStep::RollBack;
}

// Tests the first word of each statement, so "INSERT ...; DROP TABLE t" counts while a later
// CREATE inside a statement does not.
bool DefinesSchema(const std::string& sql) {
  bool starts = true;  // the token begins a statement
  for (const SqlToken& token : SqlTokens(sql, SqlReader::Server)) {
    const bool ends = token.kind == SqlTokenKind::Symbol && token.text == ";";
    if (starts && !ends && IsAnyWord(token, {"CREATE", "ALTER", "DROP"})) return true;
    starts = ends;
  }
  return false;
}

std::string SqliteDeclarationOf(const std::string& serverType) {
  const std::string type = win::ToUpper(serverType);
  auto starts = [&](const char* prefix) { return type.rfind(prefix, 0) == 0; };
  // The prefix is 9 characters long, so in the example below the shape runs from 9 to the comma at
  // 15, "POINTZ", and loses its Z. The loop also takes both letters of a "ZM" ending.
  if (starts("GEOMETRY(")) {
    // "GEOMETRY(POINTZ,4326)": the geometry type without its dimensions, as GeoPackage names it.
    std::string shape = type.substr(9, type.find_first_of(",)") - 9);
    while (!shape.empty() && (shape.back() == 'Z' || shape.back() == 'M')) shape.pop_back();
    return shape;
  }
  // No prefix here begins another, so their order is free. "character varying(50)" becomes
  // "TEXT(50)", while "timestamp(3) without time zone" becomes plain "DATETIME".
  const struct {
    const char* prefix;
    const char* declaration;
    bool length;  // the declaration keeps the type's "(n)"
  } kWords[] = {
      {"DOUBLE PRECISION", "DOUBLE", false}, {"REAL", "FLOAT", false},    {"BYTEA", "BLOB", false},
      {"TIMESTAMP", "DATETIME", false},      {"CHARACTER", "TEXT", true},
  };
  for (const auto& word : kWords) {
    if (!starts(word.prefix)) continue;
    const size_t open = type.find('(');
    return word.declaration + (word.length && open != std::string::npos ? type.substr(open) : "");
  }
  // Types without an entry pass through in upper case, as "bigint" to "BIGINT".
  return type;
}

}  // namespace gdb
