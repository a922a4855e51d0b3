#include "SurveyStatements.h"

#include "gdb/Database.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {

SurveyStatements::SurveyStatements(const DatasetTables& tables) {
  using gdb::Database;
  const std::string values = Database::QuoteIdentifier(tables.values);
  const std::string relations = Database::QuoteIdentifier(tables.relations);
  for (const KindTable& table : KindTables()) {
    OfKind& k = ofKind[table.kind];
    const std::string name = Database::QuoteIdentifier(tables.ofKind[table.kind]);
    k.table = name;
    // The VALUES' columns are column1, column2, ... in the order of the insertion's.
    int at = table.geometryType ? 3 : 2;
    std::string set = "survey = v.column" + std::to_string(at++);
    std::string select = "SELECT fid, survey";
    if (table.geometryType) select += ", geom";
    for (size_t c = 0; c < table.columns.size(); ++c) {
      const ValueColumn& column = table.columns[c];
      select += std::string(", ") + column.column;
      set += std::string(", ") + column.column + " = v.column" + std::to_string(at++);
      k.columnOf.emplace(column.value, static_cast<int>(c));
    }
    k.insertColumns = 2 + (table.geometryType ? 1 : 0) + static_cast<int>(table.columns.size());
    switch (table.drawn) {
      case Drawn::kPoint:
        k.drawnColumns = ", elevation";
        select += ", elevation";
        set += ", geom = v.column2, elevation = v.column" + std::to_string(at);
        k.insertColumns += 1;
        break;
      case Drawn::kSetup:
        k.drawnColumns = ", station";
        k.insertColumns += 1;
        break;
      case Drawn::kMeasurement:
        k.drawnColumns = ", station, target";
        k.insertColumns += 2;
        break;
      default:
        break;
    }
    k.updateFrom = "UPDATE " + name + " SET " + set + " FROM (";
    k.updateWhere = ") AS v WHERE " + name + ".fid = v.column1";
    k.updateBare = "UPDATE OR FAIL" + k.updateFrom.substr(6);
    k.selectInRange = select + " FROM " + name + " WHERE fid BETWEEN ? AND ?";
    k.idsInRange = "SELECT fid FROM " + name + " WHERE fid BETWEEN ? AND ?";
    k.exists = "SELECT 1 FROM " + name + " WHERE fid = ?";
    k.ids = "SELECT fid FROM " + name + " WHERE fid IS NOT NULL";
    k.holders = "SELECT r.oid FROM " + relations + " r JOIN " + name +
                " o ON o.fid = r.oid WHERE r.related = ? AND r.role = ? ORDER BY r.oid";
  }
  lastId = "SELECT MAX(seq) FROM sqlite_sequence WHERE name IN (?, ?, ?, ?)";
  setSequences = "UPDATE sqlite_sequence SET seq = ?1 WHERE name IN (?2, ?3, ?4, ?5)";
  valuesInRange = "SELECT oid, name, vt, value FROM " + values + " WHERE oid BETWEEN ? AND ?";
  insertValues = "INSERT OR FAIL INTO " + values + "(oid, name, vt, value)";
  deleteValues = "DELETE FROM " + values + " WHERE oid = ?";
  relationsInRange = "SELECT oid, related, role FROM " + relations +
                     " WHERE oid BETWEEN ? AND ? ORDER BY oid, position";
  insertRelations = "INSERT OR FAIL INTO " + relations + "(oid, position, related, role)";
  deleteRelations = "DELETE FROM " + relations + " WHERE oid = ?";
  holdersInRange = "SELECT related, oid FROM " + relations +
                   " WHERE related BETWEEN ? AND ? AND role BETWEEN 1 AND 2";
  endsInRange = "SELECT oid, related, role FROM " + relations +
                " WHERE oid BETWEEN ? AND ? AND role BETWEEN 1 AND 2 ORDER BY oid, position";
  const std::string points = Database::QuoteIdentifier(tables.ofKind[kSurveyPointKind]);
  pointsInRange = "SELECT fid, geom, name FROM " + points + " WHERE fid BETWEEN ? AND ?";
  heightsInRange = "SELECT fid, height FROM " +
                   Database::QuoteIdentifier(tables.ofKind[kCoordinateKind]) +
                   " WHERE fid BETWEEN ? AND ? AND typeof(height) IN ('real', 'integer')";
  pointGeometries = "SELECT geom FROM " + points + " WHERE geom IS NOT NULL";
  redrawPoint = "UPDATE " + points + " SET geom = ?, elevation = ? WHERE fid = ?";
  const std::string measurements = Database::QuoteIdentifier(tables.ofKind[kMeasurementKind]);
  const std::string setups = Database::QuoteIdentifier(tables.ofKind[kSetupKind]);
  redrawMeasurementsFrom = "UPDATE " + measurements +
                           " SET geom = v.column2, station = v.column3, target = v.column4 FROM (";
  redrawSetupsFrom = "UPDATE " + setups + " SET geom = v.column2, station = v.column3 FROM (";
  redrawMeasurementsBare = "UPDATE OR FAIL" + redrawMeasurementsFrom.substr(6);
  redrawSetupsBare = "UPDATE OR FAIL" + redrawSetupsFrom.substr(6);
  redrawWhere[kMeasurementKind] = ") AS v WHERE " + measurements + ".fid = v.column1";
  redrawWhere[kSetupKind] = ") AS v WHERE " + setups + ".fid = v.column1";
}

std::string SurveyStatements::InsertInto(int32_t kind, uint64_t columns, bool bare) const {
  const KindTable& table = KindTableOf(kind);
  const OfKind& k = ofKind[kind];
  std::string sql = (bare ? "INSERT OR FAIL INTO " : "INSERT INTO ") + k.table + "(fid";
  if (table.geometryType) sql += ", geom";
  sql += ", survey";
  for (size_t c = 0; c < table.columns.size(); ++c)
    if (columns >> c & 1) sql += std::string(", ") + table.columns[c].column;
  return sql + k.drawnColumns + ")";
}

std::string SurveyStatements::InsertRelationsOf(size_t each, size_t objects) const {
  std::string sql = insertRelations + " VALUES";
  size_t parameter = 1;
  for (size_t o = 0; o < objects; ++o) {
    const std::string oid = "?" + std::to_string(parameter++);
    for (size_t position = 0; position < each; ++position, parameter += 2)
      sql += std::string(o + position == 0 ? "(" : ", (") + oid + ", " + std::to_string(position) +
             ", ?" + std::to_string(parameter) + ", ?" + std::to_string(parameter + 1) + ")";
  }
  return sql;
}

}  // namespace surveycore
