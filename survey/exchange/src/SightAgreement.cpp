/*
 * Reduces sights to a direction, distances and a height, and compares where they land with what
 * their targets already have. SightReduction needs SetStation before Reduce, as its conversion
 * computes from the station put last; an orientation from OrientationOf then turns a direction
 * into an azimuth. MissesTarget and MissesHeight decide, and SightMisclosure and HeightMisclosure
 * ask them before they write a word, so that decision and wording go together. Azimuths run
 * clockwise from north: eastings go with the sine, northings with the cosine.
 */
#include "SightAgreement.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "ProvisionalSetups.h"
#include "com/ClassRegistry.h"
#include "survey/common/SightTolerance.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey {
namespace {

// An angle in (-pi, pi].
double Turned(double angle) {
  // The remainder lies in [-pi, pi], so only its lower end has to be moved: 3.5 becomes about
  // -2.78, while -pi becomes pi.
  angle = std::remainder(angle, 2.0 * std::numbers::pi);
  return angle <= -std::numbers::pi ? angle + 2.0 * std::numbers::pi : angle;
}

// A reading of `polar`'s horizontal circle in radians, clockwise.
std::optional<double> DirectionOf(IPolarMeasurement* polar, double reading) {
  // Stays 1 where the measurement names no unit, so that the reading counts as radians; a unit
  // that cannot tell its factor gives no direction at all.
  double radiansPerUnit = 1.0;
  com::ComPtr<IScalarReference> unit;
  if (auto units = com::ComPtr<IPolarMeasurement>(polar).As<IPolarMeasurementUnitDef>();
      units && SUCCEEDED(units->HzAngleUnit(unit.ReleaseAndGetAddressOf())) && unit &&
      FAILED(unit->Factor(&radiansPerUnit)))
    return std::nullopt;
  // Clockwise is the starting value; only the counterclockwise type turns the circle round, which
  // makes a direction of 1.0 about 5.28.
  int32_t type = kHzAngleClockwise;
  polar->HzAngleType(&type);
  const double direction = reading * radiansPerUnit;
  return type == kHzAngleCounterClockwise ? 2.0 * std::numbers::pi - direction : direction;
}

// How far a sight with a direction lands from its target.
double Miss(GridPosition station, double orientation, const ReducedSight& sight,
            GridPosition target) {
  const double apart =
      std::hypot(target.easting - station.easting, target.northing - station.northing);
  // A sight without a distance is laid out as far as its target lies, so that its miss shows the
  // angle alone: 0.01 radians off at 100 gives about 1.0.
  const double reach = sight.distance.value_or(apart);
  // The direction must be there: MissesTarget tests for it before this is called.
  const double azimuth = orientation + *sight.direction;
  return std::hypot(station.easting + reach * std::sin(azimuth) - target.easting,
                    station.northing + reach * std::cos(azimuth) - target.northing);
}

}  // namespace

bool AsReal(const com::Variant& value, double* number) {
  if (value.vt == VT_R8) {
    *number = value.dblVal;
    return true;
  }
  com::Variant converted;
  // An empty VARIANT would convert to 0 without an error, so it is turned away first. `number` is
  // left as it was when the answer is false.
  if (value.IsEmpty() || FAILED(VariantChangeType(&converted, &value, 0, VT_R8))) return false;
  *number = converted.dblVal;
  return true;
}

// Made at the first call and kept. If any part fails the conversion is let go again, so a held
// conversion_ means that target_ is there too, and the next call tries anew.
bool SightReduction::Made() {
  if (conversion_) return true;
  conversion_ = MakeCalcoraObject<IPolarToGrid>(CLSID_CoordinateConversion);
  auto corrections = MakeCalcoraObject<IUnknown>(CLSID_CorrectionContainer);
  auto conversion = conversion_ ? conversion_.As<ICoordinateConversion>() : nullptr;
  if (!conversion || !corrections ||
      FAILED(conversion->SetCorrectionContainer(corrections.Get())) ||
      FAILED(com::CreateObject(CLSID_SurveyCoordinate, &target_)) || !target_)
    conversion_ = nullptr;
  return conversion_ != nullptr;
}

// The orientation is put to 0 so that the azimuths read back are directions from the circle's
// zero; callers add the orientation they work out themselves. withHeight_ is cleared first, so a
// station that is refused leaves no height from the setup before.
void SightReduction::SetStation(ISurveyCoordinate* station, IInstrumentSetup* instrument) {
  withHeight_ = false;
  if (!Made() || !station || FAILED(conversion_->SetSetupCoordinate(station)) ||
      FAILED(conversion_->SetOrientation(0.0)))
    return;
  // The conversion keeps an instrument setup once given one: without one, no height is asked.
  withHeight_ = instrument && SUCCEEDED(conversion_->SetInstrumentSetup(instrument));
}

