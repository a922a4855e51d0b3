/*
 * Guards removal of what an import made on a server with a PostgreSQL advisory lock, held by a
 * connection separate from the import's own. The constructor takes the lock shared, and both
 * removals go through one routine that asks for it exclusively and then runs their check and drop
 * on that same connection. The import's own transaction must have ended first, or its table locks
 * would block the drop.
 */
#include "ServerImportHold.h"

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/Savepoint.h"
#include "surveycore/SurveyDataset.h"

namespace hosts {
namespace {

// The advisory lock of imports into the connection's schema, apart from the geodatabase's own.
constexpr const char* kLockKey =
    "hashtextextended('corvane-survey/import/' || current_setting('corvane.schema'), 0)";

// No row and a zero both read as false.
bool Answer(gdb::Database& db, const std::string& sql, const std::string& value = {}) {
  gdb::Statement s = db.Prepare(sql);
  if (!value.empty()) s.Bind(1, com::Variant(value));
  return s.Step() && s.Int64(0) != 0;
}

}  // namespace

ServerImportHold::ServerImportHold(const gdb::ServerConnection& connection)
    : db_(gdb::Database::Open(connection)), schema_(connection.schema) {
  // Locked before the look below, so no other import can be removing the schema meanwhile.
  db_->Prepare(std::string("SELECT 1 FROM pg_advisory_lock_shared(") + kLockKey + ")").Step();
  made_ = !schema_.empty() &&
          !Answer(*db_, "SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = ?", schema_);
}

ServerImportHold::~ServerImportHold() = default;

bool ServerImportHold::RemoveAlone(const std::function<bool()>& remove) {
  try {
    // The session's own shared lock does not conflict; another session's makes this false at once.
    if (!Answer(*db_,
                std::string("SELECT CAST(pg_try_advisory_lock(") + kLockKey + ") AS integer)"))
      return false;
    bool removed = false;
    gdb::InSavepoint(*db_, "remove_made", [&] {
      // LOCAL ends the limit with the transaction.
      db_->Execute("SET LOCAL lock_timeout = '5s'");
      removed = remove();
    });
    return removed;
  } catch (const com::ComError&) {
    return false;
  }
}

bool ServerImportHold::RemoveMade() {
  if (!made_) return false;
  made_ = !RemoveAlone([&] {
    // A save counts in the version's state: one at all was another import's.
    const std::string versions = gdb::Database::QuoteIdentifier(schema_) + ".gdb_versions";
    // to_regclass gives NULL for a missing table, where selecting from it would raise an error.
    if (Answer(*db_, "SELECT CAST(to_regclass(?) IS NOT NULL AS integer)", versions) &&
        Answer(*db_, "SELECT 1 FROM " + versions + " WHERE state > 0"))
      return false;
    // Missing still where the import failed before making it.
    db_->Execute("DROP SCHEMA IF EXISTS " + gdb::Database::QuoteIdentifier(schema_) + " CASCADE");
    return true;
  });
  // A successful removal clears made_, so a second call returns false.
  return !made_;
}

bool ServerImportHold::RemoveMadeDataset(const std::string& name) {
  return RemoveAlone([&] { return surveycore::RemoveEmptySurveyDataset(*db_, name); });
}

}  // namespace hosts
