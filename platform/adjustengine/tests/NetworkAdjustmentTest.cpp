// Accuracy of the engine's adjustment through its entry points. Reference values: exact
// observations from true positions through PROJ's geocentric conversion (TestNetwork), and a
// plane adjustment in numpy (data/plane_network.py).
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "adjustengine/Move3.h"
#include "adjustengine/Testing.h"
#include "adjustengine/testing/TestNetwork.h"
#include "win/testing/ScopedTempDir.h"

namespace adjustengine::testing {
namespace {

using Hold = TestNetwork::Hold;

// A position `east`, `north` metres from (52°, 5°) on a sphere of the semi-major axis: only
// a way to choose true positions.
Eigen::Vector2d Near(double east, double north) {
  double r = TestNetwork::kSemiMajorAxis;
  return {52 * kDegree + north / r, 5 * kDegree + east / (r * std::cos(52 * kDegree))};
}

int Add(TestNetwork& network, const char* name, double east, double north, double height,
        Hold hold) {
  Eigen::Vector2d p = Near(east, north);
  return network.AddPoint(name, p.x(), p.y(), height, hold);
}

class NetworkAdjustmentTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  win::testing::ScopedTempDir directory_;
};

// Five points, two held, every line observed both ways or across; components as given.
void ObserveFivePoints(TestNetwork& n, std::vector<int> components) {
  int a = 1, b = 2, c = 3, d = 4, e = 5;
  for (auto [from, to] : std::vector<std::pair<int, int>>{{a, b},
                                                          {a, c},
                                                          {a, d},
                                                          {b, a},
                                                          {b, c},
                                                          {b, e},
                                                          {c, d},
                                                          {c, e},
                                                          {c, a},
                                                          {d, e},
                                                          {d, b}}) {
    n.Observe(from, to, components, 1.55, 1.3);
  }
}

void AddFivePoints(TestNetwork& n, Hold held) {
  Add(n, "A", 0, 0, 52.3, held);
  Add(n, "B", 640, 110, 75.9, held);
  Add(n, "C", 310, 420, 61.2, Hold::None);
  Add(n, "D", 90, -380, 48.7, Hold::None);
  Add(n, "E", 520, -290, 80.4, Hold::None);
}

TEST_F(NetworkAdjustmentTest, exact_observations_return_true_positions_in_3d) {
  TestNetwork n(3, directory_.Path());
  AddFivePoints(n, Hold::PositionAndHeight);
  ObserveFivePoints(n, {0, 1, 2});
  ASSERT_EQ(n.Run(), 0) << n.WorkFile("AdjErr.txt");
  for (int s = 3; s <= 5; ++s) {
    EXPECT_EQ(n.stations[s - 1].Get(_STATION::Status), _STATION::kDetermined);
    EXPECT_LT(n.RecordError(s).norm(), 1e-4) << s << ": " << n.RecordError(s).transpose();
  }
  EXPECT_LT(n.statistics.Get(_STATISTICS::WeightedSquareSum), 1e-6);
}

TEST_F(NetworkAdjustmentTest, exact_observations_return_true_positions_in_2d) {
  TestNetwork n(2, directory_.Path());
  AddFivePoints(n, Hold::Position);
  ObserveFivePoints(n, {0, 1, 2});
  auto before = n.stations;
  ASSERT_EQ(n.Run(), 0) << n.WorkFile("AdjErr.txt");
  for (int s = 3; s <= 5; ++s) {
    EXPECT_LT(n.RecordError(s).head<2>().norm(), 1e-4) << s;
    EXPECT_EQ(n.stations[s - 1].Get(_STATION::Height), before[s - 1].Get(_STATION::Height))
        << "2-D leaves the given height";
  }
  EXPECT_LT(n.statistics.Get(_STATISTICS::WeightedSquareSum), 1e-6);
}

TEST_F(NetworkAdjustmentTest, exact_observations_return_true_heights_in_1d) {
  // Short lines: the 1-D model has no earth curvature (3e-5 m at 20 m).
  TestNetwork n(1, directory_.Path());
  Add(n, "A", 0, 0, 12.0, Hold::Height);
  Add(n, "B", 15, 5, 13.7, Hold::None);
  Add(n, "C", 8, -12, 10.9, Hold::None);
  Add(n, "D", 20, -10, 15.4, Hold::None);
  for (auto [from, to] : std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 1}}) {
    n.Observe(from, to, {1, 2}, 1.6, 1.4);
  }
  auto before = n.stations;
  ASSERT_EQ(n.Run(), 0) << n.WorkFile("AdjErr.txt");
  for (int s = 2; s <= 4; ++s) {
    EXPECT_NEAR(n.stations[s - 1].Get(_STATION::Height), n.truth[s - 1].z(), 1e-4) << s;
    EXPECT_EQ(n.stations[s - 1].Get(_STATION::Latitude), before[s - 1].Get(_STATION::Latitude))
        << "1-D leaves the position";
  }
  EXPECT_LT(n.statistics.Get(_STATISTICS::WeightedSquareSum), 1e-3);
}

}  // namespace
}  // namespace adjustengine::testing

