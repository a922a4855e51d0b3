// DataSource: the designer's data sources, the file kinds opening an SQLite
// file, a geodatabase or database connection naming a server opening that server
// geodatabase's workspace, ODBC names and links to ODBC reaching their databases through
// the driver, and the queries prepared on them.
//
// Queries are single SELECT statements whose values come as "?" parameters.
// Values are always bound. A value meets the column it is compared with: a
// text that does not read as a number is refused against a numeric column
// (SQLite alone would compare it and find nothing), while an integer against a
// text column is bound as its text, as SQLite compares it (a server compares no number with
// a text); other numbers are compared as the database does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/Variant.h"
#include "gdb/Query.h"

namespace gdb {

class Database;
class QueryConnection;

enum class DataSourceKind {
  AccessFile,  // the connection string is the file's path
  // "File Name=<link file>", the link file's path, or the link's text: "Data Source=<file>", or
  // a link to ODBC ("Provider=MSDASQL;Data Source=<ODBC name>", an ODBC connection text)
  DataLink,
  // a connection file or text: with a HOST entry a server geodatabase's (gdb/ServerConnection.h:
  // HOST, PORT, DATABASE, USER, SCHEMA), else one whose "DATABASE=<file>" entry names the file
  DatabaseConnection,
  // the geodatabase's path, or a server's connection text or file; queries see its open edit
  // session
  Geodatabase,
  // an ODBC data source name; one the driver manager does not know may name its file in the
  // registry ("Database" or "DBQ" below kOdbcDataSourcesKey)
  OdbcName,
};

// The registry key under which ODBC data source names are kept, below
// HKEY_CURRENT_USER and then HKEY_LOCAL_MACHINE.
inline constexpr const char* kOdbcDataSourcesKey = "Software\\ODBC\\ODBC.INI";

// A connection text without its password entries (keys IsPasswordKey takes: "Pwd", "Pass",
// "Password", ...), so it can be stored; other entries stay as written. A server's URI loses the
// password after its user's name and its "password" settings. A text without entries (a path) is
// returned unchanged.
std::string ConnectionTextWithoutPassword(const std::string& text);
// A connection text (or a server's URI) with each password's value shown as "********", to be
// shown to the user: the one masking of a connection's text.
std::string ConnectionTextWithPasswordMasked(const std::string& text);

class DataSource {
 public:
  // Opens the data source's file or connects through its driver; throws com::ComError
  // describing why when it cannot be reached (any password masked).
  static std::shared_ptr<DataSource> Open(DataSourceKind kind, const std::string& connectionString);
  // The file a connection string of a kind names ("" for one that reaches a driver or a server).
  static std::string FileOf(DataSourceKind kind, const std::string& connectionString);

  DataSourceKind Kind() const { return kind_; }
  // The database of a file kind or of a server geodatabase; none where a driver reaches the
  // data.
  const std::shared_ptr<Database>& Db() const { return db_; }
  // Tables and views (on a server those of the geodatabase's schema); system tables (SQLite's,
  // the GeoPackage's and the workspace's metadata) only when asked.
  std::vector<std::string> TableNames(bool includeSystem) const;
  // Prepares a query; only a row-returning SELECT is accepted (E_INVALIDARG).
  // The text may end in its parameters' declarations: "#" and their names
  // joined by ",", each name of a parameter that is not text followed by ":".
  Query Prepare(const std::string& sql) const;
  // "SELECT * FROM <quoted table>".
  static std::string SelectAllSql(const std::string& table);
  // The SELECT text of a view (a stored query; a server gives it as it rewrote it); "" for a
  // table, an unknown name or a view whose text the driver does not give.
  std::string StoredQueryText(const std::string& name) const;

 private:
  DataSource(DataSourceKind kind, std::shared_ptr<Database> db,
             std::shared_ptr<QueryConnection> connection);
  DataSourceKind kind_;
  std::shared_ptr<Database> db_;
  std::shared_ptr<QueryConnection> connection_;
};

}  // namespace gdb
