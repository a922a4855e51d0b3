// VersionSession: an edit session's own view of a version of a server geodatabase: a snapshot
// on a second connection, the session's edits in temporary tables over it, a save that goes
// through only when no one else saved since, and the reconcile. Its rules are the numbered list
// of docs/platform/gdb.md, "The versioned edit session".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/TableSchema.h"

namespace gdb {

class Database;
class Savepoint;

// The version every server geodatabase has.
inline constexpr const char* kDefaultVersionName = "SDE.DEFAULT";

class VersionSession {
 public:
  enum class SaveCheck {
    Ready,  // the edits are written and the version counts the save; the commit saves
    Busy,   // another session is saving to the version now
    Moved,  // another session saved to the version since this one's snapshot
  };

  // Takes the version's latest saved state as the session's snapshot, on a connection of its
  // own to the server of `session`. Throws com::ComError.
  VersionSession(const Database& session, std::string versionName);
  ~VersionSession();
  VersionSession(const VersionSession&) = delete;
  VersionSession& operator=(const VersionSession&) = delete;

  // The connection that reads the versioned tables as the session sees them.
  Database& View() { return *snapshot_; }
  // The FROM item that reads `table` as the session sees it, under the table's own name.
  std::string RowsOf(const TableSchema& table) const;
  // Whether the session sees the row.
  bool Holds(const TableSchema& table, int64_t oid);
  // The statement that writes a row of `table` as the session edited it: parameter 1 the object
  // id, then `columns` (quoted, the object id's left out) with their value expressions.
  std::string StoreStatement(const TableSchema& table, const std::vector<std::string>& columns,
                             const std::vector<std::string>& marks);
  void Delete(const TableSchema& table, int64_t oid);

  // An edit operation: its edits are kept or taken back with the session's own.
  void StartOperation();
  void StopOperation(bool keep);

  // Run in the session's transaction before its commit: checks the version and writes the
  // edits. On Busy and Moved, and when it throws, the transaction is as it was.
  SaveCheck Save(Database& session);
  // Brings the edits others saved since the snapshot into the session; true when both sides
  // changed a row: the same field, or one deleted what the other updated. What the session
  // changed stays as it is. An open edit operation keeps what it did until then.
  bool Reconcile();

 private:
  // A versioned table the session edited, and its temporary tables.
  struct Edited {
    TableSchema table;
    std::string rows;     // the rows as the session wrote them, its new rows too
    std::string deleted;  // the ids the session deleted of rows in the snapshot
  };

  void TakeSnapshot();
  // Throws while a reconcile that was cut short leaves the edits unmerged.
  void CheckMerged() const;
  Edited& EditsOf(const TableSchema& table);
  void WriteEdits(Database& session);

  std::shared_ptr<Database> snapshot_;
  std::string name_;
  int64_t state_ = 0;
  std::map<std::string, Edited> edited_;  // by table name
  bool unmerged_ = false;
  std::unique_ptr<Savepoint> operation_;
  std::vector<std::string> madeInOperation_;  // tables whose edit tables the operation made
};

}  // namespace gdb
