// SurveyStatements: the text of every statement the store runs on a dataset's tables, built once
// as the store is made, identifiers quoted and every value a parameter. A range of ids is
// "BETWEEN ? AND ?": SQLite would build a table for an IN list at every run. Ids far apart are
// listed, kIdsAtOnce a statement: a range each would be a round trip each to a server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "SurveyTables.h"

namespace surveycore {

struct SurveyStatements {
  static constexpr int kIdsAtOnce = 64;
  // In the words of the connection's layout.
  SurveyStatements(const DatasetTables& tables, const gdb::TableLayout& layout);

  // The statements of a kind's table.
  struct OfKind {
    std::string table;         // quoted
    std::string drawnColumns;  // ", elevation", ", station" or ", station, target"
    int insertColumns = 0;     // of a row that has every value column
    // Rows of every column an insertion may name, written over those there: "UPDATE t SET ...
    // FROM (" and ") AS v WHERE ...", the VALUES between. A row takes its survey and values (and a
    // point its geometry and elevation); its other drawn columns stay as they are.
    std::string updateFrom, updateWhere;
    // As "OR FAIL", for a table whose triggers a large write holds: such a statement keeps no
    // statement journal. With triggers it would also override their own conflict clauses.
    std::string updateBare;
    std::string selectInRange;  // fid, survey, [geom,] columns..., [elevation,] by a range of fids
    std::string selectOfIds;    // the same by kIdsAtOnce fids
    std::string idsInRange;
    std::string ids;      // "SELECT fid FROM t WHERE fid IS NOT NULL", conditions to follow
    std::string holders;  // of a related object in a role
    std::unordered_map<std::string_view, int> columnOf;  // by value name
    std::string insertGeometry;  // the value a new row's geometry parameter is written through
  };
  OfKind ofKind[4];
  // "INSERT INTO t(fid, [geom,] survey, value columns..., drawn...)" with the kind's value
  // columns whose bits `columns` sets (bit c for the table's column c): rows that fill few of
  // them bind no more. "OR FAIL" where `bare`, as updateBare.
  std::string InsertInto(int32_t kind, uint64_t columns, bool bare) const;
  // The values every row of an insertion shares: its survey, and the value columns whose bits
  // `columns` sets.
  struct Shared {
    bool survey = false;
    uint64_t columns = 0;
  };
  // InsertInto's VALUES for `count` rows, the parameters numbered: first one for each value
  // `shared` gives all rows (the survey, then the columns in order), then each row's own.
  std::string InsertValues(int32_t kind, uint64_t columns, Shared shared, size_t count) const;
  // How many parameters each row of InsertValues' rows has.
  int InsertParameters(int32_t kind, uint64_t columns, Shared shared) const;
  // The kind of the table holding a fid, the four asked in one statement: a server answers each
  // statement a round trip.
  std::string kindOf;
  std::string lastId;          // the highest sequence of the four tables, by their names
  std::string failOnConflict;  // " OR FAIL" where the connection has it
  std::string valuesInRange;
  std::string valuesOfIds;   // of kIdsAtOnce objects
  std::string insertValues;  // "INSERT[ OR FAIL] INTO values(oid, name, vt, value)"
  std::string deleteValues;
  std::string relationsInRange;
  std::string relationsOfIds;   // of kIdsAtOnce objects, in order
  std::string insertRelations;  // "INSERT[ OR FAIL] INTO relations(oid, position, related, role)"
  // insertRelations for `objects` objects of `each` relations apiece: an object binds its id once
  // and then its relations' related objects and roles, their positions 0, 1, ... written in. Where
  // `roles` gives the roles of each object's relations in order, those are written in too.
  std::string InsertRelationsOf(size_t each, size_t objects,
                                std::span<const int32_t> roles = {}) const;
  std::string deleteRelations;
  std::string holdersInRange;      // related, oid: of the objects in a range, in role 1 or 2
  std::string endsInRange;         // oid, related, role: roles 1 and 2, in order
  std::string pointsInRange;       // fid, geom, name, by fid
  std::string pointsNamed;         // fid, name: the named points of a survey
  std::string heightsInRange;      // fid, height: the coordinates' numbers
  std::string coordinatesInRange;  // fid, easting, northing, height
  // The columns of the points' table (as columnOf) that show a point's easting, northing and
  // height where it has none of its own.
  int pointShown[3] = {-1, -1, -1};
  std::string pointGeometries;
  std::string redrawPoint;  // geom, elevation, height, fid
  // The drawn columns of rows, as updateFrom: measurements from (fid, geom, station, target),
  // setups from (fid, geom, station).
  std::string redrawMeasurementsFrom, redrawSetupsFrom, redrawWhere[4];
  std::string redrawMeasurementsBare, redrawSetupsBare;  // as "OR FAIL", as insertBare
};

}  // namespace surveycore
