// Data bindings of diagram and element types.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"
#include "grid/ControlManager.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBindings.h"
#include "schematic/Classes.h"
#include "schematic/UserDataKey.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/Node.h"

namespace designer {
namespace {

// Checks how PlexisUtil binds diagram types to their tables, reports the fields that a type or
// attribute refers to, and finds the name of the class behind an element type. BindingsTest
// supplies a project, a dataset manager and small readers; its tests build objects, call
// PlexisUtil on them and read the outcome back through the COM interfaces. ObjectClassNameTest
// adds NamesWorkspace, an in-memory workspace reached through a data source's connection, which
// serves dataset names from a map and logs each listing request. The base SetUp has to run first
// in each fixture, since the project and the type helpers come from it.
constexpr const char* kNetworkDatasetBuilder = "{1B9FA801-24FF-42D7-9F9E-44E9E4648EA9}";
constexpr const char* kGeometricNetworkBuilder = "{8ED485A9-8E59-4F29-AE6C-8F4116B4534A}";

// Keeps the names in the order given, because the expected texts such as "A,B" depend on it. The
// function returns a value, so only EXPECT works here; ASSERT needs a void function.
com::ComPtr<IVxFieldNameList> FieldList(const std::vector<std::string>& names) {
  com::ComPtr<IVxFieldNameList> list;
  EXPECT_EQ(com::CreateObject(schematic::kClsidVxFieldNameList, &list), S_OK);
  for (const std::string& name : names) {
    com::ComPtr<IVxFieldName> field;
    EXPECT_EQ(com::CreateObject(schematic::kClsidVxFieldName, &field), S_OK);
    field->SetName(name);
    list->Add(field.Get());
  }
  return list;
}

class BindingsTest : public testing::ProjectEditorTest {
 protected:
  void SetUp() override {
    ProjectEditorTest::SetUp();
    // The 12 given here reappears in the expected table names: the type Feeders is read from
    // SCH12D_Feeders.
    Start::Program().g_oSchematicObjectMgr =
        std::make_shared<testing::EditorDatasetManager>("Network", 12);
  }
  void TearDown() override {
    // Failures are cleared before the base teardown, so that one left armed by a test cannot
    // strike the COM calls made while closing the project.
    com::testing::ClearFailures();
    ProjectEditorTest::TearDown();
  }

