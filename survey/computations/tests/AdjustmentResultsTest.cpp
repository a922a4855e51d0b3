// The engine's results brought back by the adjustment method: a network the engine adjusts from
// exact observations, and values the results hook writes into the records, read back from the
// coordinates, the result objects and the rejected lists.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "AdjustmentTestSupport.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PolarMeasurementResults.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/RejectedCoordinate.h"
#include "survey/types/RejectedPolarMeasurement.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/UnitCode.h"

namespace {

using survey::testing::AdjustmentTest;
using survey::testing::kDegree;
using survey::testing::PredefinedUnit;
namespace engine = adjustengine::testing;
using Entry = _STATISTICS::Entry;
using List = _STATISTICS::List;

using std::numbers::pi;
// Turns small angle differences into metres on a sphere, where one degree is about 111319 m. The
// differences measured this way are far below a metre, so the sphere's misfit to the ellipsoid
// does not matter.
constexpr double kEarthRadius = 6378137.0;

// A value that is not a double becomes NaN, which fails both EXPECT_EQ and EXPECT_NEAR. An empty
// result therefore cannot pass as 0.0, and a result returned as a float or an integer fails as
// well.
double Number(const com::Variant& value) {
  return value.vt == VT_R8 ? value.dblVal : std::numeric_limits<double>::quiet_NaN();
}

// Adds reading helpers to the shared fixture. The tests build the network, set a hook on the
// engine, run Compute and then read the survey objects, so the hook has to be in place before
// Compute.
class AdjustmentResults : public AdjustmentTest {
 protected:
  struct Values {
    com::Variant easting, northing, height, m0, qxx, qzz;
  };
  // The getters' return codes are not checked, so a test judges by the values alone and tells a
  // missing one by IsEmpty.
  static Values Read(ISurveyCoordinate* c) {
    Values v;
    c->Easting(&v.easting);
    c->Northing(&v.northing);
    c->Height(&v.height);
    c->M0(&v.m0);
    c->Qxx(&v.qxx);
    c->Qzz(&v.qzz);
    return v;
  }

  // The result is null when the measurement holds no results, so a caller that is not sure of them
  // tests the pointer before use.
  static com::ComPtr<IUnknown> ResultsOf(IPolarMeasurement* measurement) {
    com::ComPtr<IUnknown> results;
    com::ComPtr<IPolarMeasurement>(measurement)
        .As<ISurveyResults>()
        ->Results(results.ReleaseAndGetAddressOf());
    return results;
  }

  // The statistics are a second interface of the method object itself, so the lists read through
  // it belong to that object's latest Compute.
  com::ComPtr<IAdjustmentStatistics> Statistics() { return method_.As<IAdjustmentStatistics>(); }

  // The hook writes these entries into the statistics record's lists, emptied first.
  void HookEntries(std::vector<Entry> shortEntries, std::vector<Entry> longEntries,
                   std::vector<Entry> observationEntries) {
    // The entries are captured by copy because the hook runs inside a later Compute, when this
    // function's parameters are gone.
    engine::SetAdjustHook([=](_STATISTICS& s, auto, auto) {
      // Clearing comes before writing, or entries from the engine's own adjustment could stand
      // beside the test's. With three empty vectors the hook just empties the lists.
      s.ClearBytes(160, 1120);
      for (std::size_t i = 0; i < shortEntries.size(); ++i)
        s.SetEntry(List::ShortPoint, i, shortEntries[i]);
      for (std::size_t i = 0; i < longEntries.size(); ++i)
        s.SetEntry(List::LongPoint, i, longEntries[i]);
      for (std::size_t i = 0; i < observationEntries.size(); ++i)
        s.SetEntry(List::Observation, i, observationEntries[i]);
    });
  }

