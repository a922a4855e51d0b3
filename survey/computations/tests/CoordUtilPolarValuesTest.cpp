// CoordUtil::GetPolarValues: the reduction of a polar measurement to a face I zenith angle, a
// clockwise Hz in radians, lengths in the working unit, and the target offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CoordUtil.h"
#include "SpatialReferences.h"
#include "SurveyDataChecks.h"
#include "ValueFlags.h"
#include "survey/common/PolarReadings.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/UnitCode.h"

namespace {

using std::numbers::pi;

// The outcome is kept beside the values so that a test can look at what a failed reduction left
// behind.
struct Reduced {
  HRESULT result;
  double hz, v, slope, rod;
  int32_t flags;
};

class PolarValues : public survey::testing::SurveyDataTest {
 protected:
  // The units are left at their defaults, radians and meters. A value passed as empty counts as
  // not measured.
  com::ComPtr<IPolarMeasurement> Measurement(const com::Variant& hz, const com::Variant& v,
                                             const com::Variant& slope = {}) {
    auto polar = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
    polar->SetHzAngle(hz);
    polar->SetVAngle(v);
    polar->SetSlopeDistance(slope);
    return polar;
  }

  Reduced Reduce(IPolarMeasurement* measurement) {
    // Everything starts at zero, so a NaN seen by a test was written by the reduction and is not
    // left over.
    Reduced r{};
    r.result = util_.GetPolarValues(measurement, &r.hz, &r.v, &r.slope, &r.rod, &r.flags);
    return r;
  }

