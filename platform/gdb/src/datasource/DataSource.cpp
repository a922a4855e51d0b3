// DataSource: finding the file or the driver behind each kind of connection string.
#include "gdb/DataSource.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "com/ComError.h"
#include "database/ErrorSources.h"
#include "datasource/ConnectionText.h"
#include "datasource/DatabaseQueryConnection.h"
#include "datasource/OdbcConnectionText.h"
#include "datasource/OdbcQueryConnection.h"
#include "datasource/ParameterColumns.h"
#include "datasource/QueryPrivate.h"
#include "gdb/Database.h"
#include "gdb/Engines.h"
#include "gdb/Workspaces.h"
#include "win/RegistryKey.h"
#include "win/Text.h"

namespace gdb {

namespace {

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The file an ODBC data source name stands for: the user's entry first, then the machine's.
std::string FileOfOdbcName(const std::string& name) {
  if (name.empty() || name.find('\\') != std::string::npos) return {};
  for (win::HKEY hive : {win::HKEY_CURRENT_USER, win::HKEY_LOCAL_MACHINE}) {
    auto key = win::RegistryKey::Open(hive, std::string(kOdbcDataSourcesKey) + "\\" + name);
    if (!key.IsOpen()) continue;
    for (const char* value : {"Database", "DBQ"})
      if (auto file = key.GetString(value); file && !file->empty()) return *file;
  }
  return {};
}

// The connection text of a data link: the link file's or its own.
std::string DataLinkText(const std::string& text) {
  std::string link = ValueOfKey(text, "File Name");
  if (link.empty() && IsFile(text)) link = text;
  if (link.empty()) return text;
  return IsFile(link) ? LinkFileText(link) : "";
}

// The ODBC text of a connection string that reaches a driver; "" for one naming a file.
std::string OdbcTextOf(DataSourceKind kind, const std::string& text) {
  if (kind == DataSourceKind::DataLink) return OdbcTextOfDataLink(DataLinkText(text));
  if (kind != DataSourceKind::OdbcName) return {};
  // A name only the registry knows keeps naming its file.
  if (!OdbcKnowsDataSource(text) && IsFile(FileOfOdbcName(text))) return {};
  return OdbcTextOfName(text);
}

// The geodatabase kept elsewhere than in a file (a server's) that a connection string of a kind
// reaches: a geodatabase's connection text or connection file (.sde, .odc), or a database
// connection's text or file (of any name) naming a server (GeodatabaseOfConnection). Throws as
// GeodatabaseOf for one naming it wrongly.
std::optional<std::string> ServerGeodatabaseOf(DataSourceKind kind, const std::string& text) {
  if (kind == DataSourceKind::Geodatabase)
    return GeodatabaseOf(text).engine.namesFile ? std::nullopt : std::optional(text);
  if (kind != DataSourceKind::DatabaseConnection) return std::nullopt;
  const NamedGeodatabase named =
      IsFile(text) ? GeodatabaseInFile(text) : GeodatabaseOfConnection(text);
  if (named.engine.namesFile) return std::nullopt;
  return named.engine.key(named.text);
}
}  // namespace

DataSource::DataSource(DataSourceKind kind, std::shared_ptr<Database> db,
                       std::shared_ptr<QueryConnection> connection)
    : kind_(kind), db_(std::move(db)), connection_(std::move(connection)) {}

std::string DataSource::FileOf(DataSourceKind kind, const std::string& connectionString) {
  std::string text = TrimEntry(connectionString);
  if (ServerGeodatabaseOf(kind, text)) return {};
  switch (kind) {
    case DataSourceKind::AccessFile:
    case DataSourceKind::Geodatabase:
      return text;
    case DataSourceKind::DataLink: {
      std::string link = DataLinkText(text);
      return OdbcTextOfDataLink(link).empty() ? ValueOfKey(link, "Data Source") : "";
    }
    case DataSourceKind::DatabaseConnection:
      return ValueOfKey(IsFile(text) ? LinkFileText(text) : text, "DATABASE");
    case DataSourceKind::OdbcName:
      return OdbcTextOf(kind, text).empty() ? FileOfOdbcName(text) : "";
  }
  return {};
}

std::shared_ptr<DataSource> DataSource::Open(DataSourceKind kind,
                                             const std::string& connectionString) {
  const std::string text = TrimEntry(connectionString);
  if (std::string odbc = OdbcTextOf(kind, text); !odbc.empty())
    return std::shared_ptr<DataSource>(
        new DataSource(kind, nullptr, OdbcQueryConnection(odbc, connectionString)));
  // The workspace's own connection: a geodatabase source sees its open edit session.
  if (std::optional<std::string> server = ServerGeodatabaseOf(kind, text)) {
    std::shared_ptr<Database> db;
    try {
      db = ConnectionOf(OpenWorkspace(*server).Get());
    } catch (const com::ComError& e) {
      throw com::ComError(e.Number(),
                          "The data source '" + ConnectionTextWithPasswordMasked(text) +
                              "' cannot be reached: " + e.Description(),
                          kDataSourceSource);
    }
    auto connection = DatabaseQueryConnection(db);
    return std::shared_ptr<DataSource>(new DataSource(kind, std::move(db), std::move(connection)));
  }
  std::string file = FileOf(kind, connectionString);
  // The message is shown to the user: the password stays out of it, also where the file is
  // the whole text (a path kind).
  if (!IsFile(file))
    throw com::ComError(E_FAIL,
                        "The data source '" + ConnectionTextWithPasswordMasked(connectionString) +
                            "' cannot be reached: no file '" +
                            ConnectionTextWithPasswordMasked(file) + "'",
                        kDataSourceSource);
  std::shared_ptr<Database> db = kind == DataSourceKind::Geodatabase
                                     ? ConnectionOf(OpenWorkspace(file).Get())
                                     : Database::Open(file, false);
  auto connection = DatabaseQueryConnection(db);
  return std::shared_ptr<DataSource>(new DataSource(kind, std::move(db), std::move(connection)));
}

std::vector<std::string> DataSource::TableNames(bool includeSystem) const {
  std::vector<std::string> names;
  for (std::string& name : connection_->TableNames()) {
    std::string lower = win::ToLower(name);
    bool system = lower.rfind("sqlite_", 0) == 0 || lower.rfind("gpkg_", 0) == 0 ||
                  lower.rfind("gdb_", 0) == 0 || lower.rfind("rtree_", 0) == 0;
    if (includeSystem || !system) names.push_back(std::move(name));
  }
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return win::ToLower(a) < win::ToLower(b);
  });
  return names;
}

std::string DataSource::SelectAllSql(const std::string& table) {
  return "SELECT * FROM " + Database::QuoteIdentifier(table);
}

std::string DataSource::StoredQueryText(const std::string& name) const {
  return connection_->ViewQuery(name);
}

Query DataSource::Prepare(const std::string& sql) const {
  if (!StartsWithSelect(sql, connection_->Reader()))
    throw com::ComError(E_INVALIDARG, "Only a SELECT query can be prepared: " + sql,
                        kDataSourceSource);
  return Query(std::make_unique<Query::Private>(connection_, sql));
}

}  // namespace gdb