ReducedSight SightReduction::Reduce(IPolarMeasurement* polar) {
  ReducedSight reduced;
  if (!conversion_ || !polar || FAILED(conversion_->SetPolarMeasurement(polar))) return reduced;
  com::Variant hz;
  double value = 0.0;
  if (SUCCEEDED(polar->HzAngle(&hz)) && AsReal(hz, &value) && !std::isnan(value)) {
    // The conversion places a target, and fails without a distance (a backsight's BK or 07
    // record): the direction is then the reading in its unit, as the circle turns.
    double reading = value;
    if (SUCCEEDED(conversion_->Azimuth(&value)) && std::isfinite(value))
      reduced.direction = value;
    else
      reduced.direction = DirectionOf(polar, reading);
  }
  // Without a slope distance the conversion would take it as 0.
  com::Variant slope;
  // Such a sight keeps its direction and can still orient a setup; both distances and the height
  // stay empty.
  if (FAILED(polar->SlopeDistance(&slope)) || !AsReal(slope, &value) || std::isnan(value))
    return reduced;
  reduced.slopeDistance = value;
  if (SUCCEEDED(conversion_->HorizontalDistance(&value)) && std::isfinite(value))
    reduced.distance = value;
  com::Variant height;
  // The one target_ object is written anew for each sight, so its height is taken out at once.
  if (withHeight_ && SUCCEEDED(conversion_->GetTargetCoordinate(target_.Get())) &&
      SUCCEEDED(target_->Height(&height)) && AsReal(height, &value) && !std::isnan(value))
    reduced.height = value;
  return reduced;
}

std::optional<GridPosition> PositionOf(ISurveyCoordinate* coordinate) {
  com::Variant easting, northing;
  GridPosition position;
  // A NaN ordinate counts as no position: comparisons with it are false, and a miss would pass for
  // agreement.
  if (!coordinate || FAILED(coordinate->Easting(&easting)) ||
      FAILED(coordinate->Northing(&northing)) || !AsReal(easting, &position.easting) ||
      !AsReal(northing, &position.northing) || std::isnan(position.easting) ||
      std::isnan(position.northing))
    return std::nullopt;
  return position;
}

// For a backsight due east the azimuth is about 1.571; sighted at 0.5, it gives the orientation
// 1.071. The result may lie outside one turn, which does not matter to the sine and cosine it ends
// in.
double OrientationOf(GridPosition station, GridPosition backsight, double direction) {
  return std::atan2(backsight.easting - station.easting, backsight.northing - station.northing) -
         direction;
}

bool MissesTarget(GridPosition station, double orientation, const ReducedSight& sight,
                  GridPosition target) {
  // The tolerance comes from the distance between the two positions and not from the measured one,
  // so a sight without a distance is judged too.
  return sight.direction && Miss(station, orientation, sight, target) >
                                SightTolerance(std::hypot(target.easting - station.easting,
                                                          target.northing - station.northing));
}

std::optional<std::string> SightMisclosure(GridPosition station, double orientation,
                                           const ReducedSight& sight, GridPosition target,
                                           const MisclosureUnits& units) {
  if (!MissesTarget(station, orientation, sight, target)) return std::nullopt;
  const double de = target.easting - station.easting, dn = target.northing - station.northing;
  const double apart = std::hypot(de, dn);
  const double azimuth = orientation + *sight.direction;
  const double miss = Miss(station, orientation, sight, target);
  // A target about on the station has no direction from it.
  std::vector<std::string> parts;
  // Positive where the sight measured too long: 100.5 over a true 100 gives 0.5.
  if (sight.distance) parts.push_back(LengthWords(*sight.distance - apart, units) + " in distance");
  if (apart > SightTolerance(apart))
    parts.push_back(AngleWords(Turned(azimuth - std::atan2(de, dn)), units) + " in angle");
  std::string text = "misses its position by " + LengthWords(miss, units);
  // The first part opens the bracket and the second follows a comma. Without parts no bracket is
  // opened, and the return closes none.
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? " (misclosure " : ", ") + parts[i];
  return parts.empty() ? text : text + ")";
}

bool MissesHeight(const ReducedSight& sight, double height) {
  return sight.height && sight.slopeDistance &&
         std::fabs(*sight.height - height) > SightTolerance(std::fabs(*sight.slopeDistance));
}

std::optional<std::string> HeightMisclosure(const ReducedSight& sight, double height,
                                            const MisclosureUnits& units) {
  if (!MissesHeight(sight, height)) return std::nullopt;
  char text[160];
  std::snprintf(text, sizeof text, "its sight gives it the height %.3f, but it lies at %.3f",
                *sight.height, height);
  return std::string(text) + " (misclosure " + LengthWords(*sight.height - height, units) + ")";
}

}  // namespace survey
