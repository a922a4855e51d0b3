#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SurveyDatasetFixture.h"
#include "com/ClassIdentifier.h"
#include "com/FailureInjection.h"
#include "com/Object.h"
#include "gdb/Classes.h"
#include "gdb/Database.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/MessageLog.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/TLSurveyObjects.h"

namespace surveycore_test {
namespace {

using com::ComPtr;
using com::Variant;
using surveycore::kCoordinateKind;
using surveycore::kMeasurementKind;
using surveycore::kSetupKind;
using surveycore::kSurveyPointKind;

// Cases that read the stored rows as a file lays them out, or its own workspace.
class SurveyDatasetFileTest : public SurveyDatasetTest {};

TEST_P(SurveyDatasetTest, merged_objects_come_back_after_the_file_is_reopened) {
  ComPtr<ISurveyObject> c1 = Coordinate(500100.5, 5300200.25);
  ComPtr<ITLSurveyCoordinate> c1Values = c1.As<ITLSurveyCoordinate>();
  c1Values->SetHeight(Variant(12.5));
  c1Values->SetM0(Variant(0.01));
  c1Values->SetQzz(Variant(4.0));
  c1Values->SetDate(Variant::Date(45000.5));
  ComPtr<ISurveyObject> c2 = Coordinate(500300.0, 5300100.0);
  ComPtr<ISurveyObject> p1 = Point("P1", c1.Get());
  ComPtr<ISurveyObject> p2 = Point("P2", c2.Get());

  ComPtr<ISurveyObject> m = NewObject(kMeasurementKind);
  ComPtr<IPolarMeasurement> polar = m.As<IPolarMeasurement>();
  polar->SetHzAngle(Variant(1.25));
  polar->SetSlopeDistance(Variant(100.0));
  polar->SetHzAngleType(survey::kHzAngleCounterClockwise);
  m.As<IStdDevPolarMeasurement>()->SetStdDevHzAngle(Variant(1e-5));
  m.As<IQMXObjectInfo>()->SetRemarks("first shot");
  m.As<ICorrectionValues>()->SetCompensatorOn(1);
  m.As<IQMXMeasOffset>()->SetOffsetUp(Variant(0.1));
  m.As<IDeviceReferences>()->SetDeviceSetupID(2, 7);
  m.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  m.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, 0);  // before the target

  ComPtr<ISurveyObject> s = NewObject(kSetupKind);
  s.As<IQMXSetup>()->SetName("P1 / 1");
  s.As<IInstrumentSetup>()->SetInstrumentHeight(Variant(1.55));
  s.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  s.As<ISurveyRelationsEdit>()->AddRelated(m.Get(), 2, -1);

  ASSERT_EQ(MergeAll({c1.Get(), c2.Get()}), S_OK);
  ASSERT_EQ(MergeAll({p1.Get(), p2.Get()}), S_OK);
  ASSERT_EQ(MergeAll({m.Get()}), S_OK);
  ASSERT_EQ(MergeAll({s.Get()}), S_OK);
  const int32_t c1Id = IdOf(c1.Get()), p1Id = IdOf(p1.Get()), p2Id = IdOf(p2.Get());
  const int32_t mId = IdOf(m.Get()), sId = IdOf(s.Get());
  c1.Reset(), c2.Reset(), p1.Reset(), p2.Reset(), m.Reset(), s.Reset();
  c1Values.Reset(), polar.Reset();
  Reopen();

