/*
 * Checks the plane and geodetic calculations: azimuths, reduction of angles, distances on a
 * sphere, spheroid lookup, the destination from a start point, and conversion of metres into a
 * system's units. Results are compared with closed formulas or with reference values computed
 * elsewhere, within a tolerance suited to the quantity. The tests share constants but no state, so
 * their order does not matter.
 */
#include "survey/common/Geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SpatialReferences.h"
#include "survey/common/Azimuth.h"

namespace {

using survey::testing::UnknownSystem;
using survey::testing::Utm;
using survey::testing::Wgs84;

constexpr double kPi = std::numbers::pi;
constexpr double kWgs84A = 6378137.0;
// The 1 is converted to double by the division, so this is no integer division. Together with the
// semi-major axis in metres it defines the WGS 84 ellipsoid.
constexpr double kWgs84F = 1 / 298.257223563;

TEST(GridAzimuth, clockwise_from_grid_north) {
  struct Case {
    double x1, y1, x2, y2, azimuth;
  };
  // Angles run from 0 up to 2π, so due west is 3π/2 and not -π/2. The step from (10, 20) to (9,
  // 21) goes one west and one north, giving 7π/4. Coincident points have no direction and yield
  // π/2.
  const Case cases[] = {
      {0, 0, 1, 1, kPi / 4},        {0, 0, -1, 0, 3 * kPi / 2},
      {0, 0, 0, -1, kPi},           {0, 0, 0, 1, 0},
      {0, 0, 1, 0, kPi / 2},        {5, 5, 5, 5, kPi / 2},
      {10, 20, 9, 21, 7 * kPi / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x2 << "," << c.y2);
    EXPECT_NEAR(survey::GridAzimuth(c.x1, c.y1, c.x2, c.y2), c.azimuth, 1e-15);
    EXPECT_NEAR(survey::GridAzimuthOfPoints({c.x1, c.y1}, {c.x2, c.y2}), c.azimuth, 1e-15);
  }
}

TEST(AngleWithinHalfTurn, reduces_into_the_half_open_turn) {
  struct Case {
    double angle, reduced;
  };
  // The range is open at -π and closed at π, so -π becomes π. An angle several turns out is
  // reduced too: 5π + 0.1 less 6π is -π + 0.1.
  const Case cases[] = {
      {2 * kPi - 0.0005, -0.0005}, {-2 * kPi + 0.0005, 0.0005}, {0.3, 0.3}, {-kPi, kPi}, {kPi, kPi},
      {5 * kPi + 0.1, -kPi + 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle);
    EXPECT_NEAR(survey::AngleWithinHalfTurn(c.angle), c.reduced, 1e-12);
  }
}

TEST(GreatCircleDistance, on_the_mean_sphere) {
  // GeodSolve -i -e 6371007 0: 0 0 0 90 gives 10007554.393585 m.
  EXPECT_NEAR(survey::GreatCircleDistance(0, 0, 90, 0, true), 10007554.393585, 1e-6);
  // The last argument chooses the unit of the angles, degrees for true and radians for false; this
  // is the same quarter circle as above.
  EXPECT_NEAR(survey::GreatCircleDistance(0, 0, kPi / 2, 0, false), 10007554.393585, 1e-6);
  // The points lie opposite each other, half a circumference apart.
  EXPECT_NEAR(survey::GreatCircleDistance(0, 0, 0, 180, true), 6371007.0 * kPi, 1e-6);
}

// The rounded cosine of these coincident points is 1.0000000000000002, and acos of it NaN.
TEST(GreatCircleDistance, coincident_points_are_zero_apart) {
  const double x = -0.7517818769901581, y = -0.18311510986631063;
  // Exact equality is intended, and it also catches NaN, which compares unequal to 0.0.
  EXPECT_EQ(survey::GreatCircleDistance(x, y, x, y, false), 0.0);
  EXPECT_EQ(survey::GreatCircleDistance(8.7, 47.2, 8.7, 47.2, true), 0.0);
}

TEST(GetSpheroidParameters, of_geographic_and_projected_systems) {
  for (auto system : {Wgs84(), Utm()}) {
    double a = 0.0, f = 0.0;
    ASSERT_EQ(survey::GetSpheroidParameters(system.Get(), &a, &f), S_OK);
    EXPECT_DOUBLE_EQ(a, kWgs84A);
    EXPECT_DOUBLE_EQ(f, kWgs84F);
    // Cleared so that the next check proves a fresh write. The flattening is optional and may be
    // null, the axis may not.
    a = 0.0;
    EXPECT_EQ(survey::GetSpheroidParameters(system.Get(), &a, nullptr), S_OK);
    EXPECT_DOUBLE_EQ(a, kWgs84A);
  }
  // A marker value: the last check shows that the failing calls leave the output untouched.
  double a = -1.0;
  EXPECT_EQ(survey::GetSpheroidParameters(UnknownSystem().Get(), &a, nullptr), E_FAIL);
  EXPECT_EQ(survey::GetSpheroidParameters(nullptr, &a, nullptr), E_INVALIDARG);
  EXPECT_EQ(survey::GetSpheroidParameters(Wgs84().Get(), nullptr, nullptr), E_POINTER);
  EXPECT_EQ(a, -1.0);
}

// Reference points from GeographicLib's exact direct problem on WGS 84 (GeodSolve -p 9,
// input "lat lon azimuth distance").
TEST(ComputeGeodeticDestination, within_a_millimetre_up_to_ten_kilometres) {
  struct Case {
    double lat1, lon1, azimuth, s, lat2, lon2;
  };
  // Latitude, longitude and azimuth are in degrees here, distances in metres.
  const Case cases[] = {
      {47.2, 8.7, 30, 1000, 47.20778957223582, 8.70659973369360},
      {47.2, 8.7, 30, 10000, 47.27787810605470, 8.76608442623486},
      {47.2, 8.7, 135, 5000, 47.16818882419619, 8.74663246869848},
      {-33.9, 151.2, 250, 10000, -33.93079269164831, 151.09836725279970},
      {60, 10, 10, 2500, 60.02209800862980, 10.00778512836198},
      {0.5, -70, 80, 10000, 0.51570359244572, -69.91152965583839},
  };
  const double deg = kPi / 180;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat1 << " " << c.lon1 << " " << c.azimuth << " " << c.s);
    double lambda2 = 0.0, phi2 = 0.0;
    // The function takes longitude before latitude, the reverse of the table, and expects radians.
    ASSERT_EQ(survey::ComputeGeodeticDestination(kWgs84A, kWgs84F, c.lon1 * deg, c.lat1 * deg, c.s,
                                                 c.azimuth * deg, &lambda2, &phi2),
              S_OK);
    const double north = (phi2 - c.lat2 * deg) * kWgs84A;
    // Meridians converge towards the poles, so a longitude difference is scaled by the cosine of
    // the latitude. Near 60° north, 1e-9 rad is about 3.2 mm eastwards against 6.4 mm northwards.
    const double east = (lambda2 - c.lon2 * deg) * kWgs84A * std::cos(phi2);
    EXPECT_LT(std::hypot(north, east), 1e-3);
  }
  double out = 0.0;
  EXPECT_EQ(survey::ComputeGeodeticDestination(kWgs84A, kWgs84F, 0, 0, 1, 0, nullptr, &out),
            E_POINTER);
  EXPECT_EQ(survey::ComputeGeodeticDestination(kWgs84A, kWgs84F, 0, 0, 1, 0, &out, nullptr),
            E_POINTER);
}

