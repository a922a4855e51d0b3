// What the adjustment method hands the engine, read from the engine's record of its calls: the
// station and observation records of a fixture network in loading order, lengths in metres from
// a network in feet, and the settings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "AdjustmentTestSupport.h"
#include "SpatialReferences.h"
#include "com/Object.h"
#include "survey/types/InstrumentSetupUnitDef.h"
#include "survey/types/ObservationCorrection.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/UnitCode.h"

namespace {

using survey::testing::AdjustmentTest;
using survey::testing::Etrs89;
using survey::testing::kDegree;
using survey::testing::PredefinedUnit;
constexpr double kFoot = 0.3048;

// Every byte of the range is zero.
template <class R>
bool Zero(const R& record, std::size_t from, std::size_t to) {
  // The upper bound is included, so Zero(r, 42, 45) looks at four bytes. A range with from above
  // to passes without reading anything.
  for (std::size_t i = from; i <= to; ++i)
    if (record.Bytes()[i] != 0) return false;
  // The template asks no more of a record than Bytes(), which lets one check serve stations,
  // observations and settings alike.
  return true;
}

// Reads the arguments that the engine's entry points were called with. The helpers look the call
// up anew each time, so a test that computes twice starts a new record between the runs and then
// asks again.
class AdjustmentLoading : public AdjustmentTest {
 protected:
  // Returns a reference into the recorded call. If the run stopped before SetStations, the empty
  // list comes back instead, so that a size check fails cleanly and no null call is dereferenced.
  const std::vector<_STATION>& Stations() {
    static const std::vector<_STATION> none;
    const auto* call = FindCall("SetStations");
    return call ? call->stations : none;
  }
  const std::vector<_OBSERVATION>& Observations() {
    static const std::vector<_OBSERVATION> none;
    const auto* call = FindCall("SetObservations");
    return call ? call->observations : none;
  }
  // Needs both the call and its settings. Without either, a default-built record is returned, and
  // the comparisons fail on values rather than crash.
  const _SETTINGS& Settings() {
    static const _SETTINGS none;
    const auto* call = FindCall("Initialize");
    return call && call->settings ? *call->settings : none;
  }
};

// Builds one network holding the cases that loading treats differently: named and unnamed points,
// missing coordinates, a grid sight, a sight that cannot be converted and a setup that is passed
// over. Of the seven coordinates five become stations; G and W do not.
TEST_F(AdjustmentLoading, the_fixture_network_reaches_the_engine_in_loading_order) {
  auto etrs89 = Etrs89();
  auto p1 = Coordinate(etrs89.Get(), 5.0, 52.0, 10.0, "P1");
  // A projected system beside the geographic one shows that each coordinate is converted from its
  // own system before it is loaded.
  auto p2 = Coordinate(survey::testing::Utm32North().Get(), 500000.0, 0.0, 20.0, "P2");
  p2->SetM0(1.0);
  p2->SetQxx(4.0);
  p2->SetQzz(0.25);
  // No values and no name. B is first the target of P1's setup and later a setup point itself, yet
  // it must get a single station record.
  auto b = Coordinate(etrs89.Get(), com::Variant(), com::Variant(), com::Variant());
  auto g = Coordinate(etrs89.Get(), 5.01, 52.01, 1.0, "G");
  auto x = Coordinate(etrs89.Get(), com::Variant(), 52.02, 3.0, "X");
  auto y = Coordinate(etrs89.Get(), 5.03, 52.03, com::Variant(), "Y");
  auto w = Coordinate(etrs89.Get(), 5.04, 52.04, 4.0, "W");

  // Set on the method, these two are the fallback for measurements and setups that carry no value
  // of their own; the sight to P2 gets its own angle value below.
  method_.As<IStdDevPolarMeasurement>()->SetStdDevDistance(0.003);
  method_.As<IStdDevInstrumentSetup>()->SetStdDevInstrument1(0.0005);
  auto s = AddSetup(p1.Get(), 1, com::Variant(1.5));
  auto toP2 = Polar(s.Get(), p2.Get(), 1, 1.0, 1.5, 100.0, 1.2);
  toP2.As<IStdDevPolarMeasurement>()->SetStdDevHzAngle(0.0001);
  Polar(s.Get(), b.Get(), 4, 2.0, 1.4, 50.0);
  // The grid sight leaves no trace in the records: G is not among the five stations and no
  // observation is added for it.
  Grid(s.Get(), g.Get(), 1);
  // X is still loaded as station 4 and held by its role, although its sight is refused. A station
  // therefore does not imply an observation that uses it.
  auto refused = Polar(s.Get(), x.Get(), 3, 3.0, 1.6, 70.0);
  // An angle unit for a distance: CoordUtil cannot reduce it.
  refused.As<IPolarMeasurementUnitDefEdit>()->SetSlopeDistanceUnit(
      PredefinedUnit(surveycore::kUnitRadian).Get());
  // The direction is missing, not zero. The engine is given 0.0 with HzMissing set to 1, which
  // keeps it apart from a real reading of zero.
  Polar(s.Get(), y.Get(), 2, com::Variant(), 1.55, 80.0);
  // With std::nullopt the setup is passed over: neither W nor its sight to P1 is loaded, and
  // loading goes on to the next setup. An empty Variant as the height would fail the whole run
  // instead.
  auto ignored = AddSetup(w.Get(), 1, std::nullopt);
  Polar(ignored.Get(), p1.Get(), 1, 0.5, 1.5, 10.0);
  auto onB = AddSetup(b.Get(), 4, com::Variant(1.6));
  Polar(onB.Get(), p1.Get(), 1, 4.0, 1.45, 50.0);
  ASSERT_EQ(method_->SetDimension(3), S_OK);
  // The result is not checked. The record is taken as the entry points are called, so the loading
  // can be judged whatever the later computation makes of this network.
  method_->Compute();

  const auto& stations = Stations();
  // The loop below indexes expected[] by station, so a different count has to end the test here.
  ASSERT_EQ(stations.size(), 5u);
  struct Expected {
    const char* name;
    int32_t kind, status, held, flags;
  };
  // Order is that of first use: setup P1, its targets P2, B, X and Y. Kind is 4 for the two setup
  // points and 64 for plain targets. Roles 1 and 3 give status 8 with 12 and 11 held; B with role
  // 4 and Y with role 2 but no height give 1 and 0. The unnamed third station is called "ID: -3".
  // X lacks its easting and has flags 5, Y lacks its height and has 3, yet B, lacking all three,
  // has 7.
  const Expected expected[] = {{"P1", 4, 8, 12, 7},
                               {"P2", 64, 8, 12, 7},
                               {"ID: -3", 4, 1, 0, 7},
                               {"X", 64, 8, 11, 5},
                               {"Y", 64, 1, 0, 3}};
  for (std::size_t i = 0; i < stations.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const _STATION& r = stations[i];
    EXPECT_EQ(r.Get(_STATION::Name), expected[i].name);
    EXPECT_EQ(r.Get(_STATION::StationKind), expected[i].kind);
    EXPECT_EQ(r.Get(_STATION::Status), expected[i].status);
    EXPECT_EQ(r.Get(_STATION::HeldComponents), expected[i].held);
    EXPECT_EQ(r.Get(_STATION::ValueFlags), expected[i].flags);
    EXPECT_EQ(r.Get(_STATION::Fixed62), 18);
    EXPECT_TRUE(Zero(r, 42, 45));
  }
  // The fixture gives degrees and the engine receives radians, hence the factor and a tolerance;
  // the height in metres passes through unchanged and can be compared exactly.
  EXPECT_NEAR(stations[0].Get(_STATION::Latitude), 52.0 * kDegree, 1e-12);
  EXPECT_NEAR(stations[0].Get(_STATION::Longitude), 5.0 * kDegree, 1e-12);
  EXPECT_EQ(stations[0].Get(_STATION::Height), 10.0);
  // The false origin of UTM zone 32 lies on the equator at its central meridian, 9° east.
  EXPECT_NEAR(stations[1].Get(_STATION::Latitude), 0.0, 1e-9);
  EXPECT_NEAR(stations[1].Get(_STATION::Longitude), 9.0 * kDegree, 1e-9);
  // M0 and the cofactors set on P2 arrive as given, since its lengths are already in metres. Qyy
  // was never set and is loaded as 0.0.
  EXPECT_EQ(stations[1].Get(_STATION::M0), 1.0);
  EXPECT_EQ(stations[1].Get(_STATION::Qxx), 4.0);
  EXPECT_EQ(stations[1].Get(_STATION::Qzz), 0.25);
  EXPECT_EQ(stations[1].Get(_STATION::Qyy), 0.0);
  EXPECT_EQ(stations[2].Get(_STATION::Latitude), 0.0);
  EXPECT_EQ(stations[3].Get(_STATION::Latitude), 0.0);  // a Northing alone places nothing
  EXPECT_EQ(stations[3].Get(_STATION::Height), 3.0);

  const auto& observations = Observations();
  // Four sights are loaded between an all-zero record at the front and another at the back, so
  // sight k stands at index k.
  ASSERT_EQ(observations.size(), 4u + 2u);
  EXPECT_TRUE(Zero(observations.front(), 0, 159));
  EXPECT_TRUE(Zero(observations.back(), 0, 159));
  // Station numbers count from 1: station n is stations[n - 1]. The line {3, 1} is thus the sight
  // from B back to P1, which reuses P1's existing record.
  struct Line {
    int32_t from, to;
    double instrument, hz;
    int16_t hzMissing;
  };
  // The refused sight to X gave its record to the sight to Y.
  const Line lines[] = {
      {1, 2, 1.5, 1.0, 0}, {1, 3, 1.5, 2.0, 0}, {1, 5, 1.5, 0.0, 1}, {3, 1, 1.6, 4.0, 0}};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const _OBSERVATION& r = observations[k];
    EXPECT_EQ(r.Get(_OBSERVATION::FromStation), lines[k - 1].from);
    EXPECT_EQ(r.Get(_OBSERVATION::ToStation), lines[k - 1].to);
    EXPECT_EQ(r.Get(_OBSERVATION::InstrumentHeight), lines[k - 1].instrument);
    EXPECT_NEAR(r.Get(_OBSERVATION::HzAngle), lines[k - 1].hz, 1e-12);
    EXPECT_EQ(r.Get(_OBSERVATION::HzMissing), lines[k - 1].hzMissing);
    EXPECT_EQ(r.Get(_OBSERVATION::DistanceMissing), 0);
    EXPECT_EQ(r.Get(_OBSERVATION::ZenithMissing), 0);
    // The three types are 1, 2 and 3 in every loaded sight, including the one whose direction is
    // missing.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(r.Get(_OBSERVATION::Types[i]), int16_t(i + 1));
    EXPECT_TRUE(Zero(r, 12, 17));
    EXPECT_TRUE(Zero(r, 26, 33));
    // The measurement's own, else the method's, else 0.0.
    EXPECT_EQ(r.Get(_OBSERVATION::PolarSigma3), k == 1 ? 0.0001 : 0.0);
    EXPECT_EQ(r.Get(_OBSERVATION::PolarSigma7), 0.003);
    EXPECT_EQ(r.Get(_OBSERVATION::SetupSigma1), 0.0005);
    EXPECT_EQ(r.Get(_OBSERVATION::SetupSigma2), 0.0);
    EXPECT_EQ(r.Get(_OBSERVATION::PolarSigma1), 0.0);
  }
  EXPECT_DOUBLE_EQ(observations[1].Get(_OBSERVATION::SlopeDistance), 100.0);
  EXPECT_EQ(observations[1].Get(_OBSERVATION::ZenithAngle), 1.5);
  EXPECT_EQ(observations[1].Get(_OBSERVATION::RodHeight), 1.2);
  // The sight to B was given no rod height, which is loaded as 0.0 and does not refuse the sight.
  EXPECT_EQ(observations[2].Get(_OBSERVATION::RodHeight), 0.0);

