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
  int64_t pointsMatched = 0;  // a book's points taken for the survey's own of their names
};

// The objects of each kind stored anew into `survey` since its dataset was opened: counted as
// they were written, so that it costs nothing once the import is over.
SurveyContents StoredAnewInto(ISurvey* survey);
// The points `survey` holds, counted without reading them.
int64_t PointsHeld(ISurvey* survey);
// The dataset's survey of that name, or null.
com::ComPtr<ISurvey> FindSurvey(ISurveyDataset* dataset, const std::string& name);

}  // namespace hosts
