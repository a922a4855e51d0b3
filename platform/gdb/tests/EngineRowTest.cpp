// A third engine is one row of the engine list: a fake engine, reached by texts of its own
// ("fake:" and a file's path) and added here alone, opens, lists and names its geodatabases as
// the two engines do.
#include "gdb/Engines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/ComError.h"
#include "com/testing/CreateForTest.h"
#include "database/DatabaseBackend.h"
#include "gdb/Catalog.h"
#include "gdb/CatalogInterfaces.h"
#include "gdb/Classes.h"
#include "gdb/Database.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/ResultCodes.h"
#include "gdb/SchemaDialect.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "win/testing/ScopedTempDir.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceRegistry.h"

namespace {

using com::ComPtr;
using com::testing::Create;

// ClaimsFake tests for this prefix, FileOfFake cuts it off by its length, and FakeKey puts it back
// in front of the canonical path, so the three must agree on it.
constexpr std::string_view kFake = "fake:";

bool ClaimsFake(const std::string& text) {
  return text.starts_with(kFake);
}

// The file a fake text names; one naming none is refused, as a server's text without a HOST.
std::string FileOfFake(const std::string& text) {
  // For "fake:/tmp/a.gpkg" this leaves "/tmp/a.gpkg", and for "fake:" alone an empty string, which
  // is refused below. The text must already carry the prefix: nothing here checks it, and substr
  // throws std::out_of_range for a text shorter than five characters.
  std::string file = text.substr(kFake.size());
  if (file.empty()) throw com::ComError(E_INVALIDARG, "The fake text names no file", "Geodatabase");
  return file;
}

// The file name is worked out before the backend is opened, so a text naming no file throws
// without anything being opened or created.
std::shared_ptr<gdb::DatabaseBackend> OpenFake(const std::string& text, bool create) {
  return gdb::OpenSqliteBackend(FileOfFake(text), create);
}

// The path is made canonical after the prefix is taken off and the prefix is then put back, so the
// key of a fake text stays distinct from the bare path of the same file.
std::string FakeKey(const std::string& text) {
  return std::string(kFake) + gdb::CanonicalPath(FileOfFake(text));
}

com::ComPtr<gdb::Workspace> OpenFakeWorkspace(const std::string& text, bool create) {
  return gdb::WorkspaceOfFile(FileOfFake(text), create);
}

// The stem drops both folder and extension: "fake:/tmp/x/parcels.gpkg" becomes "fake parcels",
// which the catalog test expects as the geodatabase's name.
std::string FakeCatalogName(const std::string& text) {
  return "fake " + std::filesystem::path(FileOfFake(text)).stem().string();
}

std::vector<std::string> FakeNameParts(const std::string& text) {
  return {"fake", FileOfFake(text)};
}

// The tests compare the address of what EngineOf returns with this object, so the engine list has
// to refer to this very object and not to a copy. It has static storage and therefore outlives
// each fixture that adds it. The row says it names no file, although its text holds a path, so
// callers must go through its functions to reach that path.
constexpr gdb::Engine kFakeEngine{.claims = ClaimsFake,
                                  .namesFile = false,
                                  .openBackend = OpenFake,
                                  .dialect = gdb::GeoPackageDialect,
                                  .workspaceKind = gdb::kLocalDatabaseWorkspace,
                                  .keepsVersions = false,
                                  .key = FakeKey,
                                  .openWorkspace = OpenFakeWorkspace,
                                  .catalogName = FakeCatalogName,
                                  .nameParts = FakeNameParts};

using NameAndCategory = std::pair<std::string, std::string>;

NameAndCategory NamedAs(ICatalogObject* object) {
  com::Bstr name, category;
  object->Name(&name);
  object->Category(&category);
  return {name.str(), category.str()};
}

class EngineRowTest : public ::testing::Test {
 protected:
  // This runs before each test, so in one process the row is added repeatedly. The folder is new
  // for each fixture, which keeps the geodatabase of one test out of the next.
  void SetUp() override {
    gdb::AddEngine(kFakeEngine);
    fake_ = std::string(kFake) + dir_.Path() + "/parcels.gpkg";
  }

  // A new geodatabase of the fake engine, holding a table "Owners".
  ComPtr<IDataWorkspace> CreateWithTable() {
    ComPtr<IDataWorkspace> workspace = gdb::CreateWorkspace(fake_);
    auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
    auto name = Create<IFieldEdit>(gdb::kClsidField);
    name->SetName("NAME");
    fields->AddField(name.As<IField>().Get());
    ComPtr<ITable> table;
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function that returns one. The workspace is returned even when the table could not be
    // made.
    EXPECT_EQ(workspace.As<IFeatureWorkspace>()->CreateTable("Owners", fields.As<IFields>().Get(),
                                                             nullptr, nullptr, "",
                                                             table.ReleaseAndGetAddressOf()),
              S_OK);
    return workspace;
  }

