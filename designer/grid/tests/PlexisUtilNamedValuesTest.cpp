/*
 * Checks PlexisUtil's typed access to the named values that object types keep under string keys,
 * and what each getter answers when the object is null, the value is absent or it has the wrong
 * type. Store writes raw values under a key, so a test can also put in something a setter would
 * not take. The first fixture needs just a new project with one diagram type and one element type.
 * The second adds a geodatabase file, because GetObjectClass combines the stored class id with a
 * data source and opens the class they point to.
 */
#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "gdb/Classes.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "grid/PlexisUtil.h"
#include "schematic/Classes.h"
#include "schematic/UserDataKey.h"
#include "win/testing/ScopedTempDir.h"

namespace designer {
namespace {

// Creates an object by class id. A failure is recorded without ending the test, since a function
// with a result cannot use ASSERT.
template <class I>
com::ComPtr<I> Create(const CLSID& clsid) {
  com::ComPtr<I> made;
  EXPECT_EQ(com::CreateObject(clsid, &made), S_OK);
  return made;
}

class PlexisUtilNamedValuesTest : public ::testing::Test {
 protected:
  // NewProject comes before the types because they are created inside the project. If an ASSERT
  // fails here, gtest skips the test body.
  void SetUp() override {
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxProject, &project_), S_OK);
    auto edit = project_.As<IVxProjectEdit>();
    ASSERT_EQ(edit->NewProject(), S_OK);
    ASSERT_EQ(edit->CreateDiagramType("Feeders", nullptr, diagramType_.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(edit->CreateElementType("Station", kVxNode, nullptr, VARIANT_FALSE,
                                      elementType_.ReleaseAndGetAddressOf()),
              S_OK);
  }
  // Injected failures are cleared before Close, so they cannot affect the closing or reach the
  // next test.
  void TearDown() override {
    com::testing::ClearFailures();
    project_->Close();
  }

  // Takes IUnknown so that both kinds of type can be passed, then queries for the named values
  // interface. A failed ASSERT ends this helper, not the test that called it.
  void Store(IUnknown* objectType, const char* name, const com::Variant& value) {
    auto values = com::ComPtr<IUnknown>(objectType).As<IVxUserDataValues>();
    ASSERT_TRUE(values);
    ASSERT_EQ(values->SetValue(schematic::UserDataKey(name).Get(), value), S_OK);
  }

  com::ComPtr<IVxProject> project_;
  com::ComPtr<IVxDiagramType> diagramType_;
  com::ComPtr<IVxElementType> elementType_;
};

// Two answers must stay apart: -1 means the value could not be read, because of a null object, an
// object without named values or a failing call, and 0 means it was read but nothing is stored.
TEST_F(PlexisUtilNamedValuesTest, object_class_id_is_minus_one_on_a_failed_read_and_0_when_empty) {
  EXPECT_EQ(PlexisUtil::GetObjectClassID(nullptr), -1);
  EXPECT_EQ(PlexisUtil::GetObjectClassID(project_.Get()), -1);  // keeps no named values
  EXPECT_EQ(PlexisUtil::GetObjectClassID(elementType_.Get()), 0);
  // The key is written in lower case and still found by the getter, so key names are matched
  // without regard to case.
  Store(elementType_.Get(), "_objectclassid", com::Variant(int32_t{12}));
  EXPECT_EQ(PlexisUtil::GetObjectClassID(elementType_.Get()), 12);
  // The 12 is still stored, but a failing read must give -1, neither the earlier value nor the 0
  // of an empty one.
  com::testing::FailCall("IVxUserDataValues.GetValue", E_FAIL, 1, -1, "cannot read");
  EXPECT_EQ(PlexisUtil::GetObjectClassID(elementType_.Get()), -1);
}

// Both pairs of accessors follow the same rules and run through one table. The getter returns null
// unless an identifier is stored and has a value, so a caller can treat a non-null result as
// usable.
TEST_F(PlexisUtilNamedValuesTest, class_identifiers_are_stored_objects_holding_a_value) {
  using Getter = com::ComPtr<IClassIdentifier> (*)(IUnknown*);
  using Setter = void (*)(IUnknown*, IClassIdentifier*);
  const struct {
    const char* name;
    Getter get;
    Setter set;
  } accessors[] = {
      {"_BuilderCLSID", PlexisUtil::GetBuilderCLSID, PlexisUtil::SetBuilderCLSID},
      {"_AlgorithmCLSID", PlexisUtil::GetAlgorithmCLSID, PlexisUtil::SetAlgorithmCLSID},
  };
  for (const auto& a : accessors) {
    SCOPED_TRACE(a.name);
    EXPECT_FALSE(a.get(nullptr));
    EXPECT_FALSE(a.get(diagramType_.Get()));
    auto clsid = Create<IClassIdentifier>(com::ClassIdentifier::kClsid);
    a.set(diagramType_.Get(), clsid.Get());
    EXPECT_FALSE(a.get(diagramType_.Get()));  // no value in it yet
    // The value is set after the identifier was stored, and the getter then finds it: the stored
    // value refers to the same object and is not a snapshot of it.
    ASSERT_EQ(clsid->SetValue(com::Variant("{8ED485A9-8E59-4F29-AE6C-8F4116B4534A}")), S_OK);
    EXPECT_EQ(a.get(diagramType_.Get()).Get(), clsid.Get());
    // Setting on a null object must be harmless.
    a.set(nullptr, clsid.Get());
    a.set(diagramType_.Get(), nullptr);  // stored as given
    EXPECT_FALSE(a.get(diagramType_.Get()));
  }
  com::Variant stored;
  auto values = diagramType_.As<IVxUserDataValues>();
  PlexisUtil::SetBuilderCLSID(diagramType_.Get(),
                              Create<IClassIdentifier>(com::ClassIdentifier::kClsid).Get());
  // Reads the raw variant because the getter would answer null for an identifier without a value.
  // It also shows that the identifier is stored as a dispatch pointer.
  ASSERT_EQ(values->GetValue(schematic::UserDataKey("_BuilderCLSID").Get(), &stored), S_OK);
  EXPECT_EQ(stored.vt, VT_DISPATCH);
}

// Unlike the class id getters, these do not answer null when nothing is stored: they hand out a
// new empty set, even for a null object. A caller that wants its changes kept has to pass the set
// to the setter.
TEST_F(PlexisUtilNamedValuesTest, property_sets_are_fresh_and_unstored_until_one_is_stored) {
  using Getter = com::ComPtr<IPropertySet> (*)(IUnknown*);
  using Setter = void (*)(IUnknown*, IPropertySet*);
  const struct {
    const char* name;
    Getter get;
    Setter set;
  } accessors[] = {
      {"_BuilderPropertySet", PlexisUtil::GetBuilderPropertySet, PlexisUtil::SetBuilderPropertySet},
      {"_AlgorithmPropertySet", PlexisUtil::GetAlgorithmPropertySet,
       PlexisUtil::SetAlgorithmPropertySet},
  };
  for (const auto& a : accessors) {
    SCOPED_TRACE(a.name);
    auto first = a.get(diagramType_.Get());
    auto second = a.get(diagramType_.Get());
    ASSERT_TRUE(first && second);
    // Two different objects show that the first read did not store the set it returned. Entries
    // put into such a set would be lost with it.
    EXPECT_NE(first.Get(), second.Get());
    LONG count = -1;
    first->Count(&count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(a.get(nullptr));
    a.set(diagramType_.Get(), second.Get());
    // Set after storing, so it changes the stored object itself. The two reads that follow must
    // both give that object, which shows that reading does not replace it.
    ASSERT_EQ(second->SetValue("Enabled", com::Variant(int16_t{1})), S_OK);
    EXPECT_EQ(a.get(diagramType_.Get()).Get(), second.Get());
    EXPECT_EQ(a.get(diagramType_.Get()).Get(), second.Get());
  }
  com::Variant stored;
  ASSERT_EQ(diagramType_.As<IVxUserDataValues>()->GetValue(
                schematic::UserDataKey("_BuilderPropertySet").Get(), &stored),
            S_OK);
  // Property sets are stored as plain VT_UNKNOWN, whereas the class identifiers above use
  // VT_DISPATCH.
  EXPECT_EQ(stored.vt, VT_UNKNOWN);
}

// The order of choice is the stored "_ObjectClassDS" first, then the data source set on the object
// type, then null. With own set and other stored, the answer is other.
TEST_F(PlexisUtilNamedValuesTest, the_data_source_falls_back_to_the_object_types_own) {
  com::ComPtr<IVxDataSource> own, other;
  auto edit = project_.As<IVxProjectEdit>();
  ASSERT_EQ(edit->CreateDataSource("Own", own.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(edit->CreateDataSource("Other", other.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(PlexisUtil::GetObjectClassDS(elementType_.Get()));
  ASSERT_EQ(elementType_->SetDataSource(own.Get()), S_OK);
  EXPECT_EQ(PlexisUtil::GetObjectClassDS(elementType_.Get()).Get(), own.Get());
  // A stored value of the wrong type counts as absent, so the type's own data source is still
  // returned.
  Store(elementType_.Get(), "_ObjectClassDS", com::Variant("not a data source"));
  EXPECT_EQ(PlexisUtil::GetObjectClassDS(elementType_.Get()).Get(), own.Get());
  Store(elementType_.Get(), "_ObjectClassDS", com::Variant(other));
  EXPECT_EQ(PlexisUtil::GetObjectClassDS(elementType_.Get()).Get(), other.Get());
  EXPECT_FALSE(PlexisUtil::GetObjectClassDS(project_.Get()));
  EXPECT_FALSE(PlexisUtil::GetObjectClassDS(nullptr));
}

// Covers the empty answers: nothing stored, a null object, and a stored object of another kind,
// which must be turned down and not returned as a diagram class.
TEST_F(PlexisUtilNamedValuesTest, the_diagram_class_is_read_only_where_the_model_put_one) {
  EXPECT_FALSE(PlexisUtil::GetDiagramClass(diagramType_.Get()));
  EXPECT_FALSE(PlexisUtil::GetDiagramClass(nullptr));
  Store(diagramType_.Get(), "_DiagramClass", com::Variant(diagramType_));  // no diagram class
  EXPECT_FALSE(PlexisUtil::GetDiagramClass(diagramType_.Get()));
}

// Adds a geodatabase with one class in each place a look-up could meet it: the table "Notes", the
// stand-alone feature class "Stations", and "Pipes" inside the feature dataset "Grid".
class GetObjectClassTest : public PlexisUtilNamedValuesTest {
 protected:
  void SetUp() override {
    PlexisUtilNamedValuesTest::SetUp();
    workspace_ = gdb::CreateWorkspace(dir_.File("network.gpkg"));
    auto features = workspace_.As<IFeatureWorkspace>();
    com::ComPtr<ITable> table;
    // The tests use the ids 1, 2 and 3 that follow from the order of creation here. Creating
    // something ahead of these, or swapping them, shifts the ids and breaks the expectations.
    ASSERT_EQ(features->CreateTable("Notes", Fields(false).Get(), nullptr, nullptr, "",
                                    table.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IFeatureClass> loose, member;
    ASSERT_EQ(features->CreateFeatureClass("Stations", Fields(true).Get(), nullptr, nullptr, 1,
                                           "SHAPE", "", loose.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IFeatureDataset> dataset;
    ASSERT_EQ(features->CreateFeatureDataset("Grid", nullptr, dataset.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(dataset->CreateFeatureClass("Pipes", Fields(true).Get(), nullptr, nullptr, 1, "SHAPE",
                                          "", member.ReleaseAndGetAddressOf()),
              S_OK);
    // Prepared but not attached to any type, so each test chooses whether it becomes the type's
    // own data source or the stored one.
    dataSource_ = GeodatabaseSource(dir_.File("network.gpkg"));
  }

  // Builds a field set with a single field. With a shape, the field must be called "SHAPE", the
  // name the CreateFeatureClass calls in SetUp pass for their geometry field.
  static com::ComPtr<IFields> Fields(bool withShape) {
    auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
    auto field = Create<IFieldEdit>(gdb::kClsidField);
    if (withShape) {
      field->SetName("SHAPE");
      field->SetType(gdb::kFieldGeometry);
      auto definition = Create<IGeometryDefEdit>(gdb::kClsidGeometryDef);
      definition->SetGeometryType(geometry::kGeometryPoint);
      field->SetGeometryDef(definition.As<IGeometryDef>().Get());
    } else {
      field->SetName("LABEL");
    }
    fields->AddField(field.As<IField>().Get());
    return fields.As<IFields>();
  }

  // A data source of the model's file geodatabase kind.
  static com::ComPtr<IVxDataSource> GeodatabaseSource(const std::string& path) {
    // Created directly by class id, not through the project, so that the kind can be chosen. The
    // path is only recorded here and the file need not exist, which the test with "missing.gpkg"
    // makes use of.
    auto source = Create<IVxDataSource>(schematic::kClsidVxDataSourceKind6);
    EXPECT_EQ(source->SetName("Network"), S_OK);
    EXPECT_EQ(source->SetConnectionString(path), S_OK);
    return source;
  }

  // The name is read through the dataset interface of the same object, which is reached by way of
  // IUnknown.
  std::string ClassName(IObjectClassInfo* found) {
    com::Bstr name;
    com::ComPtr<IUnknown>(found).As<IDataset>()->Name(&name);
    return name.str();
  }

  // Declared ahead of workspace_ because members are destroyed in reverse order: the workspace
  // pointer is released before the directory object goes away.
  win::testing::ScopedTempDir dir_;
  com::ComPtr<IDataWorkspace> workspace_;
  com::ComPtr<IVxDataSource> dataSource_;
};

TEST_F(GetObjectClassTest, feature_datasets_first_then_feature_classes_and_never_a_table) {
  // Ids in creation order: Notes 1, Stations 2, Pipes 3.
  ASSERT_EQ(elementType_->SetDataSource(dataSource_.Get()), S_OK);
  // Id 1 exists but belongs to a table, so it gives no class, just like 4 and 0, which match
  // nothing. Id 2 is found among the stand-alone feature classes and id 3 inside the dataset.
  const struct {
    int32_t id;
    const char* found;  // null: none
  } cases[] = {{1, nullptr}, {2, "Stations"}, {3, "Pipes"}, {4, nullptr}, {0, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Store(elementType_.Get(), "_ObjectClassID", com::Variant(c.id));
    auto found = PlexisUtil::GetObjectClass(elementType_.Get());
    ASSERT_EQ(static_cast<bool>(found), c.found != nullptr);
    if (found) {
      EXPECT_EQ(ClassName(found.Get()), c.found);
      int32_t id = 0;
      // The id is asked of the returned class itself, confirming that the match was made on the id
      // and not by position.
      found->ObjectClassID(&id);
      EXPECT_EQ(id, c.id);
    }
  }
}

// The id stays at 3, "Pipes", throughout while the data source changes: an unconnected one gives
// nothing, the stored geodatabase gives the class, and an unreachable file gives nothing again.
TEST_F(GetObjectClassTest, the_stored_data_source_names_the_workspace) {
  com::ComPtr<IVxDataSource> unconnected;
  ASSERT_EQ(project_.As<IVxProjectEdit>()->CreateDataSource("Plain",
                                                            unconnected.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(elementType_->SetDataSource(unconnected.Get()), S_OK);
  Store(elementType_.Get(), "_ObjectClassID", com::Variant(int32_t{3}));
  EXPECT_FALSE(PlexisUtil::GetObjectClass(elementType_.Get()));

  // The type's own data source is still the unconnected one, so a class can be found here only if
  // the stored data source takes precedence.
  Store(elementType_.Get(), "_ObjectClassDS", com::Variant(dataSource_));
  EXPECT_TRUE(PlexisUtil::GetObjectClass(elementType_.Get()));

  // A geodatabase that cannot be reached offers no class.
  Store(elementType_.Get(), "_ObjectClassDS",
        com::Variant(GeodatabaseSource(dir_.File("missing.gpkg"))));
  EXPECT_FALSE(PlexisUtil::GetObjectClass(elementType_.Get()));
  EXPECT_FALSE(PlexisUtil::GetObjectClass(project_.Get()));
  EXPECT_FALSE(PlexisUtil::GetObjectClass(nullptr));
}

}  // namespace
}  // namespace designer
