// The survey dataset's writes of many objects, rewritten objects and their values' columns.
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

// Merging first gives the point its row and id. The shape is set afterwards, so it can reach the
// file only through the insert cache's Store.
TEST_P(SurveyDatasetTest, the_insert_cache_stores_a_changed_shape) {
  ComPtr<ISurveyObject> point = Point("P1", nullptr);
  ASSERT_EQ(MergeAll({point.Get()}), S_OK);
  const int32_t id = IdOf(point.Get());
  ComPtr<IPoint> shape;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
  // Both numbers are exact in binary (halves and quarters), so the plain equality checks after
  // reading back need no tolerance.
  shape->PutCoords(512345.5, 5412345.25);
  ASSERT_EQ(point.As<ISurveyGraphicsObject>()->SetShape(shape.As<IGeometry>().Get()), S_OK);
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->Store(point.Get()), S_OK);
  // Every reference is dropped before reopening, so the reload has to come from what was written
  // and not from an object the test still holds.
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
  // One row per run of StoreAll over three points. A run is judged by its result code and by how
  // many of the points have a shape after reopening.
  struct Case {
    const char* name;
    int failingStore;    // the nth object's store fails by injection, 0 for none
    bool foreignSecond;  // the second object is no survey object
    HRESULT result;
    size_t stored;
  };
  // Take the second row: the store of P1 succeeds, that of P2 returns E_FAIL, and P3 must not be
  // tried, so one shape is found. Had the write gone on past the refusal, two would be found.
  const Case cases[] = {
      {"all stored", 0, false, S_OK, 3},
      {"second refused", 2, false, E_FAIL, 1},
      {"second no survey object", 0, true, E_INVALIDARG, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<ISurveyObject> points[] = {Point("P1", nullptr), Point("P2", nullptr),
                                      Point("P3", nullptr)};
    // The points are merged without shapes, so they have rows and ids whatever becomes of the
    // later write. That lets the check reload all three and count shapes, where a point that was
    // not written again still loads but has none.
    ASSERT_EQ(MergeAll({points[0].Get(), points[1].Get(), points[2].Get()}), S_OK);
    ComPtr<IPoint> shape;
    ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
    ASSERT_EQ(shape->PutCoords(512345.5, 5412345.25), S_OK);
    // These are borrowed pointers. The points array keeps the objects alive until StoreAll has
    // returned.
    IUnknown* objects[3] = {};
    int32_t ids[3] = {};
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(points[i].As<ISurveyGraphicsObject>()->SetShape(shape.As<IGeometry>().Get()), S_OK);
      objects[i] = points[i].Get();
      ids[i] = IdOf(points[i].Get());
    }
    // The shape object takes the place of P2, but ids[1] still names P2. P2 is therefore reloaded
    // too and must show no shape, as must P3 after it.
    if (c.foreignSecond) objects[1] = shape.Get();
    // The injection counts calls of the named operation, so 2 lets the first object through and
    // fails the next one.
    if (c.failingStore) com::testing::FailCall("InsertCache.Store", E_FAIL, c.failingStore);
    ComPtr<IInsertCache> cache;
    ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(cache->StoreAll(3, objects), c.result);
    // Clears what may be left of the injection before the objects are read back and before the
    // next case runs.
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
      // Adds one for a point whose shape came back and nothing for a null shape. Shape itself
      // returns S_OK in both cases, so the pointer is what tells them apart.
      stored += reloaded != nullptr;
    }
    EXPECT_EQ(stored, c.stored);
  }
}

