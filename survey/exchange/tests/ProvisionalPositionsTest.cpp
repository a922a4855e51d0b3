// The provisional pass of the point merge: merged points without a position get the one the
// provisional coordinates method finds from the imported setups and measurements, in their stored
// survey points and their point data objects; setups and measurements that cannot take part are
// dropped, and failures of the engine, the position check, the insert cache and the tracker.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "MergerTest.h"
#include "ProvisionalSetups.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "gdb/Database.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/common/PolarReadings.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/ProvisionalCoordinatesMethod.h"
#include "survey/types/ProvisionalPointTable.h"
#include "survey/types/ProvisionalSights.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/ProvisionalEngine.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/StepProgressor.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/TLSurveyObjects.h"
#include "win/Services.h"

namespace {

using survey::testing::PointSetsMergerTest;
using Strings = std::vector<std::string>;

constexpr double kRightAngle = std::numbers::pi / 2;
constexpr const char* kDatasetName = "Local";

class ProvisionalPositionsTest : public PointSetsMergerTest {
 protected:
  void SetUp() override {
    PointSetsMergerTest::SetUp();
    savedTempPath_ = win::GetServices().tempPath;
    win::GetServices().tempPath = dir_.Path();
    // A local survey dataset: its system has no geographic one, so the engine works on the grid.
    com::ComPtr<ISpatialReference> local;
    ASSERT_EQ(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &local), S_OK);
    target_ = NewSurveyIn(local.Get(), kDatasetName);
    dataset_.Reset();
    ASSERT_EQ(target_->SurveyDataset(dataset_.ReleaseAndGetAddressOf()), S_OK);
    setups_ = AddSet(CLSID_TLQMXSetupDataSet);
    measurements_ = AddSet(CLSID_TLQMXMeasDataSet);
    a_ = AddPoint("A", 1000.0, 2000.0);
    b_ = AddPoint("B", 1000.0, 2100.0);
    c_ = Unplaced("C");
  }
  void TearDown() override {
    win::GetServices().tempPath = savedTempPath_;
    PointSetsMergerTest::TearDown();
  }

  // A point data object without coordinate.
  com::ComPtr<IDataObject> Unplaced(const char* name) {
    com::ComPtr<IDataObject> point = NewDataObject(points_.Get());
    EXPECT_EQ(point.As<ITLSurveyPoint>()->SetName(name), S_OK);
    return point;
  }
  com::ComPtr<IDataObject> AddSetup(IDataObject* station) {
    com::ComPtr<IDataObject> setup = NewDataObject(setups_.Get());
    EXPECT_EQ(setup->AddParent(station, 1), S_OK);
    return setup;
  }
  // A measurement of `setup` to `target` at the direction `hz` and 100 m, level unless a
  // zenith angle is given, in the measurement set unless another is given.
  void Measure(IDataObject* setup, IDataObject* target, double hz, double zenith = kRightAngle,
               IDataObjectSet* set = nullptr) {
    com::ComPtr<IDataObject> measurement = NewDataObject(set ? set : measurements_.Get());
    auto polar = measurement.As<IPolarMeasurement>();
    EXPECT_EQ(polar->SetHzAngle(hz), S_OK);
    EXPECT_EQ(polar->SetVAngle(zenith), S_OK);
    EXPECT_EQ(polar->SetSlopeDistance(100.0), S_OK);
    com::ComPtr<IDataObject> station;
    int32_t role = 0;
    EXPECT_EQ(setup->Parent(0, station.ReleaseAndGetAddressOf(), &role), S_OK);
    EXPECT_EQ(measurement->AddParent(station.Get(), 1), S_OK);
    EXPECT_EQ(measurement->AddParent(target, 2), S_OK);
    EXPECT_EQ(measurement->AddParent(setup, 2), S_OK);
  }
  // A sights B at 0.3 and C a right angle further: C belongs at (1100, 2000).
  com::ComPtr<IDataObject> RightAngleAtA() {
    auto setup = AddSetup(a_.Get());
    Measure(setup.Get(), b_.Get(), 0.3);
    Measure(setup.Get(), c_.Get(), 0.3 + kRightAngle);
    return setup;
  }

