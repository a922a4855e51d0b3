// The geometries of point and survey feature data objects: clones of what is put, kept when no
// clone can be made, and the feature set's shape type fixed by its first geometry.
#include <cmath>
#include <limits>

#include "DataObjectTest.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"

namespace {

using survey::testing::DataObjectTest;

// A point geometry whose clone a test decides: without IClone, or with one that fails or gives
// nothing back.
struct GeometryStub : IGeometry {
  // The one question the stub answers. Being a point, it fits a feature set whose shape type is
  // already point, so a refusal comes from the missing clone and not from the type.
  HRESULT GeometryType(int32_t* type) override {
    *type = geometry::kGeometryPoint;
    return S_OK;
  }
  HRESULT Dimension(int32_t*) override { return E_NOTIMPL; }
  HRESULT SpatialReference(ISpatialReference**) override { return E_NOTIMPL; }
  HRESULT SetSpatialReference(ISpatialReference*) override { return E_NOTIMPL; }
  HRESULT IsEmpty(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT SetEmpty() override { return E_NOTIMPL; }
  HRESULT QueryEnvelope(IEnvelope*) override { return E_NOTIMPL; }
  HRESULT Envelope(IEnvelope**) override { return E_NOTIMPL; }
  HRESULT Project(ISpatialReference*) override { return E_NOTIMPL; }
  HRESULT SnapToSpatialReference() override { return E_NOTIMPL; }
  HRESULT GeoNormalize() override { return E_NOTIMPL; }
  HRESULT GeoNormalizeFromLongitude(double) override { return E_NOTIMPL; }
};

// Lists no IClone among its interfaces, so asking it for one fails.
class NoCloneGeometry : public com::ComObject<GeometryStub> {};

// Answers IClone but never delivers a copy. The result is chosen by the test: an error, or S_OK
// with a null copy, which a caller notices only by looking at the pointer too.
class FailingCloneGeometry : public com::ComObject<GeometryStub, IClone> {
 public:
  explicit FailingCloneGeometry(HRESULT result) : result_(result) {}
  HRESULT Clone(IClone** copy) override {
    *copy = nullptr;
    return result_;
  }
  HRESULT Assign(IClone*) override { return E_NOTIMPL; }
  HRESULT IsEqual(IClone*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT IsIdentical(IClone*, VARIANT_BOOL*) override { return E_NOTIMPL; }

 private:
  HRESULT result_;
};

class GeometryDataObjectsTest : public DataObjectTest {
 protected:
  // A failed creation is recorded but does not end the test, and the caller then gets an empty
  // pointer.
  static com::ComPtr<IGeometry> NewGeometry(REFCLSID clsid) {
    com::ComPtr<IGeometry> geometry;
    EXPECT_EQ(com::CreateObject(clsid, &geometry), S_OK);
    return geometry;
  }
  static com::ComPtr<IGeometry> Point(double x, double y) {
    auto point = NewGeometry(geometry::kClsidPoint);
    point.As<IPoint>()->PutCoords(x, y);
    return point;
  }
};

// What the point and the feature object share, through either interface.
template <class I>
void ExpectClonesAndKeepsTheGeometry(I* holder) {
  auto put = [&](IGeometry* g) { return holder->SetGeometry(g); };
  // Releases what the pointer held before the call, so whatever it holds afterwards was delivered
  // by this call.
  auto get = [&](com::ComPtr<IGeometry>* g) {
    return holder->Geometry(g->ReleaseAndGetAddressOf());
  };

  com::ComPtr<NoCloneGeometry> noClone;
  ASSERT_EQ(com::MakeObject(&noClone), S_OK);
  // Each property gets its own multiple, so a mix-up would show: 10 gives the coordinates (10,
  // 20), Z 30, M 40 and ID 50. Without an M the value is NaN, the mark of an unset measure.
  auto setAll = [](IPoint* p, double value, VARIANT_BOOL aware, bool withM) {
    p->PutCoords(value, 2 * value);
    p->SetZ(3 * value);
    p->SetM(withM ? 4 * value : std::numeric_limits<double>::quiet_NaN());
    p->SetID(static_cast<int32_t>(5 * value));
    com::ComPtr<IPoint>(p).As<IZAware>()->SetZAware(aware);
    com::ComPtr<IPoint>(p).As<IPointIDAware>()->SetPointIDAware(aware);
  };
  // Every value of the point put is kept, whether it has an M or not, and whatever is put or
  // changed after it, before it is read or after.
  com::ComPtr<IGeometry> held, again;
  // Both rounds use the same holder, so the second also shows that a later point replaces the
  // clone of the first.
  for (const bool withM : {false, true}) {
    SCOPED_TRACE(withM);
    com::ComPtr<IPoint> point;
    ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &point), S_OK);
    setAll(point.Get(), 10, VARIANT_TRUE, withM);
    ASSERT_EQ(put(point.Get()), S_OK);
    setAll(point.Get(), 99, VARIANT_FALSE, true);  // the caller changes its point afterwards
    // A failed put before the first read: what is read next must still be the point with 10,
    // neither lost nor replaced.
    EXPECT_EQ(put(noClone.Get()), E_UNEXPECTED);
    ASSERT_EQ(get(&held), S_OK);
    auto heldPoint = held.As<IPoint>();
    double x = 0, y = 0, z = 0, m = 0;
    int32_t id = 0;
    // Had the holder kept the caller's point instead of a copy, x would be 99 here and both aware
    // flags would be off.
    heldPoint->QueryCoords(&x, &y);
    heldPoint->Z(&z);
    heldPoint->M(&m);
    heldPoint->ID(&id);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(z, 30);
    if (withM) {
      EXPECT_EQ(m, 40);
    } else {
      // NaN is not equal to itself, so a comparison with EXPECT_EQ could not confirm it.
      EXPECT_TRUE(std::isnan(m));
    }
    EXPECT_EQ(id, 50);
    VARIANT_BOOL zAware = VARIANT_FALSE, idAware = VARIANT_FALSE;
    heldPoint.As<IZAware>()->ZAware(&zAware);
    heldPoint.As<IPointIDAware>()->PointIDAware(&idAware);
    EXPECT_EQ(zAware, VARIANT_TRUE);
    EXPECT_EQ(idAware, VARIANT_TRUE);
    // Compares object identity, since pointers to different interfaces of one object need not be
    // equal.
    EXPECT_FALSE(com::IsSameObject(held.Get(), point.Get()));
    ASSERT_EQ(get(&again), S_OK);  // the same clone, not a new one
    EXPECT_EQ(again.Get(), held.Get());
  }

