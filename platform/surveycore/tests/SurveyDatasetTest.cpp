/*
 * Checks that survey objects put into a survey dataset come back with the same values, relations
 * and point shapes, and that the dataset answers queries and interface calls consistently. The
 * round trips build objects in memory, merge them into the dataset, note their ids, let go of the
 * pointers, reopen, and load the objects again by kind and id. Merge order matters: coordinates go
 * in before the points that hold them, and points before measurements and setups, since relating
 * to an object that has not been stored makes the merge fail. Other tests try where clauses, join
 * filters, the domain check and registrations on the same fixture. One suite runs on the file and
 * the server engine, the other on the file engine alone.
 */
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

// Builds one small net, two points with coordinates, a measurement between them and a setup
// holding both point and measurement, and compares it after a reopen. The relation roles used are
// 3 from a point to its coordinate, 1 and 2 from the measurement to its two points, and 1 and 2
// from the setup to its point and its measurement.
TEST_P(SurveyDatasetTest, merged_objects_come_back_after_the_file_is_reopened) {
  ComPtr<ISurveyObject> c1 = Coordinate(500100.5, 5300200.25);
  ComPtr<ITLSurveyCoordinate> c1Values = c1.As<ITLSurveyCoordinate>();
  c1Values->SetHeight(Variant(12.5));
  c1Values->SetM0(Variant(0.01));
  c1Values->SetQzz(Variant(4.0));
  // The half in 45000.5 is half a day, so the time of day has to survive the store as well as the
  // day.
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
  // The last argument is the position in the relation list: -1 appends and 0 inserts in front. p2
  // is added first, then p1 takes index 0, so after the reload p1 is expected at 0 with role 1 and
  // p2 at 1 with role 2.
  m.As<ISurveyRelationsEdit>()->AddRelated(p2.Get(), 2, -1);
  m.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, 0);  // before the target

  ComPtr<ISurveyObject> s = NewObject(kSetupKind);
  s.As<IQMXSetup>()->SetName("P1 / 1");
  s.As<IInstrumentSetup>()->SetInstrumentHeight(Variant(1.55));
  s.As<ISurveyRelationsEdit>()->AddRelated(p1.Get(), 1, -1);
  s.As<ISurveyRelationsEdit>()->AddRelated(m.Get(), 2, -1);

  // Four merges in order of dependence, so each object relates only to objects that already have
  // an id. Putting the setup before its measurement would break this.
  ASSERT_EQ(MergeAll({c1.Get(), c2.Get()}), S_OK);
  ASSERT_EQ(MergeAll({p1.Get(), p2.Get()}), S_OK);
  ASSERT_EQ(MergeAll({m.Get()}), S_OK);
  ASSERT_EQ(MergeAll({s.Get()}), S_OK);
  // The ids must be read now: they are all that is left to find the objects by once the pointers
  // are let go.
  const int32_t c1Id = IdOf(c1.Get()), p1Id = IdOf(p1.Get()), p2Id = IdOf(p2.Get());
  const int32_t mId = IdOf(m.Get()), sId = IdOf(s.Get());
  // c1Values and polar are further references to the same coordinate and measurement, so they have
  // to go as well. An object still alive could be handed out again and would hide a value that was
  // not stored.
  c1.Reset(), c2.Reset(), p1.Reset(), p2.Reset(), m.Reset(), s.Reset();
  c1Values.Reset(), polar.Reset();
  Reopen();

  ComPtr<ISurveyObject> point = Reload(kSurveyPointKind, p1Id);
  com::Bstr name;
  point.As<ITLSurveyPoint>()->Name(&name);
  EXPECT_EQ(name, "P1");
  // The arguments after the object are the relation's index, the expected id and the expected
  // role.
  ExpectRelated(point.Get(), 0, c1Id, 3);
  // The shape must lie at the easting and northing of c1. Both numbers end in a half or a quarter,
  // which doubles hold exactly, so comparing without a tolerance is right here.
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
  // Follows the relation backwards, from the coordinate to the point that holds it. As point is
  // still held, the answer has to be that very object and not a second one with the same id.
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
  // Only device 2 was given a setup id. Asking for device 3 has to write -1 over the 7 left in the
  // variable by the call before.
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
  // The point reached through the setup is the same object as the one loaded directly, so a change
  // made through one path is seen through the other.
  ComPtr<ISurveyObject> related;
  int32_t role = 0;
  setup.As<ISurveyRelationsEdit>()->Related(0, related.ReleaseAndGetAddressOf(), &role);
  EXPECT_TRUE(com::IsSameObject(related.Get(), point.Get()));
}

