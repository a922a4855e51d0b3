// The dataset manager's opening and closing over a dataset, as the application object answers
// the project's events.
#include <gtest/gtest.h>

#include "foundation/BuilderRuleProxy.h"
#include "foundation/ListEntry.h"
#include "grid/PlexisUtilBuilders.h"
#include "mainwin/testing/DatasetManagerTest.h"

namespace designer::testing {
namespace {

TEST_F(DatasetManagerTest, a_project_that_never_closes_is_tried_three_times) {
  StartProgram();
  ASSERT_TRUE(manager_->OpenDataset(Path()));
  com::testing::FailCall("IVxProject.Close", E_FAIL, 1, 3, "Busy");
  manager_->CloseCurrentProject();
  EXPECT_FALSE(manager_->SchematicDataset());
  VARIANT_BOOL open = VARIANT_FALSE;
  Start::Program().g_oProject->IsOpen(&open);
  EXPECT_TRUE(open);
  EXPECT_EQ(Start::Program().g_oProject->Close(), S_OK);  // the three failures were spent
  EXPECT_EQ(Holder(), "");                                // the closing event gave the lock back
}

TEST_F(DatasetManagerTest, a_path_naming_a_table_and_the_dataset_opens_the_dataset) {
  AddTableNamedLikeTheDataset();
  AddStoredDataSource("Pipes");
  AddStoredDataSource("PIPES");
  PrepareDiagramType({{kNodeReduction, "first"}, {kGoneRule, "second", false}},
                     Settings({{testing::kNodeReduction, com::Variant("not read")}}));
  StartProgram();

  EXPECT_TRUE(manager_->OpenDataset(Path()));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(manager_->SchematicDataset());
  EXPECT_EQ(manager_->SchematicDatasetLocation(), Path());
  EXPECT_EQ(manager_->SchematicDatasetName(), "Feeders");
  EXPECT_TRUE(Start::Program().g_bEditLockHeld);
  EXPECT_EQ(Holder(), "alice\tPC-7");
  com::Bstr help;
  Start::Program().g_oProject->HelpFile(&help);
  EXPECT_NE(help.str().find("Plexdesk.chm"), std::string::npos);
  // Once by the open, once by the application object as the project opens.
  EXPECT_EQ(main_->statusAtRefreshCmbAlgo,
            (std::vector<std::string>{"Opening project...", "Opening project..."}));
  EXPECT_EQ(main_->Status(), "Ready");
  EXPECT_EQ(ListedDataSources().size(), 1u);  // names differing in case give one entry

  auto rules = PlexisUtil::GetRules(Circuits().Get());
  ASSERT_EQ(Count(rules), 2);
  com::Variant item;
  rules->Item(com::Variant(int32_t{2}), &item);
  auto gone = EntryFrom<BuilderRuleProxy>(item);
  EXPECT_FALSE(gone->SchematicRule());
  EXPECT_EQ(gone->LoadedRuleClass(), kGoneRule);
  EXPECT_FALSE(gone->IsActive());
  rules->Item(com::Variant(int32_t{1}), &item);
  EXPECT_EQ(EntryFrom<BuilderRuleProxy>(item)->Name(), "Node Reduction");
  // One value stored (a damaged set) is no entry; the model's algorithms with parameters
  // (Hierarchical, Tree) are added.
  EXPECT_EQ(Count(PlexisUtil::GetAlgos(Circuits().Get())), 2);
}

}  // namespace
}  // namespace designer::testing
