// The value flags of polar measurements and coordinates, and the elevation of a vertical reading.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SurveyDataChecks.h"
#include "ValueFlags.h"
#include "VerticalAngle.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace {

using std::numbers::pi;

// Adds nothing to its base; it gives these tests a suite name of their own.
class ValueFlags : public survey::testing::SurveyDataTest {};

// Anything that converts to a number counts, texts included, whereas a coordinate value must
// already be a double.
TEST_F(ValueFlags, a_polar_value_counts_when_it_changes_to_a_number) {
  struct Case {
    const char* name;
    com::Variant value;
    bool counts;
  };
  const Case cases[] = {
      {"double", 1.5, true},         {"single", 1.5f, true}, {"text of a number", "1.5", true},
      {"integer", int32_t{2}, true}, {"empty", {}, false},   {"null", com::Variant::Null(), false},
      {"other text", "abc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto polar = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
    polar->SetSlopeDistance(c.value);
    // Always given, so its flag is expected in every row and the slope distance alone makes the
    // difference.
    polar->SetRodHeight(1.7);
    int32_t flags = -1;
    EXPECT_EQ(survey::GetPolarMeasurementFlags(polar.Get(), &flags), S_OK);
    EXPECT_EQ(flags, survey::kRodHeightGiven | (c.counts ? survey::kSlopeDistanceGiven : 0));
  }
  auto all = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
  all->SetHzAngle(1.0);
  all->SetVAngle(1.0);
  all->SetSlopeDistance(1.0);
  all->SetRodHeight(1.0);
  int32_t flags = 0;
  EXPECT_EQ(survey::GetPolarMeasurementFlags(all.Get(), &flags), S_OK);
  // Pins the numbers behind the names: four values given, four bits set, 8 + 16 + 32 + 64.
  EXPECT_EQ(flags, 0x78);
  EXPECT_EQ(survey::GetPolarMeasurementFlags(nullptr, &flags), E_INVALIDARG);
}

TEST_F(ValueFlags, a_coordinate_value_counts_only_as_a_double) {
  struct Case {
    com::Variant easting, northing, height;
    int32_t flags;
  };
  // The position needs both easting and northing as doubles, and the height is judged apart from
  // it. A single as easting therefore loses the position but keeps the height, and an easting
  // alone gives 0.
  const Case cases[] = {
      {1.0, 2.0, 3.0, survey::kPositionGiven | survey::kHeightGiven},
      {1.0f, 2.0, 3.0, survey::kHeightGiven},
      {1.0, {}, {}, 0},
      {"1.0", 2.0, 3.0f, 0},
      {1.0, 2.0, {}, survey::kPositionGiven},
  };
  for (const Case& c : cases) {
    auto coordinate = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    coordinate->SetEasting(c.easting);
    coordinate->SetNorthing(c.northing);
    coordinate->SetHeight(c.height);
    // Starts at -1, so the function has to write the whole value; merely adding bits to it would
    // show.
    int32_t flags = -1;
    EXPECT_EQ(survey::GetCoordinateFlags(coordinate.Get(), &flags), S_OK);
    EXPECT_EQ(flags, c.flags);
  }
  int32_t flags = 0;
  EXPECT_EQ(survey::GetCoordinateFlags(nullptr, &flags), E_INVALIDARG);
}

TEST_F(ValueFlags, vertical_readings_become_face_one_elevations) {
  struct Case {
    int32_t type;
    double reading, elevation;
  };
  // A zenith reading past pi is face two and is folded first: 4.9 becomes 2 pi - 4.9 = 1.3832, an
  // elevation of 0.1876. Where the zenith reads pi, the readings below pi are folded: 2.0 becomes
  // 4.2832, and 3 pi / 2 less that is 0.4292. Type 0 passes through unchanged.
  const Case cases[] = {
      {survey::kVAngleZenith, 1.4, pi / 2 - 1.4},
      {survey::kVAngleZenith, 4.9, pi / 2 - (2 * pi - 4.9)},
      {survey::kVAngleZenithReadsPi, 4.8, 3 * pi / 2 - 4.8},
      {survey::kVAngleZenithReadsPi, 2.0, 3 * pi / 2 - (2 * pi - 2.0)},
      // Elevations stay as read, face II or not: how the converters give face II elevation
      // readings is not settled.
      {survey::kVAngleElevation, 0.3, 0.3},
      {survey::kVAngleElevation, 2.0, 2.0},
      {0, 1.1, 1.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " reading " << c.reading);
    auto polar = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
    polar->SetVAngleType(c.type);
    double angle = c.reading;
    // Converts in place, so the angle has to hold the reading beforehand.
    survey::VerticalAngleToElevation(polar.Get(), &angle);
    EXPECT_NEAR(angle, c.elevation, 1e-12);
  }
  double angle = 1.0;
  // Without a measurement the type is unknown, and the angle becomes NaN instead of keeping its
  // reading.
  survey::VerticalAngleToElevation(nullptr, &angle);
  EXPECT_TRUE(std::isnan(angle));
}

}  // namespace
