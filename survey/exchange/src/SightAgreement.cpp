#include "SightAgreement.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "com/ClassRegistry.h"
#include "survey/common/SightTolerance.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey {
namespace {

// An angle in (-pi, pi].
double Turned(double angle) {
  angle = std::remainder(angle, 2.0 * std::numbers::pi);
  return angle <= -std::numbers::pi ? angle + 2.0 * std::numbers::pi : angle;
}

// A reading of `polar`'s horizontal circle in radians, clockwise.
std::optional<double> DirectionOf(IPolarMeasurement* polar, double reading) {
  double radiansPerUnit = 1.0;
  com::ComPtr<IScalarReference> unit;
  if (auto units = com::ComPtr<IPolarMeasurement>(polar).As<IPolarMeasurementUnitDef>();
      units && SUCCEEDED(units->HzAngleUnit(unit.ReleaseAndGetAddressOf())) && unit &&
      FAILED(unit->Factor(&radiansPerUnit)))
    return std::nullopt;
  int32_t type = kHzAngleClockwise;
  polar->HzAngleType(&type);
  const double direction = reading * radiansPerUnit;
  return type == kHzAngleCounterClockwise ? 2.0 * std::numbers::pi - direction : direction;
}

}  // namespace

bool AsReal(const com::Variant& value, double* number) {
  if (value.vt == VT_R8) {
    *number = value.dblVal;
    return true;
  }
  com::Variant converted;
  if (value.IsEmpty() || FAILED(VariantChangeType(&converted, &value, 0, VT_R8))) return false;
  *number = converted.dblVal;
  return true;
}

ReducedSight ReduceSight(IPolarToGrid* reduction, ISurveyCoordinate* station,
                         IPolarMeasurement* polar) {
  ReducedSight reduced;
  if (!reduction || !station || !polar || FAILED(reduction->SetSetupCoordinate(station)) ||
      FAILED(reduction->SetPolarMeasurement(polar)) || FAILED(reduction->SetOrientation(0.0)))
    return reduced;
  com::Variant hz;
  double value = 0.0;
  if (SUCCEEDED(polar->HzAngle(&hz)) && AsReal(hz, &value) && !std::isnan(value)) {
    // The reduction places a target, and fails without a distance (a backsight's BK or 07
    // record): the direction is then the reading in its unit, as the circle turns.
    double reading = value;
    if (SUCCEEDED(reduction->Azimuth(&value)) && std::isfinite(value))
      reduced.direction = value;
    else
      reduced.direction = DirectionOf(polar, reading);
  }
  // Without a slope distance the reduction would take it as 0.
  com::Variant slope;
  if (SUCCEEDED(polar->SlopeDistance(&slope)) && AsReal(slope, &value) && !std::isnan(value) &&
      SUCCEEDED(reduction->HorizontalDistance(&value)) && std::isfinite(value))
    reduced.distance = value;
  return reduced;
}

std::optional<GridPosition> PositionOf(ISurveyCoordinate* coordinate) {
  com::Variant easting, northing;
  GridPosition position;
  if (!coordinate || FAILED(coordinate->Easting(&easting)) ||
      FAILED(coordinate->Northing(&northing)) || !AsReal(easting, &position.easting) ||
      !AsReal(northing, &position.northing) || std::isnan(position.easting) ||
      std::isnan(position.northing))
    return std::nullopt;
  return position;
}

double OrientationOf(GridPosition station, GridPosition backsight, double direction) {
  return std::atan2(backsight.easting - station.easting, backsight.northing - station.northing) -
         direction;
}

std::optional<std::string> SightMisclosure(GridPosition station, double orientation,
                                           const ReducedSight& sight, GridPosition target,
                                           const MisclosureUnits& units) {
  if (!sight.direction) return std::nullopt;
  const double de = target.easting - station.easting, dn = target.northing - station.northing;
  const double apart = std::hypot(de, dn);
  const double reach = sight.distance.value_or(apart);
  const double azimuth = orientation + *sight.direction;
  const double miss = std::hypot(station.easting + reach * std::sin(azimuth) - target.easting,
                                 station.northing + reach * std::cos(azimuth) - target.northing);
  if (miss <= SightTolerance(apart)) return std::nullopt;
  // A target about on the station has no direction from it.
  std::vector<std::string> parts;
  if (sight.distance) parts.push_back(LengthWords(*sight.distance - apart, units) + " in distance");
  if (apart > SightTolerance(apart))
    parts.push_back(AngleWords(Turned(azimuth - std::atan2(de, dn)), units) + " in angle");
  std::string text = "misses its position by " + LengthWords(miss, units);
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? " (misclosure " : ", ") + parts[i];
  return parts.empty() ? text : text + ")";
}

std::optional<std::string> HeightMisclosure(IPolarToGrid* reduction, ISurveyCoordinate* station,
                                            IInstrumentSetup* instrument, IPolarMeasurement* polar,
                                            double height, ISpatialReference* survey) {
  com::Variant slope;
  double distance = 0.0;
  com::ComPtr<ISurveyCoordinate> target;
  if (!reduction || !station || !polar || FAILED(polar->SlopeDistance(&slope)) ||
      !AsReal(slope, &distance) || std::isnan(distance) ||
      FAILED(com::CreateObject(CLSID_SurveyCoordinate, &target)) || !target ||
      FAILED(reduction->SetSetupCoordinate(station)) ||
      FAILED(reduction->SetPolarMeasurement(polar)) || FAILED(reduction->SetOrientation(0.0)) ||
      FAILED(reduction->SetInstrumentSetup(instrument)))
    return std::nullopt;
  const HRESULT reduced = reduction->GetTargetCoordinate(target.Get());
  // The reduction is shared: its other callers give no instrument setup.
  reduction->SetInstrumentSetup(nullptr);
  com::Variant given;
  double z = 0.0;
  if (FAILED(reduced) || FAILED(target->Height(&given)) || !AsReal(given, &z) || std::isnan(z) ||
      std::fabs(z - height) <= SightTolerance(std::fabs(distance)))
    return std::nullopt;
  char text[160];
  std::snprintf(text, sizeof text, "its sight gives it the height %.3f, but it lies at %.3f", z,
                height);
  return std::string(text) + " (misclosure " + LengthWords(z - height, {polar, survey}) + ")";
}

}  // namespace survey
