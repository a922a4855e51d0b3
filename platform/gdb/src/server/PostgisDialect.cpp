// The geodatabase's layout on a PostgreSQL server: the GeoPackage metadata tables in the
// geodatabase's schema, PostGIS geometry columns with their type, SRID and Z, GiST spatial
// indexes, and names compared in any letter case as the file compares them.
#include <algorithm>
#include <charconv>
#include <climits>
#include <memory>

#include "com/Variant.h"
#include "database/KeySequences.h"
#include "database/TableSchema.h"
#include "gdb/Database.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/Savepoint.h"
#include "gdb/SchemaDialect.h"
#include "geometry/GeoPackageBinary.h"
#include "server/PostgisSpatialRefSys.h"
#include "server/ServerSql.h"
#include "workspace/VersionSession.h"

namespace gdb {

namespace {

// A query of the relations (tables, views, indexes) of the geodatabase's schema, as `c`, giving
// `columns`, its condition open for more.
std::string RelationsOfGeodatabase(const char* columns) {
  return std::string("SELECT ") + columns +
         " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
         " WHERE n.nspname = " +
         kGeodatabaseSchemaSql;
}

// The further condition that the relation `c` belongs to no extension (PostGIS's own tables,
// where the schema is the database's).
const std::string kOfNoExtension =
    " AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d"
    " WHERE d.classid = 'pg_catalog.pg_class'::regclass AND d.objid = c.oid AND d.deptype = 'e')";

// The objects of a server's geodatabase beside the metadata tables both engines keep
// (GeoPackageSchema.cpp). gdb_nocase compares as the file's COLLATE NOCASE does. Values of any
// kind (defaults, codes, range ends) are kept as text with their kind. gdb_geometry reads the
// GeoPackage binary the workspace writes, forced to the column's dimensions; gdb_blob gives a
// geometry back as GeoPackage binary, without an envelope. gdb_versions counts the saves to each
// version, which edit sessions check theirs against. The two functions are one expression each,
// which the server writes into the statement that calls them rather than planning the function's
// body at every call: not STRICT nor GREATEST (which would keep them out), CASE z WHEN giving NULL
// for a NULL z.
constexpr const char* kServerObjectsSql = R"sql(
CREATE COLLATION IF NOT EXISTS gdb_nocase (provider = icu, locale = 'und-u-ks-level2',
  deterministic = false);
CREATE TABLE IF NOT EXISTS gdb_versions (
  name text COLLATE gdb_nocase NOT NULL PRIMARY KEY,
  state bigint NOT NULL DEFAULT 0);
CREATE OR REPLACE FUNCTION gdb_geometry(b bytea, srid integer, z boolean) RETURNS geometry
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE z
    WHEN true THEN ST_Force3DZ(ST_GeomFromWKB(substring(b FROM 9 + CASE (get_byte(b, 3) >> 1) & 7
      WHEN 0 THEN 0 WHEN 1 THEN 32 WHEN 4 THEN 64 ELSE 48 END), srid))
    WHEN false THEN ST_Force2D(ST_GeomFromWKB(substring(b FROM 9 + CASE (get_byte(b, 3) >> 1) & 7
      WHEN 0 THEN 0 WHEN 1 THEN 32 WHEN 4 THEN 64 ELSE 48 END), srid)) END
$$;
CREATE OR REPLACE FUNCTION gdb_blob(g geometry) RETURNS bytea
LANGUAGE sql IMMUTABLE AS $$
  SELECT set_byte(set_byte(set_byte(set_byte(set_byte('\x4750000000000000'::bytea,
    3, CASE WHEN ST_IsEmpty(g) THEN 17 ELSE 1 END), 4, ST_SRID(g) & 255),
    5, (ST_SRID(g) >> 8) & 255), 6, (ST_SRID(g) >> 16) & 255), 7, (ST_SRID(g) >> 24) & 255)
    || ST_AsBinary(g, 'NDR')
$$;
)sql";

// Tables laid out by their callers number their keys in gdb_sequences. gdb_layer_geometry reads
// the GeoPackage binary of a layer, without an envelope, in the SRID of its header (PostGIS's 0 for
// the file's undefined systems); with `z`, a point without Z takes one that is not a number, which
// reads back as none. This build writes layers without it (LayerGeometryWritten); it stays for
// the programs of earlier builds, whose statements call it.
constexpr const char* kLayoutObjectsSql = R"sql(
CREATE TABLE IF NOT EXISTS gdb_sequences (name text NOT NULL PRIMARY KEY, seq bigint NOT NULL);
CREATE OR REPLACE FUNCTION gdb_layer_geometry(b bytea, z boolean) RETURNS geometry
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE z
    WHEN true THEN ST_Force3DZ(ST_GeomFromWKB(substring(b FROM 9), int4larger(0, get_byte(b, 4)
      | (get_byte(b, 5) << 8) | (get_byte(b, 6) << 16) | (get_byte(b, 7) << 24))), 'NaN')
    WHEN false THEN ST_GeomFromWKB(substring(b FROM 9), int4larger(0, get_byte(b, 4)
      | (get_byte(b, 5) << 8) | (get_byte(b, 6) << 16) | (get_byte(b, 7) << 24))) END
$$;
)sql";

