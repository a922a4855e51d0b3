// DatabaseQueryConnection: statements of the database itself. SQLite says which columns a
// statement reads; where the engine does not, a parameter's column is looked for in the tables
// the text names. The catalog questions are the dialect's.
#include "datasource/DatabaseQueryConnection.h"

#include <optional>

#include "com/ComError.h"
#include "database/ErrorSources.h"
#include "datasource/ParameterColumns.h"
#include "gdb/Database.h"
#include "gdb/Savepoint.h"
#include "gdb/SchemaDialect.h"
#include "win/Text.h"

namespace gdb {

namespace {

// Runs `body`, inside a savepoint where a transaction is open: a server spoils the rest of a
// transaction after a failed statement, which must not end the workspace's edit session.
template <class Body>
auto AsideOfTransaction(Database& db, Body body) {
  if (!db.InTransaction()) return body();
  Savepoint savepoint(db, "data_source_query");
  auto result = body();
  savepoint.Release();
  return result;
}

class DatabaseQueryStatement final : public QueryStatement {
 public:
  DatabaseQueryStatement(std::shared_ptr<Database> db, Statement statement)
      : db_(std::move(db)), statement_(std::move(statement)) {}
  int ParameterCount() const override { return statement_.ParameterCount(); }
  int ColumnCount() const override { return statement_.ColumnCount(); }
  std::string ColumnName(int column) const override { return statement_.ColumnName(column); }
  std::string ColumnDeclaredType(int column) const override {
    return statement_.ColumnDeclaredType(column);
  }
  bool Run(const std::vector<com::Variant>& values) override {
    statement_.Reset();
    statement_.BindAll(values);
    return AsideOfTransaction(*db_, [&] { return statement_.Step(); });
  }
  bool Step() override { return statement_.Step(); }
  com::Variant Value(int column) const override { return statement_.Value(column); }
  void Close() override { statement_.Reset(); }

 private:
  std::shared_ptr<Database> db_;
  Statement statement_;
};

class DatabaseConnection final : public QueryConnection {
 public:
  explicit DatabaseConnection(std::shared_ptr<Database> db) : db_(std::move(db)) {}

  SqlReader Reader() const override {
    return db_->Dialect().DollarQuotedStrings() ? SqlReader::Server : SqlReader::Sqlite;
  }

  std::unique_ptr<QueryStatement> Prepare(const std::string& sql,
                                          const std::vector<std::string>& columns,
                                          std::vector<std::string>* types) override {
    std::vector<std::pair<std::string, std::string>> reads;
    std::optional<Statement> statement;
    const bool returnsRows = AsideOfTransaction(*db_, [&] {
      statement.emplace(db_->Prepare(sql, &reads));
      return statement->IsReadOnly() && statement->ColumnCount() > 0;
    });
    if (!returnsRows)
      throw com::ComError(E_INVALIDARG, "Only a SELECT query can be prepared: " + sql,
                          kDataSourceSource);
    const std::vector<std::string> named =
        reads.empty() ? QueryTables(sql, Reader()) : std::vector<std::string>();
    types->clear();
    for (const std::string& column : columns) types->push_back(TypeOf(column, reads, named));
    return std::make_unique<DatabaseQueryStatement>(db_, std::move(*statement));
  }

  std::vector<std::string> TableNames() override { return db_->Dialect().TablesAndViews(*db_); }

  std::string ViewQuery(const std::string& name) override {
    return db_->Dialect().ViewQuery(*db_, name);
  }

 private:
  // The declared type of the column a parameter meets: of the table the statement reads it
  // from, else of the first named table that has it; "" where none says.
  std::string TypeOf(const std::string& column,
                     const std::vector<std::pair<std::string, std::string>>& reads,
                     const std::vector<std::string>& named) {
    if (column.empty()) return {};
    for (const auto& [table, read] : reads)
      if (win::EqualsNoCase(read, column)) return db_->DeclaredType(table, read);
    for (const std::string& table : named)
      if (std::string type = db_->DeclaredType(table, column); !type.empty()) return type;
    return {};
  }

  std::shared_ptr<Database> db_;
};
}  // namespace

std::shared_ptr<QueryConnection> DatabaseQueryConnection(std::shared_ptr<Database> db) {
  return std::make_shared<DatabaseConnection>(std::move(db));
}

}  // namespace gdb