  // A failed count leaves 0 and so gives an empty list. The EXPECT records the failure without
  // stopping the test, which is why callers assert the size before they index.
  std::vector<com::ComPtr<IRejectedCoordinate>> RejectedCoordinates() {
    int32_t count = 0;
    EXPECT_EQ(Statistics()->RejectedCoordinateCount(&count), S_OK);
    std::vector<com::ComPtr<IRejectedCoordinate>> list(count);
    for (int32_t i = 0; i < count; ++i)
      EXPECT_EQ(Statistics()->RejectedCoordinate(i, list[i].ReleaseAndGetAddressOf()), S_OK);
    return list;
  }
  // The items arrive as IUnknown, unlike the rejected coordinates, and have to be queried for
  // their own interface.
  std::vector<com::ComPtr<IRejectedPolarMeasurement>> RejectedMeasurements() {
    int32_t count = 0;
    EXPECT_EQ(Statistics()->RejectedMeasurementCount(&count), S_OK);
    std::vector<com::ComPtr<IRejectedPolarMeasurement>> list;
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IUnknown> item;
      EXPECT_EQ(Statistics()->RejectedMeasurement(i, item.ReleaseAndGetAddressOf()), S_OK);
      list.push_back(item.As<IRejectedPolarMeasurement>());
    }
    return list;
  }
  // The five values of a rejected coordinate.
  static std::vector<com::Variant> ValuesOf(IRejectedCoordinate* r) {
    // Slots 0 and 1 hold the rejection values and slots 2 to 4 the component values, so component
    // k of a short entry, counted from 0, is found in slot 2 + k.
    std::vector<com::Variant> v(5);
    r->RejectionValue1(&v[0]);
    r->RejectionValue2(&v[1]);
    r->ComponentValue1(&v[2]);
    r->ComponentValue2(&v[3]);
    r->ComponentValue3(&v[4]);
    return v;
  }
  static com::ComPtr<ISurveyCoordinate> CoordinateOf(IRejectedCoordinate* r) {
    com::ComPtr<ISurveyCoordinate> c;
    r->Coordinate(c.ReleaseAndGetAddressOf());
    return c;
  }
};

TEST_F(AdjustmentResults, new_points_of_an_exact_network_return_to_their_true_positions) {
  std::vector<_STATION> stations;
  // The records are copied out because the span is merely a view of the run's data, and the
  // comparison takes place after Compute has returned.
  engine::SetAdjustHook(
      [&](_STATISTICS&, std::span<_STATION> s, auto) { stations.assign(s.begin(), s.end()); });
  BuildExactNetwork();
  ASSERT_EQ(method_->Compute(), S_OK);
  // Fatal on purpose, as the loop below indexes the records by point number.
  ASSERT_EQ(stations.size(), 5u);
  for (std::size_t i = 0; i < points_.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& truth = points_[i].truth;
    const Values v = Read(points_[i].coordinate.Get());
    if (i < 3) {  // control points keep their values
      EXPECT_EQ(Number(v.easting), truth.longitude);
      EXPECT_EQ(Number(v.northing), truth.latitude);
      EXPECT_EQ(Number(v.height), truth.height);
      EXPECT_TRUE(v.m0.IsEmpty());
      continue;
    }
    // Degrees times kDegree give radians, and times the radius metres. A degree of longitude
    // shrinks with the cosine of the latitude, to about 68535 m at 52 degrees. Without that factor
    // the east error would be overstated.
    const double north = (Number(v.northing) - truth.latitude) * kDegree * kEarthRadius;
    const double east = (Number(v.easting) - truth.longitude) * kDegree * kEarthRadius *
                        std::cos(truth.latitude * kDegree);
    // The limit is a tenth of a millimetre in the horizontal plane, with the same limit for the
    // height.
    EXPECT_LT(std::hypot(north, east), 1e-4);
    EXPECT_NEAR(Number(v.height), truth.height, 1e-4);
    // Loading order: A, B, C, N, M.
    const _STATION& record = stations[i];
    EXPECT_EQ(record.Get(_STATION::Status), _STATION::kDetermined);
    // A zero in the record stands for no value and must come back empty. Anything else must come
    // back unchanged to the last bit, since these points have no unit of their own set.
    const auto expect = [](double recorded, const com::Variant& value) {
      if (recorded == 0.0) {
        EXPECT_TRUE(value.IsEmpty());
      } else {
        EXPECT_EQ(Number(value), recorded);
      }
    };
    expect(record.Get(_STATION::M0), v.m0);
    expect(record.Get(_STATION::Qxx), v.qxx);
    expect(record.Get(_STATION::Qzz), v.qzz);
  }
  for (const auto& sight : sights_) {
    auto residuals = ResultsOf(sight.Get()).As<IResidualPolarMeasurement>();
    // Fatal, because the getters below would otherwise be called through a null pointer.
    ASSERT_TRUE(residuals);
    com::Variant hz, distance;
    residuals->HzAngleResidual(&hz);
    residuals->SlopeDistanceResidual(&distance);
    // Angles are in radians here. Over the roughly 300 m from A to B, 1e-7 is about 0.03 mm across
    // the line of sight.
    EXPECT_NEAR(Number(hz), 0.0, 1e-7);
    EXPECT_NEAR(Number(distance), 0.0, 1e-4);
  }
  EXPECT_TRUE(RejectedMeasurements().empty());
}

