// The named key sequences (name, seq) of tables their callers lay out and number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gdb {

class Database;

struct KeyReservation {
  int64_t first = 0;     // the first of the keys reserved
  size_t sequences = 0;  // how many of the names had a sequence, each now set to the last key
};

// The slot of a connection of its own to `db`'s database, for what commits apart from `db`'s
// transaction; empty until its first user opens it. It goes with `db`.
std::shared_ptr<Database>& ConnectionApart(Database& db);

// Reserves `count` keys one after another above every named sequence of `table`, inside the
// caller's transaction. `lock` follows the query of the sequences (" FOR UPDATE" keeps a writer
// from reading them until the caller's transaction ends).
KeyReservation ReserveKeysIn(Database& db, const std::string& table,
                             const std::vector<std::string>& names, int64_t count,
                             const std::string& lock);

}  // namespace gdb
