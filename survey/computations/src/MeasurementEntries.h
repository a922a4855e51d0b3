// The entries of a measurement container, read in one go: each measurement (as given and as a
// polar measurement, null when it is none) with its role, its target and the target's role.
#pragma once

#include <cstdint>
#include <vector>

#include "com/ComPtr.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

struct IMeasurementContainer;
struct IPointSetup;

namespace survey {

struct MeasurementEntry {
  com::ComPtr<IUnknown> measurement;
  com::ComPtr<IPolarMeasurement> polar;
  int32_t measurementRole = 0;
  com::ComPtr<ISurveyCoordinate> target;
  int32_t targetRole = 0;
};

// In container order.
std::vector<MeasurementEntry> MeasurementEntries(IMeasurementContainer* measurements);
// None for a point setup without measurement container.
std::vector<MeasurementEntry> MeasurementEntries(IPointSetup* setup);

// Measurement roles 1 and 3 sight points of known position (3 also a traverse leg or tie shot).
bool IsKnownPointRole(int32_t measurementRole);

}  // namespace survey
