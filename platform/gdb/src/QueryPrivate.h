// The state of a prepared query, shared by DataSource (which makes it) and Query.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gdb/Database.h"
#include "gdb/Query.h"

namespace gdb {

struct Query::Private {
  Private(std::shared_ptr<Database> database, std::string text);

  std::shared_ptr<Database> db;
  std::string sql;
  // The column each parameter meets and its declared type ("" when unknown);
  // filled while the statement below is prepared, so declared before it.
  std::vector<std::string> parameterColumns;
  std::vector<std::string> parameterTypes;
  Statement statement;
  std::vector<com::Variant> values;
  enum class State { Closed, OnRow, AfterLast } state = State::Closed;
};

}  // namespace gdb
