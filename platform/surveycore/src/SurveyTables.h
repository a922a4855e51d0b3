// SurveyTables: where a survey dataset keeps its objects. Each kind of object has a table of its
// own, one row an object and one typed column a value of the kind's schema; points, setups and
// measurements are GeoPackage feature tables (points and setups 3-D), each with its spatial
// index, so that GIS tools open them as layers and may edit them. A value outside its kind's
// schema, or of another type than its column holds, keeps its name and type in the dataset's
// values table; relations, in order, are rows of its relations table. An object's id is its
// row's fid, unique across the dataset's tables: a trigger refuses a row whose fid another table
// holds. The statements are built here once, values always bound, identifiers quoted.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "com/Variant.h"
#include "gdb/TableLayout.h"

namespace gdb {
class Database;
class Statement;
}  // namespace gdb

namespace surveycore {

// A column of a kind's table and the value it holds: a value of that name and VARIANT type.
struct ValueColumn {
  const char* column;
  const char* value;
  VARTYPE vt;
};

// What the store writes into a table beside the values, drawn from the objects related to the
// row: a point's height or its coordinate's as the geometry's Z, a measurement's station and
// target names, a setup's station name and point. Never read back as an object's value.
enum class Drawn : uint8_t { kNone, kPoint, kSetup, kMeasurement };

struct KindTable {
  int32_t kind;
  const char* suffix;        // of the table's name, after the dataset's
  const char* geometryType;  // GeoPackage type name; null for an attribute table
  bool hasZ;
  Drawn drawn;
  std::span<const ValueColumn> columns;
};

// The kind of the column that holds values of a VARIANT type.
gdb::LayoutColumn LayoutColumnOf(VARTYPE vt);

// The four kinds' tables in the order of their kinds.
std::span<const KindTable> KindTables();
const KindTable& KindTableOf(int32_t kind);  // throws com::ComError for an unknown kind

// The names of a dataset's tables.
struct DatasetTables {
  explicit DatasetTables(const std::string& dataset);
  std::string ofKind[4];
  std::string values;
  std::string relations;
  std::string holdersIndex;   // of the relations by related object
  std::string fidTrigger[4];  // of each kind's table: refuses a row whose fid another holds
};

// Makes a dataset's tables, registers them with GIS tools in its spatial reference and gives the
// feature tables their spatial index; the id sequence starts after `lastId`.
void CreateDatasetTables(gdb::Database& db, const std::string& dataset, int32_t srsId,
                         int64_t lastId);
// Takes away a dataset's tables and their registrations where none holds a row; whether it did.
bool DropEmptyDatasetTables(gdb::Database& db, const std::string& dataset);
// The longest of what the names of a dataset's tables, triggers and indexes add to its name.
std::string LongestNameSuffix();
bool DatasetTablesExist(gdb::Database& db, const std::string& dataset);
// The index that finds the holders of an object without reading every relation.
void EnsureHoldersIndex(gdb::Database& db, const std::string& dataset);
// Lets a dataset's layers made 2-D by an earlier version (its measurements) take the heights of
// their points.
void EnsureLayersTakeZ(gdb::Database& db, const std::string& dataset);

// Whether the GeoPackage's millisecond text of a date holds it exactly.
bool DateFitsColumn(double date);
// Whether a value is of the column's type and the column holds it exactly (a date within the
// GeoPackage's millisecond text, a number that is one). Asked of every value a write stores.
inline bool FitsColumn(const com::Variant& value, VARTYPE vt) {
  if (value.vt != vt) return false;
  if (vt == VT_R8) return !std::isnan(value.dblVal);
  return vt != VT_DATE || DateFitsColumn(value.dblVal);
}
// Binds a value that fits its column, a date as GeoPackage DATETIME text.
void BindColumnValue(gdb::Statement& s, int index, const com::Variant& value);
// Whether two values that fit a column bind alike: of one type, numbers of the same bits.
bool SameColumnValue(const com::Variant& a, const com::Variant& b);
// A column's value as a value of its type; empty for NULL. A value another program left of
// another kind (text in a number's column, a date that is no date) is refused with a
// com::ComError naming the table, the row and the column.
com::Variant ReadColumnValue(const gdb::Statement& s, int column, VARTYPE vt,
                             const std::string& table, int64_t fid, const char* name);

// A value of the values table keeps its VARIANT type beside it. Text is bound where it is:
// `value` must outlive the statement's run. Throws com::ComError (gdb::kTypeMismatch) for a value
// of a type that cannot be stored.
void BindSideValue(gdb::Statement& s, int index, const com::Variant& value);
com::Variant ReadSideValue(const gdb::Statement& s, int column, int32_t vt);

}  // namespace surveycore