// More objects than one statement or one pass of the store takes, one of them given twice: each
// is stored once, under its own id, with its own shape, values and relations.
TEST_P(SurveyDatasetTest, one_write_of_many_new_objects_stores_each_once) {
  // 300 coordinates, one of them again, and 300 points make 601 entries in one StoreAll, which
  // must end as 600 rows.
  constexpr int kPoints = 300;
  std::vector<ComPtr<ISurveyObject>> coordinates, points;
  std::vector<IUnknown*> objects;
  ComPtr<IPoint> shape;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
  for (int i = 0; i < kPoints; ++i) {
    coordinates.push_back(Coordinate(500000.0 + i, 5300000.0 + i));
    points.push_back(Point((Numbered("P", i)).c_str(), coordinates.back().Get()));
    // One geometry object is moved and handed to each point in turn. If the points shared it
    // instead of keeping their own state, they would all read back the last x, 510299, and the
    // check on x below would fail.
    ASSERT_EQ(shape->PutCoords(510000.0 + i, 5310000.5), S_OK);
    ASSERT_EQ(points.back().As<ISurveyGraphicsObject>()->SetShape(shape.As<IGeometry>().Get()),
              S_OK);
  }
  // The coordinates go in before the points that refer to them, with the first coordinate repeated
  // between the two groups. The repeat must neither add a row nor change the id that P0 relates
  // to.
  for (const auto& c : coordinates) objects.push_back(c.Get());
  objects.push_back(coordinates.front().Get());
  for (const auto& p : points) objects.push_back(p.Get());
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->StoreAll(static_cast<int32_t>(objects.size()), objects.data()), S_OK);
  // The ids have to be collected while the objects are alive, since after reopening they are the
  // only way back to the rows.
  std::vector<int32_t> pointIds, coordinateIds;
  for (int i = 0; i < kPoints; ++i) {
    pointIds.push_back(IdOf(points[i].Get()));
    coordinateIds.push_back(IdOf(coordinates[i].Get()));
  }
  objects.clear(), coordinates.clear(), points.clear(), cache.Reset(), shape.Reset();
  Reopen();

  // Counts rows in the tables themselves. A coordinate stored twice would make 601 here, while the
  // reloads by id below would not notice it.
  gdb::Statement count = OpenDatabase()->Prepare(
      "SELECT (SELECT COUNT(*) FROM \"Survey_Points\") + (SELECT COUNT(*) FROM "
      "\"Survey_Coordinates\")");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Int64(0), 2 * kPoints);
  // A sample is enough for the contents: steps of 37 give nine points, from 0 to 296, spread from
  // the start to the end of the write.
  for (int i = 0; i < kPoints; i += 37) {
    SCOPED_TRACE(i);
    ComPtr<ISurveyObject> point = Reload(kSurveyPointKind, pointIds[i]);
    com::Bstr name;
    point.As<ITLSurveyPoint>()->Name(&name);
    EXPECT_EQ(name.str(), Numbered("P", i));
    // The arguments after the object are the relation's position, the related object's id and its
    // role, so the coordinate is expected first, in role 3.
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
  // The held coordinate belongs to a point far into the enumeration, so it is met long after the
  // first objects have been read.
  constexpr int kPoints = 5000, kHeld = 4500;
  std::vector<ComPtr<ISurveyObject>> coordinates, points;
  std::vector<IUnknown*> objects;
  for (int i = 0; i < kPoints; ++i) {
    coordinates.push_back(Coordinate(500000.0 + i, 5300000.0));
    points.push_back(Point((Numbered("P", i)).c_str(), coordinates.back().Get()));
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

  // Loaded before the enumeration starts and kept to its end, so that the dataset has a live
  // object for this id when P4500 asks for its part.
  ComPtr<ISurveyObject> held = Reload(kCoordinateKind, coordinateIds[kHeld]);
  ComPtr<IEnumSurveyObject> all;
  ASSERT_EQ(ClassOfKind(kSurveyPointKind)->Objects(nullptr, all.ReleaseAndGetAddressOf()), S_OK);
  int i = 0;
  // The count lives outside the loop, because it is also the expected number of the next point
  // and, at the end, the number of points given.
  for (ComPtr<ISurveyObject> point; all->Next(point.ReleaseAndGetAddressOf()) == S_OK; ++i) {
    // Stops an enumeration that gives too many points before coordinateIds is read beyond its end.
    // One that gives too few is caught by the count after the loop.
    ASSERT_LT(i, kPoints);
    com::Bstr name;
    point.As<ITLSurveyPoint>()->Name(&name);
    // Compares the name by place, so a point given out of order fails here. The checks in this
    // loop are mostly fatal, so one shift in the order is reported once and not for thousands of
    // points.
    ASSERT_EQ(name.str(), Numbered("P", i));
    ComPtr<ISurveyObject> part;
    int32_t role = 0;
    ASSERT_EQ(point.As<ISurveyRelationsEdit>()->Related(0, part.ReleaseAndGetAddressOf(), &role),
              S_OK);
    ASSERT_EQ(IdOf(part.Get()), coordinateIds[i]) << "P" << i;
    Variant easting;
    part.As<ITLSurveyCoordinate>()->Easting(&easting);
    ASSERT_EQ(easting, Variant(500000.0 + i)) << "P" << i;
    if (i == kHeld) {
      // Equal values would not be enough here: two objects for one row could be changed apart from
      // each other. The part must be the very object already held, which is compared by COM
      // identity.
      EXPECT_TRUE(com::IsSameObject(part.Get(), held.Get()));
    }
  }
  EXPECT_EQ(i, kPoints);
}

// Four objects are stored once, changed in different ways and stored again through one cache: a
// value removed, a relation inserted, a shape removed, and an object where only the relations or
// only a value changed. The reload must show the last state, with nothing left over from the
// first.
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
  // Position -1 puts the relation at the end, so p2 starts as the measurement's relation 0.
  m.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  ComPtr<ISurveyObject> m2 = NewObject(kMeasurementKind);
  m2.As<IPolarMeasurement>()->SetHzAngle(Variant(3.0));
  ASSERT_EQ(MergeAll({p1.Get(), p2.Get(), m.Get(), m2.Get()}), S_OK);

  // A value taken away, a relation put before the one stored, the shape taken away.
  m.As<IQMXMeasOffset>()->SetOffsetUp(Variant());
  m.As<IPolarMeasurement>()->SetHzAngle(Variant(2.5));
  // Inserting at position 0 pushes p2 from place 0 to place 1. The rewrite therefore has to
  // renumber the relation already stored, not merely add a row for the new one.
  m.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, 0);
  // A null shape takes the shape away. The write must clear the stored geometry, or the old point
  // would come back on reload.
  ASSERT_EQ(p1.As<ISurveyGraphicsObject>()->SetShape(nullptr), S_OK);
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->Store(m.Get()), S_OK);
  ASSERT_EQ(cache->Store(p1.Get()), S_OK);
  // Only a relation, or only a value, changed.
  m2.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  ASSERT_EQ(cache->Store(m2.Get()), S_OK);
  // p2 is renamed after m2, which relates to it, has been stored through the same cache. The
  // relation goes by id, so the rename must leave it alone.
  ASSERT_EQ(p2.As<ITLSurveyPoint>()->SetName("P2b"), S_OK);
  ASSERT_EQ(cache->Store(p2.Get()), S_OK);
  const int32_t p1Id = IdOf(p1.Get()), p2Id = IdOf(p2.Get()), mId = IdOf(m.Get());
  const int32_t m2Id = IdOf(m2.Get());
  p1.Reset(), p2.Reset(), m.Reset(), m2.Reset(), cache.Reset(), shape.Reset();
  Reopen();

  ComPtr<ISurveyObject> measurement = Reload(kMeasurementKind, mId);
  // Starts with a value on purpose: an empty result then proves that the getter answered with
  // empty, and not that it left the variable untouched.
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
  // Only a relation of m2 changed between its two writes, so the angle from the first must still
  // be there.
  EXPECT_EQ(value, Variant(3.0));
  ExpectRelated(second.Get(), 0, p2Id, 2);
  com::Bstr name;
  Reload(kSurveyPointKind, p2Id).As<ITLSurveyPoint>()->Name(&name);
  EXPECT_EQ(name, "P2b");
}