// Guards a fault: two point setups at one station with one instrument height reached the engine
// as one setup sharing one orientation, and the whole network was spoiled without a warning.
TEST_F(AdjustmentResults, two_sets_at_one_station_keep_their_own_orientations) {
  // This leaves A's setup at index 0 with orientation 0.3 and B's at index 1 with 1.1.
  BuildExactNetwork();
  // A second set on A with the same instrument, its circle turned, loaded right after the first.
  auto second = AddSetup(points_[0].coordinate.Get(), 1, com::Variant(1.5));
  // The targets are B, N and M. The circle is turned by 2.0 instead of 0.3, so the readings to the
  // same target differ by 1.7 radians between the two sets. One shared orientation could not bring
  // both near a zero residual.
  for (int t : {1, 3, 4}) {
    const auto sight =
        survey::testing::ExactSight(points_[0].truth, points_[t].truth, 1.5, 1.2, 2.0);
    sights_.push_back(Polar(second.Get(), points_[t].coordinate.Get(), t < 3 ? 1 : 4, sight.hz,
                            sight.v, sight.distance, 1.2));
  }
  // AddSetup appended the new setup at index 2. Moving it to index 1 gives the order A, A, B, so
  // the two sets on A are neighbours. The local pointer keeps the setup alive between the two
  // calls.
  ASSERT_EQ(setups_->Remove(2), S_OK);
  ASSERT_EQ(setups_->Insert(1, second.Get()), S_OK);
  ASSERT_EQ(method_->Compute(), S_OK);
  // The loop covers ten sights, seven of the base network and three of the second set.
  for (const auto& sight : sights_) {
    com::Variant hz;
    ResultsOf(sight.Get()).As<IResidualPolarMeasurement>()->HzAngleResidual(&hz);
    EXPECT_NEAR(Number(hz), 0.0, 1e-7);
  }
  EXPECT_TRUE(RejectedMeasurements().empty());
}

// Spoils one observation of an otherwise exact network and leaves the finding to the engine
// itself, with no hook writing the lists.
TEST_F(AdjustmentResults, a_distance_off_by_ten_centimetres_is_rejected) {
  BuildExactNetwork();
  const auto& wrong = sights_[2];  // A to N
  com::Variant distance;
  wrong->SlopeDistance(&distance);
  // The stored value is in metres, so 0.10 is ten centimetres.
  wrong->SetSlopeDistance(distance.dblVal + 0.10);
  ASSERT_EQ(method_->Compute(), S_OK);
  bool found = false;
  for (const auto& rejected : RejectedMeasurements()) {
    com::ComPtr<IPolarMeasurement> measurement;
    com::ComPtr<ISurveyCoordinate> target;
    rejected->GetMeasurement(measurement.ReleaseAndGetAddressOf(), target.ReleaseAndGetAddressOf());
    // Other measurements may be listed as well. The test requires that the wrong one is among
    // them, which the found flag checks after the loop.
    if (measurement != wrong) continue;
    found = true;
    EXPECT_EQ(target, points_[3].coordinate);
    com::Variant value;
    rejected->SlopeDistanceValue(&value);
    // The sign is left open, and the centimetre of tolerance allows for the reported value not
    // matching the error exactly.
    EXPECT_NEAR(std::fabs(Number(value)), 0.10, 0.01);
  }
  EXPECT_TRUE(found);
}

