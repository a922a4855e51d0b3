// The dataset manager's closing, over a dataset the tree's manager opened.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace designer::testing
