/*
 * Checks how a schematic dataset lives in a geodatabase and how it is turned into a project and
 * written back. A fixture test starts with a new workspace holding the dataset "Plant"; Convert
 * gives its project, edits go through IVxProjectEdit, and Save stores them. Stored rules and
 * algorithms hang on the stored class of a diagram type, so those tests create the type, save, and
 * then ask DiagramClassOf. Closing matters as well: an open project is handed out again with its
 * unsaved edits, and content is reread after Close.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/PropertySet.h"
#include "gdb/Catalog.h"
#include "gdb/Database.h"
#include "gdb/Workspaces.h"
#include "schematic/Classes.h"
#include "schematic/Datasets.h"
#include "schematic/Errors.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserDataKey.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;

class Dataset : public ::testing::Test {
 protected:
  void SetUp() override {
    // The workspace comes first because the dataset is created inside it.
    workspace_ = gdb::CreateWorkspace(dir_.File("plant.sqlite"));
    dataset_ = schematic::CreateDataset(workspace_.Get(), "Plant");
  }
  // Runs even when an ASSERT has left the test early, so an injected failure cannot leak into the
  // next test.
  void TearDown() override { com::testing::ClearFailures(); }

  // Makes a new converter per call, yet two calls can give the same project: as long as it is
  // open, the dataset's project is shared. Tests therefore close it when they are done or want the
  // content read again.
  ComPtr<IVxProject> Convert() {
    ComPtr<IVxDatasetConverter> converter;
    EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
    ComPtr<IVxProject> project;
    EXPECT_EQ(S_OK, converter->ConvertToProject(dataset_.Get(), project.ReleaseAndGetAddressOf()));
    return project;
  }

  // The stored class of a diagram type, as "_DiagramClass" gives it.
  static ComPtr<IUnknown> DiagramClassOf(IVxProject* project, const char* diagramType) {
    ComPtr<IVxDiagramType> type;
    EXPECT_EQ(S_OK, project->GetDiagramType(diagramType, type.ReleaseAndGetAddressOf()));
    com::Variant value;
    // SUCCEEDED lets through success codes other than S_OK, so a type without a stored class is
    // not a failure here. The caller sees that case as a null pointer.
    EXPECT_TRUE(SUCCEEDED(type.As<IVxUserDataValues>()->GetValue(
        schematic::UserDataKey("_DiagramClass").Get(), &value)));
    return value.punkVal;
  }

  // Takes the switch as a function so that two ways of forbidding writes share one set of checks.
  // The function is called with true while the project is open and must take effect at once; with
  // false it has to undo that.
  void ExpectWritesRefusedWhile(const std::function<void(bool)>& readOnly);

  // Declared first and therefore destroyed last, after the workspace and the dataset that use a
  // file in it.
  win::testing::ScopedTempDir dir_;
  ComPtr<IDataWorkspace> workspace_;
  ComPtr<IVxDatasetIdentity> dataset_;
};

// MakeObject needs the concrete class, while callers get just the interface. They pass the result
// on as a raw pointer from a temporary, which lives until the end of the whole call.
ComPtr<IPropertySet> OneValueSet(const char* name, const com::Variant& value) {
  ComPtr<com::PropertySet> set;
  EXPECT_EQ(S_OK, com::MakeObject(&set));
  EXPECT_EQ(S_OK, set->SetValue(name, value));
  return ComPtr<IPropertySet>(set.Get());
}

TEST_F(Dataset, has_a_name_a_number_and_its_workspace) {
  com::Bstr name;
  ASSERT_EQ(S_OK, dataset_.As<IDatasetItem>()->Name(&name));
  EXPECT_EQ("Plant", name.str());
  LONG number = 0;
  ASSERT_EQ(S_OK, dataset_->DatasetNumber(&number));
  EXPECT_GT(number, 0);
  ComPtr<IVxDatasetComponent> component;
  ASSERT_EQ(S_OK, dataset_->Component(component.ReleaseAndGetAddressOf()));
  ComPtr<IDataWorkspace> workspace;
  ASSERT_EQ(S_OK, component->Workspace(workspace.ReleaseAndGetAddressOf()));
  // Two interface pointers to one COM object may differ in address, so identity is asked of a
  // helper instead of comparing the pointers.
  EXPECT_TRUE(com::IsSameObject(workspace.Get(), workspace_.Get()));
  // Dataset names clash without regard to case, so PLANT is taken. Creating and opening report
  // failure by throwing ComError, unlike the interface methods, which return a code.
  EXPECT_THROW(schematic::CreateDataset(workspace_.Get(), "PLANT"), com::ComError);
  EXPECT_THROW(schematic::OpenDataset(workspace_.Get(), "Other"), com::ComError);
}

TEST(DatasetLookup, a_geodatabase_without_datasets_is_left_as_it_is) {
  win::testing::ScopedTempDir dir;
  // Made without the fixture, whose SetUp would already have created a dataset and with it the
  // tables this test wants absent.
  auto workspace = gdb::CreateWorkspace(dir.File("roads.sqlite"));
  EXPECT_THROW(schematic::OpenDataset(workspace.Get(), "Plant"), com::ComError);
  // Resolving a catalog path asks every provider, this one too.
  gdb::ResolveCatalogPath(dir.File("roads.sqlite") + "\\Plant");
  // The table is missing at the start, so finding it here would mean that a mere lookup had
  // written to the geodatabase.
  EXPECT_FALSE(gdb::ConnectionOf(workspace.Get())->TableExists("VX_DATASETS"));
}

TEST_F(Dataset, keeps_the_lock_holder_and_can_refuse_it_as_a_permission_failure) {
  auto lock = dataset_.As<IVxDatasetLock>();
  com::Bstr holder;
  ASSERT_EQ(S_OK, lock->Holder(&holder));
  EXPECT_EQ("", holder.str());
  // The holder text contains a tab and has to come back unchanged, also through a second object
  // opened under the name in small letters.
  ASSERT_EQ(S_OK, lock->SetHolder("ann\tPC7"));
  // Another opener of the same dataset sees the holder.
  auto again = schematic::OpenDataset(workspace_.Get(), "plant").As<IVxDatasetLock>();
  ASSERT_EQ(S_OK, again->Holder(&holder));
  EXPECT_EQ("ann\tPC7", holder.str());

  // Failures are injected by the name of the method, so both calls are refused although the
  // dataset itself is writable. After clearing, the holder is still the earlier one: the refused
  // SetHolder changed nothing.
  com::testing::FailCall("IVxDatasetLock.Holder", E_ACCESSDENIED, 1, -1, "Access is denied.");
  com::testing::FailCall("IVxDatasetLock.SetHolder", E_ACCESSDENIED, 1, -1, "Access is denied.");
  EXPECT_EQ(E_ACCESSDENIED, lock->Holder(&holder));
  EXPECT_EQ(E_ACCESSDENIED, lock->SetHolder(""));
  com::testing::ClearFailures();
  ASSERT_EQ(S_OK, lock->Holder(&holder));
  EXPECT_EQ("ann\tPC7", holder.str());
}

// A dataset that may not be written refuses writes as a permission failure and still reads.
void Dataset::ExpectWritesRefusedWhile(const std::function<void(bool)>& readOnly) {
  // The type is created and saved while writing is still allowed. Without that save there would be
  // no stored class to ask for a rule, and nothing to find when the dataset is read again.
  ComPtr<IVxProject> project = Convert();
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->CreateDiagramType("Network", nullptr, nullptr));
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->Save("", ""));
  readOnly(true);
  auto lock = dataset_.As<IVxDatasetLock>();
  com::Bstr holder;
  EXPECT_EQ(S_OK, lock->Holder(&holder));
  EXPECT_EQ(E_ACCESSDENIED, lock->SetHolder("ann\tPC7"));
  // Nothing was edited since the last save, yet saving must still be refused and not pass as
  // having nothing to do.
  EXPECT_EQ(E_ACCESSDENIED, project.As<IVxProjectEdit>()->Save("", ""));
  auto host = DiagramClassOf(project.Get(), "Network").As<IVxStoredRuleHost>();
  ComPtr<IVxStoredRule> rule;
  EXPECT_EQ(E_ACCESSDENIED, host->CreateStoredRule(rule.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, project->Close());
  // The project was closed just before, so this conversion reads the dataset while writing is
  // forbidden, which shows that reading needs no write access.
  ComPtr<IVxProject> reopened = Convert();
  ComPtr<IVxDiagramType> network;
  EXPECT_EQ(S_OK, reopened->GetDiagramType("Network", network.ReleaseAndGetAddressOf()));
  // Writing is allowed again before the last Close, so the file is back to normal when the fixture
  // is taken down.
  readOnly(false);
  ASSERT_EQ(S_OK, reopened->Close());
}

TEST_F(Dataset, a_connection_that_may_only_query_refuses_writes) {
  auto db = gdb::ConnectionOf(workspace_.Get());
  ExpectWritesRefusedWhile(
      [&](bool on) { db->Execute(on ? "PRAGMA query_only = ON" : "PRAGMA query_only = OFF"); });
}

// Root may write any file, so the permission bits decide.
TEST_F(Dataset, a_read_only_file_refuses_writes_even_to_root) {
  const std::string path = gdb::ConnectionOf(workspace_.Get())->Path();
  ExpectWritesRefusedWhile([&](bool on) {
    // The bits are replaced as a whole: 0444 leaves no write bit for anyone, 0644 gives the
    // owner's back. The connection is already open at that moment, so a check made just when
    // opening would miss the change.
    std::filesystem::permissions(path,
                                 on ? std::filesystem::perms(0444) : std::filesystem::perms(0644));
  });
}

TEST_F(Dataset, stored_data_source_names_may_differ_only_in_letter_case) {
  auto content = dataset_.As<IVxDatasetContent>();
  ComPtr<IVxStoredDataSource> main, upper;
  // The dataset's own names are compared exactly, so Main and MAIN can stand side by side. That is
  // looser than a project, where such a pair counts as one name.
  ASSERT_EQ(S_OK, content->CreateStoredDataSource("Main", main.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, content->CreateStoredDataSource("MAIN", upper.ReleaseAndGetAddressOf()));
  // An exact duplicate is refused, and so is a rename onto a name in use. The out pointer may be
  // null when the caller does not want the new object.
  EXPECT_EQ(schematic::kVxNameRefused, content->CreateStoredDataSource("Main", nullptr));
  EXPECT_EQ(schematic::kVxNameRefused, upper->SetName("Main"));
  ASSERT_EQ(S_OK, upper->SetName("Other"));

  ComPtr<IVxEnumStoredItems> items;
  ASSERT_EQ(S_OK, content->StoredDataSources(items.ReleaseAndGetAddressOf()));
  LONG count = 0;
  ASSERT_EQ(S_OK, items->Count(&count));
  // Two, not three: the refused creation left nothing behind.
  EXPECT_EQ(2, count);
  ComPtr<IVxStoredDataSource> found;
  EXPECT_EQ(S_OK, content->GetStoredDataSource("Other", found.ReleaseAndGetAddressOf()));
  // A name that is not found gives S_FALSE, a success code, so callers have to compare with S_OK.
  // Looking up "other" does not find "Other".
  EXPECT_EQ(S_FALSE, content->GetStoredDataSource("other", found.ReleaseAndGetAddressOf()));
}

TEST_F(Dataset, a_new_project_takes_one_data_source_per_stored_name_ignoring_case) {
  auto content = dataset_.As<IVxDatasetContent>();
  ASSERT_EQ(S_OK, content->CreateStoredDataSource("Main", nullptr));
  ASSERT_EQ(S_OK, content->CreateStoredDataSource("MAIN", nullptr));
  ComPtr<IVxProject> project = Convert();
  ComPtr<IVxDataSourceList> sources;
  ASSERT_EQ(S_OK, project->DataSources(sources.ReleaseAndGetAddressOf()));
  LONG count = 0;
  ASSERT_EQ(S_OK, sources->Count(&count));
  // Two stored names become one source in the project, because Main and MAIN are the same name
  // there.
  EXPECT_EQ(1, count);
  ASSERT_EQ(S_OK, project->Close());
}

TEST_F(Dataset, the_converter_gives_the_open_project_again_with_its_edits) {
  ComPtr<IVxProject> first = Convert();
  ASSERT_EQ(S_OK, first.As<IVxProjectEdit>()->CreateDiagramType("Network", nullptr, nullptr));
  ComPtr<IVxDiagramType> network;
  ASSERT_EQ(S_OK, first->GetDiagramType("Network", network.ReleaseAndGetAddressOf()));
  // The value is the type object itself, kept in memory under a named key. It is read back below
  // as "_rules", so keys are matched without regard to case.
  ASSERT_EQ(S_OK, network.As<IVxUserDataValues>()->SetValue(schematic::UserDataKey("_Rules").Get(),
                                                            com::Variant(network)));

  ComPtr<IVxProject> second = Convert();
  EXPECT_EQ(first.Get(), second.Get());
  com::Variant rules;
  ASSERT_EQ(S_OK, network.As<IVxUserDataValues>()->GetValue(schematic::UserDataKey("_rules").Get(),
                                                            &rules));
  EXPECT_EQ(VT_UNKNOWN, rules.vt);
  // A type never saved has no stored class yet; saving gives it one.
  EXPECT_FALSE(DiagramClassOf(second.Get(), "Network"));
  // Saves through the second pointer what was created through the first, which works because both
  // are the same project.
  ASSERT_EQ(S_OK, second.As<IVxProjectEdit>()->Save("", ""));
  EXPECT_TRUE(DiagramClassOf(second.Get(), "Network"));

  ASSERT_EQ(S_OK, first->Close());
  ComPtr<IVxProject> third = Convert();
  // The closed project object is the idle one the content goes into again.
  EXPECT_EQ(first.Get(), third.Get());
  // Saved types come back; objects of the caller's own stored as named values do not.
  ComPtr<IVxDiagramType> reread;
  ASSERT_EQ(S_OK, third->GetDiagramType("Network", reread.ReleaseAndGetAddressOf()));
  EXPECT_EQ(S_FALSE, reread.As<IVxUserDataValues>()->GetValue(
                         schematic::UserDataKey("_Rules").Get(), &rules));
  ASSERT_EQ(S_OK, third->Close());
}

TEST_F(Dataset, a_failing_converter_reports_its_error) {
  // The failure is tied to the method, so creating the converter still succeeds and the conversion
  // alone fails. The out pointer has to stay empty then.
  com::testing::FailCall("IVxDatasetConverter.ConvertToProject", E_FAIL, 1, -1, "cannot open");
  ComPtr<IVxDatasetConverter> converter;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
  ComPtr<IVxProject> project;
  EXPECT_EQ(E_FAIL, converter->ConvertToProject(dataset_.Get(), project.ReleaseAndGetAddressOf()));
  EXPECT_FALSE(project);
}

TEST_F(Dataset, saving_needs_a_project_from_a_dataset) {
  ComPtr<IVxProject> loose;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &loose));
  ASSERT_EQ(S_OK, loose.As<IVxProjectEdit>()->NewProject());
  // NewProject gives a usable project with no dataset behind it, so saving has nowhere to write
  // and answers with a code of its own.
  EXPECT_EQ(schematic::kVxNoDataset, loose.As<IVxProjectEdit>()->Save("", ""));
  // Keeps the loose project from being taken as the idle one by later conversions.
  ASSERT_EQ(S_OK, loose->Close());
}

// A reader in another connection makes the save's commit fail ("database is locked"). The
// savepoint used to stay open: the next save answered success inside it, and closing the
// connection lost both.
TEST_F(Dataset, a_save_a_reader_refused_leaves_nothing_pending_and_the_next_save_is_written) {
  const std::string path = dir_.File("plant.sqlite");
  ComPtr<IVxProject> project = Convert();
  auto edit = project.As<IVxProjectEdit>();
  ASSERT_EQ(S_OK, edit->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_FALSE, nullptr));
  auto reader = gdb::Database::Open(path, false);
  // SQLite's plain BEGIN takes no lock yet; the SELECT after it does, and the open transaction
  // holds it. That is what blocks the commit of the save that follows.
  reader->Execute("BEGIN; SELECT COUNT(*) FROM VX_DATASETS");
  EXPECT_TRUE(FAILED(edit->Save("", "")));
  // Ends the read and gives up its lock, so the second save is able to commit.
  reader->Execute("COMMIT");
  EXPECT_FALSE(gdb::ConnectionOf(workspace_.Get())->InTransaction());

  ASSERT_EQ(S_OK, edit->CreateElementType("Valve", kVxNode, nullptr, VARIANT_FALSE, nullptr));
  ASSERT_EQ(S_OK, edit->Save("", ""));
  // Read through the other connection, which sees committed data alone. Pipe comes from the save
  // that failed, so finding it next to Valve shows that the project kept the edit and wrote it
  // with the second save.
  gdb::Statement stored =
      reader->Prepare("SELECT name FROM VX_OBJECTS WHERE kind <> '' ORDER BY name");
  std::vector<std::string> names;
  while (stored.Step()) names.push_back(stored.Text(0));
  EXPECT_NE(std::find(names.begin(), names.end(), "Pipe"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Valve"), names.end());
  ASSERT_EQ(S_OK, project->Close());
}

TEST_F(Dataset, element_classes_are_the_saved_element_types) {
  ComPtr<IVxProject> project = Convert();
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->CreateElementType("Pipe", kVxLink, nullptr,
                                                                  VARIANT_FALSE, nullptr));
  auto schematicDataset = dataset_.As<IVxSchematicDataset>();
  ComPtr<IVxElementClass> elementClass;
  // The type exists in the project but has not been saved, and the dataset answers from what is
  // stored: not found, reported as S_FALSE.
  EXPECT_EQ(S_FALSE,
            schematicDataset->GetElementClass("Pipe", elementClass.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->Save("", ""));
  // After the save the class is found under PIPE too, so this lookup ignores case, unlike the one
  // for stored data sources.
  ASSERT_EQ(S_OK, schematicDataset->GetElementClass("PIPE", elementClass.ReleaseAndGetAddressOf()));
  ComPtr<IUnknown> owner;
  ASSERT_EQ(S_OK, elementClass->Dataset(owner.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(owner.As<IVxDatasetContent>());
  ASSERT_EQ(S_OK, project->Close());
}

TEST_F(Dataset, stored_rules_enumerate_over_a_snapshot_and_can_be_deleted_meanwhile) {
  ComPtr<IVxProject> project = Convert();
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->CreateDiagramType("Network", nullptr, nullptr));
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->Save("", ""));
  ComPtr<IUnknown> diagramClass = DiagramClassOf(project.Get(), "Network");
  auto host = diagramClass.As<IVxStoredRuleHost>();
  auto source = diagramClass.As<IVxStoredRuleSource>();
  // One stored class answers both interfaces: the host creates rules and the source walks through
  // them.
  ASSERT_TRUE(host && source);
  for (int i = 0; i < 3; ++i) {
    ComPtr<IVxStoredRule> rule;
    ASSERT_EQ(S_OK, host->CreateStoredRule(rule.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, rule->SetSettings(OneValueSet("i", com::Variant(int32_t{i})).Get()));
  }

  // Reset takes the list that Count and Next then work on. It has to come after the rules are
  // created, and a second Reset is needed further down to see that they are gone.
  ASSERT_EQ(S_OK, source->Reset());
  LONG count = 0;
  ASSERT_EQ(S_OK, source->Count(&count));
  EXPECT_EQ(3, count);
  int seen = 0;
  ComPtr<IVxStoredRule> rule;
  while (source->Next(rule.ReleaseAndGetAddressOf()) == S_OK) {
    ++seen;
    VARIANT_BOOL active = VARIANT_FALSE;
    ASSERT_EQ(S_OK, rule->IsActive(&active));
    EXPECT_EQ(VARIANT_TRUE, active);
    // Deleting the current rule must not make Next skip one: all three are still visited. The
    // object outlives its stored rule and answers kVxNotOwned from then on.
    ASSERT_EQ(S_OK, rule->Delete());
    EXPECT_EQ(schematic::kVxNotOwned, rule->IsActive(&active));
  }
  EXPECT_EQ(3, seen);
  ASSERT_EQ(S_OK, source->Reset());
  ASSERT_EQ(S_OK, source->Count(&count));
  EXPECT_EQ(0, count);
  ASSERT_EQ(S_OK, project->Close());
}

TEST_F(Dataset, stored_rules_keep_class_settings_and_active_flag) {
  ComPtr<IVxProject> project = Convert();
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->CreateDiagramType("Network", nullptr, nullptr));
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->Save("", ""));
  auto host = DiagramClassOf(project.Get(), "Network").As<IVxStoredRuleHost>();
  ComPtr<IVxStoredRule> rule;
  ASSERT_EQ(S_OK, host->CreateStoredRule(rule.ReleaseAndGetAddressOf()));
  ComPtr<com::ClassIdentifier> ruleClass;
  ASSERT_EQ(S_OK, com::MakeObject(&ruleClass));
  // The identifier is given in small letters and expected back in capitals, so it is kept as an
  // identifier and not as the text that was typed.
  ASSERT_EQ(S_OK, ruleClass->SetValue(com::Variant("{1b9fa801-24ff-42d7-9f9e-44e9e4648ea9}")));
  ASSERT_EQ(S_OK, rule->SetRuleClass(ruleClass.Get()));
  // A 16-bit value is used on purpose: it must come back as VT_I2, so the type of a setting
  // survives storage along with its value.
  ASSERT_EQ(S_OK, rule->SetSettings(OneValueSet("depth", com::Variant(int16_t{3})).Get()));
  // A new rule starts active, so false is the value that proves the flag was stored. The variable
  // it is read into starts as true for the same reason.
  ASSERT_EQ(S_OK, rule->SetIsActive(VARIANT_FALSE));

  ComPtr<IClassIdentifier> readClass;
  ASSERT_EQ(S_OK, rule->RuleClass(readClass.ReleaseAndGetAddressOf()));
  com::Variant text;
  ASSERT_EQ(S_OK, readClass->Value(&text));
  EXPECT_EQ("{1B9FA801-24FF-42D7-9F9E-44E9E4648EA9}", com::ToText(text));
  ComPtr<IPropertySet> settings;
  ASSERT_EQ(S_OK, rule->Settings(settings.ReleaseAndGetAddressOf()));
  com::Variant depth;
  ASSERT_EQ(S_OK, settings->GetValue("depth", &depth));
  EXPECT_EQ(VT_I2, depth.vt);
  VARIANT_BOOL active = VARIANT_TRUE;
  ASSERT_EQ(S_OK, rule->IsActive(&active));
  EXPECT_EQ(VARIANT_FALSE, active);
  ASSERT_EQ(S_OK, project->Close());
}

TEST_F(Dataset, stored_algorithms_are_none_until_set_and_replaced_whole) {
  ComPtr<IVxProject> project = Convert();
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->CreateDiagramType("Network", nullptr, nullptr));
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->Save("", ""));
  auto algorithms = DiagramClassOf(project.Get(), "Network").As<IVxStoredAlgorithms>();
  ComPtr<IPropertySet> stored;
  // Before algorithms are set the answer is S_FALSE with a null set, not an empty set.
  EXPECT_EQ(S_FALSE, algorithms->Algorithms(stored.ReleaseAndGetAddressOf()));
  EXPECT_FALSE(stored);
  ASSERT_EQ(S_OK, algorithms->SetAlgorithms(OneValueSet("1", com::Variant("{A}")).Get()));
  // The second set takes the place of the first. Merging the two would leave the keys "1" and "2"
  // and a count of 2; the expected count is 1.
  ASSERT_EQ(S_OK, algorithms->SetAlgorithms(OneValueSet("2", com::Variant("{B}")).Get()));
  ASSERT_EQ(S_OK, algorithms->Algorithms(stored.ReleaseAndGetAddressOf()));
  LONG count = 0;
  ASSERT_EQ(S_OK, stored->Count(&count));
  EXPECT_EQ(1, count);
  // A null set removes what is stored, and reading gives S_FALSE again as it did at the start.
  ASSERT_EQ(S_OK, algorithms->SetAlgorithms(nullptr));
  EXPECT_EQ(S_FALSE, algorithms->Algorithms(stored.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, project->Close());
}

}  // namespace

namespace {

TEST_F(Dataset, the_catalog_path_names_the_dataset) {
  // A catalog path is the geodatabase's file, a backslash and the name of the item inside it.
  auto objects = gdb::ResolveCatalogPath(dir_.File("plant.sqlite") + "\\Plant");
  ComPtr<IVxDatasetIdentity> found;
  for (auto& object : objects) {
    com::Bstr category;
    ASSERT_EQ(S_OK, object->Category(&category));
    // Several providers may answer for one path, so objects of other categories are passed over
    // instead of being counted as errors.
    if (category.str() != gdb::kCategorySchematicDataset) continue;
    ComPtr<IName> name;
    // The catalog object gives a name object first, and the dataset exists once that name is
    // opened.
    ASSERT_EQ(S_OK,
              object.As<ICatalogObjectName>()->InternalObjectName(name.ReleaseAndGetAddressOf()));
    ComPtr<IUnknown> opened;
    ASSERT_EQ(S_OK, name->Open(opened.ReleaseAndGetAddressOf()));
    found = opened.As<IVxDatasetIdentity>();
  }
  ASSERT_TRUE(found);
  LONG number = 0, expected = 0;
  ASSERT_EQ(S_OK, found->DatasetNumber(&number));
  ASSERT_EQ(S_OK, dataset_->DatasetNumber(&expected));
  // The opened object need not be the fixture's own, so the two are matched by dataset number and
  // not by pointer.
  EXPECT_EQ(expected, number);
  // For an unknown item an empty answer is fine, and so are objects of other categories; just a
  // schematic dataset must not turn up.
  for (auto& object : gdb::ResolveCatalogPath(dir_.File("plant.sqlite") + "\\Nothing")) {
    com::Bstr category;
    ASSERT_EQ(S_OK, object->Category(&category));
    EXPECT_NE(gdb::kCategorySchematicDataset, category.str());
  }
}

}  // namespace
