// The data source kinds, their connections and the query cursors on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <tuple>

#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "com/Persist.h"
#include "com/PropertySet.h"
#include "gdb/DataAccessInterfaces.h"
#include "gdb/DataAccessObjects.h"
#include "gdb/DataSource.h"
#include "gdb/Database.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/ResultCodes.h"
#include "gdb/ServerConnection.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ServerCluster.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/DataAccessInterfaces.h"
#include "schematic/Datasets.h"
#include "schematic/Errors.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "win/RegistryKey.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;

// Position carries meaning here: the element at index i is kind i + 1, so index 1 is the second
// kind, which one of the tests below treats apart. The array's length is also the number of
// distinct kind names that test expects, so a new kind has to be added here to be covered.
const CLSID kKinds[] = {schematic::kClsidVxDataSourceKind1, schematic::kClsidVxDataSourceKind2,
                        schematic::kClsidVxDataSourceKind3, schematic::kClsidVxDataSourceKind4,
                        schematic::kClsidVxDataSourceKind5, schematic::kClsidVxDataSourceKind6,
                        schematic::kClsidVxDataSourceKind7, schematic::kClsidVxDataSourceKind8};

// Sets the name and the connection text but does not open the source, so a caller that wants it
// reached calls Open itself. The checks are EXPECT because gtest's ASSERT macros return without a
// value and do not compile in a function that returns one. The same holds for the other helpers
// that return something.
ComPtr<IVxDataSource> NewSource(const CLSID& kind, const std::string& name,
                                const std::string& connection) {
  ComPtr<IVxDataSource> source;
  EXPECT_EQ(S_OK, com::CreateObject(kind, &source));
  EXPECT_EQ(S_OK, source->SetName(name));
  EXPECT_EQ(S_OK, source->SetConnectionString(connection));
  return source;
}

std::string Text(const com::Bstr& text) {
  return text.str();
}

// Item counts from 1, so the loop includes count itself: for three names it asks for items 1, 2
// and 3. The order of the list is kept, since callers compare the result with an ordered vector.
std::vector<std::string> Names(IVxFieldNameList* list) {
  std::vector<std::string> names;
  LONG count = 0;
  EXPECT_EQ(S_OK, list->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<IVxFieldName> item;
    com::Bstr name;
    EXPECT_EQ(S_OK, list->Item(i, item.ReleaseAndGetAddressOf()));
    EXPECT_EQ(S_OK, item->Name(&name));
    names.push_back(name.str());
  }
  return names;
}

// Every value of a field, record by record from the first.
std::vector<std::string> Column(IVxQueryCursor* cursor, const char* field) {
  // Reading begins wherever the cursor stands, so the caller must have run Execute just before.
  // The cursor is left after the last record, and a second read needs another Execute to get back
  // to the first.
  std::vector<std::string> values;
  VARIANT_BOOL afterLast = VARIANT_FALSE;
  EXPECT_EQ(S_OK, cursor->IsAfterLast(&afterLast));
  // The position is asked again after each move. An empty result is already after its last record,
  // so the loop body is skipped and the vector stays empty.
  for (; !afterLast; cursor->IsAfterLast(&afterLast)) {
    com::Variant value;
    EXPECT_EQ(S_OK, cursor->Value(field, &value));
    // Values are turned into text so that columns of different types can be compared alike: an id
    // of 1 comes back as "1".
    values.push_back(com::ToText(value));
    EXPECT_EQ(S_OK, cursor->MoveNext());
  }
  return values;
}

// The order of the values is the order of the parameters: the first value goes to the first
// question mark in the query, the second to the next.
ComPtr<IVxValueList> Values(std::initializer_list<com::Variant> values) {
  ComPtr<IVxValueList> list;
  EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxValueList, &list));
  for (const auto& v : values) EXPECT_EQ(S_OK, list->Add(v));
  return list;
}

