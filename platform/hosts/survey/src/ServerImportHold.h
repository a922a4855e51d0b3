// ServerImportHold: an import's hold on the schema of a server geodatabase, so that a cancelled
// import removes the schema, or the survey dataset, it made only while no other import is in
// the schema and none saved into what it removes.
//
// Every import holds the schema's advisory lock shared, on a connection of its own, from before
// it looks for the schema until the program ends. A maker takes the lock alone to remove what it
// made: that fails while another import holds it, and an import that comes later waits until
// the removal is done.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gdb/ServerConnection.h"

namespace gdb {
class Database;
}

namespace hosts {

class ServerImportHold {
 public:
  // Connects and holds the schema, noting whether it is missing (for the import to make).
  // Throws com::ComError where the server cannot be reached.
  explicit ServerImportHold(const gdb::ServerConnection& connection);
  ~ServerImportHold();
  ServerImportHold(const ServerImportHold&) = delete;
  ServerImportHold& operator=(const ServerImportHold&) = delete;

  // Whether the schema was missing as the import came to it.
  bool Made() const { return made_; }
  // Removes the schema made here unless another import holds it or saved into it; whether it
  // was removed.
  bool RemoveMade();
  // Removes the survey dataset the import made unless another import holds the schema or the
  // dataset holds anything; whether it was removed.
  bool RemoveMadeDataset(const std::string& name);

 private:
  // Runs `remove` once the schema is held alone, giving up rather than waiting on a table
  // another session holds; whether it removed.
  bool RemoveAlone(const std::function<bool()>& remove);

  std::shared_ptr<gdb::Database> db_;
  std::string schema_;
  bool made_ = false;
};

}  // namespace hosts
