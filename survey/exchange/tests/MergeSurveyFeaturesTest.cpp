// The feature merge: survey feature sets into feature classes named after shape type and feature
// code, registered with the survey dataset, with their vertices moved onto merged survey points.
#include <utility>

#include "MergerTest.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "gdb/Classes.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/StepProgressor.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace {

using Strings = std::vector<std::string>;

// Builds small feature sets, merges them into a geodatabase and checks the classes, fields, rows
// and vertices that come out. A test fills sets through the fixture's helpers, then runs either
// the feature step alone or the whole merge, and reads the result back by class name. The whole
// merge is needed where vertices refer to survey points, because the points must be merged before
// the features can be moved onto them. The tests share the fixture's workspace, dataset, target
// survey and tracker, so a test that merges several times sees the classes its earlier merges
// made.
constexpr const char* kFeatureFailure = "3 DataExchangeMerger: Failed to merge survey feature.";

// Adds feature sets, feature classes and their checks to the point fixture. Sets are built by
// AddFeatureSet and filled by AddFeature, and classes are looked up by Open, which has to come
// after the merge that makes them.
class MergeSurveyFeaturesTest : public survey::testing::PointSetsMergerTest {
 protected:
  void SetUp() override {
    survey::testing::StoreSettings(-1, 0, 0);
    PointSetsMergerTest::SetUp();
    features_ = workspace_.As<IFeatureWorkspace>();
  }

  // The object ID of a new point data object with a coordinate at (e, n).
  int32_t AddPointID(const char* name, double e, double n) {
    // The data object's ID is what a vertex carries before the merge. It is not the ID of the
    // survey point made from it, which SurveyPointIdNamed gives afterwards.
    int32_t id = 0;
    EXPECT_EQ(AddPoint(name, e, n)->ObjectID(&id), S_OK);
    return id;
  }

  // A survey feature set `code` with text fields `fields`.
  com::ComPtr<IDataObjectSet> AddFeatureSet(const char* code, Strings fields = {}) {
    com::ComPtr<IDataObjectSet> set = AddSet(CLSID_SvyFeatureDataSet);
    EXPECT_EQ(set->SetName(code), S_OK);
    // Fields are added in the order given, so the first name becomes field 0, the one AddFeature
    // writes its value to.
    for (const std::string& name : fields) {
      com::ComPtr<IFieldEdit> field;
      EXPECT_EQ(com::CreateObject(gdb::kClsidField, &field), S_OK);
      field->SetName(com::Bstr(name));
      field->SetType(gdb::kFieldString);
      field->SetLength(50);
      int32_t index = -1;
      EXPECT_EQ(set.As<IDataSetSchema>()->AddField(field.As<IField>().Get(), &index), S_OK);
    }
    return set;
  }

  // A feature of `set` with `value` in its first field and a geometry of `type` through the
  // vertices (x, y, point ID).
  static void AddFeature(IDataObjectSet* set, int32_t type,
                         std::vector<std::tuple<double, double, int32_t>> vertices,
                         const char* value = nullptr) {
    com::ComPtr<IDataObject> object = NewDataObject(set);
    if (value) {
      EXPECT_EQ(object->PutValue(0, com::Variant(value)), S_OK);
    }
    com::ComPtr<IGeometry> geometry;
    // A point takes the first vertex only, so the list must not be empty. Any type other than
    // point and polyline is built as a polygon.
    if (type == geometry::kGeometryPoint) {
      auto point = com::ComPtr<IPoint>();
      EXPECT_EQ(com::CreateObject(geometry::kClsidPoint, &point), S_OK);
      auto [x, y, id] = vertices.front();
      point->PutCoords(x, y);
      point->SetID(id);
      geometry = point.As<IGeometry>();
    } else {
      com::ComPtr<IPointCollection> collection;
      EXPECT_EQ(com::CreateObject(type == geometry::kGeometryPolyline ? geometry::kClsidPolyline
                                                                      : geometry::kClsidPolygon,
                                  &collection),
                S_OK);
      for (auto [x, y, id] : vertices) {
        com::ComPtr<IPoint> point;
        EXPECT_EQ(com::CreateObject(geometry::kClsidPoint, &point), S_OK);
        point->PutCoords(x, y);
        point->SetID(id);
        collection->AddPoint(point.Get());
      }
      geometry = collection.As<IGeometry>();
    }
    // Marks the whole geometry as carrying point IDs, once its vertices are in and before the data
    // object is given it. An ID of 0 stands for a vertex that belongs to no survey point.
    geometry.As<IPointIDAware>()->SetPointIDAware(VARIANT_TRUE);
    EXPECT_EQ(object.As<ISurveyFeatureData>()->SetGeometry(geometry.Get()), S_OK);
  }

