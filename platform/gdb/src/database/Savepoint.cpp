// Savepoint: a transaction or a savepoint inside one, with a rollback wherever the release does not
// happen.
#include "gdb/Savepoint.h"

#include "com/ComError.h"
#include "gdb/Database.h"

namespace gdb {

namespace {
constexpr const char* kCommit = "COMMIT";
}  // namespace

Savepoint::Savepoint(Database& db, std::string name)
    : db_(db), name_(Database::QuoteIdentifier(name)), began_(!db.InTransaction()) {
  // A savepoint that begins the transaction is the transaction itself: SQLite would begin one for
  // a SAVEPOINT, a server refuses it outside a transaction and would not commit at its RELEASE.
  if (began_)
    db_.BeginWriting();
  else
    db_.RunKept("SAVEPOINT " + name_);
}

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
    db_.RunKept(began_ ? kCommit : "RELEASE " + name_);
    open_ = false;
  } catch (const com::ComError&) {
    // A failed commit leaves the transaction open: end it before telling the caller. SQLite's
    // own rollback may not have reached the file (a full disk): when the file cannot be put
    // back, that is what the caller must hear.
    RollBack();
    db_.PutBackAfterFailedWrite();
    throw;
  }
}

void Savepoint::RollBack() {
  open_ = false;
  // The engine may have ended the transaction itself (a full disk, an I/O error, a lost server).
  if (!db_.InTransaction()) return db_.PutBackAfterFailedWrite();
  // A savepoint that began the transaction holds all of it: ending it releases the file's locks.
  if (began_)
    db_.Execute("ROLLBACK");
  else
    db_.Execute("ROLLBACK TO " + name_ + "; RELEASE " + name_);
}

}  // namespace gdb
