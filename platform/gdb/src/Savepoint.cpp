// Savepoint: SAVEPOINT and RELEASE, with a rollback wherever the release does not happen.
#include "gdb/Savepoint.h"

#include "com/ComError.h"
#include "gdb/Database.h"

namespace gdb {

Savepoint::Savepoint(Database& db, std::string name)
    : db_(db), name_(Database::QuoteIdentifier(name)), began_(!db.InTransaction()) {
  db_.RunKept("SAVEPOINT " + name_);
}

Savepoint::~Savepoint() {
  if (!open_) return;
  try {
    RollBack();
  } catch (const com::ComError&) {
    // Nothing is left to take back: SQLite ended the transaction itself.
  }
}

void Savepoint::Release() {
  try {
    db_.RunKept("RELEASE " + name_);
    open_ = false;
  } catch (const com::ComError&) {
    // A failed commit leaves the transaction open: end it before telling the caller.
    try {
      RollBack();
    } catch (const com::ComError&) {
      // Already ended by SQLite.
    }
    throw;
  }
}

void Savepoint::RollBack() {
  open_ = false;
  // SQLite may have ended the transaction itself (a full disk, an I/O error).
  if (!db_.InTransaction()) return;
  // A savepoint that began the transaction holds all of it: ending it releases the file's locks.
  if (began_)
    db_.Execute("ROLLBACK");
  else
    db_.Execute("ROLLBACK TO " + name_ + "; RELEASE " + name_);
}

}  // namespace gdb
