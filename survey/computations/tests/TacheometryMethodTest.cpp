// The tacheometry method made by ProgID as a host makes it: the frame's common operations, the
// orientation from known points with residuals, new points with cofactors, validity, the
// failures it reports, and the enumerator the traverse keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ComputationMethodBase.h"
#include "ConversionTestSupport.h"
#include "EnumTacheometryMethod.h"
#include "SpatialReferences.h"
#include "SurveyDataChecks.h"
#include "com/ErrorInfo.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/PolarMeasurementResults.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyPointInfo.h"
#include "survey/types/SurveyResults.h"
#include "survey/types/TacheometryMethod.h"
#include "surveycore/ErrorCollection.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace {

using std::numbers::pi;
using survey::testing::kE0;
using survey::testing::kN0;
// The height of the setup point. Target heights are built as this value plus the offset of a
// point, so an offset of 4.0 means a height of 104.0.
constexpr double kH0 = 100.0;
constexpr double kInstrumentHeight = 1.5, kRodHeight = 1.2;
// The literal has its top bit set, so it needs the cast to become a signed HRESULT, and it counts
// as a failure. It differs from the plain E_FAIL that an unset mode gives.
constexpr HRESULT kFailure = static_cast<HRESULT>(0x80040400u);

// Offsets rather than coordinates, so the same point serves both for the exact observation, which
// needs only differences, and for the target coordinate, which adds kE0, kN0 and kH0.
struct Point {
  double dE, dN, dH;  // from the setup point
};

// Public: the failure table arranges its cases through it.
class TacheometryMethod : public survey::testing::SurveyDataTest {
 public:
  // The height is a Variant so that a caller can pass an empty one and get a target that has a
  // position but no height. The spatial reference and the name are put through other interfaces of
  // the same object.
  com::ComPtr<ISurveyCoordinate> Coordinate(double e, double n, const com::Variant& h,
                                            const char* name) {
    auto c = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    c.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(survey::testing::Utm32North().Get());
    c->SetEasting(e);
    c->SetNorthing(n);
    c->SetHeight(h);
    c.As<ISurveyPointInfoEdit>()->SetPointName(name);
    return c;
  }

  // Point setup 0 of a new container: the station with its instrument and an empty measurement
  // container.
  void Station() {
    setup_ = Coordinate(kE0, kN0, kH0, "S1");
    // With M0 at 1 and zero cofactors the setup point adds nothing to the accuracy of a new point,
    // so the expected Qzz further down needs only the terms of the measurement.
    setup_->SetM0(1.0);
    setup_->SetQxx(0.0);
    setup_->SetQyy(0.0);
    setup_->SetQzz(0.0);
    auto instrument = Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup");
    instrument->SetInstrumentHeight(kInstrumentHeight);
    // The fixture keeps this container, and Sight inserts into it after it has been handed to the
    // point setup. Station must therefore run before the first Sight, which would otherwise go
    // through a null pointer.
    measurements_ = Make<IMeasurementContainer>("ovraSurveyExt.MeasContainer");
    pointSetup_ = Make<IPointSetup>("ovraSurveyExt.PointSetup");
    pointSetup_->SetSetupCoordinate(setup_.Get(), 1);
    pointSetup_->SetInstrumentSetup(instrument.Get(), 1);
    pointSetup_->SetMeasurementContainer(measurements_.Get());
    auto setups = Make<IPointSetupContainer>("ovraSurveyExt.PntSetupContainer");
    setups->Insert(-1, pointSetup_.Get());
    // A failed ASSERT returns from Station only; the calling test goes on.
    ASSERT_EQ(method_->SetPointSetupContainer(setups.Get()), S_OK);
  }

