// Engines: the list of geodatabase engines.
#include "database/Engines.h"

#include <iterator>

#include "database/DatabaseBackend.h"
#include "datasource/ConnectionText.h"
#include "gdb/Database.h"
#include "gdb/SchemaDialect.h"
#include "gdb/ServerConnection.h"
#include "gdb/WorkspaceInterfaces.h"

namespace gdb {

namespace {

// A server's connection text has a HOST entry.
bool ClaimsServer(const std::string& text) {
  return !ValueOfKey(text, "HOST").empty();
}

bool ClaimsFile(const std::string&) {
  return true;
}

std::shared_ptr<DatabaseBackend> OpenServer(const std::string& text, bool) {
  return OpenServerBackend(ReadServerConnection(text));
}

constexpr Engine kEngines[] = {
    // A PostgreSQL server.
    {ClaimsServer, OpenServer, PostgisDialect, kRemoteDatabaseWorkspace, true},
    // An SQLite file with the GeoPackage layout.
    {ClaimsFile, OpenSqliteBackend, GeoPackageDialect, kLocalDatabaseWorkspace, false},
};

}  // namespace

const Engine& EngineOf(const std::string& text) {
  for (const Engine& engine : kEngines)
    if (engine.claims(text)) return engine;
  return kEngines[std::size(kEngines) - 1];
}

bool NamesFile(const std::string& text) {
  return EngineOf(text).workspaceKind == kLocalDatabaseWorkspace;
}

bool IsServerConnectionText(const std::string& text) {
  return !NamesFile(text);
}

}  // namespace gdb
