// The coordinate and point data objects: standard deviations through Calcora's arithmetic, the
// identifier pair, the spatial reference and units of the holding set, copies between the two
// kinds, and the codes each answers for a record it cannot reach.
#include <cmath>

#include "DataObjectTest.h"
#include "com/ErrorInfo.h"
#include "com/testing/VariantNumber.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace {

using survey::testing::DataObjectTest;

// Adds nothing to DataObjectTest and only groups the tests under their own name. The tests get
// their objects from NewObject, which takes the class of a set and, where a test also needs the
// set itself, a pointer that receives it.
class CoordinateDataObjectsTest : public DataObjectTest {};

using com::testing::Number;

TEST_F(CoordinateDataObjectsTest, position_put_on_an_empty_m0_stores_m0_one_and_half_the_variance) {
  // The same numbers must come out of all three kinds of record, although they keep their values
  // in different fields: M0 is field 1 in the coordinate sets and field 4 in the point set.
  for (const CLSID& set : {CLSID_CoordDataSet, CLSID_TLPointDataSet, CLSID_TLCoordDataSet}) {
    SCOPED_TRACE(com::GuidToString(set));
    auto coordinate = NewObject<ISurveyCoordinate>(set);
    ASSERT_TRUE(coordinate);
    // Nothing has been stored yet, so M0 is empty and has to be set to 1 before a variance can be
    // scaled by it. With 0.02 the square is 0.0004, and each axis gets half of it, 0.0002.
    ASSERT_EQ(coordinate->SetStdDevPosition(0.02), S_OK);
    com::Variant m0, qxx, qyy, qzz, sigma;
    ASSERT_EQ(coordinate->M0(&m0), S_OK);
    ASSERT_EQ(coordinate->Qxx(&qxx), S_OK);
    ASSERT_EQ(coordinate->Qyy(&qyy), S_OK);
    ASSERT_EQ(coordinate->Qzz(&qzz), S_OK);
    // By hand: Qxx = Qyy = sigma^2 / 2 = 0.0002; sigma = M0 * sqrt(Qxx + Qyy) = 0.02.
    EXPECT_DOUBLE_EQ(Number(m0), 1.0);
    EXPECT_NEAR(Number(qxx), 0.0002, 1e-15);
    EXPECT_NEAR(Number(qyy), 0.0002, 1e-15);
    // A position says nothing about the height, so Qzz must still be empty rather than 0.
    EXPECT_EQ(qzz.vt, VT_EMPTY);
    ASSERT_EQ(coordinate->StdDevPosition(&sigma), S_OK);
    // Reads back through the reverse formula: 1 * sqrt(0.0002 + 0.0002) = sqrt(0.0004) = 0.02. The
    // tolerance allows for rounding in the square and the root.
    EXPECT_NEAR(Number(sigma), 0.02, 1e-15);

    // Height: Qzz = sigma^2, sigma = M0 * sqrt(Qzz).
    ASSERT_EQ(coordinate->SetStdDevHeight(0.03), S_OK);
    // M0 is already 1 from the position step, so Qzz is the plain square, 0.03 * 0.03 = 0.0009.
    // The height uses one variance and is therefore not halved.
    ASSERT_EQ(coordinate->Qzz(&qzz), S_OK);
    EXPECT_NEAR(Number(qzz), 0.0009, 1e-15);
    ASSERT_EQ(coordinate->StdDevHeight(&sigma), S_OK);
    EXPECT_NEAR(Number(sigma), 0.03, 1e-15);
  }
}

TEST_F(CoordinateDataObjectsTest, a_quality_object_that_cannot_be_made_is_tried_again) {
  auto coordinate = NewObject<ISurveyCoordinate>(CLSID_CoordDataSet);
  ASSERT_TRUE(coordinate);
  // Makes creation of the inner quality object fail, which the coordinate needs for the standard
  // deviation. The creation error must come back as it is, not mapped to E_UNEXPECTED as an
  // unreachable field is.
  com::testing::FailCreation(CLSID_SurveyCoordinate, E_OUTOFMEMORY);
  EXPECT_EQ(coordinate->SetStdDevPosition(0.02), E_OUTOFMEMORY);
  com::Variant m0;
  ASSERT_EQ(coordinate->M0(&m0), S_OK);
  // The failed call must leave the record untouched; an M0 of 1 here would mean that it had
  // written before it had the object.
  EXPECT_EQ(m0.vt, VT_EMPTY);
  com::testing::ResetCreationFailures();
  // The same coordinate is used again, so this passes only if the earlier failure was not
  // remembered.
  EXPECT_EQ(coordinate->SetStdDevPosition(0.02), S_OK);
}

