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

// A sight reduced on its station: its direction (the corrected Hz, radians clockwise), its
// horizontal and slope distances, and the height it gives its target (the station's height, plus
// the instrument height and the rise of the slope distance along the zenith angle, less the
// target height, as the provisional method reduces it), each where the measurement has what it
// takes.
struct ReducedSight {
  std::optional<double> direction;
  std::optional<double> distance;
  std::optional<double> slopeDistance;
  std::optional<double> height;
};

// A position on the survey's grid.
struct GridPosition {
  double easting = 0.0;
  double northing = 0.0;
};

// Reduces the sights of one station after another through Calcora's coordinate conversion. The
// conversion holds an empty correction container: a sight is taken as measured, and the
// conversion keeps a computation until the next put, so that a sight's direction, distances and
// height come of one.
class SightReduction {
 public:
  // Whether Calcora made the conversion; nothing is reduced without it.
  bool Made();
  // The station the next sights are reduced on. With the station's instrument setup, each sight
  // gives its target a height too (where the station has one); without, none.
  void SetStation(ISurveyCoordinate* station, IInstrumentSetup* instrument);
  ReducedSight Reduce(IPolarMeasurement* polar);

 private:
  com::ComPtr<IPolarToGrid> conversion_;
  // Where the conversion writes a sight's target.
  com::ComPtr<ISurveyCoordinate> target_;
  bool withHeight_ = false;
};

// The position of a coordinate; none where it has none.
std::optional<GridPosition> PositionOf(ISurveyCoordinate* coordinate);

// The orientation (radians) of a setup on `station` whose backsight at `backsight` was sighted
// in `direction`.
double OrientationOf(GridPosition station, GridPosition backsight, double direction);

// Whether a sight from `station`, oriented by `orientation`, misses its target at `target` beyond
// 0.1 and 2 parts in a thousand of the distance; false where it has no direction.
bool MissesTarget(GridPosition station, double orientation, const ReducedSight& sight,
                  GridPosition target);

// How a sight from `station`, oriented by `orientation`, misses its target at `target`, beyond
// 0.1 and 2 parts in a thousand of the distance (in the survey's linear unit, as the backsight's
// check): the miss, and the misclosure in distance (where measured) and in angle (where the
// target lies farther from the station than that), as words in `units`. None where it agrees or
// it has no direction.
std::optional<std::string> SightMisclosure(GridPosition station, double orientation,
                                           const ReducedSight& sight, GridPosition target,
                                           const MisclosureUnits& units);

// Whether the height `sight` gives its target misses the target's `height` beyond 0.1 and 2
// parts in a thousand of the slope distance; false where it gives none.
bool MissesHeight(const ReducedSight& sight, double height);

// How the height `sight` gives its target misses the target's `height`, beyond 0.1 and 2 parts
// in a thousand of the slope distance: the height it gives and the misclosure, as words in
// `units`. None where it agrees or gives no height.
std::optional<std::string> HeightMisclosure(const ReducedSight& sight, double height,
                                            const MisclosureUnits& units);

}  // namespace survey
