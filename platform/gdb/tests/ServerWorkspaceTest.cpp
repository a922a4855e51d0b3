// A geodatabase on the test program's PostgreSQL server: what only a server holds (its schema,
// PostGIS columns and indexes); what both engines do is in the tests run on each.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/PropertySet.h"
#include "com/testing/CreateForTest.h"
#include "gdb/Catalog.h"
#include "gdb/Classes.h"
#include "gdb/Database.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/SchemaDialect.h"
#include "gdb/ServerConnection.h"
#include "gdb/TableLayout.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ServerCluster.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;
using com::testing::Create;
using gdb::testing::ServerTest;

// OBJECTID and SHAPE of `shapeType` in UTM zone 32N, with Z or without.
ComPtr<IFields> ShapeFields(int32_t shapeType, bool hasZ) {
  auto env = Create<ISpatialReferenceFactory>(geometry::kClsidSpatialReferenceEnvironment);
  ComPtr<IProjectedCoordinateSystem> utm;
  env->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf());
  auto definition = Create<IGeometryDefEdit>(gdb::kClsidGeometryDef);
  definition->SetGeometryType(shapeType);
  definition->SetHasZ(hasZ ? VARIANT_TRUE : VARIANT_FALSE);
  definition->SetSpatialReference(utm.As<ISpatialReference>().Get());
  auto oid = Create<IFieldEdit>(gdb::kClsidField);
  oid->SetName("OBJECTID");
  oid->SetType(gdb::kFieldOID);
  auto shape = Create<IFieldEdit>(gdb::kClsidField);
  shape->SetName("SHAPE");
  shape->SetType(gdb::kFieldGeometry);
  shape->SetGeometryDef(definition.As<IGeometryDef>().Get());
  auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
  fields->AddField(oid.As<IField>().Get());
  fields->AddField(shape.As<IField>().Get());
  return fields.As<IFields>();
}

// The first column of the first row a query gives, as text.
std::string Answer(gdb::Database& db, const std::string& sql,
                   const std::vector<com::Variant>& values = {}) {
  gdb::Statement s = db.Prepare(sql);
  s.BindAll(values);
  return s.Step() ? s.Text(0) : "(no row)";
}

