// CoordinateSystem: the value a spatial reference object holds.
//
// Angles inside are radians, lengths metres; the units say how values are
// expressed outside. A projected system keeps its false easting and northing
// in its linear unit, its central meridian and parallel in radians.
#pragma once

#include <optional>
#include <string>

namespace geometry {

struct LinearUnitData {
  std::string name = "Meter";
  int32_t code = 9001;
  double metersPerUnit = 1.0;
  bool operator==(const LinearUnitData&) const = default;
};

struct AngularUnitData {
  std::string name = "Degree";
  int32_t code = 9102;
  double radiansPerUnit = 0.017453292519943295;
  bool operator==(const AngularUnitData&) const = default;
};

struct SpheroidData {
  std::string name = "WGS_1984";
  int32_t code = 7030;
  double semiMajorAxis = 6378137.0;
  double flattening = 1.0 / 298.257223563;
  bool operator==(const SpheroidData&) const = default;
};

struct DatumData {
  std::string name = "D_WGS_1984";
  int32_t code = 6326;
  SpheroidData spheroid;
  bool operator==(const DatumData&) const = default;
};

struct ProjectionData {
  std::string name = "Azimuthal_Equidistant";
  int32_t code = 43032;
  bool operator==(const ProjectionData&) const = default;
};

// The span of a domain: 2^53 - 2 steps of the resolution.
inline constexpr double kDomainSteps = 9007199254740990.0;

struct Domain {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  double zMin = -100000.0, zMax = -100000.0 + kDomainSteps / 10000.0;
  double mMin = -100000.0, mMax = -100000.0 + kDomainSteps / 10000.0;
  bool operator==(const Domain&) const = default;
};

struct CoordinateSystem {
  enum class Kind { Unknown, Geographic, Projected };

  explicit CoordinateSystem(Kind kind = Kind::Unknown);

  Kind kind;
  std::string name, alias, abbreviation, remarks, usage;
  int32_t factoryCode = 0;
  // Geographic part (of a projected system too).
  std::string geographicName = "GCS_WGS_1984";
  AngularUnitData angularUnit;
  DatumData datum;
  // Projected part.
  LinearUnitData linearUnit;
  ProjectionData projection;
  double falseEasting = 0.0;   // linear units
  double falseNorthing = 0.0;  // linear units
  double scaleFactor = 1.0;
  double centralMeridian = 0.0;  // radians
  double centralParallel = 0.0;  // radians
  // For a system of PROJ's database whose projection is none of the codes above: PROJ's name of
  // the projection and its parameters beyond those held above ("+proj=lcc +lat_1=49
  // +lat_2=44"). Empty for the projection of `projection.code`.
  std::string projMethod;
  std::optional<LinearUnitData> zUnit;
  Domain domain;

  // The same coordinate system and Z unit (domains aside).
  bool SameSystem(const CoordinateSystem& other) const;
  bool InXYDomain(double x, double y) const;
  // A PROJ definition of the projection alone: longitude and latitude in radians on the
  // system's ellipsoid to metres, without false origin or unit.
  std::string ProjectionDefinition() const;
  // A PROJ definition of the system as a CRS, for its well-known text.
  std::string ProjCrsDefinition() const;
};

}  // namespace geometry
