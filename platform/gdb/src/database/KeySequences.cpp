/*
 * Reserves one block of keys for several named sequences by reading the highest and moving them
 * all to the block's end.
 */
#include "database/KeySequences.h"

#include <algorithm>

#include "com/Variant.h"
#include "gdb/Database.h"

namespace gdb {

KeyReservation ReserveKeysIn(Database& db, const std::string& table,
                             const std::vector<std::string>& names, int64_t count,
                             const std::string& lock) {
  std::string among;
  std::vector<com::Variant> values;
  for (const std::string& name : names) {
    among += among.empty() ? "?" : ", ?";
    values.emplace_back(name);
  }
  const std::string where = " WHERE name IN (" + among + ")";
  const std::string quoted = Database::QuoteIdentifier(table);
  // The fixed order makes connections that lock the same rows take them alike, so they don't
  // deadlock.
  Statement s = db.Prepare("SELECT seq FROM " + quoted + where + " ORDER BY name" + lock);
  s.BindAll(values);
  KeyReservation reservation;
  int64_t last = 0;
  for (; s.Step(); ++reservation.sequences) last = std::max(last, s.Int64(0));
  reservation.first = last + 1;
  // The new value goes in front because SET's "?" precedes those of WHERE. Sequences at 7 and 12
  // with a count of 3 give first 13 and both become 15.
  values.insert(values.begin(), com::Variant::Int64(last + count));
  db.Run("UPDATE " + quoted + " SET seq = ?" + where, values);
  return reservation;
}

}  // namespace gdb
