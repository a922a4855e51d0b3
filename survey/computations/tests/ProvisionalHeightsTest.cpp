// The heights a provisional computation gives the points it places: through a chain of setups in
// any order, never to a point with a position or a height of its own.
#include <gtest/gtest.h>

#include "ProvisionalHeights.h"

namespace {

using survey::ProvisionalHeights;

TEST(ProvisionalHeights, a_computed_station_passes_its_height_on_in_any_order) {
  ProvisionalHeights heights;
  heights.AddPoint(100.0, true);          // 0: a known station
  heights.AddPoint(std::nullopt, false);  // 1: computed from 0, a station itself
  heights.AddPoint(std::nullopt, false);  // 2: computed from 1, its setup coming first
  heights.AddPoint(50.0, false);          // 3: a height of its own, no position
  heights.AddPoint(std::nullopt, true);   // 4: a position of its own, no height
  heights.AddSight(1, 2, -2.5);
  heights.AddSight(0, 1, 10.25);
  heights.AddSight(0, 3, 1.0);
  heights.AddSight(0, 4, 1.0);
  // A second sight to 1 gives no second height: the first sight's stays.
  heights.AddSight(3, 1, 0.0);
  heights.Settle();
  EXPECT_EQ(heights.Found(1), 110.25);
  EXPECT_EQ(heights.Found(2), 107.75);
  EXPECT_FALSE(heights.Found(0));
  EXPECT_FALSE(heights.Found(3));
  EXPECT_FALSE(heights.Found(4));
}

TEST(ProvisionalHeights, a_station_that_never_gets_a_height_gives_none) {
  ProvisionalHeights heights;
  heights.AddPoint(std::nullopt, true);
  heights.AddPoint(std::nullopt, false);
  heights.AddPoint(std::nullopt, false);
  heights.AddSight(0, 1, 1.0);
  heights.AddSight(1, 2, 1.0);
  heights.Settle();
  EXPECT_FALSE(heights.Found(1));
  EXPECT_FALSE(heights.Found(2));
}

}  // namespace
