/*
 * Exercises saving the open project into its schematic dataset through SaveSchematicDataset, then
 * reads the dataset back to see what was really written. A test first lays out stored data sources
 * and rules, because opening the dataset loads them, then edits the project in memory, saves, and
 * compares StoredDataSourceNames or StoredRules with what it expects. Write failures are injected
 * by call name and call number just before the step that should meet them. The recorded message
 * boxes show which part of the save reported the failure.
 */
#include <filesystem>

#include "foundation/BuilderAlgoProxy.h"
#include "foundation/BuilderRuleProxy.h"
#include "foundation/ListEntry.h"
#include "tree/frmVerify.h"
#include "tree/testing/DatasetTest.h"
#include "ui/ScriptedActions.h"

namespace designer {
namespace {

using testing::DatasetTest;
using testing::kGoneRule;
using testing::kNodeReduction;
using testing::kSpatialQuery;

// A checklist answering as the test says.
class ScriptedChecklist : public frmVerify {
 public:
  // result is what Verify hands back, while response goes into response_, inherited from
  // frmVerify, as if the user had answered the form.
  ScriptedChecklist(int32_t result, int32_t response) : result_(result) {
    // Runs when the form is activated. The response is stored before Unload, so that it is in
    // place once the form has closed and the save goes on.
    OnActivate = [this, response] {
      response_ = response;
      Unload();
    };
  }
  int32_t Verify() override { return result_; }

 private:
  int32_t result_;
};

class SchematicObjectMgrSaveTest : public DatasetTest {
 protected:
  void TearDown() override {
    // The factory is set on the class, not on the fixture, and one test gives it a lambda that
    // captures locals by reference. Clearing it here keeps a later checklist from calling into a
    // finished test.
    frmVerify::SetFactory({});
    DatasetTest::TearDown();
  }
  void Open() {
    // Stored data has to be laid out before this call. Verification is switched off afterwards, so
    // a save shows no checklist unless the test switches it on again. A failed assertion leaves
    // only this helper, and the test body carries on.
    StartProgram();
    ASSERT_TRUE(manager_->OpenDataset(Path()));
    manager_->SetVerifyOnSave(false);
  }
  com::ComPtr<ICollection> Rules() { return PlexisUtil::GetRules(Circuits().Get()); }
  com::ComPtr<BuilderRuleProxy> Rule(LONG i) {
    com::Variant item;
    Rules()->Item(com::Variant(int32_t{i}), &item);
    return EntryFrom<BuilderRuleProxy>(item);
  }
  // A new rule at the end, of the model's node reduction type, with "Id" = id.
  void AddRule(const std::string& id) {
    // The count before adding is the position given to the new rule: 0 for an empty list, 2 when
    // two rules are there. It is read again on each call, so successive calls append in order.
    LONG count = 0;
    Rules()->Count(&count);
    auto rule = PlexisUtil::AddRule(Circuits().Get(), static_cast<int16_t>(count));
    com::ComPtr<IVxBuilderRule> object;
    ASSERT_EQ(com::CreateObject(schematic::kClsidNodeReductionRule, &object), S_OK);
    rule->SetSchematicRule(object.Get());
    rule->SetPropertySet(Settings({{"Id", id}}).Get());
  }
  void SaveRulesOver(int stored, int listed);
  void RenameDataSource(const std::string& from, const std::string& to) {
    manager_->DataSource(from)->SetName(to);
  }
};

TEST_F(SchematicObjectMgrSaveTest, the_checklist_result_decides_whether_to_save) {
  // Only kSomeFailed looks at the response: 6 saves and 7 does not. The first two rows both carry
  // 7 to show that a full pass saves and a failed verification refuses whatever the response is.
  const struct {
    int32_t result;
    int32_t response;
    bool saves;
  } cases[] = {
      {frmVerify::kAllPassed, 7, true},
      {frmVerify::kVerificationFailed, 7, false},
      {frmVerify::kSomeFailed, 6, true},
      {frmVerify::kSomeFailed, 7, false},
  };
  AddStoredDataSource("Pipes");
  Open();
  // Open switched verification off, and without this the scripted checklist would not be asked.
  manager_->SetVerifyOnSave(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.result) + "/" + std::to_string(c.response));
    frmVerify::SetFactory(
        [&] { return std::make_unique<ScriptedChecklist>(c.result, c.response); });
    // Every pass adds an "x", so the stored name can match only if this pass saved. "Pipesx" is
    // stored, "Pipesxx" is refused and stays pending, "Pipesxxx" is stored in one step, and
    // "Pipesxxxx" is refused.
    const std::string name = manager_->DataSourceEntries()[0]->Name() + "x";
    manager_->DataSourceEntries()[0]->SetName(name);
    EXPECT_EQ(manager_->SaveSchematicDataset(), c.saves);
    // The rename reached the dataset only when the project was saved.
    EXPECT_EQ(StoredDataSourceNames()[0] == name, c.saves);
  }
  // A save declined through the checklist is not an error, so it reports nothing.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SchematicObjectMgrSaveTest, renames_reach_the_dataset_case_only_swapped_or_chained) {
  for (const char* name : {"Pipes", "Valves", "Mains", "Taps"}) AddStoredDataSource(name);
  Open();
  RenameDataSource("Pipes", "PIPES");  // letter case only
  // The swap goes through a third name, so that the two sources do not share a name in the
  // project. The stored entries still hold "Valves" and "Mains" at the save, so writing either
  // final name directly would meet the other entry's old name.
  RenameDataSource("Valves", "Swap");  // Valves <-> Mains
  RenameDataSource("Mains", "Valves");
  RenameDataSource("Swap", "Mains");
  // This source has no stored entry, so its rename must neither be looked up in the dataset nor
  // add a fifth name to the list below.
  manager_->CreateDataSource("Added")->SetName("Renamed");  // nothing stored under "Added"
  EXPECT_TRUE(manager_->SaveSchematicDataset());
  EXPECT_TRUE(Boxes().empty());
  // Names change in place: the second entry, once "Valves", now reads "Mains", and the third the
  // reverse.
  EXPECT_EQ(StoredDataSourceNames(),
            (std::vector<std::string>{"PIPES", "Mains", "Valves", "Taps"}));
  // After a successful save the initial name catches up with the current one, which leaves the
  // next save nothing to rename.
  for (const auto& entry : manager_->DataSourceEntries())
    EXPECT_EQ(entry->InitialName(), entry->Name());
}

