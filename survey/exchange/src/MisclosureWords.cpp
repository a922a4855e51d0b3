/*
 * Formats a length or an angle as text with its unit, for showing misclosures. The caller passes
 * the sources of units along with the value; lengths are labelled from the survey's projection or
 * else the polar measurement, angles from the book. A source that is absent or fails leads to a
 * fallback, not an error.
 */
#include "MisclosureWords.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "com/Bstr.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey {
namespace {

// The abbreviation of the length unit of `metersPerUnit` where it is a common one, else `name`.
std::string LengthUnitWords(double metersPerUnit, const com::Bstr& name) {
  struct Known {
    double meters;
    const char* abbreviation;
  };
  // The two feet differ by about 6e-7 m, so the 1e-9 tolerance below keeps them apart.
  static constexpr Known kKnown[] = {{1.0, "m"}, {0.3048, "ft"}, {1200.0 / 3937.0, "US ft"}};
  for (const Known& known : kKnown)
    if (std::fabs(metersPerUnit - known.meters) < 1e-9) return known.abbreviation;
  return name.IsNull() ? std::string() : name.str();
}

}  // namespace

// The value is printed as given, never converted: the unit found only labels it, and without one
// the number stands alone.
std::string LengthWords(double value, const MisclosureUnits& units) {
  std::string unit;
  double meters = 0.0;
  com::Bstr name;
  com::ComPtr<IProjectedCoordinateSystem> projected;
  com::ComPtr<ILinearUnit> linear;
  com::ComPtr<IScalarReference> distance;
  auto polarUnits = units.polar
                        ? com::ComPtr<IPolarMeasurement>(units.polar).As<IPolarMeasurementUnitDef>()
                        : nullptr;
  if (units.survey && SUCCEEDED(com::QueryTo(units.survey, &projected)) &&
      SUCCEEDED(projected->CoordinateUnit(linear.ReleaseAndGetAddressOf())) && linear &&
      SUCCEEDED(linear->MetersPerUnit(&meters))) {
    linear->Name(&name);
    unit = LengthUnitWords(meters, name);
  } else if (polarUnits &&
             SUCCEEDED(polarUnits->SlopeDistanceUnit(distance.ReleaseAndGetAddressOf())) &&
             distance && SUCCEEDED(distance->Factor(&meters))) {
    // Without a projection the distances are kept in the unit the coordinates are.
    distance->Name(&name);
    unit = LengthUnitWords(meters, name);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return unit.empty() ? std::string(text) : std::string(text) + " " + unit;
}

std::string AngleWords(double radians, const MisclosureUnits& units) {
  double radiansPerUnit = std::numbers::pi / 180.0;
  VARIANT_BOOL sexagesimal = VARIANT_FALSE;
  // Any result but S_OK counts as no unit, and the negated comparison also rejects NaN. Both
  // outputs are then reset, since the call may have changed them.
  if (!units.book || units.book->AngleUnit(&radiansPerUnit, &sexagesimal) != S_OK ||
      !(radiansPerUnit > 0.0)) {
    radiansPerUnit = std::numbers::pi / 180.0;
    sexagesimal = VARIANT_FALSE;
  }
  const double value = radians / radiansPerUnit;
  char text[64];
  // Recognises a unit by how many make a full circle, e.g. 400 for 2π/400 radians.
  auto near = [&](double perCircle) {
    return std::fabs(radiansPerUnit - 2.0 * std::numbers::pi / perCircle) < 1e-12;
  };
  if (near(400.0)) {
    std::snprintf(text, sizeof text, "%.4f gon", value);
  } else if (near(6400.0)) {
    std::snprintf(text, sizeof text, "%.2f mil", value);
  } else if (near(360.0) && sexagesimal) {
    // Degrees, minutes and whole seconds, the sign before them all.
    const long long seconds = std::llround(std::fabs(value) * 3600.0);
    // Splitting the already rounded total carries correctly: 12.99999 degrees gives 46800 seconds,
    // hence 13°00'00", not 60 seconds.
    std::snprintf(text, sizeof text, "%s%lld°%02lld'%02lld\"", value < 0 ? "-" : "", seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%.4f degrees", value);
  }
  return text;
}

}  // namespace survey
