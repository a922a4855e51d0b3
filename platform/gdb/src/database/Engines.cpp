// Engines: the list of geodatabase engines.
#include "gdb/Engines.h"

#include <algorithm>
#include <cctype>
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

// What a geodatabase's text is, by one rule for every program: an existing file or folder (a
// link too, even to nowhere, so that it is refused as one) is that file; a text written as a
// path is a file's; a server's URI is the server's; any other text holding "=" is a connection
// text, refused by its place where a piece is not whole and known; anything else names a new
// file.
bool ClaimsServer(const std::string& text) {
  // A name holding a NUL is cut there by the system: it names no file there is.
  std::error_code ec;
  if (text.empty() || (text.find('\0') == std::string::npos &&
                       std::filesystem::exists(std::filesystem::symlink_status(text, ec))))
    return false;
  for (const char* pathStart : {"/", "./", "../", "~/"})
    if (text.starts_with(pathStart)) return false;
  return IsServerUri(text) || text.find('=') != std::string::npos;
}

// Whether a text refused as a connection's may be a file's name a person meant: one holding a
// folder's separator, or ending in an extension.
bool LooksLikeFile(const std::string& text) {
  if (text.find_first_of("/\\") != std::string::npos) return true;
  const size_t dot = text.rfind('.');
  if (dot == std::string::npos || text.size() - dot - 1 == 0 || text.size() - dot - 1 > 8)
    return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(dot) + 1, text.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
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
  try {
    if (!engine.namesFile) engine.key(path);
  } catch (const com::ComError& refusal) {
    if (IsServerUri(path) || !LooksLikeFile(path)) throw;
    throw com::ComError(
        refusal.Number(),
        refusal.Description() + "; a file whose name holds \"=\" is named as a path, as ./name",
        kGeodatabaseSource);
  }
  std::error_code ec;
  if (engine.namesFile && IsConnectionFile(path) && std::filesystem::is_regular_file(path, ec)) {
    NamedGeodatabase held = GeodatabaseInFile(path);
    if (!held.engine.namesFile) return held;
  }
  return {engine, path};
}

NamedGeodatabase GeodatabaseOfConnection(const std::string& text) {
  // A connection's text is never a path: held in a file, it names a server by its form alone.
  const Engine* engine = &EngineOf(text);
  if (engine == &kServer || engine == &kFile)
    engine = IsServerUri(text) || !KeyAnywhere(text, NamesServer).empty() ? &kServer : &kFile;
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
