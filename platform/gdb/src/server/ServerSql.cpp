/*
 * Reads SQL as tokens, not as plain text, so that a statement can be passed to the server,
 * classified and described in messages. ReadServerStatement rewrites the parameters and gathers
 * facts about the text in one pass. The transaction and schema checks look at the words that begin
 * statements. StatementInWords and RefusedRight split the text into statements and share the
 * helpers that find the object's name. SqliteDeclarationOf stands apart and works on type names
 * only.
 */
#include "server/ServerSql.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "com/ComError.h"
#include "database/ErrorSources.h"
#include "database/SqlTokens.h"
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
  const auto [at, error] = std::from_chars(parameter.data() + 1, end, number);
  // The digits must reach the end: "?12" gives 12, while "?" alone and "?12a" give 0.
  return error == std::errc() && at == end ? number : 0;
}

[[noreturn]] void RefuseParameter(const std::string& why) {
  throw com::ComError(E_INVALIDARG, why, kGeodatabaseSource);
}

// The statements of a text, each its tokens.
std::vector<std::vector<SqlToken>> Statements(const std::string& sql) {
  std::vector<std::vector<SqlToken>> statements;
  bool starts = true;  // the next token begins a statement
  for (SqlToken& token : SqlTokens(sql, SqlReader::Server)) {
    if (token.kind == SqlTokenKind::Symbol && token.text == ";") {
      starts = true;
      continue;
    }
    // A statement is opened only by its first token, so ";;" or a trailing ";" adds no empty one,
    // and each statement returned has at least one token.
    if (starts) statements.emplace_back();
    starts = false;
    statements.back().push_back(std::move(token));
  }
  return statements;
}

// The object a statement names at `at` and after: a name, qualified or not ("pg_temp.t").
std::string ObjectAt(const std::vector<SqlToken>& tokens, size_t at) {
  std::string name;
  // Steps over a name and its dot together: "pg_temp", ".", "t" gives "pg_temp.t". It ends at the
  // first token that is not a name, or after a name with no dot behind it; the result is empty if
  // no name stands at `at`.
  for (size_t i = at; i < tokens.size(); i += 2) {
    const SqlToken& token = tokens[i];
    if (token.kind != SqlTokenKind::Word && token.kind != SqlTokenKind::Name) break;
    name += (name.empty() ? "" : ".") + token.text;
    if (i + 1 >= tokens.size() || tokens[i + 1].text != ".") break;
  }
  return name;
}

// The index of the first token at or after `at` that is none of `words`.
size_t Skipping(const std::vector<SqlToken>& tokens, size_t at,
                std::initializer_list<const char*> words) {
  while (at < tokens.size() && IsAnyWord(tokens[at], words)) ++at;
  return at;
}

std::string InQuotes(const std::string& name) {
  return "'" + name + "'";
}

// What one statement does, in words.
std::string InWords(const std::vector<SqlToken>& tokens) {
  if (tokens.empty()) return "run an empty statement";
  const SqlToken& verb = tokens.front();
  if (IsAnyWord(verb, {"CREATE", "DROP", "ALTER"})) {
    // Passes over what may stand between the verb and the kind. In "CREATE TEMP TABLE IF NOT
    // EXISTS t" the kind is token 2, "table", and the next skip lands on token 6, giving "make the
    // table 't'".
    size_t at = Skipping(tokens, 1, {"OR", "REPLACE", "UNIQUE", "TEMP", "TEMPORARY", "UNLOGGED"});
    if (at >= tokens.size() || tokens[at].kind != SqlTokenKind::Word) return "run a statement";
    const std::string kind = win::ToLower(tokens[at].text);
    at = Skipping(tokens, at + 1, {"IF", "NOT", "EXISTS", "CONCURRENTLY"});
    const std::string doing = IsSqlWord(verb, "CREATE") ? "make"
                              : IsSqlWord(verb, "DROP") ? "drop"
                                                        : "change";
    // An index the server names: "CREATE INDEX ON t ...".
    if (at < tokens.size() && IsSqlWord(tokens[at], "ON"))
      return doing + " an " + kind + " of " + InQuotes(ObjectAt(tokens, at + 1));
    const std::string object = ObjectAt(tokens, at);
    return doing + " the " + kind + (object.empty() ? "" : " " + InQuotes(object));
  }
  if (IsSqlWord(verb, "INSERT"))
    return "add rows to " + InQuotes(ObjectAt(tokens, Skipping(tokens, 1, {"INTO"})));
  if (IsSqlWord(verb, "UPDATE")) return "change rows of " + InQuotes(ObjectAt(tokens, 1));
  if (IsSqlWord(verb, "DELETE"))
    return "delete rows of " + InQuotes(ObjectAt(tokens, Skipping(tokens, 1, {"FROM"})));
  if (IsAnyWord(verb, {"SELECT", "WITH", "VALUES", "TABLE", "SHOW"})) return "run a query";
  // Other statements are told by their first word alone, so nothing else of the text reaches the
  // message.
  return "run " + win::ToUpper(verb.text);
}

}  // namespace