  std::string Query(IVxObjectType* type) {
    com::Bstr text;
    EXPECT_EQ(type->Query(&text), S_OK);
    return text.str();
  }
  // The pointer stays empty if the type has no such attribute. GetReferencedFields answers null
  // with an empty text, so in these tests a missing attribute appears as a text mismatch rather
  // than a crash.
  com::ComPtr<IVxAttribute> Find(IVxObjectType* type, const char* name) {
    com::ComPtr<IVxAttribute> found;
    type->FindAttribute(name, found.ReleaseAndGetAddressOf());
    return found;
  }
  // Turns the builder's class id into text so that it compares directly with the constants above.
  // A type without a builder leaves the variant empty.
  std::string Builder(IUnknown* type) {
    auto clsid = PlexisUtil::GetBuilderCLSID(type);
    com::Variant text;
    if (clsid) clsid->Value(&text);
    return com::ToText(text);
  }
};

// The third argument picks the builder: true gives the network dataset one, false the geometric
// network one. The second call, on the same type, proves that a builder already set is replaced.
TEST_F(BindingsTest, setup_binds_the_diagram_type_to_its_diagram_table) {
  com::ComPtr<IVxDataSource> current;
  ASSERT_EQ(edit_->CreateDataSource("CURRENTDS", current.ReleaseAndGetAddressOf()), S_OK);
  auto feeders = DiagramType("Feeders");
  // Gives the type a query beforehand, to prove that setup overwrites it.
  ASSERT_EQ(feeders->SetQuery("SELECT 1"), S_OK);
  Loaded();

  PlexisUtil::SetupDiagramTypeQuery(feeders.Get(), *Editor().CtrlManager(), true, false);
  EXPECT_EQ(Builder(feeders.Get()), kNetworkDatasetBuilder);
  EXPECT_EQ(Query(feeders.Get()), "SELECT * FROM SCH12D_Feeders");
  EXPECT_EQ(PlexisUtil::GetReferencedFields(feeders.Get()), "NAME");
  com::ComPtr<IVxDataSource> bound;
  feeders->DataSource(bound.ReleaseAndGetAddressOf());
  // COM identity is compared instead of raw pointers, because one object may expose a different
  // address for each interface.
  EXPECT_TRUE(com::IsSameObject(bound.Get(), current.Get()));
  EXPECT_EQ(PlexisUtil::GetReferencedFields(Find(feeders.Get(), "DIAGRAMCLASSID").Get()),
            "DIAGRAMCLASSID");
  EXPECT_EQ(PlexisUtil::GetReferencedFields(Find(feeders.Get(), "DIAGRAMOBJECTID").Get()), "ID");

  PlexisUtil::SetupDiagramTypeQuery(feeders.Get(), *Editor().CtrlManager(), false, false);
  EXPECT_EQ(Builder(feeders.Get()), kGeometricNetworkBuilder);
}

// With no CURRENTDS in the project the type stays unbound, yet the query and the attributes are
// still set up. The space in "Feeders A" passes unchanged into the table name.
TEST_F(BindingsTest, setup_without_currentds_or_with_attributes_present_still_runs) {
  auto feeders = DiagramType("Feeders A");
  auto existing = Attribute(feeders.Get(), "DIAGRAMCLASSID", kVxFieldAttribute);
  // KEEP differs from the field that setup would assign, so finding it afterwards proves that an
  // existing attribute is left alone while the absent DIAGRAMOBJECTID is still added.
  ASSERT_EQ(existing.As<IVxFieldAttribute>()->SetFieldNames(FieldList({"KEEP"}).Get()), S_OK);
  Loaded();

  PlexisUtil::SetupDiagramTypeQuery(feeders.Get(), *Editor().CtrlManager(), true, false);
  com::ComPtr<IVxDataSource> bound;
  feeders->DataSource(bound.ReleaseAndGetAddressOf());
  EXPECT_FALSE(bound);
  EXPECT_EQ(Query(feeders.Get()), "SELECT * FROM SCH12D_Feeders A");
  EXPECT_EQ(PlexisUtil::GetReferencedFields(Find(feeders.Get(), "DIAGRAMCLASSID").Get()), "KEEP");
  EXPECT_EQ(PlexisUtil::GetReferencedFields(Find(feeders.Get(), "DIAGRAMOBJECTID").Get()), "ID");
}

// The fourth argument asks for a tree refresh. The first call already creates the attributes, but
// their nodes appear only after the second call, which passes true.
TEST_F(BindingsTest, setup_refreshes_the_open_project_editors_tree_when_asked) {
  auto controller = Loaded().CtrlManager();
  auto feeders = DiagramType("Feeders");
  PlexisUtil::SetupDiagramTypeQuery(feeders.Get(), *controller, true, false);
  EXPECT_FALSE(Tree().GetAttributeNode(Tree().GetDiagramTypeNode("Feeders"), "DIAGRAMCLASSID"));
  PlexisUtil::SetupDiagramTypeQuery(feeders.Get(), *controller, true, true);
  EXPECT_TRUE(Tree().GetAttributeNode(Tree().GetDiagramTypeNode("Feeders"), "DIAGRAMCLASSID"));
  EXPECT_TRUE(Tree().GetAttributeNode(Tree().GetDiagramTypeNode("Feeders"), "DIAGRAMOBJECTID"));

  // Not open: nothing to refresh, nothing reported.
  Editor().Unload();
  auto other = DiagramType("Other");
  PlexisUtil::SetupDiagramTypeQuery(other.Get(), *controller, true, true);
  EXPECT_EQ(Query(other.Get()), "SELECT * FROM SCH12D_Other");
}

// Each kind of object keeps its references in a different place: identifier fields for an element
// type; field names, a value or parameters for attributes. Null, a type without identifiers and an
// object that is neither type nor attribute, such as the project, all give an empty text.
TEST_F(BindingsTest, referenced_fields_by_kind) {
  auto pipes = ElementType("Pipes");
  EXPECT_EQ(PlexisUtil::GetReferencedFields(nullptr), "");
  EXPECT_EQ(PlexisUtil::GetReferencedFields(pipes.Get()), "");
  ASSERT_EQ(pipes->SetIdentifierFields(FieldList({"A", "B"}).Get()), S_OK);
  EXPECT_EQ(PlexisUtil::GetReferencedFields(pipes.Get()), "A,B");
  EXPECT_EQ(PlexisUtil::GetReferencedFields(edit_.Get()), "");

  auto field = Attribute(pipes.Get(), "F", kVxFieldAttribute);
  EXPECT_EQ(PlexisUtil::GetReferencedFields(field.Get()), "");
  field.As<IVxFieldAttribute>()->SetFieldNames(FieldList({"A", "B"}).Get());
  EXPECT_EQ(PlexisUtil::GetReferencedFields(field.Get()), "A,B");

  auto constant = Attribute(pipes.Get(), "C", kVxConstantAttribute);
  constant.As<IVxConstantAttribute>()->SetValue("VALUE");
  EXPECT_EQ(PlexisUtil::GetReferencedFields(constant.Get()), "VALUE");
  auto function = Attribute(pipes.Get(), "Fn", kVxFunctionAttribute);
  function.As<IVxFunctionAttribute>()->SetParameters(FieldList({"P", "Q"}).Get());
  EXPECT_EQ(PlexisUtil::GetReferencedFields(function.Get()), "P,Q");
  auto formatted = Attribute(pipes.Get(), "Fmt", kVxFormattedAttribute);
  com::ComPtr<IVxAttributeList> parameters;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxAttributeList, &parameters), S_OK);
  parameters->Add(field.Get());
  parameters->Add(constant.Get());
  formatted.As<IVxFormattedAttribute>()->SetParameters(parameters.Get());
  // A formatted attribute reports the names of its parameter attributes, F and C, and does not
  // expand them into their own references A,B and VALUE.
  EXPECT_EQ(PlexisUtil::GetReferencedFields(formatted.Get()), "F,C");
  auto geometry = Attribute(pipes.Get(), "G", kVxGeometryAttribute);
  geometry.As<IVxGeometryAttribute>()->SetFieldName("SHAPE");
  EXPECT_EQ(PlexisUtil::GetReferencedFields(geometry.Get()), "SHAPE");

