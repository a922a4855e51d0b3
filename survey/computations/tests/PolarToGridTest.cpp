// The polar-to-grid half of the coordinate conversion: the target of an observation, the grid
// measurement, the corrections it adds, the propagation of standard deviations and when it
// computes again.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "ConversionTestSupport.h"
#include "com/ClassRegistry.h"
#include "survey/types/GridMeasurement.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/StdDevPolarMeasurement.h"

namespace polar_to_grid_test {

using survey::testing::kE0;
using survey::testing::kN0;
using survey::testing::kNoValue;
using survey::testing::Real;

using std::numbers::pi;

// The result code of a request together with the coordinates found in the target afterwards.
struct Target {
  HRESULT result;
  double e, n, h;
};

// The usual path of a test is Measurement, Observe, then Compute or GridValue. Both kinds of
// request go to the same polarToGrid_, so what was put before stays in force for the later ones.
class PolarToGrid : public survey::testing::ConversionTest {
 protected:
  com::ComPtr<IPolarMeasurement> Measurement(double hz, double v, double slope,
                                             double rod = kNoValue) {
    auto measurement = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
    // A NaN becomes an empty variant, which is how a test leaves a reading out; the rod height is
    // left out unless it is given.
    auto value = [](double x) { return std::isnan(x) ? com::Variant() : com::Variant(x); };
    measurement->SetHzAngle(value(hz));
    measurement->SetVAngle(value(v));
    measurement->SetSlopeDistance(value(slope));
    measurement->SetRodHeight(value(rod));
    return measurement;
  }

  // Puts a new setup coordinate and then the measurement. A failing ASSERT leaves this helper but
  // not the test that called it.
  void Observe(const com::ComPtr<IPolarMeasurement>& measurement, double setupH = 100.0) {
    ASSERT_EQ(polarToGrid_->SetSetupCoordinate(Coordinate(kE0, kN0, setupH).Get()), S_OK);
    ASSERT_EQ(polarToGrid_->SetPolarMeasurement(measurement.Get()), S_OK);
  }

  // Passing a coordinate lets a test fill it beforehand and see what the request overwrites or
  // empties. The values are read back even when the request failed, so the result has to be
  // checked as well.
  Target Compute(ISurveyCoordinate* into = nullptr) {
    com::ComPtr<ISurveyCoordinate> made;
    if (!into) made = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    ISurveyCoordinate* target = into ? into : made.Get();
    Target t{polarToGrid_->GetTargetCoordinate(target), 0, 0, 0};
    com::Variant value;
    target->Easting(&value);
    t.e = Real(value);
    target->Northing(&value);
    t.n = Real(value);
    target->Height(&value);
    t.h = Real(value);
    return t;
  }

