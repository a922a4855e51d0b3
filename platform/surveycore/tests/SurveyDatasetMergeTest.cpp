// The survey dataset's merges: what a merger stores, keeps waiting, relates and refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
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
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/MessageLog.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/TLSurveyObjects.h"
#include "win/testing/FileSizeLimit.h"

namespace surveycore_test {
namespace {

using com::ComPtr;
using com::Variant;
using surveycore::kCoordinateKind;
using surveycore::kMeasurementKind;
using surveycore::kSetupKind;
using surveycore::kSurveyPointKind;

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

// A new point holds its coordinate values set aside from the start, making no coordinate: its
// date and a position put through the point keep it so, it makes one when asked for its values,
// and is stored with them. Once the next is added, one the merger alone holds waits as its values.
TEST_P(SurveyDatasetTest, points_waiting_alone_set_their_coordinate_aside_and_keep_its_values) {
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  std::vector<int32_t> handles;
  auto add = [&](ISurveyObject* object) {
    handles.emplace_back();
    ASSERT_EQ(merger->Add(object, &handles.back()), S_OK);
  };
  auto point = [&](int i) {
    ComPtr<ISurveyObject> p = Point((Numbered("P", i)).c_str(), nullptr);
    EXPECT_EQ(p.As<ITLSurveyPoint>()->SetDate(Variant::Date(45000.0 + i)), S_OK);
    EXPECT_EQ(p.As<ISurveyCoordinate>()->SetHeight(Variant(10.0 + i)), S_OK);
    return p;
  };
  const long before = com::detail::LiveObjectCount().load();
  {
    ComPtr<ISurveyObject> made = point(0);
    EXPECT_EQ(com::detail::LiveObjectCount().load(), before + 1);  // the point alone
    add(made.Get());
  }
  for (int i = 1; i < 6; ++i) add(point(i).Get());
  EXPECT_EQ(com::detail::LiveObjectCount().load(), before + 1);  // the last added
  ComPtr<IUnknown> asked;
  // A position put through the point's own interface is set aside: the height drops.
  ASSERT_EQ(merger->StoredObject(handles[3], asked.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<ITLSurveyPoint> placed = asked.As<ITLSurveyPoint>();
  ASSERT_EQ(placed->SetEasting(Variant(7.5)), S_OK);
  ASSERT_EQ(placed->SetNorthing(Variant(8.5)), S_OK);
  ASSERT_EQ(placed->SetHeight(Variant()), S_OK);
  EXPECT_EQ(com::detail::LiveObjectCount().load(), before + 2);
  placed.Reset();
  ASSERT_EQ(merger->StoredObject(handles[2], asked.ReleaseAndGetAddressOf()), S_OK);
  Variant value;
  ASSERT_EQ(asked.As<ISurveyCoordinate>()->Height(&value), S_OK);
  EXPECT_EQ(value, Variant(12.0));
  // The one asked for before waits again; this one makes its coordinate.
  EXPECT_EQ(com::detail::LiveObjectCount().load(), before + 3);
  asked.Reset();
  ASSERT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);

  std::vector<int32_t> ids;
  for (int32_t handle : handles) {
    ComPtr<IUnknown> stored;
    ASSERT_EQ(merger->StoredObject(handle, stored.ReleaseAndGetAddressOf()), S_OK);
    ids.push_back(IdOf(stored.As<ISurveyObject>().Get()));
  }
  // Asked for together, the stored points let go are read at once: the same points, and none
  // for a handle the merger never gave.
  std::vector<int32_t> asking = handles;
  asking.push_back(99);
  std::vector<IUnknown*> together(asking.size(), nullptr);
  EXPECT_EQ(merger.As<ISurveyDataMergerRelations>()->StoredObjects(
                static_cast<int32_t>(asking.size()), asking.data(), together.data()),
            E_INVALIDARG);
  EXPECT_EQ(together.back(), nullptr);
  for (size_t i = 0; i < handles.size(); ++i) {
    ComPtr<IUnknown> read;
    read.Attach(together[i]);
    ASSERT_TRUE(read);
    EXPECT_EQ(IdOf(read.As<ISurveyObject>().Get()), ids[i]);
  }
  merger.Reset();
  Reopen();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ComPtr<ISurveyObject> read = Reload(kSurveyPointKind, ids[i]);
    ASSERT_EQ(read.As<ITLSurveyPoint>()->Date(&value), S_OK);
    EXPECT_EQ(value, Variant::Date(45000.0 + i));
    ASSERT_EQ(read.As<ISurveyCoordinate>()->Height(&value), S_OK);
    EXPECT_EQ(value, i == 3 ? Variant() : Variant(10.0 + i));
    ASSERT_EQ(read.As<ISurveyCoordinate>()->Easting(&value), S_OK);
    EXPECT_EQ(value, i == 3 ? Variant(7.5) : Variant());
    ASSERT_EQ(read.As<ISurveyCoordinate>()->Northing(&value), S_OK);
    EXPECT_EQ(value, i == 3 ? Variant(8.5) : Variant());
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

// A cancel met while a large merge writes its rows stops the write after the block under way:
// nothing of it is stored and no error is said; the next merge writes every row.
TEST_P(SurveyDatasetTest, a_merge_cancelled_during_its_write_stops_within_a_block_storing_none) {
  ComPtr<ISurveyObject> p0 = Point("P0", nullptr), p1 = Point("P1", nullptr);
  ASSERT_EQ(MergeAll({p0.Get(), p1.Get()}), S_OK);
  constexpr int kMeasurements = 600;  // three blocks of rows
  std::vector<ComPtr<ISurveyObject>> measurements;
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  for (int i = 0; i < kMeasurements; ++i) {
    measurements.push_back(Measurement(i, p0.Get(), p1.Get()));
    int32_t handle = 0;
    ASSERT_EQ(merger->Add(measurements.back().Get(), &handle), S_OK);
  }
  ComPtr<surveycore::CancelTracker> tracker;
  ASSERT_EQ(com::MakeObject(&tracker), S_OK);
  // The merge asks once for each object, then the write once after each block: stop after two.
  tracker->StopAtCall(kMeasurements + 2);
  EXPECT_EQ(merger->Merge(VARIANT_TRUE, -1, tracker.Get()), E_ABORT);
  EXPECT_EQ(tracker->ContinueCalls(), kMeasurements + 2);
  int32_t errors = -1;
  com::Bstr text;
  ASSERT_EQ(merger->Errors(&errors, &text), S_OK);
  EXPECT_EQ(errors, 0) << text.str();
  EXPECT_EQ(IdOf(measurements.front().Get()), 0);
  const std::string stored = "SELECT count(*) FROM \"Survey_Measurements\"";
  EXPECT_EQ(Count(*OpenDatabase(), stored), 0);

  ASSERT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);
  EXPECT_EQ(Count(*OpenDatabase(), stored), kMeasurements);
}

// A merger lets its points go once stored; a measurement related to them through its handles
// holds them by their ids, waits as its row and is drawn with their names as it is written.
TEST_P(SurveyDatasetTest, measurements_related_to_stored_points_by_handle_are_drawn_with_them) {
  ComPtr<ISurveyDataMerger> points;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &points), S_OK);
  const long before = com::detail::LiveObjectCount().load();
  int32_t from = 0, to = 0;
  ASSERT_EQ(points->Add(Point("P1", nullptr).Get(), &from), S_OK);
  ASSERT_EQ(points->Add(Point("P2", nullptr).Get(), &to), S_OK);
  ASSERT_EQ(points->Merge(VARIANT_TRUE, -1, nullptr), S_OK);
  EXPECT_EQ(com::detail::LiveObjectCount().load(), before);
  ComPtr<ISurveyDataMergerRelations> relate = points.As<ISurveyDataMergerRelations>();
  ComPtr<ISurveyDataMerger> measurements;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &measurements), S_OK);
  std::vector<int32_t> ids;
  for (double hz : {1.0, 2.0}) {
    ComPtr<ISurveyObject> m = NewObject(kMeasurementKind);
    ASSERT_EQ(m.As<IPolarMeasurement>()->SetHzAngle(Variant(hz)), S_OK);
    ASSERT_EQ(relate->AddRelatedTo(m.Get(), hz == 1.0 ? from : to, 1), S_OK);
    ASSERT_EQ(relate->AddRelatedTo(m.Get(), hz == 1.0 ? to : from, 2), S_OK);
    int32_t handle = 0;
    ASSERT_EQ(measurements->Add(m.Get(), &handle), S_OK);
  }
  ASSERT_EQ(measurements->Merge(VARIANT_TRUE, -1, nullptr), S_OK);
  for (int32_t handle : {1, 2}) {
    ComPtr<IUnknown> stored;
    ASSERT_EQ(measurements->StoredObject(handle, stored.ReleaseAndGetAddressOf()), S_OK);
    ids.push_back(IdOf(stored.As<ISurveyObject>().Get()));
  }

  std::shared_ptr<gdb::Database> db = OpenDatabase();
  gdb::Statement drawn =
      db->Prepare("SELECT station, target FROM \"Survey_Measurements\" WHERE fid = ?");
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(i);
    drawn.BindInt64(1, ids[i]);
    ASSERT_TRUE(drawn.Step());
    EXPECT_EQ(drawn.Text(0), i == 0 ? "P1" : "P2");
    EXPECT_EQ(drawn.Text(1), i == 0 ? "P2" : "P1");
    drawn.Reset();
  }
}

