// What the query connections (ODBC among them) read in a query's text, as SQLite and as a server
// read it: its parameters' columns and declarations, whether it selects, the tables it names;
// and the where clauses a query filter takes, read or refused with a ComError.
#include <cstdint>
#include <string>
#include <vector>

#include "com/ComError.h"
#include "datasource/ParameterColumns.h"
#include "gdb/WhereClause.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (gdb::SqlReader reader : {gdb::SqlReader::Sqlite, gdb::SqlReader::Server}) {
    std::vector<gdb::DeclaredParameter> parameters;
    const std::string sql = gdb::SplitParameterDeclarations(text, &parameters, reader);
    gdb::ParameterColumns(sql, reader);
    gdb::StartsWithSelect(sql, reader);
    gdb::QueryTables(sql, reader);
  }
  try {
    gdb::ParseWhereClause(text);
  } catch (const com::ComError&) {
  }
  return 0;
}
