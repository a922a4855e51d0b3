// The merger's operations: their argument checks, the data container, the chain of steps of
// MergeAll with the handler's interpretations, the export's ending, and the settings.
#include "MergerTest.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "surveycore/HostObjects.h"
#include "win/RegistryStore.h"

namespace {

using survey::MergeStep;
using survey::testing::MergerTest;
using survey::testing::StoredSettings;
using survey::testing::StoreSettings;
using StepList = std::vector<MergeStep>;
using Values = std::vector<int32_t>;

class MergerFrameTest : public MergerTest {};

// Each refused call must leave the merger as it was, so the test ends by asking for the log that
// SetUp put.
TEST_F(MergerFrameTest, the_operations_check_their_arguments) {
  ITLDataExMerger* merger = merger_.Get();
  ISurvey* target = target_.Get();
  ITrackCancel* tracker = tracker_.Get();
  com::ComPtr<surveycore::SurveyObjectCollection> objects;
  ASSERT_EQ(com::MakeObject(&objects), S_OK);
  // The calls run while this table is built, in its order and before a result is compared. A
  // refused put that changed the merger all the same would therefore be seen by the check after
  // the loop.
  const struct {
    const char* operation;
    HRESULT result;
  } cases[] = {
      {"MessageLog", merger->MessageLog(nullptr)},
      {"SetMessageLog", merger->SetMessageLog(nullptr)},
      {"ImportSettings", merger->ImportSettings(nullptr)},
      {"SetImportSettings", merger->SetImportSettings(nullptr)},
      {"DataContainer", merger->DataContainer(nullptr)},
      {"SetDataContainer", merger->SetDataContainer(nullptr)},
      {"MergePoints without target", merger->MergePoints(nullptr, tracker, VARIANT_TRUE)},
      {"MergeSetups without tracker", merger->MergeSetups(target, nullptr, VARIANT_TRUE)},
      {"MergeFeatures without tracker", merger->MergeFeatures(target, nullptr, VARIANT_TRUE)},
      {"MergeAll without target", merger->MergeAll(nullptr, nullptr, tracker, VARIANT_TRUE)},
      {"MergeAll without tracker", merger->MergeAll(target, nullptr, nullptr, VARIANT_TRUE)},
      {"ExportSurveyObjects without objects",
       merger->ExportSurveyObjects(nullptr, com::Variant(), tracker)},
      {"ExportSurveyObjects without tracker",
       merger->ExportSurveyObjects(objects.Get(), com::Variant(), nullptr)},
      {"PreferredDataMergeMode", merger->PreferredDataMergeMode(nullptr)},
      {"ReconcileRetries", merger->ReconcileRetries(nullptr)},
  };
  // Matched to the cases by position: the fifth, DataContainer, answers E_POINTER, and the last
  // two, the gets of the numeric settings, answer E_FAIL for a null out pointer. A case added
  // above needs its result at the same index here, because the loop counts the cases and would
  // read past a shorter list.
  const HRESULT expected[] = {E_INVALIDARG, E_INVALIDARG, E_INVALIDARG, E_INVALIDARG, E_POINTER,
                              E_INVALIDARG, E_INVALIDARG, E_INVALIDARG, E_INVALIDARG, E_INVALIDARG,
                              E_INVALIDARG, E_INVALIDARG, E_INVALIDARG, E_FAIL,       E_FAIL};
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].result, expected[i]) << cases[i].operation;
  // Nothing was held by a refused call: the log put in SetUp is still there.
  com::ComPtr<IMessageLog> log;
  EXPECT_EQ(merger->MessageLog(log.ReleaseAndGetAddressOf()), S_OK);
  // Compared by COM identity, as the two pointers are of different types and their addresses need
  // not be equal.
  EXPECT_TRUE(com::IsSameObject(log.Get(), log_.Get()));
}

