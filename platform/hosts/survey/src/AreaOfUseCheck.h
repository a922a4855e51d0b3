// The points of an import that lie outside the area of use of the survey dataset's system: a
// book in local coordinates imported with --epsg lands far from where that system serves.
#pragma once

#include <optional>
#include <string>

#include "surveycore/SurveyDatasetInterfaces.h"

namespace hosts {

// A warning naming the survey's points whose positions lie outside the area PROJ's database
// gives the dataset's system (the first few and how many more); none where all lie inside or
// the system has no area (a local grid).
std::optional<std::string> PointsOutsideAreaOfUse(ISurvey* survey);

}  // namespace hosts
