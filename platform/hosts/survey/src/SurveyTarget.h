// The survey an import goes into, and what it holds.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "surveycore/SurveyDatasetInterfaces.h"

namespace hosts {

struct SurveyContents {
  int64_t points = 0;
  int64_t setups = 0;
  int64_t measurements = 0;
  int64_t coordinates = 0;
};

// The objects of each kind in `survey`.
SurveyContents ContentsOf(ISurvey* survey);
// The dataset's survey of that name, or null.
com::ComPtr<ISurvey> FindSurvey(ISurveyDataset* dataset, const std::string& name);
// `name` followed by " (2)", " (3)", ...: the first that no survey of the dataset has.
std::string FreeSurveyName(ISurveyDataset* dataset, const std::string& name);

}  // namespace hosts