// Values of any kind as text, their kind first: "i:12", "r:0.5", "t:text"; SQLite's kinds of the
// values it would keep (integers, reals, text).
constexpr char kIntegerValue = 'i', kRealValue = 'r', kTextValue = 't';

// A number that does not read whole (another program's row) is its text.
com::Variant ValueOfText(const std::string& stored) {
  if (stored.size() < 2 || stored[1] != ':') return com::Variant(stored);
  const std::string text = stored.substr(2);
  const auto readsWhole = [&text](auto& v) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    return error == std::errc() && end == text.data() + text.size();
  };
  if (stored[0] == kIntegerValue) {
    int64_t v = 0;
    if (!readsWhole(v)) return com::Variant(text);
    if (v >= INT32_MIN && v <= INT32_MAX) return com::Variant(static_cast<int32_t>(v));
    return com::Variant::Int64(v);
  }
  if (stored[0] == kRealValue) {
    double v = 0;
    if (!readsWhole(v)) return com::Variant(text);
    return com::Variant(v);
  }
  return com::Variant(text);
}

// The integer of a value of an integer kind, as Statement::Bind binds it.
int64_t IntegerOf(const com::Variant& value) {
  switch (value.vt) {
    case VT_I1:
      return value.cVal;
    case VT_UI1:
      return value.bVal;
    case VT_I2:
      return value.iVal;
    case VT_UI2:
      return value.uiVal;
    case VT_UI4:
    case VT_UINT:
      return value.ulVal;
    case VT_I8:
      return value.llVal;
    case VT_BOOL:
      return value.boolVal ? 1 : 0;
    default:
      return value.lVal;
  }
}

std::string TextOfValue(const com::Variant& value) {
  switch (value.vt) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_INT:
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_BOOL:
      return std::string{kIntegerValue, ':'} + std::to_string(IntegerOf(value));
    case VT_R4:
    case VT_R8:
    case VT_DATE: {
      char text[32];
      const auto [end, error] = std::to_chars(text, text + sizeof text, com::ToDouble(value));
      return std::string{kRealValue, ':'} + std::string(text, end);
    }
    default:
      return std::string{kTextValue, ':'} + com::ToText(value);
  }
}

// How the body of a trigger refusing its row begins (RefuseRow).
const std::string kRefusal = "RAISE EXCEPTION '";

// A dollar-quote tag like `tag` that `text` does not hold.
std::string UnusedTag(const std::string& text, std::string tag) {
  while (text.find(tag) != std::string::npos) tag.insert(tag.size() - 1, "_");
  return tag;
}

// PostGIS numbers no system below 0: the file's undefined systems are its unknown one.
int32_t ServerSrid(const TableSchema& schema) {
  return std::max(0, schema.srsId);
}

