/*
 * Keeps a table's columns and the metadata describing them in step. Loading prefers the rows of
 * gdb_items and gdb_fields and falls back on the engine's catalog for a table not registered
 * there. Creating writes the table, its GeoPackage registration and those rows inside one
 * savepoint, filling in the caller's schema on the way. Adding a column or saving properties
 * rewrites the field rows from the schema in memory, so that schema must hold the full field list
 * first. Conversions from field objects and between day numbers and date text complete it.
 */
#include "database/TableSchema.h"

#include <cmath>
#include <cstdio>

#include "com/ComError.h"
#include "database/ErrorSources.h"
#include "gdb/Database.h"
#include "gdb/GeoPackageContents.h"
#include "gdb/ResultCodes.h"
#include "gdb/Savepoint.h"
#include "gdb/SchemaDialect.h"
#include "geometry/GeoPackageBinary.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "geometry/SpatialReferenceText.h"
#include "win/Text.h"

namespace gdb {

namespace {

// CreateTable and AddColumn both build their columns here. The object id gets no NOT NULL even
// when it isn't nullable, so whatever its column must declare has to come from the dialect's
// ColumnType.
std::string ColumnDefinition(Database& db, const FieldInfo& f, const TableSchema& schema) {
  RequireWholeName(db.Dialect(), "field", f.name);
  std::string sql = Database::QuoteIdentifier(f.name) + " " + db.Dialect().ColumnType(f, schema);
  if (!f.nullable && f.type != kFieldOID) sql += " NOT NULL";
  return sql;
}

}  // namespace

// Looks for parts of the declared type in any letter case, and the first match wins, so the order
// of the tests matters. SMALLINT and TINYINT come before INT, which they contain, while BIGINT
// falls through to kFieldInteger. A primary key holding INT is the object id whatever its width.
int32_t FieldTypeOfDeclaration(const std::string& declaration, bool primaryKey) {
  std::string type = win::ToUpper(declaration);
  auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
  if (primaryKey && has("INT")) return kFieldOID;
  if (has("SMALLINT") || has("TINYINT")) return kFieldSmallInteger;
  if (has("INT")) return kFieldInteger;
  if (has("FLOAT")) return kFieldSingle;
  if (has("REAL") || has("DOUB") || has("NUM")) return kFieldDouble;
  if (has("DATE")) return kFieldDate;
  if (has("BLOB")) return kFieldBlob;
  for (const char* geometry : {"POINT", "LINESTRING", "POLYGON", "GEOMETRY"})
    if (has(geometry)) return kFieldGeometry;
  // Text types such as VARCHAR(40) end here, and so does a column declared with no type at all.
  return kFieldString;
}

namespace {

// A field read from SQLite's description of a table nobody registered.
FieldInfo FieldFromDeclaration(const std::string& name, const std::string& type, bool primaryKey) {
  FieldInfo f;
  f.name = name;
  f.type = FieldTypeOfDeclaration(type, primaryKey);
  f.nullable = !primaryKey;
  return f;
}

// Replaces all of the table's rows rather than comparing them. The position is the index in
// schema.fields, counted from 0, and LoadSchema sorts by it to get the same order back.
void SaveFields(Database& db, const TableSchema& schema) {
  db.Run("DELETE FROM gdb_fields WHERE table_name = ?", {com::Variant(schema.name)});
  for (size_t i = 0; i < schema.fields.size(); ++i) {
    const FieldInfo& f = schema.fields[i];
    // The values have no column list, so they must follow the order in which MetadataTables
    // declares the columns of gdb_fields. A column added or moved there must be matched here.
    db.Run("INSERT INTO gdb_fields VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {com::Variant(schema.name), com::Variant(static_cast<int32_t>(i)), com::Variant(f.name),
            com::Variant(f.alias), com::Variant(f.type), com::Variant(f.length),
            com::Variant(static_cast<int32_t>(f.nullable)),
            f.domain.empty() ? com::Variant::Null() : com::Variant(f.domain),
            db.Dialect().AnyValueStored(f.defaultValue)});
  }
}
}  // namespace

