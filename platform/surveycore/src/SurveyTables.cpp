/*
 * Builds, upgrades and drops the tables of a survey dataset, and converts values between variants
 * and SQL columns. One constant table, kKindTables, drives the schema: creation, removal, trigger
 * names and the Z upgrade all loop over it, while DatasetTables derives each name from the
 * dataset's. Values travel by two routes. Those that fit a typed column go through BindColumnValue
 * and ReadColumnValue, with dates as text and strict checks on reading; the rest go through
 * BindSideValue and ReadSideValue, which rely on the VARIANT type stored beside the value.
 * DateFitsColumn tells which route a date can take without loss.
 */
#include "SurveyTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/GeoPackageContents.h"
#include "gdb/ResultCodes.h"
#include "gdb/TableLayout.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "win/Clock.h"

namespace surveycore {
namespace {

constexpr const char* kSurveyTablesSource = "SurveyDataset";

// CreateDatasetTables writes the entries of such a list into CREATE TABLE in this order. The
// VARIANT type picks the SQL type through LayoutColumnOf, so a type it does not name becomes a
// text column.
constexpr ValueColumn kCoordinateColumns[] = {
    {"easting", "Easting", VT_R8}, {"northing", "Northing", VT_R8},
    {"height", "Height", VT_R8},   {"date", "Date", VT_DATE},
    {"m0", "M0", VT_R8},           {"qxx", "Qxx", VT_R8},
    {"qxy", "Qxy", VT_R8},         {"qxz", "Qxz", VT_R8},
    {"qyy", "Qyy", VT_R8},         {"qyz", "Qyz", VT_R8},
    {"qzz", "Qzz", VT_R8},
};
// After its three texts a point has the same eleven columns as kCoordinateColumns, kept as a
// separate list: a change to one does not reach the other.
constexpr ValueColumn kPointColumns[] = {
    {"name", "Own.Name", VT_BSTR},
    {"code", "Own.Code", VT_BSTR},
    {"description", "Own.Description", VT_BSTR},
    {"easting", "Easting", VT_R8},
    {"northing", "Northing", VT_R8},
    {"height", "Height", VT_R8},
    {"date", "Date", VT_DATE},
    {"m0", "M0", VT_R8},
    {"qxx", "Qxx", VT_R8},
    {"qxy", "Qxy", VT_R8},
    {"qxz", "Qxz", VT_R8},
    {"qyy", "Qyy", VT_R8},
    {"qyz", "Qyz", VT_R8},
    {"qzz", "Qzz", VT_R8},
};
constexpr ValueColumn kMeasurementColumns[] = {
    {"hz_angle", "HzAngle", VT_R8},
    {"v_angle", "VAngle", VT_R8},
    {"slope_distance", "SlopeDistance", VT_R8},
    {"rod_height", "RodHeight", VT_R8},
    {"date", "Date", VT_DATE},
    {"hz_angle_type", "HzAngleType", VT_I4},
    {"v_angle_type", "VAngleType", VT_I4},
    {"std_dev_target1", "StdDevTarget1", VT_R8},
    {"std_dev_target2", "StdDevTarget2", VT_R8},
    {"std_dev_hz_angle", "StdDevHzAngle", VT_R8},
    {"std_dev_hz_angle2", "StdDevHzAngle2", VT_R8},
    {"std_dev_v_angle", "StdDevVAngle", VT_R8},
    {"std_dev_v_angle2", "StdDevVAngle2", VT_R8},
    {"std_dev_distance", "StdDevDistance", VT_R8},
    {"std_dev_distance2", "StdDevDistance2", VT_R8},
    {"remarks", "Own.Remarks", VT_BSTR},
    {"inclination_cross", "Own.InclinationCross", VT_R8},
    {"inclination_length", "Own.InclinationLength", VT_R8},
    {"reflector_constant", "Own.ReflectorConstant", VT_R8},
    {"offset_up", "Own.OffsetUp", VT_R8},
    {"offset_right", "Own.OffsetRight", VT_R8},
    {"offset_along", "Own.OffsetAlong", VT_R8},
    {"compensator_on", "Own.CompensatorOn", VT_I2},
    {"angle_correction_on", "Own.AngleCorrectionOn", VT_I2},
    {"device_setup0", "Own.DeviceSetup0", VT_I4},
    {"device_setup1", "Own.DeviceSetup1", VT_I4},
    {"device_setup2", "Own.DeviceSetup2", VT_I4},
    {"device_setup3", "Own.DeviceSetup3", VT_I4},
    {"device_setup4", "Own.DeviceSetup4", VT_I4},
    {"device_setup5", "Own.DeviceSetup5", VT_I4},
};
constexpr ValueColumn kSetupColumns[] = {
    {"name", "Own.Name", VT_BSTR},
    {"remarks", "Own.Remarks", VT_BSTR},
    {"instrument_height", "InstrumentHeight", VT_R8},
    {"date", "Date", VT_DATE},
    {"std_dev_instrument1", "StdDevInstrument1", VT_R8},
    {"std_dev_instrument2", "StdDevInstrument2", VT_R8},
};

// DatasetTables uses the kind as an index into arrays of four, so the kind constants must be
// distinct and lie within 0 to 3. A null geometry type makes a plain attribute table, without geom
// column, layer registration or spatial index.
constexpr KindTable kKindTables[] = {
    {kSurveyPointKind, "_Points", "POINT", true, Drawn::kPoint, kPointColumns},
    {kMeasurementKind, "_Measurements", "LINESTRING", true, Drawn::kMeasurement,
     kMeasurementColumns},
    {kSetupKind, "_Setups", "POINT", true, Drawn::kSetup, kSetupColumns},
    {kCoordinateKind, "_Coordinates", nullptr, false, Drawn::kNone, kCoordinateColumns},
};
// A set of a kind's value columns is a 64-bit mask (SurveyStatements::InsertInto).
static_assert(std::all_of(std::begin(kKindTables), std::end(kKindTables),
                          [](const KindTable& t) { return t.columns.size() <= 64; }));

// What the names of a dataset's triggers and index add to the name of their table.
constexpr const char* kFidTrigger = "_fid";
constexpr const char* kFidUpdateTrigger = "_fid_update";
constexpr const char* kDeletedTrigger = "_deleted";
constexpr const char* kHoldersIndex = "_related";

// The columns the store draws from related objects, by what it draws.
std::string DrawnColumns(const gdb::TableLayout& layout, Drawn drawn) {
  const std::string text = layout.TypeOf(gdb::LayoutColumn::kText);
  switch (drawn) {
    case Drawn::kPoint:
      return ", elevation " + layout.TypeOf(gdb::LayoutColumn::kDouble);
    case Drawn::kSetup:
      return ", station " + text;
    case Drawn::kMeasurement:
      return ", station " + text + ", target " + text;
    default:
      return "";
  }
}

// Gives UTC-style text with exactly three decimals, such as 2024-02-29T23:30:15.250Z, or an empty
// string when the date has no system time. DateOfText refuses the empty string, which is how
// DateFitsColumn learns of the failure.
std::string DateText(double date) {
  const std::optional<win::SystemTime> t = win::OleDateToSystemTime(date);
  if (!t) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t->year, t->month, t->day,
                t->hour, t->minute, t->second, t->milliseconds);
  return text;
}

// A GeoPackage DATE or DATETIME ("2024-02-29", "2024-02-29T23:30:15[.250][Z]").
std::optional<double> DateOfText(const std::string& text) {
  win::SystemTime t;
  int consumed = 0;
  // %n stores how far the scan came but does not count as a conversion, so success is 3 here and
  // for the time below.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &t.year, &t.month, &t.day, &consumed) != 3)
    return std::nullopt;
  const char* rest = text.c_str() + consumed;
  if (*rest == 'T' || *rest == ' ') {
    int more = 0;
    if (std::sscanf(rest + 1, "%2d:%2d:%2d%n", &t.hour, &t.minute, &t.second, &more) != 3)
      return std::nullopt;
    rest += 1 + more;
    if (*rest == '.') {
      int digits = 0, fraction = 0;
      // Scales the fraction to milliseconds: ".25" reads 25 with two digits and is padded to 250.
      // Digits past the third are stepped over without rounding, so ".2507" also gives 250 and the
      // check for 'Z' still starts after the last digit.
      for (++rest; *rest >= '0' && *rest <= '9'; ++rest, ++digits)
        if (digits < 3) fraction = fraction * 10 + (*rest - '0');
      for (; digits < 3; ++digits) fraction *= 10;
      t.milliseconds = fraction;
    }
    if (*rest == 'Z') ++rest;
  }
  if (*rest != '\0') return std::nullopt;
  return win::SystemTimeToOleDate(t);
}

// The text in `what` brings its own closing comma where it needs one, giving for example: holds
// 'abc', not a number, in its field 'm0'. ReadColumnValue counts on this never returning, as it
// goes on to convert the value.
[[noreturn]] void RefuseColumn(const std::string& table, int64_t fid, const char* name,
                               const std::string& what) {
  throw com::ComError(E_FAIL,
                      "The row " + std::to_string(fid) + " of the table '" + table + "' holds " +
                          what + " in its field '" + name + "'",
                      kSurveyTablesSource);
}

}  // namespace