  win::testing::ScopedTempDir dir_;
  std::string fake_;  // the fake engine's text of a geodatabase in the folder
};

TEST_F(EngineRowTest, the_engine_list_gives_a_text_to_the_row_that_claims_it) {
  EXPECT_EQ(&gdb::EngineOf(fake_), &kFakeEngine);
  EXPECT_FALSE(gdb::EngineOf("HOST=db;DATABASE=gis").namesFile);
  EXPECT_TRUE(gdb::EngineOf(dir_.Path() + "/parcels.gpkg").namesFile);
  gdb::AddEngine(kFakeEngine);  // listed once, however often added
  EXPECT_EQ(&gdb::EngineOf(fake_), &kFakeEngine);
  EXPECT_EQ(gdb::GeodatabaseOf(fake_).text, fake_);
  EXPECT_EQ(gdb::EngineOf(fake_).nameParts(fake_),
            (std::vector<std::string>{"fake", dir_.Path() + "/parcels.gpkg"}));
}

TEST_F(EngineRowTest, a_geodatabase_of_the_engine_opens_once_for_every_opener) {
  // Holding this pointer keeps the workspace alive through the test, so the equal addresses below
  // mean one shared object and not a new one that happens to lie where a released one was.
  ComPtr<IDataWorkspace> made = CreateWithTable();
  EXPECT_EQ(gdb::OpenWorkspace(fake_).Get(), made.Get());
  EXPECT_EQ(gdb::OpenWorkspace({{"DATABASE", com::Variant(fake_)}}).Get(), made.Get());
  const std::shared_ptr<gdb::Database> db = gdb::Database::Open(fake_, false);
  EXPECT_EQ(&gdb::EngineOf(*db), &kFakeEngine);
  auto factory = Create<IWorkspaceFactory>(gdb::kClsidWorkspaceFactory);
  VARIANT_BOOL isWorkspace = VARIANT_FALSE;
  ASSERT_EQ(factory->IsWorkspace(com::Bstr(fake_), &isWorkspace), S_OK);
  EXPECT_EQ(isWorkspace, VARIANT_TRUE);
}

TEST_F(EngineRowTest, the_catalog_lists_and_names_a_geodatabase_of_the_engine) {
  ComPtr<IDataWorkspace> made = CreateWithTable();
  EXPECT_EQ(gdb::ListCatalogDatasets(fake_),
            (std::vector<gdb::CatalogDataset>{{gdb::kCategoryTable, "Owners"}}));
  auto geodatabase = gdb::ResolveCatalogPath(fake_);
  ASSERT_EQ(geodatabase.size(), 1u);
  EXPECT_EQ(NamedAs(geodatabase[0].Get()),
            (NameAndCategory{"fake parcels", gdb::kCategoryGeodatabase}));
  // The table is asked for as "owners" and answers as "Owners": the lookup ignores case, while the
  // name shown is the one given at creation.
  auto table = gdb::ResolveCatalogPath(gdb::JoinCatalogPath(fake_, "owners"));
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(NamedAs(table[0].Get()), (NameAndCategory{"Owners", gdb::kCategoryTable}));
  ComPtr<IName> name;
  // The name object taken from the catalog entry must be able to open the table by itself, without
  // the workspace being handed to it.
  ASSERT_EQ(table[0].As<ICatalogObjectName>()->InternalObjectName(name.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<IUnknown> opened;
  ASSERT_EQ(name->Open(opened.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(opened.As<ITable>());
}

TEST_F(EngineRowTest, a_text_naming_its_geodatabase_wrongly_is_refused_and_resolves_to_nothing) {
  // The bare prefix is still claimed by the fake engine, so the refusal comes from FileOfFake.
  // Opening passes that error on, whereas resolving a catalog path turns it into an empty result.
  const std::string wrong(kFake);
  EXPECT_THROW(gdb::GeodatabaseOf(wrong), com::ComError);
  EXPECT_THROW(gdb::OpenWorkspace(wrong), com::ComError);
  EXPECT_TRUE(gdb::ResolveCatalogPath(wrong).empty());
  // A missing geodatabase of the engine is said to be missing by opening it.
  EXPECT_TRUE(gdb::ResolveCatalogPath(fake_).empty());
  EXPECT_NE(gdb::UnresolvedCatalogPathReason(fake_).find("does not exist"), std::string::npos);
}

}  // namespace