// The hook overwrites the records of N and M, which have indices 3 and 4 in loading order, so the
// expected values depend on the export and not on the adjustment.
TEST_F(AdjustmentResults, the_export_writes_new_points_the_engine_determined_in_their_units) {
  BuildExactNetwork();
  auto& n = points_[3].coordinate;
  auto& m = points_[4].coordinate;
  // With N's height in feet, the export has to divide the height by 0.3048 and its variance by the
  // square of that.
  n.As<ISurveyCoordinateUnitDefEdit>()->SetHeightUnit(PredefinedUnit(surveycore::kUnitFoot).Get());
  // A point setup the run ignores, on a point no station uses.
  auto lone = Coordinate(survey::testing::Etrs89().Get(), 5.2, 52.2, 7.0, "Lone");
  // Set beforehand so that a write or a clearing by the run would show up in the final checks.
  lone->SetM0(1.0);
  AddSetup(lone.Get(), 4, std::nullopt);
  engine::SetAdjustHook([](_STATISTICS&, std::span<_STATION> s, auto) {
    s[3].Set(_STATION::Latitude, 0.5);
    s[3].Set(_STATION::Longitude, 0.2);
    s[3].Set(_STATION::Height, 30.48);
    // A zero is exported as an empty value, as the check of m0 below expects.
    s[3].Set(_STATION::M0, 0.0);
    s[3].Set(_STATION::Qxx, 0.25);
    s[3].Set(_STATION::Qzz, 0.09290304);
    // This status marks M as not determined, so its coordinates must stay empty whatever the
    // record holds.
    s[4].Set(_STATION::Status, _STATION::kFree);
  });
  ASSERT_EQ(method_->Compute(), S_OK);
  const Values v = Read(n.Get());
  // 0.5 and 0.2 radians in degrees, by hand.
  EXPECT_NEAR(Number(v.northing), 28.6478898, 1e-7);
  EXPECT_NEAR(Number(v.easting), 11.4591559, 1e-7);
  // 30.48 m / 0.3048 = 100 ft.
  EXPECT_NEAR(Number(v.height), 100.0, 1e-9);
  // A variance scales with the square of the unit: 0.09290304 / (0.3048 * 0.3048) = 1.
  EXPECT_NEAR(Number(v.qzz), 1.0, 1e-12);
  EXPECT_EQ(Number(v.qxx), 0.25);  // degrees have no metres to scale by
  EXPECT_TRUE(v.m0.IsEmpty());
  const Values untouched = Read(m.Get());
  // M was created with empty coordinates, so empty values here mean that nothing was written.
  EXPECT_TRUE(untouched.easting.IsEmpty());
  EXPECT_TRUE(untouched.height.IsEmpty());
  const Values loneValues = Read(lone.Get());
  EXPECT_EQ(Number(loneValues.easting), 5.2);
  EXPECT_EQ(Number(loneValues.m0), 1.0);
}

TEST_F(AdjustmentResults, in_1d_a_new_point_without_position_keeps_it_empty) {
  BuildExactNetwork();
  // Has to follow BuildExactNetwork, which sets the dimension to 3.
  ASSERT_EQ(method_->SetDimension(1), S_OK);
  // The hook sets the status itself, so the export of N does not hang on what the engine makes of
  // the network in one dimension. Latitude and longitude are left alone.
  engine::SetAdjustHook([](_STATISTICS&, std::span<_STATION> s, auto) {
    s[3].Set(_STATION::Status, _STATION::kDetermined);
    s[3].Set(_STATION::Height, 12.0);
  });
  ASSERT_EQ(method_->Compute(), S_OK);
  const Values v = Read(points_[3].coordinate.Get());
  EXPECT_TRUE(v.easting.IsEmpty());
  EXPECT_TRUE(v.northing.IsEmpty());
  EXPECT_EQ(Number(v.height), 12.0);
}

