// The merge modes of MergeAll: how the workspace and the settings decide them, the session or
// transaction around the steps, and what the log says at the end.
#include "MergerTest.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"

namespace {

using survey::MergeStep;
using survey::testing::MergerTest;
using survey::testing::StoreSettings;
using Strings = std::vector<std::string>;

// The tests compare whole log lines, so these texts must match the merger's to the letter. The
// digit in front belongs to the line: 0 on the success texts here, 3 on the failure texts.
const std::string kDirectSuccess =
    "0 DataExchangeMerger: Successful Data Merging (No-Transaction/Direct Mode).";
const std::string kDirectFailure =
    "3 DataExchangeMerger: Data Merging failed (No-Transaction/Direct Mode).";
const std::string kTransactionSuccess =
    "0 DataExchangeMerger: Successful Data Merging (Transaction Mode).";
const std::string kTransactionFailure =
    "3 DataExchangeMerger: Data Merging failed (Transaction Mode).";
const std::string kVersionedSuccess =
    "0 DataExchangeMerger: Successful Data Merging (Halden Versioned Mode).";
// Expected where the merge gives up before its first step. The tests that look for it also check
// that Steps() stays empty.
const std::string kStartFailure = "3 DataExchangeMerger: Failed starting the data merge process.";

// A workspace that edits but has no transactions, remote unless told, under a dataset and
// survey of its own.
class EditOnlyWorkspace : public com::ComObject<IDataWorkspace, IWorkspaceEdit> {
 public:
  // Only Type answers. A merge that tried to open an edit session here would get E_NOTIMPL, and
  // IsBeingEdited fails without writing its out value.
  HRESULT ConnectionProperties(IPropertySet**) override { return E_NOTIMPL; }
  HRESULT Type(int32_t* type) override { return com::Out(type, type_); }
  HRESULT PathName(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT DatasetNames(int32_t, IEnumDatasetNames**) override { return E_NOTIMPL; }
  HRESULT Datasets(int32_t, IEnumDataset**) override { return E_NOTIMPL; }
  HRESULT StartEditing(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT StopEditing(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT IsBeingEdited(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT StartEditOperation() override { return E_NOTIMPL; }
  HRESULT StopEditOperation() override { return E_NOTIMPL; }
  HRESULT AbortEditOperation() override { return E_NOTIMPL; }

  int32_t type_ = gdb::kRemoteDatabaseWorkspace;
};

class DatasetOfWorkspace : public com::ComObject<ISurveyDataset> {
 public:
  HRESULT Name(com::Bstr*) override { return E_NOTIMPL; }
  // Each call makes a new workspace, so two calls share no state but the type. The type is copied
  // at the call, so type_ has to be set before the merge asks for the workspace.
  HRESULT Workspace(IDataWorkspace** workspace) override {
    com::ComPtr<EditOnlyWorkspace> made;
    com::MakeObject(&made);
    made->type_ = type_;
    return com::Out(workspace, made.As<IDataWorkspace>());
  }
  HRESULT Surveys(const com::Bstr&, IEnumSurvey**) override { return E_NOTIMPL; }
  HRESULT CreateSurvey(const com::Bstr&, const com::Bstr&, ISurvey**) override { return E_NOTIMPL; }
  HRESULT InsertCache(int32_t, IInsertCache**) override { return E_NOTIMPL; }

  int32_t type_ = gdb::kRemoteDatabaseWorkspace;
};

class SurveyOfDataset : public com::ComObject<ISurvey> {
 public:
  HRESULT SurveyDataset(ISurveyDataset** dataset) override {
    com::ComPtr<DatasetOfWorkspace> made;
    com::MakeObject(&made);
    made->type_ = type_;
    return com::Out(dataset, made.As<ISurveyDataset>());
  }
  HRESULT ObjectID(int32_t*) override { return E_NOTIMPL; }
  HRESULT Prefix(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT Name(com::Bstr*) override { return E_NOTIMPL; }

  // Handed down at each request, from survey to dataset to workspace, so a test sets it in this
  // one place. Left alone, the target counts as remote.
  int32_t type_ = gdb::kRemoteDatabaseWorkspace;
};

class MergeModesTest : public MergerTest {
 protected:
  void SetUp() override {
    MergerTest::SetUp();
    // Replaces the real steps with scripted ones that succeed unless a test scripts them again
    // with a result. Steps() then tells which ran, and they never use up one of the tracker's
    // keep-going tests.
    ScriptSteps();
  }
};

// The steps in the order they run. A step that fails is listed too, so a merge that breaks off in
// the setups still gives both.
const std::vector<MergeStep> kPointsAndSetups = {MergeStep::kSurveyPoints, MergeStep::kQMXSetups};

// On a remote workspace 1 asks for transaction mode and 2 for versioned mode. Here both give the
// direct texts, as does 7, a value no other test stores.
TEST_F(MergeModesTest, a_local_workspace_is_merged_directly_whatever_the_preferred_mode) {
  for (int32_t preferred : {0, 1, 2, 7}) {
    SCOPED_TRACE(preferred);
    StoreSettings(-1, preferred, 1);
    log_->Reset();
    // Resetting the log clears the messages but not the call log, which grows over the rounds. The
    // second round starts at 2 entries and compares only the third and fourth.
    const size_t before = CallLog().size();
    EXPECT_EQ(MergeAll(), S_OK);
    EXPECT_EQ(Messages(), Strings{kDirectSuccess});
    // Direct mode, inside the file's own transaction (see below).
    const Strings calls = CallLog();
    EXPECT_EQ(Strings(calls.begin() + static_cast<long>(before), calls.end()),
              (Strings{"StartTransaction", "CommitTransaction"}));
  }
}

// A failed direct merge into a local geodatabase kept what its first steps had written. The file
// has transactions of its own: the merge runs inside one and takes everything back on failure.
TEST_F(MergeModesTest, a_local_workspace_takes_back_a_failed_direct_merge) {
  // The top bit makes this a failure code. The literal is unsigned and too large for a signed
  // 32-bit HRESULT, hence the cast. No other step or call here returns it, so seeing it come back
  // shows that the commit's own code was passed on.
  const HRESULT refused = static_cast<HRESULT>(0x80041061u);
  struct Case {
    const char* name;
    HRESULT failingSetups;  // S_OK: the steps succeed
    HRESULT commit;         // S_OK: the commit goes through
    HRESULT abort;          // S_OK: the abort goes through
    // The failure that comes last wins, if it has a code of its own. In the third case the step
    // gives E_UNEXPECTED, but the abort after it is refused with E_ACCESSDENIED, and that is what
    // MergeAll returns.
    HRESULT expected;
    Strings calls;
    Strings messages;
  };
  const Case cases[] = {
      {"a failing step",
       E_UNEXPECTED,
       S_OK,
       S_OK,
       E_UNEXPECTED,
       {"StartTransaction", "AbortTransaction"},
       {"3 DataExchangeMerger: Failed to merge QMX setups.", kDirectFailure}},
      {"a refused commit",
       S_OK,
       refused,
       S_OK,
       refused,
       {"StartTransaction", "CommitTransaction", "AbortTransaction"},
       {kDirectFailure}},
      {"a refused abort",
       E_UNEXPECTED,
       S_OK,
       E_ACCESSDENIED,
       E_ACCESSDENIED,
       {"StartTransaction", "AbortTransaction"},
       {"3 DataExchangeMerger: Failed to merge QMX setups.", kDirectFailure,
        "3 DataExchangeMerger: Stop Editing Operation failed."}},
  };
  auto transactions = workspace_.As<ITransactions>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_->Reset();
    // Scripted anew each round, so the failing setups of one case don't carry over. The second
    // case needs them to succeed, or the merge would never reach its commit.
    ScriptSteps({{MergeStep::kQMXSetups, c.failingSetups}});
    // Queued only for the case that wants it, and used up by a single call. That is why the
    // clean-up abort at the end of the round can succeed after the merge's own was refused.
    if (FAILED(c.commit)) {
      ASSERT_EQ(Workspace()->QueueResult("CommitTransaction", c.commit), S_OK);
    }
    if (FAILED(c.abort)) {
      ASSERT_EQ(Workspace()->QueueResult("AbortTransaction", c.abort), S_OK);
    }
    const size_t before = CallLog().size();
    EXPECT_EQ(MergeAll(), c.expected);
    const Strings calls = CallLog();
    EXPECT_EQ(Strings(calls.begin() + static_cast<long>(before), calls.end()), c.calls);
    EXPECT_EQ(Messages(), c.messages);
    // A refused abort leaves the transaction open. The next merge would join it as the caller's
    // and start none of its own, so a case added after this one would see the wrong calls.
    VARIANT_BOOL open = VARIANT_FALSE;
    ASSERT_EQ(transactions->InTransaction(&open), S_OK);
    if (open) {
      ASSERT_EQ(transactions->AbortTransaction(), S_OK);  // the refused abort's
    }
  }
}

// What the caller has open stays the caller's: the merge writes into it and ends nothing.
TEST_F(MergeModesTest, a_local_merge_joins_the_callers_transaction_or_edit_session) {
  auto transactions = workspace_.As<ITransactions>();
  auto edit = workspace_.As<IWorkspaceEdit>();
  ASSERT_EQ(transactions->StartTransaction(), S_OK);
  EXPECT_EQ(MergeAll(), S_OK);
  ASSERT_EQ(transactions->CommitTransaction(), S_OK);
  ASSERT_EQ(edit->StartEditing(VARIANT_FALSE), S_OK);
  EXPECT_EQ(MergeAll(), S_OK);
  ASSERT_EQ(edit->StopEditing(VARIANT_TRUE), S_OK);
  // All four entries are the test's own calls. Anything the merges had started, committed or
  // stopped would show up between them.
  EXPECT_EQ(CallLog(), (Strings{"StartTransaction", "CommitTransaction", "StartEditing(false)",
                                "StopEditing(true)"}));
  EXPECT_EQ(Messages(), (Strings{kDirectSuccess, kDirectSuccess}));
}

TEST_F(MergeModesTest, a_local_workspace_without_transactions_is_merged_directly) {
  com::ComPtr<SurveyOfDataset> target;
  ASSERT_EQ(com::MakeObject(&target), S_OK);
  // Has to come before MergeAll, which gets its workspace through the target. With no transactions
  // to fall back on, the local merge still runs, and the step's code comes back with nothing taken
  // back and no line about an abort.
  target->type_ = gdb::kLocalDatabaseWorkspace;
  ScriptSteps({{MergeStep::kQMXSetups, E_UNEXPECTED}});
  EXPECT_EQ(merger_->MergeAll(target.Get(), nullptr, tracker_.Get(), VARIANT_TRUE), E_UNEXPECTED);
  EXPECT_EQ(Messages(),
            (Strings{"3 DataExchangeMerger: Failed to merge QMX setups.", kDirectFailure}));
  EXPECT_EQ(Steps(), kPointsAndSetups);
}

// The mismatch is found before any work: no step runs and no session or transaction is opened. The
// caller gets a code of its own for this, and the log adds the reason and a hint to the general
// start failure.
TEST_F(MergeModesTest, versioned_mode_on_an_unversioned_dataset_merges_nothing) {
  MakeRemote(false);
  StoreSettings(-1, 2, 1);
  EXPECT_EQ(MergeAll(), survey::kMergeNeedsVersionedDataset);
  EXPECT_EQ(
      Messages(),
      (Strings{kStartFailure,
               "3 DataExchangeMerger: The Survey Dataset is not versioned, but the Merge Data "
               "Mode is set to use versioning.",
               "0 DataExchangeMerger: Use Brenlow to register the Survey Dataset for Editing "
               "(option on the Context Menu)."}));
  EXPECT_TRUE(Steps().empty());
  EXPECT_TRUE(CallLog().empty());
}

// A versioned dataset overrides the preferred modes 0 and 1: even 1 opens no transaction. The edit
// operation lies inside the session, and the true given to StopEditing saves the edits.
TEST_F(MergeModesTest, a_versioned_dataset_is_merged_in_one_saved_edit_session) {
  MakeRemote(true);
  for (int32_t preferred : {0, 1}) {
    SCOPED_TRACE(preferred);
    StoreSettings(-1, preferred, 1);
    log_->Reset();
    std::vector<std::string> before = CallLog();
    EXPECT_EQ(MergeAll(), S_OK);
    std::vector<std::string> calls = CallLog();
    calls.erase(calls.begin(), calls.begin() + static_cast<long>(before.size()));
    EXPECT_EQ(calls, (Strings{"StartEditing(true)", "StartEditOperation", "StopEditOperation",
                              "StopEditing(true)"}));
    EXPECT_EQ(Messages(), Strings{kVersionedSuccess});
  }
  // Steps() adds up over both rounds: two steps in each make 4.
  EXPECT_EQ(Steps().size(), 4u);
}

TEST_F(MergeModesTest, transaction_mode_commits_one_transaction_after_the_steps) {
  MakeRemote(false);
  StoreSettings(-1, 1, 1);
  EXPECT_EQ(MergeAll(), S_OK);
  EXPECT_EQ(CallLog(), (Strings{"StartTransaction", "CommitTransaction"}));
  EXPECT_EQ(Messages(), Strings{kTransactionSuccess});
  EXPECT_EQ(Steps(), kPointsAndSetups);
}

// Unlike the direct merge, which leaves the caller's transaction open, this mode ends it. The one
// StartTransaction in the log is the test's, the commit is the merge's, so a caller must not
// commit again afterwards.
TEST_F(MergeModesTest, transaction_mode_commits_the_callers_open_transaction_too) {
  MakeRemote(false);
  StoreSettings(-1, 1, 1);
  ASSERT_EQ(workspace_.As<ITransactions>()->StartTransaction(), S_OK);
  EXPECT_EQ(MergeAll(), S_OK);
  EXPECT_EQ(CallLog(), (Strings{"StartTransaction", "CommitTransaction"}));
  // Starts as true so that the check below passes only if InTransaction really writes false.
  VARIANT_BOOL open = VARIANT_TRUE;
  ASSERT_EQ(workspace_.As<ITransactions>()->InTransaction(&open), S_OK);
  EXPECT_FALSE(open);
}

TEST_F(MergeModesTest, transaction_mode_aborts_after_a_failing_step) {
  MakeRemote(false);
  StoreSettings(-1, 1, 1);
  ScriptSteps({{MergeStep::kQMXSetups, E_UNEXPECTED}});
  EXPECT_EQ(MergeAll(), E_UNEXPECTED);
  EXPECT_EQ(CallLog(), (Strings{"StartTransaction", "AbortTransaction"}));
  // The step's own line comes first, then the one for the mode.
  EXPECT_EQ(Messages(),
            (Strings{"3 DataExchangeMerger: Failed to merge QMX setups.", kTransactionFailure}));
}

// A failed commit was told as a success; the failure and its code are reported instead.
TEST_F(MergeModesTest, a_failing_commit_gives_the_failure_text_and_its_code) {
  MakeRemote(false);
  StoreSettings(-1, 1, 1);
  const HRESULT refused = static_cast<HRESULT>(0x80041061u);
  ASSERT_EQ(Workspace()->QueueResult("CommitTransaction", refused), S_OK);
  EXPECT_EQ(MergeAll(), refused);
  // The steps succeeded, so no line names a step; the mode's failure text stands alone.
  EXPECT_EQ(Messages(), Strings{kTransactionFailure});
}

TEST_F(MergeModesTest, a_failing_abort_is_reported_with_its_code) {
  MakeRemote(false);
  StoreSettings(-1, 1, 1);
  // The step fails with E_FAIL and the abort with E_ACCESSDENIED. The codes differ so that the
  // result shows which one is returned: the abort's.
  ScriptSteps({{MergeStep::kSurveyPoints, E_FAIL}});
  ASSERT_EQ(Workspace()->QueueResult("AbortTransaction", E_ACCESSDENIED), S_OK);
  EXPECT_EQ(MergeAll(), E_ACCESSDENIED);
  EXPECT_EQ(Messages().back(), "3 DataExchangeMerger: Stop Editing Operation failed.");
}

// The tracker is asked only once the commit is through. E_ABORT therefore doesn't mean that the
// data was taken back: it is stored, and the log still tells of a success.
TEST_F(MergeModesTest, a_tracker_that_stops_at_the_end_gives_abort_after_the_commit) {
  MakeRemote(false);
  StoreSettings(-1, 1, 1);
  tracker_->StopAtCall(1);  // the steps are scripted, so the end's test is the first
  EXPECT_EQ(MergeAll(), E_ABORT);
  EXPECT_EQ(CallLog(), (Strings{"StartTransaction", "CommitTransaction"}));
  EXPECT_EQ(Messages(), Strings{kTransactionSuccess});
}

// Objects MergeAll needs that the target, its dataset or its workspace do not give.
TEST_F(MergeModesTest, a_missing_dataset_or_workspace_merges_nothing) {
  for (const char* operation : {"Survey.SurveyDataset", "SurveyDataset.Workspace"}) {
    SCOPED_TRACE(operation);
    log_->Reset();
    com::testing::FailCall(operation, E_FAIL);
    EXPECT_EQ(MergeAll(), E_FAIL);
    EXPECT_EQ(Messages(), Strings{kStartFailure});
    // Cleared in each round so that the second one fails at the workspace and not still at the
    // dataset.
    com::testing::ClearFailures();
  }
  EXPECT_TRUE(Steps().empty());
}

// The target keeps its remote type here. A local workspace without transactions is merged all the
// same, but a remote one in transaction mode is refused before the first step.
TEST_F(MergeModesTest, transaction_mode_without_transactions_merges_nothing) {
  StoreSettings(-1, 1, 1);
  com::ComPtr<SurveyOfDataset> target;
  ASSERT_EQ(com::MakeObject(&target), S_OK);
  EXPECT_EQ(merger_->MergeAll(target.Get(), nullptr, tracker_.Get(), VARIANT_TRUE), E_FAIL);
  EXPECT_EQ(Messages(), Strings{kStartFailure});
  EXPECT_TRUE(Steps().empty());
}

}  // namespace
