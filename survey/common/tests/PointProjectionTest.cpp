/*
 * Checks the projection of a point's coordinates, height and cofactors between spatial references,
 * and the local projection that is centred on a chosen point. ProjectPointValues works in place: a
 * test sets its variables, calls, and compares the same variables afterwards. Coordinates go
 * through the projection, while height and cofactors are scaled by the ratio of the linear units.
 * The error cases fix what a caller may rely on: values are kept when the point cannot be
 * projected or an argument is missing.
 */
#include "survey/common/PointProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "SpatialReferences.h"
#include "survey/common/LocalSurveyProjection.h"

namespace point_projection_test {

using com::ComPtr;
using survey::CofactorArray;
using survey::testing::NewPoint;
using survey::testing::Systems;
using survey::testing::Utm;
using survey::testing::Wgs84;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Meters in a foot: a height of 100 feet becomes 30.48 m.
constexpr double kFoot = 0.3048;

// Takes the longitude of the centre first, then its latitude. The system is first made on WGS 84
// and then given its centre, in two calls. The checks are EXPECT because GoogleTest's ASSERT needs
// a function that returns nothing.
ComPtr<IProjectedCoordinateSystem> LocalProjection(double centralMeridian, double centralParallel) {
  ComPtr<IGeographicCoordinateSystem> wgs84 = Wgs84().As<IGeographicCoordinateSystem>();
  ComPtr<IProjectedCoordinateSystem> local;
  EXPECT_EQ(survey::LocalSurveyProjection(wgs84.Get(), local.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(survey::SetLocalProjectionCentre(local.Get(), centralMeridian, centralParallel), S_OK);
  return local;
}

// NaN equals nothing, itself included, so an expected NaN is tested with isnan; the other entries
// may differ by 1e-12.
void ExpectCofactors(const CofactorArray& actual, const CofactorArray& expected) {
  for (size_t i = 0; i < expected.size(); ++i) {
    if (std::isnan(expected[i]))
      EXPECT_TRUE(std::isnan(actual[i])) << i;
    else
      EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
  }
}

TEST(LocalSurveyProjection, azimuthal_equidistant_on_the_meter) {
  ComPtr<IProjectedCoordinateSystem> local = LocalProjection(8.7, 47.2);
  ComPtr<ISpatialReference> reference = local.As<ISpatialReference>();
  com::Bstr text;
  reference->Name(&text);
  EXPECT_EQ(text, "Adapted World_AzimuthalEquidistant");
  reference->Alias(&text);
  EXPECT_EQ(text, "Local survey projection");
  reference->Abbreviation(&text);
  EXPECT_EQ(text, "AzimEquidist");
  // The remark still asks for the centre to be modified although LocalProjection has set it by
  // now: setting the centre leaves the texts alone.
  reference->Remarks(&text);
  EXPECT_EQ(text, "Central meridian and central parallel must be modified");
  ComPtr<IProjection> projection;
  local->Projection(projection.ReleaseAndGetAddressOf());
  int32_t code = 0;
  projection->FactoryCode(&code);
  EXPECT_EQ(code, geometry::kProjectionAzimuthalEquidistant);
  ComPtr<ILinearUnit> unit;
  local->CoordinateUnit(unit.ReleaseAndGetAddressOf());
  double metersPerUnit = 0.0;
  unit->MetersPerUnit(&metersPerUnit);
  EXPECT_EQ(metersPerUnit, 1.0);
  double meridian = 0.0, parallel = 0.0;
  local->CentralMeridian(VARIANT_TRUE, &meridian);
  local->CentralParallel(&parallel);
  EXPECT_DOUBLE_EQ(meridian, 8.7);
  EXPECT_DOUBLE_EQ(parallel, 47.2);

  // With both arguments null the missing output decides the code, E_POINTER.
  EXPECT_EQ(survey::LocalSurveyProjection(nullptr, nullptr), E_POINTER);
  EXPECT_EQ(survey::SetLocalProjectionCentre(nullptr, 0, 0), E_INVALIDARG);
}

// Points at geodesic distance s and azimuth α from the centre, from GeographicLib's exact
// direct problem on WGS 84 (GeodSolve -p 9, "lat lon azimuth distance"): the projection keeps
// both, so they land at (s·sin α, s·cos α).
TEST(ProjectPointValues, local_projection_keeps_distance_and_azimuth_from_its_centre) {
  struct Case {
    double lat0, lon0, azimuth, s, lat, lon;
  };
  const Case cases[] = {
      {47.2, 8.7, 0, 1000, 47.20899484176675, 8.70000000000000},
      {47.2, 8.7, 30, 10000, 47.27787810605470, 8.76608442623486},
      {47.2, 8.7, 135, 10000, 47.13635851198686, 8.79320927054085},
      {47.2, 8.7, 250, 5000, 47.18460110835268, 8.63800979482240},
      {47.2, 8.7, 300, 10000, 47.24491699795039, 8.58560938471551},
      {-33.9, 151.2, 200, 7500, -33.96353475133299, 151.17224591212346},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat0 << " " << c.lon0 << " " << c.azimuth);
    // The table lists latitude before longitude; LocalProjection wants them the other way round.
    ComPtr<ISpatialReference> local = LocalProjection(c.lon0, c.lat0).As<ISpatialReference>();
    // In the geographic system x is the longitude and y the latitude, in degrees. The call
    // overwrites them with meters from the centre.
    double x = c.lon, y = c.lat;
    ASSERT_EQ(survey::ProjectPointValues(Wgs84().Get(), local.Get(), &x, &y, nullptr, nullptr),
              S_OK);
    // Azimuth runs clockwise from north, hence the sine for x and the cosine for y: 135° at 10000
    // m lands at about (7071.07, -7071.07). The tolerance is one millimeter.
    const double alpha = c.azimuth * std::numbers::pi / 180;
    EXPECT_NEAR(x, c.s * std::sin(alpha), 1e-3);
    EXPECT_NEAR(y, c.s * std::cos(alpha), 1e-3);
  }
}

// UTM zone 32 in feet keeps the false easting of 500000 as a number of its own unit.
double FootEastingInMeters(double easting) {
  // The false easting is taken off before scaling and put back unscaled: 1640000 gives 1140000 ×
  // 0.3048 + 500000 = 847472 m.
  return (easting - 500000.0) * kFoot + 500000.0;
}

TEST(ProjectPointValues, feet_to_meters_scales_height_and_cofactors) {
  const double easting = 1640000.0, northing = 17400000.0;  // feet
  double x = easting, y = northing, z = 100.0;
  // Cofactors are squares of lengths, so they scale with the square of the unit ratio: 4.0 becomes
  // 4.0 × 0.09290304 = 0.37161216. The NaN entry must stay NaN and not spoil its neighbours.
  CofactorArray cofactors{1.0, 4.0, kNaN, 0.5, -2.0, 9.0};
  ASSERT_EQ(survey::ProjectPointValues(Utm(geometry::kUnitFoot).Get(), Utm().Get(), &x, &y, &z,
                                       &cofactors),
            S_OK);
  EXPECT_NEAR(x, FootEastingInMeters(easting), 1e-6);
  EXPECT_NEAR(y, northing * kFoot, 1e-6);
  EXPECT_NEAR(z, 100.0 * kFoot, 1e-12);
  const double k2 = kFoot * kFoot;
  ExpectCofactors(cofactors, {1.0 * k2, 4.0 * k2, kNaN, 0.5 * k2, -2.0 * k2, 9.0 * k2});
}

// The values are compared exactly, without a tolerance, so equal references must not bring even a
// rounding error.
TEST(ProjectPointValues, equal_references_change_nothing) {
  double x = 500000.0, y = 5200000.0, z = 100.0;
  CofactorArray cofactors{1, 2, 3, 4, 5, 6};
  EXPECT_EQ(survey::ProjectPointValues(Utm().Get(), Utm().Get(), &x, &y, &z, &cofactors), S_OK);
  EXPECT_EQ(x, 500000.0);
  EXPECT_EQ(y, 5200000.0);
  EXPECT_EQ(z, 100.0);
  ExpectCofactors(cofactors, {1, 2, 3, 4, 5, 6});
}

TEST(ProjectPointValues, missing_plane_values_skip_the_projection_but_scale) {
  // One missing coordinate makes the whole plane position missing, so y stays 1000 although the
  // units differ. Height and cofactors do not depend on the position and are still converted: 10
  // feet become 3.048 m.
  double x = kNaN, y = 1000.0, z = 10.0;
  CofactorArray cofactors{1, 1, 1, 0, 0, 0};
  ASSERT_EQ(survey::ProjectPointValues(Utm(geometry::kUnitFoot).Get(), Utm().Get(), &x, &y, &z,
                                       &cofactors),
            S_OK);
  EXPECT_TRUE(std::isnan(x));
  EXPECT_EQ(y, 1000.0);
  EXPECT_NEAR(z, 10.0 * kFoot, 1e-12);
  EXPECT_NEAR(cofactors[0], kFoot * kFoot, 1e-15);

  // A height of NaN is none: it stays NaN.
  x = 1640000.0;
  y = 17400000.0;
  z = kNaN;
  ASSERT_EQ(
      survey::ProjectPointValues(Utm(geometry::kUnitFoot).Get(), Utm().Get(), &x, &y, &z, nullptr),
      S_OK);
  // The missing height does not hold back the plane coordinates, which are projected as usual.
  EXPECT_TRUE(std::isnan(z));
  EXPECT_NEAR(x, FootEastingInMeters(1640000.0), 1e-6);
}

TEST(ProjectPointValues, unprojectable_point_gives_s_false_and_keeps_values) {
  // A latitude of 95° lies beyond the pole. S_FALSE is a success code, so a caller that tests only
  // with SUCCEEDED would take the degrees for projected coordinates.
  double x = 8.7, y = 95.0, z = 3.0;
  CofactorArray cofactors{1, 1, 1, 0, 0, 0};
  EXPECT_EQ(survey::ProjectPointValues(Wgs84().Get(), Utm(geometry::kUnitFoot).Get(), &x, &y, &z,
                                       &cofactors),
            S_FALSE);
  EXPECT_EQ(x, 8.7);
  EXPECT_EQ(y, 95.0);
  // The target is in feet, yet the height stays 3.0: no part of the conversion may show once the
  // projection has failed.
  EXPECT_EQ(z, 3.0);
  ExpectCofactors(cofactors, {1, 1, 1, 0, 0, 0});
}

TEST(ProjectPointValues, reuses_the_given_point) {
  // The caller's point serves as the working object. Its old coordinates and reference are lost,
  // and it ends up holding the projected position.
  ComPtr<IPoint> point = NewPoint(0, 0);
  double x = 9.0, y = 47.0;
  ASSERT_EQ(
      survey::ProjectPointValues(Wgs84().Get(), Utm().Get(), &x, &y, nullptr, nullptr, point.Get()),
      S_OK);
  double px = 0.0, py = 0.0;
  point->QueryCoords(&px, &py);
  EXPECT_EQ(px, x);
  EXPECT_EQ(py, y);
  ComPtr<ISpatialReference> reference;
  point->SpatialReference(reference.ReleaseAndGetAddressOf());
  EXPECT_TRUE(reference);  // the target's
}

TEST(ProjectPointValues, missing_arguments) {
  double x = 1.0, y = 2.0;
  // A missing reference gives E_INVALIDARG, a missing coordinate pointer E_POINTER; x is still 1.0
  // after all three calls.
  EXPECT_EQ(survey::ProjectPointValues(nullptr, Utm().Get(), &x, &y, nullptr, nullptr),
            E_INVALIDARG);
  EXPECT_EQ(survey::ProjectPointValues(Utm().Get(), nullptr, &x, &y, nullptr, nullptr),
            E_INVALIDARG);
  EXPECT_EQ(survey::ProjectPointValues(Utm().Get(), Wgs84().Get(), nullptr, &y, nullptr, nullptr),
            E_POINTER);
  EXPECT_EQ(x, 1.0);
}

}  // namespace point_projection_test
