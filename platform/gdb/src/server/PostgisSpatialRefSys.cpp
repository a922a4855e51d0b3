#include "server/PostgisSpatialRefSys.h"

#include <memory>

#include "com/ComError.h"
#include "com/Variant.h"
#include "database/KeySequences.h"
#include "gdb/Database.h"
#include "gdb/Savepoint.h"

namespace gdb {

namespace {
// The advisory lock of the database that numbering entries takes, one session at a time.
constexpr int64_t kCustomSridLock = 0x67646273726964;

// The SRID in the range whose text is `wkt`; 0 for none.
int32_t SridOfText(Database& server, const std::string& table, const std::string& wkt) {
  Statement same = server.Prepare("SELECT srid FROM " + table +
                                  " WHERE srid BETWEEN ? AND ? AND srtext = ? ORDER BY srid");
  same.BindAll({com::Variant(kFirstCustomSrid), com::Variant(kLastCustomSrid), com::Variant(wkt)});
  return same.Step() ? static_cast<int32_t>(same.Int64(0)) : 0;
}
}  // namespace

int32_t CustomSrid(Database& db, const std::string& wkt, const std::string& projText) {
  if (wkt.empty()) return 0;
  try {
    std::shared_ptr<Database>& apart = ConnectionApart(db);
    if (!apart) apart = Database::Open(db.Path(), false);
    Database& server = *apart;
    // Named in PostGIS's own schema: a table of that name in the geodatabase is not it.
    Statement home = server.Prepare(
        "SELECT n.nspname FROM pg_catalog.pg_extension e JOIN pg_catalog.pg_namespace n"
        " ON n.oid = e.extnamespace WHERE e.extname = 'postgis'");
    if (!home.Step()) return 0;
    const std::string table = Database::QuoteIdentifier(home.Text(0)) + ".spatial_ref_sys";
    if (const int32_t entered = SridOfText(server, table, wkt)) return entered;
    Statement may = server.Prepare(
        "SELECT current_setting('transaction_read_only') = 'off'"
        " AND has_table_privilege(CAST(? AS text), 'INSERT')");
    may.Bind(1, com::Variant(table));
    if (!may.Step() || may.Int64(0) == 0) return 0;
    int32_t srid = 0;
    InSavepoint(server, "custom_srid", [&] {
      server.Run("SELECT pg_advisory_xact_lock(?)", {com::Variant::Int64(kCustomSridLock)});
      // Another session may have entered it while this one waited.
      if ((srid = SridOfText(server, table, wkt))) return;
      Statement next = server.Prepare("SELECT COALESCE(MAX(srid) + 1, ?) FROM " + table +
                                      " WHERE srid BETWEEN ? AND ?");
      next.BindAll({com::Variant(kFirstCustomSrid), com::Variant(kFirstCustomSrid),
                    com::Variant(kLastCustomSrid)});
      next.Step();
      if (next.Int64(0) > kLastCustomSrid) return;
      srid = static_cast<int32_t>(next.Int64(0));
      server.Run(
          "INSERT INTO " + table +
              " (srid, auth_name, auth_srid, srtext, proj4text) VALUES (?, NULL, NULL, ?, ?)",
          {com::Variant(srid), com::Variant(wkt), com::Variant(projText)});
    });
    return srid;
  } catch (const com::ComError&) {
    // Entering it is a courtesy to other programs: the geodatabase numbers it as it may.
    return 0;
  }
}

}  // namespace gdb
