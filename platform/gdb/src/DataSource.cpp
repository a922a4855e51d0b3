// DataSource: finding the file behind each kind of connection string.
#include "gdb/DataSource.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ParameterColumns.h"
#include "QueryPrivate.h"
#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/Workspaces.h"
#include "win/Text.h"

namespace gdb {

namespace {
constexpr const char* kSource = "DataSource";

std::string Trim(std::string text) {
  size_t start = text.find_first_not_of(" \t\r\n\"");
  size_t end = text.find_last_not_of(" \t\r\n\"");
  return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

// The value of "key=value" in a connection text (entries end at ";" or a line end).
std::string ValueOfKey(const std::string& text, const std::string& key) {
  std::string upper = win::ToUpper(text);
  std::string wanted = win::ToUpper(key);
  for (size_t at = upper.find(wanted); at != std::string::npos; at = upper.find(wanted, at + 1)) {
    bool startsEntry = at == 0 || upper[at - 1] == ';' || upper[at - 1] == '\n' ||
                       upper[at - 1] == ' ' || upper[at - 1] == '\r';
    size_t eq = upper.find_first_not_of(' ', at + wanted.size());
    if (!startsEntry || eq == std::string::npos || upper[eq] != '=') continue;
    size_t end = text.find_first_of(";\r\n", eq + 1);
    return Trim(text.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1));
  }
  return {};
}

// Link and connection files may be UTF-16 with a byte order mark.
std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return win::ToUtf8(units);
  }
  return bytes;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
}  // namespace

std::string DataSource::FileOf(DataSourceKind kind, const std::string& connectionString) {
  std::string text = Trim(connectionString);
  switch (kind) {
    case DataSourceKind::AccessFile:
    case DataSourceKind::Geodatabase:
      return text;
    case DataSourceKind::DataLink: {
      std::string link = ValueOfKey(text, "File Name");
      if (link.empty() && IsFile(text)) link = text;
      if (!link.empty()) return IsFile(link) ? ValueOfKey(ReadTextFile(link), "Data Source") : "";
      return ValueOfKey(text, "Data Source");
    }
    case DataSourceKind::DatabaseConnection:
      return ValueOfKey(IsFile(text) ? ReadTextFile(text) : text, "DATABASE");
  }
  return {};
}

std::shared_ptr<DataSource> DataSource::Open(DataSourceKind kind,
                                             const std::string& connectionString) {
  std::string file = FileOf(kind, connectionString);
  if (!IsFile(file))
    throw com::ComError(
        E_FAIL,
        "The data source '" + connectionString + "' cannot be reached: no file '" + file + "'",
        kSource);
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
    bool system = lower.rfind("sqlite_", 0) == 0 || lower.rfind("gpkg_", 0) == 0 ||
                  lower.rfind("gdb_", 0) == 0 || lower.rfind("rtree_", 0) == 0;
    if (includeSystem || !system) names.push_back(name);
  }
  return names;
}

std::string DataSource::SelectAllSql(const std::string& table) {
  return "SELECT * FROM " + Database::QuoteIdentifier(table);
}

Query DataSource::Prepare(const std::string& sql) const {
  if (!StartsWithSelect(sql))
    throw com::ComError(E_INVALIDARG, "Only a SELECT query can be prepared: " + sql, kSource);
  auto d = std::make_unique<Query::Private>(db_, sql);
  if (!d->statement.IsReadOnly() || d->statement.ColumnCount() == 0)
    throw com::ComError(E_INVALIDARG, "Only a SELECT query can be prepared: " + sql, kSource);
  return Query(std::move(d));
}

}  // namespace gdb
