// Test support for the import driver: Fieldora and Calcora registered, a survey dataset "Survey"
// in metres (UTM 32N) with the target survey "T" in a new geodatabase, a log, a tracker and a
// converter made in process whose format gives the same system as origin; the recording merger
// on request.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "gdb/WorkspaceInterfaces.h"
#include "hosts/testing/ServerRegistration.h"
#include "survey/converters/testing/RecordingMerger.h"
#include "survey/tds/Quellonerter.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/MessageLog.h"
#include "surveycore/SurveyDatasetInterfaces.h"
#include "win/testing/ScopedTempDir.h"

namespace survey::tds::testing {

using converters::testing::MergerCalls;

class QuellonImportTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A projected system (UTM 32N), in feet on request.
  static com::ComPtr<ISpatialReference> Utm(bool feet = false);
  // The survey "T" of a new survey dataset `name` in `reference`.
  com::ComPtr<ISurvey> NewTarget(const std::string& name, ISpatialReference* reference);
  // Makes the merger class the recording one; its calls land in `calls_`.
  void RecordMerger();
  // Writes `content` as a file of the test's directory and imports it into `target` (the
  // survey "T" when none is given).
  HRESULT Import(const std::string& content, ISurvey* target = nullptr);
  // The log as "level text".
  std::vector<std::string> Messages() const;

  hosts::testing::ScopedServerRegistration servers_{FIELDORA_PATH};
  win::testing::ScopedTempDir dir_;
  com::ComPtr<IDataWorkspace> workspace_;
  com::ComPtr<ISurvey> target_;
  com::ComPtr<surveycore::MessageLog> log_;
  com::ComPtr<surveycore::CancelTracker> tracker_;
  com::ComPtr<Quellonerter> converter_;
  MergerCalls& calls_ = converters::testing::RecordedMergerCalls();

 private:
  bool recording_ = false;
};

}  // namespace survey::tds::testing