  auto query = Attribute(pipes.Get(), "Q", kVxQueryAttribute);
  query.As<IVxQueryAttribute>()->SetFieldName("OWNER");
  query.As<IVxQueryAttribute>()->SetQuery("SELECT OWNER FROM T");
  EXPECT_EQ(PlexisUtil::GetReferencedFields(query.Get()), "OWNER");
  // For a query attribute the second argument switches the answer from the field name to the query
  // text.
  EXPECT_EQ(PlexisUtil::GetReferencedFields(query.Get(), true), "SELECT OWNER FROM T");
}

// Feature_ is removed first, and USE_DOMAIN_CODE_NAMES only if it then leads the rest. So
// Feature_USE_DOMAIN_CODE_NAMESOWNER shrinks in two steps to OWNER, while
// USE_DOMAIN_CODE_NAMESOWNER alone stays whole. Letter case matters: feature_OWNER is untouched.
TEST_F(BindingsTest, property_set_fields_lose_their_prefixes_in_order) {
  auto pipes = ElementType("Pipes");
  auto attribute = Attribute(pipes.Get(), "P", kVxPropertySetAttribute);
  const std::pair<const char*, const char*> cases[] = {
      {"Feature_USE_DOMAIN_CODE_NAMESOWNER", "OWNER"},
      {"Feature_OWNER", "OWNER"},
      {"OWNER", "OWNER"},
      {"USE_DOMAIN_CODE_NAMESOWNER", "USE_DOMAIN_CODE_NAMESOWNER"},
      {"feature_OWNER", "feature_OWNER"},
      {"", ""},
  };
  for (const auto& [text, fields] : cases) {
    SCOPED_TRACE(text);
    attribute.As<IVxPropertySetAttribute>()->SetFieldName(text);
    EXPECT_EQ(PlexisUtil::GetReferencedFields(attribute.Get()), fields);
  }
}