// Gives each test its own directory, a small database file and a data source of the first kind on
// that file. gtest builds a new fixture object per test, so what one test does to the file cannot
// reach another.
class DataAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    mdb_ = dir_.File("network.mdb");
    auto db = gdb::Database::Open(mdb_, true);
    // The rows are picked for the expectations below. Areas 120.5 and 95.25 lie above 90 and 80.0
    // below it; a doubled quote in SQL text stands for one quote, so the first owner is read back
    // as O'Brien. The table name with a space and a quote needs quoting in generated SQL, and the
    // view serves as a stored query.
    db->Execute(
        "CREATE TABLE parcels (id INTEGER PRIMARY KEY, owner TEXT, area REAL);"
        "INSERT INTO parcels VALUES (1, 'O''Brien', 120.5);"
        "INSERT INTO parcels VALUES (2, 'Miller', 80.0);"
        "INSERT INTO parcels VALUES (3, 'Smith', 95.25);"
        "CREATE TABLE \"odd 'name\" (x INTEGER);"
        "INSERT INTO \"odd 'name\" VALUES (7);"
        "CREATE VIEW large AS SELECT owner FROM parcels WHERE area > 90;");
    source_ = NewSource(schematic::kClsidVxDataSourceKind1, "Parcels", mdb_);
  }

  // The cursor comes back prepared but not run: a caller sets parameter values if the text has
  // question marks, then calls Execute, then reads. SetUp does not open source_, so preparing a
  // query has to work without an earlier call to Open.
  ComPtr<IVxQueryCursor> Prepare(const std::string& sql) {
    ComPtr<IVxQueryCursor> cursor;
    EXPECT_EQ(S_OK, source_->PrepareQuery(sql, cursor.ReleaseAndGetAddressOf()));
    return cursor;
  }

  // Members are destroyed in reverse order of declaration, so source_ lets go of its reference
  // before the directory object goes. Keep dir_ first.
  win::testing::ScopedTempDir dir_;
  std::string mdb_;
  ComPtr<IVxDataSource> source_;
};

TEST_F(DataAccess, eight_kinds_by_class_identifier_each_with_its_own_kind_name) {
  // A set drops duplicates, so two kinds sharing one name would leave fewer entries than kinds and
  // fail the comparison after the loop.
  std::set<std::string> kindNames;
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    // Labels a failure with the number of the kind, which is one more than its index.
    SCOPED_TRACE(i + 1);
    ComPtr<IVxDataSource> source;
    ASSERT_EQ(S_OK, com::CreateObject(kKinds[i], &source));
    com::Bstr kindName;
    ASSERT_EQ(S_OK, source->KindName(&kindName));
    EXPECT_FALSE(kindName.str().empty());
    kindNames.insert(kindName.str());
    CLSID clsid{};
    // The identifier is asked through IPersist and must be the very one the object was created
    // with, so a kind can be told from a live object.
    ASSERT_EQ(S_OK, source.As<IPersist>()->GetClassID(&clsid));
    EXPECT_EQ(clsid, kKinds[i]);
    // The ODBC name kind alone has no design interface.
    EXPECT_EQ(static_cast<bool>(source.As<IVxDataSourceTables>()), i != 1);
    LONG support = 0;
    ASSERT_EQ(S_OK, source->ParameterSupport(&support));
    EXPECT_EQ(support, kVxParameterSupportYes);
  }
  EXPECT_EQ(kindNames.size(), std::size(kKinds));
}

// CreateDataSource takes a name and no class identifier, so the source it gives has no kind chosen
// by the caller. Asking it for parameter support still succeeds; the answer itself says that the
// support is unknown.
TEST_F(DataAccess, a_data_source_known_by_name_only_cannot_tell_its_parameter_support) {
  ComPtr<IVxProject> project;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
  ComPtr<IVxDataSource> byName;
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->CreateDataSource("Main",
                                                                 byName.ReleaseAndGetAddressOf()));
  LONG support = 0;
  ASSERT_EQ(S_OK, byName->ParameterSupport(&support));
  EXPECT_EQ(support, kVxParameterSupportUnknown);
}

TEST_F(DataAccess, open_raises_with_a_description_when_the_source_cannot_be_reached) {
  const std::string missing = dir_.File("missing.mdb");
  // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
  // the file closed before a source tries to open it.
  std::ofstream(dir_.File("garbage.gdb")) << "not a database";
  // The eight kinds each appear at least once. Most point at a file or a name that does not exist;
  // the sixth gets a file that does exist but holds plain text, so finding the file is not enough
  // for Open to succeed.
  const struct {
    CLSID kind;
    std::string connection;
  } cases[] = {
      {schematic::kClsidVxDataSourceKind1, missing},
      {schematic::kClsidVxDataSourceKind1, ""},
      {schematic::kClsidVxDataSourceKind2, "NoSuchName"},
      {schematic::kClsidVxDataSourceKind3, "Provider=SQLite;Data Source=" + missing},
      {schematic::kClsidVxDataSourceKind4, "File Name=" + dir_.File("none.udl")},
      {schematic::kClsidVxDataSourceKind5, missing},
      {schematic::kClsidVxDataSourceKind6, dir_.File("garbage.gdb")},
      {schematic::kClsidVxDataSourceKind7, dir_.File("none.sde")},
      {schematic::kClsidVxDataSourceKind8, dir_.File("none.odc")},
  };
  // Stays in scope for the whole loop. This test registers no ODBC name, so "NoSuchName" is left
  // without an entry to resolve to.
  win::testing::ScopedRegistryRoot registry;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connection);
    auto source = NewSource(c.kind, "Unreachable", c.connection);
    // The exact code is left open, as it may differ by kind. S_FALSE would not do, because FAILED
    // is true for error codes alone.
    EXPECT_TRUE(FAILED(source->Open()));
    com::ComPtr<IErrorInfo> info;
    // GetErrorInfo hands over the thread's current error object and clears it, so it has to follow
    // the failing call before other COM work. It answers S_FALSE when there is no error object,
    // which is why S_OK is required here.
    ASSERT_EQ(S_OK, GetErrorInfo(0, info.ReleaseAndGetAddressOf()));
    com::Bstr description;
    info->GetDescription(&description);
    EXPECT_FALSE(description.str().empty());
  }
}

