// Savepoint: SAVEPOINT and RELEASE, with a rollback wherever the release does not happen.
#include "gdb/Savepoint.h"

#include "com/ComError.h"
#include "gdb/Database.h"

namespace gdb {

Savepoint::Savepoint(Database& db, std::string name)
    : db_(db), name_(Database::QuoteIdentifier(name)), began_(!db.InTransaction()) {
  db_.RunKept("SAVEPOINT " + name_);
}

namespace {

// SQLite ends a transaction itself on an I/O error (a full disk) part way through a commit,
// and may leave the file partly written beside a hot journal, which the connection that failed
// does not play back. A connection of its own opened here does, so that the file is whole
// before anyone hears it is as it was; when it cannot, the caller hears that the file waits for
// its recovery.
void PutBackAfterFailedWrite(Database& db) {
  try {
    Database::Open(db.Path(), false);
  } catch (const com::ComError& error) {
    throw com::ComError(E_FAIL,
                        "The geodatabase '" + db.Path() +
                            "' holds part of a failed write, which is taken back the next time "
                            "it is opened for writing: " +
                            error.Description(),
                        "Geodatabase");
  }
}

}  // namespace

Savepoint::~Savepoint() {
  if (!open_) return;
  try {
    RollBack();
  } catch (const com::ComError&) {
    // Nothing more can be taken back here; the file's journal is played back at its next open.
  }
}

void Savepoint::Release() {
  try {
    db_.RunKept("RELEASE " + name_);
    open_ = false;
  } catch (const com::ComError&) {
    // A failed commit leaves the transaction open: end it before telling the caller. SQLite's
    // own rollback may not have reached the file (a full disk): when the file cannot be put
    // back, that is what the caller must hear.
    RollBack();
    PutBackAfterFailedWrite(db_);
    throw;
  }
}

void Savepoint::RollBack() {
  open_ = false;
  // SQLite may have ended the transaction itself (a full disk, an I/O error).
  if (!db_.InTransaction()) return PutBackAfterFailedWrite(db_);
  // A savepoint that began the transaction holds all of it: ending it releases the file's locks.
  if (began_)
    db_.Execute("ROLLBACK");
  else
    db_.Execute("ROLLBACK TO " + name_ + "; RELEASE " + name_);
}

}  // namespace gdb