  HRESULT MergePoints() {
    merger_->Records().clear();
    return merger_->MergePoints(target_.Get(), tracker_.Get(), VARIANT_TRUE);
  }

  // The point a point data object holds; nullopt for none.
  static std::optional<std::pair<double, double>> DataPoint(const com::ComPtr<IDataObject>& point) {
    com::ComPtr<IGeometry> shape;
    if (point.As<IPointData>()->Geometry(shape.ReleaseAndGetAddressOf()) != S_OK) return {};
    double x = 0, y = 0;
    EXPECT_EQ(shape.As<IPoint>()->QueryCoords(&x, &y), S_OK);
    return std::make_pair(x, y);
  }
  // The shapes of the stored survey points by name (those without shape left out).
  std::map<std::string, std::pair<double, double>> StoredShapes() {
    std::map<std::string, std::pair<double, double>> shapes;
    for (const auto& point : StoredObjects(dataset_.Get(), surveycore::kSurveyPointKind)) {
      com::Bstr name;
      EXPECT_EQ(point.As<ITLSurveyPoint>()->Name(&name), S_OK);
      com::ComPtr<IGeometry> shape;
      EXPECT_EQ(point.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
      double x = 0, y = 0;
      if (shape && shape.As<IPoint>()->QueryCoords(&x, &y) == S_OK) shapes[name.str()] = {x, y};
    }
    return shapes;
  }
  std::optional<std::string> savedTempPath_;
  com::ComPtr<IDataObjectSet> setups_, measurements_;
  com::ComPtr<IDataObject> a_, b_, c_;
};

void ExpectNear(const std::optional<std::pair<double, double>>& at, double x, double y) {
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->first, x, 1e-3);
  EXPECT_NEAR(at->second, y, 1e-3);
}

TEST_F(ProvisionalPositionsTest, an_unplaced_target_gets_its_position_stored_once) {
  RightAngleAtA();
  // A later setup at C sighting B: C is one point of the engine, written once.
  Measure(AddSetup(c_.Get()).Get(), b_.Get(), 1.0);
  // The point merge stores the positions with the points: no second write through a cache.
  com::testing::FailCall("SurveyDataset.InsertCache", E_FAIL, 1, -1);
  ASSERT_EQ(MergeAll(), S_OK);
  ExpectNear(DataPoint(c_), 1100.0, 2000.0);

  ReopenDataset(kDatasetName);
  auto shapes = StoredShapes();
  ASSERT_EQ(shapes.size(), 3u);
  ExpectNear(shapes["C"], 1100.0, 2000.0);
  ExpectNear(shapes["A"], 1000.0, 2000.0);
  ExpectNear(shapes["B"], 1000.0, 2100.0);
}

// A book may give the shots of two setups in turn, and in more than one set: each setup still
// gets its own. A from B: north; C a right angle further, east of A. B from A: south; D a right
// angle further, west of B.
TEST_F(ProvisionalPositionsTest, shots_of_setups_in_turn_and_in_two_sets_reach_their_own_setups) {
  auto d = Unplaced("D");
  auto more = AddSet(CLSID_TLQMXMeasDataSet);
  auto atA = AddSetup(a_.Get());
  auto atB = AddSetup(b_.Get());
  Measure(atB.Get(), a_.Get(), 0.2, kRightAngle, more.Get());
  Measure(atA.Get(), b_.Get(), 0.3);
  Measure(atB.Get(), d.Get(), 0.2 + kRightAngle);
  Measure(atA.Get(), c_.Get(), 0.3 + kRightAngle, kRightAngle, more.Get());
  ASSERT_EQ(MergePoints(), S_OK);
  ExpectNear(DataPoint(c_), 1100.0, 2000.0);
  ExpectNear(DataPoint(d), 900.0, 2100.0);
}

