/*
 * Makes saves fail at their last step and checks that no transaction outlives the failure and that
 * the next save reaches the file. Rows are written through db_, blocked by a second connection
 * that reads, and read back through a third, which sees committed rows only. The reader must be
 * gone before the next save, or its lock would refuse that one too.
 */
#include "gdb/Savepoint.h"

#include <gtest/gtest.h>

#include <functional>

#include "com/ComError.h"
#include "gdb/testing/EditableWorkspaceTest.h"

namespace {

// A reader in another connection keeps the file from being written: the final release or
// commit fails with "database is locked". It used to leave the transaction open, so that later
// saves joined it, answered success and were lost with the connection.
class SavepointTest : public gdb::testing::EditableWorkspaceTest {
 protected:
  // Holds a read lock until EndReading.
  void StartReading() {
    reader_ = gdb::Database::Open(path_, false);
    // BEGIN alone takes no lock; the SELECT does, and the open transaction keeps it once the
    // statement has ended.
    reader_->Execute("BEGIN; SELECT COUNT(*) FROM survey_rows");
  }
  void EndReading() {
    reader_->Execute("COMMIT");
    reader_.reset();
  }
  // The labels in the file, read through a connection of its own.
  std::vector<std::string> StoredLabels() {
    auto other = gdb::Database::Open(path_, false);
    gdb::Statement s = other->Prepare("SELECT label FROM survey_rows ORDER BY id");
    std::vector<std::string> labels;
    while (s.Step()) labels.push_back(s.Text(0));
    return labels;
  }

  std::shared_ptr<gdb::Database> reader_;
};

TEST_F(SavepointTest, a_release_that_cannot_write_takes_everything_back) {
  StartReading();
  EXPECT_THROW(gdb::InSavepoint(*db_, "store", [&] { Insert("refused"); }), com::ComError);
  EXPECT_FALSE(db_->InTransaction());
  EndReading();

  gdb::InSavepoint(*db_, "store", [&] { Insert("kept"); });
  EXPECT_FALSE(db_->InTransaction());
  EXPECT_EQ(StoredLabels(), std::vector<std::string>{"kept"});
}

TEST_F(SavepointTest, a_savepoint_inside_a_transaction_goes_back_alone) {
  gdb::Savepoint outer(*db_, "outer");
  Insert("outer");
  EXPECT_THROW(gdb::InSavepoint(*db_, "inner",
                                [&] {
                                  Insert("inner");
                                  throw com::ComError(E_FAIL, "refused");
                                }),
               com::ComError);
  // The name is used again on purpose: a first "inner" still on the stack, or its row, would show
  // in the labels below.
  gdb::InSavepoint(*db_, "inner", [&] { Insert("second inner"); });
  // The outer savepoint still holds the transaction, so nothing is in the file until its release.
  EXPECT_TRUE(db_->InTransaction());
  outer.Release();
  EXPECT_EQ(StoredLabels(), (std::vector<std::string>{"outer", "second inner"}));
}

TEST_F(SavepointTest, a_session_whose_save_fails_is_over_and_the_next_one_saves) {
  auto transactions = workspace_.As<ITransactions>();
  const struct {
    const char* name;
    std::function<HRESULT()> start, save;
  } cases[] = {
      {"edit session", [&] { return edit_->StartEditing(VARIANT_FALSE); },
       [&] { return edit_->StopEditing(VARIANT_TRUE); }},
      {"edit operation in a session",
       [&] {
         // No operation is stopped before the save, so StopEditing meets one still open.
         HRESULT hr = edit_->StartEditing(VARIANT_TRUE);
         return FAILED(hr) ? hr : edit_->StartEditOperation();
       },
       [&] { return edit_->StopEditing(VARIANT_TRUE); }},
      {"transaction", [&] { return transactions->StartTransaction(); },
       [&] { return transactions->CommitTransaction(); }},
  };
  // Rows stay from case to case, so the third expects three "saved" labels; a "refused" row that
  // survived would break the match.
  int saved = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.start(), S_OK);
    Insert("refused");
    StartReading();
    EXPECT_TRUE(FAILED(c.save()));
    EndReading();
    // Starts as true so that a call that leaves it unset fails the check.
    VARIANT_BOOL open = VARIANT_TRUE;
    edit_->IsBeingEdited(&open);
    EXPECT_EQ(open, VARIANT_FALSE);
    transactions->InTransaction(&open);
    EXPECT_EQ(open, VARIANT_FALSE);
    EXPECT_FALSE(db_->InTransaction());

    ASSERT_EQ(c.start(), S_OK);
    Insert("saved");
    ASSERT_EQ(c.save(), S_OK);
    EXPECT_EQ(StoredLabels(), std::vector<std::string>(++saved, "saved"));
  }
}

}  // namespace