ServerStatementText ReadServerStatement(const std::string& sql) {
  ServerStatementText read;
  const std::vector<SqlToken> tokens = SqlTokens(sql, SqlReader::Server);
  // The offset in `sql` up to which the text has been taken over. Stretches between rewritten
  // parameters are copied unchanged, so spacing, comments and literals stay as written.
  size_t copied = 0;
  bool ended = false;  // a ';' closed a statement
  bool writes = false;
  const SqlToken* first = nullptr;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& token = tokens[i];
    if (token.kind == SqlTokenKind::Symbol && token.text == ";") {
      // A ';' counts only after a statement, and `several` is set only when another token follows.
      // So ";SELECT 1;" is one statement and "SELECT 1; SELECT 2" is several.
      ended = !read.empty;
      continue;
    }
    if (ended) read.several = true;
    read.empty = false;
    if (!first) first = &token;
    // Looked for at every token, not only the first, because a query can write too: "WITH d AS
    // (DELETE ...) SELECT ..." or "SELECT ... INTO t". An unquoted column spelled like one of
    // these words also makes the statement count as writing.
    if (IsAnyWord(token, {"INSERT", "UPDATE", "DELETE", "MERGE", "INTO", "CREATE", "DROP", "ALTER",
                          "TRUNCATE", "COPY", "CALL", "DO", "GRANT", "REVOKE", "LOCK"}))
      writes = true;
    if (token.kind != SqlTokenKind::Parameter) continue;
    const char sign = token.text[0];
    if (sign == '?') {
      // A bare "?" takes the number after the highest so far, as SQLite counts. "a = ? AND b = ?3
      // AND c = ?" becomes $1, $3 and $4, with `parameters` ending at 4.
      const int number = token.text.size() == 1 ? read.parameters + 1 : NumberOf(token.text);
      if (number < 1 || number > kHighestParameter)
        RefuseParameter("The parameter " + token.text + " has no number from 1 to " +
                        std::to_string(kHighestParameter));
      read.parameters = std::max(read.parameters, number);
      read.text.append(sql, copied, token.at - copied);
      read.text += "$" + std::to_string(number);
      copied = token.end;
    } else if (sign == '$' && NumberOf(token.text) > 0) {
      // "$n" is already the server's form: it stays in the text and only raises the highest
      // number.
      read.parameters = std::max(read.parameters, NumberOf(token.text));
    } else if (!(sign == ':' && i > 0 && tokens[i - 1].text == ":" &&
                 tokens[i - 1].end == token.at)) {
      // "::name" is the server's cast; anything else is a parameter bound by name.
      RefuseParameter("The parameter " + token.text +
                      " is named: the server binds numbered ones only");
    }
  }
  // The rest after the last rewritten parameter, or the whole text where there was none.
  read.text.append(sql, copied);
  // Both the opening word and the absence of writing words decide. A text without tokens has no
  // `first` and is neither read-only nor waiting for rows.
  read.readOnly =
      first && !writes && IsAnyWord(*first, {"SELECT", "VALUES", "WITH", "TABLE", "SHOW"});
  read.waitsForRows = first && IsAnyWord(*first, {"UPDATE", "DELETE"});
  return read;
}

