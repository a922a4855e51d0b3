// ServerSql: statement texts and declared types as a PostgreSQL server and the geodatabase
// exchange them, read through the one SQL tokenizer.
#pragma once

#include <cstddef>
#include <string>

namespace gdb {

// The longest name, in bytes, a PostgreSQL server keeps (NAMEDATALEN - 1 of its builds): it cuts
// longer names, with a notice only.
constexpr size_t kServerLongestName = 63;

// The geodatabase's schema in a server's statements: the connection's, else the first the search
// path gave when the connection was made. The catalog's questions are asked of it alone, never
// of the search path's other schemas, even where it is missing.
constexpr const char* kGeodatabaseSchemaSql = "current_setting('corvane.schema')";

// A statement as the server gets it.
struct ServerStatementText {
  std::string text;       // "?" and "?NNN" as "$n"; everything else as written
  int parameters = 0;     // the highest parameter number
  bool empty = true;      // no statement at all
  bool several = false;   // more than one statement
  bool readOnly = false;  // a query that names no writing or defining keyword
  // An UPDATE or DELETE, which waits for the rows another session's transaction holds.
  bool waitsForRows = false;
};

// Reads a statement written for SQLite. Throws com::ComError (E_INVALIDARG) for a parameter
// number out of range or a named parameter, which the server has no way to bind.
ServerStatementText ReadServerStatement(const std::string& sql);

// What a statement does to the transaction it stands in.
enum class TransactionStep {
  None,
  Begin,     // BEGIN, START TRANSACTION
  Commit,    // COMMIT, END: the server answers one of a failed transaction with a ROLLBACK
  RollBack,  // ROLLBACK, ABORT; not ROLLBACK TO a savepoint
};
TransactionStep TransactionStepOf(const std::string& sql);
// Whether the statement takes back the transaction or a part of it: ROLLBACK or ABORT, also to
// a savepoint.
bool TakesBack(const std::string& sql);

// Whether one of the text's statements defines, changes or drops something (CREATE, ALTER, DROP):
// a statement the server keeps prepared may give other columns after it.
bool DefinesSchema(const std::string& sql);

// What a statement text does, in words, for a message that must not show the text (a refusal
// shows no SQL; the server's log holds the statement): "make the table 'Parcels'", "add rows to
// 'Parcels'", "run a query"; ", and 12 statements after it" where the text holds more.
std::string StatementInWords(const std::string& sql);

// Why a login was refused a statement (the server's insufficient_privilege, 42501), from the
// server's message ("permission denied for schema field", "must be owner of table parcels"):
// the right it lacks, the login and the object, as "the login 'ann' lacks the USAGE right on the
// schema 'field'". The right is read from the statement: on a schema CREATE where it makes
// something, else USAGE; on a table the statement's own (SELECT, INSERT, UPDATE, DELETE, and
// TRIGGER, REFERENCES); on a sequence USAGE; on a function EXECUTE; on a database CREATE. The
// server's message with the login where it reads otherwise.
std::string RefusedRight(const std::string& sql, const std::string& login,
                         const std::string& serverMessage);

// A server's type (as format_type gives it: "double precision", "geometry(Point,4326)") in the
// words SQLite declarations use ("DOUBLE", "POINT").
std::string SqliteDeclarationOf(const std::string& serverType);

}  // namespace gdb