// Returns the first field of that name in any letter case, or -1. CreateTable and AddColumn rely
// on it to tell whether a name is already present.
int TableSchema::FieldIndex(const std::string& fieldName) const {
  for (size_t i = 0; i < fields.size(); ++i)
    if (win::EqualsNoCase(fields[i].name, fieldName)) return static_cast<int>(i);
  return -1;
}

TableSchema LoadSchema(Database& db, const std::string& name) {
  TableSchema schema;
  Statement item = db.Prepare(
      "SELECT name, kind, object_class_id, feature_dataset, alias, shape_field, shape_type, "
      "srs_id, spatial_reference, versioned FROM gdb_items WHERE name = ? AND kind IN (5, 10)");
  item.Bind(1, com::Variant(name));
  if (item.Step()) {
    // The stored spelling replaces the caller's. gdb_items matches names in any letter case, but
    // table_name in gpkg_geometry_columns is declared without that collation, so the query for z
    // below needs the exact name.
    schema.name = item.Text(0);
    schema.kind = static_cast<int32_t>(item.Int64(1));
    // An item without a class id gets -1, which AddColumn takes as a sign to write no field rows.
    schema.objectClassId = item.IsNull(2) ? -1 : static_cast<int32_t>(item.Int64(2));
    schema.featureDataset = item.Text(3);
    schema.alias = item.Text(4);
    schema.shapeField = item.Text(5);
    schema.shapeType = static_cast<int32_t>(item.Int64(6));
    schema.srsId = static_cast<int32_t>(item.Int64(7));
    schema.spatialReference = item.Text(8);
    schema.versioned = item.Int64(9) != 0;
    Statement fields = db.Prepare(
        "SELECT name, alias, type, length, nullable, domain, default_value FROM gdb_fields "
        "WHERE table_name = ? ORDER BY position");
    fields.Bind(1, com::Variant(schema.name));
    while (fields.Step()) {
      // The values fill FieldInfo's members in their declared order, so the query's column list
      // and the struct have to change together.
      FieldInfo f{fields.Text(0),
                  fields.Text(1),
                  static_cast<int32_t>(fields.Int64(2)),
                  static_cast<int32_t>(fields.Int64(3)),
                  fields.Int64(4) != 0,
                  fields.Text(5),
                  db.Dialect().AnyValueRead(fields, 6)};
      if (f.type == kFieldOID) schema.oidField = f.name;
      schema.fields.push_back(std::move(f));
    }
    // A file made before feature types were kept holds simple feature classes only.
    if (db.TableExists("gdb_feature_types")) {
      Statement featureType =
          db.Prepare("SELECT feature_type FROM gdb_feature_types WHERE table_name = ?");
      featureType.Bind(1, com::Variant(schema.name));
      if (featureType.Step()) schema.featureType = static_cast<int32_t>(featureType.Int64(0));
    }
    // gdb_items has no column for z, so it is read from the GeoPackage registration. A missing row
    // means no z.
    if (schema.shapeField.size()) {
      Statement z = db.Prepare("SELECT z FROM gpkg_geometry_columns WHERE table_name = ?");
      z.Bind(1, com::Variant(schema.name));
      schema.hasZ = z.Step() && z.Int64(0) != 0;
    }
    return schema;
  }
  // A table of another component: described by the engine's catalog alone.
  const SchemaDialect& dialect = db.Dialect();
  schema.name = dialect.FindTable(db, name);
  if (schema.name.empty())
    throw com::ComError(kObjectNotFound, "The table '" + name + "' does not exist",
                        kGeodatabaseSource);
  // SQLite's built-in row key serves until a column proves to be an integer primary key, which
  // then takes its place.
  schema.oidField = "rowid";
  for (const CatalogColumn& column : dialect.TableColumns(db, schema.name)) {
    FieldInfo f = FieldFromDeclaration(column.name, column.declaredType, column.primaryKey);
    if (f.type == kFieldOID) schema.oidField = f.name;
    schema.fields.push_back(std::move(f));
  }
  return schema;
}