// A date is bound here as its raw double, not as text, so one finer than a millisecond survives. A
// Boolean becomes 1 or 0 whatever its nonzero bits were. The type itself is not bound here;
// without it ReadSideValue cannot tell a date from a number.
void BindSideValue(gdb::Statement& s, int index, const com::Variant& value) {
  switch (value.vt) {
    case VT_NULL:
      s.Bind(index, value);
      return;
    case VT_R8:
    case VT_DATE:
      s.BindDouble(index, value.dblVal);
      return;
    case VT_R4:
      s.BindDouble(index, value.fltVal);
      return;
    case VT_I2:
      s.BindInt64(index, value.iVal);
      return;
    case VT_I4:
      s.BindInt64(index, value.lVal);
      return;
    case VT_UI1:
      s.BindInt64(index, value.bVal);
      return;
    case VT_BOOL:
      s.BindInt64(index, value.boolVal != VARIANT_FALSE ? 1 : 0);
      return;
    case VT_BSTR:
      s.BindTextInPlace(index, value.bstrVal.str());
      return;
    default:
      throw com::ComError(gdb::kTypeMismatch, "A value of this type cannot be stored",
                          kSurveyTablesSource);
  }
}

// Undoes BindSideValue by the stored type. A type not listed is read as a 32-bit integer, which is
// also the path VT_I4 takes.
com::Variant ReadSideValue(const gdb::Statement& s, int column, int32_t vt) {
  if (vt == VT_NULL || s.IsNull(column)) return com::Variant::Null();
  switch (vt) {
    case VT_R8:
      return com::Variant(s.Double(column));
    case VT_R4:
      return com::Variant(static_cast<float>(s.Double(column)));
    case VT_DATE:
      return com::Variant::Date(s.Double(column));
    case VT_I2:
      return com::Variant(static_cast<int16_t>(s.Int64(column)));
    case VT_UI1:
      return com::Variant(static_cast<uint8_t>(s.Int64(column)));
    case VT_BOOL:
      return com::Variant(s.Int64(column) != 0);
    case VT_BSTR:
      return com::Variant(s.Text(column));
    default:
      return com::Variant(static_cast<int32_t>(s.Int64(column)));
  }
}

