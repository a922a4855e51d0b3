// The free station made by ProgID as a host makes it: its station, height and orientation from
// exact tie shots, the outlier report, the second solution of two tie points, the failures of
// its tie points and solutions, the ten tie points it reads and its pass with corrections.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "StationMethodTestSupport.h"
#include "TestCorrection.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/FreeStationMethod.h"
#include "surveycore/Devices.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"

namespace {

using survey::testing::kTargets;
using survey::testing::ReportedError;
using survey::testing::TakeReportedError;
using survey::testing::Target;

// Compute answers this code when tie points are too few, carry too few observations or have no
// readable coordinates. A solution that breaks down after those checks gives E_FAIL instead.
constexpr HRESULT kMissingInput = static_cast<HRESULT>(0x80040400u);

// Holds one free station per test in method_. A test that computes a second time makes a new
// object first, so the tie shots of the earlier run do not count again.
class FreeStationMethod : public survey::testing::StationMethodTest {
 public:
  // ASSERT_EQ can only stand in a function that returns void, and it leaves this helper, not the
  // test that called it. A setup that was refused therefore shows up again as later failures in
  // the test.
  void OnStation() { ASSERT_EQ(method_->SetPointSetupContainer(Station().Get()), S_OK); }

  // Names the shots T1 to T5 in the order of kTargets; the outlier test relies on this scheme when
  // it expects T3 for index 2.
  void OnFiveTargets() {
    OnStation();
    for (int i = 0; i < 5; ++i) TieShot(kTargets[i], ("T" + std::to_string(i + 1)).c_str());
  }

  // The last message reported, with the free station's source and interface.
  std::string LastMessage() {
    // Called straight after the Compute under test, so that the report read here belongs to that
    // call. The source and interface checks run on each use.
    const ReportedError reported = TakeReportedError();
    EXPECT_EQ(reported.source, "ovraSurveyExt.FreeStationMethod.1");
    EXPECT_EQ(reported.iid, IFreeStationMethod::kIid);
    // An empty list gives an empty text, because back() on an empty vector is undefined; the
    // caller's comparison then fails with a readable difference.
    return reported.messages.empty() ? "" : reported.messages.back();
  }