TEST_F(CoordinateDataObjectsTest,
       identifiers_are_not_implemented_by_a_coordinate_and_zero_for_a_new_point) {
  auto coordinate = NewObject<ISurveyCoordinate>(CLSID_CoordDataSet);
  auto point = NewObject<ITLSurveyPoint>(CLSID_TLPointDataSet);
  ASSERT_TRUE(coordinate && point);
  // Both start at 7, a value neither object answers, so the -1 and the 0 below must have been
  // written by the calls.
  int32_t objectID = 7, classID = 7;
  EXPECT_EQ(coordinate->GetObjectIDs(&objectID, &classID), E_NOTIMPL);
  // The outputs are set to -1 even though the call reports E_NOTIMPL, so a caller that ignores the
  // code does not read its old values.
  EXPECT_EQ(objectID, -1);
  EXPECT_EQ(classID, -1);
  EXPECT_EQ(point->GetObjectIDs(&objectID, &classID), S_OK);
  EXPECT_EQ(objectID, 0);
  EXPECT_EQ(classID, 0);
  // The two kinds also differ in their code for a null output: E_INVALIDARG from the coordinate,
  // E_POINTER from the point.
  EXPECT_EQ(coordinate->GetObjectIDs(nullptr, &classID), E_INVALIDARG);
  EXPECT_EQ(point->GetObjectIDs(&objectID, nullptr), E_POINTER);
}

TEST_F(CoordinateDataObjectsTest, operations_the_system_does_not_use_are_not_implemented) {
  auto point = NewObject<ITLSurveyPoint>(CLSID_TLPointDataSet);
  auto coordinate = NewObject<ITLSurveyCoordinate>(CLSID_TLCoordDataSet);
  ASSERT_TRUE(point && coordinate);
  // The argument is an ordinary number, so the refusal comes from the operation itself and not
  // from an empty value.
  const com::Variant a(1.0);
  EXPECT_EQ(point->Reserved1(a), E_NOTIMPL);        // operation 33
  EXPECT_EQ(point->Reserved2(a), E_NOTIMPL);        // 34
  EXPECT_EQ(point->Reserved3(a, a, a), E_NOTIMPL);  // 35
  EXPECT_EQ(point->Reserved4(a), E_NOTIMPL);        // 36
  EXPECT_EQ(point->Reserved5(a), E_NOTIMPL);        // 37
  EXPECT_EQ(point->Reserved6(a), E_NOTIMPL);        // 38
  EXPECT_EQ(point->Reserved7(a, a), E_NOTIMPL);     // 39
  EXPECT_EQ(point->Reserved8(a, a), E_NOTIMPL);     // 40
  EXPECT_EQ(coordinate->Reserved1(a), E_NOTIMPL);   // 31
}