  // Roles 1 (P2, P1) count 3, above X's 2 and Y's 1.
  EXPECT_EQ(Settings().Get(_SETTINGS::ControlLevel), 3);
}

// Reports the corrections it was asked for and records in what order it was told the line.
class RecordingCorrection : public com::ComObject<IObservationCorrection> {
 public:
  // Kept in call order, because the test checks the sequence and not merely which calls were made.
  std::vector<std::string> calls;
  // Held as references, so that the test can compare them with the very objects it built after the
  // run is over.
  com::ComPtr<ISurveyCoordinate> from, to;

  HRESULT SetDate(const com::Variant&) override { return Record("Date"); }
  // The getters and the horizontal correction answer E_NOTIMPL and leave no entry in calls; the
  // expected sequence holds none of them.
  HRESULT Date(com::Variant*) override { return E_NOTIMPL; }
  HRESULT SetFromCoordinate(ISurveyCoordinate* c) override {
    from = c;
    return Record("From");
  }
  HRESULT FromCoordinate(ISurveyCoordinate**) override { return E_NOTIMPL; }
  HRESULT SetToCoordinate(ISurveyCoordinate* c) override {
    to = c;
    return Record("To");
  }
  HRESULT ToCoordinate(ISurveyCoordinate**) override { return E_NOTIMPL; }
  HRESULT SlopeDistanceCorrection(double* c) override {
    *c = 1.0;  // feet, the setup point's unit
    // The value is written before the call is logged, and S_OK tells the method that the
    // correction may be used.
    return Record("Slope");
  }
  HRESULT HorizontalDistanceCorrection(double*) override { return E_NOTIMPL; }
  HRESULT HzAngleCorrection(double* c) override {
    *c = 0.001;
    return Record("Hz");
  }
  HRESULT VAngleCorrection(double* c) override {
    *c = 0.002;
    return Record("V");
  }