// A failure set by name must come out of the operation with exactly its code, and for one call
// only. The merger is tried first, as it also has to report the failure in its error text and its
// log, and then a table of other operations.
TEST_P(SurveyDatasetTest, scripted_failures_reach_the_caller_with_their_code) {
  // Differs from the common E_FAIL, so a layer that replaced the code with a general one would be
  // noticed. The cast is needed because the literal is beyond the range of a signed 32-bit
  // HRESULT.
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
  // The refused merge has to leave three traces: the returned code, one error whose text holds the
  // code in hexadecimal, and one log entry of level 3.
  EXPECT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), code);
  int32_t count = 0;
  com::Bstr text;
  ASSERT_EQ(merger->Errors(&count, &text), S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_NE(text.str().find("0x80041234"), std::string::npos);
  ASSERT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(log->Entries()[0].level, 3);
  EXPECT_EQ(merger->Merge(VARIANT_TRUE, -1, nullptr), S_OK);  // once only
  // The errors belong to the latest merge. After the successful one the count is back at 0 instead
  // of keeping the earlier failure.
  ASSERT_EQ(merger->Errors(&count, &text), S_OK);
  EXPECT_EQ(count, 0);

  struct Case {
    const char* operation;
    std::function<HRESULT()> call;
  };
  // Made before the table, whose first entry calls Store on it. The point was stored by the second
  // Merge above, so these calls work on an object that already has its row.
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  // The calls capture the test's variables by reference and are made three times each. An entry
  // added here must therefore succeed when it is repeated on the same objects.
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
    // The 2 fails the second call, so the three calls must give success, the code, success. The
    // first shows that the failure waits for its turn, the last that it is used up and has left
    // the object working.
    com::testing::FailCall(c.operation, code, 2);
    EXPECT_EQ(c.call(), S_OK);
    EXPECT_EQ(c.call(), code);
    EXPECT_EQ(c.call(), S_OK);
  }
}

