// The resection made by ProgID as a host makes it: its station, height and orientation from
// three exact tie points, the variances it takes from its targets, and the failures of its tie
// points and of Cassini's solution.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "StationMethodTestSupport.h"
#include "survey/types/FreeStationMethod.h"
#include "survey/types/ResectionMethod.h"
#include "surveycore/Devices.h"
#include "surveycore/StdDevPolarMeasurement.h"

namespace {

using survey::testing::kTargets;
using survey::testing::ReportedError;
using survey::testing::TakeReportedError;
using survey::testing::Target;

class ResectionMethod : public survey::testing::StationMethodTest {
 public:
  // A new resection on a new station with exact tie shots to the given targets.
  void OnTargets(std::initializer_list<Target> targets) {
    method_ = Make<IResectionMethod>("ovraSurveyExt.ResectionMethod");
    ASSERT_EQ(method_->SetPointSetupContainer(Station().Get()), S_OK);
    int i = 0;
    for (const Target& t : targets) TieShot(t, ("T" + std::to_string(++i)).c_str());
  }
  void OnThreeTargets() { OnTargets({kTargets[0], kTargets[1], kTargets[2]}); }

  // Gives every target M0 and the three variances.
  void TargetVariances(double m0, double q) {
    for (const auto& target : targets_) {
      target->SetM0(m0);
      target->SetQxx(q);
      target->SetQyy(q);
      target->SetQzz(q);
    }
  }

  // The last message reported, with the resection's source and interface.
  std::string LastMessage() {
    const ReportedError reported = TakeReportedError();
    EXPECT_EQ(reported.source, "ovraSurveyExt.ResectionMethod.1");
    EXPECT_EQ(reported.iid, IResectionMethod::kIid);
    return reported.messages.empty() ? "" : reported.messages.back();
  }