// Judges the text by its first token, so a transaction word in a later statement is not seen.
TransactionStep TransactionStepOf(const std::string& sql) {
  const std::vector<SqlToken> tokens = SqlTokens(sql, SqlReader::Server);
  if (tokens.empty()) return TransactionStep::None;
  const SqlToken& first = tokens.front();
  if (IsAnyWord(first, {"BEGIN", "START"})) return TransactionStep::Begin;
  if (IsAnyWord(first, {"COMMIT", "END"})) return TransactionStep::Commit;
  if (!IsAnyWord(first, {"ROLLBACK", "ABORT"})) return TransactionStep::None;
  // The optional word must be passed before looking for TO: "ROLLBACK WORK TO s" gives None, as
  // the transaction goes on, while "ROLLBACK WORK" gives RollBack.
  size_t next = 1;
  if (next < tokens.size() && IsAnyWord(tokens[next], {"WORK", "TRANSACTION"})) ++next;
  return next < tokens.size() && IsSqlWord(tokens[next], "TO") ? TransactionStep::None
                                                               : TransactionStep::RollBack;
}

bool TakesBack(const std::string& sql) {
  const std::vector<SqlToken> tokens = SqlTokens(sql, SqlReader::Server);
  return !tokens.empty() && IsAnyWord(tokens.front(), {"ROLLBACK", "ABORT"});
}

bool DefinesSchema(const std::string& sql) {
  bool starts = true;  // the token begins a statement
  for (const SqlToken& token : SqlTokens(sql, SqlReader::Server)) {
    const bool ends = token.kind == SqlTokenKind::Symbol && token.text == ";";
    // Only a word at the start of a statement counts: "SELECT 1; DROP TABLE t" is true, but a
    // CREATE further inside a statement is not taken for one.
    if (starts && !ends && IsAnyWord(token, {"CREATE", "ALTER", "DROP"})) return true;
    starts = ends;
  }
  return false;
}

std::string StatementInWords(const std::string& sql) {
  const std::vector<std::vector<SqlToken>> statements = Statements(sql);
  if (statements.empty()) return "run an empty statement";
  std::string words = InWords(statements.front());
  // The count leaves out the statement already described: two statements give "1 statement after
  // it", three give "2 statements after it".
  if (statements.size() > 1)
    words += ", and " + std::to_string(statements.size() - 1) + " statement" +
             (statements.size() > 2 ? "s" : "") + " after it";
  return words;
}