TEST_F(AdjustmentResults, measurements_get_their_own_records_results_in_their_own_units) {
  BuildExactNetwork();
  // A to B in gon and feet, its values converted.
  const auto& gonFeet = sights_[0];
  const double gon = 200 / pi, foot = 0.3048;
  // The values are read before the units change and written back converted afterwards, so the
  // sight still describes the same geometry. For example, a rod of 1.2 m becomes about 3.937 ft.
  com::Variant hz, v, s, rod;
  gonFeet->HzAngle(&hz);
  gonFeet->VAngle(&v);
  gonFeet->SlopeDistance(&s);
  gonFeet->RodHeight(&rod);
  auto units = gonFeet.As<IPolarMeasurementUnitDefEdit>();
  // The factor is radians per gon, the inverse of the multiplier used for the values.
  auto gonUnit = survey::testing::UnitOn(surveycore::kUnitRadian, "Gon", pi / 200);
  auto footUnit = PredefinedUnit(surveycore::kUnitFoot);
  units->SetHzAngleUnit(gonUnit.Get());
  units->SetVAngleUnit(gonUnit.Get());
  units->SetSlopeDistanceUnit(footUnit.Get());
  units->SetRodHeightUnit(footUnit.Get());
  gonFeet->SetHzAngle(hz.dblVal * gon);
  gonFeet->SetVAngle(v.dblVal * gon);
  gonFeet->SetSlopeDistance(s.dblVal / foot);
  gonFeet->SetRodHeight(rod.dblVal / foot);
  // A sight refused while loading, last of A's setup: the sight after it (B to A) keeps record 5.
  com::ComPtr<IPointSetup> onA;
  setups_->Item(0, onA.ReleaseAndGetAddressOf());
  // An angle unit on a distance cannot be converted to metres, so loading leaves this sight out.
  // It is appended to A's container after the sights to B, C, N and M, and it is not put in
  // sights_.
  auto refused = Polar(onA.Get(), points_[1].coordinate.Get(), 1, 1.0, 1.5, 10.0);
  refused.As<IPolarMeasurementUnitDefEdit>()->SetSlopeDistanceUnit(
      PredefinedUnit(surveycore::kUnitRadian).Get());

  engine::SetAdjustHook([](_STATISTICS&, auto, std::span<_OBSERVATION> o) {
    // Marks every record with its own number counted from 1, so a result handed to the wrong sight
    // shows at once. The first record's mark is replaced by 4.5 below.
    for (std::size_t k = 0; k < o.size(); ++k) o[k].Set(_OBSERVATION::TTest, double(k + 1));
    _OBSERVATION& r = o[0];
    // The record's order is horizontal angle, distance, vertical angle, while the result
    // interfaces are read as horizontal, vertical, distance. Three different values reveal a swap.
    r.Set(_OBSERVATION::Residual[0], 0.001);
    r.Set(_OBSERVATION::Residual[1], 0.002);
    r.Set(_OBSERVATION::Residual[2], 0.003);
    // These values are exact in single precision, so widening them to double still allows
    // EXPECT_EQ.
    r.Set(_OBSERVATION::WTest[0], 1.5f);
    r.Set(_OBSERVATION::WTest[1], 2.5f);
    r.Set(_OBSERVATION::WTest[2], 3.5f);
    r.Set(_OBSERVATION::Redundancy[0], 40u);
    r.Set(_OBSERVATION::Redundancy[1], 50u);
    r.Set(_OBSERVATION::Redundancy[2], 60u);
    r.Set(_OBSERVATION::TTest, 4.5);
    for (std::size_t i = 0; i < 4; ++i) r.Set(_OBSERVATION::RelativeEllipse[i], 0.1 * (i + 1));
  });
  ASSERT_EQ(method_->Compute(), S_OK);

  auto results = ResultsOf(gonFeet.Get());
  std::vector<com::Variant> values(4);
  auto residuals = results.As<IResidualPolarMeasurement>();
  residuals->HzAngleResidual(&values[0]);
  residuals->VAngleResidual(&values[1]);
  residuals->SlopeDistanceResidual(&values[2]);
  residuals->RodHeightResidual(&values[3]);
  // 0.001 rad * 200 / pi = 0.0636620 gon, and 0.003 rad gives 0.1909859 gon.
  EXPECT_NEAR(Number(values[0]), 0.0636620, 1e-7);
  EXPECT_NEAR(Number(values[1]), 0.1909859, 1e-7);
  // 0.002 m / 0.3048 = 0.0065617 ft.
  EXPECT_NEAR(Number(values[2]), 0.0065617, 1e-7);
  // The observation record supplies nothing for the rod height, so its residual stays empty, as
  // does its test value below.
  EXPECT_TRUE(values[3].IsEmpty());
  auto w = results.As<IWTestPolarMeasurement>();
  w->HzAngleWTest(&values[0]);
  w->VAngleWTest(&values[1]);
  w->SlopeDistanceWTest(&values[2]);
  w->RodHeightWTest(&values[3]);
  // Test values and redundancies carry no unit and must come back unscaled, although the sight is
  // in gon and feet.
  EXPECT_EQ(Number(values[0]), 1.5);
  EXPECT_EQ(Number(values[1]), 3.5);
  EXPECT_EQ(Number(values[2]), 2.5);
  EXPECT_TRUE(values[3].IsEmpty());
  auto r = results.As<IRedundancyPolarMeasurement>();
  r->HzAngleRedundancy(&values[0]);
  r->VAngleRedundancy(&values[1]);
  r->SlopeDistanceRedundancy(&values[2]);
  EXPECT_EQ(Number(values[0]), 40.0);
  EXPECT_EQ(Number(values[1]), 60.0);
  EXPECT_EQ(Number(values[2]), 50.0);
  com::Variant t;
  results.As<IAdjustmentValueTTest>()->TTest(&t);
  EXPECT_EQ(Number(t), 4.5);
  auto e = results.As<IRelativeErrorEllipse>();
  e->EllipseValue1(&values[0]);
  e->EllipseValue4(&values[3]);
  EXPECT_EQ(Number(values[0]), 0.1);
  EXPECT_DOUBLE_EQ(Number(values[3]), 0.4);

  // A sight that was not loaded gets no results object at all.
  EXPECT_FALSE(ResultsOf(refused.Get()));
  // sights_[4] is B to A. Had the refused sight taken up a record, this one would read 6 instead
  // of 5.
  ResultsOf(sights_[4].Get()).As<IAdjustmentValueTTest>()->TTest(&t);
  EXPECT_EQ(Number(t), 5.0);
}

