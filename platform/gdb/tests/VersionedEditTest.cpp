// Versioned edit sessions on the test program's server: two clients of one geodatabase see their
// snapshots, save, find that they must reconcile, and meet in conflicts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "gdb/Classes.h"
#include "gdb/Database.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/ResultCodes.h"
#include "gdb/RowInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/testing/VersionedServerTest.h"

namespace versioned_edit_test {

using com::ComPtr;
using namespace gdb::testing;

ComPtr<IWorkspaceEdit> Edit(IDataWorkspace* workspace) {
  return ComPtr<IDataWorkspace>(workspace).As<IWorkspaceEdit>();
}

void Start(IDataWorkspace* workspace) {
  ASSERT_EQ(Edit(workspace)->StartEditing(VARIANT_TRUE), S_OK);
  ASSERT_EQ(Edit(workspace)->StartEditOperation(), S_OK);
}

HRESULT Save(IDataWorkspace* workspace) {
  if (HRESULT hr = Edit(workspace)->StopEditOperation(); FAILED(hr)) return hr;
  return Edit(workspace)->StopEditing(VARIANT_TRUE);
}

// Reconciles against the session's own version; the conflicts found.
bool Reconcile(IDataWorkspace* workspace) {
  com::Bstr name;
  EXPECT_EQ(ComPtr<IDataWorkspace>(workspace).As<IVersion>()->VersionName(&name), S_OK);
  VARIANT_BOOL conflicts = VARIANT_FALSE;
  EXPECT_EQ(ComPtr<IDataWorkspace>(workspace).As<IVersionEdit>()->Reconcile(name, &conflicts),
            S_OK);
  return conflicts != VARIANT_FALSE;
}

// The clients of VersionedServerTest, each editing in a session of its own.
using VersionedEditTest = gdb::testing::VersionedServerTest;

TEST_F(VersionedEditTest, saves_without_interference_go_through) {
  Start(first_.Get());
  StoreValue(ParcelRow(first_.Get(), 1).Get(), kParcelName, "North");
  ASSERT_EQ(Save(first_.Get()), S_OK);
  EXPECT_EQ(ParcelValue(second_.Get(), 1, kParcelName), "North");
  // A session begun after that save has it in its snapshot.
  Start(second_.Get());
  StoreValue(ParcelRow(second_.Get(), 2).Get(), kParcelName, "South");
  EXPECT_EQ(Save(second_.Get()), S_OK);
  EXPECT_EQ(ParcelValue(first_.Get(), 2, kParcelName), "South");
}

TEST_F(VersionedEditTest, the_second_saver_reconciles_and_both_edits_are_kept) {
  Start(first_.Get());
  Start(second_.Get());
  StoreValue(ParcelRow(first_.Get(), 1).Get(), kParcelName, "North");
  StoreValue(ParcelRow(second_.Get(), 2).Get(), kParcelName, "South");
  ASSERT_EQ(Save(first_.Get()), S_OK);
  EXPECT_EQ(Save(second_.Get()), gdb::kVersionRedefined);
  VARIANT_BOOL editing = VARIANT_FALSE;
  Edit(second_.Get())->IsBeingEdited(&editing);
  EXPECT_EQ(editing, VARIANT_TRUE);
  EXPECT_FALSE(Reconcile(second_.Get()));
  ASSERT_EQ(Edit(second_.Get())->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_EQ(ParcelValue(first_.Get(), 1, kParcelName), "North");
  EXPECT_EQ(ParcelValue(first_.Get(), 2, kParcelName), "South");
}

// The second session reads row 1 before the first saves its new name, and changes the row after:
// what only the first changed is brought in, what both changed is a conflict, and a session
// that found conflicts and stops without saving leaves the first's save as it is.
TEST_F(VersionedEditTest, a_row_changed_by_both_is_merged_by_field_or_conflicts) {
  struct Case {
    const char* name;
    std::function<void(IRow*)> edit;
    bool conflicts;
    const char* name1;  // row 1 at the end
    const char* area1;
  } cases[] = {
      {"another field", [](IRow* row) { StoreValue(row, kParcelArea, com::Variant(12.5)); }, false,
       "North", "12.5"},
      {"the same field", [](IRow* row) { StoreValue(row, kParcelName, "South"); }, true, "North",
       "10"},
      {"a delete against an update", [](IRow* row) { ASSERT_EQ(row->Delete(), S_OK); }, true,
       "North", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(first_.Get());
    Start(second_.Get());
    ComPtr<IRow> read = ParcelRow(second_.Get(), 1);
    StoreValue(ParcelRow(first_.Get(), 1).Get(), kParcelName, "North");
    ASSERT_EQ(Save(first_.Get()), S_OK);
    c.edit(read.Get());
    ASSERT_EQ(Save(second_.Get()), gdb::kVersionRedefined);
    EXPECT_EQ(Reconcile(second_.Get()), c.conflicts);
    EXPECT_EQ(Edit(second_.Get())->StopEditing(c.conflicts ? VARIANT_FALSE : VARIANT_TRUE), S_OK);
    EXPECT_EQ(ParcelValue(first_.Get(), 1, kParcelName), c.name1);
    EXPECT_EQ(ParcelValue(first_.Get(), 1, kParcelArea), c.area1);
    // Back to the start for the next case.
    Start(first_.Get());
    ComPtr<IRow> row = ParcelRow(first_.Get(), 1);
    row->SetValue(kParcelName, com::Variant("Old"));
    StoreValue(row.Get(), kParcelArea, com::Variant(10.0));
    ASSERT_EQ(Save(first_.Get()), S_OK);
  }
}

TEST_F(VersionedEditTest, a_save_while_another_saves_is_told_to_try_again) {
  com::Bstr version;
  ASSERT_EQ(first_.As<IVersion>()->VersionName(&version), S_OK);
  // Another client in the middle of its save holds the version.
  auto saver = gdb::Database::Open(schema_->Connection());
  saver->Execute("BEGIN");
  gdb::Statement lock = saver->Prepare("SELECT state FROM gdb_versions WHERE name = ? FOR UPDATE");
  lock.Bind(1, com::Variant(version.str()));
  ASSERT_TRUE(lock.Step());
  Start(first_.Get());
  StoreValue(ParcelRow(first_.Get(), 1).Get(), kParcelName, "North");
  EXPECT_EQ(Save(first_.Get()), gdb::kVersionBusy);
  saver->Execute("COMMIT");
  EXPECT_EQ(Edit(first_.Get())->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_EQ(ParcelValue(second_.Get(), 1, kParcelName), "North");
}

int32_t ParcelCount(IDataWorkspace* workspace, const char* where = "") {
  ComPtr<IQueryFilter> filter;
  EXPECT_EQ(com::CreateObject(gdb::kClsidQueryFilter, &filter), S_OK);
  filter->SetWhereClause(where);
  int32_t count = -1;
  EXPECT_EQ(ParcelsOf(workspace)->RowCount(filter.Get(), &count), S_OK);
  return count;
}

// A session sees the version as it was when the session began, with its own edits and without
// those of operations it took back; the others see none of them until it saves.
TEST_F(VersionedEditTest, a_session_sees_its_snapshot_and_its_own_edits) {
  Start(second_.Get());
  ASSERT_EQ(ParcelRow(second_.Get(), 1)->Delete(), S_OK);
  EXPECT_EQ(ParcelCount(second_.Get()), 1);
  ASSERT_EQ(Edit(second_.Get())->AbortEditOperation(), S_OK);
  EXPECT_EQ(ParcelCount(second_.Get()), 2);
  ASSERT_EQ(Edit(second_.Get())->StartEditOperation(), S_OK);
  StoreValue(ParcelRow(second_.Get(), 2).Get(), kParcelName, "South");
  ComPtr<IRow> added;
  ASSERT_EQ(ParcelsOf(second_.Get())->CreateRow(added.ReleaseAndGetAddressOf()), S_OK);
  StoreValue(added.Get(), kParcelName, com::Variant("East"));

  Start(first_.Get());
  StoreValue(ParcelRow(first_.Get(), 1).Get(), kParcelName, "North");
  EXPECT_EQ(ParcelCount(first_.Get()), 2);
  EXPECT_EQ(ParcelValue(first_.Get(), 2, kParcelName), "Other");
  ASSERT_EQ(Save(first_.Get()), S_OK);

  EXPECT_EQ(ParcelValue(second_.Get(), 1, kParcelName), "Old");
  EXPECT_EQ(ParcelValue(second_.Get(), 2, kParcelName), "South");
  EXPECT_EQ(ParcelCount(second_.Get()), 3);
  EXPECT_EQ(ParcelCount(second_.Get(), "NAME = 'East'"), 1);
  EXPECT_EQ(ParcelCount(second_.Get(), "NAME = 'North'"), 0);
  ASSERT_EQ(Save(second_.Get()), gdb::kVersionRedefined);
  EXPECT_FALSE(Reconcile(second_.Get()));
  EXPECT_EQ(ParcelValue(second_.Get(), 1, kParcelName), "North");
  ASSERT_EQ(Edit(second_.Get())->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_EQ(ParcelCount(first_.Get()), 3);
  EXPECT_EQ(ParcelValue(first_.Get(), 2, kParcelName), "South");
}

// A class edited as versioned keeps its fields while a session is open.
TEST_F(VersionedEditTest, fields_are_added_outside_the_edit_session) {
  ComPtr<IFieldEdit> field;
  ASSERT_EQ(com::CreateObject(gdb::kClsidField, &field), S_OK);
  field->SetName("OWNER");
  field->SetType(gdb::kFieldString);
  field->SetLength(20);
  Start(first_.Get());
  EXPECT_EQ(ParcelsOf(first_.Get())->AddField(field.As<IField>().Get()), gdb::kAlreadyEditing);
  ASSERT_EQ(Save(first_.Get()), S_OK);
  EXPECT_EQ(ParcelsOf(first_.Get())->AddField(field.As<IField>().Get()), S_OK);
}

// Two sessions edit one row at once, neither waiting for the other; the second to save merges.
TEST_F(VersionedEditTest, sessions_editing_one_row_do_not_wait_for_each_other) {
  Start(first_.Get());
  Start(second_.Get());
  StoreValue(ParcelRow(first_.Get(), 1).Get(), kParcelName, "North");
  StoreValue(ParcelRow(second_.Get(), 1).Get(), kParcelArea, com::Variant(12.5));
  ASSERT_EQ(Save(first_.Get()), S_OK);
  ASSERT_EQ(Save(second_.Get()), gdb::kVersionRedefined);
  EXPECT_FALSE(Reconcile(second_.Get()));
  ASSERT_EQ(Edit(second_.Get())->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_EQ(ParcelValue(first_.Get(), 1, kParcelName), "North");
  EXPECT_EQ(ParcelValue(first_.Get(), 1, kParcelArea), "12.5");
}

// Outside edit sessions, the second of two transactions writing one row gives up waiting for the
// first at the lock wait limit, is told to try again, and keeps its earlier writes; once the
// first committed, the write goes through.
TEST_F(VersionedEditTest, a_write_to_a_row_another_transaction_holds_is_told_to_try_again) {
  auto transactions = [](IDataWorkspace* workspace) {
    return ComPtr<IDataWorkspace>(workspace).As<ITransactions>();
  };
  ASSERT_EQ(transactions(first_.Get())->StartTransaction(), S_OK);
  ASSERT_EQ(transactions(second_.Get())->StartTransaction(), S_OK);
  StoreValue(ParcelRow(second_.Get(), 2).Get(), kParcelName, "South");
  ComPtr<IRow> read = ParcelRow(second_.Get(), 1);
  StoreValue(ParcelRow(first_.Get(), 1).Get(), kParcelName, "North");
  ASSERT_EQ(read->SetValue(kParcelArea, com::Variant(12.5)), S_OK);
  EXPECT_EQ(read->Store(), gdb::kVersionBusy);
  EXPECT_EQ(read->Delete(), gdb::kVersionBusy);
  ASSERT_EQ(transactions(first_.Get())->CommitTransaction(), S_OK);
  ASSERT_EQ(read->Store(), S_OK);
  ASSERT_EQ(transactions(second_.Get())->CommitTransaction(), S_OK);
  EXPECT_EQ(ParcelValue(first_.Get(), 1, kParcelArea), "12.5");
  EXPECT_EQ(ParcelValue(first_.Get(), 2, kParcelName), "South");
}

// A save that meets a row a transaction outside the sessions holds is told to try again, writes
// nothing, and keeps the session for the next try.
TEST_F(VersionedEditTest, a_save_that_meets_a_held_row_keeps_the_session) {
  auto holder = gdb::Database::Open(schema_->Connection());
  holder->Execute("BEGIN");
  holder->Run("UPDATE \"Parcels\" SET \"AREA\" = 11 WHERE \"OBJECTID\" = 1");
  Start(first_.Get());
  StoreValue(ParcelRow(first_.Get(), 2).Get(), kParcelName, "South");
  StoreValue(ParcelRow(first_.Get(), 1).Get(), kParcelName, "North");
  EXPECT_EQ(Save(first_.Get()), gdb::kVersionBusy);
  VARIANT_BOOL editing = VARIANT_FALSE;
  Edit(first_.Get())->IsBeingEdited(&editing);
  EXPECT_EQ(editing, VARIANT_TRUE);
  EXPECT_EQ(ParcelValue(second_.Get(), 2, kParcelName), "Other");
  holder->Execute("COMMIT");
  ASSERT_EQ(Edit(first_.Get())->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_EQ(ParcelValue(second_.Get(), 1, kParcelName), "North");
  EXPECT_EQ(ParcelValue(second_.Get(), 2, kParcelName), "South");
}

// The first deletes a row and saves; the second then changes the row, which it still sees: an
// update is a conflict, a delete of what is gone already is not.
TEST_F(VersionedEditTest, an_edit_of_a_row_another_session_deleted_and_saved) {
  const struct {
    const char* name;
    std::function<void(IRow*)> edit;
    bool conflicts;
  } cases[] = {
      {"an update", [](IRow* row) { StoreValue(row, kParcelName, "South"); }, true},
      {"a delete", [](IRow* row) { ASSERT_EQ(row->Delete(), S_OK); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<IRow> row;
    ASSERT_EQ(ParcelsOf(first_.Get())->CreateRow(row.ReleaseAndGetAddressOf()), S_OK);
    StoreValue(row.Get(), kParcelName, com::Variant("East"));
    int32_t oid = 0;
    row->OID(&oid);
    Start(first_.Get());
    Start(second_.Get());
    ComPtr<IRow> read = ParcelRow(second_.Get(), oid);
    ASSERT_EQ(ParcelRow(first_.Get(), oid)->Delete(), S_OK);
    ASSERT_EQ(Save(first_.Get()), S_OK);
    c.edit(read.Get());
    ASSERT_EQ(Save(second_.Get()), gdb::kVersionRedefined);
    EXPECT_EQ(Reconcile(second_.Get()), c.conflicts);
    EXPECT_EQ(Edit(second_.Get())->StopEditing(VARIANT_FALSE), S_OK);
  }
}

// One inserts a row at a time, the other through a buffered cursor that draws its ids ahead.
TEST_F(VersionedEditTest, rows_inserted_by_two_sessions_at_once_get_ids_of_their_own) {
  Start(first_.Get());
  Start(second_.Get());
  ComPtr<IRow> row;
  ASSERT_EQ(ParcelsOf(first_.Get())->CreateRow(row.ReleaseAndGetAddressOf()), S_OK);
  StoreValue(row.Get(), kParcelName, com::Variant("East"));
  int32_t first = 0;
  row->OID(&first);
  ComPtr<ITable> table = ParcelsOf(second_.Get());
  ComPtr<ICursor> cursor;
  ASSERT_EQ(table->Insert(VARIANT_TRUE, cursor.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<IRowBuffer> buffer;
  ASSERT_EQ(table->CreateRowBuffer(buffer.ReleaseAndGetAddressOf()), S_OK);
  buffer->SetValue(kParcelName, com::Variant("West"));
  com::Variant second;
  ASSERT_EQ(cursor->InsertRow(buffer.Get(), &second), S_OK);
  ASSERT_EQ(cursor->Flush(), S_OK);
  EXPECT_NE(com::Variant(first), second);
  ASSERT_EQ(Save(first_.Get()), S_OK);
  ASSERT_EQ(Save(second_.Get()), gdb::kVersionRedefined);
  EXPECT_FALSE(Reconcile(second_.Get()));
  ASSERT_EQ(Edit(second_.Get())->StopEditing(VARIANT_TRUE), S_OK);
  int32_t count = 0;
  ParcelsOf(first_.Get())->RowCount(nullptr, &count);
  EXPECT_EQ(count, 4);
}

}  // namespace versioned_edit_test