  // An exact observation of `p` with the circle oriented by `orientation`, added with `role`.
  com::ComPtr<IPolarMeasurement> Sight(const Point& p, double orientation, int32_t role,
                                       const char* name, bool withHeight = true) {
    const double hd = std::hypot(p.dE, p.dN);
    // The height difference from the instrument axis to the sighted mark on the rod, not between
    // the ground points. For the first known point it is 4.0 - 1.5 + 1.2 = 3.7.
    const double dH = p.dH - kInstrumentHeight + kRodHeight;
    // With east as the first argument, atan2 gives the azimuth clockwise from north, between -pi
    // and pi. The loop lifts negative results: offsets (-10, -150) with orientation 2.0 give
    // -3.075 - 2.0 = -5.075, which becomes 1.208.
    double hz = std::atan2(p.dE, p.dN) - orientation;
    while (hz < 0) hz += 2 * pi;
    auto measurement = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
    measurement->SetHzAngle(hz);
    // The vertical angle counts from the zenith: a level sight is pi / 2, and a mark below the
    // instrument axis gives more. For the first known point, hd is 125 and dH 3.7, so the angle is
    // about 1.541 and the slope distance about 125.055.
    measurement->SetVAngle(std::atan2(hd, dH));
    measurement->SetSlopeDistance(std::hypot(hd, dH));
    measurement->SetRodHeight(kRodHeight);
    auto target = Coordinate(kE0 + p.dE, kN0 + p.dN,
                             withHeight ? com::Variant(kH0 + p.dH) : com::Variant(), name);
    // Kept so that a test can blank the coordinates of a target after its sight is made, or read
    // what a computation wrote into it. The latest sight is at the back.
    targets_.push_back(target);
    // ASSERT cannot be used here, because it returns without a value and this function returns the
    // measurement.
    EXPECT_EQ(measurements_->Insert(-1, measurement.Get(), role, target.Get(), 1), S_OK);
    return measurement;
  }

  com::Variant Orientation() {
    com::Variant value;
    EXPECT_EQ(method_->Orientation(&value), S_OK);
    return value;
  }

  // Residual values 1 to 6 of a measurement's result object.
  std::vector<com::Variant> Residuals(const com::ComPtr<IPolarMeasurement>& measurement) {
    com::ComPtr<IUnknown> held;
    measurement.As<ISurveyResults>()->Results(held.ReleaseAndGetAddressOf());
    com::ComPtr<IResidualPolarMeasurement> r;
    if (held) r = held.As<IResidualPolarMeasurement>();
    std::vector<com::Variant> values(6);
    // Without a result object all six values stay empty. A test that expects empty residuals must
    // therefore also check one that is filled, or it would pass when nothing was computed.
    if (!r) return values;
    r->HzAngleResidual(&values[0]);
    r->VAngleResidual(&values[1]);
    r->SlopeDistanceResidual(&values[2]);
    r->RodHeightResidual(&values[3]);
    r->HorizontalDistanceResidual(&values[4]);
    r->VerticalOffsetResidual(&values[5]);
    return values;
  }

  // GoogleTest makes a new fixture for each test, so each starts with a new method that has no
  // mode, containers or orientation. The other pointers stay null until Station fills them.
  com::ComPtr<ITacheometryMethod> method_ =
      Make<ITacheometryMethod>("ovraSurveyExt.TacheometryMethod");
  com::ComPtr<ISurveyCoordinate> setup_;
  com::ComPtr<IPointSetup> pointSetup_;
  com::ComPtr<IMeasurementContainer> measurements_;
  std::vector<com::ComPtr<ISurveyCoordinate>> targets_;
};

// The points lie in three different quadrants, so negative azimuths occur too. The first two are
// at horizontal distances of exactly 125 and 100.
const Point kKnown[] = {{120.0, 35.0, 4.0}, {-60.0, 80.0, -2.5}, {-10.0, -150.0, 1.0}};