TEST_F(SchematicObjectMgrSaveTest, a_failing_rename_undoes_those_made_and_fails_with_15020) {
  for (const char* name : {"Pipes", "Valves", "Mains"}) AddStoredDataSource(name);
  Open();
  RenameDataSource("Pipes", "Water");
  RenameDataSource("Valves", "Gas");
  RenameDataSource("Mains", "Power");
  // The temporary names pass, then the second final name fails.
  com::testing::FailCall("IVxStoredDataSource.SetName", E_FAIL, 5, 1, "Name refused");
  // Three temporary names are SetName calls 1 to 3, the first final name is call 4 and the second
  // is call 5. One call fails, so the calls that put the old names back go through.
  EXPECT_FALSE(manager_->SaveSchematicDataset());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "Name refused");
  EXPECT_EQ(Boxes()[0].title, "Failed to save project");
  EXPECT_EQ(StoredDataSourceNames(), (std::vector<std::string>{"Pipes", "Valves", "Mains"}));
  EXPECT_EQ(manager_->DataSource("Water")->InitialName(), "Pipes");  // still to be applied
}

// The renames, rules and algorithm settings used to be written before the check that refuses a
// save when another designer saved meanwhile, so a refused save left them written.
TEST_F(SchematicObjectMgrSaveTest,
       a_save_refused_after_another_saved_writes_no_renames_rules_or_settings) {
  AddStoredDataSource("Pipes");
  PrepareDiagramType({{kSpatialQuery, "s1"}});
  Open();
  // Another designer, through a connection of its own, saves after this one opened.
  const std::string link = dir_.File("other.gdb");
  // The hard link gives the same file a second path. Opening it by that path yields a project
  // apart from the program's own, which the ASSERT_NE below confirms.
  std::filesystem::create_hard_link(file_, link);
  {
    // The block releases the converter and the other project before the save under test runs.
    com::ComPtr<IVxDatasetConverter> converter;
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxDatasetConverter, &converter), S_OK);
    com::ComPtr<IVxProject> other;
    ASSERT_EQ(converter->ConvertToProject(
                  schematic::OpenDataset(gdb::OpenWorkspace(link).Get(), "Feeders").Get(),
                  other.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_NE(other.Get(), Start::Program().g_oProject.Get());
    // The new diagram type gives the other project a change to save.
    ASSERT_EQ(other.As<IVxProjectEdit>()->CreateDiagramType("Grid", nullptr, nullptr), S_OK);
    ASSERT_EQ(other.As<IVxProjectEdit>()->Save("", ""), S_OK);
    ASSERT_EQ(other->Close(), S_OK);
  }
  RenameDataSource("Pipes", "Water");
  AddRule("r1");
  EXPECT_FALSE(manager_->SaveSchematicDataset());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].prompt.find("was saved by another"), std::string::npos) << Boxes()[0].prompt;
  EXPECT_EQ(StoredDataSourceNames(), (std::vector<std::string>{"Pipes"}));
  EXPECT_EQ(StoredRules(), (std::vector<std::string>{std::string(kSpatialQuery) + ":s1"}));
  com::ComPtr<IPropertySet> algorithms;
  // S_FALSE tells that no algorithm settings are stored, where a completed save makes the same
  // call return S_OK.
  EXPECT_EQ(DiagramClassOf(Circuits().Get())
                .As<IVxStoredAlgorithms>()
                ->Algorithms(algorithms.ReleaseAndGetAddressOf()),
            S_FALSE);
  EXPECT_EQ(manager_->DataSource("Water")->InitialName(), "Pipes");  // still to be applied
}

