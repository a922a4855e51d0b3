// The traverse method made by ProgID as a host makes it, on a traverse whose observations are
// computed exactly from known places: the misclosure and its figures, the three rules of
// distribution, open traverses and loops, the course's rules, its failures and the final
// tacheometries.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "SpatialReferences.h"
#include "SurveyDataChecks.h"
#include "com/ErrorInfo.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/SurveyCoordinateResults.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "survey/types/TraverseMethod.h"
#include "surveycore/Devices.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/UnitCode.h"

namespace {

using std::numbers::pi;
// The two heights differ so that leaving either one out of a height computation shows: a sight
// between points of equal height still falls 0.3 from the instrument's axis to the target.
constexpr double kTraverseInstrumentHeight = 1.5, kTraverseRodHeight = 1.2;

using Place = std::array<double, 3>;

// A measurement from a station: its target, its role and the target's role.
struct Shot {
  // With the two defaults, {"P1"} alone is a traverse leg. A leg back to the previous station is
  // written the same way as a leg forward, {"R", 1} is an orientation sight and {"S", 2} a side
  // shot.
  std::string target;
  int32_t role = survey::kRoleTraverseLeg;
  int32_t targetRole = 1;
};

// Public: the failure table arranges its cases through it.
class TraverseMethod : public survey::testing::SurveyDataTest {
 public:
  // The method gets the container once, while it is still empty. AddSetup fills that same object
  // later and the table tests clear and refill it, so a test must not replace setups_ without
  // handing the new one to the method.
  void SetUp() override {
    SurveyDataTest::SetUp();
    setups_ = Make<IPointSetupContainer>("ovraSurveyExt.PntSetupContainer");
    ASSERT_EQ(method_->SetPointSetupContainer(setups_.Get()), S_OK);
  }

  // A point at its true place; `known` gives the coordinate those values, else it starts empty.
  void Point(const std::string& name, Place place, bool known) {
    auto c = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    // UTM coordinates are in metres, so lengths come out unscaled, except in the test that gives
    // the end point a position unit of its own.
    c.As<ISurveyCoordinateUnitDefEdit>()->SetSpatialReference(survey::testing::Utm32North().Get());
    if (known) Put(c.Get(), place);
    // The true place is kept even where the coordinate starts empty or is later overwritten. A
    // name used again gets a new coordinate object, while setups added before still refer to the
    // old one, so the setups have to be cleared along with the points.
    places_[name] = place;
    points_[name] = c;
  }

  static void Put(ISurveyCoordinate* c, const Place& place) {
    c->SetEasting(place[0]);
    c->SetNorthing(place[1]);
    c->SetHeight(place[2]);
  }

  // A setup on `station` (coordinate role `role`) whose circle's zero points to `orientation`,
  // with exact observations of the shots.
  void AddSetup(const std::string& station, int32_t role, double orientation,
                const std::vector<Shot>& shots) {
    auto instrument = Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup");
    instrument->SetInstrumentHeight(kTraverseInstrumentHeight);
    auto measurements = Make<IMeasurementContainer>("ovraSurveyExt.MeasContainer");
    for (const Shot& shot : shots) {
      // Observations come from places_, never from the coordinate objects, so a later Put moves a
      // known point without touching what was observed. Station and targets must have been given
      // to Point before, as at() throws for an unknown name.
      const Place& from = places_.at(station);
      const Place& to = places_.at(shot.target);
      const double dE = to[0] - from[0], dN = to[1] - from[1];
      // From the instrument's axis to the target on the rod: A to P1 is 52 - 50 - 1.5 + 1.2 = 1.7.
      const double dH = to[2] - from[2] - kTraverseInstrumentHeight + kTraverseRodHeight;
      const double hd = std::hypot(dE, dN);
      // The circle reading is the azimuth less the orientation, brought to 0 or above. P1 to A has
      // the azimuth atan2(-80, -60) = -2.2143; less 1.1 that is -3.3143, which becomes 2.9689
      // after one turn. No upper reduction is needed as long as the orientation is not negative.
      double hz = std::atan2(dE, dN) - orientation;
      while (hz < 0) hz += 2 * pi;
      auto m = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas");
      m->SetHzAngle(hz);
      // A zenith angle: atan2 of horizontal over vertical gives pi / 2 for a level sight and more
      // than that for a downward one.
      m->SetVAngle(std::atan2(hd, dH));
      m->SetSlopeDistance(std::hypot(hd, dH));
      m->SetRodHeight(kTraverseRodHeight);
      ASSERT_EQ(measurements->Insert(-1, m.Get(), shot.role, points_.at(shot.target).Get(),
                                     shot.targetRole),
                S_OK);
    }
    // The station takes the coordinate object held in points_, the same one that other setups
    // sight as a target. A position the method writes for P1 is therefore seen by every setup that
    // uses P1.
    auto setup = Make<IPointSetup>("ovraSurveyExt.PointSetup");
    setup->SetSetupCoordinate(points_.at(station).Get(), role);
    setup->SetInstrumentSetup(instrument.Get(), 1);
    setup->SetMeasurementContainer(measurements.Get());
    ASSERT_EQ(setups_->Insert(-1, setup.Get()), S_OK);
  }

