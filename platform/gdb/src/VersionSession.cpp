// VersionSession: the save check and the reconcile of a versioned edit session on a server.
#include "VersionSession.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "TableSchema.h"
#include "com/Variant.h"
#include "gdb/Database.h"
#include "gdb/Savepoint.h"
#include "gdb/ServerConnection.h"

namespace gdb {

namespace {

// A row's values as the server writes them out (text; geometry as hex EWKB), by field; what an
// untyped parameter reads back into the column.
using StoredRow = std::vector<std::optional<std::string>>;
using StoredRows = std::map<int64_t, StoredRow>;

std::vector<TableSchema> VersionedTables(Database& db) {
  std::vector<std::string> names;
  Statement s = db.Prepare("SELECT name FROM gdb_items WHERE versioned <> 0 AND kind IN (5, 10)");
  while (s.Step()) names.push_back(s.Text(0));
  std::vector<TableSchema> tables;
  for (const std::string& name : names) tables.push_back(LoadSchema(db, name));
  return tables;
}

StoredRows ReadRows(Database& db, const TableSchema& table) {
  std::string sql = "SELECT " + Database::QuoteIdentifier(table.oidField);
  for (const FieldInfo& f : table.fields)
    sql += ", CAST(" + Database::QuoteIdentifier(f.name) + " AS text)";
  Statement s = db.Prepare(sql + " FROM " + Database::QuoteIdentifier(table.name));
  StoredRows rows;
  while (s.Step()) {
    StoredRow& row = rows[s.Int64(0)];
    for (int i = 1; i < s.ColumnCount(); ++i)
      row.push_back(s.IsNull(i) ? std::nullopt : std::optional<std::string>(s.Text(i)));
  }
  return rows;
}

const StoredRow* FindRow(const StoredRows& rows, int64_t oid) {
  auto found = rows.find(oid);
  return found == rows.end() ? nullptr : &found->second;
}

// Merges one row of `table` that existed in the snapshot: gives the session the fields only
// others changed; true for a conflict. What the session changed stays as it is. `updatedHere`:
// the session updated the row after another session's delete of it was saved, which changed
// nothing.
bool MergeRow(Database& session, const TableSchema& table, int64_t oid, const StoredRow& base,
              const StoredRow* latest, const StoredRow* ours, bool updatedHere) {
  if (!ours) return latest ? *latest != base : updatedHere;  // deleted on one side or both
  if (!latest) return *ours != base;                         // updated here, deleted there
  bool conflict = false;
  for (size_t i = 0; i < base.size(); ++i) {
    const bool changedHere = (*ours)[i] != base[i];
    const bool changedThere = (*latest)[i] != base[i];
    if (!changedThere || (*ours)[i] == (*latest)[i]) continue;
    if (changedHere) {
      conflict = true;
      continue;
    }
    const std::optional<std::string>& value = (*latest)[i];
    session.Run("UPDATE " + Database::QuoteIdentifier(table.name) + " SET " +
                    Database::QuoteIdentifier(table.fields[i].name) + " = ? WHERE " +
                    Database::QuoteIdentifier(table.oidField) + " = ?",
                {value ? com::Variant(*value) : com::Variant::Null(), com::Variant::Int64(oid)});
  }
  return conflict;
}

}  // namespace

VersionSession::VersionSession(const Database& session, std::string versionName)
    : snapshot_(Database::Open(ReadServerConnection(session.Path()))),
      name_(std::move(versionName)) {
  TakeSnapshot();
}

VersionSession::~VersionSession() = default;

// The state is read first, which fixes the snapshot: a save commits its rows and its count at
// once, so the snapshot holds every save it counts.
void VersionSession::TakeSnapshot() {
  snapshot_->Execute("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  Statement s = snapshot_->Prepare("SELECT state FROM gdb_versions WHERE name = ?");
  s.Bind(1, com::Variant(name_));
  state_ = s.Step() ? s.Int64(0) : 0;
}

VersionSession::SaveCheck VersionSession::PrepareSave(Database& session) {
  Savepoint check(session, "version_save");
  SaveCheck result = SaveCheck::Ready;
  {
    // Locked by another saver: no row.
    Statement s =
        session.Prepare("SELECT state FROM gdb_versions WHERE name = ? FOR UPDATE SKIP LOCKED");
    s.Bind(1, com::Variant(name_));
    if (!s.Step())
      result = SaveCheck::Busy;
    else if (s.Int64(0) != state_)
      result = SaveCheck::Moved;
  }
  if (result != SaveCheck::Ready) {
    check.RollBack();
    return result;
  }
  session.Run("UPDATE gdb_versions SET state = state + 1 WHERE name = ?", {com::Variant(name_)});
  check.Release();
  return result;
}

bool VersionSession::Reconcile(Database& session) {
  const std::vector<TableSchema> tables = VersionedTables(*snapshot_);
  std::vector<StoredRows> bases;
  for (const TableSchema& table : tables) bases.push_back(ReadRows(*snapshot_, table));
  snapshot_->Execute("COMMIT");
  TakeSnapshot();
  bool conflicts = false;
  for (size_t t = 0; t < tables.size(); ++t) {
    const StoredRows latest = ReadRows(*snapshot_, tables[t]);
    const StoredRows ours = ReadRows(session, tables[t]);
    // Rows new on either side have ids of their own: they need nothing.
    for (const auto& [oid, base] : bases[t])
      if (MergeRow(session, tables[t], oid, base, FindRow(latest, oid), FindRow(ours, oid),
                   updatesFoundNoRow_.count({tables[t].name, oid}) > 0))
        conflicts = true;
  }
  updatesFoundNoRow_.clear();
  return conflicts;
}

void VersionSession::UpdateFoundNoRow(const std::string& table, int64_t oid) {
  updatesFoundNoRow_.emplace(table, oid);
}

}  // namespace gdb