class PostgisServerDialect final : public SchemaDialect {
 public:
  void CreateEngineObjects(Database& db) const override {
    db.Execute(kServerObjectsSql);
    db.Run("INSERT INTO gdb_versions (name) VALUES (?) ON CONFLICT DO NOTHING",
           {com::Variant(kDefaultVersionName)});
  }

  std::string MetadataType(LayoutColumn kind) const override { return TypeOf(kind); }
  std::string CurrentTime() const override { return "now() AT TIME ZONE 'UTC'"; }
  // A rowid column keeps the order rows were made in where the file's row ids keep it.
  std::string MadeOrderColumn() const override { return "rowid bigserial"; }

  std::string ColumnType(const FieldInfo& f, const TableSchema& schema) const override {
    switch (f.type) {
      case kFieldSmallInteger:
        return "smallint";
      case kFieldInteger:
        return "integer";
      case kFieldSingle:
        return "real";
      case kFieldDouble:
        return "double precision";
      case kFieldString:
        return f.length > 0 ? "varchar(" + std::to_string(f.length) + ")" : "text";
      case kFieldDate:
        return "timestamp(3)";
      case kFieldOID:
        return "integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
      case kFieldGeometry:
        return "geometry(" + geometry::GeoPackageTypeName(schema.shapeType) +
               (schema.hasZ ? "Z" : "") + ", " + std::to_string(ServerSrid(schema)) + ")";
      default:
        return "bytea";
    }
  }

  void IndexShape(Database& db, const TableSchema& schema) const override {
    IndexLayer(db, schema.name, schema.shapeField);
  }

  std::string ShapeRead(const std::string& quotedColumn) const override {
    return "gdb_blob(" + quotedColumn + ")";
  }
  // PostGIS's cast reads the WKB after the header; the column's type gives the shape its SRID,
  // the header's. A few expressions a row: the server makes them ready for each row of VALUES.
  std::string LayerGeometryWritten(const std::string& value, bool hasZ) const override {
    const std::string shape = "CAST(substring(CAST(" + value + " AS bytea) FROM 9) AS geometry)";
    return hasZ ? "ST_Force3DZ(" + shape + ", 'NaN')" : shape;
  }
  std::string ShapeWritten(const TableSchema& schema) const override {
    return "gdb_geometry(?, " + std::to_string(ServerSrid(schema)) + ", " +
           (schema.hasZ ? "true" : "false") + ")";
  }
  // The object id column's own sequence gives it: sessions inserting at once never meet.
  std::string NewObjectId(const TableSchema&) const override { return {}; }
  int64_t ReservedObjectId(Database& db, const TableSchema& schema, int64_t) const override {
    Statement s = db.Prepare("SELECT nextval(pg_get_serial_sequence(CAST(? AS text), ?))");
    s.BindAll(
        {com::Variant(Database::QuoteIdentifier(schema.name)), com::Variant(schema.oidField)});
    s.Step();
    return s.Int64(0);
  }
  std::string ReturnedObjectId(const TableSchema& schema) const override {
    return " RETURNING " + Database::QuoteIdentifier(schema.oidField);
  }

  std::string FindTable(Database& db, const std::string& name) const override {
    Statement s =
        db.Prepare(RelationsOfGeodatabase("c.relname") +
                   " AND c.relkind IN ('r', 'p', 'v') AND lower(c.relname) = lower(CAST(? AS text))"
                   " ORDER BY c.oid");
    s.Bind(1, com::Variant(name));
    return s.Step() ? s.Text(0) : std::string();
  }

  // A lock of the transaction named after the schema and `what`, which the database's other
  // sessions see.
  void TakeTurnMaking(Database& db, const std::string& what) const override {
    Statement s =
        db.Prepare("SELECT pg_advisory_xact_lock(hashtextextended('corvane/' || " +
                   std::string(kGeodatabaseSchemaSql) + " || '/' || CAST(? AS text), 0))");
    s.Bind(1, com::Variant(what));
    s.Step();
  }