 private:
  // Returns S_OK so that an override can log itself and succeed in one statement.
  HRESULT Record(const char* name) {
    calls.push_back(name);
    return S_OK;
  }
};

// Gives heights, instrument height, rod height, slope distance and cofactors in feet, with
// corrections on top, and expects metres throughout.
TEST_F(AdjustmentLoading, lengths_in_feet_reach_the_engine_in_metres) {
  auto feet = survey::testing::Utm32NorthInFeet();
  auto foot = PredefinedUnit(surveycore::kUnitFoot);
  // The system keeps its false easting of 500000 as feet.
  auto setupPoint = Coordinate(feet.Get(), 500000.0, 5000000.0 / kFoot, 100.0, "F1");
  // The height has a unit of its own, apart from the system's. Without this line the 100.0 would
  // not be known to be feet.
  setupPoint.As<ISurveyCoordinateUnitDefEdit>()->SetHeightUnit(foot.Get());
  setupPoint->SetM0(1.0);
  setupPoint->SetQxx(1.0);
  setupPoint->SetQzz(1.0);
  auto target = Coordinate(feet.Get(), 500300.0, 5000000.0 / kFoot, 20.0, "F2");
  auto s = AddSetup(setupPoint.Get(), 1, com::Variant(5.0));
  com::ComPtr<IInstrumentSetup> instrument;
  s->InstrumentSetup(instrument.ReleaseAndGetAddressOf(), nullptr);
  // The unit belongs to the instrument setup object, so that object is fetched from the point
  // setup first. 5 ft becomes 1.524 m.
  instrument.As<IInstrumentSetupUnitDefEdit>()->SetInstrumentHeightUnit(foot.Get());
  auto sight = Polar(s.Get(), target.Get(), 4, 1.0, 1.5, 100.0, 10.0);
  auto units = sight.As<IPolarMeasurementUnitDefEdit>();
  units->SetSlopeDistanceUnit(foot.Get());
  units->SetRodHeightUnit(foot.Get());
  com::ComPtr<RecordingCorrection> correction;
  ASSERT_EQ(com::MakeObject(&correction), S_OK);
  // Has to be set before Compute, which asks it for corrections while it loads the sight.
  ASSERT_EQ(method_->SetCorrectionContainer(correction->ControllingUnknown()), S_OK);
  ASSERT_EQ(method_->SetDimension(3), S_OK);
  method_->Compute();

  // Both points and the date are told before any correction is asked for, since a correction may
  // depend on them. One sight gives one such round.
  EXPECT_EQ(correction->calls,
            (std::vector<std::string>{"From", "To", "Date", "Hz", "V", "Slope"}));
  EXPECT_EQ(correction->from, setupPoint);
  EXPECT_EQ(correction->to, target);
  const auto& stations = Stations();
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_NEAR(stations[0].Get(_STATION::Height), 30.48, 1e-12);
  // A cofactor of a length scales with the square of the unit: 1 becomes 0.3048 * 0.3048 =
  // 0.09290304. M0 is a plain factor and stays 1.0.
  EXPECT_NEAR(stations[0].Get(_STATION::Qzz), kFoot * kFoot, 1e-15);
  EXPECT_NEAR(stations[0].Get(_STATION::Qxx), kFoot * kFoot, 1e-15);
  EXPECT_EQ(stations[0].Get(_STATION::M0), 1.0);
  EXPECT_NEAR(stations[0].Get(_STATION::Longitude), 9.0 * kDegree, 1e-9);
  const auto& observations = Observations();
  ASSERT_EQ(observations.size(), 3u);
  const _OBSERVATION& r = observations[1];
  EXPECT_NEAR(r.Get(_OBSERVATION::InstrumentHeight), 1.524, 1e-12);
  // The correction is in feet like the distance: 100 ft + 1 ft = 101 ft, or 30.7848 m. Adding it
  // after the conversion would give 31.48.
  EXPECT_NEAR(r.Get(_OBSERVATION::SlopeDistance), 30.48 + kFoot, 1e-12);
  EXPECT_NEAR(r.Get(_OBSERVATION::RodHeight), 3.048, 1e-12);
  // The angle corrections are added in radians: 1.0 + 0.001 for the direction and 1.5 + 0.002 for
  // the zenith angle.
  EXPECT_NEAR(r.Get(_OBSERVATION::HzAngle), 1.001, 1e-12);
  EXPECT_NEAR(r.Get(_OBSERVATION::ZenithAngle), 1.502, 1e-12);
}

