// The grid-to-polar half of the coordinate conversion: directions, zenith angles and distances
// from two grid coordinates, the measurement objects it fills, and the corrections it takes off.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ConversionTestSupport.h"
#include "survey/types/GridMeasurement.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"

namespace {

using survey::testing::kE0;
using survey::testing::kN0;
using survey::testing::kNoValue;
using survey::testing::Real;

using std::numbers::pi;

// The values one request wrote, with its result code. NaN marks a value that was left empty, so a
// test can tell it from a true zero.
struct Observed {
  HRESULT result;
  double hz, v, slope, rod;
};

class GridToPolar : public survey::testing::ConversionTest {
 protected:
  // Replaces both ends of the line: the setup at the base point, the target dE east and dN north
  // of it. A height left at kNoValue is absent, which keeps the zenith angle from being computed.
  void Line(double dE, double dN, double setupH = kNoValue, double targetH = kNoValue) {
    ASSERT_EQ(gridToPolar_->SetSetupCoordinate(Coordinate(kE0, kN0, setupH).Get()), S_OK);
    ASSERT_EQ(gridToPolar_->SetTargetCoordinate(Coordinate(kE0 + dE, kN0 + dN, targetH).Get()),
              S_OK);
  }

  // What GetPolarMeasurement writes into a new measurement (NaN where it writes nothing).
  Observed Observe(const com::Variant& rodHeight = {}) {
    // The rod height must be in the measurement before the request, because it is an input to the
    // sight as well as a value read back afterwards.
    auto measurement = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
    measurement->SetRodHeight(rodHeight);
    // The request runs while o is being initialised; the zeros are only placeholders and are all
    // overwritten below.
    Observed o{gridToPolar_->GetPolarMeasurement(measurement.Get()), 0, 0, 0, 0};
    com::Variant value;
    measurement->HzAngle(&value);
    o.hz = Real(value);
    measurement->VAngle(&value);
    o.v = Real(value);
    measurement->SlopeDistance(&value);
    o.slope = Real(value);
    measurement->RodHeight(&value);
    o.rod = Real(value);
    return o;
  }
};

TEST_F(GridToPolar, directions_count_clockwise_from_grid_north) {
  struct Case {
    double dE, dN, hz;
  };
  // The expected Hz is atan2(dE, dN) brought into the range from 0 to a full turn. For dE -10 and
  // dN 0 that is -pi/2 + 2 pi = 3 pi/2.
  const Case cases[] = {
      {10.0, 0.0, pi / 2}, {-10.0, 0.0, 3 * pi / 2}, {0.0, 10.0, 0.0},
      {0.0, -10.0, pi},    {5.0, 5.0, pi / 4},       {-5.0, 5.0, 7 * pi / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dE " << c.dE << " dN " << c.dN);
    Line(c.dE, c.dN);
    const Observed o = Observe();
    EXPECT_EQ(o.result, S_OK);
    EXPECT_NEAR(o.hz, c.hz, 1e-12);
    double azimuth = 0.0, distance = 0.0;
    // No orientation is set here, so the azimuth equals the Hz reading.
    EXPECT_EQ(gridToPolar_->Azimuth(&azimuth), S_OK);
    EXPECT_NEAR(azimuth, c.hz, 1e-12);
    EXPECT_EQ(gridToPolar_->HorizontalDistance(&distance), S_OK);
    EXPECT_NEAR(distance, std::hypot(c.dE, c.dN), 1e-9);
  }
}

TEST_F(GridToPolar, coincident_points_give_hz_zero_and_a_vertical_sight) {
  struct Case {
    double targetH, zenith;
  };
  // Setup height 100, no instrument or rod height: the sight goes straight up, down or nowhere.
  const Case cases[] = {{105.0, 0.0}, {95.0, pi}, {100.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetH);
    Line(0.0, 0.0, 100.0, c.targetH);
    const Observed o = Observe();
    EXPECT_EQ(o.result, S_OK);
    // Compared exactly, since a point without a horizontal offset must give precisely zero and not
    // a rounding remainder.
    EXPECT_EQ(o.hz, 0.0);
    EXPECT_EQ(o.v, c.zenith);
    EXPECT_NEAR(o.slope, std::fabs(c.targetH - 100.0), 1e-9);
  }
}

TEST_F(GridToPolar, a_large_orientation_wraps_hz_and_azimuth_answers_a_turn_above_the_bearing) {
  Line(10.0, 0.0);
  ASSERT_EQ(gridToPolar_->SetOrientation(3.0), S_OK);
  // The bearing less the orientation is 1.571 - 3 = -1.429, which a full turn lifts to 4.854.
  EXPECT_NEAR(Observe().hz, pi / 2 - 3.0 + 2 * pi, 1e-12);
  double azimuth = 0.0;
  EXPECT_EQ(gridToPolar_->Azimuth(&azimuth), S_OK);
  // This equals the wrapped reading plus the orientation, 4.854 + 3 = 7.854, and is not reduced
  // again. Callers who need a value within one turn must reduce it themselves.
  EXPECT_NEAR(azimuth, pi / 2 + 2 * pi, 1e-12);
  // An orientation of many turns ends in one turn too.
  ASSERT_EQ(gridToPolar_->SetOrientation(-1000.0 * pi), S_OK);
  // -1000 pi is exactly 500 turns, so the plain bearing comes back. The wider tolerance leaves
  // room for rounding at numbers of that size.
  EXPECT_NEAR(Observe().hz, pi / 2, 1e-9);
}

TEST_F(GridToPolar, a_full_sight_runs_from_the_tilting_axis_to_the_reflector) {
  // 30 east, 40 north, ground points 2 apart in height; instrument 1.6 and rod 1.2 high, so the
  // sight climbs 1.6 from axis to reflector.
  Line(30.0, 40.0, 100.0, 102.0);
  // The axis lies at 100 + 1.6 = 101.6 and the reflector at 102 + 1.2 = 103.2, which gives the
  // climb of 1.6.
  auto instrument = Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup");
  instrument->SetInstrumentHeight("1.6");  // a text that is a number counts
  ASSERT_EQ(gridToPolar_->SetInstrumentSetup(instrument.Get()), S_OK);
  ASSERT_EQ(gridToPolar_->SetOrientation(0.5), S_OK);
  const Observed o = Observe(1.2);
  EXPECT_EQ(o.result, S_OK);
  EXPECT_NEAR(o.hz, std::atan2(30.0, 40.0) - 0.5, 1e-12);
  // The horizontal distance is hypot(30, 40) = 50. The zenith angle is then about 1.539, just
  // under a right angle, and the slope distance about 50.026.
  EXPECT_NEAR(o.v, std::atan2(50.0, 1.6), 1e-12);
  EXPECT_NEAR(o.slope, std::hypot(50.0, 1.6), 1e-9);
  EXPECT_EQ(o.rod, 1.2);

  auto grid = Make<IGridMeasurement>("ovraSurveyExt.GridMeas");
  grid->SetRodHeight(1.2);
  // Rod height and date are set beforehand to show below that filling in the differences leaves
  // both alone.
  grid->SetDate(com::Variant::Date(45000.25));
  ASSERT_EQ(gridToPolar_->GetGridMeasurement(grid.Get()), S_OK);
  com::Variant value;
  // Differences on the instrument's circle: the bearing less the orientation.
  grid->DeltaEasting(&value);
  // Hz is 0.6435 - 0.5 = 0.1435, so the easting difference is about 7.15 and not 30, and the
  // northing difference about 49.49 and not 40. The length of 50 is unchanged.
  EXPECT_NEAR(Real(value), 50.0 * std::sin(o.hz), 1e-9);
  grid->DeltaNorthing(&value);
  EXPECT_NEAR(Real(value), 50.0 * std::cos(o.hz), 1e-9);
  grid->DeltaHeight(&value);
  EXPECT_NEAR(Real(value), 2.0, 1e-9);  // between the ground points
  grid->RodHeight(&value);
  EXPECT_EQ(value, com::Variant(1.2));
  grid->Date(&value);
  EXPECT_EQ(value, com::Variant::Date(45000.25));
}

TEST_F(GridToPolar, without_heights_the_horizontal_distance_is_written_as_slope_distance) {
  Line(3.0, 4.0, 100.0);  // the target has no height
  auto measurement = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
  // A text is put in as a marker: any computed angle, and also a clearing of the value, would
  // replace it.
  measurement->SetVAngle("kept");
  ASSERT_EQ(gridToPolar_->GetPolarMeasurement(measurement.Get()), S_OK);
  com::Variant value;
  measurement->SlopeDistance(&value);
  EXPECT_NEAR(Real(value), 5.0, 1e-12);
  measurement->VAngle(&value);
  EXPECT_EQ(value, com::Variant("kept"));  // not computed: left as it was
  measurement->RodHeight(&value);
  EXPECT_TRUE(value.IsEmpty());

  auto grid = Make<IGridMeasurement>("ovraSurveyExt.GridMeas");
  // The grid measurement behaves differently from the polar one: a height difference that cannot
  // be computed is emptied, so the old 9.0 does not survive as if it belonged to this line.
  grid->SetDeltaHeight(9.0);
  ASSERT_EQ(gridToPolar_->GetGridMeasurement(grid.Get()), S_OK);
  grid->DeltaHeight(&value);
  EXPECT_TRUE(value.IsEmpty());
}

TEST_F(GridToPolar, heights_without_positions_give_nothing_to_observe) {
  ASSERT_EQ(gridToPolar_->SetSetupCoordinate(Coordinate(kNoValue, kNoValue, 100.0).Get()), S_OK);
  ASSERT_EQ(gridToPolar_->SetTargetCoordinate(Coordinate(kNoValue, kNoValue, 110.0).Get()), S_OK);
  // The outputs start at 1.0 so that the zeros checked below prove they are written even when the
  // request fails.
  double azimuth = 1.0, distance = 1.0;
  EXPECT_EQ(gridToPolar_->Azimuth(&azimuth), E_FAIL);
  EXPECT_EQ(azimuth, 0.0);
  EXPECT_EQ(gridToPolar_->HorizontalDistance(&distance), E_FAIL);
  EXPECT_EQ(distance, 0.0);
  const Observed o = Observe();
  // The polar request still succeeds although it writes none of the three values, so S_OK alone
  // does not promise an angle or a distance.
  EXPECT_EQ(o.result, S_OK);
  EXPECT_TRUE(std::isnan(o.hz) && std::isnan(o.v) && std::isnan(o.slope));

  auto grid = Make<IGridMeasurement>("ovraSurveyExt.GridMeas");
  // Old differences must be emptied here too, or they would pass for results.
  grid->SetDeltaEasting(1.0);
  grid->SetDeltaNorthing(1.0);
  ASSERT_EQ(gridToPolar_->GetGridMeasurement(grid.Get()), S_OK);
  com::Variant e, n;
  grid->DeltaEasting(&e);
  grid->DeltaNorthing(&n);
  EXPECT_TRUE(e.IsEmpty() && n.IsEmpty());
}

TEST_F(GridToPolar, a_nan_height_counts_as_zero) {
  Line(10.0, 0.0, kNoValue, 10.0);
  auto setup = Coordinate(kE0, kN0, kNoValue);
  // NaN is a number in the variant, unlike an absent height, so the height counts as given and is
  // taken as 0. With the target at 10 and 10 m away, the sight rises at pi/4 and is about 14.14
  // long.
  setup->SetHeight(std::numeric_limits<double>::quiet_NaN());
  ASSERT_EQ(gridToPolar_->SetSetupCoordinate(setup.Get()), S_OK);
  const Observed o = Observe();
  EXPECT_NEAR(o.v, pi / 4, 1e-12);
  EXPECT_NEAR(o.slope, std::hypot(10.0, 10.0), 1e-9);
}

TEST_F(GridToPolar, corrections_of_the_container_are_taken_off_each_value) {
  Line(30.0, 40.0, 100.0, 110.0);
  // Taken before any container is set, as the uncorrected reference for all comparisons below.
  const Observed plain = Observe(1.5);
  // An empty container changes nothing.
  conversion_->SetCorrectionContainer(
      Make<ICorrectionContainer>("ovraSurveyExt.CorrectionContnr").Get());
  const Observed empty = Observe(1.5);
  EXPECT_EQ(empty.hz, plain.hz);
  EXPECT_EQ(empty.v, plain.v);
  EXPECT_EQ(empty.slope, plain.slope);

  auto correction = CorrectionOnConversion();
  // Four different amounts, so that a correction applied to the wrong value changes the result
  // noticeably.
  correction->hz = {S_OK, 0.001};
  correction->v = {S_OK, 0.002};
  correction->slope = {S_OK, 0.03};
  correction->horizontal = {S_OK, 0.04};
  auto measurement = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
  measurement->SetRodHeight(1.5);
  measurement->SetDate(com::Variant::Date(45000.0));
  ASSERT_EQ(gridToPolar_->GetPolarMeasurement(measurement.Get()), S_OK);
  com::Variant value;
  measurement->HzAngle(&value);
  EXPECT_NEAR(Real(value), plain.hz - 0.001, 1e-12);
  measurement->VAngle(&value);
  EXPECT_NEAR(Real(value), plain.v - 0.002, 1e-12);
  measurement->SlopeDistance(&value);
  EXPECT_NEAR(Real(value), plain.slope - 0.03, 1e-9);
  // The correction saw the line and the measurement's date.
  com::ComPtr<ISurveyCoordinate> setup, target;
  gridToPolar_->SetupCoordinate(setup.ReleaseAndGetAddressOf());
  gridToPolar_->TargetCoordinate(target.ReleaseAndGetAddressOf());
  EXPECT_EQ(correction->from.Get(), setup.Get());
  EXPECT_EQ(correction->to.Get(), target.Get());
  EXPECT_EQ(correction->date, com::Variant::Date(45000.0));

  auto grid = Make<IGridMeasurement>("ovraSurveyExt.GridMeas");
  ASSERT_EQ(gridToPolar_->GetGridMeasurement(grid.Get()), S_OK);
  grid->DeltaEasting(&value);
  // The differences use the corrected Hz and the corrected horizontal distance, not the slope
  // correction: 0.5992 * 49.96 is about 29.936 in place of 30.
  EXPECT_NEAR(Real(value), std::sin(plain.hz - 0.001) * (50.0 - 0.04), 1e-9);
  // Azimuth and HorizontalDistance stay grid values.
  double azimuth = 0.0, distance = 0.0;
  gridToPolar_->Azimuth(&azimuth);
  gridToPolar_->HorizontalDistance(&distance);
  // The plain Hz can stand for the azimuth because no orientation is set in this test.
  EXPECT_NEAR(azimuth, plain.hz, 1e-12);
  EXPECT_NEAR(distance, 50.0, 1e-9);

  // A correction that fails takes nothing off, and every request asks again.
  correction->hz = {E_FAIL, 0.5};
  // The 0.5 that comes with the failure would be plain to see if the result code were ignored.
  EXPECT_NEAR(Observe(1.5).hz, plain.hz, 1e-12);
}

TEST_F(GridToPolar, a_corrected_angle_is_reduced_only_at_a_full_turn_or_more) {
  Line(0.0, 10.0);  // Hz 0
  auto correction = CorrectionOnConversion();
  correction->hz = {S_OK, 0.25};
  // The correction is subtracted from an Hz of 0, and -0.25 is not lifted by a turn. A corrected
  // reading can therefore lie below zero.
  EXPECT_NEAR(Observe().hz, -0.25, 1e-12);  // a negative value stays
  correction->hz = {S_OK, -2 * pi - 0.25};
  // 0 - (-2 pi - 0.25) is a quarter radian more than a full turn, so one turn is taken off.
  EXPECT_NEAR(Observe().hz, 0.25, 1e-12);
}

TEST_F(GridToPolar, requests_need_both_coordinates_and_refuse_null_arguments) {
  double out = 0.0;
  EXPECT_EQ(gridToPolar_->Azimuth(&out), E_FAIL);
  EXPECT_EQ(gridToPolar_->SetSetupCoordinate(Coordinate(kE0, kN0).Get()), S_OK);
  // Only the setup is known at this point; one end of the line is not enough.
  EXPECT_EQ(gridToPolar_->HorizontalDistance(&out), E_FAIL);
  // The target is still missing here, yet the null output gives E_POINTER, so arguments are
  // checked before coordinates. The measurement requests below refuse null in the same way, with
  // E_INVALIDARG.
  EXPECT_EQ(gridToPolar_->Azimuth(nullptr), E_POINTER);
  EXPECT_EQ(gridToPolar_->HorizontalDistance(nullptr), E_POINTER);
  EXPECT_EQ(gridToPolar_->GetGridMeasurement(nullptr), E_INVALIDARG);
  EXPECT_EQ(gridToPolar_->GetPolarMeasurement(nullptr), E_INVALIDARG);
  EXPECT_EQ(gridToPolar_->SetTargetCoordinate(nullptr), E_INVALIDARG);
  EXPECT_EQ(gridToPolar_->SetSetupCoordinate(nullptr), E_INVALIDARG);
  EXPECT_EQ(gridToPolar_->SetInstrumentSetup(nullptr), E_INVALIDARG);

  // A target without a spatial reference cannot be brought into the working frame.
  EXPECT_EQ(
      gridToPolar_->SetTargetCoordinate(Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord").Get()),
      S_OK);
  // The setter accepted the coordinate; the missing reference only shows once a request tries to
  // use it.
  EXPECT_EQ(gridToPolar_->Azimuth(&out), E_FAIL);
}

TEST_F(GridToPolar, every_request_reads_the_coordinates_afresh) {
  Line(10.0, 0.0);
  // The test keeps its own pointer to the target so that it can move the point later without
  // handing it over again.
  auto target = Coordinate(kE0, kN0 + 10.0);
  ASSERT_EQ(gridToPolar_->SetTargetCoordinate(target.Get()), S_OK);
  CorrectionOnConversion();  // a container does not make grid to polar keep results
  EXPECT_NEAR(Observe().hz, 0.0, 1e-12);
  // The point moves from due north to due east, and the next request must follow from Hz 0 to pi/2
  // with no setter called in between.
  target->SetEasting(kE0 + 10.0);
  target->SetNorthing(kN0);
  EXPECT_NEAR(Observe().hz, pi / 2, 1e-12);
}

}  // namespace
