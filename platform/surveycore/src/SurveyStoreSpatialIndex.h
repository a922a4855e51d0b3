// SurveyStoreSpatialIndex: a feature table's GeoPackage spatial index (the R-tree extension),
// held still through a large write and built anew in one pass after it. SQLite's R-tree takes
// tens of microseconds for each row its triggers insert; a packed tree written straight into the
// R-tree's own tables takes a small part of that. Both run inside the write's savepoint, so a
// write that fails leaves the index and its triggers as they were.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gdb {
class Database;
}  // namespace gdb

namespace surveycore {

class HeldSpatialIndex {
 public:
  // Drops the index's triggers, keeping their statements; `held` is false (and nothing is
  // dropped) where the table has no index of the GeoPackage's form.
  HeldSpatialIndex(gdb::Database& db, const std::string& table, const std::string& column);
  bool Held() const { return !triggers_.empty(); }
  // Makes the triggers again, the index first built anew from every geometry of the table where
  // the write changed the table's rows.
  void Release(bool rebuild);

 private:
  void Rebuild();

  gdb::Database& db_;
  std::string table_, column_, index_;
  size_t nodeSize_ = 0;
  std::vector<std::pair<std::string, std::string>> triggers_;  // name, statement
};

}  // namespace surveycore