TEST_F(AdjustmentResults, a_short_entry_gives_way_to_a_long_entry_of_its_station_that_outranks_it) {
  BuildExactNetwork();
  // The short entry has value 2 of 2.0. A long value of 3.0 outranks it and 1.5 does not, so the
  // two passes cover both outcomes. The second run also shows that lists do not add up from run to
  // run.
  for (double longValue2 : {3.0, 1.5}) {
    SCOPED_TRACE(longValue2);
    HookEntries({{2, 1, {1.0, 2.0, 24.0}}}, {{2, 2, {11.0, longValue2, 13.0, 14.0, 15.0}}}, {});
    ASSERT_EQ(method_->Compute(), S_OK);
    const auto list = RejectedCoordinates();
    ASSERT_EQ(list.size(), 1u);
    // Entries number stations from 1, so station 2 is points_[1].
    EXPECT_EQ(CoordinateOf(list[0].Get()), points_[1].coordinate);
    const auto v = ValuesOf(list[0].Get());
    if (longValue2 == 3.0) {
      EXPECT_EQ(Number(v[0]), 11.0);
      EXPECT_EQ(Number(v[1]), 3.0);
      EXPECT_EQ(Number(v[2]), 13.0);
      EXPECT_EQ(Number(v[3]), 14.0);
      // The long entry's second field is 2, so two component values are passed on and the 15.0 is
      // dropped.
      EXPECT_TRUE(v[4].IsEmpty());
    } else {
      EXPECT_EQ(Number(v[0]), 1.0);
      EXPECT_EQ(Number(v[1]), 2.0);
      EXPECT_TRUE(v[2].IsEmpty());
      // The short entry names component 1, counted from 0, so its value 24.0 lands in the second
      // component and the others stay empty.
      EXPECT_EQ(Number(v[3]), 24.0);
      EXPECT_TRUE(v[4].IsEmpty());
    }
  }
}