// Once the related object is stored, the relation needs only its id. The test drops the last
// outside pointer to the measurement, then reads it through the setup, both before the setup is
// stored and after a reopen.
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
  // If the setup held a reference, the measurement would survive this and the live count would not
  // fall. The check asks only for a drop, not for its size, because freeing one object may free
  // others it holds.
  m.Reset();
  EXPECT_LT(com::detail::LiveObjectCount().load(), live);

  // It reads the measurement back by its id, and while one holds it gives that object.
  ExpectRelated(s.Get(), 1, mId, 2);
  // Holding first keeps the measurement that was read back alive, so the second call has to give
  // the same object instead of reading another from the store.
  ComPtr<ISurveyObject> first, again;
  int32_t role = 0;
  ASSERT_EQ(relations->Related(1, first.ReleaseAndGetAddressOf(), &role), S_OK);
  ASSERT_EQ(relations->Related(1, again.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(com::IsSameObject(first.Get(), again.Get()));
  Variant hz;
  first.As<IPolarMeasurement>()->HzAngle(&hz);
  EXPECT_EQ(hz, Variant(1.25));
  // The measurement read by its id brings its own relations along, here the first point with role
  // 1.
  ExpectRelated(first.Get(), 0, p1Id, 1);

  ASSERT_EQ(MergeAll({s.Get()}), S_OK);
  const int32_t sId = IdOf(s.Get());
  // relations is another reference to the setup, so resetting s alone would leave the setup alive
  // across the reopen.
  first.Reset(), again.Reset(), relations.Reset(), s.Reset(), p1.Reset(), p2.Reset();
  Reopen();
  ComPtr<ISurveyObject> setup = Reload(kSetupKind, sId);
  ExpectRelated(setup.Get(), 0, p1Id, 1);
  ExpectRelated(setup.Get(), 1, mId, 2);
}

// An import stores the coordinates first, then relates each to its point: the point holds the
// stored coordinate by its id, and is placed by it whether or not anything else still holds it.
TEST_P(SurveyDatasetTest, a_point_holds_a_stored_coordinate_by_its_id_and_is_placed_by_it) {
  // Each pass merges a new coordinate and a new point named P1 into the same dataset, so the
  // checks go by the ids of that pass and not by name.
  for (const bool heldElsewhere : {true, false}) {
    SCOPED_TRACE(heldElsewhere ? "coordinate held elsewhere" : "coordinate let go");
    ComPtr<ISurveyObject> c = Coordinate(500100.5, 5500200.25);
    ASSERT_EQ(MergeAll({c.Get()}), S_OK);
    const int32_t cId = IdOf(c.Get());
    ComPtr<ISurveyObject> p = Point("P1", c.Get());
    // The coordinate is let go before the point is merged. The merge then has no outside pointer
    // to lean on and must get the easting and northing through the stored id.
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
    // Identity can be asked for only while c is held. In the other pass c is empty and the part
    // has been read anew, so its id and easting stand in for the comparison.
    if (heldElsewhere) {
      EXPECT_TRUE(com::IsSameObject(part.Get(), c.Get()));
    }
    Variant easting;
    part.As<ITLSurveyCoordinate>()->Easting(&easting);
    EXPECT_EQ(easting, Variant(500100.5));

    const int32_t pId = IdOf(p.Get());
    part.Reset(), p.Reset(), c.Reset();
    Reopen();
    // With every pointer gone and the dataset reopened, the relation must still give the
    // coordinate's id with role 3.
    ExpectRelated(Reload(kSurveyPointKind, pId).Get(), 0, cId, 3);
  }
}

// Guards a fault: a coordinate without a northing placed its point at northing 0, and one
// without either value at (0, 0). An empty value is unknown: the next coordinate with both
// places the point, and none leaves it without a shape. A height is known all the same: the
// point without a shape shows it in its elevation and height.
TEST_P(SurveyDatasetTest, a_coordinate_without_a_northing_or_easting_places_no_point) {
  // Three coordinates: this one has an easting and a height but no northing, the next has no
  // values, and the last has both easting and northing.
  ComPtr<ISurveyObject> eastingOnly = NewObject(kCoordinateKind);
  eastingOnly.As<ITLSurveyCoordinate>()->SetEasting(Variant(500100.0));
  eastingOnly.As<ITLSurveyCoordinate>()->SetHeight(Variant(10.0));
  ComPtr<ISurveyObject> empty = NewObject(kCoordinateKind);
  ComPtr<ISurveyObject> full = Coordinate(500200.0, 5500300.0);
  ASSERT_EQ(MergeAll({eastingOnly.Get(), empty.Get(), full.Get()}), S_OK);
  // P1 holds the two incomplete coordinates and must stay without a shape. P2 holds the same
  // incomplete one first and the full one second, so the search must pass over the first and place
  // P2 at (500200, 5500300).
  ComPtr<ISurveyObject> unplaced = Point("P1", eastingOnly.Get());
  unplaced.As<ISurveyRelationsEdit>()->AddRelated(empty.Get(), 3, -1);
  ComPtr<ISurveyObject> placed = Point("P2", eastingOnly.Get());
  placed.As<ISurveyRelationsEdit>()->AddRelated(full.Get(), 3, -1);
  ASSERT_EQ(MergeAll({unplaced.Get(), placed.Get()}), S_OK);
  ComPtr<IGeometry> shape;
  ASSERT_EQ(unplaced.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
  // A point without a place is no error: the call succeeds and gives a null shape.
  EXPECT_FALSE(shape);
  ASSERT_EQ(placed.As<ISurveyGraphicsObject>()->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
  double x = 0.0, y = 0.0;
  ASSERT_EQ(shape.As<IPoint>()->QueryCoords(&x, &y), S_OK);
  EXPECT_EQ(x, 500200.0);
  EXPECT_EQ(y, 5500300.0);
  // Reads the stored row itself, to see that the geometry column is null while the height taken
  // from the first coordinate is written to both height columns.
  std::shared_ptr<gdb::Database> db = OpenDatabase();
  gdb::Statement row = db->Prepare(
      "SELECT elevation, height, CASE WHEN geom IS NULL THEN 1 ELSE 0 END FROM "
      "\"Survey_Points\" WHERE fid = ?");
  row.Bind(1, Variant(IdOf(unplaced.Get())));
  ASSERT_TRUE(row.Step());
  // A null is turned into -1, so that a missing height fails against 10 with a value that cannot
  // be mistaken for a stored 0.
  EXPECT_EQ(row.IsNull(0) ? -1.0 : row.Double(0), 10.0);
  EXPECT_EQ(row.IsNull(1) ? -1.0 : row.Double(1), 10.0);
  EXPECT_EQ(row.Int64(2), 1);
}

// Works on objects in memory only; nothing is merged. Corrections and offsets are separate groups
// of values, each copied through its own interface, so a full copy of a measurement's values takes
// a call for each.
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
  // One call on the setup interface also has to bring the remarks and the date, although those
  // were set through IQMXObjectInfo.
  ASSERT_EQ(copy.As<IQMXSetup2>()->CopyFrom(setup.As<IQMXSetup>().Get()), S_OK);
  com::Bstr text;
  copy.As<IQMXSetup>()->Name(&text);
  EXPECT_EQ(text, "P7 / 2");
  copy.As<IQMXObjectInfo>()->Remarks(&text);
  EXPECT_EQ(text, "windy");
  copy.As<IInstrumentSetup>()->Date(&value);  // the date is the aggregated setup's
  EXPECT_EQ(value, Variant::Date(45001.0));
}

// Puts values of many types into one offset in turn, so anything left over from the previous type
// would show in the next read. Null is a value of its own and must read back as null, while
// putting an empty variant takes the value away.
TEST_P(SurveyDatasetTest, an_own_value_reads_back_as_it_was_last_put_whatever_its_type) {
  // A real object to store as an interface value; the list below holds it as IUnknown. The decimal
  // in that list is 12345 with a scale of 2, that is 123.45.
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
  // A neighbour set before the loop and read after it, to show that replacing and removing
  // OffsetUp leaves other values of the same object alone.
  offsets->SetOffsetRight(Variant(2.0));
  for (const Variant& value : values) {
    // The variant's type number names the failing entry, since not all the values can be printed
    // as text.
    SCOPED_TRACE(value.vt);
    ASSERT_EQ(offsets->SetOffsetUp(value), S_OK);
    Variant read;
    ASSERT_EQ(offsets->OffsetUp(&read), S_OK);
    EXPECT_EQ(read, value);
    // A name the objects do not know holds its values as well.
    if (value.vt == VT_BSTR) {
      // A code is passed as a string, so only the three string entries get here: forty characters,
      // none, and "short".
      ASSERT_EQ(point->SetCode(value.bstrVal), S_OK);
      com::Bstr code;
      ASSERT_EQ(point->Code(&code), S_OK);
      EXPECT_EQ(code, value.bstrVal);
    }
  }
  // Taken away, the value reads empty; the others stay.
  ASSERT_EQ(offsets->SetOffsetUp(Variant()), S_OK);
  // Starts out as 1.0, so that an empty result proves the call wrote to it.
  Variant read(1.0);
  offsets->OffsetUp(&read);
  EXPECT_TRUE(read.IsEmpty());
  offsets->OffsetRight(&read);
  EXPECT_EQ(read, Variant(2.0));
}

// The clause is parsed in a narrow form: comparisons by equality, joined by AND, on known fields.
// The rest is refused with E_INVALIDARG.
TEST_P(SurveyDatasetTest, where_clauses_select_surveys_with_bound_values) {
  ComPtr<ISurvey> quoted;
  // The first argument is the prefix and the second the name. The quote in the prefix is there for
  // the first clause below. The survey "Job A" with prefix A comes from the fixture.
  ASSERT_EQ(dataset_->CreateSurvey("O'Brien", "Quoted", quoted.ReleaseAndGetAddressOf()), S_OK);
  struct Case {
    const char* where;
    HRESULT result;
    const char* firstName;  // null: none found
  };
  // A doubled quote stands for one quote within a value, so 'O''Brien' finds O'Brien. By the same
  // rule the fourth clause is a single value, x' OR '1'='1, which is no survey's prefix: it
  // succeeds and finds nothing. Field names match in either case. OR, the unequal sign, an unknown
  // field and a second statement are each refused.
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
    // A refused clause must fail here, when the enumeration is asked for, and not later at the
    // first Next.
    ASSERT_EQ(dataset_->Surveys(c.where, surveys.ReleaseAndGetAddressOf()), c.result);
    if (FAILED(c.result)) continue;
    ComPtr<ISurvey> first;
    // No match is not an error: the enumeration is given, and its first Next answers S_FALSE.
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

// Guards the order of the model's fields: a caller may take the name of field 0 and build a prefix
// clause from it, so moving another field to the front would break such queries.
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
  // The query has to give the survey object the fixture already holds, not another one for the
  // same row.
  EXPECT_TRUE(com::IsSameObject(found.Get(), survey_.Get()));
}

TEST_P(SurveyDatasetTest, dataset_and_survey_answer_the_same_spatial_reference) {
  ComPtr<ISpatialReference> fromDataset, fromSurvey;
  ASSERT_EQ(dataset_.As<IGeoDataset>()->SpatialReference(fromDataset.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(survey_.As<IGeoDataset>()->SpatialReference(fromSurvey.ReleaseAndGetAddressOf()), S_OK);
  // Rules out that neither of them has a spatial reference before the two are compared by
  // identity.
  ASSERT_TRUE(fromDataset);
  EXPECT_TRUE(com::IsSameObject(fromDataset.Get(), fromSurvey.Get()));
  ComPtr<ISurveyDataset> back;
  ASSERT_EQ(survey_->SurveyDataset(back.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(back.Get(), dataset_.Get()));
}

// Separates two failures: a position that is a number but lies outside the domain gives
// kOutOfDomain, while a value that cannot be read as a number gives E_INVALIDARG.
TEST_P(SurveyDatasetTest, position_check_tests_the_domain) {
  ComPtr<ISurveyFacet> facet = survey_.As<ISurveyFacet>();
  EXPECT_EQ(facet->CheckPosition(Variant(500000.0), Variant(5500000.0), Variant(true)), S_OK);
  EXPECT_EQ(facet->CheckPosition(Variant(399999.0), Variant(5500000.0), Variant(true)),
            surveycore::kOutOfDomain);
  EXPECT_EQ(facet->CheckPosition(Variant("east"), Variant(5500000.0), Variant(true)), E_INVALIDARG);
  // Values that are no reals are taken as they convert.
  EXPECT_EQ(facet->CheckPosition(Variant("500000"), Variant(int32_t{5500000}), Variant(true)),
            S_OK);
  // The text "1.0" converts to 1, far below the domain's northings. The answer is therefore
  // kOutOfDomain and not E_INVALIDARG, which shows that the converted value is what gets tested.
  EXPECT_EQ(facet->CheckPosition(Variant(500000.0), Variant("1.0"), Variant(true)),
            surveycore::kOutOfDomain);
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
  // Asking for an interface the class does not have gives an empty pointer, which is how callers
  // can tell a point class from a coordinate class.
  EXPECT_FALSE(ClassOfKind(kSurveyPointKind).As<ISurveyCoordinateClass>());
  ComPtr<ISurveyClass> ofPoint;
  ASSERT_EQ(point->SurveyClass(ofPoint.ReleaseAndGetAddressOf()), S_OK);
  int32_t kind = -1;
  ofPoint->Kind(&kind);
  EXPECT_EQ(kind, kSurveyPointKind);
}

// The inner query picks the points, and the join then gives a pair for each setup related to them
// in the given role. The third setup stands on P8 and must not turn up.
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
  // Joins the points chosen by the query to objects of the setup kind whose relation to them has
  // role 1, the role used in the AddRelated calls above.
  join->Define(query.Get(), kSetupKind, 1);
  ComPtr<IEnumSurveyObjectPair> pairs;
  ASSERT_EQ(ClassOfKind(kSurveyPointKind)->ObjectPairs(join.Get(), pairs.ReleaseAndGetAddressOf()),
            S_OK);
  std::vector<int32_t> setups;
  ComPtr<ISurveyObject> point, setup;
  // A point with two setups comes in two pairs. The point must be the same object in both, namely
  // the one still held as station.
  while (pairs->Next(point.ReleaseAndGetAddressOf(), setup.ReleaseAndGetAddressOf()) == S_OK) {
    EXPECT_TRUE(com::IsSameObject(point.Get(), station.Get()));
    setups.push_back(IdOf(setup.Get()));
  }
  // Compares order as well as content: the setups are expected in the order they were merged.
  EXPECT_EQ(setups, (std::vector<int32_t>{IdOf(first.Get()), IdOf(second.Get())}));
}

// Opening a dataset has to create the index when it is missing, and the join over stored relations
// must work afterwards. The index is looked up in sqlite_master, a table of SQLite's own, so the
// test belongs to the file engine.
TEST_P(SurveyDatasetFileTest, a_file_without_the_holders_index_opens_and_gains_it) {
  ComPtr<ISurveyObject> station = Point("P7", nullptr);
  ASSERT_EQ(MergeAll({station.Get()}), S_OK);
  ComPtr<ISurveyObject> setup = NewObject(kSetupKind);
  setup.As<ISurveyRelationsEdit>()->AddRelated(station.Get(), 1, -1);
  ASSERT_EQ(MergeAll({setup.Get()}), S_OK);
  const int32_t stationId = IdOf(station.Get()), setupId = IdOf(setup.Get());
  station.Reset();
  setup.Reset();
  // Gives 1 when the index exists and 0 when it does not; -1 would mean that the query returned no
  // row.
  auto indexCount = [&] {
    std::shared_ptr<gdb::Database> db = OpenDatabase();
    gdb::Statement s =
        db->Prepare("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Survey_Relations_related'");
    return s.Step() ? s.Int64(0) : -1;
  };
  // A new dataset already has the index. Without this check a misspelt name would also count as 0
  // after the drop.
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
  // Exactly one setup was related to the point, so a second pair would mean that a relation is
  // counted twice.
  EXPECT_NE(pairs->Next(point.ReleaseAndGetAddressOf(), holder.ReleaseAndGetAddressOf()), S_OK);
}

TEST_P(SurveyDatasetTest, an_object_related_to_an_unstored_one_is_refused) {
  // The coordinate was never merged, so it has no id the point's relation could be stored with.
  ComPtr<ISurveyObject> point = Point("P1", Coordinate(500000.0, 5500000.0).Get());
  EXPECT_EQ(MergeAll({point.Get()}), E_FAIL);
  // An id of 0 marks an object that is not stored, so the refused merge must not leave a new id on
  // the point.
  EXPECT_EQ(IdOf(point.Get()), 0);
}

TEST_P(SurveyDatasetFileTest, the_workspace_and_feature_classes_are_the_datasets) {
  ComPtr<IWorkspaceTesting> testing = workspace_.As<IWorkspaceTesting>();
  // The type is set through the fixture's workspace and read through the one the dataset gives, so
  // the two have to share their state.
  ASSERT_EQ(testing->SetType(gdb::kRemoteDatabaseWorkspace), S_OK);
  ComPtr<IDataWorkspace> workspace;
  ASSERT_EQ(dataset_->Workspace(workspace.ReleaseAndGetAddressOf()), S_OK);
  int32_t type = 0;
  workspace->Type(&type);
  EXPECT_EQ(type, gdb::kRemoteDatabaseWorkspace);
  // Starts as true, so that the expected false can only come from the call.
  VARIANT_BOOL versioned = VARIANT_TRUE;
  ComPtr<IVersionedObject> versions = dataset_.As<IVersionedObject>();
  ASSERT_EQ(versions->IsRegisteredAsVersioned(&versioned), S_OK);
  EXPECT_EQ(versioned, VARIANT_FALSE);
  // Takes effect for good: the flag is read again only after the reopen, at the end of the test.
  versions->RegisterAsVersioned(VARIANT_TRUE);

  // A table needs a field list to be created; a single object id field is enough here, as no row
  // is written.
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
  // Everything taken from the old dataset and workspace is let go before they are reopened. table
  // is filled again below.
  table.Reset(), connectivity.Reset(), versions.Reset(), testing.Reset(), workspace.Reset();
  Reopen();
  ASSERT_EQ(workspace_.As<IFeatureWorkspace>()->OpenTable("Codes", table.ReleaseAndGetAddressOf()),
            S_OK);
  // The table is a newly opened object, so the registration must be recognised by something stored
  // and not by the pointer that was registered. Both flags were false before the reopen, so true
  // has to come from these calls.
  ASSERT_EQ(dataset_.As<IFeatureClassConnectivity>()->IsRegistered(table.Get(), &registered), S_OK);
  EXPECT_EQ(registered, VARIANT_TRUE);
  ASSERT_EQ(dataset_.As<IVersionedObject>()->IsRegisteredAsVersioned(&versioned), S_OK);
  EXPECT_EQ(versioned, VARIANT_TRUE);
}

// Runs each test of this suite once per engine, with the engine's name in the test's name. A test
// added here must therefore not rely on features of one engine.
INSTANTIATE_TEST_SUITE_P(Engines, SurveyDatasetTest,
                         ::testing::Values(gdb::testing::Engine::File,
                                           gdb::testing::Engine::Server),
                         gdb::testing::EngineName);
// Tests that need the file engine use this fixture and run once.
INSTANTIATE_TEST_SUITE_P(Engines, SurveyDatasetFileTest,
                         ::testing::Values(gdb::testing::Engine::File), gdb::testing::EngineName);

}  // namespace
}  // namespace surveycore_test