  // The result code is dropped on purpose: a class that does not exist shows as a null pointer,
  // which the tests check for. A caller that uses the pointer unchecked must know that the class
  // is there.
  com::ComPtr<IFeatureClass> Open(const std::string& name) {
    com::ComPtr<IFeatureClass> opened;
    features_->OpenFeatureClass(com::Bstr(name), opened.ReleaseAndGetAddressOf());
    return opened;
  }
  bool Registered(IFeatureClass* featureClass) {
    VARIANT_BOOL registered = VARIANT_FALSE;
    EXPECT_EQ(dataset_.As<IFeatureClassConnectivity>()->IsRegistered(featureClass, &registered),
              S_OK);
    return registered != VARIANT_FALSE;
  }
  static int32_t FeatureCount(IFeatureClass* featureClass) {
    // Starting at -1 keeps a failed call from passing for an empty class.
    int32_t count = -1;
    EXPECT_EQ(featureClass->FeatureCount(nullptr, &count), S_OK);
    return count;
  }
  // A class of `type` made outside the merge, with OBJECTID and SHAPE only.
  void MakeClass(const std::string& name, int32_t type) {
    com::ComPtr<IFieldsEdit> fields;
    // A failed ASSERT leaves this helper only, and the calling test runs on. The class is never
    // handed to the survey dataset here, so it starts out unregistered.
    ASSERT_EQ(com::CreateObject(gdb::kClsidFields, &fields), S_OK);
    com::ComPtr<IGeometryDefEdit> definition;
    ASSERT_EQ(com::CreateObject(gdb::kClsidGeometryDef, &definition), S_OK);
    definition->SetGeometryType(type);
    definition->SetSpatialReference(SpatialReference(32632).Get());
    com::ComPtr<IFieldEdit> shape;
    ASSERT_EQ(com::CreateObject(gdb::kClsidField, &shape), S_OK);
    shape->SetName("SHAPE");
    shape->SetType(gdb::kFieldGeometry);
    shape->SetGeometryDef(definition.As<IGeometryDef>().Get());
    fields->AddField(shape.As<IField>().Get());
    com::ComPtr<IFeatureClass> made;
    ASSERT_EQ(features_->CreateFeatureClass(com::Bstr(name), fields.As<IFields>().Get(), nullptr,
                                            nullptr, 1, "SHAPE", "", made.ReleaseAndGetAddressOf()),
              S_OK);
  }
  // Runs the feature step by itself, without the point step, so the tests that use it give their
  // vertices the ID 0.
  HRESULT MergeFeatures() {
    return merger_->MergeFeatures(target_.Get(), tracker_.Get(), VARIANT_TRUE);
  }

  // A second interface of workspace_, which keeps the workspace alive as well. Both must be reset
  // before the file is reopened, and this one queried again from the new workspace.
  com::ComPtr<IFeatureWorkspace> features_;
};

// (x, y, point ID) of every vertex of a polyline.
std::vector<std::tuple<double, double, int32_t>> VerticesOf(IGeometry* shape) {
  std::vector<std::tuple<double, double, int32_t>> vertices;
  auto collection = com::ComPtr<IGeometry>(shape).As<IPointCollection>();
  int32_t count = 0;
  EXPECT_EQ(collection->PointCount(&count), S_OK);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IPoint> vertex;
    EXPECT_EQ(collection->Point(i, vertex.ReleaseAndGetAddressOf()), S_OK);
    double x = 0, y = 0;
    // -1 sets an ID that could not be read apart from 0, the ID of a vertex without a survey
    // point.
    int32_t id = -1;
    vertex->QueryCoords(&x, &y);
    vertex->ID(&id);
    vertices.emplace_back(x, y, id);
  }
  return vertices;
}

