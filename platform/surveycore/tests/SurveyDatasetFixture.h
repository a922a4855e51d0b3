// A survey dataset "Survey" in a new geodatabase file, in UTM zone 32 with a domain of
// 400000 to 600000 Easting and 5000000 to 6000000 Northing, and a survey "A".
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "com/ComPtr.h"
#include "gdb/WorkspaceInterfaces.h"
#include "surveycore/SurveyDatasetInterfaces.h"
#include "win/testing/ScopedTempDir.h"

namespace surveycore_test {

class SurveyDatasetFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Releases everything and opens the file again.
  void Reopen();
  // A new object of a kind for the survey "A", through the dataset's class of that kind.
  com::ComPtr<ISurveyObject> NewObject(int32_t kind);
  com::ComPtr<ISurveyClass> ClassOfKind(int32_t kind);
  // Merges the objects with a new SurveyDataMerger; its result.
  HRESULT MergeAll(std::initializer_list<ISurveyObject*> objects);

  win::testing::ScopedTempDir dir_;
  std::string path_;
  com::ComPtr<IDataWorkspace> workspace_;
  com::ComPtr<ISurveyDataset> dataset_;
  com::ComPtr<ISurvey> survey_;
};

}  // namespace surveycore_test