// A failed read must surface as ComError; an empty text would look the same as a type without
// identifiers.
TEST_F(BindingsTest, a_failing_read_reaches_the_caller) {
  auto pipes = ElementType("Pipes");
  com::testing::FailCall("IVxObjectType.IdentifierFields", E_FAIL);
  EXPECT_THROW(PlexisUtil::GetReferencedFields(pipes.Get()), com::ComError);
}

// A workspace whose dataset names a test lays out, recording the kinds it is asked for.
class NamesWorkspace : public com::ComObject<IDataWorkspace> {
 public:
  struct Entry {
    std::string name;
    int32_t id;  // -1: the id cannot be read
    // A vector of the still incomplete Entry is allowed since C++17; it lets a feature dataset
    // nest its classes.
    std::vector<Entry> members;
  };

  class DatasetName
      : public com::ComObject<IDatasetNameInfo, IObjectClassIdentity, IDatasetNameObject> {
   public:
    // Holds its own copy of the entry, so a name stays valid even if the test changes the
    // workspace's map later.
    explicit DatasetName(Entry entry) : entry_(std::move(entry)) {}
    HRESULT Name(com::Bstr* name) override {
      *name = entry_.name;
      return S_OK;
    }
    HRESULT Type(int32_t* type) override {
      *type = 0;
      return S_OK;
    }
    HRESULT Open(IDataset**) override { return E_NOTIMPL; }
    HRESULT ObjectClassID(int32_t* id) override {
      // A negative id turns into a failed call, which lets a test include a dataset whose id
      // cannot be read.
      if (entry_.id < 0) return E_FAIL;
      *id = entry_.id;
      return S_OK;
    }
    HRESULT FeatureClassNames(IEnumDatasetNames** names) override {
      return NamesWorkspace::List(entry_.members, names);
    }

   private:
    Entry entry_;
  };

  class Names : public com::ComObject<IEnumDatasetNames> {
   public:
    explicit Names(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    HRESULT Reset() override {
      next_ = 0;
      return S_OK;
    }
    // Follows the COM enumerator convention: S_FALSE with a null pointer marks the end, and Detach
    // passes the reference on to the caller.
    HRESULT Next(IDatasetNameInfo** name) override {
      *name = nullptr;
      if (next_ >= entries_.size()) return S_FALSE;
      com::ComPtr<DatasetName> made;
      com::MakeObject(&made, entries_[next_++]);
      *name = made.Detach();
      return S_OK;
    }

   private:
    std::vector<Entry> entries_;
    size_t next_ = 0;
  };

  // Each call makes a new enumerator over a copy of the entries, starting at the first, so
  // repeated searches do not disturb one another.
  static HRESULT List(const std::vector<Entry>& entries, IEnumDatasetNames** names) {
    com::ComPtr<Names> made;
    com::MakeObject(&made, entries);
    *names = made.Detach();
    return S_OK;
  }