  ComPtr<ISurveyObject> point = Reload(kSurveyPointKind, p1Id);
  com::Bstr name;
  point.As<ITLSurveyPoint>()->Name(&name);
  EXPECT_EQ(name, "P1");
  ExpectRelated(point.Get(), 0, c1Id, 3);
  ComPtr<IGeometry> shape;
  ASSERT_EQ(point.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
  double x = 0, y = 0;
  ASSERT_EQ(shape.As<IPoint>()->QueryCoords(&x, &y), S_OK);
  EXPECT_EQ(x, 500100.5);
  EXPECT_EQ(y, 5300200.25);

  ComPtr<ISurveyObject> coordinate = Reload(kCoordinateKind, c1Id);
  Variant value;
  coordinate.As<ITLSurveyCoordinate>()->Height(&value);
  EXPECT_EQ(value, Variant(12.5));
  coordinate.As<ITLSurveyCoordinate>()->Date(&value);
  EXPECT_EQ(value, Variant::Date(45000.5));
  coordinate.As<ITLSurveyCoordinate>()->Qzz(&value);
  EXPECT_EQ(value, Variant(4.0));
  ComPtr<ISurveyObject> owner;
  ASSERT_EQ(coordinate.As<ISurveyCoordinateObject>()->SurveyPoint(owner.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_TRUE(com::IsSameObject(owner.Get(), point.Get()));

  ComPtr<ISurveyObject> measurement = Reload(kMeasurementKind, mId);
  measurement.As<IPolarMeasurement>()->HzAngle(&value);
  EXPECT_EQ(value, Variant(1.25));
  int32_t type = 0;
  measurement.As<IPolarMeasurement>()->HzAngleType(&type);
  EXPECT_EQ(type, survey::kHzAngleCounterClockwise);
  measurement.As<IStdDevPolarMeasurement>()->StdDevHzAngle(&value);
  EXPECT_EQ(value, Variant(1e-5));
  measurement.As<IQMXObjectInfo>()->Remarks(&name);
  EXPECT_EQ(name, "first shot");
  int16_t on = 0;
  measurement.As<ICorrectionValues>()->CompensatorOn(&on);
  EXPECT_EQ(on, 1);
  measurement.As<IQMXMeasOffset>()->OffsetUp(&value);
  EXPECT_EQ(value, Variant(0.1));
  int32_t device = 0;
  measurement.As<IDeviceReferences>()->DeviceSetupID(2, &device);
  EXPECT_EQ(device, 7);
  measurement.As<IDeviceReferences>()->DeviceSetupID(3, &device);
  EXPECT_EQ(device, -1);
  ExpectRelated(measurement.Get(), 0, p1Id, 1);
  ExpectRelated(measurement.Get(), 1, p2Id, 2);

  ComPtr<ISurveyObject> setup = Reload(kSetupKind, sId);
  setup.As<IQMXSetup2>()->Name(&name);
  EXPECT_EQ(name, "P1 / 1");
  setup.As<IInstrumentSetup>()->InstrumentHeight(&value);
  EXPECT_EQ(value, Variant(1.55));
  ExpectRelated(setup.Get(), 0, p1Id, 1);
  ExpectRelated(setup.Get(), 1, mId, 2);
  ComPtr<ISurveyObject> related;
  int32_t role = 0;
  setup.As<ISurveyRelationsEdit>()->Related(0, related.ReleaseAndGetAddressOf(), &role);
  EXPECT_TRUE(com::IsSameObject(related.Get(), point.Get()));
}

TEST_P(SurveyDatasetTest, a_setup_holds_a_stored_measurement_by_its_id_and_finds_it_again) {
  ComPtr<ISurveyObject> p1 = Point("P1", nullptr), p2 = Point("P2", nullptr);
  ASSERT_EQ(MergeAll({p1.Get(), p2.Get()}), S_OK);
  ComPtr<ISurveyObject> m = NewObject(kMeasurementKind);
  m.As<IPolarMeasurement>()->SetHzAngle(Variant(1.25));
  m.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  m.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  ASSERT_EQ(MergeAll({m.Get()}), S_OK);
  const int32_t mId = IdOf(m.Get()), p1Id = IdOf(p1.Get());

  ComPtr<ISurveyObject> s = NewObject(kSetupKind);
  ComPtr<ISurveyRelationsEdit> relations = s.As<ISurveyRelationsEdit>();
  ASSERT_EQ(relations->AddRelated(p1.Get(), 1, -1), S_OK);
  ASSERT_EQ(relations->AddRelated(m.Get(), 2, -1), S_OK);
  // The setup does not keep the measurement alive.
  const long live = com::detail::LiveObjectCount().load();
  m.Reset();
  EXPECT_LT(com::detail::LiveObjectCount().load(), live);

  // It reads the measurement back by its id, and while one holds it gives that object.
  ExpectRelated(s.Get(), 1, mId, 2);
  ComPtr<ISurveyObject> first, again;
  int32_t role = 0;
  ASSERT_EQ(relations->Related(1, first.ReleaseAndGetAddressOf(), &role), S_OK);
  ASSERT_EQ(relations->Related(1, again.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(com::IsSameObject(first.Get(), again.Get()));
  Variant hz;
  first.As<IPolarMeasurement>()->HzAngle(&hz);
  EXPECT_EQ(hz, Variant(1.25));
  ExpectRelated(first.Get(), 0, p1Id, 1);

  ASSERT_EQ(MergeAll({s.Get()}), S_OK);
  const int32_t sId = IdOf(s.Get());
  first.Reset(), again.Reset(), relations.Reset(), s.Reset(), p1.Reset(), p2.Reset();
  Reopen();
  ComPtr<ISurveyObject> setup = Reload(kSetupKind, sId);
  ExpectRelated(setup.Get(), 0, p1Id, 1);
  ExpectRelated(setup.Get(), 1, mId, 2);
}

// An import stores the coordinates first, then relates each to its point: the point holds the
// stored coordinate by its id, and is placed by it whether or not anything else still holds it.
TEST_P(SurveyDatasetTest, a_point_holds_a_stored_coordinate_by_its_id_and_is_placed_by_it) {
  for (const bool heldElsewhere : {true, false}) {
    SCOPED_TRACE(heldElsewhere ? "coordinate held elsewhere" : "coordinate let go");
    ComPtr<ISurveyObject> c = Coordinate(500100.5, 5500200.25);
    ASSERT_EQ(MergeAll({c.Get()}), S_OK);
    const int32_t cId = IdOf(c.Get());
    ComPtr<ISurveyObject> p = Point("P1", c.Get());
    if (!heldElsewhere) {
      const long live = com::detail::LiveObjectCount().load();
      c.Reset();
      EXPECT_LT(com::detail::LiveObjectCount().load(), live);
    }

    ASSERT_EQ(MergeAll({p.Get()}), S_OK);
    ComPtr<IGeometry> shape;
    ASSERT_EQ(p.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
    double x = 0.0, y = 0.0;
    ASSERT_EQ(shape.As<IPoint>()->QueryCoords(&x, &y), S_OK);
    EXPECT_EQ(x, 500100.5);
    EXPECT_EQ(y, 5500200.25);
    ComPtr<ISurveyObject> part;
    int32_t role = 0;
    ASSERT_EQ(p.As<ISurveyRelationsEdit>()->Related(0, part.ReleaseAndGetAddressOf(), &role), S_OK);
    EXPECT_EQ(role, 3);
    EXPECT_EQ(IdOf(part.Get()), cId);
    if (heldElsewhere) {
      EXPECT_TRUE(com::IsSameObject(part.Get(), c.Get()));
    }
    Variant easting;
    part.As<ITLSurveyCoordinate>()->Easting(&easting);
    EXPECT_EQ(easting, Variant(500100.5));

    const int32_t pId = IdOf(p.Get());
    part.Reset(), p.Reset(), c.Reset();
    Reopen();
    ExpectRelated(Reload(kSurveyPointKind, pId).Get(), 0, cId, 3);
  }
}

// Guards a fault: a coordinate without a northing placed its point at northing 0, and one
// without either value at (0, 0). An empty value is unknown: the next coordinate with both
// places the point, and none leaves it without a shape. A height is known all the same: the
// point without a shape shows it in its elevation and height.
TEST_P(SurveyDatasetTest, a_coordinate_without_a_northing_or_easting_places_no_point) {
  ComPtr<ISurveyObject> eastingOnly = NewObject(kCoordinateKind);
  eastingOnly.As<ITLSurveyCoordinate>()->SetEasting(Variant(500100.0));
  eastingOnly.As<ITLSurveyCoordinate>()->SetHeight(Variant(10.0));
  ComPtr<ISurveyObject> empty = NewObject(kCoordinateKind);
  ComPtr<ISurveyObject> full = Coordinate(500200.0, 5500300.0);
  ASSERT_EQ(MergeAll({eastingOnly.Get(), empty.Get(), full.Get()}), S_OK);
  ComPtr<ISurveyObject> unplaced = Point("P1", eastingOnly.Get());
  unplaced.As<ISurveyRelationsEdit>()->AddRelated(empty.Get(), 3, -1);
  ComPtr<ISurveyObject> placed = Point("P2", eastingOnly.Get());
  placed.As<ISurveyRelationsEdit>()->AddRelated(full.Get(), 3, -1);
  ASSERT_EQ(MergeAll({unplaced.Get(), placed.Get()}), S_OK);
  ComPtr<IGeometry> shape;
  ASSERT_EQ(unplaced.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(shape);
  ASSERT_EQ(placed.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
  double x = 0.0, y = 0.0;
  ASSERT_EQ(shape.As<IPoint>()->QueryCoords(&x, &y), S_OK);
  EXPECT_EQ(x, 500200.0);
  EXPECT_EQ(y, 5500300.0);
  std::shared_ptr<gdb::Database> db = OpenDatabase();
  gdb::Statement row = db->Prepare(
      "SELECT elevation, height, CASE WHEN geom IS NULL THEN 1 ELSE 0 END FROM "
      "\"Survey_Points\" WHERE fid = ?");
  row.Bind(1, Variant(IdOf(unplaced.Get())));
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.IsNull(0) ? -1.0 : row.Double(0), 10.0);
  EXPECT_EQ(row.IsNull(1) ? -1.0 : row.Double(1), 10.0);
  EXPECT_EQ(row.Int64(2), 1);
}

// With the merge flag a new point of a name the survey holds is that point: its coordinate,
// the later one, goes first and places it; a point of a new name is stored anew.
TEST_P(SurveyDatasetTest, the_merge_flag_takes_a_point_of_a_held_name_for_the_held_point) {
  ComPtr<ISurveyObject> first = Coordinate(500100.0, 5500200.0);
  ASSERT_EQ(MergeAll({first.Get()}), S_OK);
  ComPtr<ISurveyObject> held = Point("P1", first.Get());
  ASSERT_EQ(MergeAll({held.Get()}), S_OK);
  const int32_t heldId = IdOf(held.Get());

  ComPtr<ISurveyObject> again = Coordinate(500101.0, 5500201.0);
  ASSERT_EQ(MergeAll({again.Get()}), S_OK);
  ComPtr<ISurveyObject> sameName = Point("P1", again.Get()), newName = Point("P9", nullptr);
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  int32_t sameHandle = 0, newHandle = 0;
  ASSERT_EQ(merger->Add(sameName.Get(), &sameHandle), S_OK);
  ASSERT_EQ(merger->Add(newName.Get(), &newHandle), S_OK);
  ASSERT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);

  ComPtr<IUnknown> stored;
  ASSERT_EQ(merger->StoredObject(sameHandle, stored.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(IdOf(stored.As<ISurveyObject>().Get()), heldId);
  ExpectRelated(stored.As<ISurveyObject>().Get(), 0, IdOf(again.Get()), 3);
  ExpectRelated(stored.As<ISurveyObject>().Get(), 1, IdOf(first.Get()), 3);
  ComPtr<IGeometry> shape;
  ASSERT_EQ(stored.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
  double x = 0.0, y = 0.0;
  ASSERT_TRUE(shape);
  shape.As<IPoint>()->QueryCoords(&x, &y);
  EXPECT_EQ(x, 500101.0);
  EXPECT_EQ(y, 5500201.0);
  ASSERT_EQ(merger->StoredObject(newHandle, stored.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_NE(IdOf(stored.As<ISurveyObject>().Get()), heldId);
  int32_t surveyId = 0;
  survey_->ObjectID(&surveyId);
  EXPECT_EQ(surveycore::PointsMatchedByName(dataset_.Get(), surveyId), 1);
  EXPECT_EQ(surveycore::StoredObjectCount(dataset_.Get(), surveyId, kSurveyPointKind), 2);

  // Read again from the geodatabase: the held point keeps both coordinates, the later first.
  stored.Reset(), held.Reset(), sameName.Reset(), newName.Reset(), merger.Reset();
  Reopen();
  ComPtr<ISurveyObject> read = Reload(kSurveyPointKind, heldId);
  ExpectRelated(read.Get(), 0, IdOf(again.Get()), 3);
  ExpectRelated(read.Get(), 1, IdOf(first.Get()), 3);
}

// A measurement or setup waiting in a merger keeps its survey values without the object it
// aggregates; asked for them, it answers as before and takes changes to them into the write.
TEST_P(SurveyDatasetTest, objects_waiting_in_a_merger_keep_their_values_without_the_aggregate) {
  ComPtr<ISurveyObject> p1 = Point("P1", nullptr), p2 = Point("P2", nullptr);
  ASSERT_EQ(MergeAll({p1.Get(), p2.Get()}), S_OK);
  ComPtr<ISurveyObject> m = NewObject(kMeasurementKind), s = NewObject(kSetupKind);
  ComPtr<IPolarMeasurement> polar = m.As<IPolarMeasurement>();
  polar->SetHzAngle(Variant(1.25));
  polar->SetVAngle(Variant(1.5));
  polar->SetDate(Variant::Date(45001.5));
  polar->SetVAngleType(survey::kVAngleZenithReadsPi);
  m.As<IStdDevPolarMeasurement>()->SetStdDevDistance2(Variant(2e-6));
  m.As<IQMXObjectInfo>()->SetRemarks("kept");
  m.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  m.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  s.As<IInstrumentSetup>()->SetInstrumentHeight(Variant(1.55));
  s.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  polar.Reset();

  // Each is looked at as the next one comes: those related to stored points alone wait as
  // their rows. One held elsewhere keeps its aggregate: an interface of that may be out.
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  ComPtr<IPolarMeasurement> heldPolar = NewObject(kMeasurementKind).As<IPolarMeasurement>();
  ASSERT_EQ(heldPolar->SetHzAngle(Variant(3.0)), S_OK);
  ComPtr<ISurveyObject> last = NewObject(kSetupKind);
  int32_t mHandle = 0, sHandle = 0, handle = 0;
  ASSERT_EQ(merger->Add(m.Get(), &mHandle), S_OK);
  m.Reset();
  const long live = com::detail::LiveObjectCount().load();
  ASSERT_EQ(merger->Add(s.Get(), &sHandle), S_OK);
  s.Reset();
  ASSERT_EQ(merger->Add(heldPolar.Get(), &handle), S_OK);
  ASSERT_EQ(merger->Add(last.Get(), &handle), S_OK);
  EXPECT_EQ(com::detail::LiveObjectCount().load(), live - 4);  // m and s with their aggregates
  Variant value;
  ASSERT_EQ(heldPolar->HzAngle(&value), S_OK);
  EXPECT_EQ(value, Variant(3.0));

  // The setup is written as it waits; the measurement is asked and changed first.
  ComPtr<IUnknown> waiting;
  ASSERT_EQ(merger->StoredObject(mHandle, waiting.ReleaseAndGetAddressOf()), S_OK);
  m = waiting.As<ISurveyObject>();
  ASSERT_EQ(merger->StoredObject(sHandle, waiting.ReleaseAndGetAddressOf()), S_OK);
  s = waiting.As<ISurveyObject>();
  waiting.Reset();
  ASSERT_EQ(m.As<IPolarMeasurement>()->HzAngle(&value), S_OK);
  EXPECT_EQ(value, Variant(1.25));
  ASSERT_EQ(m.As<IPolarMeasurement>()->Date(&value), S_OK);
  EXPECT_EQ(value, Variant::Date(45001.5));
  ASSERT_EQ(m.As<IPolarMeasurement>()->SetSlopeDistance(Variant(99.5)), S_OK);
  last.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  heldPolar.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  heldPolar.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  ASSERT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);
  const int32_t mId = IdOf(m.Get()), sId = IdOf(s.Get());
  merger.Reset(), m.Reset(), s.Reset(), p1.Reset(), p2.Reset(), heldPolar.Reset(), last.Reset();
  Reopen();

  ComPtr<IPolarMeasurement> read = Reload(kMeasurementKind, mId).As<IPolarMeasurement>();
  const std::pair<HRESULT (IPolarMeasurement::*)(Variant*), Variant> expected[] = {
      {&IPolarMeasurement::HzAngle, Variant(1.25)},
      {&IPolarMeasurement::VAngle, Variant(1.5)},
      {&IPolarMeasurement::SlopeDistance, Variant(99.5)},
      {&IPolarMeasurement::Date, Variant::Date(45001.5)},
  };
  for (const auto& [get, want] : expected) {
    ASSERT_EQ((read.Get()->*get)(&value), S_OK);
    EXPECT_EQ(value, want);
  }
  int32_t type = 0;
  read->VAngleType(&type);
  EXPECT_EQ(type, survey::kVAngleZenithReadsPi);
  read.As<IStdDevPolarMeasurement>()->StdDevDistance2(&value);
  EXPECT_EQ(value, Variant(2e-6));
  com::Bstr remarks;
  read.As<IQMXObjectInfo>()->Remarks(&remarks);
  EXPECT_EQ(remarks, "kept");
  Reload(kSetupKind, sId).As<IInstrumentSetup>()->InstrumentHeight(&value);
  EXPECT_EQ(value, Variant(1.55));
}

// A new measurement nothing but the merger holds, related to stored points only, waits as its
// row and the object goes; one held elsewhere (here added twice), or related to a point of the
// same merge, waits as an object. Each handle gives the stored object after the merge.
TEST_P(SurveyDatasetTest, measurements_waiting_alone_go_and_come_back_stored_by_their_handles) {
  ComPtr<ISurveyObject> p1 = Point("P1", nullptr), p2 = Point("P2", nullptr);
  ASSERT_EQ(MergeAll({p1.Get(), p2.Get()}), S_OK);
  ComPtr<ISurveyObject> p3 = Point("P3", nullptr);
  auto measurement = [&](double hz, ISurveyObject* to) { return Measurement(hz, p1.Get(), to); };
  ComPtr<ISurveyObject> held = measurement(2.0, p2.Get());
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  // The angle each handle's measurement was given; the point's handle has none.
  std::vector<double> angles;
  auto add = [&](ISurveyObject* object, double hz) {
    int32_t handle = 0;
    ASSERT_EQ(merger->Add(object, &handle), S_OK);
    ASSERT_EQ(handle, static_cast<int32_t>(angles.size() + 1));
    angles.push_back(hz);
  };
  add(p3.Get(), 0.0);
  const long before = com::detail::LiveObjectCount().load();
  add(measurement(1.0, p2.Get()).Get(), 1.0);
  const long one = com::detail::LiveObjectCount().load() - before;
  add(held.Get(), 2.0);
  EXPECT_EQ(com::detail::LiveObjectCount().load(), before);  // the first went whole
  add(measurement(3.0, p2.Get()).Get(), 3.0);
  add(held.Get(), 2.0);
  add(measurement(5.0, p3.Get()).Get(), 5.0);
  add(measurement(6.0, p2.Get()).Get(), 6.0);
  add(measurement(7.0, p2.Get()).Get(), 7.0);
  // Waiting: p3, held, the one related to p3 (its values set aside) and the last one added.
  EXPECT_LT(com::detail::LiveObjectCount().load(), before + 3 * one);
  ASSERT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);

  std::map<int32_t, double> stored;  // by id
  for (size_t i = 1; i < angles.size(); ++i) {
    SCOPED_TRACE(i);
    ComPtr<IUnknown> object, again;
    ASSERT_EQ(merger->StoredObject(static_cast<int32_t>(i + 1), object.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(merger->StoredObject(static_cast<int32_t>(i + 1), again.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_TRUE(com::IsSameObject(object.Get(), again.Get()));
    ComPtr<ISurveyObject> m = object.As<ISurveyObject>();
    const int32_t id = IdOf(m.Get());
    EXPECT_GT(id, 0);
    Variant hz;
    ASSERT_EQ(m.As<IPolarMeasurement>()->HzAngle(&hz), S_OK);
    EXPECT_EQ(hz, Variant(angles[i]));
    com::Bstr remarks;
    m.As<IQMXObjectInfo>()->Remarks(&remarks);
    EXPECT_EQ(remarks.str(), "shot " + std::to_string(angles[i]));
    ExpectRelated(m.Get(), 1, IdOf(angles[i] == 5.0 ? p3.Get() : p2.Get()), 2);
    stored.emplace(id, angles[i]);
  }
  EXPECT_EQ(stored.size(), 6u);  // the one added twice is one object
  merger.Reset(), held.Reset(), p1.Reset(), p2.Reset(), p3.Reset();
  Reopen();
  for (const auto& [id, hz] : stored) {
    Variant read;
    ASSERT_EQ(Reload(kMeasurementKind, id).As<IPolarMeasurement>()->HzAngle(&read), S_OK);
    EXPECT_EQ(read, Variant(hz));
  }
}

// The rows of a large merge go in several writes; each measurement is drawn with the names of
// its stored points, the later ones from points of lower ids than the first ones'.
TEST_P(SurveyDatasetTest, a_large_merge_draws_each_measurement_with_its_points_names) {
  ComPtr<ISurveyObject> p0 = Point("P0", nullptr), p1 = Point("P1", nullptr),
                        p2 = Point("P2", nullptr), p3 = Point("P3", nullptr);
  ASSERT_EQ(MergeAll({p0.Get(), p1.Get(), p2.Get(), p3.Get()}), S_OK);
  constexpr int kMeasurements = 600, kFromLast = 300;
  std::vector<ComPtr<ISurveyObject>> measurements;
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  for (int i = 0; i < kMeasurements; ++i) {
    measurements.push_back(i < kFromLast ? Measurement(i, p3.Get(), p2.Get())
                                         : Measurement(i, p0.Get(), p1.Get()));
    int32_t handle = 0;
    ASSERT_EQ(merger->Add(measurements.back().Get(), &handle), S_OK);
  }
  ASSERT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);

  std::shared_ptr<gdb::Database> db = OpenDatabase();
  gdb::Statement drawn =
      db->Prepare("SELECT station, target FROM \"Survey_Measurements\" WHERE fid = ?");
  for (int i = 0; i < kMeasurements; ++i) {
    SCOPED_TRACE(i);
    drawn.BindInt64(1, IdOf(measurements[i].Get()));
    ASSERT_TRUE(drawn.Step());
    EXPECT_EQ(drawn.Text(0), i < kFromLast ? "P3" : "P0");
    EXPECT_EQ(drawn.Text(1), i < kFromLast ? "P2" : "P1");
    drawn.Reset();
  }
}

// Relating to a handle's object through the merger gives the relation StoredObject and
// AddRelated give, whatever the handle holds; a stored measurement is related by its id alone.
TEST_P(SurveyDatasetTest, a_merger_relates_an_object_to_each_handle_as_to_its_stored_object) {
  ComPtr<ISurveyObject> p1 = Point("P1", nullptr), p2 = Point("P2", nullptr);
  ASSERT_EQ(MergeAll({p1.Get(), p2.Get()}), S_OK);
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  ComPtr<ISurveyDataMergerRelations> relate = merger.As<ISurveyDataMergerRelations>();
  ASSERT_TRUE(relate);
  auto add = [&](ComPtr<ISurveyObject> object) {
    int32_t handle = 0;
    EXPECT_EQ(merger->Add(object.Get(), &handle), S_OK);
  };
  ComPtr<ISurveyObject> setup = NewObject(kSetupKind);
  ASSERT_EQ(setup.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1), S_OK);
  add(Point("P3", nullptr));                  // 1: a point, held
  add(Measurement(1.0, p1.Get(), p2.Get()));  // 2: a measurement's row
  add(setup);                                 // 3: held here, then a setup's row
  setup.Reset();
  add(Measurement(4.0, p1.Get(), p2.Get()));  // 4: held, stored
  ASSERT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);
  add(Measurement(5.0, p1.Get(), p2.Get()));  // 5: its row, not stored
  add(Measurement(6.0, p1.Get(), p2.Get()));  // 6: held, not stored

  struct Case {
    int32_t handle;
    bool stored;
  };
  for (const Case c : {Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, false},
                       Case{6, false}}) {
    SCOPED_TRACE(c.handle);
    ComPtr<ISurveyObject> through = NewObject(kSetupKind), direct = NewObject(kSetupKind);
    // A stored measurement is not made again: a failure to make it does not reach the call.
    const bool byId = c.handle == 2;
    com::testing::FailCall("SurveyDataMerger.StoredObject", E_ACCESSDENIED);
    EXPECT_EQ(relate->AddRelatedTo(through.Get(), c.handle, 2), byId ? S_OK : E_ACCESSDENIED);
    com::testing::ClearFailures();
    if (!byId) {
      ASSERT_EQ(relate->AddRelatedTo(through.Get(), c.handle, 2), S_OK);
    }
    ComPtr<IUnknown> object;
    ASSERT_EQ(merger->StoredObject(c.handle, object.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(direct.As<ISurveyRelationsEdit>()->AddRelated(object.Get(), 2, -1), S_OK);
    ComPtr<ISurveyObject> a, b;
    int32_t roleA = 0, roleB = 0;
    ASSERT_EQ(through.As<ISurveyRelationsEdit>()->Related(0, a.ReleaseAndGetAddressOf(), &roleA),
              S_OK);
    ASSERT_EQ(direct.As<ISurveyRelationsEdit>()->Related(0, b.ReleaseAndGetAddressOf(), &roleB),
              S_OK);
    EXPECT_EQ(roleA, 2);
    EXPECT_EQ(roleB, 2);
    EXPECT_EQ(IdOf(a.Get()), IdOf(b.Get()));
    EXPECT_EQ(IdOf(a.Get()) > 0, c.stored);
    if (!c.stored) {
      EXPECT_TRUE(com::IsSameObject(a.Get(), b.Get()));
    }
  }

  ComPtr<ISurveyObject> other = NewObject(kSetupKind);
  for (const int32_t unknown : {0, -1, 7}) {
    EXPECT_EQ(relate->AddRelatedTo(other.Get(), unknown, 2), E_INVALIDARG);
  }
  EXPECT_EQ(relate->AddRelatedTo(nullptr, 2, 2), E_INVALIDARG);
  int32_t count = -1;
  ASSERT_EQ(other.As<ISurveyRelationsEdit>()->RelatedCount(&count), S_OK);
  EXPECT_EQ(count, 0);
}

// A write refused for an object that waits as it is (its target is not stored) stores none of
// the rows waiting beside it; they are all written by the next merge, under ids of their own.
TEST_P(SurveyDatasetTest, a_refused_write_keeps_the_waiting_rows_for_the_next_merge) {
  ComPtr<ISurveyObject> p1 = Point("P1", nullptr), p2 = Point("P2", nullptr);
  ASSERT_EQ(MergeAll({p1.Get(), p2.Get()}), S_OK);
  ComPtr<ISurveyObject> p3 = Point("P3", nullptr);
  ComPtr<ISurveyObject> refused = Measurement(4.0, p1.Get(), p3.Get());
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  const double angles[] = {1.0, 2.0, 4.0, 5.0, 6.0};
  for (double hz : angles) {
    int32_t handle = 0;
    ASSERT_EQ(
        merger->Add(hz == 4.0 ? refused.Get() : Measurement(hz, p1.Get(), p2.Get()).Get(), &handle),
        S_OK);
  }
  EXPECT_TRUE(FAILED(merger->Merge(VARIANT_TRUE, -1, nullptr)));
  EXPECT_EQ(IdOf(refused.Get()), 0);
  ComPtr<IEnumSurveyObject> none;
  ASSERT_EQ(ClassOfKind(kMeasurementKind)->Objects(nullptr, none.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<ISurveyObject> any;
  EXPECT_EQ(none->Next(any.ReleaseAndGetAddressOf()), S_FALSE);

  ASSERT_EQ(MergeAll({p3.Get()}), S_OK);
  ASSERT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);
  std::map<int32_t, double> stored;  // by id
  for (int32_t handle = 1; handle <= 5; ++handle) {
    ComPtr<IUnknown> object;
    ASSERT_EQ(merger->StoredObject(handle, object.ReleaseAndGetAddressOf()), S_OK);
    stored.emplace(IdOf(object.As<ISurveyObject>().Get()), angles[handle - 1]);
  }
  ASSERT_EQ(stored.size(), 5u);
  EXPECT_EQ(stored.at(IdOf(refused.Get())), 4.0);
  merger.Reset(), refused.Reset(), p1.Reset(), p2.Reset(), p3.Reset();
  Reopen();
  for (const auto& [id, hz] : stored) {
    SCOPED_TRACE(hz);
    ComPtr<ISurveyObject> read = Reload(kMeasurementKind, id);
    Variant value;
    ASSERT_EQ(read.As<IPolarMeasurement>()->HzAngle(&value), S_OK);
    EXPECT_EQ(value, Variant(hz));
    com::Bstr remarks;
    read.As<IQMXObjectInfo>()->Remarks(&remarks);
    EXPECT_EQ(remarks.str(), "shot " + std::to_string(hz));
  }
}

TEST_P(SurveyDatasetTest, setups_and_measurements_copy_their_survey_core_values) {
  ComPtr<ISurveyObject> from = NewObject(kMeasurementKind), to = NewObject(kMeasurementKind);
  from.As<ICorrectionValues>()->SetReflectorConstant(Variant(-0.0344));
  from.As<ICorrectionValues>()->SetAngleCorrectionOn(1);
  from.As<IQMXMeasOffset>()->SetOffsetAlong(Variant(0.25));
  ASSERT_EQ(to.As<ICorrectionValues>()->CopyFrom(from.As<ICorrectionValues>().Get()), S_OK);
  ASSERT_EQ(to.As<IQMXMeasOffset>()->CopyFrom(from.As<IQMXMeasOffset>().Get()), S_OK);
  Variant value;
  int16_t on = 0;
  to.As<ICorrectionValues>()->ReflectorConstant(&value);
  EXPECT_EQ(value, Variant(-0.0344));
  to.As<ICorrectionValues>()->AngleCorrectionOn(&on);
  EXPECT_EQ(on, 1);
  to.As<IQMXMeasOffset>()->OffsetAlong(&value);
  EXPECT_EQ(value, Variant(0.25));

  ComPtr<ISurveyObject> setup = NewObject(kSetupKind), copy = NewObject(kSetupKind);
  setup.As<IQMXSetup>()->SetName("P7 / 2");
  setup.As<IQMXObjectInfo>()->SetRemarks("windy");
  setup.As<IQMXObjectInfo>()->SetDate(Variant::Date(45001.0));
  ASSERT_EQ(copy.As<IQMXSetup2>()->CopyFrom(setup.As<IQMXSetup>().Get()), S_OK);
  com::Bstr text;
  copy.As<IQMXSetup>()->Name(&text);
  EXPECT_EQ(text, "P7 / 2");
  copy.As<IQMXObjectInfo>()->Remarks(&text);
  EXPECT_EQ(text, "windy");
  copy.As<IInstrumentSetup>()->Date(&value);  // the date is the aggregated setup's
  EXPECT_EQ(value, Variant::Date(45001.0));
}

TEST_P(SurveyDatasetTest, an_own_value_reads_back_as_it_was_last_put_whatever_its_type) {
  ComPtr<IPoint> object;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &object), S_OK);
  // Each put over the one before, of another type: the values an object keeps as bits, as
  // characters or as a variant of their own.
  const Variant values[] = {
      Variant(0.1),
      Variant(std::string(40, 'x')),
      Variant(int16_t{-3}),
      Variant(""),
      Variant::Null(),
      Variant::Decimal(DECIMAL{.scale = 2, .sign = 0, .Hi32 = 0, .Lo64 = 12345}),
      Variant(object.As<IUnknown>()),
      Variant::Date(45001.25),
      Variant("short"),
  };
  ComPtr<ISurveyObject> m = NewObject(kMeasurementKind);
  ComPtr<IQMXMeasOffset> offsets = m.As<IQMXMeasOffset>();
  ComPtr<ISurveyPointDescription> point = NewObject(kSurveyPointKind).As<ISurveyPointDescription>();
  offsets->SetOffsetRight(Variant(2.0));
  for (const Variant& value : values) {
    SCOPED_TRACE(value.vt);
    ASSERT_EQ(offsets->SetOffsetUp(value), S_OK);
    Variant read;
    ASSERT_EQ(offsets->OffsetUp(&read), S_OK);
    EXPECT_EQ(read, value);
    // A name the objects do not know holds its values as well.
    if (value.vt == VT_BSTR) {
      ASSERT_EQ(point->SetCode(value.bstrVal), S_OK);
      com::Bstr code;
      ASSERT_EQ(point->Code(&code), S_OK);
      EXPECT_EQ(code, value.bstrVal);
    }
  }
  // Taken away, the value reads empty; the others stay.
  ASSERT_EQ(offsets->SetOffsetUp(Variant()), S_OK);
  Variant read(1.0);
  offsets->OffsetUp(&read);
  EXPECT_TRUE(read.IsEmpty());
  offsets->OffsetRight(&read);
  EXPECT_EQ(read, Variant(2.0));
}

TEST_P(SurveyDatasetTest, a_point_outside_the_domain_fails_the_merge_and_nothing_is_stored) {
  ComPtr<ISurveyObject> inside = Point("IN", Coordinate(500000.0, 5500000.0).Get());
  ComPtr<ISurveyObject> outside = Point("OUT", Coordinate(700000.0, 5500000.0).Get());
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  int32_t handle = 0;
  // The coordinates themselves carry no shape and are not checked.
  for (ISurveyObject* p : {inside.Get(), outside.Get()}) {
    ComPtr<ISurveyObject> c;
    int32_t role = 0;
    ComPtr<ISurveyObject>(p).As<ISurveyRelationsEdit>()->Related(0, c.ReleaseAndGetAddressOf(),
                                                                 &role);
    ASSERT_EQ(MergeAll({c.Get()}), S_OK);
    ASSERT_EQ(merger->Add(p, &handle), S_OK);
  }
  EXPECT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), surveycore::kOutOfDomain);
  int32_t count = 0;
  com::Bstr text;
  ASSERT_EQ(merger->Errors(&count, &text), S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_NE(text.str().find("OUT"), std::string::npos);
  EXPECT_EQ(IdOf(inside.Get()), 0);
  ComPtr<IEnumSurveyObject> points;
  ASSERT_EQ(ClassOfKind(kSurveyPointKind)->Objects(nullptr, points.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<ISurveyObject> none;
  EXPECT_EQ(points->Next(none.ReleaseAndGetAddressOf()), S_FALSE);
  ComPtr<IGeometry> shape;
  inside.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf());
  EXPECT_FALSE(shape);  // the refused merge left the shapes as they were
}

// The point's coordinate is not stored, which fails the write; the point was added twice.
TEST_P(SurveyDatasetTest, a_merge_the_store_refuses_leaves_its_points_as_they_were) {
  ComPtr<ISurveyObject> point = Point("P", Coordinate(500000.0, 5500000.0).Get());
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  int32_t handle = 0;
  ASSERT_EQ(merger->Add(point.Get(), &handle), S_OK);
  ASSERT_EQ(merger->Add(point.Get(), &handle), S_OK);
  EXPECT_TRUE(FAILED(merger->Merge(VARIANT_TRUE, -1, nullptr)));
  EXPECT_EQ(IdOf(point.Get()), 0);
  ComPtr<IGeometry> shape;
  point.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf());
  EXPECT_FALSE(shape);
}

// An importer places the points of a merge, gives a position to one without any, then merges:
// each point is stored once, with its position; a refused merge takes the parts' positions back.
TEST_P(SurveyDatasetTest, points_placed_before_their_merge_keep_a_position_given_meanwhile) {
  auto at = [](ISurveyObject* point) -> std::optional<std::pair<double, double>> {
    ComPtr<IGeometry> shape;
    ComPtr<ISurveyObject>(point).As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf());
    double x = 0.0, y = 0.0;
    if (!shape || FAILED(shape.As<IPoint>()->QueryCoords(&x, &y))) return std::nullopt;
    return std::pair(x, y);
  };
  ComPtr<ISurveyObject> c = Coordinate(500100.5, 5500200.25);
  ASSERT_EQ(MergeAll({c.Get()}), S_OK);
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "stored");
    // A point of a coordinate not stored is refused by the store.
    ComPtr<ISurveyObject> p = Point("P",
                                    refused ? Coordinate(500100.5, 5500200.25).Get() : c.Get()),
                          q = Point("Q", nullptr);
    ComPtr<ISurveyDataMerger> merger;
    ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
    int32_t handle = 0;
    ASSERT_EQ(merger->Add(p.Get(), &handle), S_OK);
    ASSERT_EQ(merger->Add(q.Get(), &handle), S_OK);
    ASSERT_EQ(merger.As<ISurveyDataMergerRelations>()->PlacePoints(VARIANT_FALSE), S_OK);
    EXPECT_EQ(IdOf(p.Get()), 0);
    EXPECT_EQ(at(p.Get()), std::pair(500100.5, 5500200.25));
    EXPECT_FALSE(at(q.Get()));
    ComPtr<IPoint> given;
    ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &given), S_OK);
    ASSERT_EQ(given->PutCoords(500050.0, 5500050.0), S_OK);
    ASSERT_EQ(q.As<ISurveyGraphicsObject>()->SetShape(given.Get()), S_OK);
    if (refused) {
      EXPECT_TRUE(FAILED(merger->Merge(VARIANT_FALSE, -1, nullptr)));
      EXPECT_FALSE(at(p.Get()));
      EXPECT_EQ(IdOf(q.Get()), 0);
      continue;
    }
    ASSERT_EQ(merger->Merge(VARIANT_FALSE, -1, nullptr), S_OK);
    const int32_t pId = IdOf(p.Get()), qId = IdOf(q.Get());
    p.Reset(), q.Reset(), merger.Reset(), c.Reset();
    Reopen();
    EXPECT_EQ(at(Reload(kSurveyPointKind, pId).Get()), std::pair(500100.5, 5500200.25));
    EXPECT_EQ(at(Reload(kSurveyPointKind, qId).Get()), std::pair(500050.0, 5500050.0));
  }
}

TEST_P(SurveyDatasetTest, where_clauses_select_surveys_with_bound_values) {
  ComPtr<ISurvey> quoted;
  ASSERT_EQ(dataset_->CreateSurvey("O'Brien", "Quoted", quoted.ReleaseAndGetAddressOf()), S_OK);
  struct Case {
    const char* where;
    HRESULT result;
    const char* firstName;  // null: none found
  };
  const Case cases[] = {
      {"PREFIX='O''Brien'", S_OK, "Quoted"},
      {"prefix = 'A' AND NAME = 'Job A'", S_OK, "Job A"},
      {"SDB_OID = 1", S_OK, "Job A"},
      {"PREFIX='x'' OR ''1''=''1'", S_OK, nullptr},
      {"PREFIX='A' OR PREFIX='O''Brien'", E_INVALIDARG, nullptr},
      {"PREFIX<>'A'", E_INVALIDARG, nullptr},
      {"HEIGHT=1", E_INVALIDARG, nullptr},
      {"PREFIX='A'; DROP TABLE SDB_Surveys", E_INVALIDARG, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ComPtr<IEnumSurvey> surveys;
    ASSERT_EQ(dataset_->Surveys(c.where, surveys.ReleaseAndGetAddressOf()), c.result);
    if (FAILED(c.result)) continue;
    ComPtr<ISurvey> first;
    if (!c.firstName) {
      EXPECT_EQ(surveys->Next(first.ReleaseAndGetAddressOf()), S_FALSE);
      continue;
    }
    ASSERT_EQ(surveys->Next(first.ReleaseAndGetAddressOf()), S_OK);
    com::Bstr name;
    first->Name(&name);
    EXPECT_EQ(name, c.firstName);
  }
}

TEST_P(SurveyDatasetTest, the_survey_models_first_field_selects_a_survey_by_its_prefix) {
  ComPtr<ISurveyModel> model;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyModel, &model), S_OK);
  ComPtr<IFields> fields;
  ASSERT_EQ(model->SurveyFields(fields.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<IField> first;
  ASSERT_EQ(fields->Field(0, first.ReleaseAndGetAddressOf()), S_OK);
  com::Bstr name;
  first->Name(&name);
  ComPtr<IEnumSurvey> surveys;
  ASSERT_EQ(dataset_->Surveys(com::Bstr(name.str() + "='A'"), surveys.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<ISurvey> found;
  ASSERT_EQ(surveys->Next(found.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(found.Get(), survey_.Get()));
}

TEST_P(SurveyDatasetTest, dataset_and_survey_answer_the_same_spatial_reference) {
  ComPtr<ISpatialReference> fromDataset, fromSurvey;
  ASSERT_EQ(dataset_.As<IGeoDataset>()->SpatialReference(fromDataset.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(survey_.As<IGeoDataset>()->SpatialReference(fromSurvey.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_TRUE(fromDataset);
  EXPECT_TRUE(com::IsSameObject(fromDataset.Get(), fromSurvey.Get()));
  ComPtr<ISurveyDataset> back;
  ASSERT_EQ(survey_->SurveyDataset(back.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(back.Get(), dataset_.Get()));
}

TEST_P(SurveyDatasetTest, position_check_tests_the_domain) {
  ComPtr<ISurveyFacet> facet = survey_.As<ISurveyFacet>();
  EXPECT_EQ(facet->CheckPosition(Variant(500000.0), Variant(5500000.0), Variant(true)), S_OK);
  EXPECT_EQ(facet->CheckPosition(Variant(399999.0), Variant(5500000.0), Variant(true)),
            surveycore::kOutOfDomain);
  EXPECT_EQ(facet->CheckPosition(Variant("east"), Variant(5500000.0), Variant(true)), E_INVALIDARG);
}

TEST_P(SurveyDatasetTest, classes_carry_their_identifiers_and_the_dataset) {
  const std::pair<int32_t, GUID> kinds[] = {{kSurveyPointKind, surveycore::kSurveyPointClassID},
                                            {kMeasurementKind, surveycore::kMeasurementClassID},
                                            {kSetupKind, surveycore::kSetupClassID},
                                            {kCoordinateKind, surveycore::kCoordinateClassID}};
  for (const auto& [kind, id] : kinds) {
    ComPtr<ISurveyClass> surveyClass = ClassOfKind(kind);
    ComPtr<IUnknown> identifier;
    ASSERT_EQ(surveyClass->Identifier(identifier.ReleaseAndGetAddressOf()), S_OK);
    GUID guid{};
    LONG subType = 0;
    ASSERT_EQ(identifier.As<IUID>()->Guid(&guid, &subType), S_OK);
    EXPECT_EQ(guid, id);
    ComPtr<ISurveyDataset> owner;
    ASSERT_EQ(surveyClass->SurveyDataset(owner.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(com::IsSameObject(owner.Get(), dataset_.Get()));
  }
  ComPtr<ISurveyObject> point = NewObject(kSurveyPointKind);
  EXPECT_FALSE(ClassOfKind(kSurveyPointKind).As<ISurveyCoordinateClass>());
  ComPtr<ISurveyClass> ofPoint;
  ASSERT_EQ(point->SurveyClass(ofPoint.ReleaseAndGetAddressOf()), S_OK);
  int32_t kind = -1;
  ofPoint->Kind(&kind);
  EXPECT_EQ(kind, kSurveyPointKind);
}

TEST_P(SurveyDatasetTest, a_join_filter_gives_the_setups_on_a_point) {
  ComPtr<ISurveyObject> station = Point("P7", nullptr);
  ComPtr<ISurveyObject> other = Point("P8", nullptr);
  ASSERT_EQ(MergeAll({station.Get(), other.Get()}), S_OK);
  ComPtr<ISurveyObject> first = NewObject(kSetupKind), second = NewObject(kSetupKind),
                        elsewhere = NewObject(kSetupKind);
  first.As<ISurveyRelationsEdit>()->AddRelated(station.Get(), 1, -1);
  second.As<ISurveyRelationsEdit>()->AddRelated(station.Get(), 1, -1);
  elsewhere.As<ISurveyRelationsEdit>()->AddRelated(other.Get(), 1, -1);
  ASSERT_EQ(MergeAll({first.Get(), second.Get(), elsewhere.Get()}), S_OK);

  ComPtr<ISurveyQueryFilter> query;
  ComPtr<ISurveyJoinFilter> join;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyQueryFilter, &query), S_OK);
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyJoinFilter, &join), S_OK);
  query->Define(com::Bstr("SDB_OID=" + std::to_string(IdOf(station.Get()))), -1);
  join->Define(query.Get(), kSetupKind, 1);
  ComPtr<IEnumSurveyObjectPair> pairs;
  ASSERT_EQ(ClassOfKind(kSurveyPointKind)->ObjectPairs(join.Get(), pairs.ReleaseAndGetAddressOf()),
            S_OK);
  std::vector<int32_t> setups;
  ComPtr<ISurveyObject> point, setup;
  while (pairs->Next(point.ReleaseAndGetAddressOf(), setup.ReleaseAndGetAddressOf()) == S_OK) {
    EXPECT_TRUE(com::IsSameObject(point.Get(), station.Get()));
    setups.push_back(IdOf(setup.Get()));
  }
  EXPECT_EQ(setups, (std::vector<int32_t>{IdOf(first.Get()), IdOf(second.Get())}));
}

TEST_P(SurveyDatasetFileTest, a_file_without_the_holders_index_opens_and_gains_it) {
  ComPtr<ISurveyObject> station = Point("P7", nullptr);
  ASSERT_EQ(MergeAll({station.Get()}), S_OK);
  ComPtr<ISurveyObject> setup = NewObject(kSetupKind);
  setup.As<ISurveyRelationsEdit>()->AddRelated(station.Get(), 1, -1);
  ASSERT_EQ(MergeAll({setup.Get()}), S_OK);
  const int32_t stationId = IdOf(station.Get()), setupId = IdOf(setup.Get());
  station.Reset();
  setup.Reset();
  auto indexCount = [&] {
    std::shared_ptr<gdb::Database> db = OpenDatabase();
    gdb::Statement s =
        db->Prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Survey_Relations_related'");
    return s.Step() ? s.Int64(0) : -1;
  };
  ASSERT_EQ(indexCount(), 1);
  // As a file written before the index was kept.
  OpenDatabase()->Execute("DROP INDEX Survey_Relations_related");
  ASSERT_EQ(indexCount(), 0);

  Reopen();
  EXPECT_EQ(indexCount(), 1);
  ComPtr<ISurveyQueryFilter> query;
  ComPtr<ISurveyJoinFilter> join;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyQueryFilter, &query), S_OK);
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyJoinFilter, &join), S_OK);
  query->Define(com::Bstr("SDB_OID=" + std::to_string(stationId)), -1);
  join->Define(query.Get(), kSetupKind, 1);
  ComPtr<IEnumSurveyObjectPair> pairs;
  ASSERT_EQ(ClassOfKind(kSurveyPointKind)->ObjectPairs(join.Get(), pairs.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<ISurveyObject> point, holder;
  ASSERT_EQ(pairs->Next(point.ReleaseAndGetAddressOf(), holder.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(IdOf(holder.Get()), setupId);
  EXPECT_NE(pairs->Next(point.ReleaseAndGetAddressOf(), holder.ReleaseAndGetAddressOf()), S_OK);
}

TEST_P(SurveyDatasetTest, an_object_related_to_an_unstored_one_is_refused) {
  ComPtr<ISurveyObject> point = Point("P1", Coordinate(500000.0, 5500000.0).Get());
  EXPECT_EQ(MergeAll({point.Get()}), E_FAIL);
  EXPECT_EQ(IdOf(point.Get()), 0);
}

TEST_P(SurveyDatasetFileTest, the_workspace_and_feature_classes_are_the_datasets) {
  ComPtr<IWorkspaceTesting> testing = workspace_.As<IWorkspaceTesting>();
  ASSERT_EQ(testing->SetType(gdb::kRemoteDatabaseWorkspace), S_OK);
  ComPtr<IDataWorkspace> workspace;
  ASSERT_EQ(dataset_->Workspace(workspace.ReleaseAndGetAddressOf()), S_OK);
  int32_t type = 0;
  workspace->Type(&type);
  EXPECT_EQ(type, gdb::kRemoteDatabaseWorkspace);
  VARIANT_BOOL versioned = VARIANT_TRUE;
  ComPtr<IVersionedObject> versions = dataset_.As<IVersionedObject>();
  ASSERT_EQ(versions->IsRegisteredAsVersioned(&versioned), S_OK);
  EXPECT_EQ(versioned, VARIANT_FALSE);
  versions->RegisterAsVersioned(VARIANT_TRUE);

  ComPtr<IFieldsEdit> fields;
  ASSERT_EQ(com::CreateObject(gdb::kClsidFields, &fields), S_OK);
  ComPtr<IFieldEdit> oid;
  ASSERT_EQ(com::CreateObject(gdb::kClsidField, &oid), S_OK);
  oid->SetName("OBJECTID");
  oid->SetType(gdb::kFieldOID);
  fields->AddField(oid.As<IField>().Get());
  ComPtr<ITable> table;
  ASSERT_EQ(
      workspace_.As<IFeatureWorkspace>()->CreateTable("Codes", fields.As<IFields>().Get(), nullptr,
                                                      nullptr, "", table.ReleaseAndGetAddressOf()),
      S_OK);
  ComPtr<IFeatureClassConnectivity> connectivity = dataset_.As<IFeatureClassConnectivity>();
  VARIANT_BOOL registered = VARIANT_TRUE;
  ASSERT_EQ(connectivity->IsRegistered(table.Get(), &registered), S_OK);
  EXPECT_EQ(registered, VARIANT_FALSE);
  ASSERT_EQ(connectivity->Register(table.Get()), S_OK);
  table.Reset(), connectivity.Reset(), versions.Reset(), testing.Reset(), workspace.Reset();
  Reopen();
  ASSERT_EQ(workspace_.As<IFeatureWorkspace>()->OpenTable("Codes", table.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(dataset_.As<IFeatureClassConnectivity>()->IsRegistered(table.Get(), &registered), S_OK);
  EXPECT_EQ(registered, VARIANT_TRUE);
  ASSERT_EQ(dataset_.As<IVersionedObject>()->IsRegisteredAsVersioned(&versioned), S_OK);
  EXPECT_EQ(versioned, VARIANT_TRUE);
}

TEST_P(SurveyDatasetTest, the_insert_cache_stores_a_changed_shape) {
  ComPtr<ISurveyObject> point = Point("P1", nullptr);
  ASSERT_EQ(MergeAll({point.Get()}), S_OK);
  const int32_t id = IdOf(point.Get());
  ComPtr<IPoint> shape;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
  shape->PutCoords(512345.5, 5412345.25);
  ASSERT_EQ(point.As<ISurveyGraphicsObject>()->SetShape(shape.As<IGeometry>().Get()), S_OK);
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->Store(point.Get()), S_OK);
  point.Reset(), cache.Reset(), shape.Reset();
  Reopen();
  ComPtr<IGeometry> stored;
  ASSERT_EQ(Reload(kSurveyPointKind, id)
                .As<ISurveyGraphicsObject>()
                ->Shape(stored.ReleaseAndGetAddressOf()),
            S_OK);
  double x = 0, y = 0;
  stored.As<IPoint>()->QueryCoords(&x, &y);
  EXPECT_EQ(x, 512345.5);
  EXPECT_EQ(y, 5412345.25);
}

// Several objects in one write, as a Store each would: those before a refused one stay stored.
TEST_P(SurveyDatasetTest, the_insert_cache_stores_many_objects_up_to_the_first_refused) {
  struct Case {
    const char* name;
    int failingStore;    // the nth object's store fails by injection, 0 for none
    bool foreignSecond;  // the second object is no survey object
    HRESULT result;
    size_t stored;
  };
  const Case cases[] = {
      {"all stored", 0, false, S_OK, 3},
      {"second refused", 2, false, E_FAIL, 1},
      {"second no survey object", 0, true, E_INVALIDARG, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<ISurveyObject> points[] = {Point("P1", nullptr), Point("P2", nullptr),
                                      Point("P3", nullptr)};
    ASSERT_EQ(MergeAll({points[0].Get(), points[1].Get(), points[2].Get()}), S_OK);
    ComPtr<IPoint> shape;
    ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
    ASSERT_EQ(shape->PutCoords(512345.5, 5412345.25), S_OK);
    IUnknown* objects[3] = {};
    int32_t ids[3] = {};
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(points[i].As<ISurveyGraphicsObject>()->SetShape(shape.As<IGeometry>().Get()), S_OK);
      objects[i] = points[i].Get();
      ids[i] = IdOf(points[i].Get());
    }
    if (c.foreignSecond) objects[1] = shape.Get();
    if (c.failingStore) com::testing::FailCall("InsertCache.Store", E_FAIL, c.failingStore);
    ComPtr<IInsertCache> cache;
    ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(cache->StoreAll(3, objects), c.result);
    com::testing::ClearFailures();
    for (auto& point : points) point.Reset();
    cache.Reset(), shape.Reset();
    Reopen();
    size_t stored = 0;
    for (int32_t id : ids) {
      ComPtr<IGeometry> reloaded;
      ASSERT_EQ(Reload(kSurveyPointKind, id)
                    .As<ISurveyGraphicsObject>()
                    ->Shape(reloaded.ReleaseAndGetAddressOf()),
                S_OK);
      stored += reloaded != nullptr;
    }
    EXPECT_EQ(stored, c.stored);
  }
}

// More objects than one statement or one pass of the store takes, one of them given twice: each
// is stored once, under its own id, with its own shape, values and relations.
TEST_P(SurveyDatasetTest, one_write_of_many_new_objects_stores_each_once) {
  constexpr int kPoints = 300;
  std::vector<ComPtr<ISurveyObject>> coordinates, points;
  std::vector<IUnknown*> objects;
  ComPtr<IPoint> shape;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
  for (int i = 0; i < kPoints; ++i) {
    coordinates.push_back(Coordinate(500000.0 + i, 5300000.0 + i));
    points.push_back(Point(("P" + std::to_string(i)).c_str(), coordinates.back().Get()));
    ASSERT_EQ(shape->PutCoords(510000.0 + i, 5310000.5), S_OK);
    ASSERT_EQ(points.back().As<ISurveyGraphicsObject>()->SetShape(shape.As<IGeometry>().Get()),
              S_OK);
  }
  for (const auto& c : coordinates) objects.push_back(c.Get());
  objects.push_back(coordinates.front().Get());
  for (const auto& p : points) objects.push_back(p.Get());
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->StoreAll(static_cast<int32_t>(objects.size()), objects.data()), S_OK);
  std::vector<int32_t> pointIds, coordinateIds;
  for (int i = 0; i < kPoints; ++i) {
    pointIds.push_back(IdOf(points[i].Get()));
    coordinateIds.push_back(IdOf(coordinates[i].Get()));
  }
  objects.clear(), coordinates.clear(), points.clear(), cache.Reset(), shape.Reset();
  Reopen();

  gdb::Statement count = OpenDatabase()->Prepare(
      "SELECT (SELECT COUNT(*) FROM \"Survey_Points\") + (SELECT COUNT(*) FROM "
      "\"Survey_Coordinates\")");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Int64(0), 2 * kPoints);
  for (int i = 0; i < kPoints; i += 37) {
    SCOPED_TRACE(i);
    ComPtr<ISurveyObject> point = Reload(kSurveyPointKind, pointIds[i]);
    com::Bstr name;
    point.As<ITLSurveyPoint>()->Name(&name);
    EXPECT_EQ(name.str(), "P" + std::to_string(i));
    ExpectRelated(point.Get(), 0, coordinateIds[i], 3);
    ComPtr<IGeometry> stored;
    ASSERT_EQ(point.As<ISurveyGraphicsObject>()->Shape(stored.ReleaseAndGetAddressOf()), S_OK);
    double x = 0, y = 0;
    ASSERT_EQ(stored.As<IPoint>()->QueryCoords(&x, &y), S_OK);
    EXPECT_EQ(x, 510000.0 + i);
    EXPECT_EQ(y, 5310000.5);
    Variant easting;
    Reload(kCoordinateKind, coordinateIds[i]).As<ITLSurveyCoordinate>()->Easting(&easting);
    EXPECT_EQ(easting, Variant(500000.0 + i));
  }
}

// More points than the dataset reads ahead at once, one coordinate held before: the class gives
// every point in order, each with its own coordinate, the held one as the object held.
TEST_P(SurveyDatasetTest, a_class_gives_every_object_of_a_large_survey_with_its_parts) {
  constexpr int kPoints = 5000, kHeld = 4500;
  std::vector<ComPtr<ISurveyObject>> coordinates, points;
  std::vector<IUnknown*> objects;
  for (int i = 0; i < kPoints; ++i) {
    coordinates.push_back(Coordinate(500000.0 + i, 5300000.0));
    points.push_back(Point(("P" + std::to_string(i)).c_str(), coordinates.back().Get()));
  }
  for (const auto& c : coordinates) objects.push_back(c.Get());
  for (const auto& p : points) objects.push_back(p.Get());
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->StoreAll(static_cast<int32_t>(objects.size()), objects.data()), S_OK);
  std::vector<int32_t> coordinateIds;
  for (const auto& c : coordinates) coordinateIds.push_back(IdOf(c.Get()));
  objects.clear(), coordinates.clear(), points.clear(), cache.Reset();
  Reopen();

  ComPtr<ISurveyObject> held = Reload(kCoordinateKind, coordinateIds[kHeld]);
  ComPtr<IEnumSurveyObject> all;
  ASSERT_EQ(ClassOfKind(kSurveyPointKind)->Objects(nullptr, all.ReleaseAndGetAddressOf()), S_OK);
  int i = 0;
  for (ComPtr<ISurveyObject> point; all->Next(point.ReleaseAndGetAddressOf()) == S_OK; ++i) {
    ASSERT_LT(i, kPoints);
    com::Bstr name;
    point.As<ITLSurveyPoint>()->Name(&name);
    ASSERT_EQ(name.str(), "P" + std::to_string(i));
    ComPtr<ISurveyObject> part;
    int32_t role = 0;
    ASSERT_EQ(point.As<ISurveyRelationsEdit>()->Related(0, part.ReleaseAndGetAddressOf(), &role),
              S_OK);
    ASSERT_EQ(IdOf(part.Get()), coordinateIds[i]) << "P" << i;
    Variant easting;
    part.As<ITLSurveyCoordinate>()->Easting(&easting);
    ASSERT_EQ(easting, Variant(500000.0 + i)) << "P" << i;
    if (i == kHeld) {
      EXPECT_TRUE(com::IsSameObject(part.Get(), held.Get()));
    }
  }
  EXPECT_EQ(i, kPoints);
}

TEST_P(SurveyDatasetTest, a_rewritten_object_reads_back_as_it_was_last_stored) {
  ComPtr<ISurveyObject> p1 = Point("P1", nullptr);
  ComPtr<ISurveyObject> p2 = Point("P2", nullptr);
  ComPtr<IPoint> shape;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
  shape->PutCoords(512345.5, 5412345.25);
  ASSERT_EQ(p1.As<ISurveyGraphicsObject>()->SetShape(shape.As<IGeometry>().Get()), S_OK);
  ComPtr<ISurveyObject> m = NewObject(kMeasurementKind);
  m.As<IPolarMeasurement>()->SetHzAngle(Variant(1.25));
  m.As<IQMXMeasOffset>()->SetOffsetUp(Variant(0.1));
  m.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  ComPtr<ISurveyObject> m2 = NewObject(kMeasurementKind);
  m2.As<IPolarMeasurement>()->SetHzAngle(Variant(3.0));
  ASSERT_EQ(MergeAll({p1.Get(), p2.Get(), m.Get(), m2.Get()}), S_OK);

  // A value taken away, a relation put before the one stored, the shape taken away.
  m.As<IQMXMeasOffset>()->SetOffsetUp(Variant());
  m.As<IPolarMeasurement>()->SetHzAngle(Variant(2.5));
  m.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, 0);
  ASSERT_EQ(p1.As<ISurveyGraphicsObject>()->SetShape(nullptr), S_OK);
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->Store(m.Get()), S_OK);
  ASSERT_EQ(cache->Store(p1.Get()), S_OK);
  // Only a relation, or only a value, changed.
  m2.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  ASSERT_EQ(cache->Store(m2.Get()), S_OK);
  ASSERT_EQ(p2.As<ITLSurveyPoint>()->SetName("P2b"), S_OK);
  ASSERT_EQ(cache->Store(p2.Get()), S_OK);
  const int32_t p1Id = IdOf(p1.Get()), p2Id = IdOf(p2.Get()), mId = IdOf(m.Get());
  const int32_t m2Id = IdOf(m2.Get());
  p1.Reset(), p2.Reset(), m.Reset(), m2.Reset(), cache.Reset(), shape.Reset();
  Reopen();

  ComPtr<ISurveyObject> measurement = Reload(kMeasurementKind, mId);
  Variant value(7.0);
  measurement.As<IQMXMeasOffset>()->OffsetUp(&value);
  EXPECT_TRUE(value.IsEmpty());
  measurement.As<IPolarMeasurement>()->HzAngle(&value);
  EXPECT_EQ(value, Variant(2.5));
  int32_t count = 0;
  measurement.As<ISurveyRelationsEdit>()->RelatedCount(&count);
  EXPECT_EQ(count, 2);
  ExpectRelated(measurement.Get(), 0, p1Id, 1);
  ExpectRelated(measurement.Get(), 1, p2Id, 2);
  ComPtr<IGeometry> stored;
  ASSERT_EQ(Reload(kSurveyPointKind, p1Id)
                .As<ISurveyGraphicsObject>()
                ->Shape(stored.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_FALSE(stored);
  ComPtr<ISurveyObject> second = Reload(kMeasurementKind, m2Id);
  second.As<IPolarMeasurement>()->HzAngle(&value);
  EXPECT_EQ(value, Variant(3.0));
  ExpectRelated(second.Get(), 0, p2Id, 2);
  com::Bstr name;
  Reload(kSurveyPointKind, p2Id).As<ITLSurveyPoint>()->Name(&name);
  EXPECT_EQ(name, "P2b");
}

TEST_P(SurveyDatasetTest, scripted_failures_reach_the_caller_with_their_code) {
  const HRESULT code = static_cast<HRESULT>(0x80041234u);
  ComPtr<ISurveyObject> point = Point("P1", nullptr);

  com::testing::FailCall("SurveyDataMerger.Merge", code);
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  ComPtr<surveycore::MessageLog> log;
  ASSERT_EQ(com::MakeObject(&log), S_OK);
  merger->SetMessageLog(static_cast<IMessageLog*>(log.Get()));
  int32_t handle = 0;
  ASSERT_EQ(merger->Add(point.Get(), &handle), S_OK);
  EXPECT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), code);
  int32_t count = 0;
  com::Bstr text;
  ASSERT_EQ(merger->Errors(&count, &text), S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_NE(text.str().find("0x80041234"), std::string::npos);
  ASSERT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(log->Entries()[0].level, 3);
  EXPECT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);  // once only
  ASSERT_EQ(merger->Errors(&count, &text), S_OK);
  EXPECT_EQ(count, 0);

  struct Case {
    const char* operation;
    std::function<HRESULT()> call;
  };
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  const Case cases[] = {
      {"InsertCache.Store", [&] { return cache->Store(point.Get()); }},
      {"Survey.CheckPosition",
       [&] {
         return survey_.As<ISurveyFacet>()->CheckPosition(Variant(500000.0), Variant(5500000.0),
                                                          Variant(true));
       }},
      {"Survey.Complete", [&] { return survey_.As<ISurveyFacet>()->Complete(0); }},
      {"SurveyDataMerger.Add", [&] { return merger->Add(point.Get(), &handle); }},
      {"SurveyDataset.InsertCache",
       [&] {
         ComPtr<IInsertCache> another;
         return dataset_->InsertCache(-1, another.ReleaseAndGetAddressOf());
       }},
      {"Survey.SpatialReference",
       [&] {
         ComPtr<ISpatialReference> reference;
         return survey_.As<IGeoDataset>()->SpatialReference(reference.ReleaseAndGetAddressOf());
       }},
      {"SurveyDataset.Workspace",
       [&] {
         ComPtr<IDataWorkspace> workspace;
         return dataset_->Workspace(workspace.ReleaseAndGetAddressOf());
       }},
      {"SurveyPoint.SetShape",
       [&] { return point.As<ISurveyGraphicsObject>()->SetShape(nullptr); }},
      {"SurveyObject.AddRelated",
       [&] {
         return point.As<ISurveyRelationsEdit>()->AddRelated(NewObject(kCoordinateKind).Get(), 3,
                                                             -1);
       }},
      {"SurveyClass.CreateObject",
       [&] {
         ComPtr<ISurveyObject> made;
         return ClassOfKind(kSurveyPointKind)
             .As<ISurveyPointClass>()
             ->CreateObject(survey_.Get(), made.ReleaseAndGetAddressOf());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    com::testing::FailCall(c.operation, code, 2);
    EXPECT_EQ(c.call(), S_OK);
    EXPECT_EQ(c.call(), code);
    EXPECT_EQ(c.call(), S_OK);
  }
}

// The stored values of an object of a kind, by the name of their column or side row, as text.
std::map<std::string, std::string> StoredValues(gdb::Database& db, const char* table, int32_t oid) {
  gdb::Statement row =
      db.Prepare("SELECT * FROM " + gdb::Database::QuoteIdentifier(table) + " WHERE fid = ?");
  row.Bind(1, Variant(oid));
  std::map<std::string, std::string> values;
  if (row.Step())
    for (int c = 0; c < row.ColumnCount(); ++c) {
      const std::string name = row.ColumnName(c);
      const bool drawn = name == "fid" || name == "geom" || name == "survey" ||
                         name == "elevation" || name == "station" || name == "target";
      if (!drawn && !row.IsNull(c)) values[name] = row.Text(c);
    }
  gdb::Statement side =
      db.Prepare("SELECT name, vt || ':' || value FROM \"Survey_Values\" WHERE oid = ?");
  side.Bind(1, Variant(oid));
  while (side.Step()) values[side.Text(0)] = side.Text(1);
  return values;
}

// More rewritten objects than one read back takes, in one write, the first of them given again:
// each keeps, or takes in place of, what it held, whatever the others do.
TEST_P(SurveyDatasetTest, one_write_of_many_stored_objects_rewrites_each_as_it_is_now) {
  constexpr int kPoints = 150;
  ComPtr<ISurveyObject> spare = Coordinate(500000.0, 5300000.0);
  std::vector<ComPtr<ISurveyObject>> points;
  for (int i = 0; i < kPoints; ++i)
    points.push_back(Point(("P" + std::to_string(i)).c_str(), nullptr));
  ASSERT_EQ(MergeAll({spare.Get()}), S_OK);
  std::vector<IUnknown*> objects;
  for (const auto& p : points) objects.push_back(p.Get());
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->StoreAll(kPoints, objects.data()), S_OK);

  // By the point's number modulo 4: moved only, renamed, given a relation, or both.
  ComPtr<IPoint> shape;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
  for (int i = 0; i < kPoints; ++i) {
    ASSERT_EQ(shape->PutCoords(510000.0 + i, 5310000.0), S_OK);
    ASSERT_EQ(points[i].As<ISurveyGraphicsObject>()->SetShape(shape.As<IGeometry>().Get()), S_OK);
    if (i % 4 == 1 || i % 4 == 3) {
      ASSERT_EQ(points[i].As<ITLSurveyPoint>()->SetName(("Q" + std::to_string(i)).c_str()), S_OK);
    }
    if (i % 4 >= 2) {
      ASSERT_EQ(points[i].As<ISurveyRelationsEdit>()->AddRelated(spare.Get(), 3, -1), S_OK);
    }
  }
  objects.push_back(points.front().Get());
  ASSERT_EQ(cache->StoreAll(static_cast<int32_t>(objects.size()), objects.data()), S_OK);
  std::vector<int32_t> ids;
  for (const auto& p : points) ids.push_back(IdOf(p.Get()));
  const int32_t spareId = IdOf(spare.Get());
  objects.clear(), points.clear(), cache.Reset(), shape.Reset(), spare.Reset();
  Reopen();

  for (int i = 0; i < kPoints; ++i) {
    SCOPED_TRACE(i);
    ComPtr<ISurveyObject> point = Reload(kSurveyPointKind, ids[i]);
    com::Bstr name;
    point.As<ITLSurveyPoint>()->Name(&name);
    EXPECT_EQ(name.str(), (i % 4 == 1 || i % 4 == 3 ? "Q" : "P") + std::to_string(i));
    int32_t count = -1;
    point.As<ISurveyRelationsEdit>()->RelatedCount(&count);
    EXPECT_EQ(count, i % 4 >= 2 ? 1 : 0);
    if (i % 4 >= 2) ExpectRelated(point.Get(), 0, spareId, 3);
    ComPtr<IGeometry> stored;
    ASSERT_EQ(point.As<ISurveyGraphicsObject>()->Shape(stored.ReleaseAndGetAddressOf()), S_OK);
    double x = 0, y = 0;
    ASSERT_EQ(stored.As<IPoint>()->QueryCoords(&x, &y), S_OK);
    EXPECT_EQ(x, 510000.0 + i);
    // Its name, and where it has a coordinate part the easting and northing it shows.
    EXPECT_EQ(StoredValues(*OpenDatabase(), "Survey_Points", ids[i]).size(), i % 4 >= 2 ? 3u : 1u);
  }
}

TEST_P(SurveyDatasetTest, a_measurement_holds_and_stores_only_the_device_setups_it_is_given) {
  ComPtr<ISurveyObject> m = NewObject(kMeasurementKind);
  ComPtr<IDeviceReferences> devices = m.As<IDeviceReferences>();
  auto expectSetups = [&](IDeviceReferences* references, int32_t given) {
    for (int32_t kind = 0; kind < 6; ++kind) {
      int32_t id = 0;
      ASSERT_EQ(references->DeviceSetupID(kind, &id), S_OK);
      EXPECT_EQ(id, kind == 2 ? given : -1) << kind;
    }
  };
  expectSetups(devices.Get(), -1);
  ASSERT_EQ(devices->SetDeviceSetupID(2, 7), S_OK);
  m.As<IPolarMeasurement>()->SetHzAngle(Variant(1.25));
  ASSERT_EQ(MergeAll({m.Get()}), S_OK);
  const int32_t id = IdOf(m.Get());
  m.Reset(), devices.Reset();
  Reopen();

  const std::map<std::string, std::string> stored =
      StoredValues(*OpenDatabase(), "Survey_Measurements", id);
  EXPECT_EQ(stored.at("device_setup2"), "7");
  for (const auto& [name, value] : stored) {
    if (name != "device_setup2") {
      EXPECT_EQ(name.find("setup"), std::string::npos) << name;
    }
  }
  expectSetups(Reload(kMeasurementKind, id).As<IDeviceReferences>().Get(), 7);
}

// A file may hold own values this build gives no operation for, and device setups stored as -1:
// an object read from it and written again keeps them all.
// A point keeps its name under a name the objects know, its code and description under names of
// their own, each beside its value: puts and removals in any order leave the others as they were.
TEST_P(SurveyDatasetTest, own_values_under_names_of_their_own_survive_puts_and_removals) {
  ComPtr<ISurveyObject> p = NewObject(kSurveyPointKind);
  ComPtr<ITLSurveyPoint> named = p.As<ITLSurveyPoint>();
  ComPtr<ISurveyPointDescription> described = p.As<ISurveyPointDescription>();
  enum Field { kName, kCode, kDescription };
  struct Step {
    Field field;
    const char* value;  // null takes the value away
    const char* name;   // what the three read then
    const char* code;
    const char* description;
  };
  const Step steps[] = {
      {kCode, "A", "", "A", ""},      {kDescription, "D", "", "A", "D"},
      {kName, "N", "N", "A", "D"},    {kCode, nullptr, "N", "", "D"},
      {kCode, "B", "N", "B", "D"},    {kDescription, "E", "N", "B", "E"},
      {kCode, nullptr, "N", "", "E"}, {kDescription, nullptr, "N", "", ""},
      {kCode, "C", "N", "C", ""},     {kName, nullptr, "", "C", ""},
  };
  for (const Step& step : steps) {
    const com::Bstr value = step.value ? com::Bstr(step.value) : com::Bstr();
    SCOPED_TRACE(std::to_string(step.field) + (step.value ? step.value : "(none)"));
    const HRESULT put = step.field == kName   ? named->SetName(value)
                        : step.field == kCode ? described->SetCode(value)
                                              : described->SetDescription(value);
    ASSERT_EQ(put, S_OK);
    com::Bstr name, code, description;
    named->Name(&name);
    described->Code(&code);
    described->Description(&description);
    EXPECT_EQ(name.str(), step.name);
    EXPECT_EQ(code.str(), step.code);
    EXPECT_EQ(description.str(), step.description);
  }
}

TEST_P(SurveyDatasetTest, own_values_a_file_holds_are_kept_when_the_object_is_written_again) {
  ComPtr<ISurveyObject> m = NewObject(kMeasurementKind);
  m.As<IPolarMeasurement>()->SetHzAngle(Variant(1.25));
  m.As<IQMXObjectInfo>()->SetRemarks("first");
  ASSERT_EQ(MergeAll({m.Get()}), S_OK);
  const int32_t id = IdOf(m.Get());
  m.Reset();
  std::shared_ptr<gdb::Database> db = OpenDatabase();
  db->Run("INSERT INTO \"Survey_Values\"(oid, name, vt, value) VALUES(?, 'Own.Colour', 8, 'red')",
          {Variant(id)});
  db->Run("UPDATE \"Survey_Measurements\" SET device_setup0 = -1, device_setup4 = 9 WHERE fid = ?",
          {Variant(id)});
  db.reset();
  Reopen();

  ComPtr<ISurveyObject> read = Reload(kMeasurementKind, id);
  int32_t setup = 0;
  read.As<IDeviceReferences>()->DeviceSetupID(0, &setup);
  EXPECT_EQ(setup, -1);
  read.As<IDeviceReferences>()->DeviceSetupID(4, &setup);
  EXPECT_EQ(setup, 9);
  read.As<IPolarMeasurement>()->SetHzAngle(Variant(2.5));
  read.As<IQMXObjectInfo>()->SetRemarks("second");
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->Store(read.Get()), S_OK);
  read.Reset(), cache.Reset();
  Reopen();

  const std::map<std::string, std::string> stored =
      StoredValues(*OpenDatabase(), "Survey_Measurements", id);
  EXPECT_EQ(stored.at("Own.Colour"), "8:red");
  EXPECT_EQ(stored.at("device_setup0"), "-1");
  EXPECT_EQ(stored.at("device_setup4"), "9");
  EXPECT_EQ(stored.at("remarks"), "second");
  Variant angle;
  Reload(kMeasurementKind, id).As<IPolarMeasurement>()->HzAngle(&angle);
  EXPECT_EQ(angle, Variant(2.5));
}

// A value of another type than its column's keeps it in a side row; the columns and side rows are
// written again and read back.
TEST_P(SurveyDatasetTest, values_are_written_again_and_read_back_in_columns_and_side_rows) {
  ComPtr<ISurveyObject> c = Coordinate(500100.5, 5300200.25);
  ComPtr<ISurveyObject> p = Point("P1", c.Get());
  ASSERT_EQ(MergeAll({c.Get(), p.Get()}), S_OK);
  ASSERT_EQ(p.As<ITLSurveyPoint>()->SetName("P1b"), S_OK);
  c.As<ITLSurveyCoordinate>()->SetHeight(Variant(12.5));
  // A date to the microsecond: more than the GeoPackage's text holds.
  const double date = 45000.5 + 1e-9;
  c.As<ITLSurveyCoordinate>()->SetDate(Variant::Date(date));
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->Store(c.Get()), S_OK);
  ASSERT_EQ(cache->Store(p.Get()), S_OK);
  const int32_t pId = IdOf(p.Get()), cId = IdOf(c.Get());
  c.Reset(), p.Reset(), cache.Reset();
  Reopen();

  com::Bstr name;
  Reload(kSurveyPointKind, pId).As<ITLSurveyPoint>()->Name(&name);
  EXPECT_EQ(name, "P1b");
  Variant height, stored;
  ComPtr<ISurveyObject> coordinate = Reload(kCoordinateKind, cId);
  coordinate.As<ITLSurveyCoordinate>()->Height(&height);
  EXPECT_EQ(height, Variant(12.5));
  coordinate.As<ITLSurveyCoordinate>()->Date(&stored);
  EXPECT_EQ(stored.vt, VT_DATE);
  EXPECT_EQ(stored.dblVal, date);
  std::shared_ptr<gdb::Database> db = OpenDatabase();
  gdb::Statement layer = db->Prepare("SELECT name FROM \"Survey_Points\" WHERE fid = ?");
  layer.Bind(1, Variant(pId));
  ASSERT_TRUE(layer.Step());
  EXPECT_EQ(layer.Text(0), "P1b");
  EXPECT_EQ(StoredValues(*OpenDatabase(), "Survey_Coordinates", cId),
            (std::map<std::string, std::string>{{"Date", "7:45000.500000001"},
                                                {"easting", "500100.5"},
                                                {"height", "12.5"},
                                                {"northing", "5300200.25"}}));
  gdb::Statement related = db->Prepare("SELECT related FROM \"Survey_Relations\" WHERE oid = ?");
  related.Bind(1, Variant(pId));
  ASSERT_TRUE(related.Step());
  EXPECT_EQ(related.Int64(0), cId);
  EXPECT_FALSE(related.Step());
}

// Objects of one write whose values differ in names, order and fit: each value lands in its
// own column, or in a side row where it does not fit, whatever the object before gave.
TEST_P(SurveyDatasetFileTest, one_write_puts_each_objects_values_in_their_columns) {
  struct Case {
    std::optional<double> height;
    std::optional<double> date;  // one that does not fit the column keeps a side row
    std::optional<double> m0;
    std::map<std::string, std::string> stored;
  };
  const double exact = 45000.5, finer = 45000.5 + 1e-9;
  const Case cases[] = {
      {12.5, exact, std::nullopt, {{"date", "2023-03-15T12:00:00.000Z"}, {"height", "12.5"}}},
      {std::nullopt, finer, 0.01, {{"Date", "7:45000.500000001"}, {"m0", "0.01"}}},
      {7.25, std::nullopt, 0.02, {{"height", "7.25"}, {"m0", "0.02"}}},
      {std::nullopt, exact, std::nullopt, {{"date", "2023-03-15T12:00:00.000Z"}}},
      {1.0, finer, std::nullopt, {{"Date", "7:45000.500000001"}, {"height", "1.0"}}},
  };
  std::vector<ComPtr<ISurveyObject>> objects;
  for (const Case& c : cases) {
    objects.push_back(Coordinate(500000.0, 5300000.0));
    ComPtr<ITLSurveyCoordinate> values = objects.back().As<ITLSurveyCoordinate>();
    if (c.height) values->SetHeight(Variant(*c.height));
    if (c.date) values->SetDate(Variant::Date(*c.date));
    if (c.m0) values->SetM0(Variant(*c.m0));
  }
  std::vector<IUnknown*> all;
  for (const auto& object : objects) all.push_back(object.Get());
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->StoreAll(static_cast<int32_t>(all.size()), all.data()), S_OK);
  for (size_t i = 0; i < objects.size(); ++i) {
    std::map<std::string, std::string> expected = cases[i].stored;
    expected.insert({{"easting", "500000.0"}, {"northing", "5300000.0"}});
    EXPECT_EQ(StoredValues(*OpenDatabase(), "Survey_Coordinates", IdOf(objects[i].Get())), expected)
        << i;
  }
}

// More rows of a kind than one statement writes, each filling a few columns of its own, the
// only row with a date last and alone in its statement: each keeps its values, none another's.
TEST_P(SurveyDatasetFileTest, a_write_of_many_rows_keeps_each_rows_own_columns) {
  constexpr int kCoordinates = 203;  // 128 + 64 + 8 + 2 + 1
  std::vector<ComPtr<ISurveyObject>> objects;
  std::vector<std::map<std::string, std::string>> expected;
  for (int i = 0; i < kCoordinates; ++i) {
    objects.push_back(Coordinate(500000.0 + i, 5300000.0));
    ComPtr<ITLSurveyCoordinate> values = objects.back().As<ITLSurveyCoordinate>();
    std::map<std::string, std::string>& stored = expected.emplace_back();
    stored = {{"easting", std::to_string(500000 + i) + ".0"}, {"northing", "5300000.0"}};
    if (i % 3 == 0) {
      values->SetHeight(Variant(i + 0.5));
      stored["height"] = std::to_string(i) + ".5";
    }
    if (i % 64 == 63) {
      values->SetM0(Variant(0.25));
      stored["m0"] = "0.25";
    }
    if (i == kCoordinates - 1) {
      values->SetDate(Variant::Date(45000.5));
      stored["date"] = "2023-03-15T12:00:00.000Z";
    }
  }
  std::vector<IUnknown*> all;
  for (const auto& object : objects) all.push_back(object.Get());
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->StoreAll(static_cast<int32_t>(all.size()), all.data()), S_OK);
  for (size_t i = 0; i < objects.size(); ++i)
    EXPECT_EQ(StoredValues(*OpenDatabase(), "Survey_Coordinates", IdOf(objects[i].Get())),
              expected[i])
        << i;
}

// Measurements holding two relations each, or some a third: every relation stored at its place,
// over more rows than one statement takes.
TEST_P(SurveyDatasetTest, a_write_of_many_objects_stores_each_relation_at_its_place) {
  constexpr int kMeasurements = 203;  // 128 + 64 + 8 + 2 + 1
  for (bool someHoldThree : {false, true}) {
    SCOPED_TRACE(someHoldThree);
    std::vector<ComPtr<ISurveyObject>> points, measurements;
    for (const char* name : {"A", "B", "C"}) points.push_back(Point(name, nullptr));
    std::vector<std::vector<std::pair<ISurveyObject*, int32_t>>> related;
    for (int i = 0; i < kMeasurements; ++i) {
      ISurveyObject* from = points[i % 3].Get();
      ISurveyObject* to = points[(i + 1) % 3].Get();
      measurements.push_back(Measurement(i, from, to));
      related.push_back({{from, 1}, {to, 2}});
      if (someHoldThree && i % 50 == 7) {
        ASSERT_EQ(measurements.back().As<ISurveyRelationsEdit>()->AddRelated(from, 2, -1), S_OK);
        related.back().emplace_back(from, 2);
      }
    }
    std::vector<IUnknown*> all;
    for (const auto& object : points) all.push_back(object.Get());
    for (const auto& object : measurements) all.push_back(object.Get());
    ComPtr<IInsertCache> cache;
    ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(cache->StoreAll(static_cast<int32_t>(all.size()), all.data()), S_OK);
    gdb::Statement stored = OpenDatabase()->Prepare(
        "SELECT position, related, role FROM \"Survey_Relations\" WHERE "
        "oid = ? ORDER BY position");
    for (int i = 0; i < kMeasurements; ++i) {
      stored.BindInt64(1, IdOf(measurements[i].Get()));
      for (size_t position = 0; position < related[i].size(); ++position) {
        ASSERT_TRUE(stored.Step()) << i;
        EXPECT_EQ(stored.Int64(0), static_cast<int64_t>(position)) << i;
        EXPECT_EQ(stored.Int64(1), IdOf(related[i][position].first)) << i;
        EXPECT_EQ(stored.Int64(2), related[i][position].second) << i;
      }
      EXPECT_FALSE(stored.Step()) << i;
      stored.Reset();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, SurveyDatasetTest,
                         ::testing::Values(gdb::testing::Engine::File,
                                           gdb::testing::Engine::Server),
                         gdb::testing::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, SurveyDatasetFileTest,
                         ::testing::Values(gdb::testing::Engine::File), gdb::testing::EngineName);

}  // namespace
}  // namespace surveycore_test
