// The point merge: points into the surveys their prefixes name, coordinates into the target
// survey as parts of their points, shapes back into the point data objects, the ending with the
// survey core's errors, cancels and missing pieces.
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "MergerTest.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/StepProgressor.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/TLSurveyObjects.h"

namespace {

using Strings = std::vector<std::string>;

class MergeSurveyPointsTest : public survey::testing::PointSetsMergerTest {
 protected:
  HRESULT MergePoints() {
    return merger_->MergePoints(target_.Get(), tracker_.Get(), VARIANT_TRUE);
  }

  // The stored objects of a kind in the dataset.
  int32_t StoredCount(ISurveyDataset* dataset, int32_t kind) {
    return static_cast<int32_t>(StoredObjects(dataset, kind).size());
  }
  int32_t Completions() {
    int32_t count = -1;
    EXPECT_EQ(target_.As<ISurveyFacet>()->CompletionCount(&count), S_OK);
    return count;
  }
};

// "prefix name" of a stored survey point.
std::string PrefixedName(ISurveyObject* point) {
  com::ComPtr<ISurvey> survey;
  com::Bstr prefix, name;
  EXPECT_EQ(point->Survey(survey.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(survey->Prefix(&prefix), S_OK);
  EXPECT_EQ(com::ComPtr<ISurveyObject>(point).As<ITLSurveyPoint>()->Name(&name), S_OK);
  return prefix.str() + " " + name.str();
}

TEST_F(MergeSurveyPointsTest, points_go_to_the_surveys_their_prefixes_name) {
  com::ComPtr<ISurvey> surveyA;
  ASSERT_EQ(dataset_->CreateSurvey("A", "Other", surveyA.ReleaseAndGetAddressOf()), S_OK);
  auto p101 = AddPoint("A_101", 500101.0, 5500101.0);
  auto p102 = AddPoint("102", 500102.0, 5500102.0);
  auto p103 = AddPoint("Z_103", 500103.0, 5500103.0);
  com::ComPtr<surveycore::StepProgressor> progressor;
  ASSERT_EQ(com::MakeObject(&progressor), S_OK);
  ASSERT_EQ(tracker_->SetProgressor(progressor.Get()), S_OK);
  com::testing::ResetCreationFailures();

  ASSERT_EQ(MergeAll(), S_OK);
  EXPECT_EQ(Messages(),
            Strings{"0 DataExchangeMerger: Successful Data Merging (No-Transaction/Direct Mode)."});
  // Two point mergers, one per survey, and one coordinate merger for the target.
  EXPECT_EQ(com::testing::CreationCount(surveycore::kClsidSurveyDataMerger), 3);
  EXPECT_EQ(progressor->Messages(),
            (Strings{"Merging Survey Points", "Merging QMX Instrument Setups"}));
  int32_t step = -1;
  ASSERT_EQ(progressor->StepValue(&step), S_OK);
  EXPECT_EQ(step, 0);
  // The points step starts empty and moves with each point of its three passes over them to 60 %
  // (its provisional pass, without setups here, would take it on); the setup step starts empty.
  EXPECT_EQ(progressor->Positions(),
            (std::vector<int32_t>{0, 0, 6, 13, 20, 26, 33, 40, 46, 53, 60, 0}));
  // The merged points' shapes went back into their data objects.
  for (const auto& [point, e] : {std::pair{p101, 500101.0}, std::pair{p102, 500102.0}}) {
    com::ComPtr<IGeometry> shape;
    ASSERT_EQ(point.As<IPointData>()->Geometry(shape.ReleaseAndGetAddressOf()), S_OK);
    double x = 0, y = 0;
    ASSERT_EQ(shape.As<IPoint>()->QueryCoords(&x, &y), S_OK);
    EXPECT_EQ(x, e);
  }
  com::ComPtr<IGeometry> none;
  EXPECT_EQ(p103.As<IPointData>()->Geometry(none.ReleaseAndGetAddressOf()), E_FAIL);

  // Reopened, the file holds the points in their surveys, the coordinates in the target as parts.
  surveyA.Reset();
  ReopenDataset();
  auto container = dataset_.As<ISurveyClassContainer>();
  std::set<std::string> points, coordinates;
  for (int32_t kind : {surveycore::kSurveyPointKind, surveycore::kCoordinateKind}) {
    com::ComPtr<IEnumSurveyClass> classes;
    com::ComPtr<ISurveyClass> surveyClass;
    ASSERT_EQ(container->ClassesOfKind(kind, classes.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(classes->Next(surveyClass.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IEnumSurveyObject> objects;
    ASSERT_EQ(surveyClass->Objects(nullptr, objects.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ISurveyObject> object;
    while (objects->Next(object.ReleaseAndGetAddressOf()) == S_OK) {
      if (kind == surveycore::kSurveyPointKind) {
        points.insert(PrefixedName(object.Get()));
        continue;
      }
      com::ComPtr<ISurvey> survey;
      com::Bstr prefix;
      ASSERT_EQ(object->Survey(survey.ReleaseAndGetAddressOf()), S_OK);
      ASSERT_EQ(survey->Prefix(&prefix), S_OK);
      com::ComPtr<ISurveyObject> owner;
      ASSERT_EQ(object.As<ISurveyCoordinateObject>()->SurveyPoint(owner.ReleaseAndGetAddressOf()),
                S_OK);
      ASSERT_TRUE(owner);
      coordinates.insert(prefix.str() + " of " + PrefixedName(owner.Get()));
    }
  }
  EXPECT_EQ(points, (std::set<std::string>{"A 101", "T 102"}));
  EXPECT_EQ(coordinates, (std::set<std::string>{"T of A 101", "T of T 102"}));
}

// The setups and features look merged points up by their data objects' places, holding none of
// them; the coordinates' records, their data objects and their merger are let go once the
// coordinates are parts of their points, and the stored points once they are stored (their
// mergers give them again by their handles).
TEST_F(MergeSurveyPointsTest, the_point_merge_keeps_the_records_of_its_points_only) {
  auto p1 = AddPoint("1", 500001.0, 5500001.0);
  auto p2 = AddPoint("2", 500002.0, 5500002.0);
  auto references = [](IDataObject* object) {
    object->AddRef();
    return object->Release();
  };
  const ULONG before = references(p2.Get());
  ASSERT_EQ(MergePoints(), S_OK);
  EXPECT_EQ(references(p2.Get()), before) << "the records hold no data object";
  std::set<survey::DataObjectPlace> kept;
  merger_->Records().ForEachByPlace(
      [&](const survey::DataObjectPlace& place, const survey::MergeRecord& record) {
        kept.insert(place);
        EXPECT_FALSE(record.StoredObject());
        com::ComPtr<IUnknown> stored;
        EXPECT_EQ(record.Merger()->StoredObject(record.Handle(), stored.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_TRUE(stored.As<ITLSurveyPoint>());
        return true;
      });
  EXPECT_EQ(kept, (std::set<survey::DataObjectPlace>{survey::PlaceOf(p1.Get()),
                                                     survey::PlaceOf(p2.Get())}));
  EXPECT_TRUE(merger_->CoordinateRecords().empty());
}

// A direct import into a local geodatabase whose point merger failed after the coordinate merger
// had run left the coordinates in the file, without their points.
TEST_F(MergeSurveyPointsTest, a_failed_import_leaves_the_local_file_byte_identical) {
  AddPoint("1", 500001.0, 5500001.0);
  AddPoint("2", 500002.0, 5500002.0);
  auto contents = [this] {
    std::ifstream in(dir_.File("survey.gdb"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = contents();
  ASSERT_FALSE(before.empty());
  com::testing::FailCall("SurveyDataMerger.Merge", E_FAIL,
                         2);  // the points', after the coordinates'
  EXPECT_EQ(MergeAll(), E_FAIL);
  EXPECT_EQ(Messages().back(),
            "3 DataExchangeMerger: Data Merging failed (No-Transaction/Direct Mode).");
  EXPECT_TRUE(contents() == before);
  ReopenDataset();
  EXPECT_EQ(StoredCount(dataset_.Get(), surveycore::kCoordinateKind), 0);
  EXPECT_EQ(StoredCount(dataset_.Get(), surveycore::kSurveyPointKind), 0);
}

TEST_F(MergeSurveyPointsTest, errors_of_the_survey_core_give_s_false_and_no_completion) {
  AddPoint("1", 500001.0, 5500001.0);
  struct Case {
    bool setupSet;
    int errors;
    HRESULT result;
    int32_t completions;
  };
  const Case cases[] = {
      {false, 0, S_OK, 0},
      {false, 2, S_FALSE, 0},
      {true, 2, S_FALSE, 0},
      {true, 0, S_OK, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.setupSet) + " " + std::to_string(c.errors));
    if (c.setupSet) AddSet(CLSID_TLQMXSetupDataSet);
    merger_->Records().clear();  // merged again as new objects
    if (c.errors) com::testing::FailCall("SurveyDataMerger.ReportError", E_FAIL, 1, c.errors);
    const int32_t before = Completions();
    EXPECT_EQ(MergePoints(), c.result);
    EXPECT_EQ(Completions() - before, c.completions);
    com::testing::ClearFailures();
  }
}

TEST_F(MergeSurveyPointsTest, a_cancel_in_each_pass_runs_no_merger_that_had_not_run) {
  AddPoint("1", 500001.0, 5500001.0);
  // Keep-going tests in order: pass 1 (1), pass 2 (2 to 4), the coordinate merger's own (5),
  // pass 3 (6), the point merger's own (7), its records (8, 9).
  struct Case {
    int stopAt;
    int32_t coordinates;
    int32_t points;
  };
  const Case cases[] = {{1, 0, 0}, {3, 0, 0}, {6, 1, 0}, {7, 1, 0}, {8, 1, 1}};
  int32_t storedCoordinates = 0, storedPoints = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    merger_->Records().clear();
    ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
    tracker_->StopAtCall(c.stopAt);
    EXPECT_EQ(MergePoints(), E_ABORT);
    storedCoordinates += c.coordinates;
    storedPoints += c.points;
    EXPECT_EQ(StoredCount(dataset_.Get(), surveycore::kCoordinateKind), storedCoordinates);
    EXPECT_EQ(StoredCount(dataset_.Get(), surveycore::kSurveyPointKind), storedPoints);
  }
}

TEST_F(MergeSurveyPointsTest, without_point_sets_nothing_is_looked_up) {
  com::ComPtr<IDataExchangeContainer> empty;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &empty), S_OK);
  ASSERT_EQ(merger_->SetDataContainer(empty.Get()), S_OK);
  com::testing::FailCall("SurveyDataset.ClassesOfKind", E_FAIL, 1, -1);
  EXPECT_EQ(MergePoints(), S_OK);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MergeSurveyPointsTest, a_merger_that_cannot_be_made_fails_the_merge) {
  AddPoint("1", 500001.0, 5500001.0);
  com::testing::FailCreation(surveycore::kClsidSurveyDataMerger, E_OUTOFMEMORY);
  EXPECT_EQ(MergePoints(), E_FAIL);
  EXPECT_EQ(Messages(),
            Strings{"3 DataExchangeMerger, merge survey points: GetPointMergerFromSurvey failed"});
  EXPECT_EQ(StoredCount(dataset_.Get(), surveycore::kSurveyPointKind), 0);
}

TEST_F(MergeSurveyPointsTest, points_outside_the_domain_report_the_extents) {
  com::ComPtr<ISpatialReference> reference = SpatialReference(32632);
  ASSERT_EQ(reference->SetDomain(1000.0, 2000.0, 5000.0, 6000.0), S_OK);
  target_ = NewSurveyIn(reference.Get(), "Bounded");
  AddPoint("1", 1500.0, 5100.0);
  AddPoint("2", 2500.25, 5999.5);
  EXPECT_EQ(MergeAll(), surveycore::kOutOfDomain);
  const Strings expected = {
      "2 DataExchangeMerger: The coordinates of at least one survey point is out of the bounds "
      "defined for the survey dataset.",
      "0 Extents of SurveyDataset: Easting 1000.000 - 2000.000, Northing 5000.000 - 6000.000",
      "0 Extents of data to be imported: Easting 1500.000 - 2500.250, Northing 5100.000 - "
      "5999.500"};
  Strings messages = Messages();
  auto first = std::find(messages.begin(), messages.end(), expected[0]);
  ASSERT_NE(first, messages.end());
  EXPECT_EQ(Strings(first, first + 3), expected);
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.find("Failed to merge") != m.npos; }),
            0);
  EXPECT_EQ(messages.back(),
            "3 DataExchangeMerger: Data Merging failed (No-Transaction/Direct Mode).");
}

}  // namespace