  com::Variant GridValue(HRESULT (IGridMeasurement::*get)(com::Variant*)) {
    auto grid = Make<IGridMeasurement>("ovraSurveyExt.GridMeas");
    // The 9.0 is a mark: if DeltaHeight comes back empty, the request must have cleared it and not
    // merely skipped it.
    grid->SetDeltaHeight(9.0);
    EXPECT_EQ(polarToGrid_->GetGridMeasurement(grid.Get()), S_OK);
    com::Variant value;
    ((*grid).*get)(&value);
    return value;
  }
};

TEST_F(PolarToGrid, a_level_sight_with_the_circle_turned_a_quarter_lands_east) {
  // Azimuth is 0 + pi/2, due east. The zenith angle pi/2 has sine 1 and cosine 0, so all 100 m go
  // into the distance and none into the height. Instrument and rod height are both 1.5 and cancel:
  // 100 + 1.5 + 0 - 1.5 = 100.
  Observe(Measurement(0.0, pi / 2, 100.0, 1.5));
  auto instrument = Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup");
  instrument->SetInstrumentHeight(1.5);
  ASSERT_EQ(polarToGrid_->SetInstrumentSetup(instrument.Get()), S_OK);
  ASSERT_EQ(polarToGrid_->SetOrientation(pi / 2), S_OK);
  const Target t = Compute();
  EXPECT_EQ(t.result, S_OK);
  EXPECT_NEAR(t.e, kE0 + 100.0, 1e-9);
  EXPECT_NEAR(t.n, kN0, 1e-9);
  EXPECT_NEAR(t.h, 100.0, 1e-9);
  EXPECT_NEAR(Real(GridValue(&IGridMeasurement::DeltaEasting)), 100.0, 1e-9);
  EXPECT_NEAR(Real(GridValue(&IGridMeasurement::DeltaNorthing)), 0.0, 1e-9);
  EXPECT_NEAR(Real(GridValue(&IGridMeasurement::DeltaHeight)), 0.0, 1e-9);
  EXPECT_EQ(GridValue(&IGridMeasurement::RodHeight), com::Variant(1.5));
  double azimuth = 0.0, distance = 0.0;
  EXPECT_EQ(polarToGrid_->Azimuth(&azimuth), S_OK);
  EXPECT_NEAR(azimuth, pi / 2, 1e-12);
  EXPECT_EQ(polarToGrid_->HorizontalDistance(&distance), S_OK);
  EXPECT_NEAR(distance, 100.0, 1e-9);
}

TEST_F(PolarToGrid, a_face_two_reading_gives_the_same_target) {
  Observe(Measurement(0.7, 1.4, 80.0, 1.3));
  const Target faceOne = Compute();
  // Turning the circle by pi flips the signs of its sine and cosine, and 2 pi - 1.4 flips the sign
  // of the sine of the zenith angle. The two flips cancel in the position, and the cosine used for
  // the height is unchanged.
  Observe(Measurement(0.7 + pi, 2 * pi - 1.4, 80.0, 1.3));
  const Target faceTwo = Compute();
  EXPECT_EQ(faceTwo.result, S_OK);
  EXPECT_NEAR(faceTwo.e, faceOne.e, 1e-9);
  EXPECT_NEAR(faceTwo.n, faceOne.n, 1e-9);
  EXPECT_NEAR(faceTwo.h, faceOne.h, 1e-9);
  EXPECT_NEAR(faceOne.e, kE0 + std::sin(0.7) * std::sin(1.4) * 80.0, 1e-9);
  // No instrument height was put, and it counts as zero: 100 + 13.597 - 1.3 is about 112.297.
  EXPECT_NEAR(faceOne.h, 100.0 + std::cos(1.4) * 80.0 - 1.3, 1e-9);
}

TEST_F(PolarToGrid, without_a_zenith_angle_nothing_can_be_computed) {
  Observe(Measurement(0.3, kNoValue, 50.0, 1.0));
  EXPECT_EQ(Compute().result, E_FAIL);
  // Starts at 1 so that the 0 written by the failing request can be seen.
  double out = 1.0;
  EXPECT_EQ(polarToGrid_->Azimuth(&out), E_FAIL);
  EXPECT_EQ(out, 0.0);
  EXPECT_EQ(polarToGrid_->HorizontalDistance(&out), E_FAIL);
}

TEST_F(PolarToGrid, a_setup_without_height_gives_the_position_alone) {
  Observe(Measurement(0.0, pi / 2, 10.0, 1.0), kNoValue);
  // The target already has a height of 3. It must come back empty, or a caller would take the old
  // height for a computed one.
  auto target = Coordinate(1.0, 2.0, 3.0);
  const Target t = Compute(target.Get());
  EXPECT_EQ(t.result, S_OK);
  EXPECT_NEAR(t.n, kN0 + 10.0, 1e-9);
  com::Variant height;
  target->Height(&height);
  EXPECT_TRUE(height.IsEmpty());
}

// Without a rod height the target height cannot be had; it goes back empty rather than as a NaN
// that would count as a number.
TEST_F(PolarToGrid, without_a_rod_height_height_and_height_difference_stay_empty) {
  Observe(Measurement(0.0, 1.5, 10.0));
  auto target = Coordinate(1.0, 2.0, 3.0);
  const Target t = Compute(target.Get());
  EXPECT_EQ(t.result, S_OK);
  EXPECT_NEAR(t.n, kN0 + std::sin(1.5) * 10.0, 1e-9);
  com::Variant height;
  target->Height(&height);
  EXPECT_TRUE(height.IsEmpty());
  EXPECT_TRUE(GridValue(&IGridMeasurement::DeltaHeight).IsEmpty());
  EXPECT_TRUE(GridValue(&IGridMeasurement::RodHeight).IsEmpty());
  // The missing rod height affects the heights alone; the differences in position are still given.
  EXPECT_FALSE(GridValue(&IGridMeasurement::DeltaEasting).IsEmpty());

  // With neither position nor a height to give, the request fails.
  Observe(Measurement(kNoValue, 1.5, 10.0));
  EXPECT_EQ(Compute().result, E_FAIL);
}

TEST_F(PolarToGrid, corrections_of_the_container_are_added_along_the_provisional_line) {
  Observe(Measurement(0.4, 1.3, 60.0, 1.1));
  // Computed before any correction exists. These coordinates are the provisional target that the
  // corrections should later be asked for.
  const Target plain = Compute();
  auto correction = CorrectionOnConversion();
  // Each entry is the result code of the correction followed by its value. The four values differ,
  // so one used in place of another would change the target.
  correction->hz = {S_OK, 0.001};
  correction->v = {S_OK, 0.002};
  correction->slope = {S_OK, 0.03};
  correction->horizontal = {S_OK, 0.04};
  com::ComPtr<IPolarMeasurement> measurement;
  polarToGrid_->PolarMeasurement(measurement.ReleaseAndGetAddressOf());
  measurement->SetDate(com::Variant::Date(45100.0));
  // The date was changed inside an object already held, which does not count as a put once a
  // container is there. Putting the measurement again makes sure the new date is used.
  polarToGrid_->SetPolarMeasurement(measurement.Get());

  const Target t = Compute();
  ASSERT_EQ(t.result, S_OK);
  // Position: corrected Hz, horizontal distance from the uncorrected sight plus its correction.
  const double hd = std::sin(1.3) * 60.0 + 0.04;
  EXPECT_NEAR(t.e, kE0 + std::sin(0.401) * hd, 1e-9);
  EXPECT_NEAR(t.n, kN0 + std::cos(0.401) * hd, 1e-9);
  // Height: corrected zenith angle and slope distance.
  EXPECT_NEAR(t.h, 100.0 + std::cos(1.302) * 60.03 - 1.1, 1e-9);
  double azimuth = 0.0, distance = 0.0;
  polarToGrid_->Azimuth(&azimuth);
  polarToGrid_->HorizontalDistance(&distance);
  EXPECT_NEAR(azimuth, 0.401, 1e-12);
  EXPECT_NEAR(distance, hd, 1e-9);

  // The corrections were asked along the uncorrected line, with the measurement's date.
  com::ComPtr<ISurveyCoordinate> setup;
  polarToGrid_->SetupCoordinate(setup.ReleaseAndGetAddressOf());
  // The very setup object is handed to the correction, not a copy with equal values.
  EXPECT_EQ(correction->from.Get(), setup.Get());
  // Stops the test here if no correction was asked, since the next lines use the pointer.
  ASSERT_TRUE(correction->to);
  com::Variant value;
  correction->to->Easting(&value);
  EXPECT_NEAR(Real(value), plain.e, 1e-9);
  correction->to->Height(&value);
  EXPECT_NEAR(Real(value), plain.h, 1e-9);
  EXPECT_EQ(correction->date, com::Variant::Date(45100.0));
}

TEST_F(PolarToGrid, with_a_container_results_are_kept_until_a_put) {
  Observe(Measurement(0.4, 1.3, 60.0, 1.1));
  auto correction = CorrectionOnConversion();
  correction->hz = {S_OK, 0.001};
  ASSERT_EQ(Compute().result, S_OK);
  com::ComPtr<IPolarMeasurement> measurement;
  polarToGrid_->PolarMeasurement(measurement.ReleaseAndGetAddressOf());
  measurement->SetSlopeDistance(70.0);  // a change inside a held object is not a put
  const Target kept = Compute();
  // One read after two requests: the second was answered from the kept result, so the slope
  // distance is still 60 and not 70.
  EXPECT_EQ(correction->hz.reads, 1);
  EXPECT_NEAR(kept.e, kE0 + std::sin(0.401) * std::sin(1.3) * 60.0, 1e-9);

  // The orientation does not change the azimuth, which stays 0.401 before and after. It is the put
  // itself that drops the kept result, not a changed value.
  ASSERT_EQ(polarToGrid_->SetOrientation(0.0), S_OK);
  const Target recomputed = Compute();
  EXPECT_EQ(correction->hz.reads, 2);
  EXPECT_NEAR(recomputed.e, kE0 + std::sin(0.401) * std::sin(1.3) * 70.0, 1e-9);

  // A new container is a put too.
  auto another = CorrectionOnConversion();
  Compute();
  EXPECT_EQ(another->hz.reads, 1);
}

TEST_F(PolarToGrid, without_a_container_every_request_computes_again) {
  Observe(Measurement(0.0, pi / 2, 60.0, 1.1));
  // A first result has to exist, or the test could not tell computing again from computing for the
  // first time.
  Compute();
  com::ComPtr<IPolarMeasurement> measurement;
  polarToGrid_->PolarMeasurement(measurement.ReleaseAndGetAddressOf());
  measurement->SetSlopeDistance(70.0);
  EXPECT_NEAR(Compute().n, kN0 + 70.0, 1e-9);
}

TEST_F(PolarToGrid, requests_need_a_setup_and_a_measurement_and_refuse_null_arguments) {
  EXPECT_EQ(Compute().result, E_FAIL);
  // With a setup but no measurement, a request still fails.
  ASSERT_EQ(polarToGrid_->SetSetupCoordinate(Coordinate(kE0, kN0).Get()), S_OK);
  double out = 0.0;
  EXPECT_EQ(polarToGrid_->Azimuth(&out), E_FAIL);
  EXPECT_EQ(polarToGrid_->Azimuth(nullptr), E_POINTER);
  EXPECT_EQ(polarToGrid_->HorizontalDistance(nullptr), E_POINTER);
  EXPECT_EQ(polarToGrid_->GetTargetCoordinate(nullptr), E_INVALIDARG);
  EXPECT_EQ(polarToGrid_->GetGridMeasurement(nullptr), E_INVALIDARG);
  EXPECT_EQ(polarToGrid_->SetPolarMeasurement(nullptr), E_INVALIDARG);

  // The provisional target is a survey coordinate made for the request.
  Observe(Measurement(0.0, pi / 2, 10.0, 1.0));
  // Made before the creation of survey coordinates is set to fail, as the test needs one itself.
  // The request then reports E_UNEXPECTED and not the E_OUTOFMEMORY of the failed creation.
  auto target = Coordinate(0.0, 0.0);
  com::testing::FailCreation(CLSID_SurveyCoordinate, E_OUTOFMEMORY);
  EXPECT_EQ(polarToGrid_->GetTargetCoordinate(target.Get()), E_UNEXPECTED);
}

// Propagation: the test's own plane formulas, differentiated numerically, against the cofactors
// written. Variances: setup M0^2 Q, sigma^2 of Hz, V, s and the orientation.
struct Line {
  double hz, v, s, orientation;
};

// (Northing, Easting, Height) of the target relative to the setup.
std::array<double, 3> PlaneTarget(const Line& l) {
  // The orientation turns the circle reading into an azimuth counted from north. Northing comes
  // first because Qxx belongs to it, and Qyy to Easting.
  const double a = l.hz + l.orientation;
  return {std::cos(a) * std::sin(l.v) * l.s, std::sin(a) * std::sin(l.v) * l.s,
          std::cos(l.v) * l.s};
}

// The propagated variances of (Northing, Easting, Height) from the observation variances.
std::array<double, 3> NumericalVariances(const Line& l, const std::array<double, 4>& variances) {
  std::array<double, 3> out{};
  for (int p = 0; p < 4; ++p) {
    // Central differences: the error shrinks with the square of the step, so a small step on both
    // sides gives a derivative good enough for the tolerances used below.
    const double step = 1e-6;
    Line up = l, down = l;
    // The order of these pointers must match that of the variances: Hz, V, s, orientation.
    double* param[] = {&up.hz, &up.v, &up.s, &up.orientation};
    double* paramDown[] = {&down.hz, &down.v, &down.s, &down.orientation};
    *param[p] += step;
    *paramDown[p] -= step;
    const auto fu = PlaneTarget(up), fd = PlaneTarget(down);
    for (int i = 0; i < 3; ++i) {
      const double d = (fu[i] - fd[i]) / (2 * step);
      // Each observation adds its squared derivative times its variance. There are no mixed terms,
      // so the observations are taken as uncorrelated.
      out[i] += d * d * variances[p];
    }
  }
  return out;
}

TEST_F(PolarToGrid, propagated_cofactors_agree_with_a_numerical_jacobian) {
  ASSERT_EQ(conversion_->SetComputeStdDev(VARIANT_TRUE), S_OK);
  // The fixed seed gives the same twenty cases on every run. The zenith angles from 0.6 to 2.5
  // stay well away from 0 and pi, where the line would be vertical and the position would hardly
  // depend on Hz.
  std::mt19937 random(20261213);
  std::uniform_real_distribution<double> hz(0.0, 2 * pi), v(0.6, 2.5), s(5.0, 800.0),
      sigma(1e-5, 1e-3), q(0.0, 0.01), m0(0.5, 2.0);
  for (int i = 0; i < 20; ++i) {
    // Braces evaluate from left to right, which fixes which draw goes to which field. The last
    // one, the orientation, takes its range from the Hz angles.
    const Line l{hz(random), v(random), s(random), hz(random)};
    const double sHz = sigma(random), sV = sigma(random), sD = sigma(random) * 10,
                 sO = sigma(random);
    const double qxx = q(random), qyy = q(random), qzz = q(random), setupM0 = m0(random);
    SCOPED_TRACE(i);

    auto setup = Coordinate(kE0, kN0, 100.0);
    // The setup's cofactors count times M0 squared. An M0 of 2 with a Qxx of 0.01 adds 0.04 to the
    // Northing variance.
    setup->SetM0(setupM0);
    setup->SetQxx(qxx);
    setup->SetQyy(qyy);
    setup->SetQzz(qzz);
    ASSERT_EQ(polarToGrid_->SetSetupCoordinate(setup.Get()), S_OK);
    auto measurement = Measurement(l.hz, l.v, l.s, 1.0);
    // Sigma Hz on the measurement, the others from the object's own.
    measurement.As<IStdDevPolarMeasurement>()->SetStdDevHzAngle(sHz);
    auto own = conversion_.As<IStdDevPolarMeasurement>();
    own->SetStdDevHzAngle(1.0);  // the measurement's value wins
    own->SetStdDevVAngle(sV);
    own->SetStdDevDistance(sD);
    ASSERT_EQ(polarToGrid_->SetPolarMeasurement(measurement.Get()), S_OK);
    ASSERT_EQ(polarToGrid_->SetOrientation(l.orientation), S_OK);
    ASSERT_EQ(polarToGrid_->SetOrientationStdDev(sO), S_OK);

    auto target = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    // Set beforehand so that the empty Qxy at the end proves it was cleared; a stale covariance
    // would not fit the new cofactors.
    target->SetQxy(0.5);
    ASSERT_EQ(polarToGrid_->GetTargetCoordinate(target.Get()), S_OK);
    const auto expected = NumericalVariances(l, {sHz * sHz, sV * sV, sD * sD, sO * sO});
    com::Variant value;
    target->Qxx(&value);
    // The relative part of the tolerance allows for the numerical derivative, whose error grows
    // with the variance; the absolute part covers variances near zero.
    EXPECT_NEAR(Real(value), setupM0 * setupM0 * qxx + expected[0], 1e-9 + 1e-6 * expected[0]);
    target->Qyy(&value);
    EXPECT_NEAR(Real(value), setupM0 * setupM0 * qyy + expected[1], 1e-9 + 1e-6 * expected[1]);
    target->Qzz(&value);
    EXPECT_NEAR(Real(value), setupM0 * setupM0 * qzz + expected[2], 1e-9 + 1e-6 * expected[2]);
    target->M0(&value);
    // The setup's M0 is already multiplied into the cofactors, so they are variances as they stand
    // and go with an M0 of 1.
    EXPECT_EQ(value, com::Variant(1.0));
    target->Qxy(&value);
    EXPECT_TRUE(value.IsEmpty());
  }
}

TEST_F(PolarToGrid, missing_standard_deviations_limit_what_is_propagated) {
  ASSERT_EQ(conversion_->SetComputeStdDev(VARIANT_TRUE), S_OK);
  auto setup = Coordinate(kE0, kN0, 100.0);
  setup->SetM0(1.0);
  // Zero is a known cofactor and not a missing one. With the setup adding nothing, the expected
  // variances come from the observations alone.
  setup->SetQxx(0.0);
  setup->SetQyy(0.0);
  setup->SetQzz(0.0);
  ASSERT_EQ(polarToGrid_->SetSetupCoordinate(setup.Get()), S_OK);
  ASSERT_EQ(polarToGrid_->SetPolarMeasurement(Measurement(0.3, 1.2, 50.0, 1.0).Get()), S_OK);
  auto own = conversion_.As<IStdDevPolarMeasurement>();
  own->SetStdDevVAngle(1e-4);
  own->SetStdDevDistance(2e-3);

  struct Read {
    com::Variant m0, qxx, qyy, qzz;
  };
  auto compute = [&] {
    auto target = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    // Marks that tell the three outcomes apart: a cofactor that was computed, one that was emptied
    // and one that was left alone.
    target->SetQxx(7.0);
    target->SetQyy(8.0);
    target->SetQzz(9.0);
    EXPECT_EQ(polarToGrid_->GetTargetCoordinate(target.Get()), S_OK);
    Read r;
    target->M0(&r.m0);
    target->Qxx(&r.qxx);
    target->Qyy(&r.qyy);
    target->Qzz(&r.qzz);
    return r;
  };

  // No sigma Hz anywhere: the height alone; the position's cofactors keep what they were.
  Read r = compute();
  EXPECT_EQ(r.m0, com::Variant(1.0));
  EXPECT_EQ(r.qxx, com::Variant(7.0));
  EXPECT_EQ(r.qyy, com::Variant(8.0));
  // The height depends on the zenith angle and the distance but not on Hz, so it can be propagated
  // here. The parts are about 5.25e-7 from the distance and 2.17e-5 from the angle, together
  // 2.22e-5.
  EXPECT_NEAR(Real(r.qzz),
              std::pow(std::cos(1.2) * 2e-3, 2) + std::pow(50.0 * std::sin(1.2) * 1e-4, 2), 1e-15);

  // A setup without M0 empties M0 and the three cofactors.
  setup->SetM0(com::Variant());
  r = compute();
  EXPECT_TRUE(r.m0.IsEmpty() && r.qxx.IsEmpty() && r.qyy.IsEmpty() && r.qzz.IsEmpty());

  // ComputeStdDev off leaves the cofactors alone.
  conversion_->SetComputeStdDev(VARIANT_FALSE);
  // The setup still has no M0, the case that emptied the cofactors just before. With the
  // computation off, Qzz keeps its 9.0, so the switch is what decides.
  r = compute();
  EXPECT_EQ(r.qzz, com::Variant(9.0));
  EXPECT_TRUE(r.m0.IsEmpty());
}

}  // namespace polar_to_grid_test