TEST_F(ServerTest, creating_makes_the_schema_and_opening_refuses_a_missing_one) {
  gdb::ServerConnection connection = cluster_->Connection();
  connection.schema = "gdb_made_" + std::to_string(getpid());
  const std::string text = gdb::ServerConnectionText(connection);
  ComPtr<IWorkspaceFactory> factory;
  ASSERT_EQ(com::CreateObject(gdb::kClsidWorkspaceFactory, &factory), S_OK);
  VARIANT_BOOL isWorkspace = VARIANT_TRUE;
  factory->IsWorkspace(com::Bstr(text), &isWorkspace);
  EXPECT_EQ(isWorkspace, VARIANT_FALSE);
  try {
    gdb::OpenWorkspace(text);
    ADD_FAILURE() << "a missing schema opened";
  } catch (const com::ComError& e) {
    EXPECT_NE(e.Description().find("has no schema '" + connection.schema + "'"), std::string::npos)
        << e.Description();
  }
  {
    ComPtr<IDataWorkspace> made = gdb::CreateWorkspace(text);
    // A connection file names the same geodatabase, and gets the same workspace.
    win::testing::ScopedTempDir dir;
    const std::string file = dir.Path() + "/office.sde";
    gdb::WriteServerConnectionFile(file, connection);
    EXPECT_EQ(gdb::OpenWorkspace(file).Get(), made.Get());
    factory->IsWorkspace(com::Bstr(file), &isWorkspace);
    EXPECT_EQ(isWorkspace, VARIANT_TRUE);
    // Its connection properties open it again.
    ComPtr<IPropertySet> properties;
    ASSERT_EQ(made->ConnectionProperties(properties.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IDataWorkspace> reopened;
    ASSERT_EQ(factory->Open(properties.Get(), 0, reopened.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(reopened.Get(), made.Get());
    EXPECT_TRUE(gdb::ConnectionOf(made.Get())->TableExists("gdb_items"));
    int32_t type = 0;
    made->Type(&type);
    EXPECT_EQ(type, gdb::kRemoteDatabaseWorkspace);
  }
  gdb::ServerConnection owner = connection;
  owner.schema.clear();
  gdb::Database::Open(owner)->Execute(
      "DROP SCHEMA " + gdb::Database::QuoteIdentifier(connection.schema) + " CASCADE");
}

TEST_F(ServerTest, a_schema_without_the_metadata_tables_is_refused_and_left_unchanged) {
  gdb::testing::ServerSchema schema(*cluster_);
  try {
    gdb::OpenWorkspace(gdb::ServerConnectionText(schema.Connection()));
    ADD_FAILURE() << "an empty schema opened";
  } catch (const com::ComError& e) {
    EXPECT_NE(e.Description().find("is not a geodatabase: it has no table 'gpkg_spatial_ref_sys'"),
              std::string::npos)
        << e.Description();
  }
  auto db = gdb::Database::Open(schema.Connection());
  EXPECT_EQ(Answer(*db,
                   "SELECT COUNT(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                   "ON n.oid = c.relnamespace WHERE n.nspname = ?",
                   {com::Variant(schema.Connection().schema)}),
            "0");
}

// Shapes are PostGIS geometry of the class's type, SRID and dimensions, indexed, and come back
// as they were written, Z included.
TEST_F(ServerTest, feature_classes_are_indexed_postgis_columns_and_shapes_round_trip) {
  gdb::testing::ServerSchema schema(*cluster_);
  ComPtr<IDataWorkspace> workspace =
      gdb::CreateWorkspace(gdb::ServerConnectionText(schema.Connection()));
  auto db = gdb::ConnectionOf(workspace.Get());
  struct Case {
    const char* name;
    int32_t type;
    bool hasZ;
    const char* columnType;
    const char* dimensions;
    const char* stored;
  } cases[] = {
      {"Stations", geometry::kGeometryPoint, true, "POINT", "3", "POINT Z (500000 5300000 12.5)"},
      {"Traverses", geometry::kGeometryPolyline, false, "MULTILINESTRING", "2",
       "MULTILINESTRING((500000 5300000,500010 5300000))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<IFeatureClass> featureClass;
    ASSERT_EQ(workspace.As<IFeatureWorkspace>()->CreateFeatureClass(
                  c.name, ShapeFields(c.type, c.hasZ).Get(), nullptr, nullptr, 1, "SHAPE", "",
                  featureClass.ReleaseAndGetAddressOf()),
              S_OK);
    const std::string where =
        " FROM geometry_columns WHERE f_table_schema = current_schema() "
        "AND f_table_name = ?";
    EXPECT_EQ(Answer(*db, "SELECT type" + where, {com::Variant(c.name)}), c.columnType);
    EXPECT_EQ(Answer(*db, "SELECT srid" + where, {com::Variant(c.name)}), "32632");
    EXPECT_EQ(Answer(*db, "SELECT coord_dimension" + where, {com::Variant(c.name)}), c.dimensions);
    EXPECT_EQ(Answer(*db,
                     "SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND "
                     "tablename = ? AND indexdef LIKE '%USING gist (\"SHAPE\")'",
                     {com::Variant(c.name)}),
              "1");

    auto first = Create<IPoint>(geometry::kClsidPoint);
    first->PutCoords(500000, 5300000);
    ComPtr<IGeometry> shape = first.As<IGeometry>();
    if (c.hasZ) {
      first.As<IZAware>()->SetZAware(VARIANT_TRUE);
      first->SetZ(12.5);
    } else {
      auto line = Create<IPointCollection>(geometry::kClsidPolyline);
      auto second = Create<IPoint>(geometry::kClsidPoint);
      second->PutCoords(500010, 5300000);
      line->AddPoint(first.Get());
      line->AddPoint(second.Get());
      shape = line.As<IGeometry>();
    }
    ComPtr<IFeature> feature;
    ASSERT_EQ(featureClass->CreateFeature(feature.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(feature->SetShape(shape.Get()), S_OK);
    ASSERT_EQ(feature->Store(), S_OK);
    EXPECT_EQ(
        Answer(*db, "SELECT ST_AsText(\"SHAPE\") FROM " + gdb::Database::QuoteIdentifier(c.name)),
        c.stored);
    ComPtr<IFeature> read;
    ASSERT_EQ(featureClass->GetFeature(1, read.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IGeometry> readShape;
    ASSERT_EQ(read->Shape(readShape.ReleaseAndGetAddressOf()), S_OK);
    VARIANT_BOOL equal = VARIANT_FALSE;
    readShape.As<IClone>()->IsEqual(shape.As<IClone>().Get(), &equal);
    EXPECT_EQ(equal, VARIANT_TRUE);
    if (c.hasZ) {
      double z = 0;
      readShape.As<IPoint>()->Z(&z);
      EXPECT_EQ(z, 12.5);
    }
  }
}

// The catalog takes a server's connection text where it takes a geodatabase file.
TEST_F(ServerTest, the_catalog_lists_and_resolves_a_server_geodatabase) {
  gdb::testing::ServerSchema schema(*cluster_);
  const std::string text = gdb::ServerConnectionText(schema.Connection());
  EXPECT_TRUE(gdb::ListCatalogDatasets(text).empty());  // no geodatabase in the schema yet
  ComPtr<IDataWorkspace> workspace = gdb::CreateWorkspace(text);
  ComPtr<IFeatureClass> made;
  ASSERT_EQ(workspace.As<IFeatureWorkspace>()->CreateFeatureClass(
                "Stations", ShapeFields(geometry::kGeometryPoint, false).Get(), nullptr, nullptr, 1,
                "SHAPE", "", made.ReleaseAndGetAddressOf()),
            S_OK);
  using Listed = std::vector<gdb::CatalogDataset>;
  EXPECT_EQ(gdb::ListCatalogDatasets(text), (Listed{{gdb::kCategoryFeatureClass, "Stations"}}));
  auto geodatabase = gdb::ResolveCatalogPath(text);
  ASSERT_EQ(geodatabase.size(), 1u);
  com::Bstr value;
  geodatabase[0]->Category(&value);
  EXPECT_EQ(value.str(), gdb::kCategoryGeodatabase);
  geodatabase[0]->Name(&value);
  EXPECT_EQ(value.str(), schema.Connection().schema);
  auto stations = gdb::ResolveCatalogPath(gdb::JoinCatalogPath(text, "stations"));
  ASSERT_EQ(stations.size(), 1u);
  stations[0]->Name(&value);
  EXPECT_EQ(value.str(), "Stations");
  // A connection file names the geodatabase in a dataset's path as its text does.
  win::testing::ScopedTempDir dir;
  const std::string file = dir.File("plant.sde");
  gdb::WriteServerConnectionFile(file, schema.Connection());
  stations = gdb::ResolveCatalogPath(gdb::JoinCatalogPath(file, "Stations"));
  ASSERT_EQ(stations.size(), 1u);
  stations[0]->FullName(&value);
  EXPECT_EQ(value.str(), gdb::JoinCatalogPath(file, "Stations"));
}

// A table of the search path's other schemas (the database's own, where PostGIS is) is no table
// of the geodatabase, even where the geodatabase's schema is missing.
TEST_F(ServerTest, the_catalog_questions_see_the_geodatabase_schema_alone) {
  gdb::testing::ServerSchema schema(*cluster_);
  const std::string elsewhere = "elsewhere_" + std::to_string(getpid());
  auto outside = gdb::Database::Open(cluster_->Connection());
  outside->Execute("CREATE TABLE public." + gdb::Database::QuoteIdentifier(elsewhere) +
                   " (id integer PRIMARY KEY)");
  ComPtr<IDataWorkspace> workspace =
      gdb::CreateWorkspace(gdb::ServerConnectionText(schema.Connection()));
  auto db = gdb::ConnectionOf(workspace.Get());
  db->Execute("CREATE TABLE own (id integer)");
  EXPECT_EQ(db->Dialect().UnregisteredTables(*db), std::vector<std::string>{"own"});

  gdb::ServerConnection missing = schema.Connection();
  missing.schema += "_missing";
  auto away = gdb::Database::Open(missing);
  for (const std::string& table : {elsewhere, std::string("spatial_ref_sys")}) {
    SCOPED_TRACE(table);
    EXPECT_FALSE(away->TableExists(table));
    EXPECT_EQ(away->Dialect().FindTable(*away, table), "");
    EXPECT_TRUE(away->Dialect().TableColumns(*away, table).empty());
    EXPECT_EQ(away->DeclaredType(table, "id"), "");
  }
  outside->Execute("DROP TABLE public." + gdb::Database::QuoteIdentifier(elsewhere));
}

// The functions that read the GeoPackage binary a workspace (gdb_geometry) and a layer
// (gdb_layer_geometry) write: the header's envelope skipped, the SRID given or the header's (0
// for a negative one), the dimensions forced, NULL for NULL; and gdb_blob, which writes it back
// without an envelope.
TEST_F(ServerTest, the_shape_functions_read_geopackage_binary) {
  gdb::testing::ServerSchema schema(*cluster_);
  ComPtr<IDataWorkspace> workspace =
      gdb::CreateWorkspace(gdb::ServerConnectionText(schema.Connection()));
  auto db = gdb::ConnectionOf(workspace.Get());
  gdb::LayoutOf(*db).EnsureLayoutObjects(*db);
  const std::string point = "0101000000000000000000f03f0000000000000040";  // POINT(1 2)
  const std::string pointZ = "01e9030000000000000000f03f00000000000000400000000000000840";
  const std::string envelope(64, 'a');  // 32 bytes, ignored
  const struct {
    const char* function;
    std::optional<std::string> hex;  // the binary; none for NULL
    std::optional<std::string> z;    // the third argument; none for NULL
    const char* read;                // ST_AsEWKT, "-" for NULL
  } cases[] = {
      {"layer", "47500001e6100000" + point, "false", "SRID=4326;POINT(1 2)"},
      {"layer", "47500001e6100000" + point, "true", "SRID=4326;POINT(1 2 NaN)"},
      {"layer", "47500001e6100000" + pointZ, "false", "SRID=4326;POINT(1 2 3)"},
      {"layer", "47500001ffffffff" + point, "false", "POINT(1 2)"},
      {"layer", std::nullopt, "true", "-"},
      {"layer", "47500001e6100000" + point, std::nullopt, "-"},
      {"workspace", "4750000300000000" + envelope + pointZ, "false", "SRID=4326;POINT(1 2)"},
      {"workspace", "4750000100000000" + point, "true", "SRID=4326;POINT(1 2 0)"},
      {"workspace", std::nullopt, "false", "-"},
      {"workspace", "4750000100000000" + point, std::nullopt, "-"},
  };
  gdb::Statement layer = db->Prepare(
      "SELECT COALESCE(ST_AsEWKT(gdb_layer_geometry(decode(?, 'hex'), CAST(? AS boolean))), '-')");
  gdb::Statement shape = db->Prepare(
      "SELECT COALESCE(ST_AsEWKT(gdb_geometry(decode(?, 'hex'), 4326, CAST(? AS boolean))), '-')");
  for (const auto& c : cases) {
    gdb::Statement& s = std::string(c.function) == "layer" ? layer : shape;
    SCOPED_TRACE(std::string(c.function) + " " + c.hex.value_or("NULL") + " " +
                 c.z.value_or("NULL"));
    s.Bind(1, c.hex ? com::Variant(*c.hex) : com::Variant::Null());
    s.Bind(2, c.z ? com::Variant(*c.z) : com::Variant::Null());
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(s.Text(0), c.read);
    s.Reset();
  }
  gdb::Statement blob =
      db->Prepare("SELECT COALESCE(encode(gdb_blob(ST_GeomFromEWKT(?)), 'hex'), '-')");
  const std::pair<std::optional<std::string>, std::string> written[] = {
      {"SRID=4326;POINT(1 2)", "47500001e6100000" + point},
      {"SRID=-1;POINT(1 2)", "4750000100000000" + point},
      {"SRID=4326;POINT EMPTY",
       "47500011e6100000" + std::string("0101000000") + "000000000000f87f000000000000f87f"},
      {std::nullopt, "-"},
  };
  for (const auto& [ewkt, hex] : written) {
    SCOPED_TRACE(ewkt.value_or("NULL"));
    blob.Bind(1, ewkt ? com::Variant(*ewkt) : com::Variant::Null());
    ASSERT_TRUE(blob.Step());
    EXPECT_EQ(blob.Text(0), hex);
    blob.Reset();
  }
}

}  // namespace