  // Quoted names keep their case, and the server has no names of its own among a schema's
  // tables (a name it would cut is refused before: RequireWholeName).
  std::string TableNamesRefusal(Database&, const std::string&) const override { return {}; }

  void GiveLayerZ(Database& db, const std::string& table, const std::string& column,
                  const std::string& typeName) const override {
    Statement registered =
        db.Prepare("SELECT srs_id FROM gpkg_geometry_columns WHERE table_name = ?");
    registered.Bind(1, com::Variant(table));
    const auto srsId = registered.Step() ? static_cast<int32_t>(registered.Int64(0)) : 0;
    registered.Reset();
    const std::string quoted = Database::QuoteIdentifier(column);
    db.Execute("ALTER TABLE " + Database::QuoteIdentifier(table) + " ALTER COLUMN " + quoted +
               " TYPE " + GeometryType(typeName, true, srsId) + " USING ST_Force3DZ(" + quoted +
               ", 'NaN')");
    db.Run("UPDATE gpkg_geometry_columns SET z = 2 WHERE table_name = ? AND z = 0",
           {com::Variant(table)});
  }

  size_t LongestName() const override { return kServerLongestName; }

  bool IndexExists(Database& db, const std::string& name) const override {
    Statement s = db.Prepare(RelationsOfGeodatabase("1") +
                             " AND c.relkind = 'i' AND c.relname = CAST(? AS text)");
    s.Bind(1, com::Variant(name));
    return s.Step();
  }

