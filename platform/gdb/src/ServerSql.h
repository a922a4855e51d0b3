// ServerSql: statement texts and declared types as a PostgreSQL server and the geodatabase
// exchange them, read through the one SQL tokenizer.
#pragma once

#include <string>

namespace gdb {

// A statement as the server gets it.
struct ServerStatementText {
  std::string text;       // "?" and "?NNN" as "$n"; everything else as written
  int parameters = 0;     // the highest parameter number
  bool empty = true;      // no statement at all
  bool several = false;   // more than one statement
  bool readOnly = false;  // a query that names no writing or defining keyword
};

// Reads a statement written for SQLite. Throws com::ComError (E_INVALIDARG) for a parameter
// number out of range or a named parameter, which the server has no way to bind.
ServerStatementText ReadServerStatement(const std::string& sql);

// Whether a statement commits (COMMIT, END), which the server answers with a ROLLBACK when the
// transaction had failed.
bool IsCommit(const std::string& sql);

// A server's type (as format_type gives it: "double precision", "geometry(Point,4326)") in the
// words SQLite declarations use ("DOUBLE", "POINT").
std::string SqliteDeclarationOf(const std::string& serverType);

}  // namespace gdb