TEST_F(TacheometryMethod, is_made_by_progid_and_clsid_and_names_itself) {
  com::ComPtr<IComputationMethod> byClsid;
  ASSERT_EQ(com::CreateObject(CLSID_TacheometryMethod, &byClsid), S_OK);
  com::Bstr name;
  EXPECT_EQ(byClsid->Name(&name), S_OK);
  EXPECT_EQ(name, "Calcora Tacheometry Method");
  EXPECT_EQ(method_->Name(nullptr), E_POINTER);
  EXPECT_TRUE(byClsid.As<ISurveyHelperEx>());
  EXPECT_TRUE(byClsid.As<IComputationDeviceInfo>());
  EXPECT_TRUE(byClsid.As<IStdDevPolarMeasurement>());
}

TEST_F(TacheometryMethod, the_frame_keeps_its_containers_and_dirty_flag) {
  com::Variant value;
  EXPECT_EQ(method_->Orientation(&value), E_FAIL);  // dirty until computed or put
  EXPECT_EQ(method_->OrientationStdDev(&value), E_FAIL);
  // The method is still dirty here, yet the answer is not E_FAIL: the null check comes before the
  // dirty check.
  EXPECT_EQ(method_->Orientation(nullptr), E_INVALIDARG);
  EXPECT_EQ(method_->Mode(nullptr), E_INVALIDARG);

  com::ComPtr<IPointSetupContainer> setups;
  EXPECT_EQ(method_->PointSetupContainer(setups.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_EQ(method_->SetPointSetupContainer(nullptr), E_INVALIDARG);
  EXPECT_EQ(method_->SetCorrectionContainer(nullptr), E_INVALIDARG);
  com::ComPtr<ICorrectionContainer> corrections;
  // A correction container is optional, so a missing one reads as S_OK with null, while a missing
  // point setup container is a failure. Putting null is refused for both.
  EXPECT_EQ(method_->CorrectionContainer(corrections.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(corrections);
  auto container = Make<ICorrectionContainer>("ovraSurveyExt.CorrectionContnr");
  EXPECT_EQ(method_->SetCorrectionContainer(container.Get()), S_OK);
  EXPECT_EQ(method_->CorrectionContainer(corrections.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(corrections.Get(), container.Get());

  // A put orientation is readable at once; a container put makes it unreadable again, and a
  // failed computation keeps it so.
  EXPECT_EQ(method_->SetOrientation(0.5), S_OK);
  EXPECT_EQ(Orientation(), com::Variant(0.5));
  EXPECT_EQ(method_->SetOrientation("no number"), DISP_E_TYPEMISMATCH);
  Station();
  EXPECT_EQ(method_->Orientation(&value), E_FAIL);
  EXPECT_EQ(method_->Compute(), E_FAIL);  // mode 0
  EXPECT_EQ(method_->Orientation(&value), E_FAIL);
}

// A method of the tests' own on the frame: its computation answers what it is told.
class FrameOnly : public com::ComObject<survey::CComputationMethodImpl<IComputationMethod>> {
 public:
  // Starts as a success code other than S_OK, so that the first Compute shows the conversion. A
  // failure code comes back unchanged.
  HRESULT answer = S_FALSE;
  bool Dirty() const { return dirty_; }

 protected:
  win::UINT GetNameResourceId() const override { return 8035; }
  HRESULT DoCompute() override { return answer; }
  bool CheckValidity() override { return true; }
};

TEST_F(TacheometryMethod, compute_turns_any_success_into_s_ok_and_a_failure_sets_the_dirty_flag) {
  com::ComPtr<FrameOnly> frame;
  ASSERT_EQ(com::MakeObject(&frame), S_OK);
  EXPECT_TRUE(frame->Dirty());
  EXPECT_EQ(frame->Compute(), S_OK);
  EXPECT_FALSE(frame->Dirty());
  frame->answer = E_ABORT;
  EXPECT_EQ(frame->Compute(), E_ABORT);
  EXPECT_TRUE(frame->Dirty());
  VARIANT_BOOL valid = VARIANT_FALSE;
  // Validity comes from CheckValidity alone here, so it stays true although the failed computation
  // has just left the frame dirty.
  EXPECT_EQ(frame->IsValid(&valid), S_OK);
  EXPECT_EQ(valid, VARIANT_TRUE);
}

TEST_F(TacheometryMethod, three_exact_sights_give_the_orientation_and_zero_residuals) {
  Station();
  const double orientation = 0.8;
  std::vector<com::ComPtr<IPolarMeasurement>> sights;
  // The second sight has role 3 and the others role 1; all of them must receive residuals below.
  // For the first point the azimuth is 1.287 and the circle reads 0.487, which leaves the
  // orientation 0.8.
  for (int i = 0; i < 3; ++i) sights.push_back(Sight(kKnown[i], orientation, i == 1 ? 3 : 1, "K"));
  ASSERT_EQ(method_->SetMode(survey::kTacheometryOrientation), S_OK);
  VARIANT_BOOL valid = VARIANT_FALSE;
  EXPECT_EQ(method_->IsValid(&valid), S_OK);
  EXPECT_EQ(valid, VARIANT_TRUE);
  ASSERT_EQ(method_->Compute(), S_OK);
  const com::Variant computed = Orientation();
  ASSERT_EQ(computed.vt, VT_R8);
  EXPECT_NEAR(computed.dblVal, orientation, 1e-12);
  com::Variant stdDev;
  EXPECT_EQ(method_->OrientationStdDev(&stdDev), S_OK);
  ASSERT_EQ(stdDev.vt, VT_R8);
  EXPECT_NEAR(stdDev.dblVal, 0.0, 1e-9);

  for (const auto& sight : sights) {
    const auto r = Residuals(sight);
    // Index 3 is left out because the rod height gets no residual; it must stay empty even when
    // the sight is otherwise complete.
    for (int value : {0, 1, 2, 4, 5}) {
      SCOPED_TRACE(value + 1);
      ASSERT_EQ(r[value].vt, VT_R8);
      EXPECT_NEAR(r[value].dblVal, 0.0, 1e-8);
    }
    EXPECT_TRUE(r[3].IsEmpty());
  }
}

TEST_F(TacheometryMethod, mode_three_places_a_new_point_with_cofactors) {
  Station();
  for (const Point& p : kKnown) Sight(p, 2.0, 1, "K");
  const Point fresh{40.0, -70.0, 3.0};
  Sight(fresh, 2.0, survey::kRoleNewPoint, "N1");
  // The observation has already been derived from these coordinates. Emptying them now proves that
  // the values read after Compute were written by it.
  auto target = targets_.back();
  target->SetEasting(com::Variant());
  target->SetNorthing(com::Variant());
  target->SetHeight(com::Variant());
  // The standard deviations are put on the method itself, and the sights carry none of their own,
  // so the expected cofactor below is built from these values.
  auto own = method_.As<IStdDevPolarMeasurement>();
  own->SetStdDevHzAngle(1e-4);
  own->SetStdDevVAngle(2e-4);
  own->SetStdDevDistance(3e-3);
  method_->SetMode(survey::kTacheometryOrientationAndNewPoints);
  ASSERT_EQ(method_->Compute(), S_OK);

  com::Variant value;
  target->Easting(&value);
  EXPECT_NEAR(value.dblVal, kE0 + fresh.dE, 1e-8);
  target->Northing(&value);
  EXPECT_NEAR(value.dblVal, kN0 + fresh.dN, 1e-8);
  target->Height(&value);
  EXPECT_NEAR(value.dblVal, kH0 + fresh.dH, 1e-8);
  target->M0(&value);
  EXPECT_EQ(value, com::Variant(1.0));
  const double dH = fresh.dH - kInstrumentHeight + kRodHeight;
  const double s = std::sqrt(fresh.dE * fresh.dE + fresh.dN * fresh.dN + dH * dH);
  const double v = std::atan2(std::hypot(fresh.dE, fresh.dN), dH);
  // The height depends on s * cos(v), so the distance contributes cos(v) times its deviation and
  // the angle s * sin(v) times its deviation. With dH = 2.7 and a horizontal distance of 80.62,
  // that is about 1.0e-8 + 2.6e-4. M0 is 1, so the cofactor equals the variance.
  target->Qzz(&value);
  EXPECT_NEAR(value.dblVal, std::pow(std::cos(v) * 3e-3, 2) + std::pow(s * std::sin(v) * 2e-4, 2),
              1e-12);
}

TEST_F(TacheometryMethod, unknowns_either_side_of_north_average_to_zero) {
  Station();
  // Two sights whose unknowns are 0.1 and 2 pi - 0.1.
  Sight({100.0, 0.0, 0.0}, 0.1, 1, "A");
  // The azimuth is 0 and the circle reads 0.1, so the unknown is -0.1, or 2 pi - 0.1 once it is
  // made positive. A plain mean with the other unknown, 0.1, would be pi and point due south.
  Sight({0.0, 100.0, 0.0}, -0.1, 1, "B");
  method_->SetMode(survey::kTacheometryOrientation);
  ASSERT_EQ(method_->Compute(), S_OK);
  const com::Variant o = Orientation();
  // Rounding may leave the result just above 0 or just below 2 pi, so the distance to the nearer
  // end is checked.
  EXPECT_NEAR(std::min(o.dblVal, 2 * pi - o.dblVal), 0.0, 1e-12);
  com::Variant stdDev;
  method_->OrientationStdDev(&stdDev);
  // The deviations from the mean are 0.1 and -0.1, their squares add up to 0.02, and the divisor
  // is n - 1 = 1. This is the deviation of a single unknown; that of the mean would be 0.1.
  EXPECT_NEAR(stdDev.dblVal, std::sqrt(0.02), 1e-12);
}

TEST_F(TacheometryMethod, validity_follows_the_mode_and_a_text_orientation_counts_as_a_number) {
  VARIANT_BOOL valid = VARIANT_TRUE;
  EXPECT_EQ(method_->IsValid(&valid), S_OK);
  EXPECT_EQ(valid, VARIANT_FALSE);
  EXPECT_EQ(method_->Compute(), E_FAIL);

  Station();
  Sight({0.0, 50.0, 1.0}, 0.0, survey::kRoleNewPoint, "N");
  method_->SetMode(survey::kTacheometryNewPoints);
  EXPECT_EQ(method_->IsValid(&valid), S_OK);
  // This mode takes the orientation as input, and none has been put yet.
  EXPECT_EQ(valid, VARIANT_FALSE);
  ASSERT_EQ(method_->SetOrientation("1.5707963267948966"), S_OK);
  EXPECT_EQ(method_->IsValid(&valid), S_OK);
  EXPECT_EQ(valid, VARIANT_TRUE);
  // The sight was made for orientation 0: Hz 0 is now taken as due east.
  ASSERT_EQ(method_->Compute(), S_OK);
  com::Variant e;
  targets_.back()->Easting(&e);
  // The target already had the easting kE0 from Sight, so this also shows that a new point's
  // existing coordinates are overwritten. Azimuth pi / 2 at distance 50 moves it 50 to the east.
  EXPECT_NEAR(e.dblVal, kE0 + 50.0, 1e-8);
  // Compute leaves the put orientation as it was: it still equals the text, and it stays readable.
  EXPECT_EQ(Orientation(), com::Variant("1.5707963267948966"));
}

TEST_F(TacheometryMethod, a_target_without_height_leaves_its_sight_residuals_empty) {
  Station();
  auto first = Sight(kKnown[0], 0.3, 1, "K1");
  auto flat = Sight(kKnown[1], 0.3, 1, "K2", false);
  method_->SetMode(survey::kTacheometryOrientation);
  ASSERT_EQ(method_->Compute(), S_OK);
  const auto r = Residuals(flat);
  ASSERT_EQ(r[0].vt, VT_R8);
  EXPECT_NEAR(r[0].dblVal, 0.0, 1e-9);
  // The horizontal distance residual is empty as well, although the position of the target is
  // known; only the horizontal angle gets a value.
  for (int value : {1, 2, 4, 5}) EXPECT_TRUE(r[value].IsEmpty()) << value + 1;
  // The missing height affects its own sight only. The complete one keeps its residuals.
  const auto kept = Residuals(first);
  for (int value : {0, 1, 2, 4, 5}) EXPECT_EQ(kept[value].vt, VT_R8) << value + 1;
}

// The failures of a computation: code, source, interface and the message with the point's name.
TEST_F(TacheometryMethod, failures_report_their_message) {
  // The arranging functions capture nothing and reach the fixture through their argument. The
  // label only marks the case in the trace of a failed check.
  struct Case {
    const char* what;
    std::function<void(TacheometryMethod&)> arrange;
    std::string message;
  };
  auto noPointSetup = [](TacheometryMethod& t) {
    t.method_->SetPointSetupContainer(
        Make<IPointSetupContainer>("ovraSurveyExt.PntSetupContainer").Get());
  };
  auto noSetupPosition = [](TacheometryMethod& t) {
    t.Station();
    // The point setup already holds this coordinate object, so blanking it here reaches the method
    // without putting the container again.
    t.setup_->SetEasting(com::Variant());
  };
  auto noInstrument = [](TacheometryMethod& t) {
    t.Station();
    t.pointSetup_->SetSetupCoordinate(t.setup_.Get(), 1);
    // This setup lacks the measurement container too, yet the instrument is what gets reported, so
    // that check comes first. The name S1 in the message comes from the shared setup coordinate.
    auto bare = Make<IPointSetup>("ovraSurveyExt.PointSetup");
    bare->SetSetupCoordinate(t.setup_.Get(), 1);
    auto setups = Make<IPointSetupContainer>("ovraSurveyExt.PntSetupContainer");
    setups->Insert(-1, bare.Get());
    t.method_->SetPointSetupContainer(setups.Get());
  };
  auto noMeasurements = [](TacheometryMethod& t) {
    t.Station();
    auto setups = Make<IPointSetupContainer>("ovraSurveyExt.PntSetupContainer");
    auto bare = Make<IPointSetup>("ovraSurveyExt.PointSetup");
    bare->SetSetupCoordinate(t.setup_.Get(), 1);
    bare->SetInstrumentSetup(Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup").Get(), 1);
    setups->Insert(-1, bare.Get());
    t.method_->SetPointSetupContainer(setups.Get());
  };
  auto unreadableTarget = [](TacheometryMethod& t) {
    t.Station();
    t.Sight(kKnown[0], 0.0, 1, "K");
    t.targets_.back()->SetNorthing(com::Variant());  // half a position cannot be read
  };
  auto noHz = [](TacheometryMethod& t) {
    t.Station();
    t.Sight(kKnown[0], 0.0, 1, "K7")->SetHzAngle(com::Variant());
  };
  auto onlyNewPoints = [](TacheometryMethod& t) {
    t.Station();
    t.Sight(kKnown[0], 0.0, survey::kRoleNewPoint, "N");
  };
  const Case cases[] = {
      {"8055", noPointSetup, "No point setup defined."},
      {"8080", noSetupPosition, "No coordinates (easting, northing) for the setup point provided"},
      {"8057", noInstrument, "No instrument setup defined on point S1."},
      {"8059", noMeasurements, "No measurements defined."},
      {"8083", unreadableTarget,
       "No coordinates (easting, northing) for orientation point provided"},
      {"8082", noHz, "Incomplete measurement to target point: K7"},
      {"8084", onlyNewPoints, "No measurements to compute the orientation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new method keeps mode, orientation and containers of one case out of the next, and
    // clearing the targets makes the back entry belong to the current case.
    method_ = Make<ITacheometryMethod>("ovraSurveyExt.TacheometryMethod");
    targets_.clear();
    c.arrange(*this);
    method_->SetMode(survey::kTacheometryOrientation);
    EXPECT_EQ(method_->Compute(), kFailure);
    com::ComPtr<IErrorInfo> info;
    // GetErrorInfo hands over the thread's error object and clears it, so an error is read once
    // and cannot leak into the next case.
    ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(info);
    if (auto chain = info.As<IErrorCollection>()) {
      int32_t count = 0;
      chain->Count(&count);
      ASSERT_GT(count, 0);
      // Later errors are appended, so the last item is the one for this failure. The collection
      // has its own reference, which is why info can be reused for the item.
      chain->Item(count - 1, info.ReleaseAndGetAddressOf());
    }
    com::Bstr text;
    GUID iid{};
    info->GetDescription(&text);
    EXPECT_EQ(text.str(), c.message);
    info->GetSource(&text);
    // The source is the ProgID with its version suffix, although the object was made by the one
    // without.
    EXPECT_EQ(text.str(), "ovraSurveyExt.TacheometryMethod.1");
    info->GetGUID(&iid);
    EXPECT_EQ(iid, ITacheometryMethod::kIid);
  }
}

TEST_F(TacheometryMethod, a_point_without_name_is_reported_as_unknown) {
  Station();
  auto sight = Sight(kKnown[0], 0.0, 1, "");
  sight->SetHzAngle(com::Variant());
  method_->SetMode(survey::kTacheometryOrientation);
  EXPECT_EQ(method_->Compute(), kFailure);
  // The error of Compute has not been fetched yet, so this call finds it pending and chains to it.
  // It returns the code it was given, and a null point gets the same replacement name as a point
  // with an empty name.
  EXPECT_EQ(survey::CComputationMethodBase::ReportPointError(
                E_FAIL, CLSID_TacheometryMethod, ITacheometryMethod::kIid, nullptr, 8082),
            E_FAIL);
  com::ComPtr<IErrorInfo> info;
  GetErrorInfo(0, info.ReleaseAndGetAddressOf());
  auto chain = info.As<IErrorCollection>();
  ASSERT_TRUE(chain);
  int32_t count = 0;
  chain->Count(&count);
  ASSERT_EQ(count, 2);  // a message with a name chains behind the earlier one
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IErrorInfo> item;
    chain->Item(i, item.ReleaseAndGetAddressOf());
    com::Bstr text;
    item->GetDescription(&text);
    EXPECT_EQ(text.str(), "Incomplete measurement to target point: * UNKNOWN *");
  }
}

TEST_F(TacheometryMethod, the_enumerator_walks_in_order_and_remove_all_keeps_the_position) {
  com::ComPtr<survey::CEnumTacheometryMethod> list;
  ASSERT_EQ(com::MakeObject(&list), S_OK);
  auto a = Make<ITacheometryMethod>("ovraSurveyExt.TacheometryMethod");
  auto b = Make<ITacheometryMethod>("ovraSurveyExt.TacheometryMethod");
  EXPECT_EQ(list->Add(a.Get()), S_OK);
  EXPECT_EQ(list->Add(b.Get()), S_OK);
  com::ComPtr<ITacheometryMethod> next;
  EXPECT_EQ(list->Next(next.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(next.Get(), a.Get());
  EXPECT_EQ(list->Next(next.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(next.Get(), b.Get());
  // Two entries have been read, so the position is 2 and stays there. The one entry added next
  // sits at index 0, behind the position, so Next answers S_FALSE and null until Reset.
  EXPECT_EQ(list->RemoveAll(), S_OK);
  EXPECT_EQ(list->Add(a.Get()), S_OK);
  EXPECT_EQ(list->Next(next.ReleaseAndGetAddressOf()), S_FALSE);
  EXPECT_FALSE(next);
  EXPECT_EQ(list->Reset(), S_OK);
  EXPECT_EQ(list->Next(next.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(next.Get(), a.Get());
  EXPECT_EQ(list->Next(nullptr), E_POINTER);
}

}  // namespace
