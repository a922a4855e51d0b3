/*
 * Tests how catalog paths are split, resolved, listed and opened, and how the browse dialog
 * filters, returns and creates datasets. Each test gets a new geodatabase holding the feature
 * class Stations and the table Network, while a registered provider adds schematic datasets
 * Diagrams and Network, so that one path names two objects. The dialog is answered either by an
 * answer queued in the user script or by a display that plays the person. Script, records and
 * provider are shared by the whole process, so SetUp and TearDown clear or revoke them.
 */
#include "gdb/Catalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/testing/CreateForTest.h"
#include "gdb/CatalogDataset.h"
#include "gdb/Classes.h"
#include "gdb/DatasetContents.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "ui/CommonDialog.h"
#include "ui/Display.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;

using com::testing::Create;

// The member pointer lets one helper read Category, Name or FullName. The HRESULT is dropped, so a
// getter that fails is noticed only through the text a test compares.
std::string Text(ICatalogObject* object, HRESULT (ICatalogObject::*member)(com::Bstr*)) {
  com::Bstr text;
  (object->*member)(&text);
  return text.str();
}

// Holds the geodatabase path and its open workspace; tests add further datasets through workspace_
// and name them through At().
class CatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Script().Clear();
    ui::Records().Clear();
    path_ = dir_.Path() + "/network.gpkg";
    workspace_ = gdb::CreateWorkspace(path_);
    auto features = workspace_.As<IFeatureWorkspace>();
    // A feature class needs its geometry field described before creation: the geometry definition
    // goes into the field, and the field into the list.
    auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
    auto shape = Create<IFieldEdit>(gdb::kClsidField);
    shape->SetName("SHAPE");
    shape->SetType(gdb::kFieldGeometry);
    auto definition = Create<IGeometryDefEdit>(gdb::kClsidGeometryDef);
    definition->SetGeometryType(geometry::kGeometryPoint);
    shape->SetGeometryDef(definition.As<IGeometryDef>().Get());
    fields->AddField(shape.As<IField>().Get());
    ComPtr<IFeatureClass> points;
    ASSERT_EQ(features->CreateFeatureClass("Stations", fields.As<IFields>().Get(), nullptr, nullptr,
                                           1, "SHAPE", "", points.ReleaseAndGetAddressOf()),
              S_OK);
    auto tableFields = Create<IFieldsEdit>(gdb::kClsidFields);
    auto label = Create<IFieldEdit>(gdb::kClsidField);
    label->SetName("LABEL");
    tableFields->AddField(label.As<IField>().Get());
    ComPtr<ITable> table;
    ASSERT_EQ(features->CreateTable("Network", tableFields.As<IFields>().Get(), nullptr, nullptr,
                                    "", table.ReleaseAndGetAddressOf()),
              S_OK);
    // Another component's datasets, standing for schematic datasets.
    gdb::RegisterCatalogProvider(
        {gdb::kCategorySchematicDataset,
         [](IDataWorkspace* workspace, const std::string& name) -> ComPtr<IUnknown> {
           // The workspace itself serves as the dataset, since these tests only need something
           // that is not null; null says that the provider has no such name. The empty member
           // after this function is the one that makes new datasets, filled in by the test of
           // "New:" answers.
           return name == "Network" || name == "Diagrams" ? ComPtr<IUnknown>(workspace) : nullptr;
         },
         {},
         [](IDataWorkspace*) {
           // Must agree with the names the function above finds, as listing uses this one and
           // resolving a path uses the other.
           return std::vector<std::string>{"Diagrams", "Network"};
         }});
  }
  void TearDown() override {
    // The registration would otherwise outlast the test and add its datasets to geodatabases of
    // later tests.
    gdb::RevokeCatalogProvider(gdb::kCategorySchematicDataset);
    ui::Script().Clear();
  }

  // At("Stations") gives the geodatabase's path, a backslash and Stations.
  std::string At(const std::string& name) { return gdb::JoinCatalogPath(path_, name); }

  // Declared before workspace_ and so destroyed after it: the geodatabase is released while its
  // folder still exists.
  win::testing::ScopedTempDir dir_;
  std::string path_;
  ComPtr<IDataWorkspace> workspace_;
};