// Relating to a handle's object through the merger gives the relation StoredObject and
// AddRelated give, whatever the handle holds; a stored point or measurement is related by its id
// alone.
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
    // A stored point or measurement is not made again: a failure to make it does not reach the
    // call.
    const bool byId = c.handle == 1 || c.handle == 2;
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

// A merger gives the heights its points show together, as each point's own height and then its
// coordinate part's give it: a point waiting as its values is not made again, a stored part's
// height is read from the file, and a part held by another keeps the height it holds.
TEST_P(SurveyDatasetTest, a_merger_gives_the_heights_its_points_show_together) {
  auto withHeight = [](ComPtr<ISurveyObject> object, double height) {
    EXPECT_EQ(object.As<ISurveyCoordinate>()->SetHeight(Variant(height)), S_OK);
    return object;
  };
  std::vector<ComPtr<ISurveyObject>> parts = {withHeight(Coordinate(500100.0, 5500200.0), 10.0),
                                              Coordinate(500300.0, 5500200.0),
                                              withHeight(Coordinate(500500.0, 5500200.0), 30.0)};
  ASSERT_EQ(MergeAll({parts[0].Get(), parts[1].Get(), parts[2].Get()}), S_OK);
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  const auto relations = merger.As<ISurveyDataMergerRelations>();
  std::vector<int32_t> handles(4);
  // Its part's height; its own before its part's; none; a part held here, changed since stored.
  ASSERT_EQ(merger->Add(Point("P1", parts[0].Get()).Get(), &handles[0]), S_OK);
  ASSERT_EQ(merger->Add(withHeight(Point("P2", parts[1].Get()), 22.0).Get(), &handles[1]), S_OK);
  ASSERT_EQ(merger->Add(Point("P3", nullptr).Get(), &handles[2]), S_OK);
  ASSERT_EQ(merger->Add(Point("P4", parts[2].Get()).Get(), &handles[3]), S_OK);
  const ComPtr<ISurveyObject> held = parts[2];
  parts.clear();
  ASSERT_EQ(held.As<ISurveyCoordinate>()->SetHeight(Variant(33.0)), S_OK);
  ASSERT_EQ(relations->PlacePoints(VARIANT_TRUE), S_OK);
  auto expectHeights = [&](const char* when) {
    SCOPED_TRACE(when);
    std::vector<double> heights(handles.size(), 0.0);
    ASSERT_EQ(relations->ShownHeights(static_cast<int32_t>(handles.size()), handles.data(),
                                      heights.data()),
              S_OK);
    EXPECT_EQ(heights[0], 10.0);
    EXPECT_EQ(heights[1], 22.0);
    EXPECT_TRUE(std::isnan(heights[2]));
    EXPECT_EQ(heights[3], 33.0);
  };
  expectHeights("placed");
  ASSERT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);
  expectHeights("stored");
  const int32_t unknown[] = {handles[1], 99};
  double untouched[] = {1.0, 1.0};
  EXPECT_EQ(relations->ShownHeights(2, unknown, untouched), E_INVALIDARG);
  EXPECT_EQ(untouched[0], 1.0);
}