  // A geometry without IClone, or whose clone fails or comes back empty, leaves the held one.
  com::ComPtr<FailingCloneGeometry> failing, empty;
  ASSERT_EQ(com::MakeObject(&failing, E_OUTOFMEMORY), S_OK);
  ASSERT_EQ(com::MakeObject(&empty, S_OK), S_OK);
  // The list type is spelled out because the three pointers have different types, from which none
  // could be deduced.
  for (IGeometry* bad :
       std::initializer_list<IGeometry*>{noClone.Get(), failing.Get(), empty.Get()}) {
    // The three causes give one result; the E_OUTOFMEMORY of the failing clone is not passed on.
    EXPECT_EQ(put(bad), E_UNEXPECTED);
    ASSERT_EQ(get(&again), S_OK);
    EXPECT_EQ(again.Get(), held.Get());
  }

  // Putting null is allowed and clears the holder. Reading then fails with E_FAIL and leaves the
  // pointer empty.
  ASSERT_EQ(put(nullptr), S_OK);
  EXPECT_EQ(get(&again), E_FAIL);
  EXPECT_FALSE(again);
  // Nothing is held at this point, yet the answer is not E_FAIL: the missing output pointer is
  // noticed before the missing geometry.
  EXPECT_EQ(holder->Geometry(nullptr), E_INVALIDARG);
}

TEST_F(GeometryDataObjectsTest, a_point_holds_a_clone_and_keeps_it_when_no_clone_can_be_made) {
  auto point = NewObject<IPointData>(CLSID_PointDataSet);
  ASSERT_TRUE(point);
  ExpectClonesAndKeepsTheGeometry(point.Get());
  // A TL point answers for the point inside it.
  auto tlPoint = NewObject<IPointData>(CLSID_TLPointDataSet);
  ASSERT_TRUE(tlPoint);
  ExpectClonesAndKeepsTheGeometry(tlPoint.Get());
}

TEST_F(GeometryDataObjectsTest, a_feature_holds_a_clone_and_keeps_it_when_no_clone_can_be_made) {
  auto feature = NewObject<ISurveyFeatureData>(CLSID_SvyFeatureDataSet);
  ASSERT_TRUE(feature);
  // Each geometry put by the shared check is a point, so the feature's set never has a reason to
  // refuse one for its type.
  ExpectClonesAndKeepsTheGeometry(feature.Get());
}

TEST_F(GeometryDataObjectsTest, the_first_feature_geometry_fixes_the_sets_shape_type) {
  com::ComPtr<IDataObjectSet> set;
  // The set is kept beside its first object, because the second object has to come from the same
  // set to meet the type fixed by the first.
  auto first = NewObject<ISurveyFeatureData>(CLSID_SvyFeatureDataSet, &set);
  ASSERT_TRUE(first);
  auto shapeSet = set.As<ISvyFeatureDataSet>();
  com::ComPtr<IDataObject> secondObject;
  ASSERT_EQ(set->CreateDataObject(secondObject.ReleaseAndGetAddressOf()), S_OK);
  auto second = secondObject.As<ISurveyFeatureData>();

  ASSERT_EQ(first->SetGeometry(Point(1, 2).Get()), S_OK);
  int32_t shapeType = 0;
  ASSERT_EQ(shapeSet->ShapeType(&shapeType), S_OK);
  EXPECT_EQ(shapeType, geometry::kGeometryPoint);
  // A polygon does not fit a set that the first object has made a point set. The refusal leaves
  // the second object empty but usable: the point put after it is accepted.
  EXPECT_EQ(second->SetGeometry(NewGeometry(geometry::kClsidPolygon).Get()), E_FAIL);
  com::ComPtr<IGeometry> held;
  EXPECT_EQ(second->Geometry(held.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_EQ(second->SetGeometry(Point(3, 4).Get()), S_OK);

  // A set refuses a multipoint as its type, so the geometry is refused and the set stays untyped.
  com::ComPtr<IDataObjectSet> fresh;
  // Needs a new set, since the other one already has its type and would refuse the multipoint for
  // that reason.
  auto feature = NewObject<ISurveyFeatureData>(CLSID_SvyFeatureDataSet, &fresh);
  ASSERT_TRUE(feature);
  EXPECT_EQ(feature->SetGeometry(NewGeometry(geometry::kClsidMultipoint).Get()), E_FAIL);
  // The variable still holds the point type from the earlier read, so the 0 expected next must be
  // written by this call.
  ASSERT_EQ(fresh.As<ISvyFeatureDataSet>()->ShapeType(&shapeType), S_OK);
  EXPECT_EQ(shapeType, 0);
}

TEST_F(GeometryDataObjectsTest, a_feature_no_set_holds_refuses_a_geometry_as_unexpected) {
  com::ComPtr<ISurveyFeatureData> feature;
  ASSERT_EQ(com::CreateObject(CLSID_SurveyFeatureData, &feature), S_OK);
  // Without a set there is no shape type to check against. The result differs from the E_FAIL of a
  // set that refuses the type, so a caller can tell the two apart.
  EXPECT_EQ(feature->SetGeometry(Point(1, 2).Get()), E_UNEXPECTED);
  com::ComPtr<IGeometry> held;
  EXPECT_EQ(feature->Geometry(held.ReleaseAndGetAddressOf()), E_FAIL);

  // Taken out of its set, likewise.
  com::ComPtr<IDataObjectSet> set;
  auto removed = NewObject<ISurveyFeatureData>(CLSID_SvyFeatureDataSet, &set);
  ASSERT_TRUE(removed);
  // The set itself stays alive in this test; being removed from it is enough to make the object
  // refuse.
  ASSERT_EQ(set->RemoveDataObject(removed.As<IDataObject>().Get()), S_OK);
  EXPECT_EQ(removed->SetGeometry(Point(1, 2).Get()), E_UNEXPECTED);
}

TEST_F(GeometryDataObjectsTest, a_geometry_outlives_the_object_that_was_given_it) {
  struct Case {
    const char* name;
    CLSID set;
    bool withId;
  };
  // With and without an ID, because a point that is aware of its ID has one more value to keep.
  // The feature runs both ways, the plain point object only with the ID.
  for (const Case& c : {Case{"point, with an id", CLSID_PointDataSet, true},
                        Case{"feature", CLSID_SvyFeatureDataSet, false},
                        Case{"feature, with an id", CLSID_SvyFeatureDataSet, true}}) {
    SCOPED_TRACE(c.name);
    com::ComPtr<IDataObjectSet> set;
    auto object = NewObject<IDataObject>(c.set, &set);
    ASSERT_TRUE(object);
    auto point = Point(3.5, -2);
    // Kept by its values, the point keeps its spatial reference too: the very one, as a clone.
    com::ComPtr<ISpatialReferenceFactory> factory;
    com::ComPtr<IProjectedCoordinateSystem> utm;
    ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
    ASSERT_EQ(factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(point->SetSpatialReference(utm.As<ISpatialReference>().Get()), S_OK);
    if (c.withId) {
      ASSERT_EQ(point.As<IPointIDAware>()->SetPointIDAware(VARIANT_TRUE), S_OK);
      ASSERT_EQ(point.As<IPoint>()->SetID(-17), S_OK);
    }
    // The two kinds of object take their geometry through different interfaces, chosen by the set
    // the object came from.
    auto put = [&](IGeometry* g) {
      return c.set == CLSID_PointDataSet ? object.As<IPointData>()->SetGeometry(g)
                                         : object.As<ISurveyFeatureData>()->SetGeometry(g);
    };
    ASSERT_EQ(put(point.Get()), S_OK);
    // Gives up the test's own reference to the object. What Item returns below must then find the
    // geometry through what the set has kept.
    object.Reset();

    com::ComPtr<IDataObject> again;
    ASSERT_EQ(set->Item(0, again.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IGeometry> held;
    if (c.set == CLSID_PointDataSet)
      ASSERT_EQ(again.As<IPointData>()->Geometry(held.ReleaseAndGetAddressOf()), S_OK);
    else
      ASSERT_EQ(again.As<ISurveyFeatureData>()->Geometry(held.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(held);
    EXPECT_NE(held.Get(), point.Get());
    double x = 0, y = 0;
    ASSERT_EQ(held.As<IPoint>()->QueryCoords(&x, &y), S_OK);
    EXPECT_EQ(x, 3.5);
    EXPECT_EQ(y, -2);
    VARIANT_BOOL idAware = VARIANT_FALSE;
    ASSERT_EQ(held.As<IPointIDAware>()->PointIDAware(&idAware), S_OK);
    EXPECT_EQ(idAware != VARIANT_FALSE, c.withId);
    int32_t id = 0;
    ASSERT_EQ(held.As<IPoint>()->ID(&id), S_OK);
    // A point that was given no ID reads 0, and -17 shows that a negative one survives as well.
    EXPECT_EQ(id, c.withId ? -17 : 0);
    com::ComPtr<ISpatialReference> reference;
    ASSERT_EQ(held->SpatialReference(reference.ReleaseAndGetAddressOf()), S_OK);
    // The reference is shared, not copied along with the geometry. The identity check is needed
    // because the two pointers are of different interface types.
    EXPECT_TRUE(com::IsSameObject(reference.Get(), utm.Get()));
  }
}

}  // namespace
