// ServerSql: statement texts and declared types as a PostgreSQL server and the geodatabase
// exchange them, read through the one SQL tokenizer.
#pragma once

#include <string>

namespace gdb {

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

// Whether one of the text's statements defines, changes or drops something (CREATE, ALTER, DROP):
// a statement the server keeps prepared may give other columns after it.
bool DefinesSchema(const std::string& sql);

// A server's type (as format_type gives it: "double precision", "geometry(Point,4326)") in the
// words SQLite declarations use ("DOUBLE", "POINT").
std::string SqliteDeclarationOf(const std::string& serverType);

}  // namespace gdb
