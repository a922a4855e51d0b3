// Accuracy of the engine's adjustment through its entry points. Reference values: exact
// observations from true positions through PROJ's geocentric conversion (TestNetwork), and a
// plane adjustment in numpy (data/plane_network.py).
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "TestNetwork.h"
#include "adjustengine/Move3.h"
#include "adjustengine/Testing.h"
#include "win/testing/ScopedTempDir.h"

namespace adjustengine::testing {
namespace {

using Hold = TestNetwork::Hold;
constexpr double kDegree = std::numbers::pi / 180;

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
  for (auto [from, to] : std::vector<std::pair<int, int>>{
           {a, b}, {a, c}, {a, d}, {b, a}, {b, c}, {b, e}, {c, d}, {c, e}, {c, a}, {d, e}, {d, b}}) {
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