// Checks the settings record field by field after a successful run, then computes again with
// another test value.
TEST_F(AdjustmentLoading, the_settings_hold_the_method_values_the_system_and_the_fixed_ones) {
  BuildExactNetwork();
  ASSERT_EQ(method_->Compute(), S_OK);
  const _SETTINGS& s = Settings();
  EXPECT_EQ(s.Get(_SETTINGS::NetworkName), "Survey Network");
  EXPECT_EQ(s.Get(_SETTINGS::WorkDirectory), WorkDirectory());
  EXPECT_EQ(s.Get(_SETTINGS::LogFileName), "AdjLog.txt");
  EXPECT_EQ(s.Get(_SETTINGS::ErrorFileName), "AdjErr.txt");
  EXPECT_EQ(s.Get(_SETTINGS::VarianceFileName), "AdjVar.txt");
  EXPECT_EQ(s.Get(_SETTINGS::Dimension), 3);
  EXPECT_EQ(s.Get(_SETTINGS::LengthUnitAbbreviation), "m");
  EXPECT_EQ(s.Get(_SETTINGS::LengthUnitName), "Meter");
  // The method keeps its test values in percent and the engine takes fractions: the initial 0.05
  // becomes 0.0005 and 0.7 becomes 0.007.
  EXPECT_DOUBLE_EQ(s.Get(_SETTINGS::WTestLevel), 0.0005);
  EXPECT_DOUBLE_EQ(s.Get(_SETTINGS::VarianceTestLevel), 0.007);
  EXPECT_EQ(s.Get(_SETTINGS::OneDimensionalProbability), 0.683);
  EXPECT_EQ(s.Get(_SETTINGS::TwoDimensionalProbability), 0.394);
  com::Bstr name;
  Etrs89()->Name(&name);
  // The system's name is cut to its first 30 characters; a shorter one is taken whole.
  EXPECT_EQ(s.Get(_SETTINGS::CoordinateSystemName), name.str().substr(0, 30));
  // The ellipsoid comes from the network's system. ETRS89 uses GRS80, whose axis and inverse
  // flattening these are.
  EXPECT_EQ(s.Get(_SETTINGS::SemiMajorAxis), 6378137.0);
  EXPECT_NEAR(s.Get(_SETTINGS::InverseFlattening), 298.257222101, 1e-9);
  EXPECT_EQ(s.Get(_SETTINGS::Fixed746), 0.0001);
  EXPECT_EQ(s.Get(_SETTINGS::Fixed754), 0.000001);
  EXPECT_EQ(s.Get(_SETTINGS::Fixed742), 3);
  EXPECT_EQ(s.Get(_SETTINGS::Fixed790), 1);
  EXPECT_EQ(s.Get(_SETTINGS::Fixed798), 1);
  EXPECT_EQ(s.Get(_SETTINGS::Fixed814), 1.0);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(s.Get(_SETTINGS::Parameters940[i]), 1.0);
    EXPECT_EQ(s.Get(_SETTINGS::Parameters1020[i]), 0.13);
  }
  // All fourteen are 1 except the eighth, at index 7.
  const int32_t switches[] = {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1};
  for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(s.Get(_SETTINGS::Switches1460[i]), switches[i]);
  EXPECT_TRUE(Zero(s, 1300, 1459));
  EXPECT_TRUE(Zero(s, 1100, 1299));

  ASSERT_EQ(method_->SetFirstTestValue(int32_t{2}), S_OK);
  // Starts a new record, so that Settings() reads the second run. The new value 2 percent then
  // arrives as 0.02.
  adjustengine::testing::Reset();
  adjustengine::testing::SetRecording(true);
  method_->Compute();
  EXPECT_DOUBLE_EQ(Settings().Get(_SETTINGS::WTestLevel), 0.02);
}

