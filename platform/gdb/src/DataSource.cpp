// DataSource: finding the file behind each kind of connection string.
#include "gdb/DataSource.h"

#include <algorithm>
#include <filesystem>

#include "ConnectionText.h"
#include "ErrorSources.h"
#include "ParameterColumns.h"
#include "QueryPrivate.h"
#include "SqlTokens.h"
#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/Workspaces.h"
#include "win/RegistryKey.h"
#include "win/Text.h"

namespace gdb {

namespace {

// The error_code overload keeps a bad or unreadable path from throwing: it counts as no file, as a
// directory does.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The file an ODBC data source name stands for: the user's entry first, then the machine's.
std::string FileOfOdbcName(const std::string& name) {
  // The name becomes a single key below the data sources key, so one with a backslash, which would
  // reach a deeper key, finds nothing.
  if (name.empty() || name.find('\\') != std::string::npos) return {};
  for (win::HKEY hive : {win::HKEY_CURRENT_USER, win::HKEY_LOCAL_MACHINE}) {
    auto key = win::RegistryKey::Open(hive, std::string(kOdbcDataSourcesKey) + "\\" + name);
    if (!key.IsOpen()) continue;
    // An entry with neither value filled in does not end the search: a user entry without a file
    // still lets the machine's entry answer.
    for (const char* value : {"Database", "DBQ"})
      if (auto file = key.GetString(value); file && !file->empty()) return *file;
  }
  return {};
}
}  // namespace

// Gives the path as the text states it, without requiring that file to exist; an empty result
// means that none was found. Only link files and the registry are looked into here, and Open does
// the check on the result.
std::string DataSource::FileOf(DataSourceKind kind, const std::string& connectionString) {
  std::string text = TrimEntry(connectionString);
  switch (kind) {
    case DataSourceKind::AccessFile:
    case DataSourceKind::Geodatabase:
      return text;
    case DataSourceKind::DataLink: {
      std::string link = ValueOfKey(text, "File Name");
      // Without a "File Name" key the whole text may itself be the path of a link file.
      if (link.empty() && IsFile(text)) link = text;
      // Once a link file is named, it alone decides: if it is missing the result is empty, even
      // when the text has a "Data Source" of its own.
      if (!link.empty()) return IsFile(link) ? ValueOfKey(LinkFileText(link), "Data Source") : "";
      return ValueOfKey(text, "Data Source");
    }
    case DataSourceKind::DatabaseConnection:
      return ValueOfKey(IsFile(text) ? LinkFileText(text) : text, "DATABASE");
    case DataSourceKind::OdbcName:
      return FileOfOdbcName(text);
  }
  return {};
}

// Resolves the text to a file, insists that the file exists, then connects. An empty result of
// FileOf fails the same check, so an unresolved name and a missing file give the same kind of
// error.
std::shared_ptr<DataSource> DataSource::Open(DataSourceKind kind,
                                             const std::string& connectionString) {
  std::string file = FileOf(kind, connectionString);
  // The message is shown to the user: the password stays out of it, also where the file is
  // the whole text (a path kind).
  if (!IsFile(file))
    throw com::ComError(E_FAIL,
                        "The data source '" + ConnectionTextWithPasswordMasked(connectionString) +
                            "' cannot be reached: no file '" +
                            ConnectionTextWithPasswordMasked(file) + "'",
                        kDataSourceSource);
  // A geodatabase goes through its workspace and uses that workspace's connection; the other kinds
  // open the file themselves, with create off so that no new database is made.
  std::shared_ptr<Database> db = kind == DataSourceKind::Geodatabase
                                     ? ConnectionOf(OpenWorkspace(file).Get())
                                     : Database::Open(file, false);
  return std::shared_ptr<DataSource>(new DataSource(kind, std::move(db)));
}

std::vector<std::string> DataSource::TableNames(bool includeSystem) const {
  std::vector<std::string> names;
  Statement s = db_->Prepare(
      "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name COLLATE "
      "NOCASE");
  while (s.Step()) {
    std::string name = s.Text(0);
    std::string lower = win::ToLower(name);
    // rfind with position 0 matches at the start only: "GDB_Items" counts as a system table,
    // "my_gdb_items" does not.
    bool system = lower.rfind("sqlite_", 0) == 0 || lower.rfind("gpkg_", 0) == 0 ||
                  lower.rfind("gdb_", 0) == 0 || lower.rfind("rtree_", 0) == 0;
    if (includeSystem || !system) names.push_back(name);
  }
  return names;
}

std::string DataSource::SelectAllSql(const std::string& table) {
  return "SELECT * FROM " + Database::QuoteIdentifier(table);
}

// Looks the view up without regard to case and returns an empty string when there is none; a table
// of that name does not count.
std::string DataSource::StoredQueryText(const std::string& name) const {
  Statement s =
      db_->Prepare("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE");
  s.Bind(1, com::Variant(name));
  if (!s.Step()) return {};
  // The view's own query: what follows the AS of "CREATE VIEW name AS ...".
  std::string sql = s.Text(0);
  std::vector<SqlToken> tokens = SqlTokens(sql);
  // The first AS ends the view's heading; later ones belong to the query, as in column aliases.
  // For "CREATE VIEW v AS SELECT 1" the token after it is at 17, which leaves "SELECT 1". Without
  // an AS, or with nothing after it, the whole statement is returned.
  auto as = std::find_if(tokens.begin(), tokens.end(),
                         [](const SqlToken& t) { return IsSqlWord(t, "AS"); });
  return as == tokens.end() || as + 1 == tokens.end() ? sql : sql.substr((as + 1)->at);
}

Query DataSource::Prepare(const std::string& sql) const {
  if (!StartsWithSelect(sql))
    throw com::ComError(E_INVALIDARG, "Only a SELECT query can be prepared: " + sql,
                        kDataSourceSource);
  auto d = std::make_unique<Query::Private>(db_, sql);
  // The wording alone does not settle it: the prepared statement must also write nothing and yield
  // at least one column. It has not been stepped yet, so refusing it here leaves the data
  // untouched.
  if (!d->statement.IsReadOnly() || d->statement.ColumnCount() == 0)
    throw com::ComError(E_INVALIDARG, "Only a SELECT query can be prepared: " + sql,
                        kDataSourceSource);
  return Query(std::move(d));
}

}  // namespace gdb
