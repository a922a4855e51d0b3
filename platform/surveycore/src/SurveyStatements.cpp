/*
 * Composes SQL text only; no statement is prepared or run here. The constructor walks the kinds'
 * table descriptions once, derives a matching set of fragments for each, then adds those for
 * values, relations, points and redrawing. The layout supplies the wording that depends on the
 * connection: geometry, typed values and conflicts. The insertion methods finish their text at the
 * write, when the filled columns, shared values and row count are known. They build on the
 * constructor's column counts and geometry expression, so a change of column order has to reach
 * the lists, the counts and the code that binds them.
 */
#include "SurveyStatements.h"

#include <bit>

#include "gdb/Database.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {

SurveyStatements::SurveyStatements(const DatasetTables& tables, const gdb::TableLayout& layout)
    : failOnConflict(layout.FailOnConflict()) {
  using gdb::Database;
  using gdb::LayoutColumn;
  // A VALUES list used as a subquery names its columns column1, column2 and so on; the alias v
  // comes from the ") AS v" that closes each update.
  auto column = [](int at) { return "v.column" + std::to_string(at); };
  const std::string values = Database::QuoteIdentifier(tables.values);
  const std::string relations = Database::QuoteIdentifier(tables.relations);
  std::string ids = "(?";
  // One placeholder is there already, so the loop adds 63 to make the 64 of kIdsAtOnce.
  for (int i = 1; i < kIdsAtOnce; ++i) ids += ", ?";
  ids += ")";
  for (const KindTable& table : KindTables()) {
    OfKind& k = ofKind[table.kind];
    const std::string name = Database::QuoteIdentifier(tables.ofKind[table.kind]);
    k.table = name;
    // The VALUES' columns are column1, column2, ... in the order of the insertion's.
    int at = table.geometryType ? 3 : 2;
    // With a geometry, five value columns and an elevation, column1 is the fid, column2 the
    // geometry, column3 the survey, column4 to column8 the values and column9 the elevation. The
    // counter steps through them in the order InsertInto names them, so the two must change
    // together.
    std::string set = "survey = " + layout.ValueAs(column(at++), LayoutColumn::kInteger);
    std::string select = "SELECT fid, survey";
    if (table.geometryType) {
      select += ", " + layout.ShapeRead("geom");
      k.insertGeometry = layout.LayerGeometryWritten("?", table.hasZ);
    }
    for (size_t c = 0; c < table.columns.size(); ++c) {
      const ValueColumn& value = table.columns[c];
      select += std::string(", ") + value.column;
      set += std::string(", ") + value.column + " = " +
             layout.ValueAs(column(at++), LayoutColumnOf(value.vt));
      // The index counts the kind's value columns from 0, not those of the select: value column 0
      // is result column 3 where a geometry is read and 2 where none is.
      k.columnOf.emplace(value.value, static_cast<int>(c));
    }
    // The 2 is for fid and survey; the cases below add the drawn columns. InsertParameters starts
    // from this full count.
    k.insertColumns = 2 + (table.geometryType ? 1 : 0) + static_cast<int>(table.columns.size());
    switch (table.drawn) {
      case Drawn::kPoint:
        k.drawnColumns = ", elevation";
        select += ", elevation";
        // The counter has passed the last value column by now, so it names the elevation.
        set += ", geom = " + layout.LayerGeometryWritten(column(2), table.hasZ) +
               ", elevation = " + layout.ValueAs(column(at), LayoutColumn::kDouble);
        k.insertColumns += 1;
        break;
      // Unlike a point's, the geometry and drawn names of setups and measurements stay out of SET
      // here; the redraw statements write them.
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
    // Dropping the six letters of "UPDATE" lets the conflict clause, which brings its own leading
    // space, go in behind the verb. The text must therefore go on starting with exactly that word.
    k.updateBare = "UPDATE" + failOnConflict + k.updateFrom.substr(6);
    k.selectInRange = select + " FROM " + name + " WHERE fid BETWEEN ? AND ?";
    k.selectOfIds = select + " FROM " + name + " WHERE fid IN " + ids;
    k.idsInRange = "SELECT fid FROM " + name + " WHERE fid BETWEEN ? AND ?";
    // Every branch reads the same ?1, so the fid is bound once for all the tables.
    kindOf += std::string(kindOf.empty() ? "" : " UNION ALL ") + "SELECT " +
              std::to_string(table.kind) + " FROM " + name + " WHERE fid = ?1";
    k.ids = "SELECT fid FROM " + name + " WHERE fid IS NOT NULL";
    // The join keeps only the holders whose row is in this kind's table.
    k.holders = "SELECT r.oid FROM " + relations + " r JOIN " + name +
                " o ON o.fid = r.oid WHERE r.related = ? AND r.role = ? ORDER BY r.oid";
  }
  kindOf += " LIMIT 1";
  const std::string sequences = layout.SequenceTable();
  // LastId binds the table names. MAX over no matching row still returns one row, holding NULL.
  lastId = "SELECT MAX(seq) FROM " + sequences + " WHERE name IN (?, ?, ?, ?)";
  valuesInRange = "SELECT oid, name, vt, value FROM " + values + " WHERE oid BETWEEN ? AND ?";
  valuesOfIds = "SELECT oid, name, vt, value FROM " + values + " WHERE oid IN " + ids;
  insertValues = "INSERT" + failOnConflict + " INTO " + values + "(oid, name, vt, value)";
  deleteValues = "DELETE FROM " + values + " WHERE oid = ?";
  relationsInRange = "SELECT oid, related, role FROM " + relations +
                     " WHERE oid BETWEEN ? AND ? ORDER BY oid, position";
  relationsOfIds = "SELECT oid, related, role FROM " + relations + " WHERE oid IN " + ids +
                   " ORDER BY oid, position";
  insertRelations =
      "INSERT" + failOnConflict + " INTO " + relations + "(oid, position, related, role)";
  deleteRelations = "DELETE FROM " + relations + " WHERE oid = ?";
  holdersInRange = "SELECT related, oid FROM " + relations +
                   " WHERE related BETWEEN ? AND ? AND role BETWEEN 1 AND 2";
  endsInRange = "SELECT oid, related, role FROM " + relations +
                " WHERE oid BETWEEN ? AND ? AND role BETWEEN 1 AND 2 ORDER BY oid, position";
  const std::string points = Database::QuoteIdentifier(tables.ofKind[kSurveyPointKind]);
  const std::string geometry = layout.ShapeRead("geom");
  pointsInRange = "SELECT fid, " + geometry + ", name FROM " + points +
                  " WHERE fid BETWEEN ? AND ? ORDER BY fid";
  pointsNamed =
      "SELECT fid, name FROM " + points + " WHERE survey = ? AND name IS NOT NULL ORDER BY fid";
  heightsInRange = "SELECT fid, height FROM " +
                   Database::QuoteIdentifier(tables.ofKind[kCoordinateKind]) +
                   " WHERE fid BETWEEN ? AND ? AND " + layout.HoldsNumber("height");
  // A value another program left that is no number is none here.
  auto number = [&](const std::string& column) {
    return "CASE WHEN " + layout.HoldsNumber(column) + " THEN " + column + " END";
  };
  // Each number is tested alone: a row whose height is no number still comes back with its easting
  // and northing and a null height, where heightsInRange drops the row.
  coordinatesInRange = "SELECT fid, " + number("easting") + ", " + number("northing") + ", " +
                       number("height") + " FROM " +
                       Database::QuoteIdentifier(tables.ofKind[kCoordinateKind]) +
                       " WHERE fid BETWEEN ? AND ?";
  const auto& pointColumns = ofKind[kSurveyPointKind].columnOf;
  // A point table without one of these value names makes at() throw, so the store cannot be
  // constructed.
  pointShown[0] = pointColumns.at("Easting");
  pointShown[1] = pointColumns.at("Northing");
  pointShown[2] = pointColumns.at("Height");
  pointGeometries = "SELECT " + geometry + " FROM " + points + " WHERE geom IS NOT NULL";
  redrawPoint = "UPDATE " + points + " SET geom = " + layout.LayerGeometryWritten("?", true) +
                ", elevation = ?, height = ? WHERE fid = ?";
  const std::string measurements = Database::QuoteIdentifier(tables.ofKind[kMeasurementKind]);
  const std::string setups = Database::QuoteIdentifier(tables.ofKind[kSetupKind]);
  const std::string station = layout.ValueAs(column(3), LayoutColumn::kText);
  // A line is drawn in 2-D where an end has no height: the server's 3-D column takes it as its
  // first write does.
  redrawMeasurementsFrom =
      "UPDATE " + measurements +
      " SET geom = " + layout.LayerGeometryWritten(column(2), KindTableOf(kMeasurementKind).hasZ) +
      ", station = " + station + ", target = " + layout.ValueAs(column(4), LayoutColumn::kText) +
      " FROM (";
  // The rows stop at column3, the station, as a setup has no target.
  redrawSetupsFrom = "UPDATE " + setups +
                     " SET geom = " + layout.LayerGeometryWritten(column(2), true) +
                     ", station = " + station + " FROM (";
  redrawMeasurementsBare = "UPDATE" + failOnConflict + redrawMeasurementsFrom.substr(6);
  redrawSetupsBare = "UPDATE" + failOnConflict + redrawSetupsFrom.substr(6);
  // Only these two kinds are redrawn from rows; the other entries stay empty.
  redrawWhere[kMeasurementKind] = ") AS v WHERE " + measurements + ".fid = v.column1";
  redrawWhere[kSetupKind] = ") AS v WHERE " + setups + ".fid = v.column1";
}

// Columns of 5, binary 101, names value columns 0 and 2. The mask limits a table to 64 value
// columns.
std::string SurveyStatements::InsertInto(int32_t kind, uint64_t columns, bool bare) const {
  const KindTable& table = KindTableOf(kind);
  const OfKind& k = ofKind[kind];
  std::string sql =
      "INSERT" + (bare ? failOnConflict : std::string()) + " INTO " + k.table + "(fid";
  if (table.geometryType) sql += ", geom";
  sql += ", survey";
  for (size_t c = 0; c < table.columns.size(); ++c)
    if (columns >> c & 1) sql += std::string(", ") + table.columns[c].column;
  return sql + k.drawnColumns + ")";
}

// With the survey and one of two filled columns shared, in a table with a geometry and two drawn
// columns, the first row's own parameters are ?3 to ?7 and ?1 and ?2 are the shared ones. The
// second row repeats ?1 and ?2, and its plain placeholders continue from 8. The shared columns
// must be among `columns`, and `count` at least 1, or the text and the counts disagree.
std::string SurveyStatements::InsertValues(int32_t kind, uint64_t columns, Shared shared,
                                           size_t count) const {
  const KindTable& table = KindTableOf(kind);
  const OfKind& k = ofKind[kind];
  const int sharedCount = (shared.survey ? 1 : 0) + std::popcount(shared.columns);
  const int parameters = InsertParameters(kind, columns, shared);
  // The geometry's value written through its expression, the parameter in place of its "?".
  const size_t geometryAt = k.insertGeometry.find('?');
  std::string sql = " VALUES";
  for (size_t row = 0; row < count; ++row) {
    // The first row numbers its own parameters after the shared ones; those after it follow on
    // unnumbered, as SQLite looks each numbered one up among those before it.
    int next = sharedCount + 1, sharedNext = 1;
    auto own = [&] { return row == 0 && sharedCount > 0 ? "?" + std::to_string(next++) : "?"; };
    sql += row == 0 ? "(" : ", (";
    sql += own();
    if (table.geometryType)
      sql += ", " + k.insertGeometry.substr(0, geometryAt) + own() +
             k.insertGeometry.substr(geometryAt + 1);
    // The fid and any geometry are already written; from here each value that is not shared adds
    // one.
    int owned = table.geometryType ? 2 : 1;
    auto value = [&](bool isShared) {
      if (isShared) return "?" + std::to_string(sharedNext++);
      ++owned;
      return own();
    };
    sql += ", " + value(shared.survey);
    for (size_t c = 0; c < table.columns.size(); ++c)
      if (columns >> c & 1) sql += ", " + value(shared.columns >> c & 1);
    // What remains of the row's parameters are its drawn columns, which InsertInto names last.
    for (; owned < parameters; ++owned) sql += ", " + own();
    sql += ")";
  }
  return sql;
}

// From a full count of 9 with five value columns, filling two and sharing the survey gives 9 - 5 +
// 2 - 1 = 5.
int SurveyStatements::InsertParameters(int32_t kind, uint64_t columns, Shared shared) const {
  return ofKind[kind].insertColumns - static_cast<int>(KindTableOf(kind).columns.size()) +
         std::popcount(columns) - (shared.survey ? 1 : 0) - std::popcount(shared.columns);
}

// Two objects of two relations with roles bound give (?1, 0, ?2, ?3), (?1, 1, ?4, ?5), (?6, 0, ?7,
// ?8) and so on: 1 + 2 * each parameters an object, or 1 + each where roles are written in. A
// given `roles` needs at least `each` entries.
std::string SurveyStatements::InsertRelationsOf(size_t each, size_t objects,
                                                std::span<const int32_t> roles) const {
  std::string sql = insertRelations + " VALUES";
  size_t parameter = 1;
  for (size_t o = 0; o < objects; ++o) {
    const std::string oid = "?" + std::to_string(parameter++);
    for (size_t position = 0; position < each; ++position) {
      // The sum is 0 only for the very first row, the one that takes no comma.
      sql += std::string(o + position == 0 ? "(" : ", (") + oid + ", " + std::to_string(position) +
             ", ?" + std::to_string(parameter++) + ", ";
      sql += roles.empty() ? "?" + std::to_string(parameter++) : std::to_string(roles[position]);
      sql += ")";
    }
  }
  return sql;
}

}  // namespace surveycore