// The stored values of an object of a kind, by the name of their column or side row, as text.
std::map<std::string, std::string> StoredValues(gdb::Database& db, const char* table, int32_t oid) {
  // The table name becomes part of the SQL text and so is quoted as an identifier, while the id is
  // bound as a parameter.
  gdb::Statement row =
      db.Prepare("SELECT * FROM " + gdb::Database::QuoteIdentifier(table) + " WHERE fid = ?");
  row.Bind(1, Variant(oid));
  std::map<std::string, std::string> values;
  if (row.Step())
    for (int c = 0; c < row.ColumnCount(); ++c) {
      const std::string name = row.ColumnName(c);
      // These columns are not own values of the object: the row id, the geometry, the survey and
      // further columns the write fills by itself. They are left out so that callers can compare
      // the whole map.
      const bool drawn = name == "fid" || name == "geom" || name == "survey" ||
                         name == "elevation" || name == "station" || name == "target";
      // Null columns are skipped, so the size of the map is the number of values stored, and a
      // value taken away shows as an absent key.
      if (!drawn && !row.IsNull(c)) values[name] = row.Text(c);
    }
  // A side row's text carries its variant type in front: a VT_DATE value reads as "7:..." and a
  // string as "8:...". The lookup goes by object id alone, without the table, so ids must not
  // repeat between the kinds for this to give one object's values.
  gdb::Statement side =
      db.Prepare("SELECT name, vt || ':' || value FROM \"Survey_Values\" WHERE oid = ?");
  side.Bind(1, Variant(oid));
  while (side.Step()) values[side.Text(0)] = side.Text(1);
  return values;
}