// Stored points read together whose ids lie far apart (more than one list of them, the last one
// short) come back whole: each with its values and its coordinate part.
TEST_P(SurveyDatasetTest, stored_points_far_apart_are_read_together_whole) {
  constexpr int kApart = 10, kRead = 70;
  std::vector<ComPtr<ISurveyObject>> coordinates;
  std::vector<ISurveyObject*> given;
  for (int i = 0; i < kRead; ++i) {
    coordinates.push_back(Coordinate(500000.0 + i, 5500000.0));
    given.push_back(coordinates.back().Get());
  }
  ASSERT_EQ(MergeAll(given), S_OK);
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  std::vector<int32_t> handles;
  for (int i = 0; i < kRead * kApart; ++i) {
    const bool read = i % kApart == 0;
    ComPtr<ISurveyObject> point =
        Point((Numbered("P", i)).c_str(), read ? coordinates[i / kApart].Get() : nullptr);
    ASSERT_EQ(point.As<ISurveyPointDescription>()->SetCode(com::Bstr(Numbered("C", i))), S_OK);
    int32_t handle = 0;
    ASSERT_EQ(merger->Add(point.Get(), &handle), S_OK);
    if (read) handles.push_back(handle);
  }
  ASSERT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);
  std::vector<IUnknown*> read(handles.size(), nullptr);
  ASSERT_EQ(merger.As<ISurveyDataMergerRelations>()->StoredObjects(
                static_cast<int32_t>(handles.size()), handles.data(), read.data()),
            S_OK);
  for (size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(i);
    ComPtr<IUnknown> point;
    point.Attach(read[i]);
    ASSERT_TRUE(point);
    com::Bstr text;
    ASSERT_EQ(point.As<ITLSurveyPoint>()->Name(&text), S_OK);
    EXPECT_EQ(text.str(), Numbered("P", i * kApart));
    ASSERT_EQ(point.As<ISurveyPointDescription>()->Code(&text), S_OK);
    EXPECT_EQ(text.str(), Numbered("C", i * kApart));
    ExpectRelated(point.As<ISurveyObject>().Get(), 0, IdOf(coordinates[i].Get()), 3);
  }
}

