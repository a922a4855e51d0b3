#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <utility>

#include "../src/NetworkPlacement.h"

namespace {

TEST(PairDistances, finds_the_first_distance_given_for_a_pair_either_way_round) {
  // Pairs of names far apart and near, each given up to four times in random turn and
  // orientation: the first distance given stays.
  surveycore::PairDistances distances;
  std::map<std::pair<int32_t, int32_t>, double> first;
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> name(0, 3000000), near(0, 40);
  for (int i = 0; i < 200000; ++i) {
    int32_t a = i % 3 ? name(random) : near(random), b = i % 5 ? name(random) : near(random);
    if (i % 7 == 0 && !first.empty()) std::tie(a, b) = std::next(first.begin(), i % 97)->first;
    const double distance = i + 0.5;
    if (i % 2) std::swap(a, b);
    first.try_emplace(std::minmax(a, b), distance);
    distances.Add(a, b, distance);
  }
  distances.Index();
  for (const auto& [pair, distance] : first) {
    EXPECT_EQ(distances.Find(pair.first, pair.second), distance);
    EXPECT_EQ(distances.Find(pair.second, pair.first), distance);
  }
  EXPECT_EQ(distances.Find(3000001, 1), std::nullopt);
}

TEST(PairDistances, keeps_the_first_distance_of_pairs_given_in_order) {
  // As a method gives a station's shots: no sort is needed, pairs still come again.
  surveycore::PairDistances distances;
  distances.Add(0, 1, 1.0);
  distances.Add(1, 0, 2.0);
  distances.Add(0, 2, 3.0);
  distances.Add(0, 2, 4.0);
  distances.Add(1, 2, 5.0);
  distances.Index();
  EXPECT_EQ(distances.Find(1, 0), 1.0);
  EXPECT_EQ(distances.Find(0, 2), 3.0);
  EXPECT_EQ(distances.Find(2, 1), 5.0);
  EXPECT_EQ(distances.Find(2, 2), std::nullopt);
}

TEST(Placement, tells_points_placed_from_those_not_whatever_their_positions) {
  // Positions a run may reach: NaN from a NaN distance, and the signalling NaN that marks a point
  // not placed, given as a known position.
  surveycore::Placement placement(4);
  for (int32_t point = 0; point < 4; ++point) EXPECT_FALSE(placement.Has(point));
  placement.Put(0, {std::numeric_limits<double>::quiet_NaN(), 1.0});
  placement.Put(1, {std::numeric_limits<double>::signaling_NaN(), 2.0});
  placement.Put(2, {-0.0, 3.0});
  for (int32_t point = 0; point < 3; ++point) {
    SCOPED_TRACE(point);
    ASSERT_TRUE(placement[point]);
    EXPECT_EQ(placement[point]->y, point + 1.0);
  }
  EXPECT_TRUE(std::isnan(placement[1]->x));
  EXPECT_TRUE(std::signbit(placement[2]->x));
  EXPECT_FALSE(placement[3]);
}

// A traverse of stations with many sideshots each, its directions far more than a window of three
// pages holds, and a free station whose two directions lie at either end of them: every point is
// placed where the shots give it.
TEST(NetworkPlacement, places_from_directions_that_left_the_window) {
  constexpr int32_t kStations = 12, kSideshots = 200;
  constexpr int32_t kBacksight = kStations, kFree = kStations + 1, kFirstSideshot = kStations + 2;
  auto stationAt = [](int32_t k) { return surveycore::PlanePosition{100.0 * k, 0.0}; };
  std::map<int32_t, surveycore::PlanePosition> expected;
  for (int32_t k = 0; k < kStations; ++k) expected[k] = stationAt(k);
  expected[kBacksight] = {0.0, 100.0};
  expected[kFree] = {50.0, -40.0};
  surveycore::NetworkPlacement network(kFirstSideshot + kStations * kSideshots, 3);
  // Directions as azimuths, so that each station is oriented at zero.
  auto shoot = [&](int32_t station, int32_t target) {
    const surveycore::PlanePosition from = expected.at(station), to = expected.at(target);
    network.Add(surveycore::DirectionShot{station, target, std::atan2(to.x - from.x, to.y - from.y),
                                          std::hypot(to.x - from.x, to.y - from.y)});
  };
  network.AddKnown(0, stationAt(0));
  network.AddKnown(kBacksight, expected[kBacksight]);
  shoot(0, kBacksight);
  const int32_t firstSideshot = kFirstSideshot, lastSideshot = kFirstSideshot + kSideshots - 1;
  for (int32_t k = 0; k < kStations; ++k) {
    for (int32_t m = 0; m < kSideshots; ++m)
      expected[kFirstSideshot + k * kSideshots + m] = {
          100.0 * k + (10 + m * 0.1) * std::sin(m * 0.05), (10 + m * 0.1) * std::cos(m * 0.05)};
    if (k > 0) shoot(k, k - 1);
    if (k + 1 < kStations) shoot(k, k + 1);
    for (int32_t m = 0; m < kSideshots; ++m) shoot(k, kFirstSideshot + k * kSideshots + m);
    if (k == 0) shoot(kFree, firstSideshot);
  }
  shoot(kFree, lastSideshot);
  const surveycore::Placement placed = network.Place();
  for (const auto& [point, position] : expected) {
    SCOPED_TRACE(point);
    ASSERT_TRUE(placed[point]);
    EXPECT_NEAR(placed[point]->x, position.x, 1e-6);
    EXPECT_NEAR(placed[point]->y, position.y, 1e-6);
  }
}

}  // namespace
