// A geodatabase on the test program's PostgreSQL server: what only a server holds (its schema,
// PostGIS columns and indexes); what both engines do is in the tests run on each.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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
#include "gdb/GeoPackageContents.h"
#include "gdb/RowInterfaces.h"
#include "gdb/Savepoint.h"
#include "gdb/SchemaDialect.h"
#include "gdb/ServerConnection.h"
#include "gdb/TableLayout.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/LocalGrid.h"
#include "gdb/testing/ServerCluster.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "geometry/SpatialReferenceText.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;
using com::testing::Create;
using gdb::testing::LocalGrid;
using gdb::testing::ServerLayerSystem;
using gdb::testing::ServerTest;
using gdb::testing::SystemOfServerLayer;

// OBJECTID and SHAPE of `shapeType` in `reference` (UTM zone 32N where none is given), with Z or
// without.
ComPtr<IFields> ShapeFields(int32_t shapeType, bool hasZ, ISpatialReference* reference = nullptr) {
  // Declared outside the block because `reference` becomes a bare pointer to the object held here,
  // and SetSpatialReference still needs that object after the block has ended.
  ComPtr<ISpatialReference> utm;
  if (!reference) {
    auto env = Create<ISpatialReferenceFactory>(geometry::kClsidSpatialReferenceEnvironment);
    ComPtr<IProjectedCoordinateSystem> zone;
    // 32632 is the EPSG code of UTM zone 32N, and the same number is expected further down as the
    // SRID of the PostGIS column.
    env->CreateProjectedCoordinateSystem(32632, zone.ReleaseAndGetAddressOf());
    utm = zone.As<ISpatialReference>();
    reference = utm.Get();
  }
  auto definition = Create<IGeometryDefEdit>(gdb::kClsidGeometryDef);
  definition->SetGeometryType(shapeType);
  definition->SetHasZ(hasZ ? VARIANT_TRUE : VARIANT_FALSE);
  definition->SetSpatialReference(reference);
  // OBJECTID goes in first and SHAPE second. The SHAPE field carries the geometry definition built
  // above, through which the class gets its shape type, its Z and its system.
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
  // The values are bound to the question marks in their order, and one row is read at most. "(no
  // row)" keeps an empty result apart from a row whose text is empty, which the check of unsaved
  // edits relies on.
  gdb::Statement s = db.Prepare(sql);
  s.BindAll(values);
  return s.Step() ? s.Text(0) : "(no row)";
}

// Makes a point feature class in `reference`.
void CreatePoints(IDataWorkspace* workspace, const char* name, ISpatialReference* reference) {
  // A failed ASSERT returns from this helper alone, so the calling test goes on and reports what
  // it finds without the class.
  ComPtr<IFeatureClass> made;
  ASSERT_EQ(ComPtr<IDataWorkspace>(workspace).As<IFeatureWorkspace>()->CreateFeatureClass(
                name, ShapeFields(geometry::kGeometryPoint, false, reference).Get(), nullptr,
                nullptr, 1, "SHAPE", "", made.ReleaseAndGetAddressOf()),
            S_OK);
}

// What ogrinfo reports of a layer of the server's geodatabase, its messages included; "" where
// it is not installed.
std::string OgrSummary(const gdb::ServerConnection& c, const std::string& layer) {
  // The empty answer is kept for a missing program: the caller skips on it, while a program that
  // cannot be started gives a text of its own and so fails the caller's checks.
  if (!std::filesystem::exists("/usr/bin/ogrinfo")) return {};
  // The shell sends the error output into the same pipe, so GDAL's warnings are part of the report
  // and the caller can search for them. The layer is opened read-only, and `schemas` points GDAL
  // at the geodatabase's own schema.
  const std::string command = "/usr/bin/ogrinfo -ro -so 'PG:host=" + c.host +
                              " port=" + std::to_string(c.port) + " dbname=" + c.database +
                              " user=" + c.user + " schemas=" + c.schema + "' '" + layer + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "(ogrinfo did not run)";
  std::string report;
  // Lines longer than the buffer arrive in pieces and are joined again by appending, so the
  // buffer's size does not limit the report.
  char line[512];
  while (fgets(line, sizeof line, pipe)) report += line;
  // The exit status is not looked at: a run that went wrong is noticed by its report, in which the
  // caller expects the projection's name.
  pclose(pipe);
  return report;
}

