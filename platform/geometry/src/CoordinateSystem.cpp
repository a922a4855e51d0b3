/*
 * Gives a coordinate system its default name and domain, compares two systems by value, and writes
 * a system as PROJ strings. The CRS string of a projected system is the bare projection followed
 * by its false origin and unit.
 */
#include "CoordinateSystem.h"

#include <cstdio>

namespace geometry {

CoordinateSystem::CoordinateSystem(Kind k) : kind(k) {
  if (kind == Kind::Geographic) {
    name = "GCS_WGS_1984";
    // A billion steps per degree, so both axes run from -400 to about 9006799; Z and M keep the
    // defaults of Domain.
    domain = {-400.0, -400.0 + kDomainSteps / 1e9, -400.0, -400.0 + kDomainSteps / 1e9};
  } else {
    name = kind == Kind::Projected ? "Projected" : "Unknown";
    double origin = -450359962737.0495;
    double span = kDomainSteps / 10000.0;
    // Ten thousand steps per unit give a span of 900719925474.099, which this origin centres on
    // zero.
    domain.xMin = domain.yMin = origin;
    domain.xMax = domain.yMax = origin + span;
  }
}

// Compares values, not names: a unit redefined to the same factor is the same unit.
bool CoordinateSystem::SameSystem(const CoordinateSystem& o) const {
  // Both or neither must have a Z unit, so the next line can read the two.
  if (kind != o.kind || zUnit.has_value() != o.zUnit.has_value()) return false;
  if (zUnit && zUnit->metersPerUnit != o.zUnit->metersPerUnit) return false;
  if (kind == Kind::Unknown) return true;
  const SpheroidData& s = datum.spheroid;
  if (angularUnit.radiansPerUnit != o.angularUnit.radiansPerUnit ||
      s.semiMajorAxis != o.datum.spheroid.semiMajorAxis ||
      s.flattening != o.datum.spheroid.flattening)
    return false;
  if (kind == Kind::Geographic) return true;
  // False origins are held in linear units, so comparing them means something only because the
  // units are compared too.
  return linearUnit.metersPerUnit == o.linearUnit.metersPerUnit &&
         projection.code == o.projection.code && falseEasting == o.falseEasting &&
         falseNorthing == o.falseNorthing && scaleFactor == o.scaleFactor &&
         centralMeridian == o.centralMeridian && centralParallel == o.centralParallel &&
         projMethod == o.projMethod;
}

// The edges count as inside; a NaN coordinate fails the comparisons and is outside.
bool CoordinateSystem::InXYDomain(double x, double y) const {
  return x >= domain.xMin && x <= domain.xMax && y >= domain.yMin && y <= domain.yMax;
}

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;

std::string EllipsoidDefinition(const SpheroidData& s) {
  char text[128];
  // Seventeen significant digits carry a double through text unchanged. A flattening of 0 gives b
  // equal to a, a sphere.
  std::snprintf(text, sizeof text, "+a=%.17g +b=%.17g", s.semiMajorAxis,
                s.semiMajorAxis * (1.0 - s.flattening));
  return text;
}
}  // namespace

std::string CoordinateSystem::ProjectionDefinition() const {
  const char* method = projection.code == 43006   ? "+proj=tmerc"
                       : projection.code == 43004 ? "+proj=merc"
                                                  : "+proj=aeqd";
  char text[256];
  // PROJ takes the first of a parameter given twice: a method's own ellipsoid (a sphere for
  // web Mercator) wins over the datum's.
  std::snprintf(text, sizeof text, " +lat_0=%.17g +lon_0=%.17g +k_0=%.17g ",
                centralParallel * kDegreesPerRadian, centralMeridian * kDegreesPerRadian,
                scaleFactor);
  return (projMethod.empty() ? method : projMethod) + text + EllipsoidDefinition(datum.spheroid);
}

std::string CoordinateSystem::ProjCrsDefinition() const {
  if (kind == Kind::Geographic)
    return "+proj=longlat " + EllipsoidDefinition(datum.spheroid) + " +no_defs +type=crs";
  if (kind != Kind::Projected) return {};
  char text[256];
  // PROJ takes x_0 and y_0 in metres whatever the output unit: a false easting of 1000000 at
  // 0.3048 metres per unit is written as 304800.
  std::snprintf(text, sizeof text, " +x_0=%.17g +y_0=%.17g +to_meter=%.17g +no_defs +type=crs",
                falseEasting * linearUnit.metersPerUnit, falseNorthing * linearUnit.metersPerUnit,
                linearUnit.metersPerUnit);
  return ProjectionDefinition() + text;
}

}  // namespace geometry