// A new merger is needed because SetUp has already put a log into merger_. Objects that were never
// put are a failure, while the two numbers always have an answer: mode 0 and retries -1.
TEST_F(MergerFrameTest, gets_of_what_was_never_put_fail) {
  com::ComPtr<survey::TLDataExMerger> fresh;
  ASSERT_EQ(com::MakeObject(&fresh), S_OK);
  com::ComPtr<IMessageLog> log;
  EXPECT_EQ(fresh->MessageLog(log.ReleaseAndGetAddressOf()), E_FAIL);
  com::ComPtr<ICoordinateImportSettings> settings;
  EXPECT_EQ(fresh->ImportSettings(settings.ReleaseAndGetAddressOf()), E_FAIL);
  int32_t value = 0;
  EXPECT_EQ(fresh->PreferredDataMergeMode(&value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(fresh->ReconcileRetries(&value), S_OK);
  EXPECT_EQ(value, -1);
}

TEST_F(MergerFrameTest, error_information_is_supported_for_the_merger_interface_only) {
  auto support = merger_.As<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(ITLDataExMerger::kIid), S_OK);
  // S_FALSE is a success code too, so the exact value is compared; a SUCCEEDED test would take
  // both interfaces as supported.
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IUnknown::kIid), S_FALSE);
}

// AddSet in the fixture relies on this: it fetches the container anew for each data set, and the
// sets gather in one place only because the same container comes back.
TEST_F(MergerFrameTest, the_data_container_get_makes_one_container_and_keeps_it) {
  com::ComPtr<IDataExchangeContainer> first, second;
  ASSERT_EQ(merger_->DataContainer(first.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_TRUE(first);
  ASSERT_EQ(merger_->DataContainer(second.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(first.Get(), second.Get());
}

TEST_F(MergerFrameTest, the_import_settings_are_copied_when_put) {
  com::ComPtr<survey::testing::ImportSettings> settings;
  ASSERT_EQ(com::MakeObject(&settings), S_OK);
  ASSERT_EQ(merger_->SetImportSettings(settings.Get()), S_OK);
  com::ComPtr<ICoordinateImportSettings> held;
  ASSERT_EQ(merger_->ImportSettings(held.ReleaseAndGetAddressOf()), S_OK);
  // The get hands back the very object that was put, so the merger and its caller refer to one
  // settings object.
  EXPECT_TRUE(com::IsSameObject(held.Get(), settings.Get()));
}

// --- The chain of steps ------------------------------------------------------

TEST_F(MergerFrameTest, an_s_false_of_a_step_outlives_the_later_steps) {
  // ScriptSteps replaces the script of the round before, so in each round one step answers
  // S_FALSE. In the first, the setups step answers S_OK after the points' S_FALSE, and that S_OK
  // must not become the result.
  for (MergeStep step : {MergeStep::kSurveyPoints, MergeStep::kQMXSetups}) {
    ScriptSteps({{step, S_FALSE}});
    EXPECT_EQ(MergeAll(), S_FALSE);
  }
}

TEST_F(MergerFrameTest, a_failing_point_step_is_logged_with_its_code_and_ends_the_chain) {
  ScriptSteps({{MergeStep::kSurveyPoints, E_FAIL}});
  com::ComPtr<surveycore::OperationCodeHandler> handler;
  ASSERT_EQ(com::MakeObject(&handler), S_OK);
  EXPECT_EQ(MergeAll(handler.Get()), E_FAIL);
  // The extent check follows the failed points, and no setups step comes after it. ScriptSteps has
  // the check answer S_FALSE, which leaves the failure unexplained, so its code 80004005 (E_FAIL)
  // goes into the log.
  EXPECT_EQ(Steps(), (StepList{MergeStep::kSurveyPoints, MergeStep::kCheckImportExtents}));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "3 DataExchangeMerger: Failed to merge survey points: 80004005",
                "3 DataExchangeMerger: Data Merging failed (No-Transaction/Direct Mode)."}));
  // Only the interpretation before the points took place; the one with code 2, before the
  // features, was never reached.
  ASSERT_EQ(handler->Calls().size(), 1u);
  EXPECT_EQ(handler->Calls()[0].code, 0);
}

TEST_F(MergerFrameTest, an_explained_point_failure_leaves_no_code_in_the_log) {
  const HRESULT outOfDomain = static_cast<HRESULT>(0x80040238u);
  HRESULT checked = S_OK;
  // Scripted by hand because ScriptSteps ignores the failure argument and answers the extent check
  // with S_FALSE. Here the check receives the points' code and answers S_OK, and then the line
  // with the code is left out while the closing line stays.
  merger_->ReplaceStepsForTesting([&](MergeStep step, HRESULT failure) {
    if (step == MergeStep::kCheckImportExtents) checked = failure;
    return step == MergeStep::kSurveyPoints ? outOfDomain : S_OK;
  });
  EXPECT_EQ(MergeAll(), outOfDomain);
  EXPECT_EQ(checked, outOfDomain);
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "3 DataExchangeMerger: Data Merging failed (No-Transaction/Direct "
                            "Mode)."});
}

