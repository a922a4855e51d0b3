/*
 * Reads a survey coordinate into optional numbers and compares two such readings in metres against
 * a tolerance. A missing value is not treated as a difference, so nullopt means either that the
 * two agree or that they cannot be compared.
 */
#include "survey/converters/CoordinateDifference.h"

#include <cmath>

#include "com/Variant.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey::converters {
namespace {

// The getter is passed as a member pointer, so the three values share one reading rule: a failed
// call or a variant that is no double is no value, rather than zero.
std::optional<double> ValueOf(ISurveyCoordinate* coordinate,
                              HRESULT (ISurveyCoordinate::*get)(com::Variant*)) {
  com::Variant value;
  if (FAILED((coordinate->*get)(&value)) || value.vt != VT_R8) return std::nullopt;
  return value.dblVal;
}

}  // namespace

CoordinateValues ValuesOf(ISurveyCoordinate* coordinate) {
  return {ValueOf(coordinate, &ISurveyCoordinate::Easting),
          ValueOf(coordinate, &ISurveyCoordinate::Northing),
          ValueOf(coordinate, &ISurveyCoordinate::Height)};
}

std::optional<CoordinateDifference> DifferenceBeyondTolerance(const CoordinateValues& earlier,
                                                              const CoordinateValues& later,
                                                              double metersPerUnit,
                                                              double toleranceMeters) {
  if (!earlier.HasPosition() || !later.HasPosition()) return std::nullopt;
  CoordinateDifference difference;
  // The distance in plan, brought to metres: offsets of 3 and 4 feet at 0.3048 metres per unit
  // make 5 * 0.3048 = 1.524.
  difference.apart =
      std::hypot(*later.easting - *earlier.easting, *later.northing - *earlier.northing) *
      metersPerUnit;
  if (later.height && earlier.height)
    difference.higher = std::fabs(*later.height - *earlier.height) * metersPerUnit;
  // Plan or height alone is enough to report a difference, and one of exactly the tolerance still
  // passes as equal.
  if (difference.apart <= toleranceMeters && difference.higher <= toleranceMeters)
    return std::nullopt;
  return difference;
}

// Judges the heights alone, so it also works for coordinates without a position; the tolerance is
// the fixed one.
std::optional<double> HeightDifferenceBeyondTolerance(const CoordinateValues& earlier,
                                                      const CoordinateValues& later,
                                                      double metersPerUnit) {
  if (!earlier.height || !later.height) return std::nullopt;
  const double higher = std::fabs(*later.height - *earlier.height) * metersPerUnit;
  if (higher <= kCoordinateToleranceMeters) return std::nullopt;
  return higher;
}

}  // namespace survey::converters