// Searches the first class of kind 0 and gives the point ID of the first object with that name
// whose ID can be read. Without a match the result is -1, so callers check for a value above 0.
int32_t SurveyPointIdNamed(ISurveyDataset* dataset, const std::string& name) {
  com::ComPtr<IEnumSurveyClass> classes;
  com::ComPtr<ISurveyClass> surveyClass;
  EXPECT_EQ(com::ComPtr<ISurveyDataset>(dataset).As<ISurveyClassContainer>()->ClassesOfKind(
                0, classes.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(classes->Next(surveyClass.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IEnumSurveyObject> objects;
  EXPECT_EQ(surveyClass->Objects(nullptr, objects.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<ISurveyObject> object;
  while (objects->Next(object.ReleaseAndGetAddressOf()) == S_OK) {
    com::Bstr found;
    object.As<ITLSurveyPoint>()->Name(&found);
    int32_t id = 0;
    if (found.str() == name && SUCCEEDED(object.As<ISurveyPoint>()->PointID(&id))) return id;
  }
  return -1;
}

TEST_F(MergeSurveyFeaturesTest,
       a_line_set_merges_into_its_class_with_vertices_on_the_survey_points) {
  const int32_t p1 = AddPointID("P1", 1000.0, 2000.0);
  const int32_t p2 = AddPointID("P2", 1010.0, 2000.0);
  // No survey here has the prefix Z, so this point is not merged and the vertex that refers to it
  // finds no survey point.
  const int32_t z103 = AddPointID("Z_103", 1020.0, 2000.0);
  auto road = AddFeatureSet("road edge", {"Info"});
  AddFeature(road.Get(), geometry::kGeometryPolyline,
             {{1, 1, p1}, {2, 2, 0}, {3, 3, p2}, {4, 4, z103}}, "kerb");
  com::ComPtr<surveycore::StepProgressor> progressor;
  ASSERT_EQ(com::MakeObject(&progressor), S_OK);
  // The progressor must be on the tracker before the merge starts, or its messages and positions
  // would be missed.
  ASSERT_EQ(tracker_->SetProgressor(progressor.Get()), S_OK);

  ASSERT_EQ(MergeAll(), S_OK);
  EXPECT_EQ(progressor->Messages(),
            (Strings{"Merging Survey Points", "Merging QMX Instrument Setups",
                     "Merging Survey Features"}));
  int32_t minimum = -1, maximum = -1, position = -1;
  progressor->MinRange(&minimum);
  progressor->MaxRange(&maximum);
  progressor->Position(&position);
  EXPECT_EQ(std::make_tuple(minimum, maximum, position), std::make_tuple(0, 100, 100));

  // These IDs are the ones the stored vertices should carry in place of the data objects' IDs p1
  // and p2.
  const int32_t p1Survey = SurveyPointIdNamed(dataset_.Get(), "P1");
  const int32_t p2Survey = SurveyPointIdNamed(dataset_.Get(), "P2");
  ASSERT_GT(p1Survey, 0);
  ASSERT_GT(p2Survey, 0);
  const std::string path = dir_.File("survey.gdb");
  // Every fixture pointer into the open dataset is let go before the workspace is opened again, so
  // that the checks below read what was stored in the file and not objects still held in memory.
  merger_.Reset();
  target_.Reset();
  dataset_.Reset();
  features_.Reset();
  workspace_.Reset();
  workspace_ = gdb::OpenWorkspace(path);
  dataset_ = surveycore::OpenSurveyDataset(workspace_.Get(), "Survey");
  features_ = workspace_.As<IFeatureWorkspace>();

  // The name is the shape type's prefix "SFLINE_" and the code "road edge" with its space turned
  // into an underscore.
  com::ComPtr<IFeatureClass> line = Open("SFLINE_road_edge");
  ASSERT_TRUE(line);
  int32_t shapeType = 0;
  line->ShapeType(&shapeType);
  EXPECT_EQ(shapeType, 3);
  EXPECT_TRUE(Registered(line.Get()));
  com::ComPtr<IFields> fields;
  ASSERT_EQ(line->Fields(fields.ReleaseAndGetAddressOf()), S_OK);
  Strings names;
  int32_t count = 0;
  fields->FieldCount(&count);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IField> field;
    fields->Field(i, field.ReleaseAndGetAddressOf());
    com::Bstr name;
    field->Name(&name);
    names.push_back(name.str());
    com::ComPtr<IGeometryDef> definition;
    // The name is already collected at this point, so skipping the other fields leaves the list
    // complete for the comparison below.
    if (name.str() != "SHAPE") continue;
    ASSERT_EQ(field->GeometryDef(definition.ReleaseAndGetAddressOf()), S_OK);
    // Starts as true so that a call that sets nothing fails the check.
    VARIANT_BOOL hasZ = VARIANT_TRUE;
    definition->HasZ(&hasZ);
    EXPECT_FALSE(hasZ);
  }
  EXPECT_EQ(names, (Strings{"OBJECTID", "SHAPE", "Info"}));
  com::ComPtr<ISpatialReference> reference;
  ASSERT_EQ(line.As<IGeoDataset>()->SpatialReference(reference.ReleaseAndGetAddressOf()), S_OK);
  VARIANT_BOOL same = VARIANT_FALSE;
  reference.As<IClone>()->IsEqual(SpatialReference(32632).As<IClone>().Get(), &same);
  EXPECT_TRUE(same);

  ASSERT_EQ(FeatureCount(line.Get()), 1);
  com::ComPtr<IFeature> feature;
  ASSERT_EQ(line->GetFeature(1, feature.ReleaseAndGetAddressOf()), S_OK);
  com::Variant info;
  // Index 2 is "Info", after OBJECTID at 0 and SHAPE at 1.
  ASSERT_EQ(feature->Value(2, &info), S_OK);
  EXPECT_EQ(info, com::Variant("kerb"));
  com::ComPtr<IGeometry> shape;
  ASSERT_EQ(feature->Shape(shape.ReleaseAndGetAddressOf()), S_OK);
  using Vertex = std::tuple<double, double, int32_t>;
  // The first vertex moves from (1, 1) to P1 at (1000, 2000) and the third from (3, 3) to P2 at
  // (1010, 2000), both taking the survey point's ID. The second has ID 0 and stays as it was. The
  // fourth referred to Z_103, which was not merged, so it keeps (4, 4) and its ID becomes 0.
  EXPECT_EQ(
      VerticesOf(shape.Get()),
      (std::vector<Vertex>{{1000, 2000, p1Survey}, {2, 2, 0}, {1010, 2000, p2Survey}, {4, 4, 0}}));
}

TEST_F(MergeSurveyFeaturesTest, names_lose_invalid_characters_and_keep_them_in_the_alias) {
  auto oak = AddFeatureSet("oak-tree-a");
  AddFeature(oak.Get(), geometry::kGeometryPoint, {{1, 1, 0}});
  ASSERT_EQ(MergeFeatures(), S_OK);
  com::ComPtr<IFeatureClass> made = Open("SFPNT_oak_tree_a");
  ASSERT_TRUE(made);
  com::Bstr alias;
  ASSERT_EQ(made.As<IObjectClassInfo>()->AliasName(&alias), S_OK);
  // Only the class name has its hyphens replaced; the alias keeps the code as the set spells it.
  EXPECT_EQ(alias.str(), "SFPNT_oak-tree-a");
  EXPECT_EQ(FeatureCount(made.Get()), 1);
  EXPECT_TRUE(Registered(made.Get()));
}

TEST_F(MergeSurveyFeaturesTest, a_name_another_shape_type_holds_is_numbered_anew_each_merge) {
  // A polygon class holds the plain name, so the point set cannot go into it and has to take a
  // numbered one.
  MakeClass("SFPNT_well", geometry::kGeometryPolygon);
  auto well = AddFeatureSet("well");
  AddFeature(well.Get(), geometry::kGeometryPoint, {{1, 1, 0}});
  ASSERT_EQ(MergeFeatures(), S_OK);
  ASSERT_TRUE(Open("SFPNT_well1"));
  EXPECT_EQ(FeatureCount(Open("SFPNT_well1").Get()), 1);
  ASSERT_EQ(MergeFeatures(), S_OK);
  ASSERT_TRUE(Open("SFPNT_well2"));
  // The second merge went into SFPNT_well2 although SFPNT_well1 is a point class too: a numbered
  // class from an earlier merge is not used again, and its count stays at 1.
  EXPECT_EQ(FeatureCount(Open("SFPNT_well1").Get()), 1);
  EXPECT_EQ(FeatureCount(Open("SFPNT_well").Get()), 0);

  // With SFPNT_well1 and SFPNT_well2 from the merges above, the numbers 1 to 100 are now all
  // taken. The merge then fails and does not go on to 101.
  for (int i = 3; i <= 100; ++i) MakeClass("SFPNT_well" + std::to_string(i), 1);
  EXPECT_EQ(MergeAll(), E_FAIL);
  Strings messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), kFeatureFailure), messages.end());
}

TEST_F(MergeSurveyFeaturesTest, an_unlisted_class_is_registered_and_gains_the_missing_field) {
  // Here the class that holds the name has the set's own shape type, so the merge uses it under
  // its plain name instead of numbering a new one.
  MakeClass("SFPNT_oak_tree_a", geometry::kGeometryPoint);
  ASSERT_FALSE(Registered(Open("SFPNT_oak_tree_a").Get()));
  auto oak = AddFeatureSet("oak-tree-a", {"Code"});
  AddFeature(oak.Get(), geometry::kGeometryPoint, {{1, 1, 0}}, "Q7");
  ASSERT_EQ(MergeFeatures(), S_OK);
  com::ComPtr<IFeatureClass> used = Open("SFPNT_oak_tree_a");
  EXPECT_TRUE(Registered(used.Get()));
  int32_t index = -1;
  ASSERT_EQ(used->FindField("Code", &index), S_OK);
  // The class had OBJECTID and SHAPE only, so the field added by the merge comes third, at index
  // 2.
  ASSERT_EQ(index, 2);
  com::ComPtr<IFeature> feature;
  ASSERT_EQ(used->GetFeature(1, feature.ReleaseAndGetAddressOf()), S_OK);
  com::Variant code;
  ASSERT_EQ(feature->Value(index, &code), S_OK);
  EXPECT_EQ(code, com::Variant("Q7"));
}

TEST_F(MergeSurveyFeaturesTest, an_empty_set_makes_its_class_and_a_stop_mid_set_aborts) {
  auto empty = AddFeatureSet("empty");
  // An empty set has no feature whose geometry could show its type, so the type is set by hand; 1
  // leads to the point prefix "SFPNT_".
  ASSERT_EQ(empty.As<ISvyFeatureDataSet>()->SetShapeType(1), S_OK);
  ASSERT_EQ(MergeFeatures(), S_OK);
  ASSERT_TRUE(Open("SFPNT_empty"));
  EXPECT_TRUE(Registered(Open("SFPNT_empty").Get()));
  EXPECT_EQ(FeatureCount(Open("SFPNT_empty").Get()), 0);

  auto trees = AddFeatureSet("trees");
  AddFeature(trees.Get(), geometry::kGeometryPoint, {{1, 1, 0}});
  AddFeature(trees.Get(), geometry::kGeometryPoint, {{2, 2, 0}});
  // Keep-going tests: the empty set's two, the trees set's two, then one per feature.
  ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
  // Calls 1 and 2 belong to the empty set, 3 and 4 to the trees set, 5 to its first feature and 6
  // to its second, so the stop falls inside the set. The new tracker starts the count afresh, and
  // a final count of 6 shows that nothing asked again after the stop.
  tracker_->StopAtCall(6);
  EXPECT_EQ(MergeFeatures(), E_ABORT);
  EXPECT_EQ(tracker_->ContinueCalls(), 6);
}

TEST_F(MergeSurveyFeaturesTest, failures_of_creation_and_flush_end_the_step_with_a_code) {
  auto first = AddFeatureSet("first");
  AddFeature(first.Get(), geometry::kGeometryPoint, {{1, 1, 0}});
  auto second = AddFeatureSet("second");
  AddFeature(second.Get(), geometry::kGeometryPoint, {{1, 1, 0}});
  struct Case {
    const char* operation;
    HRESULT armed;
    HRESULT result;
  };
  const Case cases[] = {
      {"IFeatureWorkspace.CreateFeatureClass gives no class", E_FAIL, E_FAIL},
      {"IFeatureCursor.Flush", E_ACCESSDENIED, E_ACCESSDENIED},
      {"IFeatureCursor.InsertFeature", E_ACCESSDENIED, E_ACCESSDENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Clears the messages of the case before, which would otherwise satisfy the search for the
    // failure text below.
    log_->Reset();
    com::testing::FailCall(c.operation, c.armed);
    EXPECT_EQ(MergeAll(), c.result);
    // The armed failure is removed before the class is looked up, so that it cannot reach into the
    // check or the next case.
    com::testing::ClearFailures();
    Strings messages = Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), kFeatureFailure), messages.end());
    EXPECT_FALSE(Open("SFPNT_second"));  // later sets untouched
  }
}

TEST_F(MergeSurveyFeaturesTest, a_name_over_511_characters_is_refused_without_a_class) {
  auto longCode = AddFeatureSet(std::string(506, 'x').c_str());  // "SFPNT_" + 506 = 512
  AddFeature(longCode.Get(), geometry::kGeometryPoint, {{1, 1, 0}});
  EXPECT_EQ(MergeFeatures(), E_INVALIDARG);
  EXPECT_FALSE(Open("SFPNT_" + std::string(506, 'x')));
  // The code cut by one character would give a name of exactly 511, which is allowed. This check
  // shows that the long name is refused and not shortened to fit.
  EXPECT_FALSE(Open("SFPNT_" + std::string(505, 'x')));
}

}  // namespace
