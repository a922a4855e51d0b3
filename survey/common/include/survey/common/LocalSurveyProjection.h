// The local survey projection of the survey library: the geometry library's, one definition for
// the library and the survey host.
#pragma once

#include "geometry/LocalSurveyProjection.h"

namespace survey {

using geometry::LocalSurveyProjection;
using geometry::SetLocalProjectionCentre;

}  // namespace survey