// Changes the caller's schema as well as the database: it may gain an object id field, and its
// srsId, spatialReference and objectClassId are set here.
void CreateTable(Database& db, TableSchema& schema, ISpatialReference* reference) {
  // A name taken in another letter case is taken: the file's names ignore the case.
  if (db.TableExists(schema.name) || !db.Dialect().FindTable(db, schema.name).empty())
    throw com::ComError(kNameExists, "A table named '" + schema.name + "' exists already",
                        kGeodatabaseSource);
  RequireWholeName(db.Dialect(), schema.IsFeatureClass() ? "feature class" : "table", schema.name);
  // The object id goes first, which moves the other fields up by one: Name and Age at 0 and 1 are
  // saved at positions 1 and 2.
  if (schema.FieldIndex(schema.oidField) < 0) {
    FieldInfo oid;
    oid.name = schema.oidField;
    oid.type = kFieldOID;
    oid.nullable = false;
    schema.fields.insert(schema.fields.begin(), oid);
  }
  // All or nothing: on a server, a failed statement would spoil the edit session around it.
  InSavepoint(db, "create_table", [&] {
    // The shape's column may name its spatial reference.
    schema.srsId = schema.IsFeatureClass() ? SrsIdOf(db, reference) : -1;
    schema.spatialReference = geometry::ToStorageText(reference);
    std::string sql = "CREATE TABLE " + Database::QuoteIdentifier(schema.name) + " (";
    for (size_t i = 0; i < schema.fields.size(); ++i)
      sql += (i ? ", " : "") + ColumnDefinition(db, schema.fields[i], schema);
    db.Execute(sql + ")");
    // The index needs the table to exist, so this can't come before the CREATE TABLE.
    if (schema.IsFeatureClass()) db.Dialect().IndexShape(db, schema);

    if (schema.IsFeatureClass())
      RegisterFeatureContents(db, schema.name, schema.shapeField,
                              geometry::GeoPackageTypeName(schema.shapeType), schema.srsId,
                              schema.hasZ);
    else
      RegisterAttributeContents(db, schema.name);

    // Class ids run one above the highest in use: 8 after 7, and 1 when gdb_items is empty, where
    // MAX gives NULL and COALESCE turns it into 0.
    Statement next = db.Prepare("SELECT COALESCE(MAX(object_class_id), 0) + 1 FROM gdb_items");
    next.Step();
    schema.objectClassId = static_cast<int32_t>(next.Int64(0));
    db.Run(
        "INSERT INTO gdb_items (name, kind, object_class_id, feature_dataset, alias, shape_field, "
        "shape_type, srs_id, spatial_reference, versioned) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {com::Variant(schema.name), com::Variant(schema.kind), com::Variant(schema.objectClassId),
         schema.featureDataset.empty() ? com::Variant::Null() : com::Variant(schema.featureDataset),
         com::Variant(schema.alias), com::Variant(schema.shapeField),
         com::Variant(schema.shapeType), com::Variant(schema.srsId),
         com::Variant(schema.spatialReference),
         com::Variant(static_cast<int32_t>(schema.versioned))});
    // A feature type of 1 gets no row, and LoadSchema then leaves the schema's initial value
    // alone.
    if (schema.featureType != 1)
      db.Run("INSERT INTO gdb_feature_types (table_name, feature_type) VALUES (?, ?)",
             {com::Variant(schema.name), com::Variant(schema.featureType)});
    SaveFields(db, schema);
  });
}

// Refuses a duplicate name and the two special field types before touching the table. A required
// field without a default is added as nullable, so the field in the schema can differ from the one
// passed in.
void AddColumn(Database& db, TableSchema& schema, const FieldInfo& field) {
  if (schema.FieldIndex(field.name) >= 0)
    throw com::ComError(kNameExists, "The field '" + field.name + "' exists already",
                        kGeodatabaseSource);
  if (field.type == kFieldOID || field.type == kFieldGeometry)
    throw com::ComError(E_INVALIDARG, "An object id or shape field cannot be added",
                        kGeodatabaseSource);
  FieldInfo added = field;
  // SQLite adds a NOT NULL column only with a default; existing rows need a value.
  if (!added.nullable && added.defaultValue.IsEmpty()) added.nullable = true;
  db.Execute("ALTER TABLE " + Database::QuoteIdentifier(schema.name) + " ADD COLUMN " +
             ColumnDefinition(db, added, schema));
  // The schema takes the field only once the ALTER has gone through, and SaveFields must follow
  // because it writes what the schema holds.
  schema.fields.push_back(added);
  if (schema.objectClassId >= 0) SaveFields(db, schema);
}