// The schema is named here but not made, unlike in the tests that use ServerSchema, because the
// first half needs it to be missing. Only CreateWorkspace makes it; asking and opening must both
// leave it missing.
TEST_F(ServerTest, creating_makes_the_schema_and_opening_refuses_a_missing_one) {
  gdb::ServerConnection connection = cluster_->Connection();
  // The process id keeps test programs that run at the same time on one server from using the same
  // schema.
  connection.schema = "gdb_made_" + std::to_string(getpid());
  const std::string text = gdb::ServerConnectionText(connection);
  ComPtr<IWorkspaceFactory> factory;
  ASSERT_EQ(com::CreateObject(gdb::kClsidWorkspaceFactory, &factory), S_OK);
  // Starts as true so that the check for false holds only if IsWorkspace wrote its answer.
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
    // The block ends the references to the workspace before its schema is dropped below.
    ComPtr<IDataWorkspace> made = gdb::CreateWorkspace(text);
    // A connection file names the same geodatabase, and gets the same workspace.
    win::testing::ScopedTempDir dir;
    const std::string file = dir.Path() + "/office.sde";
    gdb::WriteServerConnectionFile(file, connection);
    // Pointers are compared, not contents: while `made` is held, opening the same geodatabase by
    // another name has to give that very object, and so the same connection and edit session.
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
  // A connection that names no schema does the dropping, so it does not depend on the one it
  // removes. CASCADE is needed because PostgreSQL refuses to drop a schema that still holds
  // tables.
  gdb::ServerConnection owner = connection;
  owner.schema.clear();
  gdb::Database::Open(owner)->Execute(
      "DROP SCHEMA " + gdb::Database::QuoteIdentifier(connection.schema) + " CASCADE");
}