// More rewritten objects than one read back takes, in one write, the first of them given again:
// each keeps, or takes in place of, what it held, whatever the others do.
TEST_P(SurveyDatasetTest, one_write_of_many_stored_objects_rewrites_each_as_it_is_now) {
  // The points are first stored by one StoreAll without shapes or relations, then changed and
  // stored by a second one of 151 entries, where the first point comes twice.
  constexpr int kPoints = 150;
  ComPtr<ISurveyObject> spare = Coordinate(500000.0, 5300000.0);
  std::vector<ComPtr<ISurveyObject>> points;
  for (int i = 0; i < kPoints; ++i) points.push_back(Point((Numbered("P", i)).c_str(), nullptr));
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
    // The shape changes for all 150 points, so even those neither renamed nor related have
    // something new to store.
    ASSERT_EQ(shape->PutCoords(510000.0 + i, 5310000.0), S_OK);
    ASSERT_EQ(points[i].As<ISurveyGraphicsObject>()->SetShape(shape.As<IGeometry>().Get()), S_OK);
    // Point 5 (5 % 4 = 1) becomes Q5 without a relation, point 6 stays P6 with one, and point 7
    // becomes Q7 with one. Neighbours in the write thus need different statements, and a value
    // carried from one to the next would show.
    if (i % 4 == 1 || i % 4 == 3) {
      ASSERT_EQ(points[i].As<ITLSurveyPoint>()->SetName((Numbered("Q", i)).c_str()), S_OK);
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
    // Starts at -1, so a getter that wrote nothing could not pass for a count of 0.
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

// Of the six kinds of setup just one is given. The others must read as -1 and leave no trace in
// the file, neither in a column nor in a side row.
TEST_P(SurveyDatasetTest, a_measurement_holds_and_stores_only_the_device_setups_it_is_given) {
  ComPtr<ISurveyObject> m = NewObject(kMeasurementKind);
  ComPtr<IDeviceReferences> devices = m.As<IDeviceReferences>();
  // The lambda must return void, because a failing ASSERT_EQ returns from the function it stands
  // in. Here that ends the check of the setups but not the test.
  auto expectSetups = [&](IDeviceReferences* references, int32_t given) {
    for (int32_t kind = 0; kind < 6; ++kind) {
      // Starts at 0, which is neither -1 nor the expected 7, so an id left unwritten is caught.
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
  // devices is a second interface on the same object. Both references must go, or the measurement
  // would outlive the reopening.
  m.Reset(), devices.Reset();
  Reopen();

  const std::map<std::string, std::string> stored =
      StoredValues(*OpenDatabase(), "Survey_Measurements", id);
  // at() throws when the key is absent, so a setup that was not stored fails the test here.
  EXPECT_EQ(stored.at("device_setup2"), "7");
  // Goes through the names of all stored values, since an unset setup written out as -1 would read
  // back just like one that was not stored.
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
  // Works on one object in memory, without storing it. It checks that replacing or removing one of
  // three text values does not disturb the other two.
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
  // The state carries over from step to step. After "A", "D" and "N" are put, taking the code away
  // must give N, nothing, D; putting "B" must then bring back the code alone. The code and
  // description are put before the name, and the name is removed last while a code remains.
  const Step steps[] = {
      {kCode, "A", "", "A", ""},      {kDescription, "D", "", "A", "D"},
      {kName, "N", "N", "A", "D"},    {kCode, nullptr, "N", "", "D"},
      {kCode, "B", "N", "B", "D"},    {kDescription, "E", "N", "B", "E"},
      {kCode, nullptr, "N", "", "E"}, {kDescription, nullptr, "N", "", ""},
      {kCode, "C", "N", "C", ""},     {kName, nullptr, "", "C", ""},
  };
  for (const Step& step : steps) {
    // A default Bstr stands for no value and takes the field away. The getters then answer with an
    // empty text.
    const com::Bstr value = step.value ? com::Bstr(step.value) : com::Bstr();
    // Names the step in a failure by field number and value, such as "1A" for the first one.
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

// The file is changed by SQL between two openings, as if something else had written it. Reading
// the object, changing two of its known values and storing it must leave the foreign entries as
// they were.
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
  // A stored -1 reads through the interface just like no setup at all. Only the column can show
  // whether the rewrite kept it or turned it into null, so the final check looks there.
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
  // Both changes are to values the objects know, so the row and its values really are written
  // again and the write cannot pass as having nothing to do.
  read.As<IPolarMeasurement>()->SetHzAngle(Variant(2.5));
  read.As<IQMXObjectInfo>()->SetRemarks("second");
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->Store(read.Get()), S_OK);
  read.Reset(), cache.Reset();
  Reopen();

  const std::map<std::string, std::string> stored =
      StoredValues(*OpenDatabase(), "Survey_Measurements", id);
  // The side row must keep its name, its type 8 and its text, although no interface used here
  // gives access to it.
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
  // The height and the date are added after the first merge, so the second write has to fill a
  // column that was null and to create a side row.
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
  // The coordinate and the point are stored one at a time, and the point's relation to the
  // coordinate must come through both writes unchanged.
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
  // The type is checked besides the number, since a date that came back as a plain double would
  // carry the same dblVal.
  EXPECT_EQ(stored.vt, VT_DATE);
  EXPECT_EQ(stored.dblVal, date);
  std::shared_ptr<gdb::Database> db = OpenDatabase();
  // Reads the name straight from the layer's own column, which a program that opens the table
  // without these objects would see.
  gdb::Statement layer = db->Prepare("SELECT name FROM \"Survey_Points\" WHERE fid = ?");
  layer.Bind(1, Variant(pId));
  ASSERT_TRUE(layer.Step());
  EXPECT_EQ(layer.Text(0), "P1b");
  // The case of the key tells where the date lies: "Date" is the name in a side row, "date" would
  // be the column. There is just one of them, so the column was left null and not filled with a
  // rounded date.
  EXPECT_EQ(StoredValues(*OpenDatabase(), "Survey_Coordinates", cId),
            (std::map<std::string, std::string>{{"Date", "7:45000.500000001"},
                                                {"easting", "500100.5"},
                                                {"height", "12.5"},
                                                {"northing", "5300200.25"}}));
  // Exactly one relation row may be left after the rewrite. The second Step fails if the earlier
  // row was kept beside a new one.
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
  // 45000.5 is noon on 2023-03-15 and fits the column's text. Adding 1e-9 of a day, about 86
  // microseconds, goes beyond its milliseconds, so that value needs a side row.
  const double exact = 45000.5, finer = 45000.5 + 1e-9;
  // Neighbours differ in which values they have. The third object has no date between two that do,
  // and the second and last send theirs to a side row, so a binding left from the object before
  // would appear as an extra or wrong entry.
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
    // An absent optional leaves the setter uncalled, so the value must be absent from the stored
    // map too, and not stored as 0.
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
    // Adds the two values common to all cases. insert would not replace a key that a case gave
    // itself.
    expected.insert({{"easting", "500000.0"}, {"northing", "5300000.0"}});
    EXPECT_EQ(StoredValues(*OpenDatabase(), "Survey_Coordinates", IdOf(objects[i].Get())), expected)
        << i;
  }
}

// More rows of a kind than one statement writes, each filling a few columns of its own, the
// only row with a date last and alone in its statement: each keeps its values, none another's.
// A second write runs the statements again, its rows filling other columns: none keeps a value
// of the first. A value all rows of a statement share is bound once for them, but one row's
// other value is its own: a qxx in the first write, a northing (which the first shared) in the
// second.
TEST_P(SurveyDatasetFileTest, a_write_of_many_rows_keeps_each_rows_own_columns) {
  // The rows are expected to go out in statements of falling size. That puts rows 0 to 127 in the
  // first, 128 to 191 in the second, and row 202 alone in the last.
  constexpr int kCoordinates = 203;  // 128 + 64 + 8 + 2 + 1
  for (int write : {0, 1}) {
    SCOPED_TRACE(write);
    std::vector<ComPtr<ISurveyObject>> objects;
    std::vector<std::map<std::string, std::string>> expected;
    for (int i = 0; i < kCoordinates; ++i) {
      // Row 100 lies inside the first statement of 128 rows, so one differing northing has to
      // break the sharing of a value that the other 127 rows have in common. Row 70 does the same
      // for qxx in the first write.
      const bool otherNorthing = write == 1 && i == 100;
      objects.push_back(Coordinate(500000.0 + i, otherNorthing ? 5300001.0 : 5300000.0));
      ComPtr<ITLSurveyCoordinate> values = objects.back().As<ITLSurveyCoordinate>();
      // The reference is good until the next emplace_back on expected, so it must not be kept
      // beyond this turn of the loop.
      std::map<std::string, std::string>& stored = expected.emplace_back();
      stored = {{"easting", std::to_string(500000 + i) + ".0"},
                {"northing", otherNorthing ? "5300001.0" : "5300000.0"}};
      const bool otherQxx = write == 0 && i == 70;
      values->SetQxx(Variant(otherQxx ? 0.75 : 0.5));
      stored["qxx"] = otherQxx ? "0.75" : "0.5";
      // The heights move by one row between the writes: rows 0, 3, 6 and on in the first, rows 2,
      // 5, 8 and on in the second. A height left bound from the first write would show in a row
      // that has none in the second.
      if ((i + write) % 3 == 0) {
        values->SetHeight(Variant(i + 0.5));
        stored["height"] = std::to_string(i) + ".5";
      }
      // Gives m0 to rows 63, 127 and 191 in the first write, where 127 and 191 end their
      // statements, and to rows 62, 126 and 190 in the second.
      if (i % 64 == 63 - write) {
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
    // Comparing whole maps finds both a lost value and one that came from another row.
    for (size_t i = 0; i < objects.size(); ++i)
      EXPECT_EQ(StoredValues(*OpenDatabase(), "Survey_Coordinates", IdOf(objects[i].Get())),
                expected[i])
          << i;
  }
}

// Coordinates of two surveys taking turns in one write, most rows of a statement in the first:
// each row keeps its own survey.
TEST_P(SurveyDatasetTest, a_write_of_rows_of_two_surveys_keeps_each_rows_survey) {
  // The rows are checked in the table by their survey column, as a wrong survey there would not
  // show in the coordinate's own values.
  ComPtr<ISurvey> other;
  ASSERT_EQ(dataset_->CreateSurvey("B", "Job B", other.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<ISurveyCoordinateClass> coordinates =
      ClassOfKind(kCoordinateKind).As<ISurveyCoordinateClass>();
  ASSERT_TRUE(coordinates);
  std::vector<ComPtr<ISurveyObject>> objects;
  std::vector<int32_t> surveys;
  for (int i = 0; i < 10; ++i) {  // statements of 8 rows and of 2
    // Rows 3 and 7 belong to the second survey, so the statement of eight rows holds six of one
    // and two of the other. The last two rows, 8 and 9, are both of the first survey.
    ISurvey* survey = i % 4 == 3 ? other.Get() : survey_.Get();
    ComPtr<ISurveyObject> made;
    ASSERT_EQ(coordinates->CreateObject(survey, made.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(made.As<ITLSurveyCoordinate>()->SetEasting(Variant(500000.0 + i)), S_OK);
    objects.push_back(made);
    // Adds an element and has its id filled in at once, which keeps surveys in step with objects,
    // index by index.
    ASSERT_EQ(survey->ObjectID(&surveys.emplace_back()), S_OK);
  }
  std::vector<IUnknown*> all;
  for (const auto& object : objects) all.push_back(object.Get());
  ComPtr<IInsertCache> cache;
  ASSERT_EQ(dataset_->InsertCache(-1, cache.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(cache->StoreAll(static_cast<int32_t>(all.size()), all.data()), S_OK);
  gdb::Statement stored =
      OpenDatabase()->Prepare("SELECT survey FROM \"Survey_Coordinates\" WHERE fid = ?");
  for (size_t i = 0; i < objects.size(); ++i) {
    stored.BindInt64(1, IdOf(objects[i].Get()));
    ASSERT_TRUE(stored.Step()) << i;
    EXPECT_EQ(stored.Int64(0), surveys[i]) << i;
    // Ends the run of the statement, so that the next id can be bound to it.
    stored.Reset();
  }
}

// Measurements holding two relations each, or some a third, or some their second in another
// role: every relation stored at its place, over more rows than one statement takes.
TEST_P(SurveyDatasetTest, a_write_of_many_objects_stores_each_relation_at_its_place) {
  // The same 203 measurements are written in three forms: two relations throughout, a few with a
  // third, and a few whose second has another role. The last two break the regular pattern of rows
  // in the middle of a statement.
  constexpr int kMeasurements = 203;  // 128 + 64 + 8 + 2 + 1
  enum Relations { kTwo, kSomeThree, kSomeOtherRole };
  for (Relations held : {kTwo, kSomeThree, kSomeOtherRole}) {
    SCOPED_TRACE(held);
    std::vector<ComPtr<ISurveyObject>> points, measurements;
    for (const char* name : {"A", "B", "C"}) points.push_back(Point(name, nullptr));
    // Holds the expected relations in order, as borrowed pointers with their roles. The points
    // vector keeps the objects alive, and their ids are asked for only after the write has given
    // them.
    std::vector<std::vector<std::pair<ISurveyObject*, int32_t>>> related;
    for (int i = 0; i < kMeasurements; ++i) {
      // Goes round the three points: measurement 4 runs from B to C, and measurement 5 from C to
      // A.
      ISurveyObject* from = points[i % 3].Get();
      ISurveyObject* to = points[(i + 1) % 3].Get();
      // Applies to measurements 9, 59, 109 and 159. They are put together by hand, as the helper
      // used for the others gives its second relation role 2 and not 3.
      if (held == kSomeOtherRole && i % 50 == 9) {
        measurements.push_back(NewObject(kMeasurementKind));
        ComPtr<ISurveyRelationsEdit> edit = measurements.back().As<ISurveyRelationsEdit>();
        ASSERT_EQ(edit->AddRelated(from, 1, -1), S_OK);
        ASSERT_EQ(edit->AddRelated(to, 3, -1), S_OK);
        related.push_back({{from, 1}, {to, 3}});
        continue;
      }
      measurements.push_back(Measurement(i, from, to));
      related.push_back({{from, 1}, {to, 2}});
      // Measurements 7, 57, 107 and 157 relate to their first point a second time, in role 2. The
      // two relations to one object must both be kept, at places 0 and 2.
      if (held == kSomeThree && i % 50 == 7) {
        ASSERT_EQ(measurements.back().As<ISurveyRelationsEdit>()->AddRelated(from, 2, -1), S_OK);
        related.back().emplace_back(from, 2);
      }
    }
    std::vector<IUnknown*> all;
    // The points go in ahead of the measurements that refer to them, in the same write, so 206
    // objects are stored at once.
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
        // Places must run from 0 without gaps. A measurement with a third relation must not shift
        // the places of those after it.
        EXPECT_EQ(stored.Int64(0), static_cast<int64_t>(position)) << i;
        EXPECT_EQ(stored.Int64(1), IdOf(related[i][position].first)) << i;
        EXPECT_EQ(stored.Int64(2), related[i][position].second) << i;
      }
      // No further row may follow, which would be a relation stored twice or one belonging to
      // another measurement.
      EXPECT_FALSE(stored.Step()) << i;
      stored.Reset();
    }
  }
}

}  // namespace
}  // namespace surveycore_test