// Covers the types used in the column lists; VT_BSTR reaches text through the default.
gdb::LayoutColumn LayoutColumnOf(VARTYPE vt) {
  switch (vt) {
    case VT_R8:
      return gdb::LayoutColumn::kDouble;
    case VT_I2:
      return gdb::LayoutColumn::kSmallInteger;
    case VT_I4:
      return gdb::LayoutColumn::kInteger;
    case VT_DATE:
      return gdb::LayoutColumn::kDateTime;
    default:
      return gdb::LayoutColumn::kText;
  }
}

std::span<const KindTable> KindTables() {
  return kKindTables;
}

const KindTable& KindTableOf(int32_t kind) {
  for (const KindTable& table : kKindTables)
    if (table.kind == kind) return table;
  throw com::ComError(E_INVALIDARG, "There is no survey object of kind " + std::to_string(kind),
                      kSurveyTablesSource);
}

// The index name is built from `relations`, which works because that member is declared before
// `holdersIndex` and so is initialized first. For a dataset "Net" this gives Net_Points,
// Net_Points_fid and Net_Relations_related.
DatasetTables::DatasetTables(const std::string& dataset)
    : values(dataset + "_Values"),
      relations(dataset + "_Relations"),
      holdersIndex(relations + kHoldersIndex) {
  for (const KindTable& table : kKindTables) {
    ofKind[table.kind] = dataset + table.suffix;
    fidTrigger[table.kind] = ofKind[table.kind] + kFidTrigger;
  }
}