TEST(MetersToSpatialReferenceUnits, linear_and_angular_units) {
  // This is the sphere's radius, so the distance spans one radian, 180/π or about 57.3 degrees.
  double distance = 6371007.0;
  ASSERT_EQ(survey::MetersToSpatialReferenceUnits(Wgs84().Get(), &distance), S_OK);
  EXPECT_NEAR(distance, 180 / kPi, 1e-12);
  // A foot is 0.3048 m, so 3.048 m are 10 feet.
  distance = 3.048;
  ASSERT_EQ(survey::MetersToSpatialReferenceUnits(Utm(geometry::kUnitFoot).Get(), &distance), S_OK);
  EXPECT_NEAR(distance, 10.0, 1e-12);
  distance = 12.5;
  // A system of unknown kind is no error: S_FALSE says that the distance was left in metres.
  EXPECT_EQ(survey::MetersToSpatialReferenceUnits(UnknownSystem().Get(), &distance), S_FALSE);
  EXPECT_EQ(distance, 12.5);
  EXPECT_EQ(survey::MetersToSpatialReferenceUnits(nullptr, &distance), E_INVALIDARG);
  EXPECT_EQ(survey::MetersToSpatialReferenceUnits(Utm().Get(), nullptr), E_POINTER);
}

}  // namespace