TEST_F(CoordinateDataObjectsTest, a_new_point_has_its_sets_unknown_coordinate_system) {
  com::ComPtr<IDataObjectSet> set;
  auto point = NewObject<ITLSurveyPoint>(CLSID_TLPointDataSet, &set);
  ASSERT_TRUE(point);
  com::ComPtr<ISpatialReference> ofSet, ofPoint;
  // Reads the reference once from the set and once from the point, with neither given one
  // beforehand.
  ASSERT_EQ(set.As<ITLPointDataSet>()->SpatialReference(ofSet.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(point->SpatialReference(ofPoint.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(ofSet.As<IUnknownCoordinateSystem>());
  // Compares object identity, because a second unknown coordinate system made for the point would
  // pass the check above as well.
  EXPECT_TRUE(com::IsSameObject(ofSet.Get(), ofPoint.Get()));
}

TEST_F(CoordinateDataObjectsTest, coordinate_units_are_those_the_set_gives_its_fields) {
  for (const CLSID& setClass : {CLSID_CoordDataSet, CLSID_TLCoordDataSet}) {
    SCOPED_TRACE(com::GuidToString(setClass));
    com::ComPtr<IDataObjectSet> set;
    auto units = NewObject<ISurveyCoordinateUnitDef>(setClass, &set);
    ASSERT_TRUE(units);
    com::ComPtr<IScalarReference> unit;
    // The set still has its unknown coordinate system, so the field has no unit. The answer is
    // E_FAIL with a null output, not a default unit.
    EXPECT_EQ(units->PositionUnit(unit.ReleaseAndGetAddressOf()), E_FAIL);
    EXPECT_FALSE(unit);

    auto system = Utm32NorthInFeet();
    // The record already exists when the set gets its reference. The unit found afterwards shows
    // that a record follows later changes of its set and is not fixed when it is created.
    ASSERT_EQ(set.As<ICoordDataSet>()->SetSpatialReference(system.Get()), S_OK);
    ASSERT_EQ(units->PositionUnit(unit.ReleaseAndGetAddressOf()), S_OK);
    double factor = 0;
    ASSERT_EQ(unit->Factor(&factor), S_OK);
    // One international foot is 0.3048 metres, so the factor converts a value in the system's unit
    // to metres.
    EXPECT_DOUBLE_EQ(factor, 0.3048);
    ASSERT_EQ(units->HeightUnit(unit.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(units->PositionUnit(nullptr), E_POINTER);

    // The coordinate's spatial reference is the set's.
    com::ComPtr<ISpatialReference> held;
    // Asks the same record through its coordinate interface, which must hand out the very object
    // given to the set.
    ASSERT_EQ(units.As<ISurveyCoordinate>()->SpatialReference(held.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(com::IsSameObject(held.Get(), system.Get()));
  }
}

TEST_F(CoordinateDataObjectsTest,
       a_point_copies_from_a_coordinate_nothing_and_the_other_way_all_but_the_name) {
  auto coordinate = NewObject<ISurveyCoordinate>(CLSID_CoordDataSet);
  auto point = NewObject<ITLSurveyPoint>(CLSID_TLPointDataSet);
  ASSERT_TRUE(coordinate && point);
  // Gives the source a value, so that the empty easting checked below proves that nothing was
  // copied and not merely that there was nothing to copy.
  ASSERT_EQ(coordinate->SetEasting(100.0), S_OK);
  ASSERT_EQ(point->CopyFrom(coordinate.Get()), E_NOTIMPL);
  com::Variant easting;
  ASSERT_EQ(point->Easting(&easting), S_OK);
  EXPECT_EQ(easting.vt, VT_EMPTY);
  int32_t objectID = 1, classID = 1;
  // The identifiers start at 1 and must read 0, as for a new point, so the refused copy has not
  // changed them either.
  ASSERT_EQ(point->GetObjectIDs(&objectID, &classID), S_OK);
  EXPECT_EQ(objectID, 0);
  EXPECT_EQ(classID, 0);

  // The name has no counterpart in the coordinate's interface, so the copy must succeed without
  // it.
  ASSERT_EQ(point->SetName("P1"), S_OK);
  ASSERT_EQ(point->SetEasting(1.0), S_OK);
  ASSERT_EQ(point->SetNorthing(2.0), S_OK);
  ASSERT_EQ(point->SetHeight(3.0), S_OK);
  ASSERT_EQ(point->SetDate(4.0), S_OK);
  ASSERT_EQ(point->SetM0(5.0), S_OK);
  ASSERT_EQ(point->SetQyz(6.0), S_OK);
  ASSERT_EQ(coordinate->CopyFrom(point.Get()), S_OK);
  using Get = HRESULT (ISurveyCoordinate::*)(com::Variant*);
  // The values 1 to 6 are all different, so a copy that mixed up two fields would show. Qyz stands
  // for the covariances, which are easy to miss next to the variances on the diagonal.
  const std::pair<Get, double> copied[] = {
      {&ISurveyCoordinate::Easting, 1.0}, {&ISurveyCoordinate::Northing, 2.0},
      {&ISurveyCoordinate::Height, 3.0},  {&ISurveyCoordinate::Date, 4.0},
      {&ISurveyCoordinate::M0, 5.0},      {&ISurveyCoordinate::Qyz, 6.0}};
  for (auto [get, expected] : copied) {
    com::Variant value;
    ASSERT_EQ((coordinate.Get()->*get)(&value), S_OK);
    EXPECT_EQ(value, com::Variant(expected));
  }
  // The coordinate keeps its own set's spatial reference.
  com::ComPtr<ISpatialReference> held;
  ASSERT_EQ(coordinate->SpatialReference(held.ReleaseAndGetAddressOf()), S_OK);
  // Holds after the copy too: the reference belongs to the set and does not travel with the
  // values.
  EXPECT_TRUE(held.As<IUnknownCoordinateSystem>());
}

TEST_F(CoordinateDataObjectsTest, a_point_name_reads_null_until_a_string_is_stored) {
  auto point = NewObject<ITLSurveyPoint>(CLSID_TLPointDataSet);
  ASSERT_TRUE(point);
  // Starts with text in the output, so the null checked below shows that Name clears it even when
  // there is nothing to read.
  com::Bstr name("stale");
  EXPECT_EQ(point->Name(&name), S_OK);
  EXPECT_TRUE(name.IsNull());
  // Field 0 is the point's name. A number put there through the generic interface must read as
  // null and not be converted to text.
  ASSERT_EQ(point.As<IDataObject>()->PutValue(0, 12.0), S_OK);
  EXPECT_EQ(point->Name(&name), S_OK);
  EXPECT_TRUE(name.IsNull());
  EXPECT_EQ(point->Name(nullptr), E_INVALIDARG);
}

TEST_F(CoordinateDataObjectsTest, results_are_held_as_given) {
  auto results = NewObject<ISurveyResults>(CLSID_CoordDataSet);
  ASSERT_TRUE(results);
  com::ComPtr<IUnknown> held;
  // With nothing attached the answer is E_FAIL and a null output, so a caller cannot take a
  // missing result for an empty one.
  EXPECT_EQ(results->Results(held.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_FALSE(held);
  // A record of another set serves as the result, which shows that any object is accepted and its
  // type is not checked.
  auto attached = NewObject<IUnknown>(CLSID_PointDataSet);
  ASSERT_EQ(results->SetResults(attached.Get()), S_OK);
  ASSERT_EQ(results->Results(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(held.Get(), attached.Get());
  // Null is a valid argument here and detaches the result, so the next read fails as it did at the
  // start.
  ASSERT_EQ(results->SetResults(nullptr), S_OK);
  EXPECT_EQ(results->Results(held.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_EQ(results->Results(nullptr), E_POINTER);
}

// The merger tells the objects apart by these codes: the coordinate maps what it cannot reach to
// E_UNEXPECTED, the point passes it through, the TL coordinate answers what the coordinate
// inside answers.
TEST_F(CoordinateDataObjectsTest, objects_no_set_holds_answer_each_with_its_own_code) {
  struct Case {
    const char* name;
    CLSID object;
    HRESULT field, spatialReference;
  };
  const Case cases[] = {
      {"CoordData", CLSID_CoordData, E_UNEXPECTED, E_UNEXPECTED},
      {"TLCoordData", CLSID_TLCoordData, E_UNEXPECTED, E_UNEXPECTED},
      {"TLPointData", CLSID_TLPointData, E_INVALIDARG, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    com::ComPtr<ISurveyCoordinate> coordinate;
    // Creates the record directly instead of through a set, so it has no fields to read or write
    // and no spatial reference to pass on.
    ASSERT_EQ(com::CreateObject(c.object, &coordinate), S_OK);
    EXPECT_EQ(coordinate->SetEasting(1.0), c.field);
    com::Variant value;
    EXPECT_EQ(coordinate->Northing(&value), c.field);
    // The record is its own source, so the argument is not null and the code can only come from
    // the fields it cannot reach.
    EXPECT_EQ(coordinate->CopyStdDevFrom(coordinate.Get()), c.field);
    com::ComPtr<ISpatialReference> reference;
    EXPECT_EQ(coordinate->SpatialReference(reference.ReleaseAndGetAddressOf()), c.spatialReference);
    EXPECT_FALSE(reference);
  }
}

TEST_F(CoordinateDataObjectsTest, m0_get_checks_its_out_pointer_first) {
  auto coordinate = NewObject<ISurveyCoordinate>(CLSID_CoordDataSet);
  auto point = NewObject<ISurveyCoordinate>(CLSID_TLPointDataSet);
  ASSERT_TRUE(coordinate && point);
  // Both records belong to a set and could answer, so the code is due to the null pointer alone.
  // It differs by kind: E_INVALIDARG from the coordinate, E_POINTER from the point.
  EXPECT_EQ(coordinate->M0(nullptr), E_INVALIDARG);
  EXPECT_EQ(point->M0(nullptr), E_POINTER);
  EXPECT_EQ(coordinate->CopyFrom(nullptr), E_INVALIDARG);
  EXPECT_EQ(point->CopyStdDevFrom(nullptr), E_INVALIDARG);
}

TEST_F(CoordinateDataObjectsTest, error_information_is_supported_for_the_own_interface_only) {
  struct Case {
    CLSID set;
    IID own;
  };
  for (const Case& c :
       {Case{CLSID_CoordDataSet, ICoordData::kIid}, Case{CLSID_TLCoordDataSet, ITLCoordData::kIid},
        Case{CLSID_PointDataSet, IPointData::kIid},
        Case{CLSID_TLPointDataSet, ITLPointData::kIid}}) {
    auto support = NewObject<ISupportErrorInfo>(c.set);
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(c.own), S_OK);
    // S_FALSE is a success code in COM, so the test compares the exact value; a check with
    // SUCCEEDED would not tell yes from no.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(ISurveyCoordinate::kIid), S_FALSE);
  }
}

}  // namespace
