// Engines: the list of geodatabase engines.
#include "gdb/Engines.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

#include "database/DatabaseBackend.h"
#include "database/ErrorSources.h"
#include "datasource/ConnectionText.h"
#include "gdb/SchemaDialect.h"
#include "gdb/ServerConnection.h"
#include "gdb/WorkspaceInterfaces.h"
#include "win/Text.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceRegistry.h"

namespace gdb {

namespace {

// Keys only a connection to a server has.
bool IsServerKey(const std::string& key) {
  return win::EqualsNoCase(key, "HOST") || win::EqualsNoCase(key, "SERVER") ||
         win::EqualsNoCase(key, "DATABASE") || win::EqualsNoCase(key, "USER") || IsPasswordKey(key);
}

// A text with a server's key anywhere, whole or not, is a connection text, never a file's name:
// one that is not whole is refused by its place, as the server reads it.
bool ClaimsServer(const std::string& text) {
  return !KeyAnywhere(text, IsServerKey).empty();
}

// A connection file or a database connection names a server by a HOST or a password; without
// either, its entries are a file geodatabase's connection properties, DATABASE naming the file.
bool NamesServer(const std::string& key) {
  return win::EqualsNoCase(key, "HOST") || IsPasswordKey(key);
}

std::shared_ptr<DatabaseBackend> OpenServer(const std::string& text, bool) {
  return OpenServerBackend(ReadServerConnection(text));
}

std::string ServerKey(const std::string& text) {
  return ServerConnectionText(ReadServerConnection(text));
}

com::ComPtr<Workspace> OpenServerWorkspace(const std::string& text, bool create) {
  return WorkspaceOfServer(ReadServerConnection(text), create);
}

// A server's geodatabase goes by its schema, else its database.
std::string ServerCatalogName(const std::string& text) {
  const ServerConnection server = ReadServerConnection(text);
  return server.schema.empty() ? server.database : server.schema;
}

std::vector<std::string> ServerNameParts(const std::string& text) {
  const ServerConnection server = ReadServerConnection(text);
  return {server.host, std::to_string(server.port), server.database, server.schema};
}

bool ClaimsFile(const std::string&) {
  return true;
}

std::string FileCatalogName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::vector<std::string> FileNameParts(const std::string& path) {
  return {path};
}

// A PostgreSQL server.
constexpr Engine kServer{.claims = ClaimsServer,
                         .namesFile = false,
                         .openBackend = OpenServer,
                         .dialect = PostgisDialect,
                         .workspaceKind = kRemoteDatabaseWorkspace,
                         .keepsVersions = true,
                         .key = ServerKey,
                         .openWorkspace = OpenServerWorkspace,
                         .catalogName = ServerCatalogName,
                         .nameParts = ServerNameParts};
// An SQLite file with the GeoPackage layout.
constexpr Engine kFile{.claims = ClaimsFile,
                       .namesFile = true,
                       .openBackend = OpenSqliteBackend,
                       .dialect = GeoPackageDialect,
                       .workspaceKind = kLocalDatabaseWorkspace,
                       .keepsVersions = false,
                       .key = CanonicalPath,
                       .openWorkspace = WorkspaceOfFile,
                       .catalogName = FileCatalogName,
                       .nameParts = FileNameParts};

// Rows are kept by address: a connection keeps its engine's.
std::vector<const Engine*>& Engines() {
  static auto* engines = new std::vector<const Engine*>{&kServer, &kFile};
  return *engines;
}

}  // namespace

const Engine& EngineOf(const std::string& text) {
  const std::vector<const Engine*>& engines = Engines();
  for (const Engine* engine : engines)
    if (engine->claims(text)) return *engine;
  return *engines.back();
}

void AddEngine(const Engine& engine) {
  std::vector<const Engine*>& engines = Engines();
  if (std::find(engines.begin(), engines.end(), &engine) == engines.end())
    engines.insert(std::prev(engines.end()), &engine);
}

NamedGeodatabase GeodatabaseOf(const std::string& path) {
  const Engine& engine = EngineOf(path);
  // Read now, so that a connection naming its geodatabase wrongly is refused before anything.
  if (!engine.namesFile) engine.key(path);
  std::error_code ec;
  if (engine.namesFile && IsConnectionFile(path) && std::filesystem::is_regular_file(path, ec)) {
    NamedGeodatabase held = GeodatabaseInFile(path);
    if (!held.engine.namesFile) return held;
  }
  return {engine, path};
}

NamedGeodatabase GeodatabaseOfConnection(const std::string& text) {
  const Engine* engine = &EngineOf(text);
  if (engine == &kServer && KeyAnywhere(text, NamesServer).empty()) engine = &kFile;
  if (!engine->namesFile) engine->key(text);
  return {*engine, text};
}

NamedGeodatabase GeodatabaseInFile(const std::string& file) {
  try {
    return GeodatabaseOfConnection(LinkFileText(file));
  } catch (const com::ComError& refusal) {
    throw InConnectionFile(refusal, file);
  }
}

}  // namespace gdb