// A measurement's line is drawn as it is stored, before its target is placed, and drawn again
// when the target gets its provisional position.
TEST_F(ProvisionalPositionsTest, the_measurement_lines_reach_the_provisional_positions) {
  RightAngleAtA();
  ASSERT_EQ(MergeAll(), S_OK);
  gdb::Statement lines =
      gdb::ConnectionOf(workspace_.Get())
          ->Prepare(std::string("SELECT geom FROM ") + kDatasetName + "_Measurements ORDER BY fid");
  std::vector<std::array<double, 4>> ends;
  while (lines.Step()) {
    const std::vector<uint8_t> line = lines.Blob(0);
    ASSERT_GE(line.size(), 32u);
    std::array<double, 4> at{};
    std::memcpy(at.data(), line.data() + line.size() - 32, 32);
    ends.push_back(at);
  }
  ASSERT_EQ(ends.size(), 2u);
  const double expected[2][4] = {{1000, 2000, 1000, 2100}, {1000, 2000, 1100, 2000}};
  for (size_t i = 0; i < 2; ++i)
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(ends[i][k], expected[i][k], 1e-3) << i << k;
}

// A setup whose backsight point has no position is oriented by the azimuth the book gives the
// backsight: 90 degrees for a direction read 0.2, so that a shot read a right angle further goes
// south. The bar moves through the points' passes to 60 % and through the setups to 90 %.
TEST_F(ProvisionalPositionsTest, a_backsight_azimuth_orients_a_setup_whose_backsight_has_no_place) {
  com::ComPtr<surveycore::StepProgressor> progressor;
  ASSERT_EQ(com::MakeObject(&progressor), S_OK);
  ASSERT_EQ(tracker_->SetProgressor(progressor.Get()), S_OK);
  auto d = Unplaced("D");
  auto setup = AddSetup(a_.Get());
  Measure(setup.Get(), d.Get(), 0.2);
  com::ComPtr<IDataObject> backsight;
  ASSERT_EQ(measurements_->Item(0, backsight.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(backsight.As<IBacksightAzimuth>()->SetBacksightAzimuth(kRightAngle), S_OK);
  Measure(setup.Get(), c_.Get(), 0.2 + kRightAngle);
  ASSERT_EQ(MergePoints(), S_OK);
  ExpectNear(DataPoint(c_), 1000.0, 1900.0);
  EXPECT_FALSE(DataPoint(d));
  const std::vector<int32_t>& positions = progressor->Positions();
  ASSERT_GE(positions.size(), 2u);
  EXPECT_EQ(std::vector<int32_t>(positions.end() - 2, positions.end()),
            (std::vector<int32_t>{60, 90}));
}

// A backsight with a position orients its setup by it, whatever azimuth the book gives it: B lies
// north of A, not east as its azimuth says, so C a right angle further lies east.
TEST_F(ProvisionalPositionsTest, a_backsight_with_a_place_is_not_oriented_by_its_azimuth) {
  RightAngleAtA();
  com::ComPtr<IDataObject> backsight;
  ASSERT_EQ(measurements_->Item(0, backsight.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(backsight.As<IBacksightAzimuth>()->SetBacksightAzimuth(kRightAngle), S_OK);
  ASSERT_EQ(MergePoints(), S_OK);
  ExpectNear(DataPoint(c_), 1100.0, 2000.0);
}

// A shot at zenith 60 degrees over 100 m slope was placed 100 m out; its horizontal distance is
// 86.6 m.
TEST_F(ProvisionalPositionsTest, a_steep_shot_places_its_target_by_the_horizontal_distance) {
  auto setup = AddSetup(a_.Get());
  Measure(setup.Get(), b_.Get(), 0.3);
  Measure(setup.Get(), c_.Get(), 0.3 + kRightAngle, std::numbers::pi / 3);
  ASSERT_EQ(MergeAll(), S_OK);
  const double horizontal = 100.0 * std::sin(std::numbers::pi / 3);
  ExpectNear(DataPoint(c_), 1000.0 + horizontal, 2000.0);
  ReopenDataset(kDatasetName);
  ExpectNear(StoredShapes()["C"], 1000.0 + horizontal, 2000.0);
}

// A shot's height comes from its station's (the height the station shows), also where the
// station was met before as a target of another setup. P (height 50) sights Q (height 60) and
// R; Q then sights P and S, each at a zenith angle of 1.4.
TEST_F(ProvisionalPositionsTest, shots_take_the_heights_of_stations_met_before_as_targets) {
  auto placedAt = [&](const char* name, double e, double n, double h) {
    auto point = AddPoint(name, e, n);
    com::ComPtr<IEnumDataObject> parts;
    EXPECT_EQ(coordinates_->ObjectsOfParent(point.Get(), parts.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDataObject> coordinate;
    EXPECT_EQ(parts->Next(coordinate.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(coordinate.As<ISurveyCoordinate>()->SetHeight(com::Variant(h)), S_OK);
    return point;
  };
  auto p = placedAt("P", 1000.0, 3000.0, 50.0), q = placedAt("Q", 1000.0, 3100.0, 60.0);
  auto r = Unplaced("R"), t = Unplaced("S");
  constexpr double kZenith = 1.4;
  auto atP = AddSetup(p.Get());
  Measure(atP.Get(), q.Get(), 0.3);
  Measure(atP.Get(), r.Get(), 0.3 + kRightAngle, kZenith);
  auto atQ = AddSetup(q.Get());
  Measure(atQ.Get(), p.Get(), 0.3);
  Measure(atQ.Get(), t.Get(), 0.3 + kRightAngle, kZenith);
  ASSERT_EQ(MergeAll(), S_OK);
  ReopenDataset(kDatasetName);
  std::map<std::string, double> heights;
  for (const auto& point : StoredObjects(dataset_.Get(), surveycore::kSurveyPointKind)) {
    com::Bstr name;
    com::Variant height;
    point.As<ITLSurveyPoint>()->Name(&name);
    if (SUCCEEDED(point.As<ISurveyCoordinate>()->Height(&height)) && height.vt == VT_R8)
      heights[name.str()] = height.dblVal;
  }
  const double rise = 100.0 * std::cos(kZenith);
  ASSERT_TRUE(heights.count("R") && heights.count("S"));
  EXPECT_NEAR(heights["R"], 50.0 + rise, 1e-6);
  EXPECT_NEAR(heights["S"], 60.0 + rise, 1e-6);
}

// A station's height is the one it shows as its shots are placed: a later import that gives a
// stored station a new coordinate (which goes first) places the station's shots from that
// coordinate's height, not from the one it was stored with.
TEST_F(ProvisionalPositionsTest, a_station_given_a_new_coordinate_lends_its_shots_that_height) {
  auto p = AddPoint("P", 1000.0, 2200.0);
  com::ComPtr<IEnumDataObject> parts;
  ASSERT_EQ(coordinates_->ObjectsOfParent(p.Get(), parts.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IDataObject> coordinate;
  ASSERT_EQ(parts->Next(coordinate.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(coordinate.As<ISurveyCoordinate>()->SetHeight(com::Variant(50.0)), S_OK);
  ASSERT_EQ(MergePoints(), S_OK);

  ASSERT_EQ(coordinate.As<ISurveyCoordinate>()->SetHeight(com::Variant(70.0)), S_OK);
  auto r = Unplaced("R");
  constexpr double kZenith = 1.4;
  auto atP = AddSetup(p.Get());
  Measure(atP.Get(), b_.Get(), 0.3);
  Measure(atP.Get(), r.Get(), 0.3 + kRightAngle, kZenith);
  ASSERT_EQ(MergePoints(), S_OK);
  ReopenDataset(kDatasetName);
  std::optional<double> height;
  for (const auto& point : StoredObjects(dataset_.Get(), surveycore::kSurveyPointKind)) {
    com::Bstr name;
    com::Variant z;
    point.As<ITLSurveyPoint>()->Name(&name);
    if (name.str() == "R" && SUCCEEDED(point.As<ISurveyCoordinate>()->Height(&z)) && z.vt == VT_R8)
      height = z.dblVal;
  }
  ASSERT_TRUE(height);
  EXPECT_NEAR(*height, 70.0 + 100.0 * std::cos(kZenith), 1e-6);
}

// The pass's container makes each point setup from the sets when asked, with its measurements
// in the order given and their targets' coordinates (views of the points' rows) and roles, and
// holds only the one made last; a setup that was ended unkept is not among them. Positions put
// into the table go to the rows the coordinates name.
TEST_F(ProvisionalPositionsTest, the_setups_container_makes_each_point_setup_when_asked) {
  auto first = RightAngleAtA();
  auto second = AddSetup(c_.Get());
  Measure(second.Get(), b_.Get(), 1.5);
  auto dropped = AddSetup(b_.Get());
  Measure(dropped.Get(), a_.Get(), 2.5);
  com::ComPtr<survey::ProvisionalSetups> setups;
  ASSERT_EQ(com::MakeObject(&setups), S_OK);
  survey::ProvisionalPoints& points = setups->Points();
  const uint32_t station =
      points.Add(survey::ProvisionalPoints::kNoRecord, false, std::pair(10.0, 20.0));
  const uint32_t target =
      points.Add(survey::ProvisionalPoints::kNoRecord, false, std::pair(30.0, 40.0));
  const uint32_t other = points.Add(survey::ProvisionalPoints::kNoRecord, false, std::nullopt);
  auto held = [&](IDataObjectSet* set, const com::ComPtr<IDataObject>& object) {
    survey::ProvisionalSetups::Held place{0, setups->PlaceOf(set)};
    EXPECT_EQ(object->ObjectID(&place.id), S_OK);
    return place;
  };
  auto measurement = [&](int32_t index) {
    com::ComPtr<IDataObject> object;
    EXPECT_EQ(measurements_->Item(index, object.ReleaseAndGetAddressOf()), S_OK);
    return object;
  };
  setups->BeginSetup(held(setups_.Get(), first), station, true);
  setups->AddSight(held(measurements_.Get(), measurement(0)), target, true);
  setups->AddSight(held(measurements_.Get(), measurement(1)), other, false);
  setups->EndSetup(true, true);
  setups->BeginSetup(held(setups_.Get(), dropped), other, false);
  setups->AddSight(held(measurements_.Get(), measurement(3)), station, true);
  setups->EndSetup(false, true);
  setups->BeginSetup(held(setups_.Get(), second), other, false);
  setups->AddSight(held(measurements_.Get(), measurement(2)), target, true);
  setups->EndSetup(true, true);

  int32_t count = 0;
  ASSERT_EQ(setups->Count(&count), S_OK);
  ASSERT_EQ(count, 2);
  struct Expected {
    uint32_t station;
    int32_t stationRole;
    std::vector<std::tuple<double, uint32_t, int32_t>> sights;  // Hz, target, role
  };
  const Expected expected[] = {
      {station, 1, {{0.3, target, 1}, {0.3 + kRightAngle, other, 0}}},
      {other, 0, {{1.5, target, 1}}},
  };
  // The row a coordinate names.
  auto rowOf = [](const com::ComPtr<ISurveyCoordinate>& coordinate) {
    int32_t row = -1;
    auto point = coordinate.As<IProvisionalPoint>();
    EXPECT_TRUE(point && point->PointPlace(&row) == S_OK);
    return row;
  };
  com::ComPtr<IPointSetup> last;
  for (int32_t i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    com::ComPtr<IPointSetup> setup, again;
    ASSERT_EQ(setups->Item(i, setup.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(setups->Item(i, again.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(setup, again);
    com::ComPtr<ISurveyCoordinate> coordinate;
    int32_t role = -1;
    ASSERT_EQ(setup->SetupCoordinate(coordinate.ReleaseAndGetAddressOf(), &role), S_OK);
    EXPECT_EQ(rowOf(coordinate), static_cast<int32_t>(expected[i].station));
    EXPECT_EQ(role, expected[i].stationRole);
    com::ComPtr<IInstrumentSetup> instrument;
    EXPECT_EQ(setup->InstrumentSetup(instrument.ReleaseAndGetAddressOf(), nullptr), S_OK);
    EXPECT_TRUE(instrument);
    com::ComPtr<IMeasurementContainer> container;
    ASSERT_EQ(setup->MeasurementContainer(container.ReleaseAndGetAddressOf()), S_OK);
    int32_t entries = 0;
    ASSERT_EQ(container->Count(&entries), S_OK);
    ASSERT_EQ(static_cast<size_t>(entries), expected[i].sights.size());
    for (int32_t j = 0; j < entries; ++j) {
      const auto& [hz, sighted, sightedRole] = expected[i].sights[j];
      com::ComPtr<IUnknown> object;
      ASSERT_EQ(container->Measurement(j, object.ReleaseAndGetAddressOf(), nullptr), S_OK);
      com::Variant value;
      ASSERT_EQ(object.As<IPolarMeasurement>()->HzAngle(&value), S_OK);
      EXPECT_DOUBLE_EQ(value.dblVal, hz);
      ASSERT_EQ(container->TargetCoordinate(j, coordinate.ReleaseAndGetAddressOf(), &role), S_OK);
      EXPECT_EQ(rowOf(coordinate), static_cast<int32_t>(sighted));
      EXPECT_EQ(role, sightedRole);
      // Its units are its set's.
      com::ComPtr<IScalarReference> unit, setUnit;
      ASSERT_EQ(
          object.As<IPolarMeasurementUnitDef>()->SlopeDistanceUnit(unit.ReleaseAndGetAddressOf()),
          S_OK);
      measurement(0).As<IPolarMeasurementUnitDef>()->SlopeDistanceUnit(
          setUnit.ReleaseAndGetAddressOf());
      EXPECT_TRUE(unit && unit == setUnit);
      // Read as plain values, the sight is what the view and the coordinate give.
      int32_t place = -1;
      PolarReadings readings, viewed;
      ASSERT_EQ(container.As<IProvisionalSights>()->ReadSight(j, &place, &readings), S_OK);
      EXPECT_EQ(place, static_cast<int32_t>(sighted));
      survey::ReadPolarValues(object.As<IPolarMeasurement>().Get(), &viewed);
      for (int k = 0; k < PolarReadings::kValueCount; ++k) {
        EXPECT_EQ(readings.given[k], viewed.given[k]);
        EXPECT_EQ(readings.values[k], viewed.values[k]);
      }
      EXPECT_EQ(readings.hzAngleType, viewed.hzAngleType);
      EXPECT_EQ(readings.vAngleType, viewed.vAngleType);
      EXPECT_TRUE(readings.hasUnits);
      EXPECT_EQ(readings.units[PolarReadings::kSlopeDistance], unit.Get());
      EXPECT_EQ(readings.units[PolarReadings::kRodHeight], nullptr) << "a value not given";
      EXPECT_FALSE(readings.hasOffsets);
    }
    EXPECT_EQ(container.As<IProvisionalSights>()->ReadSight(entries, nullptr, nullptr), E_POINTER);
    PolarReadings outside;
    int32_t place = -1;
    EXPECT_EQ(container.As<IProvisionalSights>()->ReadSight(entries, &place, &outside),
              E_INVALIDARG);
    // Measurements still held keep their own values while the next ones are read.
    std::vector<com::ComPtr<IUnknown>> held(static_cast<size_t>(entries));
    for (int32_t j = 0; j < entries; ++j)
      ASSERT_EQ(container->Measurement(j, held[j].ReleaseAndGetAddressOf(), nullptr), S_OK);
    for (int32_t j = 0; j < entries; ++j) {
      com::Variant value;
      ASSERT_EQ(held[j].As<IPolarMeasurement>()->HzAngle(&value), S_OK);
      EXPECT_DOUBLE_EQ(value.dblVal, std::get<0>(expected[i].sights[j]));
    }
    // The one made before is the caller's alone now.
    if (last) {
      last->AddRef();
      EXPECT_EQ(last->Release(), 1u);
    }
    last = setup;
  }
  com::ComPtr<IPointSetup> none;
  EXPECT_EQ(setups->Item(count, none.ReleaseAndGetAddressOf()), E_INVALIDARG);
  EXPECT_EQ(setups->Item(-1, none.ReleaseAndGetAddressOf()), E_INVALIDARG);

  // A position put into the table shows in the coordinate of its row, and in no other.
  com::ComPtr<IProvisionalPointTable> table(static_cast<IProvisionalPointTable*>(setups.Get()));
  const double height = 7.0;
  ASSERT_EQ(table->SetPointPosition(static_cast<int32_t>(other), 50.0, 60.0, &height), S_OK);
  EXPECT_EQ(table->SetPointPosition(3, 0.0, 0.0, nullptr), E_INVALIDARG);
  com::ComPtr<ISurveyCoordinate> placed = setups->ViewOf(other), kept = setups->ViewOf(station);
  com::Variant easting, northing, z;
  ASSERT_EQ(placed->Easting(&easting), S_OK);
  ASSERT_EQ(placed->Northing(&northing), S_OK);
  ASSERT_EQ(placed->Height(&z), S_OK);
  EXPECT_EQ(easting, com::Variant(50.0));
  EXPECT_EQ(northing, com::Variant(60.0));
  EXPECT_EQ(z, com::Variant(7.0));
  ASSERT_EQ(kept->Easting(&easting), S_OK);
  ASSERT_EQ(kept->Height(&z), S_OK);
  EXPECT_EQ(easting, com::Variant(10.0));
  EXPECT_TRUE(z.IsEmpty());
}

TEST_F(ProvisionalPositionsTest, setups_without_an_unplaced_point_go_to_no_engine) {
  Measure(AddSetup(a_.Get()).Get(), b_.Get(), 0.3);
  com::testing::ResetCreationFailures();
  com::testing::FailCall("InsertCache.Store", E_FAIL, 1, -1);
  EXPECT_EQ(MergePoints(), S_OK);
  EXPECT_EQ(com::testing::CreationCount(CLSID_ProvisionalCoordinatesMethod), 1);
  EXPECT_EQ(com::testing::CreationCount(surveycore::kClsidProvisionalEngine), 0);
}

TEST_F(ProvisionalPositionsTest, setups_and_measurements_without_their_points_are_dropped) {
  auto z = Unplaced("Z_103");  // its prefix names no survey: the point merge skips it
  struct Case {
    const char* name;
    bool stationWithoutRecord;  // the setup stands on Z_103
    bool measurementSets;
    int enginePoints;  // points handed to the engine, 0 when it is not made
  };
  const Case cases[] = {
      {"station without record", true, true, 0},
      {"target without record", false, true, 2},
      {"no measurement sets", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    com::ComPtr<IDataExchangeContainer> container;
    ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &container), S_OK);
    for (const auto& set : {points_, coordinates_, setups_, measurements_}) {
      if (set != measurements_ || c.measurementSets) {
        ASSERT_EQ(container->AddDataSet(set.Get()), S_OK);
      }
    }
    ASSERT_EQ(merger_->SetDataContainer(container.Get()), S_OK);
    ASSERT_EQ(setups_->RemoveAll(), S_OK);
    ASSERT_EQ(measurements_->RemoveAll(), S_OK);
    auto setup = AddSetup(c.stationWithoutRecord ? z.Get() : a_.Get());
    Measure(setup.Get(), z.Get(), 0.3);
    Measure(setup.Get(), c_.Get(), 0.5);
    std::remove(dir_.File("Move3.log").c_str());
    com::testing::ResetCreationFailures();
    EXPECT_EQ(MergePoints(), S_OK);
    EXPECT_EQ(com::testing::CreationCount(surveycore::kClsidProvisionalEngine),
              c.enginePoints ? 1 : 0);
    if (c.enginePoints) {
      std::ifstream log(dir_.File("Move3.log"));
      int points = 0;
      for (std::string line; std::getline(log, line);) points += line.rfind("Point ", 0) == 0;
      EXPECT_EQ(points, c.enginePoints);
    }
  }
}

// Guards a fault: a failed run was taken for success, and every point it should have placed was
// stored without a position. A refused position leaves only its point unplaced.
TEST_F(ProvisionalPositionsTest,
       a_failed_run_fails_the_merge_and_a_refused_position_writes_nothing) {
  RightAngleAtA();
  struct Case {
    const char* failing;
    HRESULT merged;
    Strings said;
  };
  const Case cases[] = {
      {"ProvisionalEngine.Run",
       E_FAIL,
       {"3 DataExchangeMerger, merge survey points: Failed to compute the provisional positions"}},
      {"Survey.CheckPosition", S_OK, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    log_->Reset();
    com::testing::FailCall(c.failing, E_FAIL, 1, -1);
    EXPECT_EQ(MergePoints(), c.merged);
    EXPECT_EQ(Messages(), c.said);
    EXPECT_FALSE(DataPoint(c_));
    EXPECT_EQ(StoredShapes().count("C"), 0u);
    com::testing::ClearFailures();
  }
}

TEST_F(ProvisionalPositionsTest, a_point_merge_failing_after_the_pass_stores_no_point) {
  auto setup = RightAngleAtA();
  auto d = Unplaced("D");
  Measure(setup.Get(), d.Get(), 0.3 - kRightAngle);  // D belongs at (900, 2000)
  // The pass places C and D before the point merge (the second, after the coordinates') fails.
  com::testing::FailCall("SurveyDataMerger.Merge", E_FAIL, 2);
  EXPECT_EQ(MergePoints(), E_FAIL);
  EXPECT_FALSE(DataPoint(c_));
  EXPECT_FALSE(DataPoint(d));
  ReopenDataset(kDatasetName);
  EXPECT_TRUE(StoredShapes().empty());
}

// The points' write itself fails once its rows are written: they are taken back, and the
// failure is said as the survey's log readers look for it.
TEST_F(ProvisionalPositionsTest, a_failed_write_of_the_placed_points_stores_no_point) {
  auto setup = RightAngleAtA();
  const size_t before = StoredShapes().size();
  // The coordinates' write is the first, the points' the second.
  com::testing::FailCall("SurveyDataset.StoreObjects", E_FAIL, 2, 1, "The disk is full");
  EXPECT_EQ(MergePoints(), E_FAIL);
  EXPECT_EQ(Messages(),
            (Strings{"3 The disk is full",
                     "3 DataExchangeMerger, merge survey points: Failed to store survey object"}));
  EXPECT_FALSE(DataPoint(c_));
  ReopenDataset(kDatasetName);
  EXPECT_EQ(StoredShapes().size(), before);
  EXPECT_EQ(StoredShapes().count("C"), 0u);
}

TEST_F(ProvisionalPositionsTest, a_cancel_in_the_setup_or_measurement_loop_aborts) {
  RightAngleAtA();
  ASSERT_EQ(MergePoints(), S_OK);
  const int all = tracker_->ContinueCalls();
  // The pass tests: the setup, the measurement set, then each of the two measurements.
  for (int stopAt : {all - 3, all - 2, all}) {
    SCOPED_TRACE(stopAt);
    ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
    tracker_->StopAtCall(stopAt);
    EXPECT_EQ(MergePoints(), E_ABORT);
  }
}

}  // namespace