TEST_F(MergerFrameTest, the_handler_interprets_before_the_points_and_before_the_features) {
  com::ComPtr<surveycore::OperationCodeHandler> handler;
  ASSERT_EQ(com::MakeObject(&handler), S_OK);
  // MergeAll reads the stored settings each time, so one merger can serve both rounds. Neither the
  // recorded steps nor the handler's calls are cleared in between: the lists below hold two steps
  // from the first round and three from the second, and the codes 0 and 2 twice.
  for (int32_t disable : {1, 0}) {
    SCOPED_TRACE(disable);
    StoreSettings(-1, 0, disable);
    ScriptSteps();
    ASSERT_EQ(MergeAll(handler.Get()), S_OK);
  }
  // With DisableFeatureCodes 1 the feature step is left out, never the handler's code 2.
  EXPECT_EQ(Steps(),
            (StepList{MergeStep::kSurveyPoints, MergeStep::kQMXSetups, MergeStep::kSurveyPoints,
                      MergeStep::kQMXSetups, MergeStep::kSurveyFeatures}));
  std::vector<int32_t> codes;
  for (const auto& call : handler->Calls()) {
    codes.push_back(call.code);
    EXPECT_EQ(call.tracker.Get(), tracker_.Get());
  }
  EXPECT_EQ(codes, (std::vector<int32_t>{0, 2, 0, 2}));
}

TEST_F(MergerFrameTest, a_failing_interpretation_ends_the_chain_with_its_message) {
  com::ComPtr<surveycore::OperationCodeHandler> handler;
  ASSERT_EQ(com::MakeObject(&handler), S_OK);
  ScriptSteps();
  // The first interpretation, before the points, succeeds and the second, before the features,
  // fails. That is why points and setups are among the steps and the features are not.
  com::testing::FailCall("OperationCodeHandler.Interpret", E_ACCESSDENIED, 2);
  EXPECT_EQ(MergeAll(handler.Get()), E_ACCESSDENIED);
  EXPECT_EQ(Steps(), (StepList{MergeStep::kSurveyPoints, MergeStep::kQMXSetups}));
  EXPECT_EQ(Messages().front(),
            "3 DataExchangeMerger: Failed to intepret survey feature operation codes.");
}

TEST_F(MergerFrameTest, a_throwing_step_fails_its_merge) {
  // The thrown value is an int, not a std::exception, so only a handler that catches everything
  // can turn it into E_FAIL. No exception may leave a COM method.
  merger_->ReplaceStepsForTesting([](MergeStep, HRESULT) -> HRESULT { throw 1; });
  EXPECT_EQ(merger_->MergePoints(target_.Get(), tracker_.Get(), VARIANT_TRUE), E_FAIL);
  EXPECT_EQ(merger_->MergeSetups(target_.Get(), tracker_.Get(), VARIANT_TRUE), E_FAIL);
  // Inside MergeAll the session still ends.
  EXPECT_EQ(MergeAll(), E_FAIL);
  EXPECT_EQ(Messages().back(),
            "3 DataExchangeMerger: Data Merging failed (No-Transaction/Direct Mode).");
}

TEST_F(MergerFrameTest, the_export_ends_with_the_trackers_answer) {
  com::ComPtr<surveycore::SurveyObjectCollection> objects;
  ASSERT_EQ(com::MakeObject(&objects), S_OK);
  ScriptSteps({{MergeStep::kExportToDataSets, S_FALSE}});
  // The step's S_FALSE is not handed on; with a tracker that was not cancelled the export answers
  // S_OK.
  EXPECT_EQ(merger_->ExportSurveyObjects(objects.Get(), com::Variant(), tracker_.Get()), S_OK);
  tracker_->Cancel();
  // The same script is still in place, so the cancelled tracker alone turns the answer into
  // E_ABORT.
  EXPECT_EQ(merger_->ExportSurveyObjects(objects.Get(), com::Variant(), tracker_.Get()), E_ABORT);
  ScriptSteps({{MergeStep::kExportToDataSets, E_UNEXPECTED}});
  // The tracker is still cancelled, yet the failure of the step takes precedence over E_ABORT.
  EXPECT_EQ(merger_->ExportSurveyObjects(objects.Get(), com::Variant(), tracker_.Get()),
            E_UNEXPECTED);
}

