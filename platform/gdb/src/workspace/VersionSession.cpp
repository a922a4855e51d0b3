// VersionSession: the view, the save and the reconcile of a versioned edit session on a server.
#include "workspace/VersionSession.h"

#include <optional>
#include <set>
#include <utility>

#include "com/ComError.h"
#include "com/Variant.h"
#include "database/ErrorSources.h"
#include "gdb/Database.h"
#include "gdb/Savepoint.h"

namespace gdb {

namespace {

// A row's values as the server writes them out (text; geometry as hex EWKB), by field; what an
// untyped parameter reads back into the column.
using StoredRow = std::vector<std::optional<std::string>>;
using StoredRows = std::map<int64_t, StoredRow>;

std::string Quoted(const std::string& name) {
  return Database::QuoteIdentifier(name);
}

StoredRows ReadRows(Database& db, const TableSchema& table, const std::string& from,
                    const std::string& where = {}) {
  std::string sql = "SELECT " + Quoted(table.oidField);
  for (const FieldInfo& f : table.fields) sql += ", CAST(" + Quoted(f.name) + " AS text)";
  Statement s = db.Prepare(sql + " FROM " + from + where);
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

com::Variant StoredValue(const std::optional<std::string>& value) {
  return value ? com::Variant(*value) : com::Variant::Null();
}

}  // namespace

VersionSession::VersionSession(const Database& session, std::string versionName)
    : snapshot_(Database::Open(session.Path(), false)), name_(std::move(versionName)) {
  TakeSnapshot();
}

VersionSession::~VersionSession() = default;

// The state is read first, which fixes the snapshot: a save commits its rows and its count at
// once, so the snapshot holds every save it counts. The transaction writes only its temporary
// tables.
void VersionSession::TakeSnapshot() {
  snapshot_->Execute("BEGIN ISOLATION LEVEL REPEATABLE READ");
  Statement s = snapshot_->Prepare("SELECT state FROM gdb_versions WHERE name = ?");
  s.Bind(1, com::Variant(name_));
  state_ = s.Step() ? s.Int64(0) : 0;
}

std::string VersionSession::RowsOf(const TableSchema& table) const {
  const std::string name = Quoted(table.name);
  auto found = edited_.find(table.name);
  if (found == edited_.end()) return name;
  const Edited& e = found->second;
  const std::string oid = Quoted(table.oidField);
  return "(SELECT * FROM " + name + " WHERE " + oid + " NOT IN (SELECT " + oid + " FROM " + e.rows +
         " UNION ALL SELECT " + oid + " FROM " + e.deleted + ") UNION ALL SELECT * FROM " + e.rows +
         ") AS " + name;
}

bool VersionSession::Holds(const TableSchema& table, int64_t oid) {
  Statement s = snapshot_->Prepare("SELECT 1 FROM " + RowsOf(table) + " WHERE " +
                                   Quoted(table.oidField) + " = ?");
  s.Bind(1, com::Variant::Int64(oid));
  return s.Step();
}

VersionSession::Edited& VersionSession::EditsOf(const TableSchema& table) {
  auto found = edited_.find(table.name);
  if (found != edited_.end()) return found->second;
  const std::string n = std::to_string(edited_.size() + 1);
  Edited e{table, "pg_temp.gdb_edited_rows_" + n, "pg_temp.gdb_deleted_rows_" + n};
  const std::string oid = Quoted(table.oidField);
  snapshot_->Execute("CREATE TEMPORARY TABLE " + e.rows + " (LIKE " + Quoted(table.name) +
                     "); ALTER TABLE " + e.rows + " ADD PRIMARY KEY (" + oid +
                     "); CREATE TEMPORARY TABLE " + e.deleted + " (" + oid +
                     " bigint PRIMARY KEY)");
  // An operation taken back takes the tables back with it.
  if (operation_) madeInOperation_.push_back(table.name);
  return edited_.emplace(table.name, std::move(e)).first->second;
}

std::string VersionSession::StoreStatement(const TableSchema& table,
                                           const std::vector<std::string>& columns,
                                           const std::vector<std::string>& marks) {
  const Edited& e = EditsOf(table);
  const std::string oid = Quoted(table.oidField);
  std::string names = oid, values = "?", set;
  for (size_t i = 0; i < columns.size(); ++i) {
    names += ", " + columns[i];
    values += ", " + marks[i];
    set += (i ? ", " : "") + columns[i] + " = EXCLUDED." + columns[i];
  }
  return "INSERT INTO " + e.rows + " (" + names + ") VALUES (" + values + ") ON CONFLICT (" + oid +
         ") DO " + (set.empty() ? "NOTHING" : "UPDATE SET " + set);
}

void VersionSession::Delete(const TableSchema& table, int64_t oid) {
  const Edited& e = EditsOf(table);
  const std::string oidColumn = Quoted(table.oidField);
  const com::Variant id = com::Variant::Int64(oid);
  snapshot_->Run("DELETE FROM " + e.rows + " WHERE " + oidColumn + " = ?", {id});
  snapshot_->Run("INSERT INTO " + e.deleted + " SELECT " + oidColumn + " FROM " +
                     Quoted(table.name) + " WHERE " + oidColumn + " = ? ON CONFLICT DO NOTHING",
                 {id});
}

void VersionSession::StartOperation() {
  operation_ = std::make_unique<Savepoint>(*snapshot_, "edit_operation");
}

void VersionSession::StopOperation(bool keep) {
  std::unique_ptr<Savepoint> operation = std::move(operation_);
  std::vector<std::string> made = std::move(madeInOperation_);
  madeInOperation_.clear();
  if (!operation) return;
  if (keep) return operation->Release();
  operation->RollBack();
  for (const std::string& table : made) edited_.erase(table);
}

void VersionSession::CheckMerged() const {
  if (unmerged_)
    throw com::ComError(E_FAIL,
                        "The session's last reconcile did not finish, and its edits cannot be "
                        "told from the others' saves: stop editing without saving",
                        kGeodatabaseSource);
}

VersionSession::SaveCheck VersionSession::Save(Database& session) {
  CheckMerged();
  Savepoint save(session, "version_save");
  {
    // Locked by another saver: no row.
    Statement s =
        session.Prepare("SELECT state FROM gdb_versions WHERE name = ? FOR UPDATE SKIP LOCKED");
    s.Bind(1, com::Variant(name_));
    if (!s.Step()) {
      save.RollBack();
      return SaveCheck::Busy;
    }
    if (s.Int64(0) != state_) {
      save.RollBack();
      return SaveCheck::Moved;
    }
  }
  session.Run("UPDATE gdb_versions SET state = state + 1 WHERE name = ?", {com::Variant(name_)});
  WriteEdits(session);
  save.Release();
  return SaveCheck::Ready;
}

// No one saved since the snapshot (or the last reconcile), so the version's rows are those the
// session read: its rows replace them whole.
void VersionSession::WriteEdits(Database& session) {
  for (const auto& [name, e] : edited_) {
    const std::string oid = Quoted(e.table.oidField);
    const StoredRows rows = ReadRows(*snapshot_, e.table, e.rows);
    if (!rows.empty()) {
      std::string names = oid, values = "?", set;
      std::vector<size_t> written;  // the fields beside the object id
      for (size_t i = 0; i < e.table.fields.size(); ++i) {
        const std::string column = Quoted(e.table.fields[i].name);
        if (column == oid) continue;
        written.push_back(i);
        names += ", " + column;
        values += ", ?";
        set += (set.empty() ? "" : ", ") + column + " = EXCLUDED." + column;
      }
      Statement write = session.Prepare("INSERT INTO " + Quoted(name) + " (" + names +
                                        ") VALUES (" + values + ") ON CONFLICT (" + oid + ") DO " +
                                        (set.empty() ? "NOTHING" : "UPDATE SET " + set));
      for (const auto& [id, row] : rows) {
        write.Bind(1, com::Variant::Int64(id));
        for (size_t k = 0; k < written.size(); ++k)
          write.Bind(static_cast<int>(k) + 2, StoredValue(row[written[k]]));
        write.Run();
        write.Reset();
      }
    }
    Statement deleted = snapshot_->Prepare("SELECT " + oid + " FROM " + e.deleted);
    std::vector<int64_t> ids;
    while (deleted.Step()) ids.push_back(deleted.Int64(0));
    for (int64_t id : ids)
      session.Run("DELETE FROM " + Quoted(name) + " WHERE " + oid + " = ?",
                  {com::Variant::Int64(id)});
  }
}

bool VersionSession::Reconcile() {
  CheckMerged();
  struct Sides {
    StoredRows base, ours;
    std::set<int64_t> deleted;
    std::string edited;  // the WHERE that picks the rows the session edited
  };
  std::vector<std::pair<const Edited*, Sides>> tables;
  for (const auto& [name, e] : edited_) {
    Sides sides;
    const std::string oid = Quoted(e.table.oidField);
    sides.edited = " WHERE " + oid + " IN (SELECT " + oid + " FROM " + e.rows +
                   " UNION ALL SELECT " + oid + " FROM " + e.deleted + ")";
    sides.ours = ReadRows(*snapshot_, e.table, e.rows);
    Statement deleted = snapshot_->Prepare("SELECT " + oid + " FROM " + e.deleted);
    while (deleted.Step()) sides.deleted.insert(deleted.Int64(0));
    sides.base = ReadRows(*snapshot_, e.table, Quoted(name), sides.edited);
    tables.emplace_back(&e, std::move(sides));
  }
  // The temporary tables outlive the transaction; an open operation ends with it.
  const bool inOperation = operation_ != nullptr;
  if (operation_) StopOperation(true);
  // Past the snapshot's end the base rows live only here: a merge cut short would let the save
  // write the session's rows over what others saved.
  unmerged_ = true;
  snapshot_->Execute("COMMIT");
  TakeSnapshot();
  if (inOperation) StartOperation();
  bool conflicts = false;
  for (const auto& [e, sides] : tables) {
    const StoredRows latest = ReadRows(*snapshot_, e->table, Quoted(e->table.name), sides.edited);
    for (const auto& [oid, ours] : sides.ours) {
      const StoredRow* base = FindRow(sides.base, oid);
      if (!base) continue;  // a row of the session's own: its id is no one else's
      const StoredRow* theirs = FindRow(latest, oid);
      if (!theirs) {  // updated here, deleted there
        conflicts = true;
        continue;
      }
      for (size_t i = 0; i < base->size(); ++i) {
        if ((*theirs)[i] == (*base)[i] || ours[i] == (*theirs)[i]) continue;
        if (ours[i] != (*base)[i]) {
          conflicts = true;
          continue;
        }
        snapshot_->Run("UPDATE " + e->rows + " SET " + Quoted(e->table.fields[i].name) +
                           " = ? WHERE " + Quoted(e->table.oidField) + " = ?",
                       {StoredValue((*theirs)[i]), com::Variant::Int64(oid)});
      }
    }
    // Deleted here: a conflict where the other side changed the row; both deleting is none.
    for (int64_t oid : sides.deleted) {
      const StoredRow* base = FindRow(sides.base, oid);
      const StoredRow* theirs = FindRow(latest, oid);
      if (base && theirs && *theirs != *base) conflicts = true;
    }
  }
  unmerged_ = false;
  return conflicts;
}

}  // namespace gdb