TEST_F(DataAccess, every_kind_reaches_its_file) {
  // A geodatabase with its feature classes, a connection file naming it, a data link, an ODBC name.
  const std::string gdbPath = dir_.File("plant.gpkg");
  // The geodatabase has to exist first: the two connection files written next merely name its
  // path, and kinds 5 and 6 open it directly.
  gdb::CreateWorkspace(gdbPath);
  // A connection file is lines of key and value. DATABASE names a local file here, and the source
  // is expected to open that file even though the text also carries a server, an instance and a
  // user.
  std::ofstream(dir_.File("plant.sde"))
      << "SERVER=gis01\nINSTANCE=5151\nUSER=editor\nVERSION=SDE.DEFAULT\nDATABASE=" << gdbPath
      << "\n";
  std::ofstream(dir_.File("plant.odc")) << "DATABASE=" << gdbPath << "\n";
  // A data link file has a section line followed by the provider's connection text. The source is
  // given "File Name=" with this path and has to follow it to the database.
  std::ofstream(dir_.File("network.udl")) << "[oledb]\nProvider=SQLite;Data Source=" << mdb_;
  win::testing::ScopedRegistryRoot registry;
  // An ODBC name resolves through the registry: the key named after it holds the file's path in
  // its Database value. The scoped root must be in place before this write.
  win::RegistryKey::Create(win::HKEY_CURRENT_USER,
                           std::string(gdb::kOdbcDataSourcesKey) + "\\Parcels")
      .SetString("Database", mdb_);
  // The flag splits the cases in two: false for the four that lead to network.mdb, true for the
  // four that lead to plant.gpkg. It decides which interface the connection must have and which
  // query fits the file.
  const struct {
    CLSID kind;
    std::string connection;
    bool workspace;
  } cases[] = {
      {schematic::kClsidVxDataSourceKind1, mdb_, false},
      {schematic::kClsidVxDataSourceKind2, "Parcels", false},
      {schematic::kClsidVxDataSourceKind3, "File Name=" + dir_.File("network.udl"), false},
      {schematic::kClsidVxDataSourceKind4, "Provider=SQLite;Data Source=" + mdb_, false},
      {schematic::kClsidVxDataSourceKind5, gdbPath, true},
      {schematic::kClsidVxDataSourceKind6, gdbPath, true},
      {schematic::kClsidVxDataSourceKind7, dir_.File("plant.sde"), true},
      {schematic::kClsidVxDataSourceKind8, dir_.File("plant.odc"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connection);
    auto source = NewSource(c.kind, "Reached", c.connection);
    EXPECT_EQ(S_OK, source->Open());
    ComPtr<IUnknown> connection;
    // The Access kind's connection is the DAO database of its file.
    const bool dao = c.kind == schematic::kClsidVxDataSourceKind1;
    // Three outcomes hide in two codes. Kinds 5 to 8 give a workspace and kind 1 a DAO database,
    // both with S_OK; kinds 2 to 4 answer S_FALSE, and neither interface is found on what they
    // give. S_FALSE is a success code in COM, so the exact value is compared.
    EXPECT_EQ(c.workspace || dao ? S_OK : S_FALSE,
              source->Connection(connection.ReleaseAndGetAddressOf()));
    EXPECT_EQ(static_cast<bool>(connection.As<IDataWorkspace>()), c.workspace);
    // A DAO database is named by its path, so the comparison shows that the connection belongs to
    // the file given in the connection text.
    if (auto database = connection.As<IDaoDatabase>()) {
      com::Bstr name;
      ASSERT_EQ(S_OK, database->Name(&name));
      EXPECT_EQ(name.str(), mdb_);
    }
    EXPECT_EQ(static_cast<bool>(connection.As<IDaoDatabase>()), dao);
    // The query has to suit the file behind the source: gpkg_contents belongs to the geodatabase,
    // while parcels was created in network.mdb alone. The cursor is prepared and not run.
    ComPtr<IVxQueryCursor> cursor;
    EXPECT_EQ(c.workspace ? S_OK : S_OK,
              source->PrepareQuery(c.workspace ? "SELECT COUNT(*) AS n FROM gpkg_contents"
                                               : "SELECT owner FROM parcels",
                                   cursor.ReleaseAndGetAddressOf()));
  }
}

// The connection file of a geodatabase on a server: the workspace's connection runs the
// queries.
TEST_F(DataAccess, a_connection_file_naming_a_server_queries_its_geodatabase) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  // Where no server cluster can be had the test ends here and counts as passed, so a pass on such
  // a machine tells nothing about server connections.
  if (!cluster) return;
  // Declared before the workspace, the source and the cursor, so it is destroyed after them and
  // the schema object outlives what uses it.
  gdb::testing::ServerSchema schema(*cluster);
  auto workspace = gdb::CreateWorkspace(gdb::ServerConnectionText(schema.Connection()));
  // The table is made through the workspace and later read through a source that knows the
  // connection file alone, so both have to arrive at the same geodatabase.
  gdb::ConnectionOf(workspace.Get())
      ->Execute(
          "CREATE TABLE parcels (id INTEGER PRIMARY KEY, owner TEXT);"
          "INSERT INTO parcels VALUES (1, 'O''Brien'), (2, 'Miller');");
  gdb::WriteServerConnectionFile(dir_.File("office.sde"), schema.Connection());
  auto source = NewSource(schematic::kClsidVxDataSourceKind7, "Office", dir_.File("office.sde"));
  ASSERT_EQ(S_OK, source->Open());
  ComPtr<IVxQueryCursor> cursor;
  // The parameter is written as a question mark, just as for the file kinds. With 0 as its value
  // both ids pass, and ORDER BY fixes the order of the rows, which a server does not promise
  // without it.
  ASSERT_EQ(S_OK, source->PrepareQuery("SELECT owner FROM parcels WHERE id > ? ORDER BY id",
                                       cursor.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, cursor->SetParameterValues(Values({com::Variant(int32_t(0))}).Get()));
  ASSERT_EQ(S_OK, cursor->Execute());
  EXPECT_EQ(Column(cursor.Get(), "owner"), (std::vector<std::string>{"O'Brien", "Miller"}));
}

TEST_F(DataAccess, geodatabase_kinds_list_feature_datasets_and_feature_classes) {
  const std::string gdbPath = dir_.File("plant.gpkg");
  // The feature dataset is created through this workspace and must later be seen through another
  // one, reached by way of the connection file whose DATABASE entry holds the same path.
  auto features = gdb::CreateWorkspace(gdbPath).As<IFeatureWorkspace>();
  ComPtr<IFeatureDataset> grid;
  ASSERT_EQ(S_OK, features->CreateFeatureDataset("Grid", nullptr, grid.ReleaseAndGetAddressOf()));
  std::ofstream(dir_.File("plant.sde"))
      << "SERVER=gis01\nINSTANCE=5151\nUSER=editor\nVERSION=SDE.DEFAULT\nDATABASE=" << gdbPath
      << "\n";

  auto source = NewSource(schematic::kClsidVxDataSourceKind7, "Plant", dir_.File("plant.sde"));
  ASSERT_EQ(S_OK, source->Open());
  ComPtr<IUnknown> connection;
  ASSERT_EQ(S_OK, source->Connection(connection.ReleaseAndGetAddressOf()));
  auto workspace = connection.As<IDataWorkspace>();
  ASSERT_TRUE(workspace);
  ComPtr<IPropertySet> properties;
  ASSERT_EQ(S_OK, workspace->ConnectionProperties(properties.ReleaseAndGetAddressOf()));
  // The first pair sets the type for the whole list, two C strings, hence the c_str call on the
  // path; gdbPath outlives the loop, so the pointer stays valid. What was written in the
  // connection file must come back as properties under the same keys.
  for (auto [key, expected] : {std::pair{"SERVER", "gis01"},
                               {"INSTANCE", "5151"},
                               {"USER", "editor"},
                               {"VERSION", "SDE.DEFAULT"},
                               {"DATABASE", gdbPath.c_str()}}) {
    com::Variant value;
    ASSERT_EQ(S_OK, properties->GetValue(key, &value)) << key;
    EXPECT_EQ(com::ToText(value), expected);
  }
  ComPtr<IEnumDataset> datasets;
  ASSERT_EQ(S_OK,
            workspace->Datasets(gdb::kDatasetFeatureDataset, datasets.ReleaseAndGetAddressOf()));
  ComPtr<IDataset> dataset;
  // Grid is the one feature dataset created, so the first item of the enumeration has to be it.
  ASSERT_EQ(S_OK, datasets->Next(dataset.ReleaseAndGetAddressOf()));
  com::Bstr name;
  dataset->Name(&name);
  EXPECT_EQ(Text(name), "Grid");

  // A workspace may be put instead; anything else is refused.
  auto put = NewSource(schematic::kClsidVxDataSourceKind6, "Put", "");
  // A data source is a COM object but not a workspace, so it is refused as an argument. The
  // refusal leaves the source usable: the next call puts a real workspace and Open then succeeds
  // on it.
  EXPECT_EQ(E_INVALIDARG, put->SetConnection(source.Get()));
  ASSERT_EQ(S_OK, put->SetConnection(workspace.Get()));
  EXPECT_EQ(S_OK, put->Open());
}

TEST_F(DataAccess, a_table_gives_a_cursor_without_parameters_selecting_every_record) {
  auto tables = source_.As<IVxDataSourceTables>();
  ComPtr<IVxFieldNameList> names;
  // Tables and views come in one list, sorted by name: "large" is the view, the other two are
  // tables.
  ASSERT_EQ(S_OK, tables->GetTableNames(VARIANT_FALSE, names.ReleaseAndGetAddressOf()));
  EXPECT_EQ(Names(names.Get()), (std::vector<std::string>{"large", "odd 'name", "parcels"}));
  // A geodatabase's own tables are listed only when asked.
  gdb::CreateWorkspace(dir_.File("plant.gpkg"));
  auto plant = NewSource(schematic::kClsidVxDataSourceKind6, "Plant", dir_.File("plant.gpkg"));
  for (VARIANT_BOOL system : {VARIANT_FALSE, VARIANT_TRUE}) {
    // ReleaseAndGetAddressOf drops the list held from the round before, so one pointer can serve
    // all calls without leaking.
    ASSERT_EQ(S_OK, plant.As<IVxDataSourceTables>()->GetTableNames(system,
                                                                   names.ReleaseAndGetAddressOf()));
    auto listed = Names(names.Get());
    // Counting instead of searching also catches a table listed twice. VARIANT_TRUE is -1, so the
    // flag is tested for not being zero and not compared with 1.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "gpkg_contents"), system ? 1 : 0);
  }

  // The second table is there for its name: its records can be read only if the generated SQL
  // quotes both the space and the single quote properly.
  for (auto [table, field, expected] :
       {std::tuple{"parcels", "owner", std::vector<std::string>{"O'Brien", "Miller", "Smith"}},
        {"odd 'name", "x", {"7"}}}) {
    SCOPED_TRACE(table);
    ComPtr<IVxQueryCursor> cursor;
    ASSERT_EQ(S_OK, tables->GetTable(table, cursor.ReleaseAndGetAddressOf()));
    ComPtr<IVxQueryParameters> parameters;
    ASSERT_EQ(S_OK, cursor->Parameters(parameters.ReleaseAndGetAddressOf()));
    // Starts at a value that cannot be right, so a Count that succeeds without writing its result
    // would not pass for 0.
    LONG count = -1;
    ASSERT_EQ(S_OK, parameters->Count(&count));
    EXPECT_EQ(count, 0);
    com::Bstr selectAll;
    // The generated text is run through a fresh cursor and not through the one it came from, so it
    // has to be complete by itself.
    ASSERT_EQ(S_OK, cursor.As<IVxQueryDefinition>()->SelectAllSql(&selectAll));
    auto all = Prepare(selectAll.str());
    ASSERT_EQ(S_OK, all->Execute());
    EXPECT_EQ(Column(all.Get(), field), expected);
  }
  // A stored query gives its own text.
  ComPtr<IVxQueryCursor> view;
  // For a view the definition's text is the SELECT written after AS, not a select over the view's
  // name. A name that is neither a table nor a view fails, as the last line checks.
  ASSERT_EQ(S_OK, tables->GetTable("large", view.ReleaseAndGetAddressOf()));
  com::Bstr sql;
  ASSERT_EQ(S_OK, view.As<IVxQueryDefinition>()->SqlText(&sql));
  EXPECT_EQ(Text(sql), "SELECT owner FROM parcels WHERE area > 90");
  EXPECT_TRUE(FAILED(tables->GetTable("nothing", view.ReleaseAndGetAddressOf())));
}

TEST_F(DataAccess, a_cursor_binds_its_values_and_filters) {
  // The part after # names the parameters in the order of the question marks, separated by commas.
  // A colon after a name declares it as not text, so "#who,limit:" gives a text parameter who and
  // a numeric parameter limit.
  auto cursor = Prepare("SELECT id, owner FROM parcels WHERE owner = ? OR area < ? #who,limit:");
  ComPtr<IVxQueryParameters> parameters;
  ASSERT_EQ(S_OK, cursor->Parameters(parameters.ReleaseAndGetAddressOf()));
  LONG count = 0;
  ASSERT_EQ(S_OK, parameters->Count(&count));
  ASSERT_EQ(count, 2);
  const struct {
    const char* name;
    bool isText;
  } declared[] = {{"who", true}, {"limit", false}};
  for (LONG i = 1; i <= 2; ++i) {
    ComPtr<IVxQueryParameter> parameter;
    ASSERT_EQ(S_OK, parameters->Item(i, parameter.ReleaseAndGetAddressOf()));
    com::Bstr name;
    VARIANT_BOOL isText = VARIANT_FALSE;
    parameter->Name(&name);
    parameter->IsText(&isText);
    // Parameters count from 1 and the array from 0, hence i - 1.
    EXPECT_EQ(Text(name), declared[i - 1].name);
    EXPECT_EQ(isText != VARIANT_FALSE, declared[i - 1].isText);
  }
  // A cursor that has not run yet stands before its first record; Execute moves it onto that
  // record, which the same question after the run confirms.
  VARIANT_BOOL beforeFirst = VARIANT_FALSE;
  ASSERT_EQ(S_OK, cursor->IsBeforeFirst(&beforeFirst));
  EXPECT_TRUE(beforeFirst);

  // The quote stays inside the value: never part of the text.
  ASSERT_EQ(S_OK, cursor->SetParameterValues(
                      Values({com::Variant("O'Brien"), com::Variant("90")}).Get()));
  ASSERT_EQ(S_OK, cursor->Execute());
  ASSERT_EQ(S_OK, cursor->IsBeforeFirst(&beforeFirst));
  EXPECT_FALSE(beforeFirst);
  // The field is asked for in capitals although the query spells it in small letters: field names
  // are matched without regard to case.
  EXPECT_EQ(Column(cursor.Get(), "OWNER"), (std::vector<std::string>{"O'Brien", "Miller"}));
  com::Variant none;
  // Column has left the cursor after the last record. Asking for a value there succeeds and gives
  // VT_NULL instead of an error.
  ASSERT_EQ(S_OK, cursor->Value("owner", &none));
  EXPECT_EQ(none.vt, VT_NULL);
  // Execute again stands on the first record.
  ASSERT_EQ(S_OK, cursor->Execute());
  // The parameter values were not set again, so the two records also show that a cursor keeps its
  // values from one Execute to the next.
  EXPECT_EQ(Column(cursor.Get(), "id"), (std::vector<std::string>{"1", "2"}));
  // The whole text is one value compared with owner. No owner equals it and no area is below 0, so
  // the result is empty and the cursor stands after its last record directly after Execute.
  ASSERT_EQ(S_OK, cursor->SetParameterValues(
                      Values({com::Variant("O'Brien' OR '1'='1"), com::Variant("0")}).Get()));
  ASSERT_EQ(S_OK, cursor->Execute());
  VARIANT_BOOL afterLast = VARIANT_FALSE;
  ASSERT_EQ(S_OK, cursor->IsAfterLast(&afterLast));
  EXPECT_TRUE(afterLast);
  ASSERT_EQ(S_OK, cursor->Close());
  // Closing a closed cursor succeeds as well, and the cursor is back before its first record, as
  // it was before it ran.
  EXPECT_EQ(S_OK, cursor->Close());
  ASSERT_EQ(S_OK, cursor->IsBeforeFirst(&beforeFirst));
  EXPECT_TRUE(beforeFirst);

  ComPtr<IVxFieldNameList> fields;
  // Field names and types belong to the definition and not to the run, so they can be read while
  // the cursor is closed.
  ASSERT_EQ(S_OK, cursor.As<IVxQueryDefinition>()->FieldNames(fields.ReleaseAndGetAddressOf()));
  EXPECT_EQ(Names(fields.Get()), (std::vector<std::string>{"id", "owner"}));
  ComPtr<IVxValueList> types;
  ASSERT_EQ(S_OK, cursor.As<IVxQueryDefinition>()->FieldTypes(types.ReleaseAndGetAddressOf()));
  com::Variant type;
  // The list counts from 1, so item 2 is the type of owner, the second selected field.
  ASSERT_EQ(S_OK, types->Item(2, &type));
  EXPECT_EQ(com::ToInt32(type), 4);  // String
}

TEST_F(DataAccess, a_text_against_a_numeric_column_fails_when_the_cursor_runs) {
  // No parameter is declared after #, so the value goes in as the text it is. Setting it succeeds;
  // the mismatch with the numeric column comes out in Execute.
  auto cursor = Prepare("SELECT owner FROM parcels WHERE area > ?");
  ASSERT_EQ(S_OK, cursor->SetParameterValues(Values({com::Variant("large")}).Get()));
  EXPECT_EQ(gdb::kTypeMismatch, cursor->Execute());
  // A parameter that is not text reads its value as a number, or fails naming it.
  auto definition = cursor.As<IVxQueryDefinition>();
  // Replaces the text of the same cursor, so values set from here on follow the new declaration,
  // in which size is not text.
  ASSERT_EQ(S_OK, definition->SetSql("SELECT owner FROM parcels WHERE area > ? #size:", nullptr));
  // Read as the number 100, the value lets through 120.5 and holds back 95.25 and 80.0, which
  // leaves O'Brien.
  ASSERT_EQ(S_OK, cursor->SetParameterValues(Values({com::Variant("100")}).Get()));
  ASSERT_EQ(S_OK, cursor->Execute());
  EXPECT_EQ(Column(cursor.Get(), "owner"), (std::vector<std::string>{"O'Brien"}));
  ASSERT_EQ(S_OK, cursor->SetParameterValues(Values({com::Variant("big")}).Get()));
  EXPECT_EQ(gdb::kTypeMismatch, cursor->Execute());
}

TEST_F(DataAccess, only_row_returning_selects_are_prepared) {
  ComPtr<IVxQueryCursor> cursor;
  // Three ways to be refused: a statement that changes data, a select with a second statement
  // behind it, and text that is not SQL.
  for (const char* sql : {"DELETE FROM parcels", "SELECT 1; DROP TABLE parcels", "nonsense"}) {
    SCOPED_TRACE(sql);
    EXPECT_TRUE(FAILED(source_->PrepareQuery(sql, cursor.ReleaseAndGetAddressOf())));
  }
  auto kept = Prepare("SELECT owner FROM parcels");
  EXPECT_TRUE(
      FAILED(kept.As<IVxQueryDefinition>()->SetSql("UPDATE parcels SET area = 0", nullptr)));
  ASSERT_EQ(S_OK, kept->Execute());
  // Three owners show two things at once: the refused SetSql left the cursor's earlier text in
  // force, and neither the DELETE nor the DROP above touched the table.
  EXPECT_EQ(Column(kept.Get(), "owner").size(), 3u);
}

TEST_F(DataAccess, data_source_names_are_refused_when_empty_or_held_by_another) {
  ComPtr<IVxProject> project;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
  auto edit = project.As<IVxProjectEdit>();
  ASSERT_EQ(S_OK, edit->NewProject());
  auto roads = NewSource(schematic::kClsidVxDataSourceKind1, "Roads", mdb_);
  auto rivers = NewSource(schematic::kClsidVxDataSourceKind1, "Rivers", mdb_);
  ASSERT_EQ(S_OK, edit->AddDataSource(roads.Get()));
  ASSERT_EQ(S_OK, edit->AddDataSource(rivers.Get()));
  // The project compares names without regard to case, so ROADS collides with Roads. The check
  // works on the source itself because both sources were added to the project before.
  EXPECT_EQ(schematic::kVxNameRefused, rivers->SetName("ROADS"));
  EXPECT_EQ(schematic::kVxNameRefused, rivers->SetName(""));
  EXPECT_EQ(S_OK, rivers->SetName("RIVERS"));  // letter case only

  ComPtr<IVxElementType> pipe;
  ASSERT_EQ(S_OK, edit->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_FALSE,
                                          pipe.ReleaseAndGetAddressOf()));
  // The element type and, further down, the query attribute both refer to roads, so the
  // replacement has to redirect two different holders.
  ASSERT_EQ(S_OK, pipe->SetDataSource(roads.Get()));
  ComPtr<IVxAttribute> query;
  ASSERT_EQ(S_OK, pipe->CreateAttribute("Length", 5, query.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, query.As<IVxQueryAttribute>()->SetDataSource(roads.Get()));

  // A replacement may keep the replaced one's name in any letter case, not take another's.
  auto taken = NewSource(schematic::kClsidVxDataSourceKind6, "Rivers", mdb_);
  // The name Rivers belongs to a source that would stay in the project, so this is a name refusal.
  // The next attempt fails differently: rivers is itself a member of the project already and is
  // rejected as an argument.
  EXPECT_EQ(schematic::kVxNameRefused, edit->ReplaceDataSource(roads.Get(), taken.Get()));
  EXPECT_EQ(E_INVALIDARG, edit->ReplaceDataSource(roads.Get(), rivers.Get()));
  auto replacement = NewSource(schematic::kClsidVxDataSourceKind3, "roads", mdb_);
  ASSERT_EQ(S_OK, edit->ReplaceDataSource(roads.Get(), replacement.Get()));
  ComPtr<IVxDataSource> found;
  ASSERT_EQ(S_OK, pipe->DataSource(found.ReleaseAndGetAddressOf()));
  // Compares addresses, so the type must hold the replacement object itself and not a copy of it.
  // The same goes for the attribute.
  EXPECT_EQ(found.Get(), replacement.Get());
  ASSERT_EQ(S_OK, query.As<IVxQueryAttribute>()->DataSource(found.ReleaseAndGetAddressOf()));
  EXPECT_EQ(found.Get(), replacement.Get());
  // The new one is the project's now: its renames are checked against the others.
  EXPECT_EQ(schematic::kVxNameRefused, replacement->SetName("rivers"));
  ASSERT_EQ(S_OK, project->Close());
}

TEST_F(DataAccess, a_saved_dataset_keeps_the_kinds_and_holds_no_password) {
  auto workspace = gdb::CreateWorkspace(dir_.File("plant.gpkg"));
  auto dataset = schematic::CreateDataset(workspace.Get(), "Plant");
  ComPtr<IVxDatasetConverter> converter;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
  ComPtr<IVxProject> project;
  ASSERT_EQ(S_OK, converter->ConvertToProject(dataset.Get(), project.ReleaseAndGetAddressOf()));

  // The two passwords enter by different routes: one inside a connection object put on the source,
  // the other as part of a plain connection text. Both routes have to end in the same filtered
  // text when the project is saved.
  auto ado = gdb::NewAdoConnection();
  ASSERT_EQ(S_OK, ado->SetConnectionString(com::Bstr("Provider=SQLite;Data Source=" + mdb_ +
                                                     ";User ID=admin;Password=s3cret;Mode=Read")));
  auto link = NewSource(schematic::kClsidVxDataSourceKind3, "Link", "Link");
  ASSERT_EQ(S_OK, link->SetConnection(ado.Get()));
  ASSERT_EQ(S_OK, link->Open());
  auto file = NewSource(schematic::kClsidVxDataSourceKind2, "Dsn", "Parcels;PWD=other");
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->AddDataSource(link.Get()));
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->AddDataSource(file.Get()));
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->Save("", ""));
  // The project must be closed before the dataset is converted again. An open project would be
  // handed back as it is, and the checks below would see the live sources instead of the stored
  // ones.
  ASSERT_EQ(S_OK, project->Close());

  // Nothing stored holds either password.
  auto db = gdb::ConnectionOf(workspace.Get());
  auto rows = db->Prepare("SELECT value FROM VX_VALUES");
  while (rows.Step()) {
    auto bytes = rows.Blob(0);
    // The string is built from a pair of iterators, so zero bytes inside the value do not end the
    // search early.
    std::string raw(bytes.begin(), bytes.end());
    EXPECT_EQ(raw.find("s3cret"), std::string::npos);
    EXPECT_EQ(raw.find("other"), std::string::npos);
  }

  ASSERT_EQ(S_OK, converter->ConvertToProject(dataset.Get(), project.ReleaseAndGetAddressOf()));
  ComPtr<IVxDataSource> reopened;
  ASSERT_EQ(S_OK, project->GetDataSource("Link", reopened.ReleaseAndGetAddressOf()));
  com::Bstr kindName, expected;
  ASSERT_EQ(S_OK, reopened->KindName(&kindName));
  // The source object outlives its project's Close, so its kind name can still serve as the
  // expected value.
  ASSERT_EQ(S_OK, link->KindName(&expected));
  EXPECT_EQ(Text(kindName), Text(expected));
  // The connection text kept without the password still reaches the file.
  EXPECT_EQ(S_OK, reopened->Open());
  ASSERT_EQ(S_OK, project->GetDataSource("Dsn", reopened.ReleaseAndGetAddressOf()));
  com::Bstr connection;
  ASSERT_EQ(S_OK, reopened->ConnectionString(&connection));
  // The password entry goes and the separator before it stays: "Parcels;PWD=other" is stored as
  // "Parcels;".
  EXPECT_EQ(Text(connection), "Parcels;");
  ASSERT_EQ(S_OK, project->Close());
}

TEST(ConnectionTextWithoutPassword, drops_password_entries_only) {
  // Entries end at a semicolon or a line break, and a dropped entry takes the separator behind it
  // along. In the middle this joins its neighbours cleanly; at the end the semicolon before it
  // remains, as in "Provider=X;". A key that ends in the word Password counts too, while Passwords
  // is a different key and is kept.
  const struct {
    const char* text;
    const char* stored;
  } cases[] = {
      {"/data/plant.gpkg", "/data/plant.gpkg"},
      {"Provider=X;Password=a;User ID=u", "Provider=X;User ID=u"},
      {"Provider=X;Jet OLEDB:Database Password=a", "Provider=X;"},
      {"SERVER=s\nPWD=p\nUSER=u\n", "SERVER=s\nUSER=u\n"},
      {"Data Source=/data/a=b.mdb;Passwords=none", "Data Source=/data/a=b.mdb;Passwords=none"},
  };
  for (const auto& c : cases) EXPECT_EQ(gdb::ConnectionTextWithoutPassword(c.text), c.stored);
}

}  // namespace