  com::ComPtr<IResectionMethod> method_;
};

TEST_F(ResectionMethod, is_a_method_of_the_frame_with_helper_and_device_information) {
  OnThreeTargets();
  EXPECT_TRUE(method_.As<ISurveyHelperEx>());
  EXPECT_TRUE(method_.As<IComputationDeviceInfo>());
  VARIANT_BOOL compute = VARIANT_FALSE;
  EXPECT_EQ(method_->ComputeNewPoints(&compute), S_OK);
  EXPECT_EQ(compute, VARIANT_TRUE);
  EXPECT_EQ(method_->ComputeNewPoints(nullptr), E_POINTER);
  com::Variant stdDev;
  EXPECT_EQ(method_->OrientationStdDev(&stdDev), E_FAIL);
}

TEST_F(ResectionMethod, three_tie_points_give_the_station_its_height_and_orientation) {
  OnThreeTargets();
  TargetVariances(1.0, 1e-6);
  auto point = NewPoint(survey::testing::kNewPoint, "N1");
  ASSERT_EQ(method_->Compute(), S_OK);

  ExpectTrueStation(station_.Get());
  const auto first = ValuesOf(station_.Get());
  EXPECT_EQ(first.m0, com::Variant(1.0));
  EXPECT_TRUE(first.qxy.IsEmpty());
  EXPECT_TRUE(first.qxz.IsEmpty());
  EXPECT_TRUE(first.qyz.IsEmpty());
  com::Variant orientation;
  ASSERT_EQ(method_->Orientation(&orientation), S_OK);
  EXPECT_NEAR(orientation.dblVal, survey::testing::kOrientation, 1e-6);
  ExpectAt(point.Get(), survey::testing::kNewPoint);

  // Computed again, the same result.
  ASSERT_EQ(method_->Compute(), S_OK);
  const auto again = ValuesOf(station_.Get());
  for (auto value : {&CoordinateValues::easting, &CoordinateValues::northing,
                     &CoordinateValues::height, &CoordinateValues::qxx, &CoordinateValues::qzz})
    EXPECT_EQ(again.*value, first.*value);
  com::Variant second;
  method_->Orientation(&second);
  EXPECT_EQ(second, orientation);

  // Without new points the station is oriented only.
  OnThreeTargets();
  point = NewPoint(survey::testing::kNewPoint, "N1");
  ASSERT_EQ(method_->SetComputeNewPoints(VARIANT_FALSE), S_OK);
  ASSERT_EQ(method_->Compute(), S_OK);
  ExpectTrueStation(station_.Get());
  EXPECT_TRUE(ValuesOf(point.Get()).easting.IsEmpty());
  EXPECT_EQ(method_->Orientation(&orientation), S_OK);
}

TEST_F(ResectionMethod, the_stations_variances_come_from_its_targets) {
  OnThreeTargets();
  TargetVariances(2.0, 1e-4);
  ASSERT_EQ(method_->Compute(), S_OK);
  const auto values = ValuesOf(station_.Get());
  EXPECT_EQ(values.m0, com::Variant(1.0));
  ASSERT_EQ(values.qzz.vt, VT_R8);
  // The mean of M0^2 Qxx and M0^2 Qyy; the sum of M0^2 Qzz (exact data: no height residual).
  EXPECT_NEAR(values.qxx.dblVal, 4e-4, 1e-12);
  EXPECT_NEAR(values.qyy.dblVal, 4e-4, 1e-12);
  EXPECT_NEAR(values.qzz.dblVal, 1.2e-3, 1e-9);

  // Targets without variances leave the station's M0 and position variances empty.
  OnThreeTargets();
  ASSERT_EQ(method_->Compute(), S_OK);
  const auto bare = ValuesOf(station_.Get());
  EXPECT_TRUE(bare.m0.IsEmpty());
  EXPECT_TRUE(bare.qxx.IsEmpty());
  EXPECT_TRUE(bare.qyy.IsEmpty());
}

TEST_F(ResectionMethod, targets_without_heights_leave_height_and_its_variance_empty) {
  Target flat[3];
  for (int i = 0; i < 3; ++i) {
    flat[i] = kTargets[i];
    flat[i].height = NAN;
  }
  OnTargets({flat[0], flat[1], flat[2]});
  ASSERT_EQ(method_->Compute(), S_OK);
  ExpectTrueStation(station_.Get(), false);
  EXPECT_TRUE(ValuesOf(station_.Get()).qzz.IsEmpty());
}

// Guards a fault: the height solution read the height-difference accuracy a free station run
// earlier had left in the solver, so one input gave different heights.
TEST_F(ResectionMethod, the_height_does_not_depend_on_a_free_station_run_before) {
  struct Result {
    com::Variant height, qzz;
  };
  // Target 3's height 0.03 m off its tie shot: whether that is an outlier depends on the
  // accuracy a height difference is given.
  auto resect = [this] {
    OnThreeTargets();
    TargetVariances(1.0, 1e-6);
    targets_[2]->SetHeight(com::Variant(kTargets[2].height + 0.03));
    EXPECT_EQ(method_->Compute(), S_OK);
    const auto values = ValuesOf(station_.Get());
    return Result{values.height, values.qzz};
  };
  // A free station whose vertical angles have the given accuracy (radians).
  auto freeStation = [this](double vAngleStdDev) {
    auto method = Make<IFreeStationMethod>("ovraSurveyExt.FreeStationMethod");
    ASSERT_EQ(method->SetPointSetupContainer(Station().Get()), S_OK);
    for (int i = 0; i < 5; ++i) TieShot(kTargets[i], ("T" + std::to_string(i + 1)).c_str());
    method.As<IStdDevPolarMeasurement>()->SetStdDevVAngle(com::Variant(vAngleStdDev));
    ASSERT_EQ(method->Compute(), S_OK);
  };
  const Result first = resect();
  ASSERT_EQ(first.height.vt, VT_R8);
  for (double vAngleStdDev : {1e-7, 2e-3}) {
    SCOPED_TRACE(vAngleStdDev);
    freeStation(vAngleStdDev);
    const Result again = resect();
    EXPECT_EQ(again.height, first.height);
    EXPECT_EQ(again.qzz, first.qzz);
  }
}

TEST_F(ResectionMethod, failures_of_the_tie_points_and_of_the_solution_are_reported) {
  // Three targets on one circle through the station: Cassini's danger circle.
  const double r = 150.0;
  auto onCircle = [r](double angle) {
    // The circle's centre lies r east of the station; `angle` is taken at the centre.
    const double e = r + r * std::cos(angle), n = r * std::sin(angle);
    return Target{std::atan2(e, n), std::hypot(e, n), 100.0};
  };
  struct Case {
    const char* what;
    std::function<void(ResectionMethod&)> arrange;
    std::string message;
  };
  const std::string notThree = "There are exactly three tie points required (Cassini)";
  const Case cases[] = {
      {"two tie points",
       [](ResectionMethod& t) {
         t.OnTargets({kTargets[0], kTargets[1]});
       },
       notThree},
      {"four tie points",
       [](ResectionMethod& t) {
         t.OnTargets({kTargets[0], kTargets[1], kTargets[2], kTargets[3]});
       },
       notThree},
      {"a tie shot without Hz",
       [](ResectionMethod& t) {
         t.OnThreeTargets();
         t.TieShotTo(t.targets_[1], kTargets[1])->SetHzAngle(com::Variant());
       },
       "No Hz angle defined to target point T2"},
      {"the danger circle",
       [&](ResectionMethod& t) {
         t.OnTargets({onCircle(0.5), onCircle(2.0), onCircle(4.0)});
       },
       "To few observations to compute the resection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange(*this);
    EXPECT_EQ(method_->Compute(), E_FAIL);
    EXPECT_EQ(LastMessage(), c.message);
    com::Variant orientation;
    EXPECT_EQ(method_->Orientation(&orientation), E_FAIL);
  }
}

}  // namespace
