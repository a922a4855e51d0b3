// The import's session: a transaction where the geodatabase keeps no versions, else an edit
// session whose save reconciles after another's save and waits while another saves.
#include "ImportSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gdb/ResultCodes.h"
#include "gdb/testing/EditableWorkspaceTest.h"

namespace {

using CallList = std::vector<std::string>;

class ImportSessionTest : public gdb::testing::EditableWorkspaceTest {
 protected:
  // A new geodatabase in place of the last.
  void Renew() {
    edit_.Reset();
    testing_.Reset();
    db_.reset();
    workspace_.Reset();
    std::filesystem::remove(path_);
    SetUp();
  }
};

TEST_F(ImportSessionTest, without_versions_the_import_is_one_transaction) {
  hosts::ImportSession session(workspace_.Get());
  ASSERT_EQ(session.Start(), S_OK);
  Insert("a");
  ASSERT_EQ(session.Save(), S_OK);
  EXPECT_EQ(RowCount(), 1);
  EXPECT_EQ(Calls(), (CallList{"StartTransaction", "CommitTransaction"}));
}

TEST_F(ImportSessionTest, a_versioned_save_reconciles_and_waits_as_the_others_save) {
  const struct {
    const char* said;
    std::vector<HRESULT> saves;  // StopEditing(true)'s answers in turn
    bool conflicts;
    HRESULT result;
    CallList afterOperation;  // the calls after StopEditOperation
  } cases[] = {
      {"saved at once", {S_OK}, false, S_OK, {"StopEditing(true)"}},
      {"another saved since",
       {gdb::kVersionRedefined, S_OK},
       false,
       S_OK,
       {"StopEditing(true)", "Reconcile(SDE.DEFAULT)", "StopEditing(true)"}},
      {"another saving now",
       {gdb::kVersionBusy, gdb::kVersionBusy, S_OK},
       false,
       S_OK,
       {"StopEditing(true)", "StopEditing(true)", "StopEditing(true)"}},
      {"both changed a row",
       {gdb::kVersionRedefined},
       true,
       gdb::kReconcileConflicts,
       {"StopEditing(true)", "Reconcile(SDE.DEFAULT)", "StopEditing(false)"}},
  };
  for (const auto& c : cases) {
    Renew();
    ASSERT_EQ(testing_->SetVersioned(true, "SDE.DEFAULT"), S_OK);
    for (HRESULT save : c.saves) testing_->QueueResult("StopEditing", save);
    if (c.conflicts) testing_->QueueReconcileResult(S_OK, true);
    hosts::ImportSession session(workspace_.Get());
    ASSERT_EQ(session.Start(), S_OK) << c.said;
    Insert("a");
    EXPECT_EQ(session.Save(), c.result) << c.said;
    // A save that meets a conflict leaves the session for the import to take back.
    session.Discard();
    EXPECT_EQ(RowCount(), SUCCEEDED(c.result) ? 1 : 0) << c.said;
    CallList expected{"StartEditing(false)", "StartEditOperation", "StopEditOperation"};
    expected.insert(expected.end(), c.afterOperation.begin(), c.afterOperation.end());
    EXPECT_EQ(Calls(), expected) << c.said;
  }
}

}  // namespace
