// What the free station and the resection do alike, made by ProgID as a host makes them: their
// names and missing results, the failures of their input, the averaging of directions either
// side of zero, tie shots without rod height, and the failures of their final tacheometry.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "StationMethodTestSupport.h"
#include "com/ClassRegistry.h"
#include "survey/types/FreeStationMethod.h"
#include "survey/types/PolarMeasurementResults.h"
#include "survey/types/ResectionMethod.h"

namespace {

using survey::testing::kTargets;
using survey::testing::ReportedError;
using survey::testing::TakeReportedError;
using survey::testing::Target;

// One row for each method under test. The two answer absent input with different codes, 0x80040400
// for the free station and E_FAIL for the resection. Orientation is reached through each method's
// own interface, so the row carries a function that knows which one to ask for.
struct Method {
  const char* progId;
  CLSID clsid;
  IID iid;
  const char* name;
  HRESULT missingInput;  // what a missing point setup, instrument or container answers
  std::function<HRESULT(IUnknown*, com::Variant*)> orientation;
};

// Named in failures by its ProgID.
void PrintTo(const Method& method, std::ostream* out) {
  *out << method.progId;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so the ProgID with
// its dot cannot serve here.
std::string PrintName(const ::testing::TestParamInfo<Method>& info) {
  return info.param.iid == IFreeStationMethod::kIid ? "FreeStation" : "Resection";
}

// Asks the method for its own interface and hands `value` on untouched, so that a null pointer
// reaches the method itself and its E_POINTER can be tested.
template <class I>
HRESULT OrientationOf(IUnknown* method, com::Variant* value) {
  com::ComPtr<I> own;
  method->QueryInterface(I::kIid, own.ReleaseAndGetVoidAddress());
  return own->Orientation(value);
}

const Method kMethods[] = {
    {"ovraSurveyExt.FreeStationMethod", CLSID_FreeStationMethod, IFreeStationMethod::kIid,
     "Calcora FreeStation Method", static_cast<HRESULT>(0x80040400u),
     OrientationOf<IFreeStationMethod>},
    {"ovraSurveyExt.ResectionMethod", CLSID_ResectionMethod, IResectionMethod::kIid,
     "Calcora Resection Method", E_FAIL, OrientationOf<IResectionMethod>},
};

class StationMethods : public survey::testing::StationMethodTest,
                       public ::testing::WithParamInterface<Method> {
 protected:
  com::ComPtr<IComputationMethod> NewMethod() {
    return Make<IComputationMethod>(GetParam().progId);
  }

  // A new method on a new station with exact tie shots to the first three targets.
  com::ComPtr<IComputationMethod> OnThreeTargets() {
    // Station() has to come before the tie shots, because it creates the measurements_ they are
    // inserted into. The shots arrive after the method was given the container, so Compute must
    // work from the container's contents at that moment.
    auto method = NewMethod();
    method->SetPointSetupContainer(Station().Get());
    for (int i = 0; i < 3; ++i) TieShot(kTargets[i], ("T" + std::to_string(i + 1)).c_str());
    return method;
  }

  com::Variant StationValue(HRESULT (ISurveyCoordinate::*get)(com::Variant*)) {
    com::Variant value;
    (station_.Get()->*get)(&value);
    return value;
  }

  // Taking the error information also clears it, so a later call in the same test cannot pass on
  // the message of an earlier failure. The entries run from oldest to newest, which is why the
  // last one is compared. The source is the versioned ProgID although the method was made by the
  // plain one.
  void ExpectReported(HRESULT hr, const std::string& lastMessage) {
    EXPECT_EQ(hr, GetParam().missingInput);
    const ReportedError reported = TakeReportedError();
    ASSERT_FALSE(reported.messages.empty());
    EXPECT_EQ(reported.messages.back(), lastMessage);
    EXPECT_EQ(reported.source, std::string(GetParam().progId) + ".1");
    EXPECT_EQ(reported.iid, GetParam().iid);
  }
};

TEST_P(StationMethods, is_made_by_progid_and_clsid_and_has_no_results_until_computed) {
  com::ComPtr<IComputationMethod> byClsid, byVersion;
  ASSERT_EQ(com::CreateObject(GetParam().clsid, &byClsid), S_OK);
  ASSERT_EQ(com::CreateObject((std::string(GetParam().progId) + ".1").c_str(), &byVersion), S_OK);
  com::Bstr name;
  EXPECT_EQ(byClsid->Name(&name), S_OK);
  EXPECT_EQ(name, GetParam().name);
  VARIANT_BOOL valid = VARIANT_FALSE;
  EXPECT_EQ(byVersion->IsValid(&valid), S_OK);
  EXPECT_EQ(valid, VARIANT_TRUE);
  com::Variant orientation;
  EXPECT_EQ(GetParam().orientation(byClsid.Get(), &orientation), E_FAIL);
  EXPECT_EQ(GetParam().orientation(byClsid.Get(), nullptr), E_POINTER);
  // A failed Compute must leave the method as it was, without an orientation, which the next line
  // checks.
  EXPECT_EQ(byClsid->Compute(), E_FAIL);  // no point setup container
  EXPECT_EQ(GetParam().orientation(byClsid.Get(), &orientation), E_FAIL);
}

TEST_P(StationMethods, missing_input_is_reported_with_the_methods_code) {
  auto method = NewMethod();
  method->SetPointSetupContainer(
      Make<IPointSetupContainer>("ovraSurveyExt.PntSetupContainer").Get());
  ExpectReported(method->Compute(), "No point setup defined.");

  // A named station without instrument, then one that the method had to make.
  auto setups = Station();
  // The fresh point setup keeps the station named FS1 but has neither instrument nor measurement
  // container, so the instrument is the first thing found absent.
  pointSetup_ = Make<IPointSetup>("ovraSurveyExt.PointSetup");
  pointSetup_->SetSetupCoordinate(station_.Get(), 0);
  setups->Clear();
  setups->Insert(-1, pointSetup_.Get());
  method->SetPointSetupContainer(setups.Get());
  ExpectReported(method->Compute(), "No instrument setup defined on point FS1.");
  setups->Clear();
  // This setup has no setup coordinate either, so there is no point name to report and the message
  // carries its substitute.
  setups->Insert(-1, Make<IPointSetup>("ovraSurveyExt.PointSetup").Get());
  ExpectReported(method->Compute(), "No instrument setup defined on point * UNKNOWN *.");

  // With an instrument added to the named setup the check gets one step further and stops at the
  // measurement container, which was never set on it.
  pointSetup_->SetInstrumentSetup(Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup").Get(), 1);
  setups->Clear();
  setups->Insert(-1, pointSetup_.Get());
  ExpectReported(method->Compute(), "No measurements defined.");
}

TEST_P(StationMethods, readings_either_side_of_zero_average_to_zero) {
  // A target whose true direction on the circle is 0, read once at 0 and, on other stations,
  // several times just either side of it. Their plain mean would be pi, which Cassini's lines do
  // not see, or 4 pi / 3, which they do.
  constexpr double kTurn = 2 * std::numbers::pi;
  const std::vector<double> readingSets[] = {
      {0.0}, {0.0001, kTurn - 0.0001}, {0.0002, kTurn - 0.0001, kTurn - 0.0001}};
  // The azimuth equals the circle's orientation, so the reading is 0.3 - 0.3 = 0. The deviations
  // in each set cancel, as in 0.0002 - 0.0001 - 0.0001 = 0, so a correct average is 0 for all
  // three sets.
  const Target north{survey::testing::kOrientation, 130.0, 103.0};
  std::vector<double> eastings;
  for (const auto& readings : readingSets) {
    SCOPED_TRACE(readings.size());
    auto method = NewMethod();
    method->SetPointSetupContainer(Station().Get());
    TieShot(kTargets[1], "T2");
    TieShot(north, "N")->SetHzAngle(readings[0]);
    // The repeated shots must come before T4 is made, while targets_.back() is still the target N.
    for (size_t i = 1; i < readings.size(); ++i)
      TieShotTo(targets_.back(), north)->SetHzAngle(readings[i]);
    TieShot(kTargets[3], "T4");
    ASSERT_EQ(method->Compute(), S_OK);
    ExpectTrueStation(station_.Get());
    eastings.push_back(StationValue(&ISurveyCoordinate::Easting).dblVal);
  }
  // The stations are compared with each other far more tightly than with the true position, 1e-9
  // against 1e-4, so a slightly shifted average would show.
  for (double easting : eastings) EXPECT_NEAR(easting, eastings[0], 1e-9);
}

TEST_P(StationMethods, a_tie_shot_without_distance_and_rod_height_adds_no_height_difference) {
  double heights[2] = {};
  for (bool added : {false, true}) {
    SCOPED_TRACE(added);
    auto method = OnThreeTargets();
    if (added) {
      // The extra shot repeats T2's exact direction, so it leaves the averaged direction
      // unchanged, and without distance and rod height it must not alter the station height
      // either.
      auto level = TieShotTo(targets_[1], kTargets[1]);
      level->SetSlopeDistance(com::Variant());
      level->SetRodHeight(com::Variant());
    }
    // GoogleTest evaluates the streamed text only when the assertion fails, so the error
    // information is not taken on success.
    ASSERT_EQ(method->Compute(), S_OK) << ::testing::PrintToString(TakeReportedError().messages);
    const com::Variant height = StationValue(&ISurveyCoordinate::Height);
    ASSERT_EQ(height.vt, VT_R8);
    heights[added] = height.dblVal;
  }
  EXPECT_NEAR(heights[0], survey::testing::kStationHeight, 1e-4);
  EXPECT_NEAR(heights[1], heights[0], 1e-9);
}

TEST_P(StationMethods, a_new_point_without_slope_distance_fails_under_the_methods_interface) {
  auto method = OnThreeTargets();
  auto point = NewPoint(survey::testing::kNewPoint, "N1");
  com::ComPtr<IUnknown> measurement;
  // The three tie shots hold indices 0 to 2, so the new point's measurement is at index 3.
  measurements_->Measurement(3, measurement.ReleaseAndGetAddressOf(), nullptr);
  measurement.As<IPolarMeasurement>()->SetSlopeDistance(com::Variant());
  // Both methods answer with this code here, whatever their code for absent input, so
  // ExpectReported cannot be used.
  EXPECT_EQ(method->Compute(), static_cast<HRESULT>(0x80040400u));
  const ReportedError reported = TakeReportedError();
  ASSERT_FALSE(reported.messages.empty());
  EXPECT_EQ(reported.messages.back(), "Incomplete measurement to target point: N1");
  EXPECT_EQ(reported.iid, GetParam().iid);
  // The failure comes after the tie shots were complete, yet no orientation may be left readable
  // from the half-finished computation.
  com::Variant orientation;
  EXPECT_EQ(GetParam().orientation(method.Get(), &orientation), E_FAIL);
}

// Creation of the result object is made to fail with E_OUTOFMEMORY. The method must answer
// E_UNEXPECTED and must not invent an error entry of its own.
TEST_P(StationMethods, a_tacheometry_failing_without_error_information_is_passed_on) {
  auto method = OnThreeTargets();
  com::testing::FailCreation(CLSID_PolarMeasurementResults, E_OUTOFMEMORY);
  EXPECT_EQ(method->Compute(), E_UNEXPECTED);
  EXPECT_TRUE(TakeReportedError().messages.empty());
}

// Runs each test above once per row of kMethods, under names ending in FreeStation or Resection.
INSTANTIATE_TEST_SUITE_P(Both, StationMethods, ::testing::ValuesIn(kMethods), PrintName);

}  // namespace