// The target's role 2 gives level 1. The setup point's own role 1 does not count, or the level
// would be 3.
TEST_F(AdjustmentLoading, the_control_level_follows_the_targets_roles) {
  auto etrs89 = Etrs89();
  auto a = Coordinate(etrs89.Get(), 5.0, 52.0, 10.0, "A");
  auto b = Coordinate(etrs89.Get(), 5.001, 52.001, 10.0, "B");
  auto s = AddSetup(a.Get(), 1);
  Polar(s.Get(), b.Get(), 2, 1.0, 1.5, 100.0);
  method_->SetDimension(1);
  method_->Compute();
  EXPECT_EQ(Settings().Get(_SETTINGS::ControlLevel), 1);

  // Without a target of roles 1 to 3 the level stays 3.
  setups_->Clear();
  // Role 4 is outside the counted range, so this network has no target that could set the level.
  Polar(AddSetup(a.Get(), 1).Get(), b.Get(), 4, 1.0, 1.5, 100.0);
  adjustengine::testing::Reset();
  adjustengine::testing::SetRecording(true);
  method_->Compute();
  EXPECT_EQ(Settings().Get(_SETTINGS::ControlLevel), 3);
}

// The lone setup is added without a coordinate and with role 0. The run makes one for it, with
// role 4, and leaves it in the host's setup even though it fails before Initialize.
TEST_F(AdjustmentLoading, a_setup_coordinate_made_for_a_point_setup_stays_after_the_failed_run) {
  BuildExactNetwork();
  auto lone = AddSetup(nullptr, 0);
  EXPECT_EQ(method_->Compute(), E_FAIL);
  com::ComPtr<ISurveyCoordinate> made;
  int32_t role = 0;
  ASSERT_EQ(lone->SetupCoordinate(made.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(made);
  EXPECT_EQ(role, 4);
  EXPECT_EQ(CountCalls("Initialize"), 0);
}

// Which value decides depends on the role: the northing for 1 and 3, the height for 2. The other
// values may be missing without changing the result.
TEST_F(AdjustmentLoading, roles_1_and_3_claim_their_component_on_the_northing_alone) {
  auto etrs89 = Etrs89();
  auto a = Coordinate(etrs89.Get(), 5.0, 52.0, 10.0, "A");
  struct Case {
    int32_t role;
    com::Variant easting, northing, height;
    int32_t status, held;
  };
  // A claimed station has status 8 and held 12, 11 or 10 for roles 1, 3 and 2. Without the
  // deciding value it gets 1 and 0: the third case has easting and height but no northing, the
  // fourth a full position but no height.
  const Case cases[] = {{1, com::Variant(), 52.001, com::Variant(), 8, 12},
                        {3, com::Variant(), 52.001, com::Variant(), 8, 11},
                        {1, 5.001, com::Variant(), 10.0, 1, 0},
                        {2, 5.001, 52.001, com::Variant(), 1, 0},
                        {2, com::Variant(), com::Variant(), 10.0, 8, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    // The container is shared by the cases. Left uncleared, earlier setups would be loaded again
    // and the target would not be the second station.
    setups_->Clear();
    adjustengine::testing::Reset();
    adjustengine::testing::SetRecording(true);
    auto target = Coordinate(etrs89.Get(), c.easting, c.northing, c.height, "T");
    Polar(AddSetup(a.Get(), 1).Get(), target.Get(), c.role, 1.0, 1.5, 100.0);
    method_->SetDimension(3);
    method_->Compute();
    // A is loaded first as the setup point, which puts the target at index 1.
    ASSERT_EQ(Stations().size(), 2u);
    EXPECT_EQ(Stations()[1].Get(_STATION::Status), c.status);
    EXPECT_EQ(Stations()[1].Get(_STATION::HeldComponents), c.held);
  }
}

}  // namespace
