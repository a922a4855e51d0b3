// The state of a prepared query, shared by DataSource (which makes it) and Query.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datasource/QueryConnection.h"
#include "gdb/Query.h"

namespace gdb {

struct Query::Private {
  // `text` may end in parameter declarations.
  Private(std::shared_ptr<QueryConnection> connection, const std::string& text);

  std::shared_ptr<QueryConnection> connection;
  // Filled while `sql` is split from the text, so declared before it.
  std::vector<DeclaredParameter> declared;
  std::string sql;
  // The column each parameter meets and its declared type ("" when unknown);
  // filled while the statement below is prepared, so declared before it.
  std::vector<std::string> parameterColumns;
  std::vector<std::string> parameterTypes;
  std::unique_ptr<QueryStatement> statement;
  std::vector<com::Variant> values;
  enum class State { Closed, OnRow, AfterLast } state = State::Closed;
};

}  // namespace gdb
