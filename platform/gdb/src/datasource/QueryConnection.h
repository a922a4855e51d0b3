// QueryConnection: what a data source's queries run on, a geodatabase's Database (a file or a
// server) or a driver's connection, so that one path checks and binds their values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/Variant.h"
#include "database/SqlTokens.h"

namespace gdb {

// A prepared row-returning statement. Columns are numbered from 0.
class QueryStatement {
 public:
  virtual ~QueryStatement() = default;
  virtual int ParameterCount() const = 0;
  virtual int ColumnCount() const = 0;
  virtual std::string ColumnName(int column) const = 0;
  // The column's type as the database declares it, or the standard name of its SQL type where a
  // driver gives it ("" where neither says).
  virtual std::string ColumnDeclaredType(int column) const = 0;
  // Runs from the start with one value per parameter; true when it stands on a row.
  virtual bool Run(const std::vector<com::Variant>& values) = 0;
  // The next row; false after the last.
  virtual bool Step() = 0;
  // The current row's value: NULL as Null, integers as VT_I4 (VT_I8 when they do not fit),
  // reals as VT_R8, text as VT_BSTR, bytes as VT_ARRAY|VT_UI1.
  virtual com::Variant Value(int column) const = 0;
  virtual void Close() = 0;
};

class QueryConnection {
 public:
  virtual ~QueryConnection() = default;
  // How the database reads SQL text, so that what its strings hold is never taken for a
  // parameter, a declaration or a word.
  virtual SqlReader Reader() const = 0;
  // Prepares one statement that only reads and returns rows; throws com::ComError
  // (E_INVALIDARG) for any other. `columns` are the columns the parameters meet ("" where
  // unknown); `types` is filled with their types, named as ColumnDeclaredType names them ("" where
  // unknown), one per column.
  virtual std::unique_ptr<QueryStatement> Prepare(const std::string& sql,
                                                  const std::vector<std::string>& columns,
                                                  std::vector<std::string>* types) = 0;
  // Every table and view, system ones included.
  virtual std::vector<std::string> TableNames() = 0;
  // The SELECT a view stores; "" for a table, or when it is not known.
  virtual std::string ViewQuery(const std::string& name) = 0;
};

}  // namespace gdb