// What the first connections to a new geodatabase, each in a process of its own, say once all
// have made it at once: "made" each, or why not.
std::vector<std::string> MadeAtOnce(const std::string& text, int makers) {
  // The pipe is a starting gate. Nothing is written to it: each child blocks reading it, and the
  // read ends for all of them when the last writing end is closed, which lets them reach
  // CreateWorkspace as close together as possible.
  int go[2];
  if (pipe(go) != 0) return {"no pipe"};
  std::vector<std::pair<pid_t, int>> children;
  for (int i = 0; i < makers; ++i) {
    int words[2];
    if (pipe(words) != 0) break;
    const pid_t child = fork();
    if (child == 0) {
      // The child inherited a writing end of the gate. Kept open, it would hold back the end of
      // file for itself and for the other children, and none of them would start.
      close(go[1]);
      char started = 0;
      std::string said = "made";
      try {
        // End of file gives 0 and is the signal to start; only a negative result is an error.
        if (read(go[0], &started, 1) < 0) said = "not started";
        const ComPtr<IDataWorkspace> made = gdb::CreateWorkspace(text);
        // Having a workspace is not enough: a maker that lost the race must also find the metadata
        // tables through its own connection.
        if (!gdb::ConnectionOf(made.Get())->TableExists("gdb_items")) said = "no gdb_items";
      } catch (const com::ComError& e) {
        said = e.Description();
      }
      // _exit ends the child without running the exit handlers and static destructors it copied
      // from the test program, and without returning into the test framework. The write comes
      // first because the pipe is the child's only way to report.
      _exit(write(words[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    // The parent gives up its writing end before the next fork, so no later child inherits it.
    // Otherwise the reading loop below would not see the end of this child's words.
    close(words[1]);
    children.emplace_back(child, words[0]);
  }
  // All start at once, as the pipe closes.
  close(go[0]);
  close(go[1]);
  std::vector<std::string> said;
  for (const auto& [child, words] : children) {
    std::string heard;
    char chunk[512];
    // Reads until the child's end closes the pipe, since an error text can be longer than one
    // chunk. The child is waited for only after that, so it cannot be stuck on a full pipe while
    // the parent waits for its exit.
    for (ssize_t got; (got = read(words, chunk, sizeof chunk)) > 0;)
      heard.append(chunk, static_cast<size_t>(got));
    close(words);
    waitpid(child, nullptr, 0);
    said.push_back(heard);
  }
  return said;
}

TEST_F(ServerTest, first_connections_making_one_geodatabase_at_once_each_open_it) {
  gdb::ServerConnection owner = cluster_->Connection();
  constexpr int kMakers = 4;
  // The race exists only while the schema is missing, so each round takes a new name. Several
  // rounds give the makers more chances to collide.
  for (int round = 1; round <= 3; ++round) {
    gdb::ServerConnection connection = owner;
    connection.schema = "gdb_at_once_" + std::to_string(getpid()) + "_" + std::to_string(round);
    // The whole list is compared, so the failure shows the error text of each maker that did not
    // succeed.
    EXPECT_EQ(MadeAtOnce(gdb::ServerConnectionText(connection), kMakers),
              std::vector<std::string>(kMakers, "made"));
    // IF EXISTS covers a round in which no maker got as far as making the schema.
    gdb::Database::Open(owner)->Execute(
        "DROP SCHEMA IF EXISTS " + gdb::Database::QuoteIdentifier(connection.schema) + " CASCADE");
  }
}

// ServerSchema gives a schema that exists but is empty, which is a different refusal from the
// missing schema above: the message names the first table that was looked for.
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
  // pg_class lists indexes, sequences and views as well as tables, so a count of 0 shows that the
  // refused opening left nothing behind in the schema.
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
    // The shape as ST_AsText gives it. The same text is expected twice, for the row stored
    // directly and for the row saved from the edit session, since both get the same shape.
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
    // geometry_columns is the PostGIS view of the geometry columns in the database. Limiting it to
    // current_schema() keeps a class of the same name in another schema from answering.
    const std::string where =
        " FROM geometry_columns WHERE f_table_schema = current_schema() "
        "AND f_table_name = ?";
    EXPECT_EQ(Answer(*db, "SELECT type" + where, {com::Variant(c.name)}), c.columnType);
    EXPECT_EQ(Answer(*db, "SELECT srid" + where, {com::Variant(c.name)}), "32632");
    EXPECT_EQ(Answer(*db, "SELECT coord_dimension" + where, {com::Variant(c.name)}), c.dimensions);
    // The pattern is open only at its beginning, so it counts a GiST index on SHAPE alone, and
    // exactly one is expected.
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
      // A polyline is expected as a MULTILINESTRING even with a single part: the two points give
      // the one part (500000 5300000,500010 5300000) inside the outer brackets.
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
    // Asked in plain SQL, past the feature interfaces, so a wrong encoding that writing and
    // reading both share cannot hide here.
    EXPECT_EQ(
        Answer(*db, "SELECT ST_AsText(\"SHAPE\") FROM " + gdb::Database::QuoteIdentifier(c.name)),
        c.stored);
    ComPtr<IFeature> read;
    // The table is new, so its first row has OBJECTID 1.
    ASSERT_EQ(featureClass->GetFeature(1, read.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IGeometry> readShape;
    ASSERT_EQ(read->Shape(readShape.ReleaseAndGetAddressOf()), S_OK);
    VARIANT_BOOL equal = VARIANT_FALSE;
    readShape.As<IClone>()->IsEqual(shape.As<IClone>().Get(), &equal);
    EXPECT_EQ(equal, VARIANT_TRUE);
    if (c.hasZ) {
      // The height is compared by its value too, whatever IsEqual takes into account.
      double z = 0;
      readShape.As<IPoint>()->Z(&z);
      EXPECT_EQ(z, 12.5);
    }

    // Registered as versioned, an edit session keeps its shapes apart until its save.
    ASSERT_EQ(featureClass.As<IVersionedObject>()->RegisterAsVersioned(VARIANT_TRUE), S_OK);
    // The second half repeats the storing inside an edit session. `feature`, `read` and
    // `readShape` are used again, each call letting go of the earlier object before it fills the
    // pointer.
    auto edit = workspace.As<IWorkspaceEdit>();
    ASSERT_EQ(edit->StartEditing(VARIANT_FALSE), S_OK);
    ASSERT_EQ(featureClass->CreateFeature(feature.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(feature->SetShape(shape.Get()), S_OK);
    ASSERT_EQ(feature->Store(), S_OK);
    int32_t oid = 0;
    // The id is asked of the feature instead of assumed, because the queries below search for this
    // row by it.
    feature->OID(&oid);
    // Read through the editing workspace, which has to see its own row before the save.
    ASSERT_EQ(featureClass->GetFeature(oid, read.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(read->Shape(readShape.ReleaseAndGetAddressOf()), S_OK);
    readShape.As<IClone>()->IsEqual(shape.As<IClone>().Get(), &equal);
    EXPECT_EQ(equal, VARIANT_TRUE);
    const std::string stored = "SELECT ST_AsText(\"SHAPE\") FROM " +
                               gdb::Database::QuoteIdentifier(c.name) + " WHERE \"OBJECTID\" = ?";
    // A separate connection stands for another user. It runs the same query on both sides of
    // StopEditing, so the change from "(no row)" to the stored shape can only come from the save.
    auto other = gdb::Database::Open(schema.Connection());
    EXPECT_EQ(Answer(*other, stored, {com::Variant(oid)}), "(no row)");
    ASSERT_EQ(edit->StopEditing(VARIANT_TRUE), S_OK);
    EXPECT_EQ(Answer(*other, stored, {com::Variant(oid)}), c.stored);
  }
}

// The catalog takes a server's connection text where it takes a geodatabase file.
TEST_F(ServerTest, the_catalog_lists_and_resolves_a_server_geodatabase) {
  gdb::testing::ServerSchema schema(*cluster_);
  const std::string text = gdb::ServerConnectionText(schema.Connection());
  // No geodatabase in the schema yet.
  EXPECT_THROW(gdb::ListCatalogDatasets(text), com::ComError);
  ComPtr<IDataWorkspace> workspace = gdb::CreateWorkspace(text);
  ComPtr<IFeatureClass> made;
  ASSERT_EQ(workspace.As<IFeatureWorkspace>()->CreateFeatureClass(
                "Stations", ShapeFields(geometry::kGeometryPoint, false).Get(), nullptr, nullptr, 1,
                "SHAPE", "", made.ReleaseAndGetAddressOf()),
            S_OK);
  using Listed = std::vector<gdb::CatalogDataset>;
  // The list is compared whole, so the geodatabase's metadata tables would be noticed if they were
  // listed as datasets.
  EXPECT_EQ(gdb::ListCatalogDatasets(text), (Listed{{gdb::kCategoryFeatureClass, "Stations"}}));
  // The connection text alone resolves to one object, the geodatabase itself, whose name is its
  // schema and not the long text.
  auto geodatabase = gdb::ResolveCatalogPath(text);
  ASSERT_EQ(geodatabase.size(), 1u);
  com::Bstr value;
  geodatabase[0]->Category(&value);
  EXPECT_EQ(value.str(), gdb::kCategoryGeodatabase);
  geodatabase[0]->Name(&value);
  EXPECT_EQ(value.str(), schema.Connection().schema);
  // Asked for in lower case on purpose: the name is found regardless of case, and the object
  // answers with the spelling it was created with.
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
  // The full name keeps the path the dataset was reached by, so here it begins with the connection
  // file and not with the text inside it.
  stations[0]->FullName(&value);
  EXPECT_EQ(value.str(), gdb::JoinCatalogPath(file, "Stations"));
}

// A table of the search path's other schemas (the database's own, where PostGIS is) is no table
// of the geodatabase, even where the geodatabase's schema is missing.
TEST_F(ServerTest, the_catalog_questions_see_the_geodatabase_schema_alone) {
  // The table is made in `public`, which an unqualified name can reach through the search path. A
  // lookup that left name resolution to PostgreSQL would therefore find it.
  gdb::testing::ServerSchema schema(*cluster_);
  const std::string elsewhere = "elsewhere_" + std::to_string(getpid());
  auto outside = gdb::Database::Open(cluster_->Connection());
  outside->Execute("CREATE TABLE public." + gdb::Database::QuoteIdentifier(elsewhere) +
                   " (id integer PRIMARY KEY)");
  ComPtr<IDataWorkspace> workspace =
      gdb::CreateWorkspace(gdb::ServerConnectionText(schema.Connection()));
  auto db = gdb::ConnectionOf(workspace.Get());
  // Made in plain SQL, so the geodatabase has no entry for it. It must be the only unregistered
  // table: the metadata tables and the one in `public` would each make the list longer.
  db->Execute("CREATE TABLE own (id integer)");
  EXPECT_EQ(db->Dialect().UnregisteredTables(*db), std::vector<std::string>{"own"});

  // Database::Open accepts a schema that does not exist, where OpenWorkspace refuses it.
  // PostgreSQL passes over a missing schema in the search path, so unqualified names would fall
  // through to the next one; this is the harder case for the lookups.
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
  // The table lies in `public`, outside the test's own schema, so it has to be dropped by name.
  outside->Execute("DROP TABLE public." + gdb::Database::QuoteIdentifier(elsewhere));
}

// A system without a code is entered in PostGIS's spatial_ref_sys, where GIS programs look up a
// layer's system: numbered above every code, once for each definition across the server's
// geodatabases, and named so by the geodatabase too.
TEST_F(ServerTest, a_system_without_a_code_is_entered_in_spatial_ref_sys_once_for_its_definition) {
  gdb::testing::ServerSchema first(*cluster_), second(*cluster_);
  ComPtr<IDataWorkspace> office =
      gdb::CreateWorkspace(gdb::ServerConnectionText(first.Connection()));
  ComPtr<IDataWorkspace> field =
      gdb::CreateWorkspace(gdb::ServerConnectionText(second.Connection()));
  ComPtr<ISpatialReference> grid = LocalGrid(7.25, 46.5), other = LocalGrid(8.75, 47.0);
  int32_t code = -1;
  grid->FactoryCode(&code);
  // The test needs a system without a code: 0 is what such a system answers, and starting from -1
  // shows that the answer was written.
  ASSERT_EQ(code, 0);
  // Holds bare pointers and a reference; the workspaces, systems and schemas declared above own
  // the objects and outlive the table.
  struct Case {
    IDataWorkspace* workspace;
    const gdb::testing::ServerSchema& schema;
    const char* name;
    ISpatialReference* reference;
  } cases[] = {{office.Get(), first, "Grid", grid.Get()},
               {office.Get(), first, "GridAgain", grid.Get()},
               {field.Get(), second, "Grid", grid.Get()},
               {field.Get(), second, "Other", other.Get()}};
  auto db = gdb::Database::Open(cluster_->Connection());
  std::vector<int32_t> srids;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schema.Connection().schema + "." + c.name);
    CreatePoints(c.workspace, c.name, c.reference);
    const ServerLayerSystem system = SystemOfServerLayer(*db, c.schema.Connection().schema, c.name);
    // The accepted range for entered systems. 998999 is the highest SRID that PostGIS allows in
    // spatial_ref_sys, so a number above it could not be stored there.
    EXPECT_GE(system.srid, 910000);
    EXPECT_LE(system.srid, 998999);
    EXPECT_TRUE(system.entered);
    EXPECT_EQ(system.srtext, geometry::ToWellKnownText(c.reference));
    EXPECT_EQ(system.proj4text, geometry::ToProjString(c.reference));
    // The geodatabase's own record must carry the same number as the PostGIS column, or the two
    // would name different systems for one class.
    EXPECT_EQ(Answer(*gdb::ConnectionOf(c.workspace), "SELECT srs_id FROM gdb_items WHERE name = ?",
                     {com::Variant(c.name)}),
              std::to_string(system.srid));
    srids.push_back(system.srid);
  }
  // In the order of the cases, 1 is the same grid again in the first geodatabase, 2 the same grid
  // in the second, and 3 another grid. The first three share one entry and the last has its own.
  EXPECT_EQ(srids[1], srids[0]);
  EXPECT_EQ(srids[2], srids[0]);
  EXPECT_NE(srids[3], srids[0]);

  // A shape is kept in it, and GDAL finds the layer's system.
  ComPtr<IFeatureClass> others;
  ASSERT_EQ(field.As<IFeatureWorkspace>()->OpenFeatureClass(com::Bstr("Other"),
                                                            others.ReleaseAndGetAddressOf()),
            S_OK);
  auto point = Create<IPoint>(geometry::kClsidPoint);
  point->PutCoords(1000, 2000);
  ComPtr<IFeature> feature;
  ASSERT_EQ(others->CreateFeature(feature.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(feature->SetShape(point.As<IGeometry>().Get()), S_OK);
  ASSERT_EQ(feature->Store(), S_OK);
  // The SRID is read from the stored shape itself, not from the column's declaration.
  EXPECT_EQ(Answer(*gdb::ConnectionOf(field.Get()), "SELECT ST_SRID(\"SHAPE\") FROM \"Other\""),
            std::to_string(srids[3]));
  const std::string report = OgrSummary(second.Connection(), "Other");
  // This comes last so that the checks above have run before the test counts as skipped on a
  // machine without ogrinfo.
  if (report.empty()) GTEST_SKIP() << "ogrinfo is not installed";
  // The projection's name shows that GDAL read the definition; the two checks after it look for
  // the words it prints when it finds no system.
  EXPECT_NE(report.find("Azimuthal Equidistant"), std::string::npos) << report;
  EXPECT_EQ(report.find("Could not fetch SRS"), std::string::npos) << report;
  EXPECT_EQ(report.find("(unknown)"), std::string::npos) << report;
}

// The entry commits apart from the session's transaction: another session entering systems
// meanwhile neither waits for it nor takes its number, and finds the same definition's entry
// before the first saves; the first, having taken its transaction back, finds it again.
TEST_F(ServerTest, sessions_enter_systems_at_once_apart_from_their_transactions) {
  gdb::testing::ServerSchema first(*cluster_), second(*cluster_);
  ComPtr<IDataWorkspace> office =
      gdb::CreateWorkspace(gdb::ServerConnectionText(first.Connection()));
  ComPtr<IDataWorkspace> field =
      gdb::CreateWorkspace(gdb::ServerConnectionText(second.Connection()));
  auto one = gdb::ConnectionOf(office.Get()), two = gdb::ConnectionOf(field.Get());
  ComPtr<ISpatialReference> grid = LocalGrid(10.5, 45.25), other = LocalGrid(11.5, 45.75);
  int32_t held = 0, meanwhile = 0, same = 0;
  {
    gdb::Savepoint open(*one, "held");  // taken back at the end of the scope
    // Both sessions are driven from this one thread. If the entry were part of the open
    // transaction and the second session had to wait for it, the calls on `two` would not return
    // and the test would hang here.
    held = gdb::SrsIdOf(*one, grid.Get());
    meanwhile = gdb::SrsIdOf(*two, other.Get());
    same = gdb::SrsIdOf(*two, grid.Get());
  }
  // A number from 910000 up shows that the system was entered in spatial_ref_sys and not merely
  // numbered by the geodatabase, whose own numbers lie below.
  EXPECT_GE(held, 910000);
  EXPECT_GE(meanwhile, 910000);
  EXPECT_NE(meanwhile, held);
  EXPECT_EQ(same, held);
  auto db = gdb::Database::Open(cluster_->Connection());
  EXPECT_EQ(Answer(*db, "SELECT srtext FROM spatial_ref_sys WHERE srid = ?", {com::Variant(held)}),
            geometry::ToWellKnownText(grid.Get()));
  // The savepoint has been taken back with whatever the first geodatabase recorded in it, so this
  // call has to find the shared entry again by its definition.
  EXPECT_EQ(gdb::SrsIdOf(*one, grid.Get()), held);
}

// A login that may not write spatial_ref_sys keeps what a geodatabase did before: a system no one
// entered is numbered by the geodatabase alone, below the entered ones (GIS programs find no
// system for it); one entered already is named by its entry.
TEST_F(ServerTest, a_login_that_may_not_enter_systems_numbers_them_in_the_geodatabase) {
  const gdb::testing::ServerLogin reader(*cluster_, "reader");
  const std::string& login = reader.Name();
  auto admin = gdb::Database::Open(cluster_->Connection());
  // The login makes a schema for its geodatabase, which needs CREATE on the database. The schema
  // bears the login's name, which is why the layer lookups below pass `login` as the schema.
  admin->Execute("GRANT CREATE ON DATABASE " +
                 gdb::Database::QuoteIdentifier(cluster_->Connection().database) + " TO " +
                 gdb::Database::QuoteIdentifier(login));
  ComPtr<ISpatialReference> entered = LocalGrid(12.5, 48.0), unknown = LocalGrid(13.5, 48.5);
  gdb::testing::ServerSchema elsewhere(*cluster_);
  ComPtr<IDataWorkspace> entering =
      gdb::CreateWorkspace(gdb::ServerConnectionText(elsewhere.Connection()));
  // Entered through the cluster's own login, and before the limited login asks for it: that login
  // can use an entry but cannot make one.
  const int32_t enteredSrid = gdb::SrsIdOf(*gdb::ConnectionOf(entering.Get()), entered.Get());
  ASSERT_GE(enteredSrid, 910000);

  ComPtr<IDataWorkspace> workspace =
      gdb::CreateWorkspace(gdb::ServerConnectionText(reader.Connection(login)));
  CreatePoints(workspace.Get(), "Entered", entered.Get());
  CreatePoints(workspace.Get(), "Unknown", unknown.Get());
  const ServerLayerSystem known = SystemOfServerLayer(*admin, login, "Entered");
  EXPECT_EQ(known.srid, enteredSrid);
  EXPECT_TRUE(known.entered);
  const ServerLayerSystem own = SystemOfServerLayer(*admin, login, "Unknown");
  // Numbers from 100000 to 909999 are the geodatabase's own, so they cannot meet an entered
  // system, which starts at 910000.
  EXPECT_GE(own.srid, 100000);
  EXPECT_LT(own.srid, 910000);
  EXPECT_FALSE(own.entered);
  // The definition is still kept in the geodatabase, so the number has a meaning there, while the
  // query after this one shows that spatial_ref_sys has no row for it.
  EXPECT_EQ(Answer(*gdb::ConnectionOf(workspace.Get()),
                   "SELECT definition FROM gpkg_spatial_ref_sys WHERE srs_id = ?",
                   {com::Variant(own.srid)}),
            geometry::ToWellKnownText(unknown.Get()));
  EXPECT_EQ(Answer(*admin, "SELECT count(*) FROM spatial_ref_sys WHERE srtext = ?",
                   {com::Variant(geometry::ToWellKnownText(unknown.Get()))}),
            "0");
}

// A table "Notes" (OBJECTID, LABEL) made in the workspace.
ComPtr<ITable> CreateNotes(IDataWorkspace* workspace, const char* name = "Notes") {
  // The order of the fields matters to AddNote, which writes LABEL by its index 1.
  auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
  for (const auto& [field, type] :
       {std::pair{"OBJECTID", gdb::kFieldOID}, std::pair{"LABEL", gdb::kFieldString}}) {
    auto edit = Create<IFieldEdit>(gdb::kClsidField);
    edit->SetName(field);
    edit->SetType(type);
    fields->AddField(edit.As<IField>().Get());
  }
  ComPtr<ITable> table;
  ComPtr<IDataWorkspace>(workspace).As<IFeatureWorkspace>()->CreateTable(
      name, fields.As<IFields>().Get(), nullptr, nullptr, "", table.ReleaseAndGetAddressOf());
  // The result of CreateTable is not reported apart: the callers test the pointer, which is null
  // when the table was refused.
  return table;
}

// Adds a row to the table; the result of its Store.
HRESULT AddNote(ITable* table, const char* label) {
  ComPtr<IRow> row;
  // A refusal can come from CreateRow or from Store. Either result is handed back at once, so the
  // caller can still read the error information that belongs to it.
  if (HRESULT hr = table->CreateRow(row.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  row->SetValue(1, com::Variant(label));
  return row->Store();
}

// A login with the rights on an existing geodatabase alone, and none to make schemas, opens it
// and writes its rows.
TEST_F(ServerTest, an_editor_login_writes_an_existing_geodatabase_with_the_rights_on_it_alone) {
  gdb::testing::ServerSchema schema(*cluster_);
  ASSERT_TRUE(
      CreateNotes(gdb::CreateWorkspace(gdb::ServerConnectionText(schema.Connection())).Get()));
  gdb::testing::ServerLogin editor(*cluster_, "editor");
  editor.GrantEditing(schema.Connection().schema);
  // CreateWorkspace is called on a geodatabase that exists already, by a login that may not make
  // schemas. It succeeds only if it opens what is there without trying to make it.
  const ComPtr<IDataWorkspace> workspace = gdb::CreateWorkspace(
      gdb::ServerConnectionText(editor.Connection(schema.Connection().schema)));
  ComPtr<ITable> notes;
  ASSERT_EQ(workspace.As<IFeatureWorkspace>()->OpenTable("Notes", notes.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(AddNote(notes.Get(), "by the editor"), S_OK);
  // Read through the owner's connection, which shows that the row was committed by Store alone,
  // without an edit session.
  EXPECT_EQ(Answer(*gdb::Database::Open(schema.Connection()), "SELECT \"LABEL\" FROM \"Notes\""),
            "by the editor");
}

// What the server refuses a login says the right it lacks, the login and the object, never the
// statement.
TEST_F(ServerTest, a_refusal_names_the_right_the_login_lacks_and_the_object) {
  gdb::testing::ServerSchema schema(*cluster_);
  const std::string& name = schema.Connection().schema;
  ASSERT_TRUE(
      CreateNotes(gdb::CreateWorkspace(gdb::ServerConnectionText(schema.Connection())).Get()));
  gdb::testing::ServerLogin editor(*cluster_, "editor");
  editor.GrantEditing(name);
  // The part shared by the three refusals below; each adds the right and the object.
  const std::string login = "the login '" + editor.Name() + "' lacks the ";
  auto owner = gdb::Database::Open(schema.Connection());
  // Only INSERT is taken away, so the table still opens and the refusal comes from adding the row.
  owner->Execute("REVOKE INSERT ON \"Notes\" FROM " +
                 gdb::Database::QuoteIdentifier(editor.Name()));
  ComPtr<IDataWorkspace> workspace =
      gdb::CreateWorkspace(gdb::ServerConnectionText(editor.Connection(name)));
  ComPtr<ITable> notes;
  ASSERT_EQ(workspace.As<IFeatureWorkspace>()->OpenTable("Notes", notes.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(AddNote(notes.Get(), "refused"), E_FAIL);
  // The error information belongs to the thread and a later COM call may replace it, so it is read
  // directly after the call that failed.
  std::string said = com::ComError::FromErrorInfo(E_FAIL).Description();
  EXPECT_NE(said.find("Cannot add rows to 'Notes': " + login + "INSERT right on the table 'Notes'"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("INSERT INTO"), std::string::npos) << said;

  // A null table is the expected outcome: the editor may write rows but lacks CREATE on the
  // schema.
  EXPECT_FALSE(CreateNotes(workspace.Get(), "Other"));
  said = com::ComError::FromErrorInfo(E_FAIL).Description();
  EXPECT_NE(said.find("Cannot make the table 'Other': " + login + "CREATE right on the schema '" +
                      name + "'"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("CREATE TABLE"), std::string::npos) << said;

  // Both pointers are let go first, because a workspace still held would be handed back by
  // OpenWorkspace instead of being opened anew with the reduced rights.
  notes.Reset();
  workspace.Reset();
  owner->Execute("REVOKE USAGE ON SCHEMA " + gdb::Database::QuoteIdentifier(name) + " FROM " +
                 gdb::Database::QuoteIdentifier(editor.Name()));
  const std::string text = gdb::ServerConnectionText(editor.Connection(name));
  try {
    gdb::OpenWorkspace(text);
    ADD_FAILURE() << "opened without the schema's usage";
  } catch (const com::ComError& e) {
    // Compared as a whole, so nothing of the refused statement can stand before or after the
    // sentence.
    EXPECT_EQ(e.Description(), "The geodatabase '" + text + "' cannot be opened: " + login +
                                   "USAGE right on the schema '" + name + "'");
  }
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
  // The functions must exist in the schema before the statements below that call them are
  // prepared.
  gdb::LayoutOf(*db).EnsureLayoutObjects(*db);
  const std::string point = "0101000000000000000000f03f0000000000000040";  // POINT(1 2)
  const std::string pointZ = "01e9030000000000000000f03f00000000000000400000000000000840";
  const std::string envelope(64, 'a');  // 32 bytes, ignored
  const struct {
    const char* function;
    std::optional<std::string> hex;  // the binary; none for NULL
    // The flag works differently in the two functions. For a 2D point, true adds a height of NaN
    // in the layer function and 0 in the workspace function; for a point with Z, false keeps the 3
    // in the layer function and drops it in the other.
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
  // Each function is prepared once and run for many cases. COALESCE turns a NULL result into "-",
  // so it can be compared as text. The layer function takes the SRID from the header, while the
  // workspace function is given 4326 and ignores the header's zeros.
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
    // The row is finished with here, so that the next case can bind and run the same statement
    // again.
    s.Reset();
  }
  gdb::Statement blob =
      db->Prepare("SELECT COALESCE(encode(gdb_blob(ST_GeomFromEWKT(?)), 'hex'), '-')");
  // The reverse direction. SRID -1 is written with zeros where 4326 puts e6100000, and an empty
  // point has a different flag in its header, 11 in place of 01, with its coordinates still
  // written out. NULL stays NULL.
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