  survey::CoordUtil util_;
};

TEST_F(PolarValues, vertical_readings_become_face_one_zenith_angles_and_face_two_turns_hz) {
  struct Case {
    int32_t type;
    double reading, zenith;
    bool faceTwo;
  };
  // A zenith reading of 4.0 lies past pi and is face II: 2 pi - 4.0 = 2.283. With
  // kVAngleZenithReadsPi the sides swap: 4.5 gives 4.5 - pi = 1.358 on face I, and 2.0, below pi,
  // gives pi - 2.0 = 1.142 on face II. Type 9 matches no kind listed here, and its reading goes
  // through as it is.
  const Case cases[] = {
      {survey::kVAngleZenith, 4.0, 2 * pi - 4.0, true},
      {survey::kVAngleZenith, 1.2, 1.2, false},
      {survey::kVAngleZenith, -0.5, -0.5, false},  // the remainder keeps the sign
      {survey::kVAngleZenith, 2 * pi + 1.2, 1.2, false},
      {survey::kVAngleZenithReadsPi, 4.5, 4.5 - pi, false},
      {survey::kVAngleZenithReadsPi, 2.0, pi - 2.0, true},
      {survey::kVAngleElevation, 0.3, pi / 2 - 0.3, false},
      {survey::kVAngleElevation, 2.0, pi / 2 - (2.0 - pi), true},
      // Face II elevation readings are taken only within a quarter turn of straight up, so a
      // reading near pi counts as face I.
      {survey::kVAngleElevation, 3.0, pi / 2 - 3.0, false},
      {survey::kVAngleElevation, 0.7, pi / 2 - 0.7, false},
      {9, 1.0, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " reading " << c.reading);
    auto polar = Measurement(1.0, c.reading);
    polar->SetVAngleType(c.type);
    const Reduced r = Reduce(polar.Get());
    EXPECT_EQ(r.result, S_OK);
    // Compared as a whole, so a flag for the slope distance or rod height, which were not given,
    // would fail too.
    EXPECT_EQ(r.flags, survey::kHzAngleGiven | survey::kVAngleGiven);
    EXPECT_NEAR(r.v, c.zenith, 1e-12);
    // The Hz reading is 1.0 throughout; face II turns it by half a circle to 4.142.
    EXPECT_NEAR(r.hz, c.faceTwo ? 1.0 + pi : 1.0, 1e-12);
  }
  // A face II turn past the full circle wraps.
  auto polar = Measurement(5.0, 4.0);
  // No angle type is set, so 4.0 is taken as a zenith reading on face II: 5.0 + pi = 8.142, less a
  // full circle, is 1.858.
  EXPECT_NEAR(Reduce(polar.Get()).hz, 5.0 + pi - 2 * pi, 1e-12);
}

TEST_F(PolarValues, hz_in_gon_becomes_radians_and_counter_clockwise_circles_turn_round) {
  auto polar = Measurement(350.0, com::Variant());
  polar.As<IPolarMeasurementUnitDefEdit>()->SetHzAngleUnit(
      survey::testing::UnitOn(surveycore::kUnitRadian, "Gon", pi / 200.0).Get());
  Reduced r = Reduce(polar.Get());
  EXPECT_EQ(r.flags, survey::kHzAngleGiven);
  // 350 * pi / 200 = 5.4978. The missing vertical angle neither fails the reduction nor holds the
  // Hz back.
  EXPECT_NEAR(r.hz, 5.497787143782138, 1e-12);
  EXPECT_TRUE(std::isnan(r.v));
  polar->SetHzAngleType(survey::kHzAngleCounterClockwise);
  // The direction is turned round after the change to radians: 2 pi - 5.4978 = 0.7854, which is 50
  // gon.
  EXPECT_NEAR(Reduce(polar.Get()).hz, 2 * pi - 5.497787143782138, 1e-12);
}

TEST_F(PolarValues, a_measurement_without_values_gives_no_flags_and_nan) {
  const Reduced r = Reduce(Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas").Get());
  EXPECT_EQ(r.result, S_OK);
  EXPECT_EQ(r.flags, 0);
  EXPECT_TRUE(std::isnan(r.hz) && std::isnan(r.v) && std::isnan(r.slope) && std::isnan(r.rod));
  EXPECT_EQ(Reduce(nullptr).result, E_INVALIDARG);
  // Only VT_R8 counts as given.
  const Reduced text = Reduce(Measurement("1.0", 1.0f, int32_t{10}).Get());
  // The single precision 1.0f is passed over here just as the text and the integer are, while an
  // offset in single precision does count, as a later test shows.
  EXPECT_EQ(text.flags, 0);
}

TEST_F(PolarValues, lengths_go_into_the_working_unit) {
  auto base = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
  base.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(
      survey::testing::Utm32NorthInFeet().Get());
  // The coordinate's spatial reference sets the working unit, here feet, so this has to come
  // before the reduction.
  ASSERT_EQ(util_.SetCoordinate(base.Get()), S_OK);
  auto polar = Measurement(com::Variant(), com::Variant(), 3.048);
  polar->SetRodHeight(1.524);
  Reduced r = Reduce(polar.Get());
  EXPECT_EQ(r.flags, survey::kSlopeDistanceGiven | survey::kRodHeightGiven);
  // 3.048 / 0.3048 = 10 feet, and for the rod 1.524 / 0.3048 = 5.
  EXPECT_NEAR(r.slope, 10.0, 1e-12);
  EXPECT_NEAR(r.rod, 5.0, 1e-12);

  // A length unit that is no length fails the reduction and leaves what was not reached NaN.
  polar.As<IPolarMeasurementUnitDefEdit>()->SetRodHeightUnit(
      survey::testing::PredefinedUnit(surveycore::kUnitRadian).Get());
  r = Reduce(polar.Get());
  EXPECT_TRUE(FAILED(r.result));
  // The slope distance is converted before the rod height, so it survives the failure. Callers
  // must therefore look at the result and not judge by a value being there.
  EXPECT_NEAR(r.slope, 10.0, 1e-12);
  EXPECT_TRUE(std::isnan(r.rod));
}

TEST_F(PolarValues, offsets_move_the_target_when_the_sight_is_whole) {
  struct Case {
    const char* name;
    com::Variant v;
    com::Variant up, right, along;
    double hz, zenith, slope;
  };
  const double level = pi / 2;
  // On a level sight of 10, an offset of 10 to the right turns Hz by atan(10 / 10) = pi / 4 and
  // stretches the slope to the root of 200. An offset of -12 along leaves 10 - 12 = -2: the target
  // lies 2 behind the instrument, so Hz turns by pi. One up gives the root of 100 + 1 and a zenith
  // angle of about 1.471.
  const Case cases[] = {
      {"along, single precision", level, {}, {}, 1.0f, 1.0, level, 11.0},
      {"along, double precision", level, {}, {}, 1.0, 1.0, level, 11.0},
      {"along as text is no offset", level, {}, {}, "1.0", 1.0, level, 10.0},
      {"right", level, {}, 10.0, {}, 1.0 + pi / 4, level, std::sqrt(200.0)},
      {"back past the instrument", level, {}, {}, -12.0, 1.0 + pi, level, 2.0},
      {"up", level, 1.0, {}, {}, 1.0, std::acos(1.0 / std::sqrt(101.0)), std::sqrt(101.0)},
      // Without a vertical angle the horizontal part of the sight is unknown: nothing moves.
      {"no vertical angle", {}, 1.0, 1.0, 1.0, 1.0, std::nan(""), 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto polar = Measurement(1.0, c.v, 10.0);
    auto offsets = polar.As<IPolarMeasurementOffsets>();
    offsets->SetOffsetUp(c.up);
    offsets->SetOffsetRight(c.right);
    offsets->SetOffsetAlong(c.along);
    const Reduced r = Reduce(polar.Get());
    // Offsets that cannot be applied are no error: the reduction succeeds and gives the sight
    // without them.
    EXPECT_EQ(r.result, S_OK);
    EXPECT_NEAR(r.hz, c.hz, 1e-12);
    EXPECT_NEAR(r.slope, c.slope, 1e-12);
    // NaN is near nothing, itself included, so it needs a check of its own.
    if (std::isnan(c.zenith))
      EXPECT_TRUE(std::isnan(r.v));
    else
      EXPECT_NEAR(r.v, c.zenith, 1e-12);
  }
}

TEST_F(PolarValues, values_read_already_reduce_as_their_measurement_does) {
  auto polar = Measurement(350.0, 4.0, 10.0);
  auto gon = survey::testing::UnitOn(surveycore::kUnitRadian, "Gon", pi / 200.0);
  polar.As<IPolarMeasurementUnitDefEdit>()->SetHzAngleUnit(gon.Get());
  polar->SetHzAngleType(survey::kHzAngleCounterClockwise);
  polar.As<IPolarMeasurementOffsets>()->SetOffsetRight(0.5f);
  const Reduced direct = Reduce(polar.Get());

  PolarReadings readings;
  survey::ReadPolarValues(polar.Get(), &readings);
  survey::ReadPolarOffsets(polar.As<IPolarMeasurementOffsets>().Get(), &readings);
  // The units as the measurement gives them, the defaults it makes included.
  auto units = polar.As<IPolarMeasurementUnitDef>();
  // Owns the units until the test ends. The readings are handed plain pointers to them, so this
  // array must outlive the reduction below.
  com::ComPtr<IScalarReference> held[PolarReadings::kValueCount];
  units->HzAngleUnit(held[PolarReadings::kHzAngle].ReleaseAndGetAddressOf());
  units->VAngleUnit(held[PolarReadings::kVAngle].ReleaseAndGetAddressOf());
  units->SlopeDistanceUnit(held[PolarReadings::kSlopeDistance].ReleaseAndGetAddressOf());
  readings.hasUnits = true;
  // The rod height's unit is not fetched, since the measurement has no rod height; slots not
  // filled above are null.
  for (int i = 0; i < PolarReadings::kValueCount; ++i) readings.units[i] = held[i].Get();
  Reduced read{};
  read.result =
      util_.GetPolarValues(readings, &read.hz, &read.v, &read.slope, &read.rod, &read.flags);
  EXPECT_EQ(read.result, S_OK);
  EXPECT_EQ(read.flags, direct.flags);
  // The same operations in the same order: the same bits.
  EXPECT_EQ(read.hz, direct.hz);
  EXPECT_EQ(read.v, direct.v);
  EXPECT_EQ(read.slope, direct.slope);
  // NaN does not equal itself, so the rod heights cannot be compared like the others.
  EXPECT_TRUE(std::isnan(read.rod) && std::isnan(direct.rod));
  // Guards against an empty match: the same numbers in radians, clockwise and without an offset
  // must give another Hz, or the comparisons above would pass even if both ways ignored unit,
  // direction and offset.
  EXPECT_NE(direct.hz, Reduce(Measurement(350.0, 4.0, 10.0).Get()).hz);
}

}  // namespace