std::string RefusedRight(const std::string& sql, const std::string& login,
                         const std::string& serverMessage) {
  const std::string whose = "the login " + InQuotes(login);
  const std::vector<std::vector<SqlToken>> statements = Statements(sql);
  // A text of several statements names none of them: the first is read for the right, and
  // making is told where each makes something.
  const std::vector<SqlToken> none;
  const std::vector<SqlToken>& tokens = statements.empty() ? none : statements.front();
  // On a schema, CREATE is named as the missing right only if every statement begins with CREATE;
  // one that does not makes it USAGE.
  const bool makes =
      !statements.empty() &&
      std::all_of(statements.begin(), statements.end(), [](const std::vector<SqlToken>& statement) {
        return !statement.empty() && IsSqlWord(statement.front(), "CREATE");
      });
  // "<kind> <name>" after the server's words.
  const auto object =
      [&](const std::string& words) -> std::optional<std::pair<std::string, std::string>> {
    // A test for the message beginning with `words`. The rest is split at its first space, so
    // "table my parcels" gives the kind "table" and the name "my parcels"; without both parts
    // there is no object.
    if (serverMessage.rfind(words, 0) != 0) return std::nullopt;
    const std::string rest = serverMessage.substr(words.size());
    const size_t space = rest.find(' ');
    if (space == std::string::npos || space == 0) return std::nullopt;
    return std::pair{rest.substr(0, space), rest.substr(space + 1)};
  };
  // Ownership is tried first because it is no right that can be granted, so it gets a sentence of
  // its own.
  if (const auto owned = object("must be owner of "))
    return whose + " does not own the " + owned->first + " " + InQuotes(owned->second) +
           ", and only its owner may change it";
  const auto denied = object("permission denied for ");
  // A message in another form, such as one in another language, is passed on with the login in
  // front.
  if (!denied) return whose + " may not do it: " + serverMessage;
  const auto& [kind, name] = *denied;
  std::string right;
  if (kind == "schema") {
    right = makes ? "CREATE" : "USAGE";
  } else if (kind == "table" || kind == "relation" || kind == "view") {
    // A write's own right on the table it writes; reading is what it wants of others (a
    // trigger's lookups, a query's tables).
    right = "SELECT";
    const bool writes =
        !tokens.empty() && IsAnyWord(tokens.front(), {"INSERT", "UPDATE", "DELETE"});
    std::string written = writes ? ObjectAt(tokens, Skipping(tokens, 1, {"INTO", "FROM"})) : "";
    // The schema is cut off the written table, since the server's message names the table without
    // it: "field.parcels" is compared as "parcels".
    if (const size_t dot = written.rfind('.'); dot != std::string::npos) written.erase(0, dot + 1);
    // "INSERT INTO parcels SELECT ... FROM owners" lacks INSERT if the denied table is parcels,
    // but SELECT if it is owners.
    if (writes && win::EqualsNoCase(written, name))
      right = win::ToUpper(tokens.front().text);
    else if (makes && tokens.size() > 1 && IsSqlWord(tokens[1], "TRIGGER"))
      right = "TRIGGER";
  } else if (kind == "sequence") {
    right = "USAGE";
  } else if (kind == "function" || kind == "procedure") {
    right = "EXECUTE";
  } else if (kind == "database") {
    right = "CREATE";
  } else {
    // For kinds with no known right here, the server's words are given rather than a guess.
    return whose + " may not do it: " + serverMessage;
  }
  return whose + " lacks the " + right + " right on the " + kind + " " + InQuotes(name);
}

std::string SqliteDeclarationOf(const std::string& serverType) {
  const std::string type = win::ToUpper(serverType);
  auto starts = [&](const char* prefix) { return type.rfind(prefix, 0) == 0; };
  // The 9 characters of "GEOMETRY(" are passed and the shape runs to the comma or bracket. Both
  // trailing letters go, so "geometry(PointZM,4326)" gives "POINT".
  if (starts("GEOMETRY(")) {
    // "GEOMETRY(POINTZ,4326)": the geometry type without its dimensions, as GeoPackage names it.
    std::string shape = type.substr(9, type.find_first_of(",)") - 9);
    while (!shape.empty() && (shape.back() == 'Z' || shape.back() == 'M')) shape.pop_back();
    return shape;
  }
  const struct {
    const char* prefix;
    const char* declaration;
    bool length;  // the declaration keeps the type's "(n)"
  } kWords[] = {
      {"DOUBLE PRECISION", "DOUBLE", false}, {"REAL", "FLOAT", false},    {"BYTEA", "BLOB", false},
      {"TIMESTAMP", "DATETIME", false},      {"CHARACTER", "TEXT", true},
  };
  // The first prefix that fits decides. "character varying(40)" gives "TEXT(40)", while
  // "timestamp(3) without time zone" gives plain "DATETIME".
  for (const auto& word : kWords) {
    if (!starts(word.prefix)) continue;
    const size_t open = type.find('(');
    return word.declaration + (word.length && open != std::string::npos ? type.substr(open) : "");
  }
  // Types not in the table keep their own name in capitals, such as "INTEGER" for "integer".
  return type;
}

}  // namespace gdb
