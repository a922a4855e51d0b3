// Engines: the geodatabase engines, one row each. A geodatabase's path or connection text names
// one of them; the row says how its connection opens, which dialect lays its tables out, what kind
// of workspace it is and whether its edit sessions keep versions. Every question of file or
// server asks this list, so a third engine is one more row (docs/recipes.md).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace gdb {

class Database;
class DatabaseBackend;
class SchemaDialect;

struct Engine {
  // Whether a geodatabase's path or connection text names one of this engine's.
  bool (*claims)(const std::string& text);
  // Opens the connection of a text the engine claims; `create` makes a missing file.
  std::shared_ptr<DatabaseBackend> (*openBackend)(const std::string& text, bool create);
  const SchemaDialect& (*dialect)();
  int32_t workspaceKind;  // kLocalDatabaseWorkspace for a file, kRemoteDatabaseWorkspace else
  bool keepsVersions;
};

// The engine of a path or connection text: the first row that claims it, the file's last, as it
// claims every text.
const Engine& EngineOf(const std::string& text);
// The engine of an open connection.
const Engine& EngineOf(const Database& db);
// Whether the text names a geodatabase file, rather than one its engine reaches elsewhere.
bool NamesFile(const std::string& text);

}  // namespace gdb
