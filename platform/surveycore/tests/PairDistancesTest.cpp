#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
