// EditableWorkspaceTest: a test fixture with a new geodatabase in a temporary directory holding
// one table, "survey_rows", for tests of edit sessions: rows are written through the
// workspace's connection (so they join its open edit operation), and RowCount reads what was
// committed through a connection of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "gdb/Database.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "win/testing/ScopedTempDir.h"

namespace gdb::testing {

class EditableWorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.Path() + "/edits.gdb";
    workspace_ = CreateWorkspace(path_);
    ASSERT_TRUE(workspace_);
    db_ = ConnectionOf(workspace_.Get());
    db_->Execute("CREATE TABLE survey_rows (id INTEGER PRIMARY KEY, label TEXT)");
    edit_ = workspace_.As<IWorkspaceEdit>();
    testing_ = workspace_.As<IWorkspaceTesting>();
  }

  int64_t RowCount() {
    // A second connection sees only what was committed.
    auto other = Database::Open(path_, false);
    Statement s = other->Prepare("SELECT COUNT(*) FROM survey_rows");
    s.Step();
    return s.Int64(0);
  }

  void Insert(const std::string& label) {
    db_->Run("INSERT INTO survey_rows (label) VALUES (?)", {com::Variant(label)});
  }

  // The workspace's edit calls in order.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    testing_->CallLog(&calls);
    return calls;
  }

  win::testing::ScopedTempDir dir_;
  std::string path_;
  com::ComPtr<IDataWorkspace> workspace_;
  std::shared_ptr<Database> db_;
  com::ComPtr<IWorkspaceEdit> edit_;
  com::ComPtr<IWorkspaceTesting> testing_;
};

}  // namespace gdb::testing