// An empty dataset name leaves just the suffixes, so lengths can be compared directly. With the
// present names the 24 characters of _Measurements_fid_update beat the 18 of _Relations_related. A
// new kind of trigger or index must be added here too, or the result may be too short.
std::string LongestNameSuffix() {
  std::string longest = DatasetTables("").holdersIndex;
  for (const KindTable& table : kKindTables)
    for (const char* trigger : {kFidTrigger, kFidUpdateTrigger, kDeletedTrigger})
      if (std::string made = table.suffix + std::string(trigger); made.size() > longest.size())
        longest = made;
  return longest;
}

// The relations table stands for the whole set: CreateDatasetTables makes it after the four kinds'
// tables.
bool DatasetTablesExist(gdb::Database& db, const std::string& dataset) {
  return db.TableExists(DatasetTables(dataset).relations);
}

// The order matters: the kinds' tables come first, then values and relations, then the index on
// relations, and last the triggers, since each of these names tables other than its own.
void CreateDatasetTables(gdb::Database& db, const std::string& dataset, int32_t srsId,
                         int64_t lastId) {
  using gdb::Database;
  using gdb::LayoutColumn;
  const gdb::TableLayout& layout = gdb::LayoutOf(db);
  layout.EnsureLayoutObjects(db);
  const DatasetTables names(dataset);
  const std::string integer = layout.TypeOf(LayoutColumn::kInteger);
  for (const KindTable& table : kKindTables) {
    const std::string& name = names.ofKind[table.kind];
    std::string sql = "CREATE TABLE " + Database::QuoteIdentifier(name) + "(fid " +
                      layout.TypeOf(LayoutColumn::kObjectId) + " NOT NULL";
    if (table.geometryType)
      sql += ", geom " + layout.GeometryType(table.geometryType, table.hasZ, srsId);
    sql += ", survey " + integer + " REFERENCES SDB_Surveys(SDB_OID)";
    for (const ValueColumn& column : table.columns)
      sql += std::string(", ") + column.column + " " + layout.TypeOf(LayoutColumnOf(column.vt));
    db.Execute(sql + DrawnColumns(layout, table.drawn) + ")");
    if (table.geometryType) {
      gdb::RegisterFeatureContents(db, name, "geom", table.geometryType, srsId, false);
      // Z where the objects have heights, though a point (or a line to a point) whose height
      // is unknown is 2-D.
      if (table.hasZ)
        db.Run("UPDATE gpkg_geometry_columns SET z = 2 WHERE table_name = ?", {com::Variant(name)});
      layout.IndexLayer(db, name, "geom");
    } else {
      gdb::RegisterAttributeContents(db, name);
    }
    // All four tables start from the same `lastId`, so their sequences can yield equal numbers;
    // the fid triggers made below are what keeps an id unique across the tables.
    db.Run("INSERT INTO " + layout.SequenceTable() + "(name, seq) VALUES(?, ?)",
           {com::Variant(name), com::Variant::Int64(lastId)});
  }
  const std::string values = Database::QuoteIdentifier(names.values);
  const std::string relations = Database::QuoteIdentifier(names.relations);
  // A layout may have no type name for a column of mixed values; `value` is then declared without
  // a type.
  const std::string anyValue = layout.TypeOf(LayoutColumn::kAnyValue);
  // The keys set the rules: an object has at most one value of a name, and one relation at a
  // position. The same object may still be related twice, at different positions.
  db.Execute("CREATE TABLE " + values + "(oid " + integer + " NOT NULL, name " +
             layout.TypeOf(LayoutColumn::kText) + " NOT NULL, vt " + integer + " NOT NULL, value" +
             (anyValue.empty() ? "" : " " + anyValue) + ", PRIMARY KEY(oid, name))" +
             layout.KeyedTableOptions() + ";CREATE TABLE " + relations + "(oid " + integer +
             " NOT NULL, position " + integer + " NOT NULL, related " + integer +
             " NOT NULL, role " + integer + " NOT NULL, PRIMARY KEY(oid, position))" +
             layout.KeyedTableOptions());
  EnsureHoldersIndex(db, dataset);
  // A row another program adds takes a fid no other table of the dataset holds; one it deletes
  // takes its values and relations along, and every relation to it.
  const std::string refuse = layout.RefuseRow("Another object of the survey dataset has this fid");
  for (const KindTable& table : kKindTables) {
    const std::string& name = names.ofKind[table.kind];
    // The condition ORs one EXISTS for each other kind, so for points it looks into measurements,
    // setups and coordinates. The row's own table is left out, as that is where its fid belongs.
    std::string taken;
    for (const KindTable& other : kKindTables)
      if (other.kind != table.kind)
        taken += std::string(taken.empty() ? "" : " OR ") + "EXISTS(SELECT 1 FROM " +
                 Database::QuoteIdentifier(names.ofKind[other.kind]) + " WHERE fid = NEW.fid)";
    layout.CreateRowTrigger(db, names.fidTrigger[table.kind], name, "INSERT", taken, refuse);
    // Limited to updates of fid, so edits of other columns do not pay for the three lookups.
    layout.CreateRowTrigger(db, name + kFidUpdateTrigger, name, "UPDATE OF fid", taken, refuse);
    // Relations of other objects to the deleted one go without renumbering: a holder with
    // positions 0, 1 and 2 that loses 1 keeps 0 and 2. Order holds, but positions can have gaps.
    layout.CreateRowTrigger(db, name + kDeletedTrigger, name, "DELETE", "",
                            "DELETE FROM " + values + " WHERE oid = OLD.fid; DELETE FROM " +
                                relations + " WHERE oid = OLD.fid OR related = OLD.fid;");
  }
}