TEST_F(CatalogTest, paths_split_at_the_last_backslash) {
  using Split = std::pair<std::string, std::string>;
  // Of the three backslashes only the last one splits, so the parent keeps its own folders.
  EXPECT_EQ(gdb::SplitCatalogPath("C:\\data\\net.gdb\\Stations"),
            (Split{"C:\\data\\net.gdb", "Stations"}));
  // A forward slash is no separator here; it stays within the geodatabase's path.
  EXPECT_EQ(gdb::SplitCatalogPath("/tmp/net.gpkg\\Net"), (Split{"/tmp/net.gpkg", "Net"}));
  // Without a backslash the whole text is the name and the parent is empty.
  EXPECT_EQ(gdb::SplitCatalogPath("plain"), (Split{"", "plain"}));
  EXPECT_EQ(gdb::JoinCatalogPath("a.gpkg", "b"), "a.gpkg\\b");
}

TEST_F(CatalogTest, a_path_resolves_to_none_one_or_several_objects) {
  // The number of categories is also the count expected from ResolvePath: none, one or two. The
  // cases show that a name matches whatever its letter case, and that a missing dataset or
  // geodatabase is a count of 0 and not an error.
  struct Case {
    std::string path;
    std::vector<std::string> categories;
  } cases[] = {
      {path_, {gdb::kCategoryGeodatabase}},
      {At("Stations"), {gdb::kCategoryFeatureClass}},
      {At("stations"), {gdb::kCategoryFeatureClass}},
      {At("Diagrams"), {gdb::kCategorySchematicDataset}},
      {At("Network"), {gdb::kCategoryTable, gdb::kCategorySchematicDataset}},
      {At("Missing"), {}},
      {dir_.Path() + "/none.gpkg\\Stations", {}},
  };
  auto resolver = Create<ICatalogPathResolver>(gdb::kClsidCatalogPathResolver);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // No result can be -1, so a count left unwritten fails the comparison.
    int32_t count = -1;
    ComPtr<ICatalogObject> one;
    ComPtr<IEnumGxObject> several;
    ASSERT_EQ(resolver->ResolvePath(com::Bstr(c.path), &count, one.ReleaseAndGetAddressOf(),
                                    several.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(count, static_cast<int32_t>(c.categories.size()));
    std::vector<std::string> categories;
    // One object comes back by itself and several as an enumeration. Both are added to the same
    // list, so a resolver that filled both would give too many. For Network, `one` stays null and
    // the enumeration gives the table, then the schematic dataset.
    if (one) categories.push_back(Text(one.Get(), &ICatalogObject::Category));
    if (several) {
      several->Reset();
      ComPtr<ICatalogObject> object;
      while (several->Next(object.ReleaseAndGetAddressOf()) == S_OK)
        categories.push_back(Text(object.Get(), &ICatalogObject::Category));
    }
    EXPECT_EQ(categories, c.categories);
  }
  resolver->Close();
}

TEST_F(CatalogTest, catalog_objects_name_and_open_their_dataset) {
  // Asked for in lower case on purpose: the name, the full name and the name object's text must
  // all give the stored spelling, Stations.
  auto objects = gdb::ResolveCatalogPath(At("stations"));
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(Text(objects[0].Get(), &ICatalogObject::Name), "Stations");
  EXPECT_EQ(Text(objects[0].Get(), &ICatalogObject::FullName), At("Stations"));
  ComPtr<IName> name;
  // The second way to the dataset: the catalog object gives a name object, which can state its
  // path as text and open what it names.
  ASSERT_EQ(objects[0].As<ICatalogObjectName>()->InternalObjectName(name.ReleaseAndGetAddressOf()),
            S_OK);
  com::Bstr text;
  name.As<INameText>()->NameString(&text);
  EXPECT_EQ(text.str(), At("Stations"));
  ComPtr<IUnknown> dataset;
  ASSERT_EQ(name->Open(dataset.ReleaseAndGetAddressOf()), S_OK);
  // As() gives null for an interface the object lacks, so this shows that what was opened is a
  // feature class.
  EXPECT_TRUE(dataset.As<IFeatureClass>());
}

TEST_F(CatalogTest, browse_dialog_is_answered_from_the_user_script) {
  auto dialog = Create<ICatalogBrowseDialog>(gdb::kClsidCatalogBrowseDialog);
  dialog->SetTitle("Select Schematic Dataset");
  dialog->SetButtonCaption("Open");
  dialog->SetStartingLocation("DataBase Connections");
  dialog->SetObjectFilter(Create<IObjectFilter>(gdb::kClsidSchematicDatasetFilter).Get());
  // The paths chosen are separated by line breaks. These three name four objects, of which the
  // filter admits the schematic Network and Diagrams; without multiple selection only the first in
  // the answer's order is returned, hence Network although Diagrams sorts before it.
  ui::Script().QueueEditorAnswer(
      {true, At("Stations") + "\n" + At("Network") + "\n" + At("Diagrams"), {}});
  ComPtr<IEnumGxObject> chosen;
  // Starts as the opposite of the result expected, so that the check below proves DoModal wrote
  // it. The other dialog tests do the same where the flag is checked.
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(dialog->DoModal(0, chosen.ReleaseAndGetAddressOf(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  chosen->Reset();
  ComPtr<ICatalogObject> first;
  ASSERT_EQ(chosen->Next(first.ReleaseAndGetAddressOf()), S_OK);
  // The feature class is not admitted; of the two objects named Network, the schematic one is.
  EXPECT_EQ(Text(first.Get(), &ICatalogObject::Category), gdb::kCategorySchematicDataset);
  EXPECT_EQ(Text(first.Get(), &ICatalogObject::Name), "Network");
  ComPtr<ICatalogObject> more;
  // S_FALSE marks the end of an enumeration, which the loops in these tests rely on to stop.
  EXPECT_EQ(chosen->Next(more.ReleaseAndGetAddressOf()), S_FALSE);  // single selection

  // The record holds the dialog's settings as one text, so a single comparison covers title,
  // button, start and filter, and the options that were not set, which read No.
  ASSERT_EQ(ui::Records().editors.size(), 1u);
  EXPECT_EQ(ui::Records().editors[0].editor, gdb::kCatalogBrowseEditor);
  EXPECT_EQ(ui::Records().editors[0].subject,
            "Title: Select Schematic Dataset\nButton: Open\nStart: DataBase Connections\n"
            "Filters: Schematic Datasets\nMultiple: No\nGeodatabase: No\nNew: No");

  // Nothing queued: the dialog is cancelled.
  ASSERT_EQ(dialog->DoModal(0, chosen.ReleaseAndGetAddressOf(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
}

TEST_F(CatalogTest, a_geodatabase_lists_its_own_datasets_then_the_providers_by_category) {
  using Listed = std::vector<gdb::CatalogDataset>;
  // Network is listed twice, once as a table and once as a schematic dataset: equal names in
  // different categories are not merged.
  EXPECT_EQ(gdb::ListCatalogDatasets(path_), (Listed{{gdb::kCategoryTable, "Network"},
                                                     {gdb::kCategoryFeatureClass, "Stations"},
                                                     {gdb::kCategorySchematicDataset, "Diagrams"},
                                                     {gdb::kCategorySchematicDataset, "Network"}}));
  // A path that is no geodatabase lists nothing, and says why.
  EXPECT_THROW(gdb::ListCatalogDatasets(dir_.Path() + "/none.gpkg"), com::ComError);
  // A dataset's path is refused as well, although the geodatabase in front of it exists.
  EXPECT_THROW(gdb::ListCatalogDatasets(At("Stations")), com::ComError);
}

// A person's display that reads what the browser lists for a geodatabase, then cancels.
class ListingDisplay : public ui::Display {
 public:
  // Takes the geodatabase to list when it is made, since the dialog decides when AskEditor is
  // called.
  explicit ListingDisplay(std::string geodatabase) : geodatabase_(std::move(geodatabase)) {}
  void Sync() override {}
  bool Wait(const ui::WaitPoint&) override { return false; }
  std::optional<ui::EditorAnswer> AskEditor(const std::string&, const std::string&,
                                            ui::WindowHandle) override {
    // Has to happen within AskEditor, because items are listed only while an editor is running;
    // the result is kept for the test to read after the dialog has closed.
    listed = ui::ListEditorItems(geodatabase_);
    return ui::EditorAnswer{};
  }
  std::vector<ui::ListedItem> listed;

 private:
  std::string geodatabase_;
};

TEST_F(CatalogTest, browse_dialog_lists_to_a_person_the_datasets_its_filters_admit) {
  // Network is in both results, but as a schematic dataset in the first and as a table in the
  // second, so the filters judge the category and not the name.
  struct Case {
    std::vector<CLSID> filters;
    std::vector<ui::ListedItem> listed;
  } cases[] = {
      {{gdb::kClsidSchematicDatasetFilter},
       {{gdb::kCategorySchematicDataset, "Diagrams"}, {gdb::kCategorySchematicDataset, "Network"}}},
      {{gdb::kClsidFeatureClassFilter, gdb::kClsidTableFilter},
       {{gdb::kCategoryTable, "Network"}, {gdb::kCategoryFeatureClass, "Stations"}}},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so that filters added for one do not remain for the next.
    auto dialog = Create<ICatalogBrowseDialog>(gdb::kClsidCatalogBrowseDialog);
    for (const CLSID& filter : c.filters)
      dialog.As<IObjectFilterList>()->AddFilter(Create<IObjectFilter>(filter).Get(), VARIANT_FALSE);
    ListingDisplay person(path_);
    // Puts the person in charge of answering for this scope only; it ends with each pass, before
    // the check after the loop.
    ui::ScopedDisplay shown(&person);
    ComPtr<IEnumGxObject> chosen;
    VARIANT_BOOL ok = VARIANT_TRUE;
    ASSERT_EQ(dialog->DoModal(0, chosen.ReleaseAndGetAddressOf(), &ok), S_OK);
    // Cancelling is a success with a false flag, not an error.
    EXPECT_EQ(ok, VARIANT_FALSE);
    EXPECT_EQ(person.listed, c.listed);
  }
  // Outside an editor's run nothing is listed.
  EXPECT_TRUE(ui::ListEditorItems(path_).empty());
}

TEST_F(CatalogTest, browse_dialog_with_a_filter_list_and_multiple_selection) {
  auto dialog = Create<ICatalogBrowseDialog>(gdb::kClsidCatalogBrowseDialog);
  dialog->SetAllowMultiSelect(VARIANT_TRUE);
  auto list = dialog.As<IObjectFilterList>();
  ASSERT_TRUE(list);
  // The two filters are added with different second arguments, yet both must count and both must
  // admit their datasets.
  list->AddFilter(Create<IObjectFilter>(gdb::kClsidFeatureClassFilter).Get(), VARIANT_TRUE);
  list->AddFilter(Create<IObjectFilter>(gdb::kClsidTableFilter).Get(), VARIANT_FALSE);
  int32_t filters = 0;
  list->FilterCount(&filters);
  EXPECT_EQ(filters, 2);
  // Network also names a schematic dataset, but neither filter admits that one, so two objects
  // remain. They come in the order of the answer, feature class first, where a listing puts the
  // table first.
  ui::Script().QueueEditorAnswer({true, At("Stations") + "\n" + At("Network"), {}});
  ComPtr<IEnumGxObject> chosen;
  VARIANT_BOOL ok = VARIANT_FALSE;
  dialog->DoModal(0, chosen.ReleaseAndGetAddressOf(), &ok);
  std::vector<std::string> categories;
  ComPtr<ICatalogObject> object;
  while (chosen->Next(object.ReleaseAndGetAddressOf()) == S_OK)
    categories.push_back(Text(object.Get(), &ICatalogObject::Category));
  EXPECT_EQ(categories,
            (std::vector<std::string>{gdb::kCategoryFeatureClass, gdb::kCategoryTable}));
}

TEST_F(CatalogTest, browse_dialog_fails_with_the_reason_a_chosen_path_names_nothing) {
  const std::string missing = At("Missing");
  auto dialog = Create<ICatalogBrowseDialog>(gdb::kClsidCatalogBrowseDialog);
  ui::Script().QueueEditorAnswer({true, missing, {}});
  ComPtr<IEnumGxObject> chosen;
  VARIANT_BOOL ok = VARIANT_TRUE;
  // A path that names nothing makes the call itself fail, unlike a cancelled dialog, and the flag
  // must be false here too.
  EXPECT_TRUE(FAILED(dialog->DoModal(0, chosen.ReleaseAndGetAddressOf(), &ok)));
  EXPECT_EQ(ok, VARIANT_FALSE);
  ComPtr<IErrorInfo> failure;
  com::Bstr description;
  // COM keeps the reason of a failed call for the thread. Fetching it also clears it, and it gives
  // S_FALSE where there is none, so the S_OK shows that the dialog left one.
  ASSERT_EQ(GetErrorInfo(0, failure.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_TRUE(failure && SUCCEEDED(failure->GetDescription(&description)));
  // Compared with the catalog's own wording for this path, so the test does not break when the
  // sentence is reworded.
  EXPECT_EQ(description.str(), gdb::UnresolvedCatalogPathReason(missing));
}

TEST_F(CatalogTest, browse_dialog_makes_a_new_dataset_where_the_answer_asks_for_one) {
  // Schematic datasets that the provider makes, by name.
  auto made = std::make_shared<std::set<std::string>>();
  // The functions stay registered until TearDown, after this test's locals are gone, so they share
  // ownership of the set instead of referring to it. The first function finds a name only once the
  // other has put it in the set.
  gdb::RegisterCatalogProvider(
      {gdb::kCategorySchematicDataset,
       [made](IDataWorkspace* workspace, const std::string& name) -> ComPtr<IUnknown> {
         return made->count(name) ? ComPtr<IUnknown>(workspace) : nullptr;
       },
       [made](IDataWorkspace*, const std::string& name) { made->insert(name); },
       {}});
  // This file does not exist yet: the first case needs the dialog to make the geodatabase as well
  // as the dataset.
  const std::string fresh = dir_.Path() + "/fresh.gpkg";
  const std::string notes = dir_.File("notes.gpkg");
  // An existing file that is not a geodatabase; the dialog must refuse it and leave its content
  // alone.
  std::ofstream(notes) << "not a geodatabase";
  // "New: " in front of a path asks for a dataset to be made there. The first two cases use a new
  // geodatabase and an existing one, the last two must fail: one for the file of notes, one for a
  // name asked for under the feature class filter.
  struct Case {
    std::string answer;
    CLSID filter;
    bool chosen;  // else DoModal fails and nothing is made
  } cases[] = {
      {"New: " + gdb::JoinCatalogPath(fresh, "Fresh"), gdb::kClsidSchematicDatasetFilter, true},
      {"New: " + At("Second"), gdb::kClsidSchematicDatasetFilter, true},
      {"New: " + gdb::JoinCatalogPath(notes, "Lost"), gdb::kClsidSchematicDatasetFilter, false},
      {"New: " + At("Points"), gdb::kClsidFeatureClassFilter, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    auto dialog = Create<ICatalogBrowseDialog>(gdb::kClsidCatalogBrowseDialog);
    dialog->SetObjectFilter(Create<IObjectFilter>(c.filter).Get());
    ui::Script().QueueEditorAnswer({true, c.answer, {}});
    // The set keeps its content from case to case, so each case is judged by growth: 0 to 1 for
    // Fresh, 1 to 2 for Second, and still 2 after both failures.
    const size_t before = made->size();
    ComPtr<IEnumGxObject> chosen;
    VARIANT_BOOL ok = VARIANT_FALSE;
    const HRESULT hr = dialog->DoModal(0, chosen.ReleaseAndGetAddressOf(), &ok);
    if (!c.chosen) {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ(made->size(), before);
      continue;
    }
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    ComPtr<ICatalogObject> first;
    ASSERT_EQ(chosen->Next(first.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(Text(first.Get(), &ICatalogObject::Category), gdb::kCategorySchematicDataset);
    EXPECT_EQ(made->size(), before + 1);
  }
  EXPECT_EQ(gdb::ResolveCatalogPath(fresh).size(), 1u);  // the new file is a geodatabase
  // Read back through a new stream, to show that the refused file was not overwritten.
  std::ifstream kept(notes);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a geodatabase");
}

TEST_F(CatalogTest, catalog_objects_give_one_dataset_and_what_it_holds) {
  auto features = workspace_.As<IFeatureWorkspace>();
  ComPtr<IFeatureClass> stations;
  ASSERT_EQ(features->OpenFeatureClass("Stations", stations.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<IFields> fields;
  // The fields of Stations serve as the pattern for the other feature classes, which then need no
  // definitions of their own.
  stations->Fields(fields.ReleaseAndGetAddressOf());
  ComPtr<IFeatureDataset> water;
  ASSERT_EQ(features->CreateFeatureDataset("Water", nullptr, water.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<IFeatureClass> made;
  // Made through the feature dataset and not the workspace, which is what places them inside
  // Water.
  for (const char* name : {"Hydrants", "Valves"}) {
    ASSERT_EQ(water->CreateFeatureClass(name, fields.Get(), nullptr, nullptr, 1, "SHAPE", "",
                                        made.ReleaseAndGetAddressOf()),
              S_OK);
  }
  // The annotation type goes where the other classes pass 1, and FeatureType() has to give it back
  // below.
  ASSERT_EQ(features->CreateFeatureClass("Labels", fields.Get(), nullptr, nullptr,
                                         gdb::kFeatureTypeAnnotation, "SHAPE", "",
                                         made.ReleaseAndGetAddressOf()),
            S_OK);
  // Joins a class inside Water with one outside it. The order given, Valves before Stations,
  // matters to the check of the members below.
  gdb::CreateGeometricNetwork(workspace_.Get(), "Net", {"Valves", "Stations"});
  // Refused because the name Net is taken.
  EXPECT_THROW(gdb::CreateGeometricNetwork(workspace_.Get(), "Net", {}), com::ComError);
  // Refused because Network is a table, and a network is made of feature classes.
  EXPECT_THROW(gdb::CreateGeometricNetwork(workspace_.Get(), "Other", {"Network"}), com::ComError);

  // Asks the same catalog object twice and compares the pointers: it must give one dataset object,
  // not a new one per call. The first object of a path is used, which for Network is the table,
  // since the geodatabase's own datasets come before the provider's.
  auto datasetOf = [&](const char* name) {
    auto objects = gdb::ResolveCatalogPath(At(name));
    EXPECT_FALSE(objects.empty());
    ComPtr<IDataset> first, second;
    auto catalogDataset = objects[0].As<ICatalogDataset>();
    EXPECT_EQ(catalogDataset->Dataset(first.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(catalogDataset->Dataset(second.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(first.Get(), second.Get());
    return first;
  };
  // Takes any interface and asks it for IDataset, so it serves the members of a network, which
  // arrive as IUnknown, as well as datasets.
  auto typeOf = [](IUnknown* dataset) {
    int32_t type = 0;
    ComPtr<IUnknown>(dataset).As<IDataset>()->Type(&type);
    return type;
  };
  auto nameOf = [](IUnknown* dataset) {
    com::Bstr name;
    ComPtr<IUnknown>(dataset).As<IDataset>()->Name(&name);
    return name.str();
  };

  auto waterDataset = datasetOf("Water");
  EXPECT_EQ(typeOf(waterDataset.Get()), gdb::kDatasetFeatureDataset);
  ComPtr<IEnumDataset> subsets;
  ASSERT_EQ(waterDataset.As<IDatasetSubsets>()->Subsets(subsets.ReleaseAndGetAddressOf()), S_OK);
  std::vector<std::string> names;
  // The enumeration must give the two classes made in Water and leave out Stations and Labels,
  // which lie beside it.
  for (ComPtr<IDataset> subset; subsets->Next(subset.ReleaseAndGetAddressOf()) == S_OK;) {
    EXPECT_EQ(typeOf(subset.Get()), gdb::kDatasetFeatureClass);
    names.push_back(nameOf(subset.Get()));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Hydrants", "Valves"}));

  auto net = datasetOf("Net");
  EXPECT_EQ(typeOf(net.Get()), gdb::kDatasetGeometricNetwork);
  auto classes = net.As<IDatasetItemList>();
  int32_t count = 0;
  ASSERT_EQ(classes->ClassCount(&count), S_OK);
  ASSERT_EQ(count, 2);
  names.clear();
  for (int32_t i = 0; i < count; ++i) {
    ComPtr<IUnknown> member;
    ASSERT_EQ(classes->Class(i, member.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(member.As<IFeatureClass>());
    names.push_back(nameOf(member.Get()));
  }
  // The order is the one given when the network was made, not that of names or creation, by either
  // of which Stations would come first.
  EXPECT_EQ(names, (std::vector<std::string>{"Valves", "Stations"}));
  ComPtr<IUnknown> none;
  // Indexes run from 0 to 1 here, so 2 is the first one past the end.
  EXPECT_EQ(classes->Class(2, none.ReleaseAndGetAddressOf()), E_INVALIDARG);

  // Goes through the catalog each time, so it checks that the dataset reached by a path offers its
  // feature type.
  auto featureTypeOf = [&](const char* name) {
    int32_t type = 0;
    datasetOf(name).As<IFeatureClassType>()->FeatureType(&type);
    return type;
  };
  EXPECT_EQ(featureTypeOf("Labels"), gdb::kFeatureTypeAnnotation);
  EXPECT_EQ(featureTypeOf("Stations"), gdb::kFeatureTypeSimple);
  EXPECT_EQ(typeOf(datasetOf("Network").Get()), gdb::kDatasetTable);
  // A table has no feature type, so it must not offer the interface at all.
  EXPECT_FALSE(datasetOf("Network").As<IFeatureClassType>());

  // A geodatabase is no dataset.
  auto geodatabase = gdb::ResolveCatalogPath(path_);
  ASSERT_EQ(geodatabase.size(), 1u);
  ComPtr<IDataset> notOne;
  // The path does resolve to one object, which also offers ICatalogDataset; it is the call for the
  // dataset that has to fail.
  EXPECT_TRUE(
      FAILED(geodatabase[0].As<ICatalogDataset>()->Dataset(notOne.ReleaseAndGetAddressOf())));
}

}  // namespace