// Replaces the stored rules by `listed` new ones and saves; the stored ones must then be those.
void SchematicObjectMgrSaveTest::SaveRulesOver(int stored, int listed) {
  std::vector<testing::StoredRule> rules;
  // Stored rules are of the spatial query type and new ones of node reduction, so an entry left
  // over or only half rewritten shows in its class as well as its id.
  for (int i = 1; i <= stored; ++i) rules.push_back({kSpatialQuery, "s" + std::to_string(i)});
  PrepareDiagramType(rules);
  Open();
  // Rules move up as one is removed, so position 1 is always the next to go and i merely counts
  // the removals.
  for (int i = stored; i >= 1; --i) PlexisUtil::RemoveRule(Circuits().Get(), 1);
  std::vector<std::string> expected;
  for (int i = 1; i <= listed; ++i) {
    AddRule("r" + std::to_string(i));
    expected.push_back(std::string(kNodeReduction) + ":r" + std::to_string(i));
  }
  EXPECT_TRUE(manager_->SaveSchematicDataset());
  EXPECT_EQ(StoredRules(), expected);
}

// The stored count shrinks with each deletion: the loop as written left the last one behind.
TEST_F(SchematicObjectMgrSaveTest, three_rules_over_five_stored_delete_both_surplus_entries) {
  // Entries 4 and 5 are surplus. Once one is deleted four remain, so a loop that compares a rising
  // index with a freshly read count would stop too early.
  SaveRulesOver(5, 3);
}

TEST_F(SchematicObjectMgrSaveTest, five_rules_over_three_stored_add_two_entries) {
  SaveRulesOver(3, 5);
}

// A rule whose class could not be created used to take the class and settings of whatever
// stored entry came to stand at its new position.
TEST_F(SchematicObjectMgrSaveTest,
       a_moved_rule_without_a_rule_object_keeps_what_it_was_loaded_with) {
  // The false comes back as ":inactive" in StoredRules, so the test also sees whether the rule's
  // active state survives the move.
  PrepareDiagramType({{kGoneRule, "gone", false}, {kNodeReduction, "kept"}});
  Open();
  // "gone" now stands at position 2, where the stored entry still holds the class and settings of
  // "kept". The save has to write what "gone" was loaded with, not leave that entry alone.
  PlexisUtil::MoveRule(Circuits().Get(), 1, 2);
  AddRule("new");
  EXPECT_TRUE(manager_->SaveSchematicDataset());
  EXPECT_EQ(StoredRules(), (std::vector<std::string>{std::string(kNodeReduction) + ":kept",
                                                     std::string(kGoneRule) + ":gone:inactive",
                                                     std::string(kNodeReduction) + ":new"}));
}

