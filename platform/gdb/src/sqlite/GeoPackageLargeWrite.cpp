/*
 * Reads index and trigger definitions and the R-tree node size through SQL, and sets the page
 * cache size. The single shared object has no fields: all it works on comes from the Database
 * passed to each call.
 */
#include "sqlite/GeoPackageLargeWrite.h"

#include <string>
#include <utility>
#include <vector>

#include "gdb/Database.h"

namespace gdb {
namespace {

class SqliteLargeWrite final : public LargeWriteDevices {
 public:
  std::string IndexStatement(Database& db, const std::string& name) const override {
    Statement made = db.Prepare("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?");
    made.BindText(1, name);
    return made.Step() ? made.Text(0) : std::string();
  }

  std::vector<std::pair<std::string, std::string>> TableTriggers(
      Database& db, const std::string& table, const std::string& namePrefix) const override {
    // Comparing with substr takes a '_' in the prefix literally, where LIKE would let it match any
    // character.
    Statement triggers = db.Prepare(
        "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?"
        " AND substr(name, 1, ?) = ?");
    triggers.BindText(1, table).BindInt64(2, static_cast<int64_t>(namePrefix.size()));
    triggers.BindText(3, namePrefix);
    std::vector<std::pair<std::string, std::string>> found;
    while (triggers.Step()) found.emplace_back(triggers.Text(0), triggers.Text(1));
    return found;
  }

  void SizePageCache(Database& db, int kib) const override {
    // SQLite reads a negative cache_size as KiB and a positive one as pages: 2048 becomes -2048, 2
    // MiB whatever the page size.
    db.Execute("PRAGMA cache_size = -" + std::to_string(kib));
  }

  // The root, node 1, stands for all nodes, since an R-tree's nodes share one size. A missing
  // table or row gives 0.
  size_t RTreeNodeSize(Database& db, const std::string& index) const override {
    if (!db.TableExists(index + "_node")) return 0;
    Statement root = db.Prepare("SELECT length(data) FROM " +
                                Database::QuoteIdentifier(index + "_node") + " WHERE nodeno = 1");
    return root.Step() && root.Int64(0) > 0 ? static_cast<size_t>(root.Int64(0)) : 0;
  }
};

}  // namespace

const LargeWriteDevices& GeoPackageLargeWrite() {
  static const SqliteLargeWrite devices;
  return devices;
}

}  // namespace gdb
