/*
 * Runs edit sessions, operations, transactions and reconciles on a file workspace, and checks
 * after each what was really committed to the file. The fixture shares one workspace between
 * workspace_, edit_ and testing_, while db_ is the connection it writes through; rows go in by
 * Insert and are counted by RowCount, which does not see unsaved ones. A session goes
 * StartEditing, StartEditOperation, StopEditOperation or AbortEditOperation, then StopEditing.
 * Through testing_ a test queues results for named calls, so that refusals a server would give can
 * be played on a plain file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/PropertySet.h"
#include "gdb/Database.h"
#include "gdb/ResultCodes.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/EditableWorkspaceTest.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;

// Every schema entry and every row of the file, as committed, read through a
// connection of its own.
std::string Contents(const std::string& path) {
  auto db = gdb::Database::Open(path, false);
  std::string text;
  std::vector<std::string> tables;
  // Ordering by name makes two dumps of the same schema equal as text, which the comparison of
  // before and after needs.
  gdb::Statement schema = db->Prepare("SELECT type, name, sql FROM sqlite_master ORDER BY name");
  while (schema.Step()) {
    text += schema.Text(0) + " " + schema.Text(1) + " " + schema.Text(2) + "\n";
    // Table names are gathered first and read in a second pass; the other entries, such as
    // indexes, have no rows of their own to select.
    if (schema.Text(0) == "table") tables.push_back(schema.Text(1));
  }
  for (const std::string& table : tables) {
    // The names come from the file itself, so they are quoted: a space or a keyword in one would
    // otherwise break the statement.
    gdb::Statement rows = db->Prepare("SELECT * FROM " + gdb::Database::QuoteIdentifier(table));
    while (rows.Step())
      for (int i = 0; i < rows.ColumnCount(); ++i) text += rows.Text(i) + "|";
    text += "\n";
  }
  return text;
}

class WorkspaceEditTest : public gdb::testing::EditableWorkspaceTest {};

// While workspace_ is held, opening its path again must give the same object and the same
// connection; two connections would not see each other's uncommitted edits.
TEST_F(WorkspaceEditTest, one_workspace_per_file) {
  ComPtr<IDataWorkspace> again = gdb::OpenWorkspace(path_);
  EXPECT_EQ(again.Get(), workspace_.Get());
  EXPECT_EQ(gdb::ConnectionOf(again.Get()), db_);
}

TEST_F(WorkspaceEditTest, a_workspace_opened_again_keeps_the_connection_components_hold) {
  edit_->StartEditing(VARIANT_TRUE);
  Insert("never saved");
  // All three pointers have to go, since each holds a reference: one left over would keep the
  // workspace, and with it the open session, alive.
  edit_ = nullptr;
  testing_ = nullptr;
  workspace_ = nullptr;  // released while editing: the session ends unsaved
  // The test still holds db_, so the connection outlives the workspace; the ending session itself
  // must have rolled its transaction back.
  EXPECT_FALSE(db_->InTransaction());
  ComPtr<IDataWorkspace> again = gdb::OpenWorkspace(path_);
  EXPECT_EQ(gdb::ConnectionOf(again.Get()), db_);
  EXPECT_EQ(RowCount(), 0);
}

TEST_F(WorkspaceEditTest, missing_file_does_not_open) {
  // A plain SQLite open creates a missing file by default, so the exception shows that a mistyped
  // path does not turn into an empty database.
  EXPECT_THROW(gdb::OpenWorkspace(dir_.Path() + "/missing.gdb"), com::ComError);
}

TEST_F(WorkspaceEditTest, connection_properties_name_the_file) {
  ComPtr<IPropertySet> properties;
  ASSERT_EQ(workspace_->ConnectionProperties(properties.ReleaseAndGetAddressOf()), S_OK);
  com::Variant database;
  ASSERT_EQ(properties->GetValue("DATABASE", &database), S_OK);
  EXPECT_EQ(com::ToText(database), db_->Path());
}

TEST_F(WorkspaceEditTest, connection_properties_come_from_the_opener) {
  auto value = [](IDataWorkspace* workspace, const char* name) {
    ComPtr<IPropertySet> properties;
    workspace->ConnectionProperties(properties.ReleaseAndGetAddressOf());
    com::Variant v;
    return SUCCEEDED(properties->GetValue(name, &v)) ? com::ToText(v) : std::string("<none>");
  };
  // A connection file, as a database connection of the catalog names it.
  std::string sde = dir_.Path() + "/gis01.sde";
  // The temporary stream is destroyed at the end of the statement, so the file is written and
  // closed before OpenWorkspace reads it.
  std::ofstream(sde) << "SERVER=gis01\nINSTANCE=sde:5151\nUSER=surveyor\nVERSION=SDE.DEFAULT\n"
                     << "DATABASE=" << path_ << "\n";
  ComPtr<IDataWorkspace> viaFile = gdb::OpenWorkspace(sde);
  // The DATABASE line leads to the file already open, hence the same workspace, which now answers
  // with the connection file's SERVER and INSTANCE.
  EXPECT_EQ(viaFile.Get(), workspace_.Get());
  EXPECT_EQ(value(viaFile.Get(), "SERVER"), "gis01");
  EXPECT_EQ(value(viaFile.Get(), "INSTANCE"), "sde:5151");
  EXPECT_EQ(value(viaFile.Get(), "DATABASE"), db_->Path());

  // A property set given to the factory.
  ComPtr<IPropertySet> given;
  ASSERT_EQ(com::CreateObject(com::PropertySet::kClsid, &given), S_OK);
  given->SetValue("DATABASE", com::Variant(path_));
  given->SetValue("SERVER", com::Variant("gis02"));
  ComPtr<IWorkspaceFactory> factory;
  com::CreateObject(gdb::kClsidWorkspaceFactory, &factory);
  ComPtr<IDataWorkspace> viaProperties;
  ASSERT_EQ(factory->Open(given.Get(), 0, viaProperties.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(value(viaProperties.Get(), "SERVER"), "gis02");
  // The sets of two openings are not merged: sde:5151 from the connection file does not show
  // through a property set that names no INSTANCE.
  EXPECT_EQ(value(viaProperties.Get(), "INSTANCE"), "<none>");
  ComPtr<IPropertySet> none;
  com::CreateObject(com::PropertySet::kClsid, &none);
  // Without a DATABASE there is nothing to open, and the factory answers with a result code where
  // gdb::OpenWorkspace throws.
  EXPECT_EQ(factory->Open(none.Get(), 0, viaProperties.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

TEST_F(WorkspaceEditTest, aborted_operation_leaves_the_file_unchanged) {
  Insert("kept");
  // Taken after "kept" is committed, so the dump holds one row and the check at the end also
  // catches an abort that takes back too much.
  std::string before = Contents(path_);
  ASSERT_EQ(edit_->StartEditing(VARIANT_TRUE), S_OK);
  ASSERT_EQ(edit_->StartEditOperation(), S_OK);
  // Another component writes through the workspace's connection.
  Insert("written by another component");
  // SQLite creates tables inside the transaction too, so the abort has to remove the table along
  // with the row.
  db_->Execute("CREATE TABLE schematic_rows (id INTEGER)");
  ASSERT_EQ(edit_->AbortEditOperation(), S_OK);
  // Saving after the abort must not bring anything back: the session has no changes left to write.
  ASSERT_EQ(edit_->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_TRUE(Contents(path_) == before);
  EXPECT_EQ(RowCount(), 1);
  EXPECT_FALSE(db_->TableExists("schematic_rows"));
}

TEST_F(WorkspaceEditTest, stopped_operations_are_saved_or_discarded_with_the_session) {
  // Discarding comes first so that both rounds start from an empty table: 0 rows after the first,
  // 1 after the second. The other way round, the discarding round would still find the saved row.
  for (VARIANT_BOOL save : {VARIANT_FALSE, VARIANT_TRUE}) {
    ASSERT_EQ(edit_->StartEditing(VARIANT_FALSE), S_OK);
    ASSERT_EQ(edit_->StartEditOperation(), S_OK);
    Insert("row");
    ASSERT_EQ(edit_->StopEditOperation(), S_OK);
    EXPECT_EQ(RowCount(), 0);  // not visible before the session ends
    ASSERT_EQ(edit_->StopEditing(save), S_OK);
    EXPECT_EQ(RowCount(), save ? 1 : 0);
  }
}

TEST_F(WorkspaceEditTest, edit_state_is_reported) {
  auto extension = workspace_.As<IWorkspaceEdit2>();
  ASSERT_TRUE(extension);
  // Both start as true, so a call that returned without writing its result would fail the first
  // checks.
  VARIANT_BOOL editing = VARIANT_TRUE, inOperation = VARIANT_TRUE;
  edit_->IsBeingEdited(&editing);
  extension->IsInEditOperation(&inOperation);
  EXPECT_EQ(editing, VARIANT_FALSE);
  EXPECT_EQ(inOperation, VARIANT_FALSE);
  edit_->StartEditing(VARIANT_TRUE);
  edit_->StartEditOperation();
  edit_->IsBeingEdited(&editing);
  extension->IsInEditOperation(&inOperation);
  EXPECT_EQ(editing, VARIANT_TRUE);
  EXPECT_EQ(inOperation, VARIANT_TRUE);
  edit_->StopEditing(VARIANT_FALSE);
}

TEST_F(WorkspaceEditTest, calls_out_of_order_fail) {
  EXPECT_EQ(edit_->StartEditOperation(), gdb::kNotEditing);
  EXPECT_EQ(edit_->StopEditing(VARIANT_TRUE), gdb::kNotEditing);
  edit_->StartEditing(VARIANT_TRUE);
  EXPECT_EQ(edit_->StartEditing(VARIANT_TRUE), gdb::kAlreadyEditing);
  EXPECT_EQ(edit_->StopEditOperation(), gdb::kNoEditOperation);
  EXPECT_EQ(edit_->AbortEditOperation(), gdb::kNoEditOperation);
  edit_->StartEditOperation();
  // Operations do not nest; a second start gets the same code as a second StartEditing.
  EXPECT_EQ(edit_->StartEditOperation(), gdb::kAlreadyEditing);
  edit_->StopEditing(VARIANT_FALSE);
}

// Each call can be made to fail once; the failure changes nothing.
TEST_F(WorkspaceEditTest, scripted_failures_change_nothing) {
  // Each round makes one call of the session fail and lets the others through, then carries the
  // same session to its end.
  for (const char* call : {"StartEditing", "StartEditOperation", "StopEditOperation",
                           "AbortEditOperation", "StopEditing"}) {
    SCOPED_TRACE(call);
    testing_->QueueResult(call, E_ACCESSDENIED);
    auto step = [&](const char* name, auto operation) {
      HRESULT hr = operation();
      // Building a std::string compares the text; two const char pointers would be compared by
      // address.
      EXPECT_EQ(hr, std::string(name) == call ? E_ACCESSDENIED : S_OK) << name;
      if (FAILED(hr)) {
        // The repeat succeeds only if the refusal used up the queued result and left the edit
        // state as it was before the call.
        EXPECT_EQ(operation(), S_OK) << name << " again";
      }
    };
    step("StartEditing", [&] { return edit_->StartEditing(VARIANT_TRUE); });
    step("StartEditOperation", [&] { return edit_->StartEditOperation(); });
    Insert("kept");
    // An operation ends either by stop or by abort, so the abort replaces the stop in the one
    // round that tests it; the queued failure is then used up within its own round.
    step(std::string(call) == "AbortEditOperation" ? "AbortEditOperation" : "StopEditOperation",
         [&] {
           return std::string(call) == "AbortEditOperation" ? edit_->AbortEditOperation()
                                                            : edit_->StopEditOperation();
         });
    step("StopEditing", [&] { return edit_->StopEditing(VARIANT_TRUE); });
  }
  // Four sessions kept their row; the aborted one took it back.
  EXPECT_EQ(RowCount(), 4);
}

TEST_F(WorkspaceEditTest, edit_extension_can_be_left_out) {
  // As asks the object afresh, so the switch takes effect at the next query.
  testing_->SetOffersEditExtension(false);
  EXPECT_FALSE(workspace_.As<IWorkspaceEdit2>());
  testing_->SetOffersEditExtension(true);
  EXPECT_TRUE(workspace_.As<IWorkspaceEdit2>());
}

TEST_F(WorkspaceEditTest, version_interfaces_only_when_versioned) {
  EXPECT_FALSE(workspace_.As<IVersion>());
  EXPECT_FALSE(workspace_.As<IVersionedWorkspace>());
  // The same object offers the version interfaces from here on, and the name given is what
  // VersionName returns.
  testing_->SetVersioned(true, "SURVEY.EDITS");
  auto version = workspace_.As<IVersion>();
  ASSERT_TRUE(version);
  com::Bstr name;
  version->VersionName(&name);
  EXPECT_EQ(name, "SURVEY.EDITS");
  EXPECT_TRUE(version.As<IVersionEdit>());
  EXPECT_TRUE(workspace_.As<IVersionedWorkspace>());
}

// The save loop of a versioned workspace: redefined version, busy, then success.
TEST_F(WorkspaceEditTest, scripted_reconcile_sequence_is_observed_in_order) {
  testing_->SetVersioned(true, "SURVEY.EDITS");
  // Results queued for one call are taken in order: the first StopEditing gets kVersionRedefined,
  // the second kVersionBusy, and the third finds the queue empty and really saves.
  testing_->QueueResult("StopEditing", gdb::kVersionRedefined);
  testing_->QueueResult("StopEditing", gdb::kVersionBusy);
  testing_->QueueReconcileResult(S_OK, false);
  testing_->QueueReconcileResult(S_OK, false);
  auto versionEdit = workspace_.As<IVersionEdit>();

  edit_->StartEditing(VARIANT_TRUE);
  edit_->StartEditOperation();
  Insert("merged");
  edit_->StopEditOperation();
  // Starts as true, so the check for no conflicts proves that Reconcile wrote its answer.
  VARIANT_BOOL conflicts = VARIANT_TRUE;
  EXPECT_EQ(edit_->StopEditing(VARIANT_TRUE), gdb::kVersionRedefined);
  EXPECT_EQ(versionEdit->Reconcile("SURVEY.EDITS", &conflicts), S_OK);
  EXPECT_EQ(conflicts, VARIANT_FALSE);
  // A refused save keeps the session and its stopped operation, so the caller only reconciles and
  // stops again; the row inserted once survives both refusals.
  EXPECT_EQ(edit_->StopEditing(VARIANT_TRUE), gdb::kVersionBusy);
  EXPECT_EQ(versionEdit->Reconcile("SURVEY.EDITS", &conflicts), S_OK);
  EXPECT_EQ(edit_->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_EQ(RowCount(), 1);

  // The log keeps refused calls as well, with their arguments: three StopEditing(true) for one
  // successful save. Insert and the queueing calls do not appear in it.
  std::vector<std::string> expected = {"StartEditing(true)",      "StartEditOperation",
                                       "StopEditOperation",       "StopEditing(true)",
                                       "Reconcile(SURVEY.EDITS)", "StopEditing(true)",
                                       "Reconcile(SURVEY.EDITS)", "StopEditing(true)"};
  EXPECT_EQ(Calls(), expected);
}

TEST_F(WorkspaceEditTest, scripted_reconcile_reports_conflicts_and_failures) {
  testing_->SetVersioned(true, "");
  testing_->QueueReconcileResult(S_OK, true);
  testing_->QueueReconcileResult(E_FAIL, false);
  auto versionEdit = workspace_.As<IVersionEdit>();
  edit_->StartEditing(VARIANT_TRUE);
  VARIANT_BOOL conflicts = VARIANT_FALSE;
  // Conflicts are no failure: the result is S_OK and only the out parameter tells of them, so a
  // caller has to look at both.
  EXPECT_EQ(versionEdit->Reconcile("SDE.DEFAULT", &conflicts), S_OK);
  EXPECT_EQ(conflicts, VARIANT_TRUE);
  EXPECT_EQ(versionEdit->Reconcile("SDE.DEFAULT", &conflicts), E_FAIL);
  // Neither the conflicts nor the failed reconcile ended the session; it can still be given up
  // without saving.
  EXPECT_EQ(edit_->StopEditing(VARIANT_FALSE), S_OK);
}

TEST_F(WorkspaceEditTest, transactions_commit_abort_and_refuse_on_script) {
  auto transactions = workspace_.As<ITransactions>();
  ASSERT_TRUE(transactions);
  ASSERT_EQ(transactions->StartTransaction(), S_OK);
  Insert("discarded");
  ASSERT_EQ(transactions->AbortTransaction(), S_OK);
  EXPECT_EQ(RowCount(), 0);

  // Makes only the next commit fail; the one after it goes through.
  testing_->QueueResult("CommitTransaction", E_FAIL);
  ASSERT_EQ(transactions->StartTransaction(), S_OK);
  Insert("committed");
  EXPECT_EQ(transactions->CommitTransaction(), E_FAIL);
  VARIANT_BOOL open = VARIANT_FALSE;
  transactions->InTransaction(&open);
  // The refused commit leaves the transaction open with its row, so the same transaction can be
  // committed again and RowCount reaches 1.
  EXPECT_EQ(open, VARIANT_TRUE);
  ASSERT_EQ(transactions->CommitTransaction(), S_OK);
  EXPECT_EQ(RowCount(), 1);
  EXPECT_EQ(edit_->StartEditing(VARIANT_FALSE), S_OK);
  // An edit session and an explicit transaction exclude each other; the session was begun only
  // after the commit above had closed the transaction.
  EXPECT_EQ(transactions->StartTransaction(), gdb::kAlreadyEditing);
  edit_->StopEditing(VARIANT_FALSE);
}

TEST_F(WorkspaceEditTest, workspace_factory_opens_by_path) {
  ComPtr<IWorkspaceFactory> factory;
  ASSERT_EQ(com::CreateObject(gdb::kClsidWorkspaceFactory, &factory), S_OK);
  ComPtr<IDataWorkspace> opened;
  ASSERT_EQ(factory->OpenFromFile(com::Bstr(path_), 0, opened.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(opened.Get(), workspace_.Get());
  VARIANT_BOOL isWorkspace = VARIANT_FALSE;
  factory->IsWorkspace(com::Bstr(path_), &isWorkspace);
  EXPECT_EQ(isWorkspace, VARIANT_TRUE);
  std::ofstream(dir_.Path() + "/plain.txt") << "not a database";
  factory->IsWorkspace(com::Bstr(dir_.Path() + "/plain.txt"), &isWorkspace);
  // That the file exists is not enough for IsWorkspace.
  EXPECT_EQ(isWorkspace, VARIANT_FALSE);
  // Only the failure is fixed here, not which code reports it.
  EXPECT_NE(factory->OpenFromFile(com::Bstr(dir_.Path() + "/plain.txt"), 0,
                                  opened.ReleaseAndGetAddressOf()),
            S_OK);
}

TEST_F(WorkspaceEditTest, invalid_name_characters) {
  com::Bstr characters;
  ASSERT_EQ(workspace_.As<ISQLSyntax>()->InvalidCharacters(&characters), S_OK);
  // Each of the six must be in the returned set, which may hold more; the underscore must not, so
  // that names like schematic_rows stay valid.
  for (char c : std::string(" .-;'\"")) EXPECT_NE(characters.str().find(c), std::string::npos);
  EXPECT_EQ(characters.str().find('_'), std::string::npos);
}

}  // namespace
