// The adjustment method made by ProgID as a host makes it: its interfaces, its own values, the
// statistics it reads from the engine's record, the failures of the engine's entry points and
// the early failures that report nothing, and a network the engine adjusts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdjustmentTestSupport.h"
#include "SpatialReferences.h"
#include "com/ErrorInfo.h"
#include "com/FailureInjection.h"
#include "geometry/Codes.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/RejectedCoordinate.h"
#include "survey/types/TacheometryMethod.h"
#include "surveycore/Devices.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/Services.h"

namespace {

using survey::testing::AdjustmentTest;
namespace engine = adjustengine::testing;

// Adds two readers to the common fixture: one for the error text a failed run leaves on the
// thread, one for the statistics interface of the method under test.
class AdjustmentMethod : public AdjustmentTest {
 protected:
  // The text and source of the thread's error information, "" when none.
  static std::pair<std::string, std::string> TakeError() {
    // GetErrorInfo hands the object over and clears it from the thread. A second call without a
    // new error finds none, so a test takes the text once per run and keeps it.
    com::ComPtr<IErrorInfo> info;
    // With no error set the answer is S_FALSE, which is a success code; a test with FAILED would
    // let it through.
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK || !info) return {};
    com::Bstr description, source;
    info->GetDescription(&description);
    info->GetSource(&source);
    return {description.str(), source.str()};
  }

  // Asks the same object for its other interface, so results and their loss can be followed while
  // method_ is changed.
  com::ComPtr<IAdjustmentStatistics> Statistics() { return method_.As<IAdjustmentStatistics>(); }
};

// The method must come up by either ProgID or by its CLSID, answer exactly the interfaces a host
// relies on here, and refuse those of related survey types.
TEST_F(AdjustmentMethod, is_made_by_both_progids_and_by_clsid_with_the_interfaces_of_its_map) {
  for (const char* progId : {"ovraSurveyExt.AdjustmentMethod", "ovraSurveyExt.AdjustmentMethod.1"})
    EXPECT_TRUE(Make<IAdjustmentMethod>(progId));
  com::ComPtr<IComputationMethod> method;
  ASSERT_EQ(com::CreateObject(CLSID_AdjustmentMethod, &method), S_OK);
  com::Bstr name;
  EXPECT_EQ(method->Name(&name), S_OK);
  EXPECT_EQ(name, "Calcora Adjustment Method");

  // Listed once and used twice: for the interface queries and for the error-information check
  // further down.
  const std::vector<IID> answered = {IAdjustmentMethod::kIid,       IComputationMethod::kIid,
                                     IAdjustmentStatistics::kIid,   IStdDevInstrumentSetup::kIid,
                                     IStdDevPolarMeasurement::kIid, ISupportErrorInfo::kIid,
                                     ISurveyHelperEx::kIid,         IComputationDeviceInfo::kIid};
  for (const IID& iid : answered) {
    com::ComPtr<IUnknown> as;
    EXPECT_EQ(method->QueryInterface(iid, as.ReleaseAndGetVoidAddress()), S_OK);
  }
  for (const IID& iid :
       {ITacheometryMethod::kIid, IRejectedCoordinate::kIid, ISurveyCoordinate::kIid}) {
    com::ComPtr<IUnknown> as;
    EXPECT_EQ(method->QueryInterface(iid, as.ReleaseAndGetVoidAddress()), E_NOINTERFACE);
  }
  auto errors = method.As<ISupportErrorInfo>();
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IAdjustmentMethod::kIid), S_OK);
  // Rich error information is promised for IAdjustmentMethod alone. S_FALSE is the negative answer
  // and a success code, hence the comparison with the exact value.
  for (const IID& iid : answered)
    if (iid != IAdjustmentMethod::kIid) {
      EXPECT_EQ(errors->InterfaceSupportsErrorInfo(iid), S_FALSE);
    }
}