  com::ComPtr<IFreeStationMethod> method_ =
      Make<IFreeStationMethod>("ovraSurveyExt.FreeStationMethod");
};

TEST_F(FreeStationMethod, answers_its_interfaces_through_one_pointer_and_no_helper) {
  // Querying for the base interface has to give the very pointer that a cast gives, so callers may
  // use either one for the same object.
  EXPECT_EQ(method_.As<IComputationMethod>().Get(),
            static_cast<IComputationMethod*>(method_.Get()));
  EXPECT_FALSE(method_.As<ISurveyHelperEx>());
  EXPECT_FALSE(method_.As<IComputationDeviceInfo>());
  EXPECT_TRUE(method_.As<IStdDevInstrumentSetup>());
  EXPECT_TRUE(method_.As<IStdDevPolarMeasurement>());
  VARIANT_BOOL compute = VARIANT_FALSE;
  // New points are computed by default; only SetComputeNewPoints(VARIANT_FALSE) turns that off in
  // these tests.
  EXPECT_EQ(method_->ComputeNewPoints(&compute), S_OK);
  EXPECT_EQ(compute, VARIANT_TRUE);
  EXPECT_EQ(method_->ComputeNewPoints(nullptr), E_POINTER);
  // Nothing has been computed yet, so there is no second solution and no standard deviation to
  // hand out. The null orientation argument gives E_POINTER even in this state, so arguments are
  // checked before the missing solution is.
  com::ComPtr<ISurveyCoordinate> second;
  com::Variant orientation, stdDev;
  EXPECT_EQ(method_->SecondSolution(second.ReleaseAndGetAddressOf(), &orientation, &stdDev),
            E_FAIL);
  EXPECT_EQ(method_->SecondSolution(second.ReleaseAndGetAddressOf(), nullptr, &stdDev), E_POINTER);
  EXPECT_EQ(method_->OrientationStdDev(&stdDev), E_FAIL);
}

TEST_F(FreeStationMethod, five_tie_points_give_the_station_its_height_and_orientation) {
  OnFiveTargets();
  // The new point is registered before Compute, which fills in its coordinates from the solved
  // station in the same call.
  auto point = NewPoint(survey::testing::kNewPoint, "N1");
  ASSERT_EQ(method_->Compute(), S_OK);

  ExpectTrueStation(station_.Get());
  const auto values = ValuesOf(station_.Get());
  // m0 is exactly 1.0 although the residuals of exact shots are close to zero.
  EXPECT_EQ(values.m0, com::Variant(1.0));
  for (const com::Variant* q : {&values.qxx, &values.qyy, &values.qzz}) {
    ASSERT_EQ(q->vt, VT_R8);
    EXPECT_NEAR(q->dblVal, 0.0, 1e-8);  // exact observations leave no doubt
  }
  // The covariances stay empty and are not written as zero, so a reader must test for an empty
  // value before using them.
  EXPECT_TRUE(values.qxy.IsEmpty());
  EXPECT_TRUE(values.qxz.IsEmpty());
  EXPECT_TRUE(values.qyz.IsEmpty());
  com::Variant orientation, stdDev;
  ASSERT_EQ(method_->Orientation(&orientation), S_OK);
  EXPECT_NEAR(orientation.dblVal, survey::testing::kOrientation, 1e-6);
  ASSERT_EQ(method_->OrientationStdDev(&stdDev), S_OK);
  EXPECT_NEAR(stdDev.dblVal, 0.0, 1e-6);
  ExpectAt(point.Get(), survey::testing::kNewPoint);
  com::ComPtr<ISurveyCoordinate> second;
  // Five tie points leave one place for the station, so a second solution is refused even after a
  // successful Compute.
  EXPECT_EQ(method_->SecondSolution(second.ReleaseAndGetAddressOf(), &orientation, &stdDev),
            E_FAIL);

  // Without new points the station is computed all the same.
  method_ = Make<IFreeStationMethod>("ovraSurveyExt.FreeStationMethod");
  // The new object knows nothing of the first one's setup or shots, so both are given again.
  OnFiveTargets();
  point = NewPoint(survey::testing::kNewPoint, "N1");
  ASSERT_EQ(method_->SetComputeNewPoints(VARIANT_FALSE), S_OK);
  ASSERT_EQ(method_->Compute(), S_OK);
  ExpectTrueStation(station_.Get());
  // An empty easting shows that the point was left untouched, while the station above was still
  // solved.
  EXPECT_TRUE(ValuesOf(point.Get()).easting.IsEmpty());
}

TEST_F(FreeStationMethod, a_gross_direction_error_is_reported_and_the_results_stay_readable) {
  OnStation();
  for (int i = 0; i < 5; ++i) {
    auto shot = TieShot(kTargets[i], ("T" + std::to_string(i + 1)).c_str());
    // The third shot, T3, is turned by 0.05 rad, which is 5 m sideways at a distance of 100 m. The
    // other four shots stay exact.
    if (i == 2) shot->SetHzAngle(survey::testing::ReadingOf(kTargets[i]).hz + 0.05);
  }
  auto point = NewPoint(survey::testing::kNewPoint, "N1");
  // The outlier code takes the place of S_OK but does not withdraw the results: orientation,
  // station and new point are all read below. A caller that treats every code but S_OK as "no
  // result" would lose them.
  EXPECT_EQ(method_->Compute(), survey::kOutlierDetected);
  EXPECT_EQ(LastMessage(), "Horizontal angle to target point T3 detected as an outlier.");
  com::Variant orientation;
  EXPECT_EQ(method_->Orientation(&orientation), S_OK);
  // Only the presence of a number is checked here and below, not its value.
  EXPECT_EQ(orientation.vt, VT_R8);
  const auto values = ValuesOf(station_.Get());
  EXPECT_EQ(values.easting.vt, VT_R8);
  EXPECT_EQ(ValuesOf(point.Get()).easting.vt, VT_R8);  // the new points were computed
}

// Worked through: A is 100 m away, B 60 m, and the angle between them is 0.4 rad, which makes the
// baseline about 50.5 m. With the 100 m and the angle held, the law of cosines allows two
// distances to B, 60 m and about 124.2 m, and so two stations.
TEST_F(FreeStationMethod, two_tie_points_with_one_distance_may_stand_in_two_places) {
  // The distance to A is longer than the baseline and the angle at the station acute: the
  // station may stand on either side of the circle through A and B.
  const Target a{0.5, 100.0, 104.0}, b{0.9, 60.0, 98.0};
  OnStation();
  TieShot(a, "A");
  auto toB = TieShot(b, "B");
  // B keeps nothing but its direction. Two directions and one distance just fix easting, northing
  // and orientation, with no further observation to choose between the two places.
  toB->SetVAngle(com::Variant());
  toB->SetSlopeDistance(com::Variant());
  ASSERT_EQ(method_->Compute(), S_OK);

  com::ComPtr<ISurveyCoordinate> second;
  com::Variant orientation, stdDev;
  ASSERT_EQ(method_->SecondSolution(second.ReleaseAndGetAddressOf(), &orientation, &stdDev), S_OK);
  ASSERT_EQ(orientation.vt, VT_R8);
  // Both places see A at the measured distance and A and B under the measured angle, and one
  // of them is the true station.
  const double measuredAngle = b.azimuth - a.azimuth;
  // Either place may be the true one, so the test does not depend on which of them is stored in
  // the station and which is returned as second.
  bool trueStationFound = false;
  for (ISurveyCoordinate* place : {station_.Get(), second.Get()}) {
    const auto v = ValuesOf(place);
    ASSERT_EQ(v.easting.vt, VT_R8);
    const double e = v.easting.dblVal, n = v.northing.dblVal;
    EXPECT_NEAR(std::hypot(a.Easting() - e, a.Northing() - n), a.distance, 1e-4);
    double angle = std::atan2(b.Easting() - e, b.Northing() - n) -
                   std::atan2(a.Easting() - e, a.Northing() - n);
    // Each atan2 lies between -pi and pi, so their difference can be a full turn off; remainder
    // brings it back to the range in which 0.4 is expected.
    angle = std::remainder(angle, 2 * std::numbers::pi);
    EXPECT_NEAR(angle, measuredAngle, 1e-6);
    trueStationFound |= std::hypot(e - survey::testing::kStationEasting,
                                   n - survey::testing::kStationNorthing) < 1e-4;
  }
  EXPECT_TRUE(trueStationFound);
  // The second orientation turns A's reading onto A's azimuth from the second place.
  const auto v = ValuesOf(second.Get());
  const double azimuth =
      std::atan2(a.Easting() - v.easting.dblVal, a.Northing() - v.northing.dblVal);
  // Orientation plus reading should equal the azimuth, but the two sides may differ by whole
  // turns. Reducing the difference and comparing it with zero accepts that.
  EXPECT_NEAR(std::remainder(orientation.dblVal + survey::testing::ReadingOf(a).hz - azimuth,
                             2 * std::numbers::pi),
              0.0, 1e-6);
}

TEST_F(FreeStationMethod, failures_of_the_tie_points_and_the_solution_are_reported) {
  struct Case {
    const char* what;
    // The fixture is passed in as an argument, so the lambdas need no capture and can still reach
    // its helpers and targets_.
    std::function<void(FreeStationMethod&)> arrange;
    HRESULT result;
    std::string message;
  };
  const Case cases[] = {
      {"one tie point", [](FreeStationMethod& t) { t.TieShot(kTargets[0], "T1"); }, kMissingInput,
       "Less than two tie shot points defined."},
      {"two tie points without distances",
       [](FreeStationMethod& t) {
         // Without distances only two directions are left for the position, too few for the three
         // unknowns easting, northing and orientation. The zenith angles add nothing to the
         // horizontal position.
         for (int i = 0; i < 2; ++i) {
           auto shot = t.TieShot(kTargets[i], "T");
           shot->SetSlopeDistance(com::Variant());
         }
       },
       kMissingInput, "To few observations to compute the free station."},
      {"two objects with equal coordinates",
       [](FreeStationMethod& t) {
         // Three shots pass the count check, but the first and third share one position. The case
         // therefore gets as far as the solution and ends with E_FAIL, not kMissingInput.
         t.TieShot(kTargets[0], "T1");
         t.TieShot(kTargets[1], "T2");
         t.TieShot(kTargets[0], "T1 again");
       },
       E_FAIL,
       "Could not compute a solution. There are either not enough observations or big errors "
       "in the observations."},
      {"a target that cannot be read",
       [](FreeStationMethod& t) {
         t.TieShot(kTargets[0], "T1");
         t.TieShot(kTargets[1], "T2");
         // The last target added is T2's. Its easting stays a number and only the northing becomes
         // unreadable; the message must name this point and not complain about the number of tie
         // points.
         t.targets_.back()->SetNorthing("north");  // half a position cannot be read
       },
       kMissingInput, "No coordinates provided for tie point T2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each case keeps the shots of earlier cases from raising the number of tie
    // points.
    method_ = Make<IFreeStationMethod>("ovraSurveyExt.FreeStationMethod");
    OnStation();
    c.arrange(*this);
    EXPECT_EQ(method_->Compute(), c.result);
    EXPECT_EQ(LastMessage(), c.message);
    com::Variant orientation;
    // After a failed Compute the orientation is refused, in contrast to the outlier case, where it
    // stays readable.
    EXPECT_EQ(method_->Orientation(&orientation), E_FAIL);
  }
}

TEST_F(FreeStationMethod, targets_without_heights_leave_height_and_its_variance_empty) {
  OnStation();
  for (int i = 0; i < 5; ++i) {
    Target flat = kTargets[i];
    // NaN stands for a target without a height; position and readings are kept, so easting,
    // northing and orientation can still be solved.
    flat.height = NAN;
    TieShot(flat, "T");
  }
  ASSERT_EQ(method_->Compute(), S_OK);
  // The false leaves the height out of the comparison, since there is none to compare.
  ExpectTrueStation(station_.Get(), false);
  const auto values = ValuesOf(station_.Get());
  EXPECT_TRUE(values.qzz.IsEmpty());
  EXPECT_EQ(values.qxx.vt, VT_R8);
}

TEST_F(FreeStationMethod, an_eleventh_tie_point_is_not_read) {
  OnStation();
  // The ten shots that count run from azimuth 0.1 to 5.5, from 70 m to 178 m and from height 95 to
  // 104, so they surround the station well.
  for (int i = 0; i < 10; ++i) TieShot({0.1 + 0.6 * i, 70.0 + 12.0 * i, 95.0 + i}, "T");
  // Its distance is 5 m too long: read, it would be rejected.
  auto gross = TieShot({0.35, 140.0, 101.0}, "T11");
  gross->SetSlopeDistance(survey::testing::ReadingOf({0.35, 140.0, 101.0}).s + 5.0);
  // S_OK instead of kOutlierDetected is the proof that the eleventh shot was left out.
  EXPECT_EQ(method_->Compute(), S_OK);
  ExpectTrueStation(station_.Get());
}

TEST_F(FreeStationMethod, a_correction_container_makes_the_solution_again_with_corrections) {
  OnFiveTargets();
  // Every zenith angle is corrected by c: the grid measurements' height differences change,
  // and with them the station's height, only if the second pass runs.
  constexpr double c = 2e-5;
  auto correction = survey::testing::NewCorrection(survey::kMeteorologicalCorrection);
  // The correction reports success and gives c for each value asked of it; the read counter
  // checked below shows that Compute did ask.
  correction->v.result = S_OK;
  correction->v.value = c;
  auto container = Make<ICorrectionContainer>("ovraSurveyExt.CorrectionContnr");
  ASSERT_EQ(
      container->Add(survey::kMeteorologicalCorrection, survey::testing::AsCorrection(correction)),
      S_OK);
  ASSERT_EQ(method_->SetCorrectionContainer(container.Get()), S_OK);
  ASSERT_EQ(method_->Compute(), S_OK);
  EXPECT_GT(correction->v.reads, 0);

  // Each target gives its own station height: target height less the height difference, which is
  // cos(v + c) * s plus instrument height less rod height. The expected height is the plain mean
  // of the five, without weights.
  double expected = 0.0;
  for (const Target& t : kTargets) {
    const auto reading = survey::testing::ReadingOf(t);
    expected += t.height - (std::cos(reading.v + c) * reading.s +
                            survey::testing::kInstrumentHeight - survey::testing::kRodHeight);
  }
  // The divisor has to match the number of entries in kTargets.
  expected /= 5;
  // Guards the test itself. The shift is about c times the horizontal distance, 2 mm at 100 m, and
  // must stay far above the 1e-6 tolerance below, or a run without corrections would pass as well.
  ASSERT_GT(std::fabs(expected - survey::testing::kStationHeight), 1e-3);
  const auto values = ValuesOf(station_.Get());
  ASSERT_EQ(values.height.vt, VT_R8);
  EXPECT_NEAR(values.height.dblVal, expected, 1e-6);
}

}  // namespace
