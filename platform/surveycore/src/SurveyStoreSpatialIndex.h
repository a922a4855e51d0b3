// SurveyStoreSpatialIndex: a feature table's GeoPackage spatial index (the R-tree extension),
// held still through a large write and built anew in one pass after it. SQLite's R-tree takes
// tens of microseconds for each row its triggers insert; a packed tree written straight into the
// R-tree's own tables takes a small part of that. Both run inside the write's savepoint, so a
// write that fails leaves the index and its triggers as they were.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gdb/GeoPackageGeometry.h"

namespace gdb {
class Database;
class LargeWriteDevices;
}  // namespace gdb

namespace surveycore {

class HeldSpatialIndex {
 public:
  // Drops the index's triggers, keeping their statements; `held` is false (and nothing is
  // dropped) where the table has no index of the GeoPackage's form.
  HeldSpatialIndex(gdb::Database& db, const gdb::LargeWriteDevices& devices,
                   const std::string& table, const std::string& column);
  ~HeldSpatialIndex();
  bool Held() const { return !triggers_.empty(); }
  // A row the write inserted, with its geometry's envelope (none for an empty geometry). Where
  // the table was empty as the write began and its rows are only inserted, the index is built
  // from these without reading the table again.
  void RowInserted(int64_t id, const std::optional<gdb::GeometryEnvelope>& envelope);
  // Rows of the table written again or redrawn: the index is built from the table.
  void RowsRewritten();
  // Makes the triggers again, the index first built anew from every geometry of the table where
  // the write changed the table's rows.
  void Release(bool rebuild);

 private:
  struct Cells;
  void Rebuild();

  gdb::Database& db_;
  std::string table_, column_, index_;
  size_t nodeSize_ = 0;
  std::vector<std::pair<std::string, std::string>> triggers_;  // name, statement
  std::unique_ptr<Cells> gathered_;  // the inserted rows' cells, while they are all the rows
};

}  // namespace surveycore