// Covers the starting values, the refusal of bad input and the conversion of accepted input.
TEST_F(AdjustmentMethod, dimension_and_test_values_keep_what_they_accept) {
  int32_t dimension = -1;
  EXPECT_EQ(method_->Dimension(&dimension), S_OK);
  // The starting dimension 0 is a value that SetDimension itself refuses, so a host has to choose
  // one before it can compute.
  EXPECT_EQ(dimension, 0);
  EXPECT_EQ(method_->Dimension(nullptr), E_POINTER);
  EXPECT_EQ(method_->SetDimension(2), S_OK);
  EXPECT_EQ(method_->SetDimension(0), E_INVALIDARG);
  method_->Dimension(&dimension);
  // The refused 0 left the earlier 2 in place.
  EXPECT_EQ(dimension, 2);

  com::Variant first, second;
  EXPECT_EQ(method_->FirstTestValue(&first), S_OK);
  EXPECT_EQ(method_->SecondTestValue(&second), S_OK);
  EXPECT_EQ(first.vt, VT_R8);
  EXPECT_EQ(first.dblVal, 0.05);
  EXPECT_EQ(second.dblVal, 0.7);
  EXPECT_EQ(method_->FirstTestValue(nullptr), E_POINTER);
  // Empty, Null and a string that is no number cannot be turned into a double. They fail with
  // E_FAIL, not with the E_INVALIDARG that SetDimension gives.
  for (const com::Variant& bad : {com::Variant(), com::Variant::Null(), com::Variant("abc")}) {
    EXPECT_EQ(method_->SetFirstTestValue(bad), E_FAIL);
    EXPECT_EQ(method_->SetSecondTestValue(bad), E_FAIL);
  }
  // Whatever numeric form is put, a double is stored: the integer 2 reads back as VT_R8 2.0, and
  // the string "1.5" as 1.5.
  EXPECT_EQ(method_->SetFirstTestValue(int32_t{2}), S_OK);
  method_->FirstTestValue(&first);
  EXPECT_EQ(first.vt, VT_R8);
  EXPECT_EQ(first.dblVal, 2.0);
  EXPECT_EQ(method_->SetSecondTestValue("1.5"), S_OK);
  method_->SecondTestValue(&second);
  EXPECT_EQ(second.vt, VT_R8);
  EXPECT_EQ(second.dblVal, 1.5);
}

// IsValid does not promise that Compute will succeed: the empty container is valid and still
// cannot be computed.
TEST_F(AdjustmentMethod, is_valid_on_an_empty_container_and_a_new_method_does_not_compute) {
  VARIANT_BOOL valid = VARIANT_FALSE;
  EXPECT_EQ(method_->IsValid(&valid), S_OK);
  EXPECT_EQ(valid, VARIANT_TRUE);
  EXPECT_EQ(method_->Compute(), E_FAIL);
  // The empty container finds no coordinate system: nothing reaches the engine but Release.
  EXPECT_EQ(CountCalls("Initialize"), 0);
  // The engine is released even though it was never initialized, so Release belongs to every one
  // of these failed runs.
  EXPECT_EQ(CountCalls("Release"), 1);

  BuildExactNetwork();
  // SetDimension accepts 7, and it is Compute that turns it down, before the engine is
  // initialized. The network itself is complete, so the dimension is the sole cause.
  EXPECT_EQ(method_->SetDimension(7), S_OK);
  EXPECT_EQ(method_->Compute(), E_FAIL);
  EXPECT_EQ(CountCalls("Initialize"), 0);
}

