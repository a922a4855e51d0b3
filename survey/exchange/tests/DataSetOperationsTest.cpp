// The operations the sets answer themselves: spatial references and the units they give, the
// shape type of feature sets, field bases of objects, error-information answers, and failures of
// the objects a set builds on.
#include <gtest/gtest.h>

#include <vector>

#include "FieldoraServer.h"
#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "gdb/Classes.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/common/UidConversion.h"
#include "survey/common/UnitScalarReference.h"
#include "survey/types/DataObjectFieldBase.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/UnitCategory.h"

namespace {

// Calls the operations that sets answer beyond making objects, and checks the exact result codes
// as well as the state left behind. Spatial references come from the fixture's factory and are put
// into sets, whose schema then shows the units derived from them. Failure tests make the creation
// of a chosen class fail, call the set, and look at what it returns and still holds. Such a
// failure stays in force until it is reset, so the order of injecting, calling and resetting
// matters. One test puts a class of its own in place of a registered element class.
class DataSetOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fieldora_.Registered());
    ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory_), S_OK);
  }
  // Runs even when an ASSERT has ended the test early, so an injected failure doesn't carry over
  // into the next test.
  void TearDown() override { com::testing::ResetCreationFailures(); }

  // 4326 is WGS 84 in latitude and longitude, the geographic case, against the projected system
  // made below.
  com::ComPtr<ISpatialReference> Geographic() {
    com::ComPtr<IGeographicCoordinateSystem> system;
    factory_->CreateGeographicCoordinateSystem(4326, system.ReleaseAndGetAddressOf());
    return system.As<ISpatialReference>();
  }
  com::ComPtr<ISpatialReference> Projected() {
    com::ComPtr<IProjectedCoordinateSystem> system;
    factory_->CreateProjectedCoordinateSystem(32632, system.ReleaseAndGetAddressOf());
    return system.As<ISpatialReference>();
  }

  survey::testing::ScopedFieldoraRegistration fieldora_;
  com::ComPtr<ISpatialReferenceFactory> factory_;
};