TEST_F(SchematicObjectMgrSaveTest, algorithms_are_stored_as_class_settings_then_index_class) {
  PrepareDiagramType({});
  Open();
  auto algos = PlexisUtil::GetAlgos(Circuits().Get());
  com::Variant first, second;
  algos->Item(com::Variant(int32_t{1}), &first);
  algos->Item(com::Variant(int32_t{2}), &second);
  auto a = EntryFrom<BuilderAlgoProxy>(first);
  auto b = EntryFrom<BuilderAlgoProxy>(second);
  a->PropertySet()->SetValue("Enabled", com::Variant(int16_t{0}));
  EXPECT_TRUE(manager_->SaveSchematicDataset());

  com::ComPtr<IPropertySet> stored;
  ASSERT_EQ(DiagramClassOf(Circuits().Get())
                .As<IVxStoredAlgorithms>()
                ->Algorithms(stored.ReleaseAndGetAddressOf()),
            S_OK);
  com::Variant names, values;
  stored->GetAllValues(&names, &values);
  // Two algorithms give two entries each: the class naming its settings, then the position as text
  // naming the class. The arrays count from 0 while the algorithm collection counts from 1.
  ASSERT_EQ(values.parray->ElementCount(), 4u);
  EXPECT_EQ(com::ToText(names.parray->At(0)), a->AlgoCLSID());
  EXPECT_TRUE(values.parray->At(0).punkVal.As<IPropertySet>());
  EXPECT_EQ(com::ToText(names.parray->At(1)), "1");
  EXPECT_EQ(com::ToText(values.parray->At(1)), a->AlgoCLSID());
  EXPECT_EQ(com::ToText(names.parray->At(2)), b->AlgoCLSID());
  EXPECT_EQ(com::ToText(names.parray->At(3)), "2");
  EXPECT_EQ(com::ToText(values.parray->At(3)), b->AlgoCLSID());
}

TEST_F(SchematicObjectMgrSaveTest, a_failed_rule_write_makes_the_save_fail) {
  PrepareDiagramType({{kNodeReduction, "one"}});
  Open();
  com::testing::FailCall("IVxStoredRule.SetSettings", E_FAIL, 1, -1, "Disk full");
  EXPECT_FALSE(manager_->SaveSchematicDataset());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "Disk full");
  // This title comes from writing the diagram types, which differs from the "Failed to save
  // project" title of a failed rename.
  EXPECT_EQ(Boxes()[0].title, "Unable to access (SchematicObjectMgr.SynchronizeToSDS)");
}

// A diagram type whose rules did not load used to have its stored rules deleted by the save.
TEST_F(SchematicObjectMgrSaveTest, a_diagram_type_not_loaded_is_not_written_and_the_save_fails) {
  PrepareDiagramType({{kNodeReduction, "one"}, {kNodeReduction, "two"}});
  StartProgram();
  // Open is not used, because the failure must be set between starting the program and loading. It
  // hits one call, so the count is readable again by the time of the save, which must still know
  // that loading failed.
  com::testing::FailCall("IVxStoredRuleSource.Count", E_FAIL, 1, 1, "Rules unreadable");
  ASSERT_TRUE(manager_->OpenDataset(Path()));
  manager_->SetVerifyOnSave(false);
  // Drops what loading reported, so the single box counted below belongs to the save.
  ui::Records().Clear();
  EXPECT_FALSE(manager_->SaveSchematicDataset());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "Error loading rules: Circuits");
  EXPECT_EQ(Boxes()[0].title, "Unable to access (SchematicObjectMgr.SynchronizeToSDS)");
  EXPECT_EQ(StoredRules().size(), 2u);
}

TEST_F(SchematicObjectMgrSaveTest, saving_without_a_dataset_fails_with_15020) {
  StartProgram();
  manager_->SetVerifyOnSave(false);
  EXPECT_FALSE(manager_->SaveSchematicDataset());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Failed to save project");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
}

}  // namespace
}  // namespace designer
