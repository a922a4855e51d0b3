/*
 * Checks that a cancel tracker answers Continue as a test scripts it, and that it hands out the
 * progress dialog a factory made for it. The first test turns the answers of successive calls into
 * a string of letters and compares that with a table. The second links tracker, factory and
 * progressor through their interfaces, then reads what was recorded from the classes behind them.
 */
#include "surveycore/CancelTracker.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "surveycore/ProgressDialogFactory.h"

namespace {

using com::ComPtr;

// Gives the class itself rather than an interface, as the scripts call StopAtCall, Cancel and
// Reset on it.
ComPtr<surveycore::CancelTracker> NewTracker() {
  ComPtr<surveycore::CancelTracker> tracker;
  EXPECT_EQ(com::MakeObject(&tracker), S_OK);
  return tracker;
}

// The answers of successive Continue calls: 'T' go on, 'F' stop, 'X' failed call (and stop).
std::string Answers(ITrackCancel* tracker, int calls) {
  std::string answers;
  for (int i = 0; i < calls; ++i) {
    // Starts as true, so that a failed call has to write false itself to pass the check below.
    VARIANT_BOOL goOn = VARIANT_TRUE;
    HRESULT hr = tracker->Continue(&goOn);
    answers += FAILED(hr) ? 'X' : goOn == VARIANT_TRUE ? 'T' : 'F';
    if (FAILED(hr)) {
      EXPECT_EQ(goOn, VARIANT_FALSE);
    }
  }
  return answers;
}

// Each case scripts a new tracker and makes four calls. With StopAtCall(3) the calls 1 and 2 go on
// and 3 and 4 stop, which gives TTFF.
TEST(CancelTracker, answers_as_scripted) {
  struct Case {
    const char* what;
    void (*script)(surveycore::CancelTracker&);
    const char* answers;
  };
  const Case cases[] = {
      {"unscripted goes on", [](surveycore::CancelTracker&) {}, "TTTT"},
      {"stops from the third call", [](surveycore::CancelTracker& t) { t.StopAtCall(3); }, "TTFF"},
      {"second call fails",
       [](surveycore::CancelTracker&) {
         // The 2 picks the second call alone: the third and fourth go on again, hence TXTT.
         com::testing::FailCall("ITrackCancel.Continue", E_FAIL, 2);
       },
       "TXTT"},
      {"cancelled stops at once", [](surveycore::CancelTracker& t) { t.Cancel(); }, "FFFF"},
      {"reset takes a cancel back",
       [](surveycore::CancelTracker& t) {
         t.Cancel();
         t.Reset();
       },
       "TTTT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tracker = NewTracker();
    c.script(*tracker);
    EXPECT_EQ(Answers(tracker.Get(), 4), c.answers);
    // A call made to fail is counted too.
    EXPECT_EQ(tracker->ContinueCalls(), 4);
    // Injected failures outlive the tracker, so they are cleared before the next case.
    com::testing::ClearFailures();
  }
  VARIANT_BOOL* none = nullptr;
  EXPECT_EQ(NewTracker()->Continue(none), E_POINTER);
}

TEST(CancelTracker, hands_out_the_progress_dialog_made_for_it) {
  ComPtr<ITrackCancel> tracker;
  ASSERT_EQ(com::CreateObject(surveycore::CancelTracker::kClsid, &tracker), S_OK);
  // Before a factory has made a dialog, the call succeeds with a null progressor.
  ComPtr<IUnknown> progressor;
  ASSERT_EQ(tracker->Progressor(progressor.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(progressor);

  ComPtr<IProgressDialogFactory> factory;
  ASSERT_EQ(com::CreateObject(surveycore::ProgressDialogFactory::kClsid, &factory), S_OK);
  ComPtr<IStepProgressor> step;
  ASSERT_EQ(factory->Create(tracker.Get(), 42, step.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(tracker->Progressor(progressor.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(progressor.Get(), step.Get()));

  // What a merge step tells its progressor is kept.
  ASSERT_EQ(step->SetMinRange(0), S_OK);
  ASSERT_EQ(step->SetMaxRange(100), S_OK);
  ASSERT_EQ(step->SetStepValue(40), S_OK);
  ASSERT_EQ(step->SetMessage("Compute Provisional Coordinates"), S_OK);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(step->Step(), S_OK);
  ASSERT_EQ(step->SetPosition(10), S_OK);

  auto* recorded = static_cast<surveycore::StepProgressor*>(step.Get());
  EXPECT_EQ(recorded->Messages(), std::vector<std::string>{"Compute Provisional Coordinates"});
  // Steps of 40 from 0 give 40, 80 and then 100, as 120 is past the maximum. SetPosition adds the
  // 10 as given, although it goes backwards.
  EXPECT_EQ(recorded->Positions(), (std::vector<int32_t>{40, 80, 100, 10}));
  auto* dialogs = static_cast<surveycore::ProgressDialogFactory*>(factory.Get());
  ASSERT_EQ(dialogs->Dialogs().size(), 1u);
  EXPECT_EQ(dialogs->Dialogs()[0].window, 42);
  EXPECT_EQ(dialogs->Dialogs()[0].progressor.Get(), recorded);
}

}  // namespace