TEST_F(AdjustmentResults, rejected_lists_are_listed_once_sorted_and_within_their_lists) {
  BuildExactNetwork();
  // Station 3's long entry outranks both its short entries: listed once. Station 99 is no
  // station of the run.
  HookEntries({{3, 0, {1.0, 2.0, 5.0}}, {3, 2, {1.0, 2.5, 6.0}}, {99, 0, {1.0, 0.5, 1.0}}},
              {{3, 3, {7.0, 4.0, 8.0, 9.0, 10.0}}, {1, 2, {1.0, 1.0, 2.0, 3.0, 4.0}}},
              {{2, 3, {1.0, 3.5, 0.25}}, {1, 1, {1.0, 2.1, 0.5}}, {99, 2, {1.0, 0.1, 0.5}}});
  ASSERT_EQ(method_->Compute(), S_OK);
  const auto coordinates = RejectedCoordinates();
  // Five entries shrink to two: station 3's short entries give way to its long one, as 4.0 exceeds
  // 2.0 and 2.5, and station 99 is dropped.
  ASSERT_EQ(coordinates.size(), 2u);
  // Ascending by value 2: station 1 (1.0), then station 3 (4.0).
  EXPECT_EQ(CoordinateOf(coordinates[0].Get()), points_[0].coordinate);
  EXPECT_EQ(CoordinateOf(coordinates[1].Get()), points_[2].coordinate);
  // This long entry has 3 as its second field, so the third component is passed on too.
  EXPECT_EQ(Number(ValuesOf(coordinates[1].Get())[4]), 10.0);

  const auto measurements = RejectedMeasurements();
  // Observation 99 lies beyond the seven records and is dropped, even though its value 2 of 0.1
  // would sort first.
  ASSERT_EQ(measurements.size(), 2u);
  com::Variant value;
  // The hook wrote observation 2 before observation 1, so finding 2.1 ahead of 3.5 shows the
  // ascending sort.
  measurements[0]->RejectionValue2(&value);
  EXPECT_EQ(Number(value), 2.1);
  measurements[0]->HzAngleValue(&value);
  EXPECT_EQ(Number(value), 0.5);
  measurements[1]->RejectionValue2(&value);
  EXPECT_EQ(Number(value), 3.5);
  // Observation components are counted from 1 in the record's order, so 3 is the vertical angle
  // and 1 the horizontal angle.
  measurements[1]->VAngleValue(&value);
  EXPECT_EQ(Number(value), 0.25);
  measurements[1]->SlopeDistanceValue(&value);
  // The variable still held 0.25, so the getter has to clear it when the component is not the
  // rejected one.
  EXPECT_TRUE(value.IsEmpty());
  com::ComPtr<IPolarMeasurement> measurement;
  com::ComPtr<ISurveyCoordinate> target;
  com::ComPtr<IPointSetup> setup;
  measurements[1]->GetMeasurement(measurement.ReleaseAndGetAddressOf(),
                                  target.ReleaseAndGetAddressOf());
  measurements[1]->PointSetup(setup.ReleaseAndGetAddressOf());
  // Observation 2, counted from 1, is the sight from A to C.
  EXPECT_EQ(measurement, sights_[1]);
  EXPECT_EQ(target, points_[2].coordinate);
  com::ComPtr<IPointSetup> first;
  setups_->Item(0, first.ReleaseAndGetAddressOf());
  EXPECT_EQ(setup, first);

  // A further run with empty lists must leave nothing behind from the run before.
  HookEntries({}, {}, {});
  ASSERT_EQ(method_->Compute(), S_OK);
  EXPECT_TRUE(RejectedCoordinates().empty());
  EXPECT_TRUE(RejectedMeasurements().empty());
}

}  // namespace
