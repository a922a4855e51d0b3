/*
 * Checks how an edit session is opened, saved or discarded around a piece of work, and how a save
 * is retried on a versioned workspace. StartEditSession reports through two flags what was already
 * open, and StopEditSession takes them back so that it ends only what the start opened. The local
 * tests script the workspace's answers and compare the recorded calls, rows and sleeps. The
 * backoff tests replace or seed the random numbers, and the last test lets two clients of a server
 * save against each other.
 */
#include "survey/common/EditSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "gdb/ResultCodes.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/testing/EditableWorkspaceTest.h"
#include "gdb/testing/VersionedServerTest.h"
#include "win/Clock.h"
#include "win/testing/ScopedServices.h"

namespace {

using com::ComPtr;
using CallList = std::vector<std::string>;

// The base supplies the workspace, its edit interface, the call record and the row count. Tests
// use the record where the order of calls matters and the row count where only the outcome does.
class EditSessionTest : public gdb::testing::EditableWorkspaceTest {
 protected:
  // The calls made since the first `start` ones.
  CallList CallsSince(size_t start) {
    // The list is copied once, because both iterators must come from the same vector. start must
    // not exceed its size.
    CallList calls = Calls();
    return CallList(calls.begin() + static_cast<ptrdiff_t>(start), calls.end());
  }

  // Starts from false, so a query that fails without writing reads as no session.
  bool BeingEdited() {
    VARIANT_BOOL editing = VARIANT_FALSE;
    edit_->IsBeingEdited(&editing);
    return editing;
  }

  // A session started by the merge, written in, ready for saving.
  void StartAndWrite() {
    // Leaves the operation closed and the session open, the state StopEditSession has reached when
    // it saves. The fatal assertions return only from this helper, so a test goes on after a
    // failure here.
    VARIANT_BOOL wasBeingEdited = VARIANT_TRUE, operationWasOpen = VARIANT_TRUE;
    ASSERT_EQ(survey::StartEditSession(edit_.Get(), &wasBeingEdited, &operationWasOpen), S_OK);
    Insert("merged");
    ASSERT_EQ(edit_->StopEditOperation(), S_OK);
  }

