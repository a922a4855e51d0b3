// Versioned edit sessions on the test program's server: two clients of one geodatabase (over TCP
// and through the server's socket) save, find that they must reconcile, and meet in conflicts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "com/ComPtr.h"
#include "com/testing/CreateForTest.h"
#include "gdb/Classes.h"
#include "gdb/Database.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/ResultCodes.h"
#include "gdb/RowInterfaces.h"
#include "gdb/ServerConnection.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ServerCluster.h"

namespace versioned_edit_test {

using com::ComPtr;
using com::testing::Create;

// Fields of Parcels.
constexpr int32_t kName = 1, kArea = 2;

ComPtr<IField> NewField(const char* name, int32_t type, int32_t length = 0) {
  auto field = Create<IFieldEdit>(gdb::kClsidField);
  field->SetName(name);
  field->SetType(type);
  field->SetLength(length);
  return field.As<IField>();
}

ComPtr<ITable> Parcels(IDataWorkspace* workspace) {
  ComPtr<ITable> table;
  EXPECT_EQ(ComPtr<IDataWorkspace>(workspace).As<IFeatureWorkspace>()->OpenTable(
                "Parcels", table.ReleaseAndGetAddressOf()),
            S_OK);
  return table;
}

ComPtr<IRow> RowOf(IDataWorkspace* workspace, int32_t oid) {
  ComPtr<IRow> row;
  EXPECT_EQ(Parcels(workspace)->GetRow(oid, row.ReleaseAndGetAddressOf()), S_OK);
  return row;
}

void Store(IRow* row, int32_t field, const com::Variant& value) {
  ASSERT_EQ(row->SetValue(field, value), S_OK);
  ASSERT_EQ(row->Store(), S_OK);
}

// A field of a row as text, for messages that show it.
std::string ValueOf(IDataWorkspace* workspace, int32_t oid, int32_t field) {
  com::Variant value;
  if (ComPtr<IRow> row = RowOf(workspace, oid)) row->Value(field, &value);
  return com::ToText(value);
}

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

// Parcels, registered as versioned, holds 1 "Old" 10.0 and 2 "Other" 20.0; `first_` and
// `second_` are two clients of its geodatabase.
class VersionedEditTest : public gdb::testing::ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    if (!cluster_) return;
    schema_ = std::make_unique<gdb::testing::ServerSchema>(*cluster_);
    first_ = gdb::CreateWorkspace(gdb::ServerConnectionText(schema_->Connection()));
    auto fields = Create<IFieldsEdit>(gdb::kClsidFields);
    fields->AddField(NewField("OBJECTID", gdb::kFieldOID).Get());
    fields->AddField(NewField("NAME", gdb::kFieldString, 20).Get());
    fields->AddField(NewField("AREA", gdb::kFieldDouble).Get());
    ComPtr<ITable> table;
    ASSERT_EQ(
        first_.As<IFeatureWorkspace>()->CreateTable("Parcels", fields.As<IFields>().Get(), nullptr,
                                                    nullptr, "", table.ReleaseAndGetAddressOf()),
        S_OK);
    ASSERT_EQ(table.As<IVersionedObject>()->RegisterAsVersioned(VARIANT_TRUE), S_OK);
    for (const auto& [name, area] : {std::pair{"Old", 10.0}, std::pair{"Other", 20.0}}) {
      ComPtr<IRow> row;
      ASSERT_EQ(table->CreateRow(row.ReleaseAndGetAddressOf()), S_OK);
      row->SetValue(kName, com::Variant(name));
      Store(row.Get(), kArea, com::Variant(area));
    }
    gdb::ServerConnection socket = schema_->Connection();
    socket.host = cluster_->Folder();
    second_ = gdb::OpenWorkspace(gdb::ServerConnectionText(socket));
  }

  std::unique_ptr<gdb::testing::ServerSchema> schema_;
  ComPtr<IDataWorkspace> first_;  // released before their schema goes
  ComPtr<IDataWorkspace> second_;
};

TEST_F(VersionedEditTest, saves_without_interference_go_through) {
  Start(first_.Get());
  Store(RowOf(first_.Get(), 1).Get(), kName, "North");
  ASSERT_EQ(Save(first_.Get()), S_OK);
  EXPECT_EQ(ValueOf(second_.Get(), 1, kName), "North");
  // A session begun after that save has it in its snapshot.
  Start(second_.Get());
  Store(RowOf(second_.Get(), 2).Get(), kName, "South");
  EXPECT_EQ(Save(second_.Get()), S_OK);
  EXPECT_EQ(ValueOf(first_.Get(), 2, kName), "South");
}

