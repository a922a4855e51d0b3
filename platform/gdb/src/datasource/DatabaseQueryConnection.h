// DatabaseQueryConnection: a data source's queries on a geodatabase's Database, a file's or a
// server's.
#pragma once

#include <memory>

#include "datasource/QueryConnection.h"

namespace gdb {

class Database;

std::shared_ptr<QueryConnection> DatabaseQueryConnection(std::shared_ptr<Database> db);

}  // namespace gdb
