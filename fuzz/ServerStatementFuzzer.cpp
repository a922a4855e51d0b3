// The SQL tokenizer, as SQLite and as a server read a text, and the reader of the statements a
// server gets (view texts read back from it among them): tokens lie in order within the text,
// and a statement is read or refused with a ComError.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "com/ComError.h"
#include "database/SqlTokens.h"
#include "server/ServerSql.h"

namespace {

void RequireTokensInOrder(const std::string& sql, gdb::SqlReader reader) {
  size_t after = 0;
  for (const gdb::SqlToken& token : gdb::SqlTokens(sql, reader)) {
    if (token.at < after || token.end <= token.at || token.end > sql.size()) std::abort();
    after = token.end;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string sql(reinterpret_cast<const char*>(data), size);
  RequireTokensInOrder(sql, gdb::SqlReader::Sqlite);
  RequireTokensInOrder(sql, gdb::SqlReader::Server);
  try {
    gdb::ReadServerStatement(sql);
  } catch (const com::ComError&) {
  }
  gdb::TransactionStepOf(sql);
  gdb::DefinesSchema(sql);
  gdb::SqliteDeclarationOf(sql);
  return 0;
}
