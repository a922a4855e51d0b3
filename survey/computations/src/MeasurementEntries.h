// The entries of a point setup's measurement container, read in one go: each measurement (as
// given and as a polar measurement, null when it is none) with its target and the target's role.
#pragma once

#include <cstdint>
#include <vector>

#include "com/ComPtr.h"
#include "survey/types/PolarMeasurement.h"
#include "survey/types/SurveyCoordinate.h"

struct IPointSetup;

namespace survey {

struct MeasurementEntry {
  com::ComPtr<IUnknown> measurement;
  com::ComPtr<IPolarMeasurement> polar;
  com::ComPtr<ISurveyCoordinate> target;
  int32_t targetRole = 0;
};

// In container order; none for a point setup without measurement container.
std::vector<MeasurementEntry> MeasurementEntries(IPointSetup* setup);

}  // namespace survey
