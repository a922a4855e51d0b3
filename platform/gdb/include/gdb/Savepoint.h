// Savepoint: a savepoint of one connection that never stays pending.
//
// A release that cannot write (another process reading: "database is locked")
// would leave the savepoint, and the transaction it began, open; later writes
// would join that transaction, their callers would hear of success, and all of
// it would be lost when the connection closes. So a release that fails takes
// back everything the savepoint holds before it reports the failure, and a
// savepoint dropped without a release is taken back.
#pragma once

#include <string>
#include <utility>

namespace gdb {

class Database;

class Savepoint {
 public:
  // Opens the savepoint; on a connection without a transaction it begins one,
  // which its release then commits.
  Savepoint(Database& db, std::string name);
  // Takes back what the savepoint holds unless it was released or taken back.
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;

  // Keeps the changes: into the enclosing transaction, or into the file when
  // the savepoint began the transaction. When that fails, everything since the
  // savepoint began is taken back and the failure (com::ComError) is thrown.
  void Release();
  // Takes back everything since the savepoint began and ends it.
  void RollBack();

 private:
  Database& db_;
  std::string name_;
  bool began_;  // the savepoint began the connection's transaction
  bool open_ = true;
};

// Runs `body` inside a savepoint: all of it is written, or none of it.
template <class Body>
void InSavepoint(Database& db, std::string name, Body&& body) {
  Savepoint savepoint(db, std::move(name));
  std::forward<Body>(body)();
  savepoint.Release();
}

}  // namespace gdb
