/*
 * Checks the rounding of doubles to floats against std::nextafter. RoundedDown and RoundedUp must
 * give the closest float not above and not below the value, and NextFloat must step to the
 * neighbouring float in the direction asked.
 */
#include "../src/IndexBounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// EXPECT_EQ on floats would take 0.0f and -0.0f for equal; their bits differ, so a lost sign
// shows.
uint32_t Bits(float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Each bound is the float std::nextafter steps to, bit for bit, about zero, the subnormals, the
// largest floats and values past them, and coordinates as surveys give them.
TEST(IndexBoundsTest, bounds_round_outwards_as_nextafter_steps) {
  const double inf = std::numeric_limits<double>::infinity();
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float big = std::numeric_limits<float>::max();
  std::vector<double> values = {
      0.0,    -0.0, 1e-50,     -1e-50,    tiny,       -tiny,     tiny / 3.0, -tiny / 3.0, 1e-39,
      -1e-39, big,  -big,      1e39,      -1e39,      inf,       -inf,       0.1,         -0.1,
      1.0,    -1.0, 500100.25, 6500000.1, -5300200.3, 1.0 / 3.0, 16777217.0};
  for (double base : {0.1, 500000.0, 6500000.0})
    for (int i = 0; i < 100; ++i) values.push_back((i % 2 ? -1 : 1) * (base + i * 0.0137));
  for (double value : values) {
    SCOPED_TRACE(value);
    const float f = static_cast<float>(value);
    // The cast may land on either side of value, so a step is due only where it overshot.
    // 16777217.0 casts to 16777216: down stays there, up becomes 16777218.
    const float down = f > value ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
    const float up = f < value ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
    EXPECT_EQ(Bits(surveycore::RoundedDown(value)), Bits(down));
    EXPECT_EQ(Bits(surveycore::RoundedUp(value)), Bits(up));
    EXPECT_LE(surveycore::RoundedDown(value), value);
    EXPECT_GE(surveycore::RoundedUp(value), value);
  }
  // NextFloat steps even from an exact float, so big going up must become infinity.
  for (float f : {0.0f, -0.0f, tiny, -tiny, 1.0f, -1.0f, big, -big})
    for (bool up : {false, true}) {
      SCOPED_TRACE(f);
      const float towards =
          up ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
      EXPECT_EQ(Bits(surveycore::NextFloat(f, up)), Bits(std::nextafter(f, towards)));
    }
}

}  // namespace