  // Records the sleeps of the backoffs, which the tests count and measure.
  win::testing::ScopedServices services_;
};

TEST_F(EditSessionTest, start_opens_session_and_operation_and_stop_saves_them) {
  // Both flags start as true, so the false values checked below must have been written by the
  // start.
  VARIANT_BOOL wasBeingEdited = VARIANT_TRUE, operationWasOpen = VARIANT_TRUE;
  ASSERT_EQ(survey::StartEditSession(edit_.Get(), &wasBeingEdited, &operationWasOpen), S_OK);
  EXPECT_EQ(wasBeingEdited, VARIANT_FALSE);
  EXPECT_EQ(operationWasOpen, VARIANT_FALSE);
  Insert("merged");
  EXPECT_EQ(survey::StopEditSession(edit_.Get(), wasBeingEdited, operationWasOpen, S_OK), S_OK);
  EXPECT_FALSE(BeingEdited());
  EXPECT_EQ(RowCount(), 1);
  // The operation has to be stopped before the session is saved, and the exact list also shows
  // that nothing is called twice.
  EXPECT_EQ(Calls(), (CallList{"StartEditing(true)", "StartEditOperation", "StopEditOperation",
                               "StopEditing(true)"}));
}

TEST_F(EditSessionTest, failed_work_in_own_session_is_discarded_with_its_failure) {
  VARIANT_BOOL wasBeingEdited, operationWasOpen;
  survey::StartEditSession(edit_.Get(), &wasBeingEdited, &operationWasOpen);
  Insert("half done");
  // The caller gets the code of its own failed work, although the cleanup itself succeeds.
  EXPECT_EQ(survey::StopEditSession(edit_.Get(), wasBeingEdited, operationWasOpen, E_ABORT),
            E_ABORT);
  EXPECT_FALSE(BeingEdited());
  EXPECT_EQ(RowCount(), 0);
}

TEST_F(EditSessionTest, open_operation_of_the_caller_is_left_alone) {
  edit_->StartEditing(VARIANT_TRUE);
  edit_->StartEditOperation();
  // Taken after the caller's own two calls, so that anything recorded from here on comes from the
  // helpers.
  const size_t start = Calls().size();
  // Even failed work is not undone here: the operation is the caller's, who may have earlier
  // writes in it and must decide about them. The work's result is just passed through.
  for (HRESULT work : {S_OK, E_FAIL}) {
    VARIANT_BOOL wasBeingEdited, operationWasOpen;
    ASSERT_EQ(survey::StartEditSession(edit_.Get(), &wasBeingEdited, &operationWasOpen), S_OK);
    EXPECT_EQ(wasBeingEdited, VARIANT_TRUE);
    EXPECT_EQ(operationWasOpen, VARIANT_TRUE);
    EXPECT_EQ(survey::StopEditSession(edit_.Get(), wasBeingEdited, operationWasOpen, work), work);
  }
  EXPECT_TRUE(CallsSince(start).empty());
  VARIANT_BOOL inOperation = VARIANT_FALSE;
  workspace_.As<IWorkspaceEdit2>()->IsInEditOperation(&inOperation);
  EXPECT_EQ(inOperation, VARIANT_TRUE);
}

// Without IWorkspaceEdit2 a running session cannot tell whether the caller holds an operation;
// stopping one would close the caller's own.
TEST_F(EditSessionTest, running_session_without_edit_extension_is_left_alone) {
  testing_->SetOffersEditExtension(false);
  edit_->StartEditing(VARIANT_TRUE);
  edit_->StartEditOperation();
  Insert("caller's");
  const size_t start = Calls().size();
  VARIANT_BOOL wasBeingEdited, operationWasOpen;
  ASSERT_EQ(survey::StartEditSession(edit_.Get(), &wasBeingEdited, &operationWasOpen), S_OK);
  EXPECT_EQ(wasBeingEdited, VARIANT_TRUE);
  // When the extension cannot be asked, the operation is reported as open, the answer that makes
  // the stop keep its hands off.
  EXPECT_EQ(operationWasOpen, VARIANT_TRUE);
  EXPECT_EQ(survey::StopEditSession(edit_.Get(), wasBeingEdited, operationWasOpen, S_OK), S_OK);
  EXPECT_TRUE(CallsSince(start).empty());
  ASSERT_EQ(edit_->StopEditOperation(), S_OK);  // still the caller's to stop
  ASSERT_EQ(edit_->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_EQ(RowCount(), 1);
}

TEST_F(EditSessionTest, operation_opened_in_running_session_is_stopped_and_session_kept) {
  edit_->StartEditing(VARIANT_TRUE);
  VARIANT_BOOL wasBeingEdited, operationWasOpen;
  ASSERT_EQ(survey::StartEditSession(edit_.Get(), &wasBeingEdited, &operationWasOpen), S_OK);
  EXPECT_EQ(wasBeingEdited, VARIANT_TRUE);
  // The flags differ here: the session is the caller's but the operation is new. The stop
  // therefore closes the operation and leaves the session for the caller to save.
  EXPECT_EQ(operationWasOpen, VARIANT_FALSE);
  Insert("merged");
  EXPECT_EQ(survey::StopEditSession(edit_.Get(), wasBeingEdited, operationWasOpen, S_OK), S_OK);
  EXPECT_TRUE(BeingEdited());
  ASSERT_EQ(edit_->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_EQ(RowCount(), 1);
}

// The failed work's writes were left in the open operation, and the caller's later save
// committed them.
TEST_F(EditSessionTest, failed_work_in_running_session_is_taken_back) {
  // The caller finishes one operation of its own first. The final count of 1 then means that just
  // the failed work was taken back; 0 would mean the whole session was lost, and 2 that the
  // half-done row was saved.
  edit_->StartEditing(VARIANT_TRUE);
  edit_->StartEditOperation();
  Insert("caller's");
  edit_->StopEditOperation();
  VARIANT_BOOL wasBeingEdited, operationWasOpen;
  ASSERT_EQ(survey::StartEditSession(edit_.Get(), &wasBeingEdited, &operationWasOpen), S_OK);
  Insert("half done");
  EXPECT_EQ(survey::StopEditSession(edit_.Get(), wasBeingEdited, operationWasOpen, E_FAIL), E_FAIL);
  EXPECT_TRUE(BeingEdited());
  ASSERT_EQ(edit_->StopEditing(VARIANT_TRUE), S_OK);
  EXPECT_EQ(RowCount(), 1);
}

TEST_F(EditSessionTest, start_failures_leave_no_session) {
  testing_->QueueResult("StartEditing", E_ACCESSDENIED);
  VARIANT_BOOL wasBeingEdited, operationWasOpen;
  EXPECT_EQ(survey::StartEditSession(edit_.Get(), &wasBeingEdited, &operationWasOpen),
            E_ACCESSDENIED);
  EXPECT_FALSE(BeingEdited());

  // Now the session does start and only the operation fails, so the start has to close its own
  // session again without saving.
  testing_->QueueResult("StartEditOperation", E_OUTOFMEMORY);
  EXPECT_EQ(survey::StartEditSession(edit_.Get(), &wasBeingEdited, &operationWasOpen),
            E_OUTOFMEMORY);
  EXPECT_FALSE(BeingEdited());
  // The first entry is the refused start, after which nothing needs closing. The other three
  // belong to the second attempt and end with the discard.
  EXPECT_EQ(Calls(), (CallList{"StartEditing(true)", "StartEditing(true)", "StartEditOperation",
                               "StopEditing(false)"}));
}

TEST_F(EditSessionTest, failed_operation_stop_discards_own_session) {
  VARIANT_BOOL wasBeingEdited, operationWasOpen;
  survey::StartEditSession(edit_.Get(), &wasBeingEdited, &operationWasOpen);
  Insert("merged");
  // The work succeeded but its operation cannot be closed. Saving is then ruled out, and the
  // caller gets the failure of the stop in place of its S_OK.
  testing_->QueueResult("StopEditOperation", E_FAIL);
  EXPECT_EQ(survey::StopEditSession(edit_.Get(), wasBeingEdited, operationWasOpen, S_OK), E_FAIL);
  EXPECT_FALSE(BeingEdited());
  EXPECT_EQ(RowCount(), 0);
}

TEST_F(EditSessionTest, null_arguments) {
  VARIANT_BOOL flag;
  EXPECT_EQ(survey::StartEditSession(nullptr, &flag, &flag), E_POINTER);
  EXPECT_EQ(survey::StartEditSession(edit_.Get(), nullptr, &flag), E_POINTER);
  EXPECT_EQ(survey::StartEditSession(edit_.Get(), &flag, nullptr), E_POINTER);
  EXPECT_EQ(survey::StopEditSession(nullptr, VARIANT_FALSE, VARIANT_FALSE, S_OK), E_POINTER);
  EXPECT_EQ(survey::SaveEditsWithReconcile(nullptr, -1), E_POINTER);
  // The calls with a valid workspace but a null flag must fail before they open a session.
  EXPECT_FALSE(BeingEdited());
}

// Scripted answers of the save and the reconcile, and what the loop makes of them.
TEST_F(EditSessionTest, save_loop_outcomes) {
  struct Case {
    const char* name;
    bool versioned;
    std::vector<HRESULT> saves;                        // answers of StopEditing(true)
    std::vector<std::pair<HRESULT, bool>> reconciles;  // result, conflicts
    // A limit of 1 ends in failure after three reconciles, while -1 leaves room for many more, as
    // the test with 300 busy answers shows.
    int32_t limit;
    HRESULT result;
    int reconcileCount;
    // The first busy answer is met without a wait and the later ones with one each, so three of
    // them give 3 reconciles and 2 backoffs. A redefined version is reconciled without waiting.
    size_t backoffs;
    // Rows gained by the case: 1 when the write was saved, 0 when it was discarded.
    int64_t rows;
  };
  const HRESULT busy = gdb::kVersionBusy, redefined = gdb::kVersionRedefined;
  const Case cases[] = {
      {"busy three times, then saved", true, {busy, busy, busy}, {}, -1, S_OK, 3, 2, 1},
      {"redefined: reconciled at once", true, {redefined, redefined}, {}, -1, S_OK, 2, 0, 1},
      {"limit 1 gives up after the third reconcile",
       true,
       {busy, busy, busy, busy},
       {},
       1,
       gdb::kRetriesExhausted,
       3,
       2,
       0},
      {"conflicts", true, {redefined}, {{S_OK, true}}, -1, gdb::kReconcileConflicts, 1, 0, 0},
      {"failed reconcile ends the loop", true, {busy}, {{E_FAIL, false}}, -1, E_FAIL, 1, 0, 0},
      {"another failure of the save ends the loop",
       true,
       {busy, E_ACCESSDENIED},
       {},
       -1,
       E_ACCESSDENIED,
       1,
       0,
       0},
      {"no version interface: the save's code", false, {busy}, {}, -1, busy, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_->SetVersioned(c.versioned, "SURVEY.EDITS");
    // Queued before the write but first used by the loop, because StartAndWrite never calls
    // StopEditing.
    for (HRESULT save : c.saves) testing_->QueueResult("StopEditing", save);
    for (auto [result, conflicts] : c.reconciles) testing_->QueueReconcileResult(result, conflicts);
    // The cases share one workspace and one record of sleeps, so rows and sleeps are counted as
    // differences.
    const int64_t rowsBefore = RowCount();
    const size_t sleepsBefore = services_.Sleeps().size();
    StartAndWrite();
    const size_t start = Calls().size();

    EXPECT_EQ(survey::SaveEditsWithReconcile(edit_.Get(), c.limit), c.result);
    EXPECT_FALSE(BeingEdited());
    EXPECT_EQ(RowCount() - rowsBefore, c.rows);
    EXPECT_EQ(services_.Sleeps().size() - sleepsBefore, c.backoffs);
    int reconciles = 0;
    for (const std::string& call : CallsSince(start))
      reconciles += call == "Reconcile(SURVEY.EDITS)";
    EXPECT_EQ(reconciles, c.reconcileCount);
    const CallList calls = CallsSince(start);
    if (FAILED(c.result)) {
      // On failure the last call discards the edits, so the caller is not left with an open
      // session holding unsaved writes.
      EXPECT_EQ(calls.back(), "StopEditing(false)");
    }
  }
}

TEST_F(EditSessionTest, save_gives_up_after_201_busy_backoffs_in_a_row) {
  testing_->SetVersioned(true, "SURVEY.EDITS");
  // More busy answers than the loop will use, so it must end by its own bound and not because a
  // save goes through.
  for (int i = 0; i < 300; ++i) testing_->QueueResult("StopEditing", gdb::kVersionBusy);
  StartAndWrite();
  EXPECT_EQ(survey::SaveEditsWithReconcile(edit_.Get(), -1), gdb::kRetriesExhausted);
  EXPECT_EQ(services_.Sleeps().size(), 201u);
  // Each wait stays within 10 seconds, however long the row of busy answers gets.
  for (DWORD slept : services_.Sleeps()) EXPECT_LE(slept, 10000u);
  EXPECT_EQ(RowCount(), 0);
}

// A busy answer reaches StopEditSession as well: it reconciles and saves again, and the caller
// sees only S_OK. The recorded calls show the second save after the reconcile.
TEST_F(EditSessionTest, stop_saves_through_the_reconcile_loop) {
  testing_->SetVersioned(true, "SURVEY.EDITS");
  testing_->QueueResult("StopEditing", gdb::kVersionBusy);
  VARIANT_BOOL wasBeingEdited, operationWasOpen;
  survey::StartEditSession(edit_.Get(), &wasBeingEdited, &operationWasOpen);
  Insert("merged");
  EXPECT_EQ(survey::StopEditSession(edit_.Get(), wasBeingEdited, operationWasOpen, S_OK), S_OK);
  EXPECT_EQ(RowCount(), 1);
  EXPECT_EQ(Calls(),
            (CallList{"StartEditing(true)", "StartEditOperation", "StopEditOperation",
                      "StopEditing(true)", "Reconcile(SURVEY.EDITS)", "StopEditing(true)"}));
}

TEST(RandomBackoff, limits) {
  win::testing::ScopedServices services;
  // The highest random number makes each delay equal to its upper limit.
  services->rand = [] { return win::RAND_MAX_VALUE; };
  // A limit of 0 does not sleep at all, whereas a negative one falls back to 1000 ms, the first
  // entry expected below.
  survey::RandomBackoff(0);
  EXPECT_TRUE(services.Sleeps().empty());
  survey::RandomBackoff(-5);
  survey::RandomBackoff(250);
  // Half of 32767 is 16383 in integers, and 16383 / 32767 * 10000 = 4999.8 is cut to 4999.
  services->rand = [] { return win::RAND_MAX_VALUE / 2; };
  survey::RandomBackoff(10000);
  EXPECT_EQ(services.Sleeps(), (std::vector<DWORD>{1000, 250, 4999}));
}

// Seeding with the time on every call made writers retrying in the same second wait alike.
TEST(RandomBackoff, draws_on_from_one_seed) {
  win::testing::ScopedServices services;
  // This also records a sleep, which is why three are expected and the ones under test stand at 1
  // and 2.
  survey::RandomBackoff(1);  // any seeding happens here
  // Draws the two numbers that follow seed 7 and then seeds alike again, so the backoffs must draw
  // the same two. Seeding inside RandomBackoff would break the sequence.
  win::Srand(7);
  const int first = win::Rand(), second = win::Rand();
  // With equal numbers the test could not tell two draws from one repeated.
  ASSERT_NE(first, second);
  const int32_t limit = 5000;
  // Repeats the scaling of RandomBackoff, including the cut to whole milliseconds, so the two must
  // be changed together.
  auto delay = [&](int r) { return static_cast<DWORD>(r / 32767.0 * limit); };
  win::Srand(7);
  survey::RandomBackoff(limit);
  survey::RandomBackoff(limit);
  ASSERT_EQ(services.Sleeps().size(), 3u);
  EXPECT_EQ(services.Sleeps()[1], delay(first));
  EXPECT_EQ(services.Sleeps()[2], delay(second));
}

// Two clients of a versioned geodatabase on a server, each saving through the loop: the second
// reconciles and saves, or stops with the conflict and keeps nothing of its own.
using SaveWithReconcileOnServerTest = gdb::testing::VersionedServerTest;

// Each case runs two overlapping sessions and then restores the two rows, as both cases work on
// the same server data.
TEST_F(SaveWithReconcileOnServerTest, the_second_saver_reconciles_or_stops_at_a_conflict) {
  using gdb::testing::kParcelName;
  struct Case {
    const char* name;
    int32_t secondRow;  // the row the second client renames "South"
    HRESULT saved;
    const char* row1;
    const char* row2;
  } cases[] = {
      {"other rows", 2, S_OK, "North", "South"},
      {"the same field", 1, gdb::kReconcileConflicts, "North", "Other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<IWorkspaceEdit> first = first_.As<IWorkspaceEdit>();
    ComPtr<IWorkspaceEdit> second = second_.As<IWorkspaceEdit>();
    VARIANT_BOOL was = VARIANT_FALSE, open = VARIANT_FALSE;
    ASSERT_EQ(survey::StartEditSession(first.Get(), &was, &open), S_OK);
    // Both sessions are open before either saves. The second client thus writes on a state that
    // the first one's save has since changed, which is what makes its save reconcile.
    ASSERT_EQ(survey::StartEditSession(second.Get(), &was, &open), S_OK);
    gdb::testing::StoreValue(gdb::testing::ParcelRow(first_.Get(), 1).Get(), kParcelName,
                             com::Variant("North"));
    ASSERT_EQ(survey::StopEditSession(first.Get(), VARIANT_FALSE, VARIANT_FALSE, S_OK), S_OK);
    gdb::testing::StoreValue(gdb::testing::ParcelRow(second_.Get(), c.secondRow).Get(), kParcelName,
                             com::Variant("South"));
    // The flags are passed as false outright, so the stop treats the session as its own and saves
    // or discards it. Renaming row 2 goes in beside the first client's row 1; renaming row 1 too
    // is a conflict.
    EXPECT_EQ(survey::StopEditSession(second.Get(), VARIANT_FALSE, VARIANT_FALSE, S_OK), c.saved);
    VARIANT_BOOL editing = VARIANT_TRUE;
    second->IsBeingEdited(&editing);
    EXPECT_EQ(editing, VARIANT_FALSE);
    // Read through the first client, so the second one's saved row has to be visible to others.
    // After the conflict the first client's "North" stands.
    EXPECT_EQ(gdb::testing::ParcelValue(first_.Get(), 1, kParcelName), c.row1);
    EXPECT_EQ(gdb::testing::ParcelValue(first_.Get(), 2, kParcelName), c.row2);
    // Back to the start for the next case.
    ASSERT_EQ(survey::StartEditSession(first.Get(), &was, &open), S_OK);
    gdb::testing::StoreValue(gdb::testing::ParcelRow(first_.Get(), 1).Get(), kParcelName,
                             com::Variant("Old"));
    // The conflict case expects this "Other" in row 2, as its second client never writes there.
    gdb::testing::StoreValue(gdb::testing::ParcelRow(first_.Get(), 2).Get(), kParcelName,
                             com::Variant("Other"));
    ASSERT_EQ(survey::StopEditSession(first.Get(), VARIANT_FALSE, VARIANT_FALSE, S_OK), S_OK);
  }
}

}  // namespace