// Of the item's own row only the alias and the versioned flag are written; other changes to the
// schema's item properties stay in memory. The field rows are rewritten in full.
void SaveItemProperties(Database& db, const TableSchema& schema) {
  db.Run("UPDATE gdb_items SET alias = ?, versioned = ? WHERE name = ?",
         {com::Variant(schema.alias), com::Variant(static_cast<int32_t>(schema.versioned)),
          com::Variant(schema.name)});
  SaveFields(db, schema);
}

// Only a failing or empty name is refused. The results of the other getters aren't checked, so a
// property that can't be read doesn't stop the field.
FieldInfo ReadField(IField* field) {
  FieldInfo f;
  com::Bstr text;
  com::ThrowIfFailed(field->Name(&text));
  f.name = text.str();
  if (f.name.empty()) throw com::ComError(kInvalidName, "A field has no name", kGeodatabaseSource);
  field->AliasName(&text);
  // An alias that merely repeats the name is left empty.
  if (text.str() != f.name) f.alias = text.str();
  field->Type(&f.type);
  field->Length(&f.length);
  // Starts as true, so a getter that fails without setting it leaves the field nullable.
  VARIANT_BOOL nullable = VARIANT_TRUE;
  field->IsNullable(&nullable);
  f.nullable = nullable != VARIANT_FALSE;
  field->DefaultValue(&f.defaultValue);
  com::ComPtr<IDomain> domain;
  // A field without a domain keeps an empty name here, which SaveFields stores as NULL.
  if (SUCCEEDED(field->Domain(domain.ReleaseAndGetAddressOf())) && domain) {
    domain->Name(&text);
    f.domain = text.str();
  }
  return f;
}

// Days since 1899-12-30 to and from the civil calendar (Howard Hinnant's algorithm).
std::string DateText(double oleDate) {
  double whole = std::floor(oleDate);
  long days = static_cast<long>(whole) - 25569 + 719468;  // to days since 0000-03-01
  // Division truncates toward zero, so negative days are shifted first: -1 belongs to era -1, not
  // 0.
  long era = (days >= 0 ? days : days - 146096) / 146097;
  long doe = days - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long y = yoe + era * 400;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  long d = doy - (153 * mp + 2) / 5 + 1;
  long m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close a year counted from March, so they belong to the next calendar
  // year.
  if (m <= 2) ++y;
  long ms = std::lround((oleDate - whole) * 86400000.0);
  char text[96];
  std::snprintf(text, sizeof text, "%04ld-%02ld-%02ldT%02ld:%02ld:%02ld.%03ldZ", y, m, d,
                ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return text;
}

// The reverse of DateText. A date alone is enough, as three numbers read satisfy the check and the
// time stays at midnight. Text after the seconds, such as the "Z", is ignored.
double OleDate(const std::string& text) {
  long y = 0, m = 0, d = 0, hh = 0, mm = 0;
  double ss = 0;
  // A server's timestamps have a space where the file's text has a T.
  if (std::sscanf(text.c_str(), "%ld-%ld-%ld%*1[T ]%ld:%ld:%lf", &y, &m, &d, &hh, &mm, &ss) < 3)
    throw com::ComError(kTypeMismatch, "'" + text + "' is not a date", kGeodatabaseSource);
  // January and February count as months 10 and 11 of the year before. 1970-01-01 becomes year
  // 1969 with doy 306 and doe 135080, and days comes back as 25569.
  y -= m <= 2;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long days = era * 146097 + doe - 719468 + 25569;
  return static_cast<double>(days) + (hh * 3600.0 + mm * 60.0 + ss) / 86400.0;
}

}  // namespace gdb