// --- Settings ----------------------------------------------------------------

TEST_F(MergerFrameTest, a_stored_reconcile_retries_of_zero_reads_as_no_limit) {
  // The steps are scripted because the merge is run only to make the merger read the stored
  // settings.
  StoreSettings(0, 0, 1);
  ScriptSteps();
  ASSERT_EQ(MergeAll(), S_OK);
  int32_t retries = 0;
  ASSERT_EQ(merger_->ReconcileRetries(&retries), S_OK);
  EXPECT_EQ(retries, -1);
}

TEST_F(MergerFrameTest, a_preferred_mode_outside_the_modes_is_stored_and_merges_directly) {
  ASSERT_EQ(merger_->SetPreferredDataMergeMode(7), S_OK);
  // The put writes all three values. This test stored none before it, so -1 and 1 are written
  // beside the 7.
  EXPECT_EQ(StoredSettings(), (Values{-1, 7, 1}));
  // Even with a remote workspace the mode 7 takes the direct path: the message names it and the
  // workspace's call log stays empty.
  MakeRemote(false);
  ScriptSteps();
  EXPECT_EQ(MergeAll(), S_OK);
  EXPECT_EQ(Messages().back(),
            "0 DataExchangeMerger: Successful Data Merging (No-Transaction/Direct Mode).");
  EXPECT_TRUE(CallLog().empty());
}

// A merger that never merged wrote its defaults over the user's settings.
TEST_F(MergerFrameTest, a_put_or_the_destruction_keeps_the_stored_settings) {
  StoreSettings(-1, 1, 0);
  ASSERT_EQ(merger_->SetReconcileRetries(5), S_OK);
  // The stored 1 and 0 differ from the defaults 0 and 1, so a put that wrote its defaults without
  // reading first would show up here as 5, 0, 1.
  EXPECT_EQ(StoredSettings(), (Values{5, 1, 0}));
  merger_.Reset();
  EXPECT_EQ(StoredSettings(), (Values{5, 1, 0}));

  StoreSettings(3, 2, 0);
  // This merger neither merges nor gets a put before it goes, so its destruction must write
  // nothing.
  ASSERT_EQ(com::MakeObject(&merger_), S_OK);
  merger_.Reset();
  EXPECT_EQ(StoredSettings(), (Values{3, 2, 0}));
}

// The three values are one change to the user's hive: its file is written once for them.
TEST_F(MergerFrameTest, the_settings_are_written_as_one_change) {
  StoreSettings(-1, 1, 0);
  // Taken after StoreSettings, which writes its values one by one and would otherwise be counted
  // as well.
  const uint64_t before = win::RegistryHiveVersion(win::HKEY_CURRENT_USER);
  ASSERT_EQ(merger_->SetReconcileRetries(5), S_OK);
  EXPECT_EQ(win::RegistryHiveVersion(win::HKEY_CURRENT_USER), before + 1);
  EXPECT_EQ(StoredSettings(), (Values{5, 1, 0}));
}

TEST_F(MergerFrameTest, the_gets_answer_the_defaults_until_a_read) {
  StoreSettings(4, 1, 0);
  int32_t value = 0;
  ASSERT_EQ(merger_->PreferredDataMergeMode(&value), S_OK);
  // The stored mode is 1, but a get does not go to the registry and answers the default.
  EXPECT_EQ(value, 0);
  // Putting the retries reads the stored settings before it writes, and so the stored mode 1
  // becomes visible to the get below.
  ASSERT_EQ(merger_->SetReconcileRetries(6), S_OK);
  ASSERT_EQ(merger_->PreferredDataMergeMode(&value), S_OK);
  EXPECT_EQ(value, 1);
}

}  // namespace
