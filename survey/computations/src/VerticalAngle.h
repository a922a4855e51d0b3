// Vertical angles of a polar measurement, whose VAngleType says how the instrument reads them
// (surveycore/PolarMeasurement.h). Angles in radians.
#pragma once

struct IPolarMeasurement;

namespace survey {

// Turns `angle`, read as `measurement`'s VAngleType says, into the face I elevation above the
// horizon: a zenith reading (type 2) and a reading of the zenith plus pi (type 1) are turned, an
// elevation (type 3) and unknown types are left as they are. NaN without a measurement.
void VerticalAngleToElevation(IPolarMeasurement* measurement, double* angle);

}  // namespace survey