  // The traverse of the tests: from A, oriented on R, through P1 and P2 to B, whose known
  // coordinates lie (0.03, -0.04, 0.02) from where the observations put it. P1 has a side shot
  // to S.
  void Fixture(const std::string& end = "B", int32_t endRole = 1) {
    // The legs are (80, 60), (90, -30) and (80, 60), with lengths 100, 94.868330 and 100. The
    // expected figures of the tests follow from these, so moving a point means working them all
    // out again.
    Point("R", {1000, 2100, 50}, true);
    Point("A", {1000, 2000, 50}, true);
    Point("P1", {1080, 2060, 52}, false);
    Point("P2", {1170, 2030, 51}, false);
    Point("B", {1250, 2090, 53}, false);
    // Overwrites the coordinate only: places_ keeps the true B, from which P2's sight is computed.
    // The gap between the two is the misclosure.
    Put(points_["B"].Get(), {1250.03, 2089.96, 53.02});
    Point("S", {1100, 2100, 51}, false);
    // Each setup has a different orientation, so a result can be right only if every station is
    // oriented by its own sights: A on R, the others on the leg back. A alone has the coordinate
    // role 1, which the first station needs.
    AddSetup("A", 1, 0.3, {{"R", 1}, {"P1"}});
    AddSetup("P1", 0, 1.1, {{"A"}, {"P2"}, {"S", 2}});
    AddSetup("P2", 0, 4.0, {{"P1"}, {end, survey::kRoleTraverseLeg, endRole}});
  }

  Place Read(const std::string& name) {
    com::Variant e, n, h;
    ISurveyCoordinate* c = points_.at(name).Get();
    c->Easting(&e);
    c->Northing(&n);
    c->Height(&h);
    // Anything but a double reads as NaN. An unwritten coordinate then fails each EXPECT_NEAR
    // instead of passing as 0, and a test can ask for NaN to show that a point was left empty.
    auto number = [](const com::Variant& v) { return v.vt == VT_R8 ? v.dblVal : NAN; };
    return {number(e), number(n), number(h)};
  }

  // Where a point stands less its true place.
  Place Shift(const std::string& name) {
    const Place now = Read(name), truth = places_.at(name);
    return {now[0] - truth[0], now[1] - truth[1], now[2] - truth[2]};
  }

  std::vector<com::Variant> Residuals(const std::string& name) {
    com::ComPtr<IUnknown> held;
    // The result code is not looked at, because a null object already tells that there are no
    // results. The list is then empty, so callers assert a size of 3 before they index it; three
    // empty variants mean that a residual object exists but holds no values.
    points_.at(name).As<ISurveyResults>()->Results(held.ReleaseAndGetAddressOf());
    std::vector<com::Variant> values(3);
    auto r = held ? held.As<IResidualSurveyCoordinate>() : nullptr;
    if (!r) return {};
    r->EastingResidual(&values[0]);
    r->NorthingResidual(&values[1]);
    r->HeightResidual(&values[2]);
    return values;
  }

  double Get(HRESULT (ITraverseMethod::*get)(double*)) {
    // Starts as NaN, so a getter that fails or writes nothing also fails the caller's comparison.
    double value = NAN;
    EXPECT_EQ((method_.Get()->*get)(&value), S_OK);
    return value;
  }