// Follows the results through their life: absent at first, present after a run, untouched by some
// setters and dropped by others.
TEST_F(AdjustmentMethod, statistics_fail_until_a_run_succeeds_and_again_after_a_container_put) {
  auto statistics = Statistics();
  com::Variant value;
  int32_t count = 0;
  com::ComPtr<IRejectedCoordinate> coordinate;
  com::ComPtr<IUnknown> measurement;
  // Calls all ten readers with arguments that are valid after a run, 1 for Statistic2 and 0 for
  // Statistic3 and Statistic4. Their codes therefore depend only on whether results exist.
  const auto all = [&] {
    return std::vector<HRESULT>{statistics->Statistic1(&value),
                                statistics->Statistic2(1, &value),
                                statistics->Statistic3(0, &value),
                                statistics->Statistic4(0, &value),
                                statistics->Statistic5(&value),
                                statistics->Statistic6(&value),
                                statistics->Statistic7(&value),
                                statistics->Statistic8(&value),
                                statistics->RejectedCoordinateCount(&count),
                                statistics->RejectedMeasurementCount(&count)};
  };
  for (HRESULT hr : all()) EXPECT_EQ(hr, E_FAIL);
  // Without results the two item readers answer E_INVALIDARG, unlike the readers above with their
  // E_FAIL, and a null pointer gives E_POINTER even though there is nothing to read.
  EXPECT_EQ(statistics->RejectedCoordinate(-1, coordinate.ReleaseAndGetAddressOf()), E_INVALIDARG);
  EXPECT_EQ(statistics->RejectedMeasurement(0, measurement.ReleaseAndGetAddressOf()), E_INVALIDARG);
  EXPECT_EQ(statistics->Statistic1(nullptr), E_POINTER);

  BuildExactNetwork();
  ASSERT_EQ(method_->Compute(), S_OK);
  for (HRESULT hr : all()) EXPECT_EQ(hr, S_OK);
  // Statistic2 counts from 1 to 4, while Statistic3 takes 0 and 1 and Statistic4 takes 0 to 2.
  // Just outside these ranges the answer is E_FAIL, although results are present.
  for (int32_t index : {0, 5}) EXPECT_EQ(statistics->Statistic2(index, &value), E_FAIL);
  EXPECT_EQ(statistics->Statistic3(2, &value), E_FAIL);
  EXPECT_EQ(statistics->Statistic4(3, &value), E_FAIL);

  // Neither the dimension, the survey helper, the device flag nor the a-priori values touch the
  // results; a test value or a container does.
  method_->SetDimension(2);
  method_.As<ISurveyHelperEx>()->SetSurveyHelper(nullptr);
  method_.As<IComputationDeviceInfo>()->SetUseDeviceInfo(VARIANT_FALSE);
  method_.As<IStdDevPolarMeasurement>()->SetStdDevHzAngle(0.001);
  method_.As<IStdDevInstrumentSetup>()->SetStdDevInstrument1(0.001);
  EXPECT_EQ(statistics->Statistic1(&value), S_OK);
  // It is the same container as before; the put alone drops the results, without a comparison of
  // old and new.
  EXPECT_EQ(method_->SetPointSetupContainer(setups_.Get()), S_OK);
  for (HRESULT hr : all()) EXPECT_EQ(hr, E_FAIL);

  // The dimension was changed to 2 above. Back at 3, a new run brings the results back, so that
  // the next put has something to drop.
  method_->SetDimension(3);
  ASSERT_EQ(method_->Compute(), S_OK);
  EXPECT_EQ(method_->SetFirstTestValue(0.1), S_OK);
  EXPECT_EQ(statistics->Statistic1(&value), E_FAIL);
}