  HRESULT ConnectionProperties(IPropertySet**) override { return E_NOTIMPL; }
  HRESULT Type(int32_t* type) override {
    *type = 0;
    return S_OK;
  }
  HRESULT PathName(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT DatasetNames(int32_t type, IEnumDatasetNames** names) override {
    // Logged before the failure check, so a refused request is recorded too.
    asked.push_back(type);
    *names = nullptr;
    // The presence of the key decides; the stored bool is not read.
    if (failing.count(type)) return E_FAIL;
    // A kind without entries is added to the map as an empty list and so yields an enumerator that
    // ends at once.
    return List(kinds[type], names);
  }
  HRESULT Datasets(int32_t, IEnumDataset**) override { return E_NOTIMPL; }

  std::map<int32_t, std::vector<Entry>> kinds;
  std::map<int32_t, bool> failing;
  std::vector<int32_t> asked;
};

class ObjectClassNameTest : public BindingsTest {
 protected:
  void SetUp() override {
    BindingsTest::SetUp();
    ASSERT_EQ(com::MakeObject(&workspace_), S_OK);
    ASSERT_EQ(edit_->CreateDataSource("Network", dataSource_.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(dataSource_->SetConnection(static_cast<IDataWorkspace*>(workspace_.Get())), S_OK);
    pipes_ = ElementType("Pipes");
    ASSERT_EQ(pipes_->SetDataSource(dataSource_.Get()), S_OK);
    // Id 7 is present under all three kinds with a different name each time, so the name returned
    // tells which kind was searched first. Id 8 exists only under kind 5, and id 9 only inside the
    // dataset Grid. The entries with -1 check that an unreadable id is skipped without ending the
    // search.
    workspace_->kinds[10] = {{"Unregistered", -1, {}}, {"Notes", 7, {}}};
    workspace_->kinds[5] = {{"Stations", 7, {}}, {"Valves", 8, {}}};
    workspace_->kinds[4] = {{"Grid", -1, {{"Pipes", 7, {}}, {"Mains", 9, {}}}}};
  }
  // Overwrites the class id stored on the one shared element type, so calls can follow each other
  // with different ids.
  std::string NameOf(int32_t id) {
    auto values = pipes_.As<IVxUserDataValues>();
    values->SetValue(schematic::UserDataKey("_ObjectClassID").Get(), com::Variant(id));
    return PlexisUtil::GetObjectClassName(pipes_.Get());
  }

  com::ComPtr<NamesWorkspace> workspace_;
  com::ComPtr<IVxDataSource> dataSource_;
  com::ComPtr<IVxElementType> pipes_;
};

TEST_F(ObjectClassNameTest, tables_then_feature_classes_then_feature_dataset_members) {
  EXPECT_EQ(NameOf(7), "Notes");
  EXPECT_EQ(NameOf(8), "Valves");
  EXPECT_EQ(NameOf(9), "Mains");
  EXPECT_EQ(NameOf(10), "");
  // The search stops at the first match and nothing is cached: id 7 asks 10; id 8 asks 10, 5; id 9
  // and the unknown id 10 each ask 10, 5, 4. That makes nine requests.
  EXPECT_EQ(workspace_->asked, (std::vector<int32_t>{10, 10, 5, 10, 5, 4, 10, 5, 4}));
}

// Ids of zero or less and a missing data source end the lookup before the workspace is reached, as
// the empty log proves.
TEST_F(ObjectClassNameTest, no_id_or_no_data_source_asks_nothing) {
  EXPECT_EQ(NameOf(0), "");
  EXPECT_EQ(NameOf(-1), "");
  ASSERT_EQ(pipes_->SetDataSource(nullptr), S_OK);
  EXPECT_EQ(NameOf(7), "");
  EXPECT_TRUE(workspace_->asked.empty());
  EXPECT_EQ(PlexisUtil::GetObjectClassName(nullptr), "");
}

// With kind 10 failing, id 7 is found under kind 5 as Stations instead of Notes. If the connection
// itself cannot be read, the answer is an empty text and not an exception.
TEST_F(ObjectClassNameTest, a_failing_listing_leaves_only_that_kind_unsearched) {
  workspace_->failing[10] = true;
  EXPECT_EQ(NameOf(7), "Stations");
  com::testing::FailCall("IVxDataSource.Connection", E_FAIL);
  EXPECT_EQ(NameOf(7), "");
}

}  // namespace
}  // namespace designer
