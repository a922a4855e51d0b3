// Heights the observations leave undetermined are refused by name; heights they determine only
// weakly, on lines of tens to hundreds of kilometres, are adjusted.
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "adjustengine/Move3.h"
#include "adjustengine/Testing.h"
#include "adjustengine/testing/TestNetwork.h"
#include "win/testing/ScopedTempDir.h"

namespace adjustengine::testing {
namespace {

using Hold = TestNetwork::Hold;

class HeightDeterminationTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  win::testing::ScopedTempDir directory_;
};

// Three held stations A, B, C `radius` metres from the new point T (north, then 120° apart),
// all at height 100 on the ellipsoid; each station observes the other two and T.
struct Star {
  int a, b, c, t;
};
Star AddStar(TestNetwork& n, double radius) {
  const double r = TestNetwork::kSemiMajorAxis, latitude = 52 * kDegree;
  auto add = [&](const char* name, double angle, Hold hold) {
    const double east = radius * std::sin(angle), north = radius * std::cos(angle);
    return n.AddPoint(name, latitude + north / r, 5 * kDegree + east / (r * std::cos(latitude)),
                      100, hold);
  };
  Star s;
  s.a = add("A", 0, Hold::PositionAndHeight);
  s.b = add("B", 120 * kDegree, Hold::PositionAndHeight);
  s.c = add("C", 240 * kDegree, Hold::PositionAndHeight);
  s.t = n.AddPoint("T", latitude, 5 * kDegree, 100, Hold::None);
  return s;
}

// Each station of the star observes the other two and T by directions (σ `directionSigma`),
// its direction to T `directionErrors` σ off; A observes T's slope distance too (σ 3.5 mm),
// `distanceError` metres long.
void ObserveStar(TestNetwork& n, const Star& s, double directionSigma,
                 const std::array<double, 3>& directionErrors, double distanceError) {
  int k = 0;
  for (auto [from, others] :
       {std::pair{s.a, std::pair{s.b, s.c}}, std::pair{s.b, std::pair{s.c, s.a}},
        std::pair{s.c, std::pair{s.a, s.b}}}) {
    n.Observe(from, others.first, {0});
    n.Observe(from, others.second, {0});
    _OBSERVATION& o = n.Observe(from, s.t, from == s.a ? std::vector{0, 1} : std::vector{0});
    o.Set(_OBSERVATION::HzAngle,
          o.Get(_OBSERVATION::HzAngle) + directionErrors[k++] * directionSigma);
    if (from == s.a)
      o.Set(_OBSERVATION::SlopeDistance, o.Get(_OBSERVATION::SlopeDistance) + distanceError);
  }
  for (int r = 1; r <= 9; ++r) {
    n.Record(r).Set(_OBSERVATION::PolarSigma3, directionSigma);
    n.Record(r).Set(_OBSERVATION::PolarSigma7, 0.0035);
  }
}

// Directions from all three stations, one slope distance from A only, T level with them: the
// distance is the same whether T lies a little above or below that level, so nothing fixes its
// height, whichever way the distance's error falls.
TEST_F(HeightDeterminationTest, a_height_one_level_slope_distance_reaches_is_refused_by_name) {
  for (double error : {-0.002, 0.0, 0.002}) {
    SCOPED_TRACE(error);
    Reset();
    TestNetwork n(3, directory_.Path());
    ObserveStar(n, AddStar(n, 400), 5e-5, {0, 0, 0}, error);
    EXPECT_EQ(n.Run(), 5);
    EXPECT_NE(n.WorkFile("AdjErr.txt").find("the height of \"T\""), std::string::npos)
        << n.WorkFile("AdjErr.txt");
  }
}

// Guards a fault: each station measures T's slope distance 2 mm shorter than its line's
// horizontal length, T level with them: no height fits the three, and its corrections swing
// without settling. That was said as "its corrections do not settle within 30 iterations", which
// reads as a fault of the iterations; it is refused as an undetermined height.
TEST_F(HeightDeterminationTest,
       a_height_level_slope_distances_cannot_fit_is_refused_as_undetermined) {
  TestNetwork n(3, directory_.Path());
  const Star s = AddStar(n, 400);
  for (auto [from, others] :
       {std::pair{s.a, std::pair{s.b, s.c}}, std::pair{s.b, std::pair{s.c, s.a}},
        std::pair{s.c, std::pair{s.a, s.b}}}) {
    n.Observe(from, others.first, {0});
    n.Observe(from, others.second, {0});
    _OBSERVATION& o = n.Observe(from, s.t, {0, 1});
    o.Set(_OBSERVATION::SlopeDistance, o.Get(_OBSERVATION::SlopeDistance) - 0.002);
  }
  for (int r = 1; r <= 9; ++r) {
    n.Record(r).Set(_OBSERVATION::PolarSigma3, 5e-5);
    n.Record(r).Set(_OBSERVATION::PolarSigma7, 0.0035);
  }
  EXPECT_EQ(n.Run(), 5);
  const std::string errors = n.WorkFile("AdjErr.txt");
  EXPECT_NE(errors.find("cannot determine the height of \"T\": the slope distances that reach it "
                        "run nearly level there"),
            std::string::npos)
      << errors;
}

// Guards a fault: the same star with lines of 50 to 500 km, directions off by up to their σ
// (5e-5 rad) and A's distance 3.5 mm long: the lines fall away from T with the earth's
// curvature, so the one distance determines T's height, if weakly (σ some hundred metres). Its
// pivot lay below 1e-10 of the precise distance's weight on T's position, and the height was
// refused as undetermined.
TEST_F(HeightDeterminationTest, a_height_one_long_slope_distance_reaches_is_adjusted) {
  for (double radius : {50e3, 120e3, 500e3}) {
    SCOPED_TRACE(radius);
    Reset();
    TestNetwork n(3, directory_.Path());
    Star s = AddStar(n, radius);
    ObserveStar(n, s, 5e-5, {0.8, 1.0, -0.6}, 0.0035);
    ASSERT_EQ(n.Run(), 0) << n.WorkFile("AdjErr.txt");
    const _STATION& t = n.stations[s.t - 1];
    EXPECT_EQ(t.Get(_STATION::Status), _STATION::kDetermined);
    const double sigma = std::sqrt(t.Get(_STATION::Qzz));
    EXPECT_GT(sigma, 100.0);
    EXPECT_LT(std::abs(t.Get(_STATION::Height) - 100), 3 * sigma);
  }
}

}  // namespace
}  // namespace adjustengine::testing