// Fills the statistics record with values that tell where they came from, then checks which place
// each reader takes.
TEST_F(AdjustmentMethod, each_statistic_reads_its_place_in_the_engine_record) {
  // The hook changes the record the engine passes back, so it must be in place before Compute; the
  // method keeps what it finds there.
  engine::SetAdjustHook([](_STATISTICS& s, auto, auto) {
    s.Set(_STATISTICS::Unknowns, 0);
    s.Set(_STATISTICS::ObservedComponents, 70000);
    // Writes 11 at offset 4 and 12 at offset 8, the two places of Statistic3.
    for (int16_t i = 0; i < 2; ++i) s.Set(Field<int16_t>{std::size_t(4 + 4 * i)}, int16_t(11 + i));
    s.Set(Field<int16_t>{36}, int16_t(36));
    s.Set(Field<int16_t>{40}, int16_t(40));
    s.Set(Field<int16_t>{44}, int16_t(44));
    // Each double is its own offset plus a half. A reading of 152.5 can only come from offset 152,
    // and a mix-up shows the wrong place at once.
    for (std::size_t offset : {88, 96, 104, 120, 128, 136, 144, 152})
      s.Set(Field<double>{offset}, offset + 0.5);
  });
  BuildExactNetwork();
  ASSERT_EQ(method_->Compute(), S_OK);
  auto statistics = Statistics();
  // Accepts a double or a 16-bit integer. Any other type becomes -1.0, a value not written by the
  // hook, so a wrong type fails the comparison.
  const auto read = [](HRESULT hr, const com::Variant& v) {
    EXPECT_EQ(hr, S_OK);
    return v.vt == VT_R8 ? v.dblVal : v.vt == VT_I2 ? double(v.iVal) : -1.0;
  };
  com::Variant v;
  EXPECT_EQ(read(statistics->Statistic1(&v), v), 152.5);
  // The places do not rise with the index: 1 to 4 read offsets 144, 128, 136 and 120. Sorting them
  // would swap the results a host sees.
  const double statistic2[] = {144.5, 128.5, 136.5, 120.5};
  for (int32_t i = 1; i <= 4; ++i)
    EXPECT_EQ(read(statistics->Statistic2(i, &v), v), statistic2[i - 1]) << i;
  EXPECT_EQ(read(statistics->Statistic3(0, &v), v), 11);
  EXPECT_EQ(v.vt, VT_I2);
  EXPECT_EQ(read(statistics->Statistic3(1, &v), v), 12);
  EXPECT_EQ(read(statistics->Statistic4(0, &v), v), 36);
  // Index 1 reads offset 44 and index 2 reads offset 40, the reverse of their order in the record.
  EXPECT_EQ(read(statistics->Statistic4(1, &v), v), 44);
  EXPECT_EQ(read(statistics->Statistic4(2, &v), v), 40);
  // 70000 - 0 kept to its low 16 bits.
  EXPECT_EQ(read(statistics->Statistic5(&v), v), 4464);
  EXPECT_EQ(v.vt, VT_I2);
  EXPECT_EQ(read(statistics->Statistic6(&v), v), 88.5);
  EXPECT_EQ(read(statistics->Statistic7(&v), v), 96.5);
  EXPECT_EQ(read(statistics->Statistic8(&v), v), 104.5);
}

// Lets the engine adjust the network without a hook and checks its redundancy and the full
// sequence of calls.
TEST_F(AdjustmentMethod, adjusts_a_network_with_the_redundancy_counted_by_hand) {
  BuildExactNetwork();
  ASSERT_EQ(method_->Compute(), S_OK);
  com::Variant v;
  ASSERT_EQ(Statistics()->Statistic5(&v), S_OK);
  // 7 sights of 3 components; unknowns: N and M in 3-D and the two setups' orientations.
  EXPECT_EQ(v.iVal, 7 * 3 - (2 * 3 + 2));
  EXPECT_EQ(CountCalls("Release"), 1);
  // The stations go in before the observations that refer to them by number, COGO supplies
  // provisional coordinates for Adjust, and Release comes last.
  const std::vector<std::string> order = {"Initialize", "SetStations", "SetObservations",
                                          "COGO",       "Adjust",      "Release"};
  std::vector<std::string> calls;
  for (const auto& call : engine::Calls()) calls.push_back(call.name);
  EXPECT_EQ(calls, order);
}

