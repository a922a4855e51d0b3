// Test support for the adjustment method: a fixture with Calcora registered, the adjustment
// engine recording its calls and a temporary directory of its own as the user's, with builders
// of the point setups, coordinates and measurements of a network.
#pragma once

#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "SurveyDataChecks.h"
#include "adjustengine/Testing.h"
#include "com/Variant.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/AdjustmentMethod.h"
#include "survey/types/PointSetupContainer.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/testing/ScopedTempDir.h"

struct IMeasurementContainer;
struct IPointSetup;

namespace survey::testing {

inline constexpr double kDegree = std::numbers::pi / 180;

// A position on ETRS89: latitude and longitude in degrees, ellipsoidal height in metres.
struct Geodetic {
  double latitude, longitude, height;
};

// An exact polar observation on GRS 80 from `from` (the instrument `instrumentHeight` above it
// along its normal) to `to` (the rod `rodHeight` above it): Hz in [0, 2 pi) reckoned from the
// circle's zero at grid azimuth `orientation`, the zenith angle and the slope distance (radians,
// metres), computed through earth-centred coordinates.
struct Sight {
  double hz, v, distance;
};
Sight ExactSight(const Geodetic& from, const Geodetic& to, double instrumentHeight,
                 double rodHeight, double orientation);

// ETRS89 in degrees: its datum's spheroid is GRS 80, the engine's.
com::ComPtr<ISpatialReference> Etrs89();

class AdjustmentTest : public SurveyDataTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new method, reading the temporary directory as it is then, holding the container.
  void MakeMethod();

  // A coordinate in `reference` (none when null), named when `name` is given.
  com::ComPtr<ISurveyCoordinate> Coordinate(ISpatialReference* reference,
                                            const com::Variant& easting,
                                            const com::Variant& northing,
                                            const com::Variant& height, const char* name = nullptr);
  // A point setup on `point` appended to the container, with a measurement container and, unless
  // `instrumentHeight` is nullopt, an instrument setup of that height.
  com::ComPtr<IPointSetup> AddSetup(
      ISurveyCoordinate* point, int32_t role,
      std::optional<com::Variant> instrumentHeight = com::Variant(1.5));
  // A polar measurement (radians, metres) from `setup` to `target`, appended to its container.
  com::ComPtr<IPolarMeasurement> Polar(IPointSetup* setup, ISurveyCoordinate* target,
                                       int32_t targetRole, const com::Variant& hz,
                                       const com::Variant& v, const com::Variant& distance,
                                       const com::Variant& rod = com::Variant());
  void Grid(IPointSetup* setup, ISurveyCoordinate* target, int32_t targetRole);

  // A 3-D network of exact observations in ETRS89 degrees: control points A, B, C (role 1) and
  // new points N and M (role 4) without coordinates; a setup on A sighting B, C, N and M, one on
  // B sighting A, N and M (instrument 1.5 m, rods 1.2 m). The points in that order, the polar
  // measurements in loading order.
  struct NetworkPoint {
    Geodetic truth;
    com::ComPtr<ISurveyCoordinate> coordinate;
  };
  void BuildExactNetwork();
  std::vector<NetworkPoint> points_;
  std::vector<com::ComPtr<IPolarMeasurement>> sights_;

  // The recorded call of that name (the first), or null.
  static const adjustengine::testing::Call* FindCall(const std::string& name);
  static int CountCalls(const std::string& name);
  // The user's temporary directory as the method takes it, with its separator.
  std::string WorkDirectory() const { return temp_.Path() + "/"; }

  com::ComPtr<IPointSetupContainer> setups_;
  com::ComPtr<IAdjustmentMethod> method_;

 private:
  win::testing::ScopedTempDir temp_;
  std::optional<std::string> savedTempPath_;
};

}  // namespace survey::testing