// Looks into all six tables before changing anything, so a false result leaves the dataset whole.
// Triggers, registrations and sequence rows go before the tables they belong to.
bool DropEmptyDatasetTables(gdb::Database& db, const std::string& dataset) {
  using gdb::Database;
  const gdb::TableLayout& layout = gdb::LayoutOf(db);
  const DatasetTables names(dataset);
  std::vector<std::string> tables(std::begin(names.ofKind), std::end(names.ofKind));
  tables.push_back(names.values);
  tables.push_back(names.relations);
  for (const std::string& table : tables)
    if (db.Prepare("SELECT 1 FROM " + Database::QuoteIdentifier(table) + " LIMIT 1").Step())
      return false;
  for (const KindTable& table : kKindTables) {
    const std::string& name = names.ofKind[table.kind];
    for (const char* trigger : {kFidTrigger, kFidUpdateTrigger, kDeletedTrigger})
      layout.DropRowTrigger(db, name + trigger, name);
    // The geometry row goes before the contents row because it refers to it by foreign key in a
    // GeoPackage. For the coordinates table, which has no geometry, this deletes nothing.
    db.Run("DELETE FROM gpkg_geometry_columns WHERE table_name = ?", {com::Variant(name)});
    db.Run("DELETE FROM gpkg_contents WHERE table_name = ?", {com::Variant(name)});
    db.Run("DELETE FROM " + layout.SequenceTable() + " WHERE name = ?", {com::Variant(name)});
  }
  for (const std::string& table : tables)
    db.Execute("DROP TABLE " + Database::QuoteIdentifier(table));
  return true;
}

// Does nothing when the index is there, so it suits both new datasets and existing ones, but the
// relations table must exist. The primary key starts with oid and cannot serve a search by
// `related`, such as the one in the delete triggers.
void EnsureHoldersIndex(gdb::Database& db, const std::string& dataset) {
  const DatasetTables names(dataset);
  if (gdb::LayoutOf(db).IndexExists(db, names.holdersIndex)) return;
  db.Execute("CREATE INDEX IF NOT EXISTS " + gdb::Database::QuoteIdentifier(names.holdersIndex) +
             " ON " + gdb::Database::QuoteIdentifier(names.relations) + "(related, role)");
}