// Makes the five entry points fail in turn on one network, which is built once because a failed
// run leaves it fit for the next.
TEST_F(AdjustmentMethod, a_failing_entry_point_fails_the_run_and_the_engine_is_released) {
  BuildExactNetwork();
  for (const char* name : {"Initialize", "SetStations", "SetObservations", "COGO", "Adjust"}) {
    // Without a new record the Release calls of earlier rounds would add up and the count of 1
    // would fail from the second round on.
    engine::Reset();
    engine::SetRecording(true);
    com::testing::FailCall(std::string("Move3.") + name, E_FAIL);
    EXPECT_EQ(method_->Compute(), E_FAIL) << name;
    EXPECT_EQ(CountCalls("Release"), 1) << name;
    // Taken in each round, which also clears the thread, so that text from COGO cannot be mistaken
    // for text from Adjust.
    const auto [text, source] = TakeError();
    const std::string entry = name;
    // The two computing steps report where to look: COGO names the error file and its own log with
    // the suffix .cg3, Adjust the error file alone. The loading steps fail without any text.
    if (entry == "COGO") {
      EXPECT_EQ(text,
                "The computation of provisional coordinates failed. Please check the log "
                "files: " +
                    WorkDirectory() + "AdjErr.txt and " + WorkDirectory() + "AdjLog.txt.cg3.");
      EXPECT_EQ(source, "ovraSurveyExt.AdjustmentMethod.1");
    } else if (entry == "Adjust") {
      EXPECT_EQ(text, "The adjustment failed. Please check the error file: " + WorkDirectory() +
                          "AdjErr.txt.");
      EXPECT_EQ(source, "ovraSurveyExt.AdjustmentMethod.1");
    } else {
      EXPECT_EQ(text, "") << name;
    }
  }
  // One more run, to show that a failure stops the sequence: after SetStations fails,
  // SetObservations is not called.
  engine::Reset();
  engine::SetRecording(true);
  com::testing::FailCall("Move3.SetStations", E_FAIL);
  method_->Compute();
  EXPECT_EQ(CountCalls("SetObservations"), 0);
}

// Each case breaks the fixture network one way; the run fails with E_FAIL before the engine
// computes, reports nothing, and the engine is released once.
struct EarlyFailure {
  // Also serves as the last part of the test's name, so it must be unique and made of letters,
  // digits and underscores.
  const char* name;
  // Takes the base fixture because the derived one is declared further down and in turn needs this
  // struct as its parameter type.
  std::function<void(AdjustmentTest&)> arrange;
};

// The lambdas of the cases are not members of the fixture. The using declarations in the public
// part give them access to the builders, the method and the container.
class AdjustmentEarlyFailure : public AdjustmentMethod,
                               public ::testing::WithParamInterface<EarlyFailure> {
 public:
  using AdjustmentTest::AddSetup;
  using AdjustmentTest::Coordinate;
  using AdjustmentTest::MakeMethod;
  using AdjustmentTest::method_;
  using AdjustmentTest::Polar;
  using AdjustmentTest::setups_;
  using SurveyDataTest::Make;
};

