// OdbcApi: the ODBC calls the data sources make, behind types of their own, so that the
// driver manager's headers (which declare Windows types of their own) stay in one file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gdb::odbc {

// A call the driver refused: what was tried and the driver's messages.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How a column's values are read.
enum class ValueKind { Integer, Real, Bytes, Text };

struct ColumnInfo {
  std::string name;
  std::string typeName;  // the standard name of its SQL type ("INTEGER", "DOUBLE", "TEXT", ...)
  ValueKind kind;
};

// One column of the catalog's account of a table.
struct CatalogColumn {
  std::string table, column;
  std::string typeName;  // as ColumnInfo's
};

struct Handles;

class Connection {
 public:
  // Connects without prompting; throws Failure with the driver's reason.
  explicit Connection(const std::string& connectionText);
  // Asks the driver to refuse writes, where it can.
  void PreferReadOnly();
  // The database product behind the driver, as the driver names it ("PostgreSQL", "SQLite").
  std::string DbmsName() const;
  // The names of the tables and views.
  std::vector<std::string> Tables() const;
  // The columns whose table and column names match the patterns ("_" and "%" are wildcards).
  std::vector<CatalogColumn> Columns(const std::string& table, const std::string& column) const;

 private:
  friend class Statement;
  std::shared_ptr<Handles> handles_;
};

// Whether the driver manager knows a data source name (the user's or the system's).
bool KnowsDataSource(const std::string& name);

// A prepared statement; parameters and columns are numbered from 0.
class Statement {
 public:
  Statement(const Connection& connection, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int ParameterCount() const { return static_cast<int>(bound_.size()); }
  const std::vector<ColumnInfo>& Columns() const { return columns_; }

  // Values are kept here until the statement runs again.
  void BindNull(int parameter);
  void BindInteger(int parameter, int64_t value);
  void BindReal(int parameter, double value);
  void BindText(int parameter, std::string value);
  void BindBytes(int parameter, std::string bytes);
  void Execute();
  // The next row; false after the last. Each column of a row is read once.
  bool Fetch();
  void Close();

  // The current row's value of a column; nothing for NULL.
  std::optional<int64_t> Integer(int column);
  std::optional<double> Real(int column);
  std::optional<std::string> Text(int column);
  std::optional<std::string> Bytes(int column);

 private:
  struct Bound {
    int64_t integer = 0;
    double real = 0;
    std::string bytes;
    long length = 0;
  };
  void BindValue(int parameter, short cType, short sqlType, void* data, bool isNull);
  std::optional<std::string> Chunks(int column, short cType);

  std::shared_ptr<Handles> handles_;
  void* stmt_ = nullptr;
  std::vector<Bound> bound_;
  std::vector<ColumnInfo> columns_;
  bool open_ = false;
};

}  // namespace gdb::odbc