void EnsureLayersTakeZ(gdb::Database& db, const std::string& dataset) {
  const DatasetTables names(dataset);
  for (const KindTable& table : kKindTables) {
    if (!table.geometryType || !table.hasZ) continue;
    const std::string& name = names.ofKind[table.kind];
    // A z of 0 in this table forbids Z values in the layer. A layer registered otherwise yields no
    // row and is left alone.
    gdb::Statement flat =
        db.Prepare("SELECT 1 FROM gpkg_geometry_columns WHERE table_name = ? AND z = 0");
    flat.Bind(1, com::Variant(name));
    if (!flat.Step()) continue;
    // Ends the read of the registration before GiveLayerZ changes the layer, so that no open query
    // stands in its way.
    flat.Reset();
    gdb::LayoutOf(db).GiveLayerZ(db, name, "geom", table.geometryType);
  }
}

// Sends the date through its text and back and compares bits. A date half a millisecond past a
// whole one loses that half on the way and fails, as does one with no system time.
bool DateFitsColumn(double date) {
  const std::optional<double> back = DateOfText(DateText(date));
  return back && std::memcmp(&*back, &date, sizeof(double)) == 0;
}

// Goes by the value's own type and expects FitsColumn to have passed: any type not listed is taken
// for a string. The date's text is a temporary, so unlike the caller's string it is not bound in
// place.
void BindColumnValue(gdb::Statement& s, int index, const com::Variant& value) {
  switch (value.vt) {
    case VT_R8:
      s.BindDouble(index, value.dblVal);
      return;
    case VT_I2:
      s.BindInt64(index, value.iVal);
      return;
    case VT_I4:
      s.BindInt64(index, value.lVal);
      return;
    case VT_DATE:
      s.BindText(index, DateText(value.dblVal));
      return;
    default:
      s.BindTextInPlace(index, value.bstrVal.str());
  }
}

// Comparing bits makes 0.0 and -0.0 different, where == would call them equal. The default reads
// both as strings, so only types that fit a column may come here.
bool SameColumnValue(const com::Variant& a, const com::Variant& b) {
  if (a.vt != b.vt) return false;
  switch (a.vt) {
    case VT_R8:
    case VT_DATE:
      return std::memcmp(&a.dblVal, &b.dblVal, sizeof a.dblVal) == 0;
    case VT_I2:
      return a.iVal == b.iVal;
    case VT_I4:
      return a.lVal == b.lVal;
    default:
      return a.bstrVal.str() == b.bstrVal.str();
  }
}

// Checks what is actually stored before converting, since a column's declared type need not stop
// another program from leaving something else there.
com::Variant ReadColumnValue(const gdb::Statement& s, int column, VARTYPE vt,
                             const std::string& table, int64_t fid, const char* name) {
  if (s.IsNull(column)) return {};
  const com::Variant stored = s.Value(column);
  const bool number = stored.vt == VT_R8 || stored.vt == VT_I4 || stored.vt == VT_I8;
  switch (vt) {
    // A whole number stored as an integer is accepted too: 12 reads as 12.0.
    case VT_R8:
      if (!number) RefuseColumn(table, fid, name, "'" + s.Text(column) + "', not a number,");
      return com::Variant(s.Double(column));
    case VT_I2:
    case VT_I4: {
      // Going through double lets a stored 3.0 pass as 3 while 3.5 is refused. The range is
      // checked before the casts, as casting a double that is out of range is undefined: 40000 is
      // refused for VT_I2 but read for VT_I4.
      const double d = s.Double(column);
      const double limit = vt == VT_I2 ? 32767 : std::numeric_limits<int32_t>::max();
      if (!number || d != std::floor(d) || std::fabs(d) > limit)
        RefuseColumn(table, fid, name, "'" + s.Text(column) + "', not a whole number,");
      if (vt == VT_I2) return com::Variant(static_cast<int16_t>(d));
      return com::Variant(static_cast<int32_t>(d));
    }
    case VT_DATE: {
      // Only text can be a date here; a bare number is refused, not taken for an OLE date.
      const std::optional<double> date =
          stored.vt == VT_BSTR ? DateOfText(s.Text(column)) : std::nullopt;
      if (!date) RefuseColumn(table, fid, name, "'" + s.Text(column) + "', not a date,");
      return com::Variant::Date(*date);
    }
    default:
      // A number in a text column is read as its text; bytes are refused.
      if (stored.vt != VT_BSTR && !number) RefuseColumn(table, fid, name, "bytes, not a text,");
      return com::Variant(s.Text(column));
  }
}

}  // namespace surveycore
