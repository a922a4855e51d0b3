// Engines: the geodatabase engines, one row each. A geodatabase's path or connection text names
// one of them; the row says how its connection and workspace open, which dialect lays its tables
// out, what kind of workspace it is, whether its edit sessions keep versions, and how its
// geodatabases are named. Every question of file or server asks this list, and only an engine's
// row and its own folder read its connection text, so a third engine is one more row
// (docs/recipes.md).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"

namespace gdb {

class Database;
class DatabaseBackend;
class SchemaDialect;
class Workspace;

struct Engine {
  // Whether a geodatabase's path or connection text names one of this engine's.
  bool (*claims)(const std::string& text);
  // Whether its texts are files' paths, rather than connections to geodatabases kept elsewhere.
  bool namesFile;
  // Opens the connection of a text the engine claims; `create` makes a missing file.
  std::shared_ptr<DatabaseBackend> (*openBackend)(const std::string& text, bool create);
  const SchemaDialect& (*dialect)();
  int32_t workspaceKind;  // kLocalDatabaseWorkspace for a file, kRemoteDatabaseWorkspace else
  bool keepsVersions;
  // The text every opener of the geodatabase comes to, under which its workspace stays open and
  // a data source reaches it: a file's canonical path, a server's connection text as written
  // back. Throws com::ComError (E_INVALIDARG), naming the fault, for a text naming it wrongly.
  std::string (*key)(const std::string& text);
  // The open workspace of a text it claims, else a new one; `create` makes what is missing.
  com::ComPtr<Workspace> (*openWorkspace)(const std::string& text, bool create);
  // The catalog's name of a geodatabase: a file's name; a server's schema, else its database.
  std::string (*catalogName)(const std::string& text);
  // What tells a geodatabase from every other, for a file of its own kept elsewhere (a project's
  // log): a file's path; a server's host, port, database and schema.
  std::vector<std::string> (*nameParts)(const std::string& text);
};

// The engine of a path or connection text: the first row that claims it, the file's last, as it
// claims every other text. A text naming an existing file or folder (or link), or starting with
// "/", "./", "../" or "~/", is a file's; the server's URI ("postgresql://", "postgres://") and
// any other text holding "=" are the server's, never a file's name; anything else names a new
// file.
const Engine& EngineOf(const std::string& text);
// The engine of an open connection.
const Engine& EngineOf(const Database& db);
// Adds a row before the file's, for an engine of a test's own; before any geodatabase of it is
// named, as the list is read without a lock. A row added already is not added again.
void AddEngine(const Engine& engine);

// A geodatabase as a path names it.
struct NamedGeodatabase {
  const Engine& engine;
  std::string text;  // the text its engine takes
};
// The geodatabase a path or connection text names. A connection file (.sde, .odc) holding the
// connection text of an engine whose geodatabases are not files stands for that text; any other
// path or text for itself. Throws com::ComError (E_INVALIDARG) for a connection that names its
// geodatabase wrongly, naming the fault (and the connection file), and, where the text looks
// like a file's name (a folder's separator in it, or an extension at its end), how to name a
// file as a path ("./").
NamedGeodatabase GeodatabaseOf(const std::string& path);
// The geodatabase a connection's text names, as a connection file or a database connection
// holds it: a server's URI, or a text with a HOST or a password key anywhere in it, whole or not
// (refused as the server reads it where it names it wrongly); without either, the file engine's,
// its DATABASE entry naming the file (a catalog's database connection).
NamedGeodatabase GeodatabaseOfConnection(const std::string& text);
// The geodatabase the connection text in a file of any name names, as GeodatabaseOfConnection,
// its faults naming the file; its text is the file's connection text.
NamedGeodatabase GeodatabaseInFile(const std::string& file);

}  // namespace gdb