  std::vector<CatalogColumn> TableColumns(Database& db, const std::string& table) const override {
    std::vector<CatalogColumn> columns;
    Statement s = db.Prepare(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod),"
        " COALESCE(a.attnum = ANY(i.indkey), false)"
        " FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
        " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
        " LEFT JOIN pg_catalog.pg_index i ON i.indrelid = c.oid AND i.indisprimary"
        " WHERE n.nspname = " +
        std::string(kGeodatabaseSchemaSql) +
        " AND c.relname = ? AND a.attnum > 0"
        " AND NOT a.attisdropped ORDER BY a.attnum");
    s.Bind(1, com::Variant(table));
    while (s.Step())
      columns.push_back({s.Text(0), SqliteDeclarationOf(s.Text(1)), s.Int64(2) != 0});
    return columns;
  }

  // Tables of an extension (PostGIS's own, where the schema is the database's) are no one's.
  std::vector<std::string> UnregisteredTables(Database& db) const override {
    std::vector<std::string> tables;
    Statement s = db.Prepare(RelationsOfGeodatabase("c.relname") +
                             " AND c.relkind IN ('r', 'p') AND c.relname NOT LIKE 'gpkg\\_%'"
                             " AND c.relname NOT LIKE 'gdb\\_%'"
                             " AND NOT EXISTS (SELECT 1 FROM gdb_items i"
                             " WHERE i.name = CAST(c.relname AS text) COLLATE gdb_nocase)" +
                             kOfNoExtension + " ORDER BY c.oid");
    while (s.Step()) tables.push_back(s.Text(0));
    return tables;
  }

  // An extension's tables and views (PostGIS's, where the schema is the database's) are not the
  // geodatabase's.
  std::vector<std::string> TablesAndViews(Database& db) const override {
    std::vector<std::string> names;
    Statement s =
        db.Prepare(RelationsOfGeodatabase("c.relname") + " AND c.relkind IN ('r', 'p', 'v', 'm')" +
                   kOfNoExtension + " ORDER BY c.oid");
    while (s.Step()) names.push_back(s.Text(0));
    return names;
  }

  // The server keeps a view's query as it rewrote it, names qualified and constants cast.
  std::string ViewQuery(Database& db, const std::string& view) const override {
    Statement s =
        db.Prepare(RelationsOfGeodatabase("pg_catalog.pg_get_viewdef(c.oid)") +
                   " AND c.relkind IN ('v', 'm') AND lower(c.relname) = lower(CAST(? AS text))"
                   " ORDER BY c.oid");
    s.Bind(1, com::Variant(view));
    if (!s.Step()) return {};
    // Without the blanks around it and the closing ";".
    const std::string sql = s.Text(0);
    const size_t first = sql.find_first_not_of(" \t\r\n");
    const size_t last = sql.find_last_not_of(" \t\r\n;");
    if (first == std::string::npos || last == std::string::npos || last < first) return {};
    return sql.substr(first, last - first + 1);
  }

  bool DollarQuotedStrings() const override { return true; }

  std::string TypeOf(LayoutColumn kind) const override {
    switch (kind) {
      case LayoutColumn::kCountedKey:
        return "integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
      case LayoutColumn::kObjectId:
        return "integer PRIMARY KEY";
      case LayoutColumn::kSmallInteger:
        return "smallint";
      case LayoutColumn::kInteger:
        return "integer";
      case LayoutColumn::kDouble:
        return "double precision";
      case LayoutColumn::kDateTime:
        return "timestamp(3)";
      default:
        return "text";
    }
  }
  std::string GeometryType(const std::string& typeName, bool hasZ, int32_t srsId) const override {
    return "geometry(" + typeName + (hasZ ? "Z" : "") + ", " + std::to_string(std::max(0, srsId)) +
           ")";
  }
  std::string KeyedTableOptions() const override { return {}; }
  // Made where missing only: the server asks CREATE ... IF NOT EXISTS for the CREATE right on the
  // schema before it looks, and an editor of the geodatabase need not have it.
  void EnsureLayoutObjects(Database& db) const override {
    const bool made = [&] {
      Statement s = db.Prepare(RelationsOfGeodatabase("1") +
                               " AND c.relname = 'gdb_sequences' AND EXISTS (SELECT 1 FROM"
                               " pg_catalog.pg_proc p WHERE p.pronamespace = n.oid"
                               " AND p.proname = 'gdb_layer_geometry')");
      return s.Step();
    }();
    if (!made) db.Execute(kLayoutObjectsSql);
  }
  std::string SequenceTable() const override { return "gdb_sequences"; }
  // Taken on a connection of its own and committed at once: in the caller's transaction the
  // sequences would stay locked until it ends, and every other writer would wait for it. Where
  // a sequence (or their table) is not there yet, it was made in the caller's transaction,
  // which no one else sees: the keys are taken there.
  int64_t ReserveKeys(Database& db, const std::vector<std::string>& names,
                      int64_t count) const override {
    std::shared_ptr<Database>& apart = ConnectionApart(db);
    if (!apart) apart = Database::Open(db.Path(), false);
    if (apart->TableExists(SequenceTable())) {
      Savepoint reserve(*apart, "reserve_keys");
      const KeyReservation taken =
          ReserveKeysIn(*apart, SequenceTable(), names, count, " FOR UPDATE");
      if (taken.sequences == names.size()) {
        reserve.Release();
        return taken.first;
      }
      reserve.RollBack();
    }
    return ReserveKeysIn(db, SequenceTable(), names, count, " FOR UPDATE").first;
  }
  // Named by the server, which makes the name fit its limit and differ from the schema's others.
  void IndexLayer(Database& db, const std::string& table,
                  const std::string& column) const override {
    db.Execute("CREATE INDEX ON " + Database::QuoteIdentifier(table) + " USING GIST (" +
               Database::QuoteIdentifier(column) + ")");
  }
  // Values rows bound untyped read as text: each is cast to the column's type.
  std::string ValueAs(const std::string& value, LayoutColumn kind) const override {
    return "CAST(" + value + " AS " + TypeOf(kind) + ")";
  }
  std::string HoldsNumber(const std::string& quotedColumn) const override {
    return quotedColumn + " IS NOT NULL";
  }
  std::string FailOnConflict() const override { return {}; }
  // The function keeps the search path it was made with, so that its names find the
  // geodatabase's tables on every connection. Its body is dollar-quoted by a tag it does not
  // hold, whatever the names in it.
  //
  // An INSERT's refusal of rows where `when` holds checks the statement's rows at once, through
  // its transition table named NEW as the condition names the row: a function run for each row
  // costs the server more than the row itself. It refuses the same rows, after the same
  // statement (an UPDATE OF a column can have no transition table). The check is planned at each
  // statement for the sizes of the tables then, and never hashes a whole table (the least
  // work_mem): a plan kept from the first statement, made while the tables were empty, would
  // read every row of them again at each statement.
  void CreateRowTrigger(Database& db, const std::string& name, const std::string& table,
                        const std::string& event, const std::string& when,
                        const std::string& body) const override {
    const bool checksStatement = event == "INSERT" && !when.empty() && body.rfind(kRefusal, 0) == 0;
    std::string run = when.empty() ? body : "IF " + when + " THEN " + body + " END IF;";
    if (checksStatement) {
      const std::string check = "SELECT EXISTS(SELECT 1 FROM gdb_new AS NEW WHERE " + when + ")";
      const std::string quote = UnusedTag(check, "$gdb_check$");
      run = "EXECUTE " + quote + check + quote + " INTO taken; IF taken THEN " + body + " END IF;";
    }
    const std::string tag = UnusedTag(run, "$gdb$");
    const std::string function = Database::QuoteIdentifier(name);
    db.Execute("CREATE OR REPLACE FUNCTION " + function +
               "() RETURNS trigger LANGUAGE plpgsql SET search_path FROM CURRENT" +
               (checksStatement ? " SET work_mem = 64 SET hash_mem_multiplier = 1" : "") + " AS " +
               tag + (checksStatement ? " DECLARE taken boolean;" : "") + " BEGIN " + run +
               " RETURN NULL; END " + tag + ";CREATE TRIGGER " + function + " AFTER " + event +
               " ON " + Database::QuoteIdentifier(table) +
               (checksStatement ? " REFERENCING NEW TABLE AS gdb_new FOR EACH STATEMENT"
                                : " FOR EACH ROW") +
               " EXECUTE FUNCTION " + function + "()");
  }
  void DropRowTrigger(Database& db, const std::string& name,
                      const std::string& table) const override {
    const std::string function = Database::QuoteIdentifier(name);
    db.Execute("DROP TRIGGER IF EXISTS " + function + " ON " + Database::QuoteIdentifier(table) +
               ";DROP FUNCTION IF EXISTS " + function + "()");
  }
  std::string RefuseRow(const std::string& message) const override {
    return kRefusal + message + "';";
  }
  const LargeWriteDevices* LargeWrite() const override { return nullptr; }

  com::Variant AnyValueStored(const com::Variant& value) const override {
    if (value.IsEmpty() || value.IsNull()) return com::Variant::Null();
    return com::Variant(TextOfValue(value));
  }
  com::Variant AnyValueRead(const Statement& s, int column) const override {
    return s.IsNull(column) ? com::Variant::Null() : ValueOfText(s.Text(column));
  }
  int32_t CatalogSrsId(Database& db, const std::string& wkt,
                       const std::string& projText) const override {
    return CustomSrid(db, wkt, projText);
  }
  int32_t FirstCatalogSrsId() const override { return kFirstCustomSrid; }

  std::string GeneratedKeyColumn() const override {
    return "bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
  }
  std::string BytesColumn() const override { return "bytea"; }
  std::string NoCaseCollation() const override { return "gdb_nocase"; }

  // The table's name is read as SQL reads an unquoted one.
  bool MayWrite(Database& db, const std::string& table) const override {
    Statement s = db.Prepare(
        "SELECT current_setting('transaction_read_only') = 'off'"
        " AND has_table_privilege(CAST(? AS text), 'UPDATE')");
    s.Bind(1, com::Variant(table));
    return s.Step() && s.Int64(0) != 0;
  }
};
}  // namespace

const SchemaDialect& PostgisDialect() {
  static const PostgisServerDialect dialect;
  return dialect;
}

}  // namespace gdb
