/*
 * Moves survey datasets from one set of tables shared by all of them (SDB_Objects, SDB_Values,
 * SDB_Relations) into tables of their own. For each dataset the old views are dropped first, since
 * the new tables take their names, then the tables are made and the objects copied kind by kind
 * through a SurveyStore. The rows to redraw gather across the kinds and are drawn at the end of
 * the dataset. The shared tables go last, once no dataset needs them.
 */
#include "SurveyLayoutConversion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "SurveyLayers.h"
#include "SurveyStore.h"
#include "SurveyTables.h"
#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/SchemaDialect.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {
namespace {

// The layers of the earlier layout were views under the names the tables take now.
void DropEarlierLayers(gdb::Database& db, const std::string& dataset) {
  const SurveyLayerNames names = LayerNamesOf(dataset);
  const std::vector<std::string> there = db.Dialect().TablesAndViews(db);
  for (const std::string& layer : {names.points, names.setups, names.measurements}) {
    // The dialect finds a view by any letter case of its name: this one only by its own.
    if (std::find(there.begin(), there.end(), layer) == there.end() ||
        db.Dialect().ViewQuery(db, layer).empty())
      continue;
    db.Execute("DROP VIEW " + gdb::Database::QuoteIdentifier(layer));
    // The geometry column entry goes before the contents entry, which it references by foreign key
    // in a GeoPackage. With both gone, the table that takes the view's name can be entered afresh.
    db.Run("DELETE FROM gpkg_geometry_columns WHERE table_name = ?", {com::Variant(layer)});
    db.Run("DELETE FROM gpkg_contents WHERE table_name = ?", {com::Variant(layer)});
  }
}

// Every object of a kind in the dataset, a batch at a time, in the order of their ids.
void ConvertKind(gdb::Database& db, SurveyStore& store, int32_t kind, RowsToRedraw& redraw) {
  constexpr int kObjectsPerBatch = 512;
  gdb::Statement objects = db.Prepare(
      "SELECT SDB_OID, SDB_SURVEYID, x, y FROM SDB_Objects WHERE dataset = ? AND SDB_KIND = ?"
      " AND SDB_OID > ? ORDER BY SDB_OID LIMIT " +
      std::to_string(kObjectsPerBatch));
  gdb::Statement values = db.Prepare(
      "SELECT oid, name, vt, value FROM SDB_Values WHERE oid BETWEEN ? AND ? ORDER BY oid, name");
  gdb::Statement relations = db.Prepare(
      "SELECT oid, related, role FROM SDB_Relations WHERE oid BETWEEN ? AND ?"
      " ORDER BY oid, position");
  // Pages by id rather than by offset: with ids 1 to 600 the first batch ends at 512, the second
  // asks for ids above 512 and gets 88, and the third is empty and ends the loop. Starting from 0
  // relies on ids being positive.
  int64_t after = 0;
  for (;;) {
    std::vector<ObjectRow> rows;
    objects.Reset();
    objects.BindAll({com::Variant(store.DatasetName()), com::Variant(kind)}).BindInt64(3, after);
    while (objects.Step()) {
      ObjectRow row;
      row.oid = static_cast<int32_t>(objects.Int64(0));
      row.survey = static_cast<int32_t>(objects.Int64(1));
      row.kind = kind;
      // A point lacking either x or y is left without a position, not given a zero for the missing
      // half.
      if (kind == kSurveyPointKind && !objects.IsNull(2) && !objects.IsNull(3))
        row.position = std::make_pair(objects.Double(2), objects.Double(3));
      rows.push_back(std::move(row));
    }
    if (rows.empty()) return;
    after = rows.back().oid;
    // The binary search relies on the query's order by id. Null is a normal answer: the id range
    // of a batch also spans objects of other kinds and datasets. With rows 3, 7 and 9, a value of
    // object 5 lands on 7, does not match and is skipped.
    auto rowOf = [&](int64_t oid) -> ObjectRow* {
      auto found = std::lower_bound(rows.begin(), rows.end(), oid,
                                    [](const ObjectRow& row, int64_t id) { return row.oid < id; });
      return found != rows.end() && found->oid == oid ? &*found : nullptr;
    };
    values.Reset();
    values.BindInt64(1, rows.front().oid).BindInt64(2, rows.back().oid);
    while (values.Step())
      if (ObjectRow* row = rowOf(values.Int64(0)))
        row->values.emplace_back(values.Text(1),
                                 ReadSideValue(values, 3, static_cast<int32_t>(values.Int64(2))));
    // Reading by position within each object keeps its relations in their stored order, as they
    // are appended.
    relations.Reset();
    relations.BindInt64(1, rows.front().oid).BindInt64(2, rows.back().oid);
    while (relations.Step())
      if (ObjectRow* row = rowOf(relations.Int64(0)))
        row->relations.push_back(
            {static_cast<int32_t>(relations.Int64(1)), static_cast<int32_t>(relations.Int64(2))});
    store.WriteObjects(rows, std::vector<SurveyStore::Made>(rows.size(), SurveyStore::Made::kNow),
                       redraw);
  }
}

}  // namespace