namespace adjustengine::testing {
namespace {

// Observations, adjusted coordinates (east, north from A in A's horizon) and residuals printed
// by data/plane_network.py, which adjusts the same network in a plane with numpy. At 160 m
// the plane and the engine's ellipsoid differ by nanometres.
TEST_F(NetworkAdjustmentTest, network_with_errors_matches_a_plane_adjustment_in_2d) {
  TestNetwork n(2, directory_.Path());
  Eigen::Vector2d origin = Near(0, 0);
  int a = n.AddPoint("A", origin.x(), origin.y(), 0, Hold::Position);
  int b = n.AddPlanePoint("B", a, 120, 10, Hold::Position);
  int c = n.AddPlanePoint("C", a, 61, 78, Hold::None);  // COGO finds its own values
  int d = n.AddPlanePoint("D", a, 19, -71, Hold::None);
  int e = n.AddPlanePoint("E", a, 102, -59, Hold::None);
  struct Record {
    int from, to;
    double direction, distance;  // NaN: none
  };
  const Record records[] = {{a, b, 1.087685094906, 120.411945787923},
                            {a, c, 0.243461108793, 100.002000000000},
                            {a, d, 2.463312994585, 72.798098892805},
                            {b, a, 3.329237748496, NAN},
                            {b, c, 4.274609035052, 92.199444572929},
                            {b, e, 2.119862312595, 72.800098892805},
                            {c, a, 4.485113762383, NAN},
                            {c, b, 3.133006381462, NAN},
                            {c, d, 4.102175045337, 155.244746962600},
                            {c, e, 3.563242994585, 145.600197785610},
                            {d, a, 3.904895648174, NAN},
                            {d, c, 4.443817698927, NAN},
                            {d, e, 5.629606639428, 80.623577482985}};
  for (const Record& r : records) {
    _OBSERVATION& o = n.AddRecord(r.from, r.to, {r.direction, r.distance, NAN});
    o.Set(_OBSERVATION::PolarSigma3, 5e-5);
    o.Set(_OBSERVATION::PolarSigma7, 0.003);
    o.Set(_OBSERVATION::PolarSigma8, 2.0);
  }
  ASSERT_EQ(n.Run(), 0) << n.WorkFile("AdjErr.txt");

  const struct {
    int station;
    double east, north;
  } adjusted[] = {
      {c, 60.0002178, 80.0033883}, {d, 19.9994806, -69.9985416}, {e, 100.0010305, -59.9965914}};
  for (const auto& p : adjusted) {
    Eigen::Vector2d plane = n.PlaneOf(p.station, a);
    EXPECT_NEAR(plane.x(), p.east, 1e-4) << p.station;
    EXPECT_NEAR(plane.y(), p.north, 1e-4) << p.station;
  }
  const double directionResiduals[] = {-0.0000209233, 0.0000304895, -0.0000095662, 0.0000050129,
                                       -0.0000292773, 0.0000242644, -0.0000418627, -0.0000175656,
                                       0.0000181096,  0.0000413187, 0.0000043153,  -0.0000156566,
                                       0.0000113412};
  // Distance residuals by record (A-C, A-D, B-C, B-E, C-D, C-E, D-E, A-B in the script).
  const std::pair<int, double> distanceResiduals[] = {
      {1, 0.0040000000},  {2, 0.0008412966},  {3, 0.0014550122},  {5, -0.0015691044},
      {6, -0.0025605414}, {9, -0.0009453355}, {10, 0.0022037809}, {13, 0.0007799171}};
  for (int k = 1; k <= 13; ++k) {
    EXPECT_NEAR(n.observations[k].Get(_OBSERVATION::Residual[0]), directionResiduals[k - 1], 1e-7)
        << k;
  }
  for (auto [k, v] : distanceResiduals) {
    EXPECT_NEAR(n.observations[k].Get(_OBSERVATION::Residual[1]), v, 1e-4) << k;
  }
  EXPECT_NEAR(n.statistics.Get(_STATISTICS::VarianceFactor), 0.6133021623, 0.6133021623e-6);
  EXPECT_EQ(
      n.statistics.Get(_STATISTICS::ObservedComponents) - n.statistics.Get(_STATISTICS::Unknowns),
      11);
}

TEST_F(NetworkAdjustmentTest, loop_misclosure_is_shared_equally_in_1d) {
  TestNetwork n(1, directory_.Path());
  Eigen::Vector2d p = Near(0, 0);
  int a = n.AddPoint("A", p.x(), p.y(), 100, Hold::Height);
  int b = n.AddPoint("B", p.x(), p.y() + 1e-4, 0, Hold::None);
  int c = n.AddPoint("C", p.x() + 1e-4, p.y(), 0, Hold::None);
  // Height differences S·cos z + ih − rh of +2.00, +1.01 and −2.98 m: a misclosure of 0.03 m.
  // Horizontal sights of one length give equal weights.
  const double horizontal = std::numbers::pi / 2;
  n.AddRecord(a, b, {NAN, 50, horizontal}, 3.5, 1.5);
  n.AddRecord(b, c, {NAN, 50, horizontal}, 2.51, 1.5);
  n.AddRecord(c, a, {NAN, 50, horizontal}, 1.5, 4.48);
  ASSERT_EQ(n.Run(), 0) << n.WorkFile("AdjErr.txt");
  double hb = n.stations[b - 1].Get(_STATION::Height);
  double hc = n.stations[c - 1].Get(_STATION::Height);
  EXPECT_NEAR(hb - 100, 2.00 - 0.01, 1e-9);
  EXPECT_NEAR(hc - hb, 1.01 - 0.01, 1e-9);
  EXPECT_NEAR(100 - hc, -2.98 - 0.01, 1e-9);
  // A height difference's residual v is written as its zenith angle's, −v/(S·sin z).
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(n.observations[k].Get(_OBSERVATION::Residual[2]), 0.01 / 50, 1e-12) << k;
    EXPECT_EQ(n.observations[k].Get(_OBSERVATION::Residual[1]), 0.0) << k;
  }
}

// Every station and setup free: the datum holds the first station and setup. Listing the
// stations in another order (another first station, another datum) leaves what does not depend
// on the datum. The record positions are the truth moved alike and the directions are reckoned
// from north, so either datum places the network alike on the ellipsoid, where the zenith
// angles tie it to the verticals.
TEST_F(NetworkAdjustmentTest, free_network_results_do_not_depend_on_the_first_station) {
  const int orders[2][5] = {{0, 1, 2, 3, 4}, {3, 4, 0, 2, 1}};
  std::vector<std::array<double, 3>> residuals[2];
  double squareSum[2];
  for (int run = 0; run < 2; ++run) {
    TestNetwork n(3, directory_.Path());
    TestNetwork scratch(3, directory_.Path());  // the five points in their own order
    AddFivePoints(scratch, Hold::None);
    int number[5];
    for (int i : orders[run]) {
      const Eigen::Vector3d& t = scratch.truth[i];
      number[i] = n.AddPoint(std::string(1, char('A' + i)), t.x(), t.y(), t.z(), Hold::None);
      n.orientation.back() = 0;
    }
    for (auto [from, to] : std::vector<std::pair<int, int>>{{0, 1},
                                                            {0, 2},
                                                            {0, 3},
                                                            {1, 0},
                                                            {1, 2},
                                                            {1, 4},
                                                            {2, 3},
                                                            {2, 4},
                                                            {2, 0},
                                                            {3, 4},
                                                            {3, 1}}) {
      // Exact values moved by a pattern of errors, so that the residuals are not zero.
      _OBSERVATION& o = n.Observe(number[from], number[to], {0, 1, 2}, 1.5, 1.5);
      double k = double(from * 5 + to);
      o.Set(_OBSERVATION::HzAngle, o.Get(_OBSERVATION::HzAngle) + 2e-5 * std::sin(k));
      o.Set(_OBSERVATION::SlopeDistance, o.Get(_OBSERVATION::SlopeDistance) + 0.004 * std::cos(k));
      o.Set(_OBSERVATION::ZenithAngle, o.Get(_OBSERVATION::ZenithAngle) + 3e-5 * std::sin(2 * k));
    }
    ASSERT_EQ(n.Run(), 0) << n.WorkFile("AdjErr.txt");
    for (int k = 1; k <= 11; ++k) {
      residuals[run].push_back({n.observations[k].Get(_OBSERVATION::Residual[0]),
                                n.observations[k].Get(_OBSERVATION::Residual[1]),
                                n.observations[k].Get(_OBSERVATION::Residual[2])});
    }
    squareSum[run] = n.statistics.Get(_STATISTICS::WeightedSquareSum);
    // Counted by hand: 5 × 3 coordinates less the first station's 3, and 4 orientations less
    // the first setup's; 11 records of 3 components.
    EXPECT_EQ(n.statistics.Get(_STATISTICS::Unknowns), 15);
    EXPECT_EQ(n.statistics.Get(_STATISTICS::ObservedComponents), 33);
    EXPECT_EQ(n.statistics.Get(_STATISTICS::Stations), 5);
    EXPECT_EQ(n.statistics.Get(_STATISTICS::ObservationRecords), 11);
    double factor = n.statistics.Get(_STATISTICS::VarianceFactor);
    EXPECT_DOUBLE_EQ(factor, squareSum[run] / 18);
    EXPECT_DOUBLE_EQ(n.statistics.Get(_STATISTICS::SigmaZero), std::sqrt(factor));
    for (int s = 1; s <= 5; ++s) {
      EXPECT_EQ(n.stations[s - 1].Get(_STATION::Status), _STATION::kDetermined) << s;
    }
  }
  EXPECT_GT(squareSum[0], 1.0);
  EXPECT_NEAR(squareSum[1], squareSum[0], 1e-9 * squareSum[0]);
  for (std::size_t k = 0; k < residuals[0].size(); ++k) {
    EXPECT_NEAR(residuals[1][k][0], residuals[0][k][0], 1e-10) << k;
    EXPECT_NEAR(residuals[1][k][1], residuals[0][k][1], 1e-8) << k;
    EXPECT_NEAR(residuals[1][k][2], residuals[0][k][2], 1e-10) << k;
  }
}

// Guards a fault: only zenith angles were taken to tie heights, so a height that slope
// distances determine was refused. Records and reference printed by
// data/height_by_slope_distances.py, which adjusts the same network in earth-centred
// coordinates on GRS 80 in plain Python (Gauss-Newton with numerical partials; T's a-priori
// standard deviation from the inverse of the normal equations turned into T's horizon). Its
// distance errors are scaled so that T comes out at 449.99725 m, where an independent network
// adjustment program put the same kind of network: ± 4.1 mm.
TEST_F(NetworkAdjustmentTest, slope_distances_without_zenith_angles_determine_a_height) {
  TestNetwork n(3, directory_.Path());
  int a = Add(n, "A", 0, 0, 400, Hold::PositionAndHeight);
  int b = Add(n, "B", 150, 20, 400, Hold::PositionAndHeight);
  int c = Add(n, "C", 40, 140, 400, Hold::PositionAndHeight);
  int t = Add(n, "T", 70, 60, 450, Hold::None);
  struct Record {
    int from, to;
    double direction, distance;  // NaN: none
  };
  const Record records[] = {{a, b, 1.138583276236, NAN},
                            {a, c, 6.262121824478, NAN},
                            {a, t, 0.563430335906, 105.108655674148},
                            {b, a, 3.980176031324, NAN},
                            {b, c, 4.940016232599, NAN},
                            {b, t, 4.575048182167, 102.744746939548},
                            {c, a, 2.520547198013, NAN},
                            {c, b, 1.498381504390, NAN},
                            {c, t, 1.881956094935, 99.137265689337}};
  for (const Record& r : records) {
    _OBSERVATION& o = n.AddRecord(r.from, r.to, {r.direction, r.distance, NAN}, 1.5, 1.8);
    o.Set(_OBSERVATION::PolarSigma3, 5e-5);
    o.Set(_OBSERVATION::PolarSigma7, 0.0035);
  }
  ASSERT_EQ(n.Run(), 0) << n.WorkFile("AdjErr.txt");
  const _STATION& adjusted = n.stations[t - 1];
  EXPECT_EQ(adjusted.Get(_STATION::Status), _STATION::kDetermined);
  EXPECT_NEAR(adjusted.Get(_STATION::Height), 449.99725, 1e-5);
  EXPECT_NEAR(std::sqrt(adjusted.Get(_STATION::Qzz)), 4.1e-3, 0.05e-3);
}

TEST_F(NetworkAdjustmentTest, statistics_at_redundancy_zero_report_a_variance_factor_of_one) {
  TestNetwork n(2, directory_.Path());
  Eigen::Vector2d p = Near(0, 0);
  int a = n.AddPoint("A", p.x(), p.y(), 0, Hold::Position);
  int b = n.AddPlanePoint("B", a, 80, 30, Hold::None);
  n.Observe(a, b, {0, 1});  // the datum holds A's orientation: b is just determined
  ASSERT_EQ(n.Run(), 0) << n.WorkFile("AdjErr.txt");
  EXPECT_EQ(n.statistics.Get(_STATISTICS::Unknowns), 2);
  EXPECT_EQ(n.statistics.Get(_STATISTICS::ObservedComponents), 2);
  EXPECT_EQ(n.statistics.Get(_STATISTICS::VarianceFactor), 1.0);
  EXPECT_EQ(n.statistics.Get(_STATISTICS::SigmaZero), 1.0);
}

}  // namespace
}  // namespace adjustengine::testing
