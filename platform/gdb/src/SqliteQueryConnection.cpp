// SqliteQueryConnection: statements of the database itself; SQLite says which columns a
// statement reads and whether it only reads.
#include "SqliteQueryConnection.h"

#include "ErrorSources.h"
#include "com/ComError.h"
#include "gdb/Database.h"
#include "win/Text.h"

namespace gdb {

namespace {

class SqliteQueryStatement final : public QueryStatement {
 public:
  explicit SqliteQueryStatement(Statement statement) : statement_(std::move(statement)) {}
  int ParameterCount() const override { return statement_.ParameterCount(); }
  int ColumnCount() const override { return statement_.ColumnCount(); }
  std::string ColumnName(int column) const override { return statement_.ColumnName(column); }
  std::string ColumnDeclaredType(int column) const override {
    return statement_.ColumnDeclaredType(column);
  }
  // Resets first, because SQLite refuses new bindings on a statement that has been stepped and not
  // reset. The step taken here makes the first row current, so callers read that row before they
  // call Step, and false means there are no rows.
  bool Run(const std::vector<com::Variant>& values) override {
    statement_.Reset();
    statement_.BindAll(values);
    return statement_.Step();
  }
  bool Step() override { return statement_.Step(); }
  com::Variant Value(int column) const override { return statement_.Value(column); }
  // The statement stays prepared and can be run again; only the read it had open ends.
  void Close() override { statement_.Reset(); }

 private:
  Statement statement_;
};

class SqliteConnection final : public QueryConnection {
 public:
  explicit SqliteConnection(std::shared_ptr<Database> db) : db_(std::move(db)) {}

  SqlReader Reader() const override { return SqlReader::Sqlite; }

  // SQLite reports the table columns the statement reads while preparing it, and the declared
  // types are looked up from that list rather than from the SQL text.
  std::unique_ptr<QueryStatement> Prepare(const std::string& sql,
                                          const std::vector<std::string>& columns,
                                          std::vector<std::string>* types) override {
    std::vector<std::pair<std::string, std::string>> reads;
    Statement statement = db_->Prepare(sql, &reads);
    // Being read-only is not enough: SQLite counts BEGIN and COMMIT as read-only too, but they
    // give no columns.
    if (!statement.IsReadOnly() || statement.ColumnCount() == 0)
      throw com::ComError(E_INVALIDARG, "Only a SELECT query can be prepared: " + sql,
                          kDataSourceSource);
    types->clear();
    // Each requested column gets exactly one entry, so `types` lines up with `columns`. An empty
    // name, or one the statement does not read, gets an empty type. Where two tables have a column
    // of that name, the first one reported decides.
    for (const std::string& column : columns) {
      std::string type;
      for (const auto& [table, read] : reads)
        if (!column.empty() && win::EqualsNoCase(read, column)) {
          type = db_->DeclaredType(table, read);
          break;
        }
      types->push_back(type);
    }
    return std::make_unique<SqliteQueryStatement>(std::move(statement));
  }

  std::vector<std::string> TableNames() override {
    std::vector<std::string> names;
    Statement s = db_->Prepare("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')");
    while (s.Step()) names.push_back(s.Text(0));
    return names;
  }

  std::string ViewDefinition(const std::string& name) override {
    // SQLite names ignore the case of ASCII letters, hence NOCASE; a name that is no view's gives
    // an empty string.
    Statement s = db_->Prepare(
        "SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE");
    s.Bind(1, com::Variant(name));
    return s.Step() ? s.Text(0) : std::string();
  }

 private:
  // Shared ownership keeps the database open for as long as this connection lives.
  std::shared_ptr<Database> db_;
};
}  // namespace

std::shared_ptr<QueryConnection> SqliteQueryConnection(std::shared_ptr<Database> db) {
  return std::make_shared<SqliteConnection>(std::move(db));
}

}  // namespace gdb
