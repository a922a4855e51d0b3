// SqliteQueryConnection: a data source's queries on an SQLite database opened directly.
#pragma once

#include <memory>

#include "QueryConnection.h"

namespace gdb {

class Database;

std::shared_ptr<QueryConnection> SqliteQueryConnection(std::shared_ptr<Database> db);

}  // namespace gdb