// The unit and category of the field named `name`.
void ExpectFieldUnit(IUnknown* set, const char* name, ISpatialReference* system, bool height,
                     REFGUID category) {
  // An ASSERT here leaves only this helper; the calling test goes on with its next field. The
  // trace names the field in the message.
  SCOPED_TRACE(name);
  com::ComPtr<IDataSetSchema> schema;
  ASSERT_EQ(com::QueryTo(set, &schema), S_OK);
  int32_t index = -1;
  ASSERT_EQ(schema->FindField(name, &index), S_OK);
  com::ComPtr<IScalarReference> unit, expected;
  com::ComPtr<IClassIdentifier> held;
  ASSERT_EQ(schema->FieldScalarReference(index, unit.ReleaseAndGetAddressOf(),
                                         held.ReleaseAndGetAddressOf()),
            S_OK);
  // The expected unit is computed from the same system and height flag by the shared function. The
  // check is thus that the set agrees with that function, not that the unit has some fixed value.
  ASSERT_EQ(survey::CreateUnitScalarReference(system, height, expected.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_TRUE(unit && held);
  // Starts as false because the result of IsEqual isn't checked: a call that fails without writing
  // then fails the test. IsEqual is used because the two units are separate objects.
  VARIANT_BOOL equal = VARIANT_FALSE;
  unit->IsEqual(expected.Get(), &equal);
  EXPECT_EQ(equal, VARIANT_TRUE);
  EXPECT_EQ(survey::UIDToGuid(held.Get()), category);
}

TEST_F(DataSetOperationsTest, coordinate_units_follow_the_spatial_reference_put) {
  struct Case {
    const char* name;
    com::ComPtr<ISpatialReference> system;
    GUID planarCategory;
  };
  // The kind of system decides the planar category: geographic for latitude and longitude, other
  // for a projected system. Height has one category for both.
  const Case systems[] = {
      {"geographic", Geographic(), survey::kUnitCategoryPlanarGeographic},
      {"projected", Projected(), survey::kUnitCategoryPlanarOther},
  };
  for (const CLSID& clsid : {CLSID_CoordDataSet, CLSID_TLCoordDataSet}) {
    for (const Case& c : systems) {
      SCOPED_TRACE(std::string(c.name) + " " + com::GuidToString(clsid));
      // A new set for each of the 2 x 2 combinations, so the units found can't be left over from
      // an earlier reference. The TL set is asked for ICoordDataSet too, although its own
      // interface is ITLCoordDataSet.
      com::ComPtr<ICoordDataSet> set;
      ASSERT_EQ(com::CreateObject(clsid, &set), S_OK);
      ASSERT_EQ(set->SetSpatialReference(c.system.Get()), S_OK);
      ExpectFieldUnit(set.Get(), "Easting", c.system.Get(), false, c.planarCategory);
      ExpectFieldUnit(set.Get(), "Northing", c.system.Get(), false, c.planarCategory);
      ExpectFieldUnit(set.Get(), "Height", c.system.Get(), true, survey::kUnitCategoryHeight);
      com::ComPtr<ISpatialReference> held;
      EXPECT_EQ(set->SpatialReference(held.ReleaseAndGetAddressOf()), S_OK);
      EXPECT_TRUE(com::IsSameObject(held.Get(), c.system.Get()));
    }
  }
}

TEST_F(DataSetOperationsTest, new_coordinate_and_point_sets_hold_an_unknown_coordinate_system) {
  com::ComPtr<ICoordDataSet> coordinates;
  com::ComPtr<ITLPointDataSet> points;
  ASSERT_EQ(com::CreateObject(CLSID_CoordDataSet, &coordinates), S_OK);
  ASSERT_EQ(com::CreateObject(CLSID_TLPointDataSet, &points), S_OK);
  com::ComPtr<ISpatialReference> held;
  ASSERT_EQ(coordinates->SpatialReference(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(held.As<IUnknownCoordinateSystem>());
  // The same pointer is used again: ReleaseAndGetAddressOf drops the coordinate set's answer
  // first, so nothing leaks and the next check sees only the point set's answer.
  ASSERT_EQ(points->SpatialReference(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(held.As<IUnknownCoordinateSystem>());

  // A null out pointer gives E_POINTER here, while a null reference to put gives E_INVALIDARG.
  // Kind, ElementClass and ShapeType differ: they answer E_INVALIDARG for a null out pointer.
  EXPECT_EQ(coordinates->SpatialReference(nullptr), E_POINTER);
  EXPECT_EQ(points->SpatialReference(nullptr), E_POINTER);
  EXPECT_EQ(coordinates->SetSpatialReference(nullptr), E_INVALIDARG);
  EXPECT_EQ(points->SetSpatialReference(nullptr), E_INVALIDARG);
}

TEST_F(DataSetOperationsTest, point_set_holds_its_reference_without_giving_units) {
  com::ComPtr<ITLPointDataSet> points;
  ASSERT_EQ(com::CreateObject(CLSID_TLPointDataSet, &points), S_OK);
  auto projected = Projected();
  ASSERT_EQ(points->SetSpatialReference(projected.Get()), S_OK);
  com::ComPtr<ISpatialReference> held;
  ASSERT_EQ(points->SpatialReference(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(held.Get(), projected.Get()));
  com::ComPtr<IScalarReference> unit;
  // Field 1 of the TL point set is "Easting", as in its schema. The same name in a coordinate set
  // gets a unit from the reference put, but here it must stay without one. The category isn't
  // wanted, so null is passed for it.
  points.As<IDataSetSchema>()->FieldScalarReference(1, unit.ReleaseAndGetAddressOf(), nullptr);
  EXPECT_FALSE(unit) << "\"Easting\" has no unit";
}

TEST_F(DataSetOperationsTest, coordinate_set_keeps_the_reference_when_its_units_cannot_be_set) {
  com::ComPtr<ICoordDataSet> set;
  ASSERT_EQ(com::CreateObject(CLSID_CoordDataSet, &set), S_OK);
  auto geographic = Geographic();
  // Set only after the set and the system exist, so that the failure hits the put alone. The put
  // needs identifier objects for the unit categories.
  com::testing::FailCreation(com::ClassIdentifier::kClsid, E_OUTOFMEMORY);
  // The injected E_OUTOFMEMORY comes out as E_UNEXPECTED. The new reference is held all the same,
  // so a caller can't take a failed put to mean that nothing changed.
  EXPECT_EQ(set->SetSpatialReference(geographic.Get()), E_UNEXPECTED);
  com::testing::FailCreation(com::ClassIdentifier::kClsid, S_OK);
  com::ComPtr<ISpatialReference> held;
  ASSERT_EQ(set->SpatialReference(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(held.Get(), geographic.Get()));
}

TEST_F(DataSetOperationsTest, shape_type_changes_while_empty_and_stays_once_objects_exist) {
  com::ComPtr<ISvyFeatureDataSet> features;
  ASSERT_EQ(com::CreateObject(CLSID_SvyFeatureDataSet, &features), S_OK);
  // Differs from the 0 expected of a new set, so the check shows that the getter really writes its
  // result.
  int32_t type = -1;
  EXPECT_EQ(features->ShapeType(nullptr), E_INVALIDARG);
  EXPECT_EQ(features->ShapeType(&type), S_OK);
  EXPECT_EQ(type, 0);
  // 0 is what an untyped set reports, but it can't be put, so a type can't be cleared this way.
  // The values accepted in this test are 1, 3 and 4.
  for (int32_t refused : {0, 2, 5, -1}) EXPECT_EQ(features->SetShapeType(refused), E_INVALIDARG);
  EXPECT_EQ(features->SetShapeType(1), S_OK);
  EXPECT_EQ(features->SetShapeType(4), S_OK);

  com::ComPtr<IDataObject> object;
  ASSERT_EQ(features.As<IDataObjectSet>()->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
  // Type 1 was accepted while the set was empty, so the refusal comes from the object and not from
  // the value. The code is E_FAIL here, against E_INVALIDARG for a bad value.
  EXPECT_EQ(features->SetShapeType(1), E_FAIL);
  EXPECT_EQ(features->ShapeType(&type), S_OK);
  EXPECT_EQ(type, 4);

  // A set that got objects before any type takes its first type.
  com::ComPtr<ISvyFeatureDataSet> untyped;
  ASSERT_EQ(com::CreateObject(CLSID_SvyFeatureDataSet, &untyped), S_OK);
  ASSERT_EQ(untyped.As<IDataObjectSet>()->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
  // Objects alone don't block the put: the type is still 0, so 3 is taken. With an object and a
  // type both present, the next put is refused.
  EXPECT_EQ(untyped->SetShapeType(3), S_OK);
  EXPECT_EQ(untyped->SetShapeType(4), E_FAIL);
}

TEST_F(DataSetOperationsTest, field_base_refuses_a_negative_value_and_keeps_the_old_one) {
  com::ComPtr<IDataObjectSet> set;
  ASSERT_EQ(com::CreateObject(CLSID_TLQMXMeasDataSet, &set), S_OK);
  com::ComPtr<IDataObject> object;
  ASSERT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
  auto fieldBase = object.As<IDataObjectFieldBase>();
  auto info = object.As<IQMXObjectInfo>();  // "Remarks", the TL layer's own field 0
  ASSERT_TRUE(fieldBase && info);
  // Where the remarks land shows the TL layer's base.
  auto remarksAt = [&](int32_t field) {
    // The result of GetValue isn't checked, since a read that fails leaves a value unequal to
    // "note".
    com::Variant value;
    object->GetValue(field, &value);
    return value == com::Variant("note");
  };
  EXPECT_EQ(fieldBase->SetFieldBase(-1), E_INVALIDARG);
  EXPECT_EQ(info->SetRemarks("note"), S_OK);
  // The basic measurement layer takes generic fields 0 to 4, so the TL layer starts at base 5 and
  // its own field 0 lands at 5 + 0 = 5. Had the refused -1 been stored, the text would not be
  // found here.
  EXPECT_TRUE(remarksAt(5));
  EXPECT_EQ(fieldBase->SetFieldBase(0), S_OK);
  EXPECT_EQ(info->SetRemarks("note"), S_OK);
  // With base 0 the same call lands at 0 + 0 = 0, the place of "HzAngle". Nothing was written
  // there before, so finding the text proves that the base moved.
  EXPECT_TRUE(remarksAt(0));
}

TEST_F(DataSetOperationsTest, sets_support_error_information_for_their_own_interface_only) {
  struct Case {
    CLSID clsid;
    IID own;
  };
  const Case cases[] = {
      {CLSID_PointDataSet, IPointDataSet::kIid},
      {CLSID_CoordDataSet, ICoordDataSet::kIid},
      {CLSID_InstrmntSetpDataSet, IInstrmntSetpDataSet::kIid},
      {CLSID_PolarMeasDataSet, IPolarMeasDataSet::kIid},
      {CLSID_OpCodeDataSet, IOpCodeDataSet::kIid},
      {CLSID_SvyFeatureDataSet, ISvyFeatureDataSet::kIid},
      {CLSID_TLPointDataSet, ITLPointDataSet::kIid},
      {CLSID_TLCoordDataSet, ITLCoordDataSet::kIid},
      {CLSID_TLQMXSetupDataSet, ITLQMXSetupDataSet::kIid},
      {CLSID_TLQMXMeasDataSet, ITLQMXMeasDataSet::kIid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(com::GuidToString(c.clsid));
    // Asked of the set as a whole, so in a TL set the outer layer must answer. If the query went
    // down to the basic set, the TL interface would get S_FALSE.
    com::ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(com::CreateObject(c.clsid, &support), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(c.own), S_OK);
    // ICoordDataSet is in the list because TLCoordDataSet also answers it through its basic layer,
    // yet must not report error information for it. For CoordDataSet it is the set's own interface
    // and is skipped. S_FALSE counts as success in COM, so the exact code is compared.
    for (const IID& other :
         {IDataObjectSet::kIid, ISupportErrorInfo::kIid, IDataSetSchema::kIid, ICoordDataSet::kIid})
      if (other != c.own) {
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(other), S_FALSE);
      }
  }
}

TEST_F(DataSetOperationsTest, kind_and_element_class_refuse_a_null_out_as_an_invalid_argument) {
  com::ComPtr<IDataObjectSet> set;
  ASSERT_EQ(com::CreateObject(CLSID_TLQMXSetupDataSet, &set), S_OK);
  EXPECT_EQ(set->Kind(nullptr), E_INVALIDARG);
  EXPECT_EQ(set->ElementClass(nullptr), E_INVALIDARG);
}

TEST_F(DataSetOperationsTest, element_class_fails_when_no_identifier_object_can_be_made) {
  com::ComPtr<IDataObjectSet> set;
  ASSERT_EQ(com::CreateObject(CLSID_OpCodeDataSet, &set), S_OK);
  // The set already exists, so the failure shows that the identifier is made when ElementClass is
  // called. The caller sees E_FAIL, not the injected code, and the out pointer stays null.
  com::testing::FailCreation(com::ClassIdentifier::kClsid, E_OUTOFMEMORY);
  com::ComPtr<IClassIdentifier> elementClass;
  EXPECT_EQ(set->ElementClass(elementClass.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_FALSE(elementClass);
}

// A data object without a field base: a generic object behind an identity of its own.
class NoFieldBaseObject : public com::ComObject<ISupportErrorInfo> {
 public:
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }
  HRESULT FinalConstruct() override {
    // Aggregates the generic object under this one. COM demands that an aggregated object be asked
    // for IUnknown at creation; the pointer returned is the inner object's own, which doesn't
    // delegate.
    return CoCreateInstance(surveycore::kClsidPrivateDataObject, ControllingUnknown(),
                            CLSCTX_INPROC_SERVER, IUnknown::kIid,
                            inner_.ReleaseAndGetVoidAddress());
  }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    // Goes to the inner object's own IUnknown, so the query ends there instead of coming back to
    // this object. The generic object has no IDataObjectFieldBase, so that query fails.
    return inner_->QueryInterface(iid, ppv);
  }

 private:
  com::ComPtr<IUnknown> inner_;
};

TEST_F(DataSetOperationsTest, an_object_without_a_field_base_is_unexpected_but_handed_out) {
  // Takes the place of the element class of OpCodeDataSet, so the set's next object is made from
  // NoFieldBaseObject.
  com::RegisterClass(
      {.clsid = CLSID_OperationCodeData, .create = [](IUnknown* outer, REFIID iid, void** ppv) {
         return com::CreateInstance<NoFieldBaseObject>(outer, iid, ppv);
       }});
  com::ComPtr<IDataObjectSet> set;
  ASSERT_EQ(com::CreateObject(CLSID_OpCodeDataSet, &set), S_OK);
  com::ComPtr<IDataObject> object;
  // The set can't write the field base and reports it, but still fills the out pointer. A failure
  // code here doesn't mean that there is no object to release.
  EXPECT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), E_UNEXPECTED);
  EXPECT_TRUE(object);
  // The server's own class again, for the tests after this one.
  com::RevokeClass(CLSID_OperationCodeData);
}

TEST_F(DataSetOperationsTest, a_set_is_not_made_when_what_it_builds_on_cannot_be) {
  struct Case {
    const char* name;
    CLSID failing;
    CLSID set;
    HRESULT expected;
  };
  // When a whole inner set can't be made, its error code is passed on unchanged. When a field or a
  // unit category fails while the schema is being filled, the caller gets E_UNEXPECTED instead.
  const Case cases[] = {
      {"generic set", surveycore::kClsidPrivateDataSet, CLSID_CoordDataSet, E_OUTOFMEMORY},
      {"basic set", CLSID_PolarMeasDataSet, CLSID_TLQMXMeasDataSet, E_OUTOFMEMORY},
      {"field", gdb::kClsidField, CLSID_InstrmntSetpDataSet, E_UNEXPECTED},
      {"unit category", com::ClassIdentifier::kClsid, CLSID_PolarMeasDataSet, E_UNEXPECTED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read before the attempt, so that the later comparison shows whether a half-built set
    // released the parts it had already made.
    const long before = survey::testing::LiveComObjects();
    com::testing::FailCreation(c.failing, E_OUTOFMEMORY);
    com::ComPtr<IDataObjectSet> set;
    EXPECT_EQ(com::CreateObject(c.set, &set), c.expected);
    EXPECT_FALSE(set);
    // Each row must fail for its own class only; a failure left from one row would also stop sets
    // that later rows build on.
    com::testing::ResetCreationFailures();
    EXPECT_EQ(survey::testing::LiveComObjects(), before);
  }
  // Without its unknown coordinate system a coordinate set is still made, holding none.
  com::testing::FailCreation(geometry::kClsidUnknownCoordinateSystem, E_OUTOFMEMORY);
  com::ComPtr<ICoordDataSet> coordinates;
  ASSERT_EQ(com::CreateObject(CLSID_CoordDataSet, &coordinates), S_OK);
  com::ComPtr<ISpatialReference> held;
  // The put tests show a missing reference as an error: with none held, the getter gives E_FAIL
  // rather than S_OK with null.
  EXPECT_EQ(coordinates->SpatialReference(held.ReleaseAndGetAddressOf()), E_FAIL);
}

}  // namespace