TEST_P(SurveyDatasetTest, a_waiting_point_is_made_again_with_its_values) {
  ComPtr<ISurveyObject> c = Coordinate(500100.5, 5500200.25);
  ASSERT_EQ(MergeAll({c.Get()}), S_OK);
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  const auto relations = merger.As<ISurveyDataMergerRelations>();
  int32_t p = 0, r = 0;  // handles: a point without a part, one placed by its part
  for (auto [name, part, handle] :
       {std::tuple("P", static_cast<ISurveyObject*>(nullptr), &p), std::tuple("R", c.Get(), &r)}) {
    ComPtr<ISurveyObject> point = Point(name, part);
    ASSERT_EQ(point.As<ISurveyPointDescription>()->SetCode(com::Bstr("TREE")), S_OK);
    ASSERT_EQ(point.As<ITLSurveyPoint>()->SetDate(com::Variant(45000.5)), S_OK);
    ASSERT_EQ(merger->Add(point.Get(), handle), S_OK);
  }
  c.Reset();
  ASSERT_EQ(relations->PlacePoints(VARIANT_FALSE), S_OK);
  using At = std::optional<std::pair<double, double>>;
  auto atOf = [](IGeometry* shape) -> At {
    double x = 0.0, y = 0.0;
    if (!shape || FAILED(ComPtr<IGeometry>(shape).As<IPoint>()->QueryCoords(&x, &y)))
      return std::nullopt;
    return std::pair(x, y);
  };
  // The shape, which a point of the caller's takes as the same (its spatial reference the
  // dataset's), asked for before it or after.
  auto shapeOf = [&](int32_t handle, bool intoFirst = false) {
    ComPtr<IPoint> into;
    EXPECT_EQ(com::CreateObject(geometry::kClsidPoint, &into), S_OK);
    const HRESULT put = intoFirst ? relations->PointShapeInto(handle, into.Get()) : S_OK;
    ComPtr<IGeometry> shape;
    EXPECT_EQ(relations->PointShape(handle, shape.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(intoFirst ? put : relations->PointShapeInto(handle, into.Get()),
              shape ? S_OK : S_FALSE);
    EXPECT_EQ(atOf(shape ? into.Get() : nullptr), atOf(shape.Get()));
    ComPtr<ISpatialReference> reference, expected;
    EXPECT_EQ(into->SpatialReference(reference.ReleaseAndGetAddressOf()), S_OK);
    if (shape) {
      EXPECT_EQ(shape->SpatialReference(expected.ReleaseAndGetAddressOf()), S_OK);
    }
    EXPECT_EQ(reference.Get(), expected.Get());
    EXPECT_EQ(relations->PointShapeInto(handle, nullptr), E_POINTER);
    return atOf(shape.Get());
  };
  auto ask = [&](int32_t handle) {
    ComPtr<IUnknown> object;
    EXPECT_EQ(merger->StoredObject(handle, object.ReleaseAndGetAddressOf()), S_OK);
    return object ? object.As<ISurveyObject>() : nullptr;
  };
  auto expectValues = [&](ISurveyObject* point, const char* name, At at) {
    ASSERT_TRUE(point);
    ComPtr<ISurveyObject> held(point);
    com::Bstr text, code;
    com::Variant date;
    EXPECT_EQ(held.As<ITLSurveyPoint>()->Name(&text), S_OK);
    EXPECT_EQ(text.str(), name);
    EXPECT_EQ(held.As<ISurveyPointDescription>()->Code(&code), S_OK);
    EXPECT_EQ(code.str(), "TREE");
    EXPECT_EQ(held.As<ITLSurveyPoint>()->Date(&date), S_OK);
    EXPECT_EQ(date.vt == VT_DATE || date.vt == VT_R8 ? date.dblVal : 0.0, 45000.5);
    ComPtr<IGeometry> shape;
    EXPECT_EQ(held.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(atOf(shape.Get()), at);
    int32_t parts = 0;
    EXPECT_EQ(held.As<ISurveyRelationsEdit>()->RelatedCount(&parts), S_OK);
    EXPECT_EQ(parts, std::string(name) == "R" ? 1 : 0);
  };
  const std::pair byPart(500100.5, 5500200.25), given(500050.0, 5500050.0);
  EXPECT_EQ(shapeOf(p), std::nullopt);
  EXPECT_EQ(shapeOf(r, true), byPart);
  {
    ComPtr<ISurveyObject> again = ask(p);
    expectValues(again.Get(), "P", std::nullopt);
    EXPECT_EQ(IdOf(again.Get()), 0);
    ComPtr<IPoint> shape;
    ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
    ASSERT_EQ(shape->PutCoords(given.first, given.second), S_OK);
    ASSERT_EQ(again.As<ISurveyGraphicsObject>()->SetShape(shape.Get()), S_OK);
    EXPECT_EQ(ask(p).Get(), again.Get());
  }
  expectValues(ask(p).Get(), "P", given);
  expectValues(ask(r).Get(), "R", byPart);
  ASSERT_EQ(merger->Merge(VARIANT_FALSE, -1, nullptr), S_OK);
  EXPECT_EQ(shapeOf(p), given);
  EXPECT_EQ(shapeOf(r, true), byPart);
  const int32_t pId = IdOf(ask(p).Get()), rId = IdOf(ask(r).Get());
  EXPECT_GT(pId, 0);
  EXPECT_GT(rId, 0);
  merger.Reset();
  Reopen();
  expectValues(Reload(kSurveyPointKind, pId).Get(), "P", given);
  expectValues(Reload(kSurveyPointKind, rId).Get(), "R", byPart);
}

// Many points waiting (over several of the merger's slabs; a few with notes too long for a slab
// or held as variants) are made again, given a position (their values grow) and wait again; a
// merger let go with them still waiting frees them (AddressSanitizer: nothing leaks or is freed
// twice).
TEST_P(SurveyDatasetTest, a_merger_let_go_with_many_points_waiting_frees_them) {
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  const auto relations = merger.As<ISurveyDataMergerRelations>();
  constexpr int32_t kPoints = 20'000;
  auto noteOf = [](int32_t i) {
    return i % 5000 == 1 ? std::string(70'000, 'v') : i % 1000 == 2 ? std::string(9'000, 'h') : "";
  };
  for (int32_t i = 1; i <= kPoints; ++i) {
    ComPtr<ISurveyObject> point = Point((Numbered("P", i)).c_str(), nullptr);
    ASSERT_EQ(point.As<ISurveyPointDescription>()->SetDescription(com::Bstr(noteOf(i))), S_OK);
    int32_t handle = 0;
    ASSERT_EQ(merger->Add(point.Get(), &handle), S_OK);
  }
  ASSERT_EQ(relations->PlacePoints(VARIANT_FALSE), S_OK);
  ComPtr<IPoint> shape;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
  for (int32_t handle = 1; handle <= kPoints; handle += 3) {
    ComPtr<IUnknown> object;
    ASSERT_EQ(merger->StoredObject(handle, object.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(shape->PutCoords(500000.0 + handle, 5500000.0), S_OK);
    ASSERT_EQ(object.As<ISurveyGraphicsObject>()->SetShape(shape.Get()), S_OK);
    ASSERT_EQ(object.As<ITLSurveyPoint>()->SetHeight(com::Variant(12.5)), S_OK);
  }
  for (int32_t handle : {1, 2, 3, 4, 1002, 5001, kPoints}) {
    SCOPED_TRACE(handle);
    ComPtr<IUnknown> object;
    ASSERT_EQ(merger->StoredObject(handle, object.ReleaseAndGetAddressOf()), S_OK);
    com::Bstr name, note;
    ASSERT_EQ(object.As<ITLSurveyPoint>()->Name(&name), S_OK);
    EXPECT_EQ(name.str(), Numbered("P", handle));
    ASSERT_EQ(object.As<ISurveyPointDescription>()->Description(&note), S_OK);
    EXPECT_EQ(note.str(), noteOf(handle));
    ComPtr<IGeometry> at;
    ASSERT_EQ(relations->PointShape(handle, at.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(at != nullptr, handle % 3 == 1);
  }
  merger.Reset();
}

// Points enough that most of their values and of the merger's entries wait in its spill files
// are each made again twice (their blocks freed, carved again at the end, until the freed ones
// outweigh those held and those held move), a third given a position meanwhile, and merged: each
// is written with its own values. Where the files take no more while they wait, their pages stay
// in memory.
TEST_P(SurveyDatasetTest, points_waiting_in_the_spill_file_are_made_again_and_written_whole) {
  constexpr int32_t kPoints = 34'000;
  auto noteOf = [](int32_t i) { return std::string(60 + i % 50, static_cast<char>('a' + i % 26)); };
  auto positionOf = [](int32_t i) { return std::pair(500000.0 + i, 5500000.0 - i); };
  for (const bool fileFull : {false, true}) {
    SCOPED_TRACE(fileFull);
    ComPtr<ISurveyDataMerger> merger;
    ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
    auto ask = [&](int32_t handle) {
      ComPtr<IUnknown> object;
      EXPECT_EQ(merger->StoredObject(handle, object.ReleaseAndGetAddressOf()), S_OK);
      return object;
    };
    {
      std::optional<win::testing::FileSizeLimit> limit;
      if (fileFull) limit.emplace(0);
      for (int32_t i = 1; i <= kPoints; ++i) {
        ComPtr<ISurveyObject> point = Point((Numbered("P", i)).c_str(), nullptr);
        ASSERT_EQ(point.As<ISurveyPointDescription>()->SetDescription(com::Bstr(noteOf(i))), S_OK);
        int32_t handle = 0;
        ASSERT_EQ(merger->Add(point.Get(), &handle), S_OK);
      }
      ComPtr<IPoint> shape;
      ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
      for (int round = 0; round < 2; ++round)
        for (int32_t handle = 1; handle <= kPoints; ++handle) {
          ComPtr<IUnknown> object = ask(handle);
          ASSERT_TRUE(object);
          if (round == 1 && handle % 3 == 0) {
            ASSERT_EQ(shape->PutCoords(positionOf(handle).first, positionOf(handle).second), S_OK);
            ASSERT_EQ(object.As<ISurveyGraphicsObject>()->SetShape(shape.Get()), S_OK);
          }
        }
    }
    ASSERT_EQ(merger->Merge(VARIANT_FALSE, -1, nullptr), S_OK);
    std::vector<std::pair<int32_t, int32_t>> ids;  // handle, id
    for (int32_t handle : {1, 2, 3, 4999, 5000, 9001, kPoints - 1, kPoints})
      ids.emplace_back(handle, IdOf(ask(handle).As<ISurveyObject>().Get()));
    merger.Reset();
    Reopen();
    for (auto [handle, id] : ids) {
      SCOPED_TRACE(handle);
      ComPtr<ISurveyObject> point = Reload(kSurveyPointKind, id);
      ASSERT_TRUE(point);
      com::Bstr name, note;
      ASSERT_EQ(point.As<ITLSurveyPoint>()->Name(&name), S_OK);
      EXPECT_EQ(name.str(), Numbered("P", handle));
      ASSERT_EQ(point.As<ISurveyPointDescription>()->Description(&note), S_OK);
      EXPECT_EQ(note.str(), noteOf(handle));
      ComPtr<IGeometry> shape;
      ASSERT_EQ(point.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
      double x = 0.0, y = 0.0;
      if (shape) {
        ASSERT_EQ(shape.As<IPoint>()->QueryCoords(&x, &y), S_OK);
      }
      EXPECT_EQ(shape ? std::optional(std::pair(x, y)) : std::nullopt,
                handle % 3 == 0 ? std::optional(positionOf(handle)) : std::nullopt);
    }
  }
}

// A merge that cannot read its waiting points' values back from their file fails with its error
// told rather than throwing out of the call, and leaves every point to a merge that can.
TEST_P(SurveyDatasetTest, a_merge_whose_waiting_values_cannot_be_read_fails_and_loses_none) {
  constexpr int32_t kPoints = 20'000;  // their values outgrow the window into the file
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  auto nameOf = [](int32_t handle) { return Numbered("P", handle) + std::string(40, 'x'); };
  for (int32_t handle = 1; handle <= kPoints; ++handle) {
    int32_t added = 0;
    ASSERT_EQ(merger->Add(Point(nameOf(handle).c_str(), nullptr).Get(), &added), S_OK);
    ASSERT_EQ(added, handle);
  }
  com::testing::FailCall("SpillFile.Read", E_FAIL, 1, -1);
  EXPECT_TRUE(FAILED(merger->Merge(VARIANT_FALSE, -1, nullptr)));
  com::testing::ClearFailures();
  int32_t count = 0;
  com::Bstr text;
  ASSERT_EQ(merger->Errors(&count, &text), S_OK);
  EXPECT_GE(count, 1);
  EXPECT_NE(text.str().find("temporary file"), std::string::npos) << text.str();

  ASSERT_EQ(merger->Merge(VARIANT_FALSE, -1, nullptr), S_OK);
  std::vector<std::pair<int32_t, int32_t>> ids;  // handle, id
  for (int32_t handle : {1, 2, 4999, 15000, kPoints}) {
    ComPtr<IUnknown> object;
    ASSERT_EQ(merger->StoredObject(handle, object.ReleaseAndGetAddressOf()), S_OK);
    ids.emplace_back(handle, IdOf(object.As<ISurveyObject>().Get()));
  }
  merger.Reset();
  Reopen();
  for (auto [handle, id] : ids) {
    SCOPED_TRACE(handle);
    ComPtr<ISurveyObject> point = Reload(kSurveyPointKind, id);
    ASSERT_TRUE(point);
    com::Bstr name;
    ASSERT_EQ(point.As<ITLSurveyPoint>()->Name(&name), S_OK);
    EXPECT_EQ(name.str(), nameOf(handle));
  }
}

// A waiting point outside the domain is named from its values, and the refused merge takes its
// part's position back.
TEST_P(SurveyDatasetTest, a_waiting_point_outside_the_domain_is_named_and_placed_back) {
  ComPtr<ISurveyObject> c = Coordinate(700000.0, 5500000.0);
  ASSERT_EQ(MergeAll({c.Get()}), S_OK);
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  const auto relations = merger.As<ISurveyDataMergerRelations>();
  int32_t handle = 0;
  ASSERT_EQ(merger->Add(Point("FAR", c.Get()).Get(), &handle), S_OK);
  c.Reset();
  ASSERT_EQ(relations->PlacePoints(VARIANT_FALSE), S_OK);
  ComPtr<IGeometry> shape;
  ASSERT_EQ(relations->PointShape(handle, shape.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(shape);
  EXPECT_EQ(merger->Merge(VARIANT_FALSE, -1, nullptr), surveycore::kOutOfDomain);
  int32_t count = 0;
  com::Bstr text;
  ASSERT_EQ(merger->Errors(&count, &text), S_OK);
  EXPECT_EQ(text.str(), "The survey point FAR lies outside the domain of the survey dataset");
  ASSERT_EQ(relations->PointShape(handle, shape.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(shape);
}

// New points only their merger holds wait as their values and the ids of their parts from the
// next Add on: the merger places them from those, each by its first part that gives a position,
// without making one again, and writes them so; a stopped merge gives each the position it had,
// one given meanwhile too.
TEST_P(SurveyDatasetTest, waiting_points_are_placed_by_their_parts_and_a_stop_places_them_back) {
  ComPtr<ISurveyObject> blank = NewObject(kCoordinateKind), c = Coordinate(500100.5, 5500200.25),
                        d = Coordinate(500300.0, 5500400.0);
  ASSERT_EQ(MergeAll({blank.Get(), c.Get(), d.Get()}), S_OK);
  using At = std::optional<std::pair<double, double>>;
  const At byC(std::pair(500100.5, 5500200.25)), byD(std::pair(500300.0, 5500400.0)),
      given(std::pair(500050.0, 5500050.0));
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stopped" : "stored");
    ComPtr<ISurveyDataMerger> merger;
    ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
    const auto relations = merger.As<ISurveyDataMergerRelations>();
    const long before = com::detail::LiveObjectCount().load();
    // P placed by c; Q by d after a part without a position; R by none; S given a position, then
    // placed by c.
    int32_t p = 0, q = 0, r = 0, s = 0;
    ASSERT_EQ(merger->Add(Point("P", c.Get()).Get(), &p), S_OK);
    {
      ComPtr<ISurveyObject> point = Point("Q", blank.Get());
      ASSERT_EQ(point.As<ISurveyRelationsEdit>()->AddRelated(d.Get(), 3, -1), S_OK);
      ASSERT_EQ(merger->Add(point.Get(), &q), S_OK);
    }
    ASSERT_EQ(merger->Add(Point("R", nullptr).Get(), &r), S_OK);
    ASSERT_EQ(merger->Add(Point("S", c.Get()).Get(), &s), S_OK);
    EXPECT_EQ(com::detail::LiveObjectCount().load(), before + 1);  // the last added
    {
      ComPtr<IUnknown> asked;
      ASSERT_EQ(merger->StoredObject(s, asked.ReleaseAndGetAddressOf()), S_OK);
      ComPtr<IPoint> shape;
      ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
      ASSERT_EQ(shape->PutCoords(given->first, given->second), S_OK);
      ASSERT_EQ(asked.As<ISurveyGraphicsObject>()->SetShape(shape.Get()), S_OK);
    }
    auto shapeOf = [&](int32_t handle) -> At {
      ComPtr<IGeometry> shape;
      EXPECT_EQ(relations->PointShape(handle, shape.ReleaseAndGetAddressOf()), S_OK);
      double x = 0.0, y = 0.0;
      if (!shape || FAILED(shape.As<IPoint>()->QueryCoords(&x, &y))) return std::nullopt;
      return std::pair(x, y);
    };
    ASSERT_EQ(relations->PlacePoints(VARIANT_FALSE), S_OK);
    EXPECT_EQ(com::detail::LiveObjectCount().load(), before);  // each waits
    EXPECT_EQ(shapeOf(p), byC);
    EXPECT_EQ(shapeOf(q), byD);
    EXPECT_EQ(shapeOf(r), std::nullopt);
    EXPECT_EQ(shapeOf(s), byC);
    EXPECT_EQ(com::detail::LiveObjectCount().load(), before);
    if (stop) {
      ComPtr<surveycore::CancelTracker> tracker;
      ASSERT_EQ(com::MakeObject(&tracker), S_OK);
      tracker->StopAtCall(1);
      EXPECT_EQ(merger->Merge(VARIANT_FALSE, -1, tracker.Get()), E_ABORT);
      EXPECT_EQ(shapeOf(p), std::nullopt);
      EXPECT_EQ(shapeOf(q), std::nullopt);
      EXPECT_EQ(shapeOf(r), std::nullopt);
      EXPECT_EQ(shapeOf(s), given);
      continue;
    }
    ASSERT_EQ(merger->Merge(VARIANT_FALSE, -1, nullptr), S_OK);
    std::vector<int32_t> ids;
    for (int32_t handle : {p, q, r, s}) {
      ComPtr<IUnknown> stored;
      ASSERT_EQ(merger->StoredObject(handle, stored.ReleaseAndGetAddressOf()), S_OK);
      ids.push_back(IdOf(stored.As<ISurveyObject>().Get()));
    }
    merger.Reset();
    blank.Reset(), c.Reset(), d.Reset();
    Reopen();
    const At expected[] = {byC, byD, std::nullopt, byC};
    for (size_t i = 0; i < ids.size(); ++i) {
      ComPtr<IGeometry> shape;
      Reload(kSurveyPointKind, ids[i])
          .As<ISurveyGraphicsObject>()
          ->Shape(shape.ReleaseAndGetAddressOf());
      double x = 0.0, y = 0.0;
      EXPECT_EQ(shape && SUCCEEDED(shape.As<IPoint>()->QueryCoords(&x, &y)) ? At(std::pair(x, y))
                                                                            : std::nullopt,
                expected[i])
          << i;
    }
  }
}

// A waiting point's relations wait beside it in its merger: made again it takes them back, and
// it waits again with them, one it was given meanwhile too, after later points waited; it is
// placed by and written with them.
TEST_P(SurveyDatasetTest, a_waiting_points_relations_come_back_each_time_it_is_made_again) {
  ComPtr<ISurveyObject> c = Coordinate(500100.5, 5500200.25), d = Coordinate(500300.0, 5500400.0);
  ASSERT_EQ(MergeAll({c.Get(), d.Get()}), S_OK);
  const int32_t cId = IdOf(c.Get()), dId = IdOf(d.Get());
  ComPtr<ISurveyDataMerger> merger;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
  int32_t p = 0, q = 0, r = 0;
  ASSERT_EQ(merger->Add(Point("P", c.Get()).Get(), &p), S_OK);
  ASSERT_EQ(merger->Add(Point("Q", d.Get()).Get(), &q), S_OK);
  ASSERT_EQ(merger->Add(Point("R", c.Get()).Get(), &r), S_OK);
  auto ask = [&](int32_t handle) {
    ComPtr<IUnknown> object;
    EXPECT_EQ(merger->StoredObject(handle, object.ReleaseAndGetAddressOf()), S_OK);
    return object ? object.As<ISurveyObject>() : nullptr;
  };
  ExpectRelated(ask(p).Get(), 0, cId, 3);
  ASSERT_EQ(ask(p).As<ISurveyRelationsEdit>()->AddRelated(d.Get(), 3, -1), S_OK);
  ExpectRelated(ask(q).Get(), 0, dId, 3);
  for (int32_t handle : {p, p, r, q}) {
    SCOPED_TRACE(handle);
    ComPtr<ISurveyObject> again = ask(handle);
    int32_t count = 0;
    ASSERT_EQ(again.As<ISurveyRelationsEdit>()->RelatedCount(&count), S_OK);
    EXPECT_EQ(count, handle == p ? 2 : 1);
    ExpectRelated(again.Get(), 0, handle == q ? dId : cId, 3);
    if (handle == p) ExpectRelated(again.Get(), 1, dId, 3);
  }
  ASSERT_EQ(merger.As<ISurveyDataMergerRelations>()->PlacePoints(VARIANT_FALSE), S_OK);
  ASSERT_EQ(merger->Merge(VARIANT_FALSE, -1, nullptr), S_OK);
  const int32_t pId = IdOf(ask(p).Get()), qId = IdOf(ask(q).Get()), rId = IdOf(ask(r).Get());
  merger.Reset();
  c.Reset(), d.Reset();
  Reopen();
  ComPtr<ISurveyObject> read = Reload(kSurveyPointKind, pId);
  ExpectRelated(read.Get(), 0, cId, 3);
  ExpectRelated(read.Get(), 1, dId, 3);
  ComPtr<IGeometry> shape;
  ASSERT_EQ(read.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
  double x = 0.0, y = 0.0;
  ASSERT_TRUE(shape && SUCCEEDED(shape.As<IPoint>()->QueryCoords(&x, &y)));
  EXPECT_EQ(std::pair(x, y), std::pair(500100.5, 5500200.25));
  ExpectRelated(Reload(kSurveyPointKind, qId).Get(), 0, dId, 3);
  ExpectRelated(Reload(kSurveyPointKind, rId).Get(), 0, cId, 3);
}

}  // namespace
}  // namespace surveycore_test
