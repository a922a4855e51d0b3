// VersionSession: an edit session's place among the saves to a version of a server geodatabase.
//
// The session writes through the workspace's connection, in a transaction of its own, and sees
// what others save meanwhile. A second connection holds, in a read-only REPEATABLE READ
// transaction, the snapshot of the version the session began from, and the number of saves
// (gdb_versions.state) in it. A save goes through only when no one else saved since; else the
// session reconciles: the rows of versioned tables in its snapshot, in the version's latest
// state and in the session are compared field by field, what only others changed is brought in,
// what both changed is a conflict, and the latest state becomes the session's snapshot.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace gdb {

class Database;

// The version every server geodatabase has.
inline constexpr const char* kDefaultVersionName = "SDE.DEFAULT";

class VersionSession {
 public:
  enum class SaveCheck {
    Ready,  // the version is locked for this save and counts it; the commit saves
    Busy,   // another session is saving to the version now
    Moved,  // another session saved to the version since this one's snapshot
  };

  // Takes the version's latest saved state as the session's snapshot, on a connection of its
  // own to the server of `session`. Throws com::ComError.
  VersionSession(const Database& session, std::string versionName);
  ~VersionSession();
  VersionSession(const VersionSession&) = delete;
  VersionSession& operator=(const VersionSession&) = delete;

  // Run in the session's transaction before its commit; on Busy and Moved nothing stays locked.
  SaveCheck PrepareSave(Database& session);
  // Brings the edits others saved since the snapshot into the session; true when both sides
  // changed a row: the same field, or one deleted what the other updated.
  bool Reconcile(Database& session);
  // The session updated a row of `table` that was no longer there: another session deleted it
  // and saved. The next reconcile counts it as a conflict.
  void UpdateFoundNoRow(const std::string& table, int64_t oid);

 private:
  void TakeSnapshot();

  std::shared_ptr<Database> snapshot_;
  std::string name_;
  int64_t state_ = 0;
  std::set<std::pair<std::string, int64_t>> updatesFoundNoRow_;  // since the last reconcile
};

}  // namespace gdb