  HRESULT Compute(int32_t type) {
    // Putting the type discards the results of the computation before, even when the type is the
    // same, so figures read after this call belong to this run.
    EXPECT_EQ(method_->SetTraverseType(type), S_OK);
    return method_->Compute();
  }

  static com::ComPtr<IErrorInfo> TakeErrorInfo() {
    com::ComPtr<IErrorInfo> info;
    // GetErrorInfo hands over the thread's error object and clears it. A second call finds
    // nothing, and an error that is not taken could be mistaken for that of a later step.
    GetErrorInfo(0, info.ReleaseAndGetAddressOf());
    return info;
  }

  // Made while the fixture is constructed, after its base class and before SetUp, so whatever Make
  // needs cannot be left to SetUp.
  com::ComPtr<ITraverseMethod> method_ = Make<ITraverseMethod>("ovraSurveyExt.TraverseMethod");
  com::ComPtr<IPointSetupContainer> setups_;
  // The truth that observations and shifts are computed from; points_ holds the objects the method
  // reads and writes.
  std::map<std::string, Place> places_;
  std::map<std::string, com::ComPtr<ISurveyCoordinate>> points_;
};

using T = ITraverseMethod;

TEST_F(TraverseMethod, is_made_by_clsid_and_answers_nothing_before_a_computation) {
  com::ComPtr<ITraverseMethod> byClsid;
  ASSERT_EQ(com::CreateObject(CLSID_TraverseMethod, &byClsid), S_OK);
  com::Bstr name;
  EXPECT_EQ(byClsid->Name(&name), S_OK);
  EXPECT_EQ(name, "Calcora Traverse Method");
  EXPECT_TRUE(byClsid.As<IStdDevInstrumentSetup>());
  EXPECT_TRUE(byClsid.As<IStdDevPolarMeasurement>());
  EXPECT_TRUE(byClsid.As<ISurveyHelperEx>());
  EXPECT_TRUE(byClsid.As<IComputationDeviceInfo>());
  VARIANT_BOOL flag = VARIANT_FALSE;
  EXPECT_EQ(byClsid->IsValid(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_TRUE);
  EXPECT_EQ(byClsid->ComputeNewPoints(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_TRUE);
  EXPECT_EQ(byClsid->ComputeNewPoints(nullptr), E_POINTER);

  Fixture();
  int32_t type = -1;
  EXPECT_EQ(method_->TraverseType(&type), S_OK);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(method_->TraverseType(nullptr), E_INVALIDARG);
  // The fixture is complete at this point, so the type alone makes both computations fail: 0 is
  // the value before one is put, and 7 is no known type. Neither leaves error information.
  EXPECT_EQ(method_->Compute(), E_FAIL);  // type 0
  EXPECT_EQ(Compute(7), E_FAIL);
  EXPECT_FALSE(TakeErrorInfo());

  HRESULT(T::*getters[])
  (double*) = {&T::SumAbsDeltaEasting,   &T::SumAbsDeltaNorthing, &T::TraverseLength,
               &T::MisclosureEasting,    &T::MisclosureNorthing,  &T::MisclosureHeight,
               &T::LinearMisclosure,     &T::AngularMisclosure,   &T::LongitudinalMisclosure,
               &T::TransverseMisclosure, &T::RelativePrecision,   &T::AdjustedArea};
  // The null check comes before the check for results: without a computation a null pointer still
  // gives E_POINTER, and a good one gives E_FAIL.
  for (auto get : getters) {
    double value = 0.0;
    EXPECT_EQ((method_.Get()->*get)(&value), E_FAIL);
    EXPECT_EQ((method_.Get()->*get)(nullptr), E_POINTER);
  }
  com::ComPtr<IEnumTacheometryMethod> methods;
  EXPECT_EQ(method_->TacheometryMethods(methods.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_FALSE(methods);
  EXPECT_EQ(method_->TacheometryMethods(nullptr), E_POINTER);

  // A successful computation makes them readable; putting the type makes them unreadable again.
  ASSERT_EQ(Compute(survey::kTraverseClosed), S_OK);
  double value = 0.0;
  EXPECT_EQ(method_->TraverseLength(&value), S_OK);
  EXPECT_EQ(method_->SetTraverseType(survey::kTraverseClosed), S_OK);
  EXPECT_EQ(method_->TraverseLength(&value), E_FAIL);
}

// This type only reports the misclosure. P1 and P2 stay where the observations put them, and their
// residual objects exist with empty values because nothing was distributed.
TEST_F(TraverseMethod, a_closed_traverse_reports_its_misclosure_and_leaves_the_points_exact) {
  Fixture();
  ASSERT_EQ(Compute(survey::kTraverseClosed), S_OK);
  EXPECT_NEAR(Get(&T::MisclosureEasting), 0.03, 1e-9);
  EXPECT_NEAR(Get(&T::MisclosureNorthing), -0.04, 1e-9);
  EXPECT_NEAR(Get(&T::MisclosureHeight), 0.02, 1e-9);
  EXPECT_NEAR(Get(&T::LinearMisclosure), 0.05, 1e-9);
  EXPECT_NEAR(Get(&T::TraverseLength), 294.868330, 1e-6);
  // Length over linear misclosure: 294.868330 / 0.05.
  EXPECT_NEAR(Get(&T::RelativePrecision), 5897.3666, 1e-4);
  // The misclosure is split along the direction of the summed absolute differences (250, 150), not
  // along the line from A to B. Longitudinal is (0.03 * 250 - 0.04 * 150) / 291.548 = 0.005145 and
  // transverse (0.03 * 150 + 0.04 * 250) / 291.548 = 0.049735.
  EXPECT_NEAR(Get(&T::LongitudinalMisclosure), 0.0051450, 1e-7);
  EXPECT_NEAR(Get(&T::TransverseMisclosure), 0.0497346, 1e-7);
  // Observed less known azimuth of the last leg. The misclosure lies exactly across that leg, 0.05
  // on a length of 100, and turns it clockwise towards the known B, hence the minus sign.
  EXPECT_NEAR(Get(&T::AngularMisclosure), -0.0005000, 1e-7);
  EXPECT_NEAR(Get(&T::SumAbsDeltaEasting), 250.0, 1e-9);
  EXPECT_NEAR(Get(&T::SumAbsDeltaNorthing), 150.0, 1e-9);
  EXPECT_EQ(Get(&T::AdjustedArea), 0.0);

  for (const char* name : {"P1", "P2"}) {
    SCOPED_TRACE(name);
    for (double d : Shift(name)) EXPECT_NEAR(d, 0.0, 1e-9);
    const auto residuals = Residuals(name);
    ASSERT_EQ(residuals.size(), 3u);
    for (const auto& r : residuals) EXPECT_EQ(r.vt, VT_EMPTY);
    ISurveyCoordinate* c = points_[name].Get();
    com::Variant value;
    c->M0(&value);
    EXPECT_EQ(value, com::Variant(1.0));
    c->Qxx(&value);
    // Each cofactor is the squared misclosure of its axis over 3: 0.03² / 3, 0.04² / 3 and 0.02² /
    // 3, the same for both points.
    EXPECT_NEAR(value.dblVal, 0.0003, 1e-12);
    c->Qyy(&value);
    EXPECT_NEAR(value.dblVal, 0.0016 / 3, 1e-12);
    c->Qzz(&value);
    EXPECT_NEAR(value.dblVal, 0.0004 / 3, 1e-12);
  }
  // B keeps its given coordinates.
  EXPECT_EQ(Read("B"), (Place{1250.03, 2089.96, 53.02}));
}

TEST_F(TraverseMethod, each_rule_distributes_the_misclosure_and_records_the_corrections) {
  struct Case {
    int32_t type;
    Place p1, p2;
    double tolerance;
  };
  // Compass by leg length; transit by |dE| and |dN|; Crandall along the legs' directions, its
  // coefficients from the fixture's leg differences. The last two recompute the legs from the
  // corrected stations, hence the looser tolerance.
  const Case cases[] = {
      {survey::kTraverseCompass, {0.010174, -0.013565}, {0.019826, -0.026435}, 1e-6},
      {survey::kTraverseTransit, {0.0096, -0.016}, {0.0204, -0.024}, 1e-4},
      {survey::kTraverseCrandall, {-0.013846, -0.010385}, {0.043846, -0.029615}, 1e-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Each rule needs fresh setups and empty points, or the setups of the run before would stay in
    // the container ahead of the new ones. places_ needs no clearing, since Fixture overwrites the
    // same names.
    points_.clear();
    setups_->Clear();
    Fixture();
    ASSERT_EQ(Compute(c.type), S_OK);
    const std::pair<const char*, const Place*> expected[] = {{"P1", &c.p1}, {"P2", &c.p2}};
    // Heights go by leg length under all three rules: 0.02 * 100 / 294.868 = 0.006783 at P1 and
    // 0.02 * 194.868 / 294.868 = 0.013217 at P2.
    const double heights[] = {0.006783, 0.013217};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(expected[i].first);
      const Place shift = Shift(expected[i].first);
      EXPECT_NEAR(shift[0], (*expected[i].second)[0], c.tolerance);
      EXPECT_NEAR(shift[1], (*expected[i].second)[1], c.tolerance);
      EXPECT_NEAR(shift[2], heights[i], 1e-6);
      const auto residuals = Residuals(expected[i].first);
      ASSERT_EQ(residuals.size(), 3u);
      for (int axis = 0; axis < 3; ++axis) {
        ASSERT_EQ(residuals[axis].vt, VT_R8);
        // A residual has the sign of the correction: adjusted less provisional coordinate, which
        // here is the shift from the true place.
        EXPECT_NEAR(residuals[axis].dblVal, shift[axis], 1e-9);
      }
    }
    EXPECT_NEAR(Get(&T::MisclosureEasting), 0.03, 1e-9);
    EXPECT_EQ(Get(&T::AdjustedArea), 0.0);  // no loop
  }
}

TEST_F(TraverseMethod, an_open_traverse_writes_every_point_and_has_no_misclosure) {
  Fixture();
  // Only the position is emptied. B still holds the height 53.02, and the check for a zero shift
  // shows that the open traverse overwrites it with 53.
  points_["B"]->SetEasting(com::Variant());
  points_["B"]->SetNorthing(com::Variant());
  ASSERT_EQ(Compute(survey::kTraverseOpen), S_OK);
  for (const char* name : {"P1", "P2", "B"})
    for (double d : Shift(name)) EXPECT_NEAR(d, 0.0, 1e-9) << name;
  HRESULT(T::*zero[])
  (double*) = {&T::MisclosureEasting, &T::MisclosureNorthing, &T::MisclosureHeight,
               &T::LinearMisclosure,  &T::AngularMisclosure,  &T::RelativePrecision};
  // Without a misclosure the relative precision is 0 as well, not the outcome of a division by
  // zero.
  for (auto get : zero) EXPECT_EQ(Get(get), 0.0);
  EXPECT_NEAR(Get(&T::TraverseLength), 294.868330, 1e-6);
}

TEST_F(TraverseMethod, a_loop_gives_the_area_of_the_adjusted_polygon) {
  Point("R", {1000, 2100, 50}, true);
  Point("A", {1000, 2000, 50}, true);
  Point("P1", {1080, 2060, 52}, false);
  Point("P2", {1170, 2030, 51}, false);
  AddSetup("A", 1, 0.3, {{"R", 1}, {"P1"}});
  AddSetup("P1", 0, 1.1, {{"A"}, {"P2"}});
  // The last leg sights A, so start and end are one point, which is what makes the course a loop.
  // The exact observations close on it, so the polygon keeps its true shape.
  AddSetup("P2", 0, 4.0, {{"P1"}, {"A"}});
  ASSERT_EQ(Compute(survey::kTraverseCompass), S_OK);
  // From A the corners are (0, 0), (80, 60) and (170, 30): |80 * 30 - 170 * 60| / 2 = 3900.
  EXPECT_NEAR(Get(&T::AdjustedArea), 3900.0, 1e-6);  // shoelace of A, P1, P2
  EXPECT_NEAR(Get(&T::LinearMisclosure), 0.0, 1e-9);
  // The same loop without a distribution answers 0, so the area of the run before is not carried
  // over.
  ASSERT_EQ(Compute(survey::kTraverseClosed), S_OK);
  EXPECT_EQ(Get(&T::AdjustedArea), 0.0);
}

TEST_F(TraverseMethod, lengths_answer_in_base_units_of_the_end_points_position_unit) {
  Fixture();
  // Only B's unit changes. The numbers are then taken as feet and the lengths answer in metres,
  // 294.868330 * 0.3048 for the traverse. The two sums of absolute differences stay unconverted,
  // and the ratio and the angle do not depend on the unit.
  points_["B"].As<ISurveyCoordinateUnitDefEdit>()->SetPositionUnit(
      survey::testing::PredefinedUnit(surveycore::kUnitFoot).Get());
  ASSERT_EQ(Compute(survey::kTraverseClosed), S_OK);
  EXPECT_NEAR(Get(&T::TraverseLength), 294.868330 * 0.3048, 1e-6);
  EXPECT_NEAR(Get(&T::MisclosureEasting), 0.03 * 0.3048, 1e-9);
  EXPECT_NEAR(Get(&T::MisclosureNorthing), -0.04 * 0.3048, 1e-9);
  EXPECT_NEAR(Get(&T::MisclosureHeight), 0.02 * 0.3048, 1e-9);
  EXPECT_NEAR(Get(&T::LinearMisclosure), 0.05 * 0.3048, 1e-9);
  EXPECT_NEAR(Get(&T::LongitudinalMisclosure), 0.0051450 * 0.3048, 1e-7);
  EXPECT_NEAR(Get(&T::TransverseMisclosure), 0.0497346 * 0.3048, 1e-7);
  EXPECT_NEAR(Get(&T::SumAbsDeltaEasting), 250.0, 1e-9);
  EXPECT_NEAR(Get(&T::SumAbsDeltaNorthing), 150.0, 1e-9);
  EXPECT_NEAR(Get(&T::RelativePrecision), 5897.3666, 1e-4);
  EXPECT_NEAR(Get(&T::AngularMisclosure), -0.0005, 1e-7);
}

// The last leg points just west of north and the end point lies just east of it: the azimuths
// differ by nearly a full turn, the misclosure is small.
TEST_F(TraverseMethod, the_angular_misclosure_is_brought_into_a_half_turn) {
  Point("R", {1000, 1900, 50}, true);
  Point("A", {1000, 2000, 50}, true);
  // The observed azimuth is -0.0002, or 2 pi - 0.0002 within one turn. Moving B 0.05 east puts its
  // known azimuth at 0.0003, so the plain difference is 2 pi - 0.0005, which must come out as
  // -0.0005.
  Point("B", {1000 - 100 * std::sin(0.0002), 2000 + 100 * std::cos(0.0002), 50}, false);
  const Place b = places_["B"];
  Put(points_["B"].Get(), {b[0] + 0.05, b[1], b[2]});
  AddSetup("A", 1, 2.0, {{"R", 1}, {"B"}});
  ASSERT_EQ(Compute(survey::kTraverseClosed), S_OK);
  EXPECT_NEAR(Get(&T::AngularMisclosure), -0.0005, 1e-9);
}

TEST_F(TraverseMethod, a_second_setup_on_a_station_adds_its_shots_to_the_first_ones_record) {
  Point("R", {1000, 2100, 50}, true);
  Point("A", {1000, 2000, 50}, true);
  Point("P1", {1080, 2060, 52}, false);
  Point("P2", {1170, 2030, 51}, false);
  // P1's first setup sights only the next point; its backsight, which orients it, comes with the
  // second setup.
  AddSetup("A", 1, 0.3, {{"R", 1}, {"P1"}});
  // Both setups on P1 use the orientation 1.1. Their sights are joined in one record, so the
  // backsight of the second orients the foresight of the first; with different circle zeros P2
  // would land elsewhere.
  AddSetup("P1", 0, 1.1, {{"P2"}});
  AddSetup("P1", 0, 1.1, {{"A"}});
  ASSERT_EQ(Compute(survey::kTraverseOpen), S_OK);
  for (const char* name : {"P1", "P2"})
    for (double d : Shift(name)) EXPECT_NEAR(d, 0.0, 1e-9) << name;
}

TEST_F(TraverseMethod, the_course_ends_where_the_chain_breaks) {
  Point("R", {1000, 2100, 50}, true);
  Point("A", {1000, 2000, 50}, true);
  Point("P1", {1080, 2060, 52}, false);
  Point("P2", {1170, 2030, 51}, true);
  Point("B", {1250, 2090, 53}, true);
  AddSetup("A", 1, 0.3, {{"R", 1}, {"P1"}});
  AddSetup("P1", 0, 1.1, {{"A"}});  // no leg on from P1
  AddSetup("P2", 0, 4.0, {{"P1"}, {"B"}});
  // P2's own place, off from where a leg from P1 would put it, is left as given.
  Put(points_["P2"].Get(), {1170.5, 2030, 51});
  ASSERT_EQ(Compute(survey::kTraverseOpen), S_OK);
  for (double d : Shift("P1")) EXPECT_NEAR(d, 0.0, 1e-9);
  EXPECT_EQ(Read("P2"), (Place{1170.5, 2030, 51}));
  // Only the leg from A to P1 counts. P2's setup has legs of its own, but no leg leads on from P1
  // to reach it.
  EXPECT_NEAR(Get(&T::TraverseLength), 100.0, 1e-9);
}

TEST_F(TraverseMethod, failures_and_their_messages) {
  struct Case {
    const char* what;
    // Runs on the test's own fixture after it was cleared, so each case has to build all of its
    // points and setups.
    std::function<void(TraverseMethod*)> arrange;
    int32_t type;
    HRESULT result;
    const char* message;  // null: no error information
  };
  const Case cases[] = {
      {"only orientation sights",
       [](TraverseMethod* t) {
         t->Point("R", {1000, 2100, 50}, true);
         t->Point("A", {1000, 2000, 50}, true);
         t->Point("P1", {1080, 2060, 52}, true);
         // Both sights have role 1, so no leg leads away from A and there is no course to compute.
         t->AddSetup("A", 1, 0.3, {{"R", 1}, {"P1", 1}});
       },
       survey::kTraverseClosed, E_FAIL, nullptr},
      {"first station not of role 1",
       [](TraverseMethod* t) {
         t->Fixture();
         com::ComPtr<IPointSetup> first;
         // Changes the setup already in the container; the rest of the fixture stays good, so the
         // station's role alone causes the failure.
         t->setups_->Item(0, first.ReleaseAndGetAddressOf());
         first->SetSetupCoordinate(t->points_["A"].Get(), 0);
       },
       survey::kTraverseClosed, E_FAIL, nullptr},
      {"start without coordinates",
       [](TraverseMethod* t) {
         t->Fixture();
         // One missing value is enough: the easting is still there.
         t->points_["A"]->SetNorthing(com::Variant());
       },
       survey::kTraverseClosed, E_FAIL, "No coordinates for the start point defined"},
      {"end without coordinates",
       [](TraverseMethod* t) {
         t->Fixture();
         // A text is no coordinate value, so it counts as missing just as an empty one does.
         t->points_["B"]->SetEasting("east");
       },
       survey::kTraverseCompass, E_FAIL, "No coordinates for the end point defined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    points_.clear();
    places_.clear();
    setups_->Clear();
    c.arrange(this);
    EXPECT_EQ(Compute(c.type), c.result);
    // Taken in every case, also where none is expected, so that nothing is left over for the next
    // one.
    const auto info = TakeErrorInfo();
    if (!c.message) {
      EXPECT_FALSE(info);
      continue;
    }
    ASSERT_TRUE(info);
    com::Bstr text;
    GUID iid{};
    info->GetDescription(&text);
    EXPECT_EQ(text.str(), c.message);
    info->GetSource(&text);
    EXPECT_EQ(text.str(), "ovraSurveyExt.TraverseMethod.1");
    info->GetGUID(&iid);
    EXPECT_EQ(iid, ITraverseMethod::kIid);
  }
}

TEST_F(TraverseMethod, a_free_end_in_a_closed_traverse_needs_no_coordinates_and_closes_on_nothing) {
  // B's coordinate still lies 0.05 off, yet the misclosure is 0: the target's role decides, not
  // whether coordinates are present. The compass rule then has nothing to distribute and P2 stays
  // exact.
  Fixture("B", survey::kRoleTraverseFreeEnd);
  ASSERT_EQ(Compute(survey::kTraverseCompass), S_OK);
  EXPECT_FALSE(TakeErrorInfo());
  HRESULT(T::*zero[])
  (double*) = {&T::MisclosureEasting, &T::MisclosureNorthing, &T::MisclosureHeight,
               &T::AngularMisclosure};
  for (auto get : zero) EXPECT_EQ(Get(get), 0.0);
  for (double d : Shift("P2")) EXPECT_NEAR(d, 0.0, 1e-9);
}

TEST_F(TraverseMethod, type_6_fails_after_writing_the_provisional_coordinates) {
  Fixture();
  // The failure comes after the stations are placed, so a caller finds P1 and P2 changed although
  // the call failed, while the figures stay unreadable.
  EXPECT_EQ(Compute(survey::kTraverseNoRule), E_FAIL);
  EXPECT_FALSE(TakeErrorInfo());
  for (const char* name : {"P1", "P2"})
    for (double d : Shift(name)) EXPECT_NEAR(d, 0.0, 1e-9) << name;
  double value = 0.0;
  EXPECT_EQ(method_->MisclosureEasting(&value), E_FAIL);
}

TEST_F(TraverseMethod, the_transit_rule_fails_on_a_traverse_without_easting_differences) {
  // Due north, so that every easting difference is exactly 0.
  Point("R", {1000, 1900, 50}, true);
  Point("A", {1000, 2000, 50}, true);
  Point("P1", {1000, 2100, 51}, false);
  Point("B", {1000, 2200, 52}, false);
  Put(points_["B"].Get(), {1000, 2200.02, 52});
  AddSetup("A", 1, 0.0, {{"R", 1}, {"P1"}});
  AddSetup("P1", 0, 0.0, {{"A"}, {"B"}});
  // The transit rule shares the easting misclosure by |dE| over the sum of |dE|, which is 0 here.
  // It fails even though the easting misclosure is 0 too. The compass rule divides by the length
  // and succeeds on the same setups.
  EXPECT_EQ(Compute(survey::kTraverseTransit), E_FAIL);
  EXPECT_EQ(Compute(survey::kTraverseCompass), S_OK);
  EXPECT_EQ(Get(&T::SumAbsDeltaEasting), 0.0);
}

TEST_F(TraverseMethod, the_final_tacheometries_orient_each_setup_and_place_side_shots_on_request) {
  for (const VARIANT_BOOL newPoints : {VARIANT_TRUE, VARIANT_FALSE}) {
    SCOPED_TRACE(newPoints);
    points_.clear();
    setups_->Clear();
    Fixture();
    ASSERT_EQ(method_->SetComputeNewPoints(newPoints), S_OK);
    ASSERT_EQ(Compute(survey::kTraverseClosed), S_OK);
    com::ComPtr<IEnumTacheometryMethod> methods;
    ASSERT_EQ(method_->TacheometryMethods(methods.ReleaseAndGetAddressOf()), S_OK);
    // B's known place, 0.05 m across P2's foresight, turns P2's mean orientation a little.
    const std::pair<double, double> orientations[] = {{0.3, 1e-9}, {1.1, 1e-9}, {4.0, 3e-4}};
    com::ComPtr<ITacheometryMethod> next;
    for (const auto& [orientation, tolerance] : orientations) {
      ASSERT_EQ(methods->Next(next.ReleaseAndGetAddressOf()), S_OK);
      int32_t mode = 0;
      next->Mode(&mode);
      EXPECT_EQ(mode, newPoints ? survey::kTacheometryOrientationAndNewPoints
                                : survey::kTacheometryOrientation);
      com::Variant value;
      ASSERT_EQ(next->Orientation(&value), S_OK);
      EXPECT_NEAR(value.dblVal, orientation, tolerance);
    }
    // One tacheometry for each of the three setups, in their order, then S_FALSE.
    EXPECT_EQ(methods->Next(next.ReleaseAndGetAddressOf()), S_FALSE);
    if (newPoints) {
      for (double d : Shift("S")) EXPECT_NEAR(d, 0.0, 1e-9);
    } else {
      // S is only a side shot from P1, so the traverse itself never places it. Without the request
      // it keeps the empty coordinate it began with.
      EXPECT_TRUE(std::isnan(Read("S")[0]));
    }
  }
}

}  // namespace