// The arrange step comes after BuildExactNetwork, so a case starts from a network that would
// compute and the failure is due to its one change.
TEST_P(AdjustmentEarlyFailure, fails_silently_and_releases_the_engine) {
  BuildExactNetwork();
  GetParam().arrange(*this);
  EXPECT_EQ(method_->Compute(), E_FAIL);
  EXPECT_EQ(TakeError().first, "");
  EXPECT_EQ(CountCalls("Release"), 1);
  EXPECT_EQ(CountCalls("COGO"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustmentEarlyFailure,
    ::testing::Values(EarlyFailure{"no_container",
                                   [](AdjustmentTest& t) {
                                     // The downcast holds because these cases are instantiated for
                                     // AdjustmentEarlyFailure alone, and the test passes itself.
                                     auto& test = static_cast<AdjustmentEarlyFailure&>(t);
                                     // The fresh method is never given a container. Its dimension
                                     // is set, as the initial 0 would fail the run for another
                                     // reason.
                                     test.method_ = test.Make<IAdjustmentMethod>(
                                         "ovraSurveyExt.AdjustmentMethod");
                                     test.method_->SetDimension(3);
                                   }},
                      EarlyFailure{"no_spatial_reference",
                                   [](AdjustmentTest& t) {
                                     auto& test = static_cast<AdjustmentEarlyFailure&>(t);
                                     // The fixture's setups have a coordinate system and would
                                     // supply it, so they are removed before points without one
                                     // are added.
                                     test.setups_->Clear();
                                     auto a = test.Coordinate(nullptr, 1.0, 2.0, 3.0, "A");
                                     auto b = test.Coordinate(nullptr, 5.0, 2.0, 3.0, "B");
                                     test.Polar(test.AddSetup(a.Get(), 1).Get(), b.Get(), 1, 1.0,
                                                1.5, 4.0);
                                   }},
                      EarlyFailure{"an_unknown_system",
                                   [](AdjustmentTest& t) {
                                     auto& test = static_cast<AdjustmentEarlyFailure&>(t);
                                     com::ComPtr<ISpatialReference> unknown;
                                     com::CreateObject(geometry::kClsidUnknownCoordinateSystem,
                                                       &unknown);
                                     // One target in an unknown system is enough to fail the run,
                                     // even with the rest of the network in a known one.
                                     auto b = test.Coordinate(unknown.Get(), 5.0, 2.0, 3.0, "U");
                                     com::ComPtr<IPointSetup> first;
                                     test.setups_->Item(0, first.ReleaseAndGetAddressOf());
                                     test.Polar(first.Get(), b.Get(), 4, 1.0, 1.5, 4.0);
                                   }},
                      EarlyFailure{"a_missing_instrument_height",
                                   [](AdjustmentTest& t) {
                                     auto& test = static_cast<AdjustmentEarlyFailure&>(t);
                                     auto point = test.Coordinate(survey::testing::Etrs89().Get(),
                                                                  5.001, 52.0005, 3.0, "H");
                                     // The height is an empty Variant, not std::nullopt. The setup
                                     // is then not passed over but fails the run, even though it
                                     // has no sights.
                                     test.AddSetup(point.Get(), 1, com::Variant());
                                   }},
                      EarlyFailure{"a_missing_instrument_height_in_2d",
                                   [](AdjustmentTest& t) {
                                     auto& test = static_cast<AdjustmentEarlyFailure&>(t);
                                     auto point = test.Coordinate(survey::testing::Etrs89().Get(),
                                                                  5.001, 52.0005, 3.0, "H");
                                     // Two dimensions do not excuse the missing height, and Null
                                     // counts as missing just as an empty Variant does.
                                     test.AddSetup(point.Get(), 1, com::Variant::Null());
                                     test.method_->SetDimension(2);
                                   }},
                      EarlyFailure{"role_5",
                                   [](AdjustmentTest& t) {
                                     auto& test = static_cast<AdjustmentEarlyFailure&>(t);
                                     auto point = test.Coordinate(survey::testing::Etrs89().Get(),
                                                                  5.001, 52.0005, 3.0, "R");
                                     com::ComPtr<IPointSetup> first;
                                     test.setups_->Item(0, first.ReleaseAndGetAddressOf());
                                     // The other tests load targets with roles 1 to 4; 5 is the
                                     // first value above them and fails the run.
                                     test.Polar(first.Get(), point.Get(), 5, 1.0, 1.5, 4.0);
                                   }},
                      EarlyFailure{"a_work_directory_past_its_field",
                                   [](AdjustmentTest& t) {
                                     auto& test = static_cast<AdjustmentEarlyFailure&>(t);
                                     // 256 units with the separator leave no room for the
                                     // terminator.
                                     win::GetServices().tempPath = "/" + std::string(254, 'd');
                                     // Made again after the path is changed, so that the new
                                     // method works with the long directory.
                                     test.MakeMethod();
                                     // A new method starts at dimension 0, so the 3 has to be set
                                     // again; otherwise the run would fail without reaching the
                                     // directory's length.
                                     test.method_->SetDimension(3);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the case above, one unit shorter: 1 + 253 letters, the separator and the
// terminator come to exactly 256.
TEST_F(AdjustmentMethod, a_work_directory_that_just_fits_its_field_is_taken_as_it_is) {
  // 254 units, the separator and the terminator fill the 256 units.
  const std::string directory = "/" + std::string(253, 'd');
  win::GetServices().tempPath = directory;
  // The path is set first, then the method is made, then the network is built for it.
  // BuildExactNetwork also gives the method its dimension.
  MakeMethod();
  BuildExactNetwork();
  // The result is left unchecked, since the test asks only what Initialize was given.
  method_->Compute();
  const auto* initialize = FindCall("Initialize");
  ASSERT_TRUE(initialize);
  // The directory arrives whole, with the separator added by the method.
  EXPECT_EQ(initialize->settings->Get(_SETTINGS::WorkDirectory), directory + "/");
}

}  // namespace