// Stops being true once ConvertEarlierLayout has dropped these tables, so a converted file is not
// converted again.
bool EarlierLayout(gdb::Database& db) {
  return db.TableExists("SDB_Objects") && db.TableExists("SDB_Values");
}

// sqlite_sequence remembers ids of deleted rows: if 40 was given and 38 to 40 were deleted, the
// table's maximum is 37 but numbering goes on from 40. IFNULL is needed because SQLite's
// two-argument MAX is null when either argument is.
void ConvertEarlierLayout(gdb::Database& db) {
  // No id is given twice: the new tables number on from the last id the earlier one gave.
  gdb::Statement last = db.Prepare(
      "SELECT MAX(IFNULL((SELECT seq FROM sqlite_sequence WHERE name = 'SDB_Objects'), 0),"
      " IFNULL((SELECT MAX(SDB_OID) FROM SDB_Objects), 0))");
  last.Step();
  const int64_t lastId = last.Int64(0);
  last.Reset();
  // Asked before anything is changed: the copy reads only the kinds it names, so a row of another
  // kind would be lost when the old tables are dropped.
  gdb::Statement unknown = db.Prepare(
      "SELECT SDB_OID, SDB_KIND FROM SDB_Objects WHERE SDB_KIND NOT IN (0, 1, 2, 3) LIMIT 1");
  if (unknown.Step())
    throw com::ComError(E_FAIL,
                        "The row " + std::to_string(unknown.Int64(0)) +
                            " of the table 'SDB_Objects' is an object of kind " +
                            std::to_string(unknown.Int64(1)) + ", which no survey dataset holds",
                        "SurveyDataset");
  unknown.Reset();
  std::vector<std::string> datasets;
  gdb::Statement names = db.Prepare("SELECT name FROM SDB_SurveyDatasets ORDER BY name");
  while (names.Step()) datasets.push_back(names.Text(0));
  names.Reset();
  for (const std::string& dataset : datasets) {
    DropEarlierLayers(db, dataset);
    CreateDatasetTables(db, dataset, DatasetSrsId(db, dataset), lastId);
    SurveyStore store(db.shared_from_this(), dataset);
    RowsToRedraw redraw;
    // Coordinates before the points that take their heights.
    for (int32_t kind : {kCoordinateKind, kSurveyPointKind, kSetupKind, kMeasurementKind})
      ConvertKind(db, store, kind, redraw);
    store.Redraw(redraw);
  }
  db.Execute(
      "DROP TABLE IF EXISTS SDB_Relations; DROP TABLE IF EXISTS SDB_Values;"
      " DROP TABLE IF EXISTS SDB_Objects;");
}

}  // namespace surveycore