TEST_F(VersionedEditTest, the_second_saver_reconciles_and_both_edits_are_kept) {
  Start(first_.Get());
  Start(second_.Get());
  Store(RowOf(first_.Get(), 1).Get(), kName, "North");
  Store(RowOf(second_.Get(), 2).Get(), kName, "South");
  ASSERT_EQ(Save(first_.Get()), S_OK);
  EXPECT_EQ(Save(second_.Get()), gdb::kVersionRedefined);
  VARIANT_BOOL editing = VARIANT_FALSE;
  Edit(second_.Get())->IsBeingEdited(&editing);
  EXPECT_EQ(editing, VARIANT_TRUE);
  EXPECT_FALSE(Reconcile(second_.Get()));
  ASSERT_EQ(Edit(second_.Get())->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_EQ(ValueOf(first_.Get(), 1, kName), "North");
  EXPECT_EQ(ValueOf(first_.Get(), 2, kName), "South");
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
      {"another field", [](IRow* row) { Store(row, kArea, com::Variant(12.5)); }, false, "North",
       "12.5"},
      {"the same field", [](IRow* row) { Store(row, kName, "South"); }, true, "North", "10"},
      {"a delete against an update", [](IRow* row) { ASSERT_EQ(row->Delete(), S_OK); }, true,
       "North", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(first_.Get());
    Start(second_.Get());
    ComPtr<IRow> read = RowOf(second_.Get(), 1);
    Store(RowOf(first_.Get(), 1).Get(), kName, "North");
    ASSERT_EQ(Save(first_.Get()), S_OK);
    c.edit(read.Get());
    ASSERT_EQ(Save(second_.Get()), gdb::kVersionRedefined);
    EXPECT_EQ(Reconcile(second_.Get()), c.conflicts);
    EXPECT_EQ(Edit(second_.Get())->StopEditing(c.conflicts ? VARIANT_FALSE : VARIANT_TRUE), S_OK);
    EXPECT_EQ(ValueOf(first_.Get(), 1, kName), c.name1);
    EXPECT_EQ(ValueOf(first_.Get(), 1, kArea), c.area1);
    // Back to the start for the next case.
    Start(first_.Get());
    ComPtr<IRow> row = RowOf(first_.Get(), 1);
    row->SetValue(kName, com::Variant("Old"));
    Store(row.Get(), kArea, com::Variant(10.0));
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
  Store(RowOf(first_.Get(), 1).Get(), kName, "North");
  EXPECT_EQ(Save(first_.Get()), gdb::kVersionBusy);
  saver->Execute("COMMIT");
  EXPECT_EQ(Edit(first_.Get())->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_EQ(ValueOf(second_.Get(), 1, kName), "North");
}

// One inserts a row at a time, the other through a buffered cursor that draws its ids ahead.
TEST_F(VersionedEditTest, rows_inserted_by_two_sessions_at_once_get_ids_of_their_own) {
  Start(first_.Get());
  Start(second_.Get());
  ComPtr<IRow> row;
  ASSERT_EQ(Parcels(first_.Get())->CreateRow(row.ReleaseAndGetAddressOf()), S_OK);
  Store(row.Get(), kName, com::Variant("East"));
  int32_t first = 0;
  row->OID(&first);
  ComPtr<ITable> table = Parcels(second_.Get());
  ComPtr<ICursor> cursor;
  ASSERT_EQ(table->Insert(VARIANT_TRUE, cursor.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<IRowBuffer> buffer;
  ASSERT_EQ(table->CreateRowBuffer(buffer.ReleaseAndGetAddressOf()), S_OK);
  buffer->SetValue(kName, com::Variant("West"));
  com::Variant second;
  ASSERT_EQ(cursor->InsertRow(buffer.Get(), &second), S_OK);
  ASSERT_EQ(cursor->Flush(), S_OK);
  EXPECT_NE(com::Variant(first), second);
  ASSERT_EQ(Save(first_.Get()), S_OK);
  ASSERT_EQ(Save(second_.Get()), gdb::kVersionRedefined);
  EXPECT_FALSE(Reconcile(second_.Get()));
  ASSERT_EQ(Edit(second_.Get())->StopEditing(VARIANT_TRUE), S_OK);
  int32_t count = 0;
  Parcels(first_.Get())->RowCount(nullptr, &count);
  EXPECT_EQ(count, 4);
}

}  // namespace versioned_edit_test
