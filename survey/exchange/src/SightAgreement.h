// SightAgreement: whether a sight of a point that has a position agrees with it, in the frame
// its setup's checked backsight gives. The orientation is the azimuth from the station to the
// backsight less the backsight's direction; a later sight's target is then expected along the
// orientation plus its direction, at its horizontal distance where it has one.
#pragma once

#include <optional>
#include <string>

#include "MisclosureWords.h"
#include "com/ComPtr.h"
#include "survey/types/CoordinateConversion.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

// A value as a real number; false where it is empty or none.
bool AsReal(const com::Variant& value, double* number);

// A sight reduced on its station: its direction (the corrected Hz, radians clockwise) and its
// horizontal distance, each where the measurement has one.
struct ReducedSight {
  std::optional<double> direction;
  std::optional<double> distance;
};

// A position on the survey's grid.
struct GridPosition {
  double easting = 0.0;
  double northing = 0.0;
};

// `polar` reduced by `reduction` on `station`.
ReducedSight ReduceSight(IPolarToGrid* reduction, ISurveyCoordinate* station,
                         IPolarMeasurement* polar);

// The position of a coordinate; none where it has none.
std::optional<GridPosition> PositionOf(ISurveyCoordinate* coordinate);

// The orientation (radians) of a setup on `station` whose backsight at `backsight` was sighted
// in `direction`.
double OrientationOf(GridPosition station, GridPosition backsight, double direction);

// How a sight from `station`, oriented by `orientation`, misses its target at `target`, beyond
// 0.1 and 2 parts in a thousand of the distance (in the survey's linear unit, as the backsight's
// check): the miss, and the misclosure in distance (where measured) and in angle (where the
// target lies farther from the station than that), as words in `units`. None where it agrees or
// it has no direction.
std::optional<std::string> SightMisclosure(GridPosition station, double orientation,
                                           const ReducedSight& sight, GridPosition target,
                                           const MisclosureUnits& units);

// How the height a sight from `station` with `instrument` gives its target (the station's
// height, plus the instrument height and the rise of the slope distance along the zenith angle,
// less the target height, as the provisional method reduces it) misses the target's `height`,
// beyond 0.1 and 2 parts in a thousand of the slope distance: the height it gives and the
// misclosure, as words, the misclosure with the unit of the positions of `survey`. None where it
// agrees or gives no height.
std::optional<std::string> HeightMisclosure(IPolarToGrid* reduction, ISurveyCoordinate* station,
                                            IInstrumentSetup* instrument, IPolarMeasurement* polar,
                                            double height, ISpatialReference* survey);

}  // namespace survey
