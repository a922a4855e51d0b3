// WorkspaceRegistry: open workspaces by the canonical path of their file.
#include "workspace/WorkspaceRegistry.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "com/ComError.h"
#include "database/DatabaseBackend.h"
#include "database/GeoPackageSchema.h"
#include "gdb/Database.h"
#include "gdb/Engines.h"
#include "gdb/Savepoint.h"
#include "gdb/SchemaDialect.h"
#include "workspace/Workspace.h"

namespace gdb {

namespace {
// The tables below are never destroyed: a workspace that a static object releases at exit
// still leaves them after they would otherwise be gone.
std::mutex& RegistryMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

// Not counted: a workspace leaves the table as it is destroyed.
std::map<std::string, Workspace*>& OpenWorkspaces() {
  static auto* workspaces = new std::map<std::string, Workspace*>;
  return *workspaces;
}

// Connections outlive their workspace while a component still holds one; a
// workspace opened again takes the same connection, so there is never a
// second one writing to the file beside it.
std::map<std::string, std::weak_ptr<Database>>& Connections() {
  static auto* connections = new std::map<std::string, std::weak_ptr<Database>>;
  return *connections;
}

// Refuses, naming the geodatabase and why, what is not one: a database without the metadata
// tables, or a damaged one. `holder` names the file or schema that would hold it.
void RequireGeodatabase(const std::string& path, const std::string& holder,
                        const Database& database) {
  std::string missing;
  try {
    missing = MissingGeoPackageTable(database);
  } catch (const com::ComError& failure) {
    throw com::ComError(E_FAIL, "The geodatabase '" + path + "' cannot be read: " + failure.what(),
                        "Geodatabase");
  }
  if (!missing.empty())
    throw com::ComError(E_FAIL, holder + " is not a geodatabase: it has no table '" + missing + "'",
                        "Geodatabase");
}

// The workspace of `key` over its connection, made or checked as `create` asks; the caller
// holds the registry's lock and found no workspace open for the key.
com::ComPtr<Workspace> OpenedWorkspace(const std::string& key, const std::string& path,
                                       const std::string& holder,
                                       std::shared_ptr<Database> database, bool create) {
  // Opening writes nothing, so that a file another process is writing still opens, and a
  // file that is not a geodatabase stays as it was.
  if (create) {
    EnsureGeoPackageSchema(*database);
  } else {
    RequireGeodatabase(path, holder, *database);
  }
  com::ComPtr<Workspace> workspace;
  com::ThrowIfFailed(com::MakeObject(&workspace, database));
  OpenWorkspaces()[key] = workspace.Get();
  return workspace;
}

}  // namespace

std::string CanonicalPath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : canonical.string();
}

com::ComPtr<Workspace> WorkspaceOfFile(const std::string& path, bool create) {
  if (path.empty())
    throw com::ComError(E_INVALIDARG, "No geodatabase path was given", "Geodatabase");
  std::string key = CanonicalPath(path);
  std::lock_guard lock(RegistryMutex());
  auto& open = OpenWorkspaces();
  if (auto found = open.find(key); found != open.end())
    return com::ComPtr<Workspace>(found->second);
  RequireFileToOpen(path);
  if (!create && !std::filesystem::is_regular_file(key))
    throw com::ComError(E_FAIL, "The geodatabase '" + path + "' does not exist", "Geodatabase");
  std::shared_ptr<Database> database = Connections()[key].lock();
  if (!database) {
    database = Database::Open(key, create);
    Connections()[key] = database;
  }
  return OpenedWorkspace(key, path, "The file '" + path + "'", database, create);
}

com::ComPtr<Workspace> WorkspaceOfServer(const ServerConnection& connection, bool create) {
  const std::string key = ServerConnectionText(connection);
  std::lock_guard lock(RegistryMutex());
  auto& open = OpenWorkspaces();
  if (auto found = open.find(key); found != open.end())
    return com::ComPtr<Workspace>(found->second);
  std::shared_ptr<Database> database = Connections()[key].lock();
  if (!database) {
    database = Database::Open(connection);
    Connections()[key] = database;
  }
  // The geodatabase is its schema: made with it, and never looked for in the database's others.
  if (!connection.schema.empty()) {
    const auto schemaExists = [&] {
      Statement exists =
          database->Prepare("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = ?");
      exists.Bind(1, com::Variant(connection.schema));
      return exists.Step();
    };
    if (!schemaExists()) {
      if (!create)
        throw com::ComError(E_FAIL,
                            "The geodatabase '" + key +
                                "' does not exist: the database has no schema '" +
                                connection.schema + "'",
                            "Geodatabase");
      // Made only where missing: making one takes a right on the database that a login editing
      // an existing geodatabase need not have. Two connections making it at once take turns.
      InSavepoint(*database, "geodatabase_schema", [&] {
        database->Dialect().TakeTurnMaking(*database, "schema");
        if (!schemaExists())
          database->Execute("CREATE SCHEMA " + Database::QuoteIdentifier(connection.schema));
      });
    }
    // Without it the server passes over the schema, and finds none of its tables.
    Statement usage =
        database->Prepare("SELECT current_user, has_schema_privilege(CAST(? AS text), 'USAGE')");
    usage.Bind(1, com::Variant(connection.schema));
    if (usage.Step() && usage.Int64(1) == 0)
      throw com::ComError(E_FAIL,
                          "The geodatabase '" + key + "' cannot be opened: the login '" +
                              usage.Text(0) + "' lacks the USAGE right on the schema '" +
                              connection.schema + "'",
                          "Geodatabase");
  }
  return OpenedWorkspace(key, key, "The schema of '" + key + "'", database, create);
}

com::ComPtr<Workspace> WorkspaceOf(const std::string& text, bool create) {
  return EngineOf(text).openWorkspace(text, create);
}

bool IsGeodatabase(const std::string& text) {
  std::error_code ec;
  if (EngineOf(text).namesFile && (text.empty() || !std::filesystem::is_regular_file(text, ec)))
    return false;
  try {
    WorkspaceOf(text, false);
    return true;
  } catch (const com::ComError&) {
    return false;
  }
}

void ForgetWorkspace(Workspace* workspace) {
  std::lock_guard lock(RegistryMutex());
  auto& open = OpenWorkspaces();
  for (auto it = open.begin(); it != open.end(); ++it) {
    if (it->second == workspace) {
      open.erase(it);
      return;
    }
  }
}

}  // namespace gdb
