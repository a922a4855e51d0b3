// The export of a host's survey points and coordinates into a TL point set and a TL coordinate
// set of the merger's data container.
#include "MergerTest.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/HostObjects.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/TLSurveyObjects.h"

namespace {

using survey::testing::MergerTest;

// Builds points and coordinates in survey datasets, exports them through the merger and reads the
// result back from the merger's data container. NewObject, Coordinate and StoredPoint prepare the
// input, objects_ holds the list to export, and Export hands that list over with tracker_. The
// container is then read by position, set 0 for the points and set 1 for the coordinates, so the
// readers only make sense after an export that succeeded. The last test arms failures and a stop
// instead, and expects the container to stay as empty as it was.
class ExportToDataSetsTest : public MergerTest {
 protected:
  void SetUp() override {
    MergerTest::SetUp();
    ASSERT_EQ(com::MakeObject(&objects_), S_OK);
  }

  // A new object of `kind` in `survey`, through its dataset's class of that kind.
  static com::ComPtr<ISurveyObject> NewObject(ISurvey* survey, int32_t kind) {
    // Takes the first class of the kind that the dataset lists. The expectations here are not
    // fatal, so a dataset without such a class also goes on to the lines that use the empty
    // pointer.
    com::ComPtr<ISurveyDataset> dataset;
    EXPECT_EQ(survey->SurveyDataset(dataset.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IEnumSurveyClass> classes;
    com::ComPtr<ISurveyClass> surveyClass;
    EXPECT_EQ(
        dataset.As<ISurveyClassContainer>()->ClassesOfKind(kind, classes.ReleaseAndGetAddressOf()),
        S_OK);
    EXPECT_EQ(classes->Next(surveyClass.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ISurveyObject> made;
    // Points and coordinates are created through different interfaces. Whatever is not the point
    // kind is treated as a coordinate, so callers must pass one of these two kinds.
    if (kind == surveycore::kSurveyPointKind)
      EXPECT_EQ(
          surveyClass.As<ISurveyPointClass>()->CreateObject(survey, made.ReleaseAndGetAddressOf()),
          S_OK);
    else
      EXPECT_EQ(surveyClass.As<ISurveyCoordinateClass>()->CreateObject(
                    survey, made.ReleaseAndGetAddressOf()),
                S_OK);
    return made;
  }

  // A coordinate (e, n) of `survey` with a date.
  static com::ComPtr<ISurveyObject> Coordinate(ISurvey* survey, double e, double n, double date) {
    com::ComPtr<ISurveyObject> c = NewObject(survey, surveycore::kCoordinateKind);
    auto values = c.As<ITLSurveyCoordinate>();
    EXPECT_EQ(values->SetEasting(com::Variant(e)), S_OK);
    EXPECT_EQ(values->SetNorthing(com::Variant(n)), S_OK);
    // The date goes in as a date variant, not as a plain number. Its fraction is the time of day,
    // so 45000.25 is a quarter of a day past 45000.
    EXPECT_EQ(values->SetDate(com::Variant::Date(date)), S_OK);
    return c;
  }

  // A point `name` of `survey` with its coordinates as parts, stored together with them.
  static com::ComPtr<ISurveyObject> StoredPoint(ISurvey* survey, const char* name,
                                                std::vector<com::ComPtr<ISurveyObject>> parts) {
    com::ComPtr<ISurveyObject> p = NewObject(survey, surveycore::kSurveyPointKind);
    EXPECT_EQ(p.As<ITLSurveyPoint>()->SetName(name), S_OK);
    // The point is stored by a merger made here, not by the fixture's merger_, whose container
    // must stay untouched until Export runs.
    com::ComPtr<ISurveyDataMerger> merger;
    EXPECT_EQ(com::CreateObject(surveycore::kClsidSurveyDataMerger, &merger), S_OK);
    int32_t handle = 0;
    // Each part is related to the point before anything is merged, so one Merge call stores the
    // point, its parts and the relations between them. An empty list stores the point alone.
    for (const auto& part : parts) {
      EXPECT_EQ(p.As<ISurveyRelationsEdit>()->AddRelated(part.Get(), 3, -1), S_OK);
      EXPECT_EQ(merger->Add(part.Get(), &handle), S_OK);
    }
    EXPECT_EQ(merger->Add(p.Get(), &handle), S_OK);
    // A tracker of its own keeps the calls of this merge out of the call count of tracker_, which
    // a test may use to stop an export.
    com::ComPtr<surveycore::CancelTracker> tracker;
    EXPECT_EQ(com::MakeObject(&tracker), S_OK);
    EXPECT_EQ(merger->Merge(VARIANT_TRUE, -1, tracker.Get()), S_OK);
    return p;
  }

  // Returns the result unchecked, because some tests expect E_FAIL, E_UNEXPECTED or E_ABORT from
  // it. It reads tracker_ at the time of the call, so a test can replace the tracker between
  // exports.
  HRESULT Export() {
    return merger_->ExportSurveyObjects(objects_.Get(), com::Variant(), tracker_.Get());
  }

  // The count starts at -1, so a call that writes nothing cannot pass for an empty container.
  int32_t ContainerCount() {
    com::ComPtr<IDataExchangeContainer> container;
    EXPECT_EQ(merger_->DataContainer(container.ReleaseAndGetAddressOf()), S_OK);
    int32_t count = -1;
    EXPECT_EQ(container->Count(&count), S_OK);
    return count;
  }
  // Asks the merger for its container on each call instead of keeping one, so a container that an
  // export has put in place is the one that is read.
  com::ComPtr<IDataObjectSet> ContainerSet(int32_t index) {
    com::ComPtr<IDataExchangeContainer> container;
    EXPECT_EQ(merger_->DataContainer(container.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDataObjectSet> set;
    EXPECT_EQ(container->Item(index, set.ReleaseAndGetAddressOf()), S_OK);
    return set;
  }
  static int32_t CountOf(IDataObjectSet* set) {
    int32_t count = -1;
    EXPECT_EQ(set->Count(&count), S_OK);
    return count;
  }
  static com::ComPtr<IDataObject> ItemOf(IDataObjectSet* set, int32_t index) {
    com::ComPtr<IDataObject> object;
    EXPECT_EQ(set->Item(index, object.ReleaseAndGetAddressOf()), S_OK);
    return object;
  }
  static std::string NameOf(IDataObject* point) {
    com::Bstr name;
    // The raw pointer is wrapped only to ask for the other interface. The temporary lives until
    // the end of the whole expression, long enough for the Name call.
    EXPECT_EQ(com::ComPtr<IDataObject>(point).As<ITLSurveyPoint>()->Name(&name), S_OK);
    return name.str();
  }
  // The parent of a coordinate data object, which must have exactly one, in role 0.
  static com::ComPtr<IDataObject> ParentOf(IDataObject* coordinate) {
    // The role starts at -9, so the expected 0 can only come from the call itself.
    int32_t count = 0, role = -9;
    EXPECT_EQ(coordinate->ParentCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    com::ComPtr<IDataObject> parent;
    EXPECT_EQ(coordinate->Parent(0, parent.ReleaseAndGetAddressOf(), &role), S_OK);
    EXPECT_EQ(role, 0);
    return parent;
  }
  static double EastingOf(IDataObject* coordinate) {
    com::Variant e;
    EXPECT_EQ(com::ComPtr<IDataObject>(coordinate).As<ISurveyCoordinate>()->Easting(&e), S_OK);
    return com::ToDouble(e);
  }
  // Compares by value through IClone, since a set may hold another object that describes the same
  // system. A null on either side is a test failure and gives false before anything is
  // dereferenced.
  static bool SameSystem(ISpatialReference* a, ISpatialReference* b) {
    VARIANT_BOOL equal = VARIANT_FALSE;
    EXPECT_TRUE(a && b);
    if (!a || !b) return false;
    EXPECT_EQ(com::ComPtr<ISpatialReference>(a).As<IClone>()->IsEqual(
                  com::ComPtr<ISpatialReference>(b).As<IClone>().Get(), &equal),
              S_OK);
    return equal != VARIANT_FALSE;
  }

  // The input of Export, in the order a test adds it. It is made anew for each test, so a test
  // that adds nothing exports an empty list.
  com::ComPtr<surveycore::SurveyObjectCollection> objects_;
};

TEST_F(ExportToDataSetsTest, coordinates_bring_their_points_once_with_their_own_values) {
  // A second survey in a spatial reference of its own: if the export converted coordinates to one
  // common system, the values of C3 would change.
  com::ComPtr<ISurvey> other = NewSurveyIn(SpatialReference(32633).Get(), "Other");
  auto c1 = Coordinate(target_.Get(), 1000.0, 2000.0, 45000.25);
  auto c2 = Coordinate(target_.Get(), 1000.5, 2000.5, 45001.0);
  auto c3 = Coordinate(other.Get(), 7000.0, 8000.0, 45002.0);
  auto p1 = StoredPoint(target_.Get(), "P1", {c1, c2});
  auto p2 = StoredPoint(other.Get(), "P2", {c3});
  // Only coordinates are listed; the points must be found through their relations. C1 brings P1,
  // C2 finds P1 already there and C3 brings P2, so three coordinates give two points in that
  // order.
  for (const auto& c : {c1, c2, c3}) ASSERT_EQ(objects_->Add(c.Get()), S_OK);

  ASSERT_EQ(Export(), S_OK);
  ASSERT_EQ(ContainerCount(), 2);
  com::ComPtr<IDataObjectSet> points = ContainerSet(0), coordinates = ContainerSet(1);
  ASSERT_TRUE(points.As<ITLPointDataSet>());
  ASSERT_TRUE(coordinates.As<ITLCoordDataSet>());
  ASSERT_EQ(CountOf(points.Get()), 2);
  EXPECT_EQ(NameOf(ItemOf(points.Get(), 0).Get()), "P1");
  EXPECT_EQ(NameOf(ItemOf(points.Get(), 1).Get()), "P2");
  ASSERT_EQ(CountOf(coordinates.Get()), 3);
  // One row for each exported coordinate, with the index of its parent in the point set. The last
  // row says that C3 hangs under point 1, which is P2, with its easting of 7000 as it was set.
  const struct {
    int32_t point;
    double easting;
    double date;
  } expected[] = {{0, 1000.0, 45000.25}, {0, 1000.5, 45001.0}, {1, 7000.0, 45002.0}};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    com::ComPtr<IDataObject> coordinate = ItemOf(coordinates.Get(), i);
    // Compares pointers: the parent has to be the very object in the point set, not an equal copy
    // of it.
    EXPECT_EQ(ParentOf(coordinate.Get()).Get(), ItemOf(points.Get(), expected[i].point).Get());
    EXPECT_EQ(EastingOf(coordinate.Get()), expected[i].easting);  // C3 not converted
    com::Variant date;
    ASSERT_EQ(coordinate.As<ITLSurveyCoordinate>()->Date(&date), S_OK);
    EXPECT_EQ(com::ToDouble(date), expected[i].date);
  }
  // Each set has one spatial reference for all its objects. It is that of P1 and C1, the first
  // survey's, although P2 and C3 in the same sets come from the other survey.
  com::ComPtr<ISpatialReference> pointsReference, coordinatesReference, p1Reference, c1Reference;
  ASSERT_EQ(
      points.As<ITLPointDataSet>()->SpatialReference(pointsReference.ReleaseAndGetAddressOf()),
      S_OK);
  ASSERT_EQ(coordinates.As<ICoordDataSet>()->SpatialReference(
                coordinatesReference.ReleaseAndGetAddressOf()),
            S_OK);
  // These two results are not checked here because SameSystem reports a reference that stayed
  // null.
  p1.As<ITLSurveyPoint>()->SpatialReference(p1Reference.ReleaseAndGetAddressOf());
  c1.As<ITLSurveyCoordinate>()->SpatialReference(c1Reference.ReleaseAndGetAddressOf());
  EXPECT_TRUE(SameSystem(pointsReference.Get(), p1Reference.Get()));
  EXPECT_TRUE(SameSystem(coordinatesReference.Get(), c1Reference.Get()));
  (void)p2;
}

TEST_F(ExportToDataSetsTest,
       a_point_given_twice_is_exported_twice_with_its_coordinates_under_the_first) {
  auto c1 = Coordinate(target_.Get(), 1000.0, 2000.0, 45000.0);
  auto p1 = StoredPoint(target_.Get(), "P1", {c1});
  // A point listed by itself is not looked up among those already exported, so two entries give
  // two data objects. The coordinate after them finds its point there and adds no third.
  ASSERT_EQ(objects_->Add(p1.Get()), S_OK);
  ASSERT_EQ(objects_->Add(p1.Get()), S_OK);
  ASSERT_EQ(objects_->Add(c1.Get()), S_OK);

  ASSERT_EQ(Export(), S_OK);
  com::ComPtr<IDataObjectSet> points = ContainerSet(0), coordinates = ContainerSet(1);
  ASSERT_EQ(CountOf(points.Get()), 2);
  ASSERT_EQ(CountOf(coordinates.Get()), 1);
  // With two data objects for the same point, the coordinate takes the one made first, at index 0,
  // as its only parent.
  EXPECT_EQ(ParentOf(ItemOf(coordinates.Get(), 0).Get()).Get(), ItemOf(points.Get(), 0).Get());
}

TEST_F(ExportToDataSetsTest, points_without_a_spatial_reference_and_their_coordinates_are_skipped) {
  com::ComPtr<ISurvey> bare = NewSurveyIn(nullptr, "Bare");
  // Without a position: a dataset without spatial reference has no domain to hold one.
  auto c1 = NewObject(bare.Get(), surveycore::kCoordinateKind);
  ASSERT_EQ(c1.As<ITLSurveyCoordinate>()->SetEasting(com::Variant::Null()), S_OK);
  auto p1 = StoredPoint(bare.Get(), "P1", {c1});
  ASSERT_EQ(objects_->Add(p1.Get()), S_OK);
  ASSERT_EQ(objects_->Add(c1.Get()), S_OK);

  // Skipping is not a failure: the export succeeds and still delivers both sets, with nothing in
  // them.
  ASSERT_EQ(Export(), S_OK);
  EXPECT_EQ(CountOf(ContainerSet(0).Get()), 0);
  EXPECT_EQ(CountOf(ContainerSet(1).Get()), 0);
}

TEST_F(ExportToDataSetsTest, no_objects_give_two_empty_sets_in_a_new_container) {
  ASSERT_EQ(Export(), S_OK);
  // The two sets come from the export itself, since the container of a merger that has exported
  // nothing counts 0, as the next test checks before its cases.
  ASSERT_EQ(ContainerCount(), 2);
  EXPECT_EQ(CountOf(ContainerSet(0).Get()), 0);
  EXPECT_EQ(CountOf(ContainerSet(1).Get()), 0);
}

TEST_F(ExportToDataSetsTest, a_failure_or_a_stop_leaves_the_container_unchanged) {
  auto c1 = Coordinate(target_.Get(), 1000.0, 2000.0, 45000.0);
  auto p1 = StoredPoint(target_.Get(), "P1", {c1});
  ASSERT_EQ(objects_->Add(p1.Get()), S_OK);
  ASSERT_EQ(objects_->Add(c1.Get()), S_OK);
  ASSERT_EQ(ContainerCount(), 0);

  struct Case {
    const char* name;
    std::function<void()> arm;
    HRESULT result;
  };
  // The injected E_OUTOFMEMORY does not reach the caller. A data object that cannot be made ends
  // the export with E_FAIL, a point set that cannot be made with E_UNEXPECTED.
  const Case cases[] = {
      {"point data not made", [] { com::testing::FailCreation(CLSID_TLPointData, E_OUTOFMEMORY); },
       E_FAIL},
      {"coordinate data not made",
       [] { com::testing::FailCreation(CLSID_TLCoordData, E_OUTOFMEMORY); }, E_FAIL},
      {"point set not made",
       [] { com::testing::FailCreation(CLSID_TLPointDataSet, E_OUTOFMEMORY); }, E_UNEXPECTED},
      {"stop at the coordinate", [this] { tracker_->StopAtCall(2); }, E_ABORT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tracker starts its call count afresh. It must be made before the case is armed,
    // because the stop is set on whatever tracker_ holds then; of the two objects, the second call
    // belongs to the coordinate.
    ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
    c.arm();
    EXPECT_EQ(Export(), c.result);
    // Creation failures stay armed until they are reset, so without this line one case would spoil
    // the next.
    com::testing::ResetCreationFailures();
    // Still 0 when the failure comes late, as with the coordinate after its point: a set filled
    // halfway must not show up in the container.
    EXPECT_EQ(ContainerCount(), 0);
  }
}

}  // namespace
