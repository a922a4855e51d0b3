// How far apart two coordinates a field book gives one point lie, where it gives it a second:
// the readers say so when it is more than a centimetre, as the merge places the point by one of
// them.
#pragma once

#include <optional>

struct ISurveyCoordinate;

namespace survey::converters {

// A coordinate's values; none where a value is empty (unknown).
struct CoordinateValues {
  std::optional<double> easting, northing, height;
  bool HasPosition() const { return easting && northing; }
};
CoordinateValues ValuesOf(ISurveyCoordinate* coordinate);

// How far apart two coordinates of one point may lie and be the same.
inline constexpr double kCoordinateToleranceMeters = 0.01;

struct CoordinateDifference {
  double apart = 0.0;   // in position, metres
  double higher = 0.0;  // in height, metres; 0 where either has none
};

// The difference of two coordinates with positions, whose values are in a unit of
// `metersPerUnit`; none where either has no position, or where they lie within
// `toleranceMeters` of each other in position and in height.
std::optional<CoordinateDifference> DifferenceBeyondTolerance(
    const CoordinateValues& earlier, const CoordinateValues& later, double metersPerUnit,
    double toleranceMeters = kCoordinateToleranceMeters);
// The same of two heights alone, in metres; none where either has none, or within 1 cm.
std::optional<double> HeightDifferenceBeyondTolerance(const CoordinateValues& earlier,
                                                      const CoordinateValues& later,
                                                      double metersPerUnit);

}  // namespace survey::converters
