// EditLock: the dataset's edit lock as writes made at once meet it. Stored data sources, rules
// and algorithm settings are written at once, outside a designer's save; a designer that took
// the lock writes them through its connection, and another connection is refused while the lock
// is held, as a designer that found it held opens the dataset only to read.
#pragma once

#include <functional>
#include <string>

#include "com/Types.h"

namespace gdb {
class Database;
}

namespace schematic::edit_lock {

// Notes the holder record this process wrote for a dataset through a connection ("" gives the
// lock back).
void Wrote(const gdb::Database& db, LONG dataset, const std::string& holder);

// Who a holder record names, for messages: "'ann' on computer 'PC1'".
std::string HolderText(const std::string& holder);

// Runs `write` inside a savepoint, once any save of the dataset under way on another connection
// has ended. Refuses with E_ACCESSDENIED, naming the holder and writing nothing, while the lock
// holds a record this process did not write through this connection; refuses as
// DatasetTables::CheckWritable does.
void WriteAtOnce(gdb::Database& db, LONG dataset, const std::function<void()>& write);

}  // namespace schematic::edit_lock
