// The lookups the merge steps share: survey classes, prefixes of point names, surveys by
// prefix, the mergers per survey, the parts and the shapes of survey points.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "MergerTest.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/SurveyClasses.h"

namespace {

using survey::testing::MergerTest;

// Runs the lookups on a merger that has already been given its target survey, with helpers that
// make survey objects without storing them.
class MergerLookupsTest : public MergerTest {
 protected:
  // The base must go first, since it makes the merger, the target and the tracker. The steps are
  // scripted before the merge so that it does no real work and changes nothing in the dataset.
  void SetUp() override {
    MergerTest::SetUp();
    // A single merge holds the target survey for the lookups.
    ScriptSteps();
    ASSERT_EQ(merger_->MergePoints(target_.Get(), tracker_.Get(), VARIANT_TRUE), S_OK);
  }

  // A new, not yet stored object of the target survey.
  template <class ICreate>
  com::ComPtr<ISurveyObject> NewSurveyObject(int32_t kind, GUID classID) {
    // The kind, the identifier and ICreate must belong together, as the interface asked of the
    // class is used without a check. Failures are reported with EXPECT because GoogleTest's ASSERT
    // macros need a function that returns void; a class that is not found gives a null object.
    com::ComPtr<ISurveyClass> surveyClass;
    EXPECT_EQ(merger_->FindSurveyClass(kind, classID, surveyClass.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ISurveyObject> made;
    if (surveyClass) {
      EXPECT_EQ(
          surveyClass.As<ICreate>()->CreateObject(target_.Get(), made.ReleaseAndGetAddressOf()),
          S_OK);
    }
    return made;
  }
  com::ComPtr<ISurveyObject> NewSurveyPoint() {
    return NewSurveyObject<ISurveyPointClass>(0, surveycore::kSurveyPointClassID);
  }
  // The coordinate class is found under kind 3, the point class under kind 0; an identifier paired
  // with the other kind finds nothing.
  com::ComPtr<ISurveyObject> NewSurveyCoordinate() {
    return NewSurveyObject<ISurveyCoordinateClass>(3, surveycore::kCoordinateClassID);
  }

  // Puts a new settings object each time. With a null separator the settings are still put, with
  // the separator they start with, which is not the same as a merger without settings.
  void SetSeparator(const char* separator) {
    com::ComPtr<survey::testing::ImportSettings> settings;
    ASSERT_EQ(com::MakeObject(&settings), S_OK);
    if (separator) settings->SetPrefixSeparator(separator);
    ASSERT_EQ(merger_->SetImportSettings(settings.Get()), S_OK);
  }
};

TEST_F(MergerLookupsTest, split_point_name) {
  struct Case {
    const char* separator;  // null: no import settings
    const char* fullName;
    const char* prefix;  // null: none
    const char* name;
  };
  // The name is cut at the first separator, so "A_B_1" gives "A" and "B_1". Only one character is
  // dropped there: with "::" the name "A::101" leaves ":101". An empty separator cuts nothing, and
  // an empty full name gives null for both parts.
  const Case cases[] = {
      {nullptr, "A_101", nullptr, "A_101"},  // first, while the merger holds no settings
      {"_", "A_101", "A", "101"},           {"_", "101", nullptr, "101"},
      {"_", "", nullptr, nullptr},          {"_", "_101", "", "101"},
      {"_", "A_B_1", "A", "B_1"},           {"::", "A::101", "A", ":101"},
      {"", "A_101", nullptr, "A_101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.separator ? c.separator : "(none)") + " " + c.fullName);
    if (c.separator) SetSeparator(c.separator);
    // Both start as "x", so a null or empty result proves that the call wrote to them.
    com::Bstr prefix("x"), name("x");
    ASSERT_EQ(merger_->SplitPointName(c.fullName, &prefix, &name), S_OK);
    // Null and empty are different answers: "101" has no prefix and gives null, while "_101" has
    // an empty one before its separator.
    EXPECT_EQ(prefix.IsNull(), c.prefix == nullptr);
    if (c.prefix) {
      EXPECT_EQ(prefix.str(), c.prefix);
    }
    EXPECT_EQ(name.IsNull(), c.name == nullptr);
    if (c.name) {
      EXPECT_EQ(name.str(), c.name);
    }
  }
  com::Bstr out;
  // Both outputs are required; a caller that wants just one part must still pass a string for the
  // other.
  EXPECT_EQ(merger_->SplitPointName("A_1", nullptr, &out), E_POINTER);
  EXPECT_EQ(merger_->SplitPointName("A_1", &out, nullptr), E_POINTER);
}

TEST_F(MergerLookupsTest, find_survey_for_prefix_finds_the_target_and_caches_the_others) {
  com::ComPtr<ISurvey> quoted, found;
  // The quote in the prefix makes this lookup depend on correct quoting in the query as well as on
  // the cache.
  ASSERT_EQ(dataset_->CreateSurvey("O'Neil", "Quoted", quoted.ReleaseAndGetAddressOf()), S_OK);

  // The empty prefix stands for the target survey, whose own prefix is "T".
  ASSERT_EQ(merger_->FindSurveyForPrefix("", found.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(found.Get(), target_.Get()));
  ASSERT_EQ(merger_->FindSurveyForPrefix("O'Neil", found.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(found.Get(), quoted.Get()));
  // The second lookup does not ask the dataset.
  com::testing::FailCall("SurveyDataset.Surveys", E_FAIL, 1, -1);
  // With Surveys failing, the S_OK can only come from what the first lookup kept. TearDown clears
  // the failure, so it does not reach the next test.
  ASSERT_EQ(merger_->FindSurveyForPrefix("O'Neil", found.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(found.Get(), quoted.Get()));
}

TEST_F(MergerLookupsTest, a_prefix_that_names_no_survey_is_looked_up_each_time) {
  com::ComPtr<ISurvey> found, made;
  EXPECT_EQ(merger_->FindSurveyForPrefix("Z", found.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_FALSE(found);
  ASSERT_EQ(dataset_->CreateSurvey("Z", "Later", made.ReleaseAndGetAddressOf()), S_OK);
  // A miss is not kept: had the first lookup stored its failure for "Z", the survey made since
  // would not be found here.
  ASSERT_EQ(merger_->FindSurveyForPrefix("Z", found.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(found.Get(), made.Get()));
}

// A quote in a point name ended the where clause's text, and the rest became part of the query.
TEST_F(MergerLookupsTest, a_quote_in_a_prefix_stays_part_of_the_value) {
  com::ComPtr<ISurvey> found;
  // Set between quotes as it stands, this text would read as two comparisons with 'T' and match
  // the target's prefix. The second text would read as a condition that is true for every survey.
  // As plain values neither is the prefix of a survey, so both lookups fail.
  EXPECT_EQ(merger_->FindSurveyForPrefix("T' AND PREFIX='T", found.ReleaseAndGetAddressOf()),
            E_FAIL);
  EXPECT_EQ(merger_->FindSurveyForPrefix("X' OR '1'='1", found.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_FALSE(found);
}

TEST_F(MergerLookupsTest, find_survey_class_by_kind_and_identifier) {
  com::ComPtr<ISurveyClass> found;
  ASSERT_EQ(
      merger_->FindSurveyClass(3, surveycore::kCoordinateClassID, found.ReleaseAndGetAddressOf()),
      S_OK);
  EXPECT_TRUE(found.As<ISurveyCoordinateClass>());
  EXPECT_EQ(
      merger_->FindSurveyClass(0, surveycore::kCoordinateClassID, found.ReleaseAndGetAddressOf()),
      E_FAIL);
  // The identifier is that of an existing class, but not of kind 0, so both must match. The class
  // found before was released when its pointer was passed again, and the failing call leaves it
  // null.
  EXPECT_FALSE(found);
  // A missing output is E_INVALIDARG here, unlike the E_POINTER of SplitPointName and of the gets
  // of the mergers.
  EXPECT_EQ(merger_->FindSurveyClass(0, surveycore::kSurveyPointClassID, nullptr), E_INVALIDARG);
}

TEST_F(MergerLookupsTest, each_survey_gets_one_point_and_one_coordinate_merger) {
  com::ComPtr<ISurveyDataMerger> points, again, coordinates;
  ASSERT_EQ(merger_->GetPointMergerFromSurvey(target_.Get(), points.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(merger_->GetPointMergerFromSurvey(target_.Get(), again.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(points.Get(), again.Get());
  ASSERT_EQ(
      merger_->GetCoordinateMergerFromSurvey(target_.Get(), coordinates.ReleaseAndGetAddressOf()),
      S_OK);
  // Point and coordinate mergers are kept apart, even for the same survey.
  EXPECT_NE(coordinates.Get(), points.Get());
  EXPECT_EQ(merger_->GetPointMergerFromSurvey(target_.Get(), nullptr), E_POINTER);
}

TEST_F(MergerLookupsTest, a_failed_merger_creation_stays_cached) {
  com::ComPtr<ISurvey> other;
  ASSERT_EQ(dataset_->CreateSurvey("A", "Other", other.ReleaseAndGetAddressOf()), S_OK);
  // The code of the failed creation does not reach the caller, who sees E_UNEXPECTED instead of
  // E_OUTOFMEMORY.
  com::testing::FailCreation(surveycore::kClsidSurveyDataMerger, E_OUTOFMEMORY);
  com::ComPtr<ISurveyDataMerger> merger;
  EXPECT_EQ(merger_->GetPointMergerFromSurvey(other.Get(), merger.ReleaseAndGetAddressOf()),
            E_UNEXPECTED);
  com::testing::FailCreation(surveycore::kClsidSurveyDataMerger, S_OK);
  // Creation works again, but the failed attempt was kept for this survey, so no new one is made.
  // The coordinate merger has its own entry, and its first request below succeeds.
  EXPECT_EQ(merger_->GetPointMergerFromSurvey(other.Get(), merger.ReleaseAndGetAddressOf()),
            E_UNEXPECTED);
  EXPECT_FALSE(merger);
  EXPECT_EQ(merger_->GetCoordinateMergerFromSurvey(other.Get(), merger.ReleaseAndGetAddressOf()),
            S_OK);
}

TEST_F(MergerLookupsTest, merged_coordinates_become_parts_of_their_point) {
  auto pointSet = AddSet(CLSID_TLPointDataSet);
  auto coordinateSet = AddSet(CLSID_TLCoordDataSet);
  auto pointData = NewDataObject(pointSet.Get());
  auto merged = NewDataObject(coordinateSet.Get());
  auto unmerged = NewDataObject(coordinateSet.Get());
  // Both coordinates have the point as parent; what sets them apart is that only the first gets a
  // record with a stored object.
  ASSERT_EQ(merged->AddParent(pointData.Get(), 0), S_OK);
  ASSERT_EQ(unmerged->AddParent(pointData.Get(), 0), S_OK);
  auto stored = NewSurveyCoordinate();
  survey::MergeRecords& records = merger_->CoordinateRecords();
  // Enters by hand what a merge of coordinates would have recorded: the place of the data object,
  // no merger, handle 1, and then the stored object on the record's row.
  records.SetStoredObject(records.Add(survey::PlaceOf(merged.Get()), nullptr, 1).Row(),
                          stored.As<IUnknown>());

  auto point = NewSurveyPoint();
  ASSERT_EQ(merger_->HandleSurveyPointParts(pointData.Get(), point.Get()), S_OK);
  auto relations = point.As<ISurveyRelationsEdit>();
  int32_t count = 0;
  ASSERT_EQ(relations->RelatedCount(&count), S_OK);
  // One relation for two child coordinates: the one without a record is passed over and does not
  // make the call fail.
  ASSERT_EQ(count, 1);
  com::ComPtr<ISurveyObject> related;
  int32_t role = 0;
  ASSERT_EQ(relations->Related(0, related.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(com::IsSameObject(related.Get(), stored.Get()));
  EXPECT_EQ(role, 3);

  EXPECT_EQ(merger_->HandleSurveyPointParts(nullptr, point.Get()), E_INVALIDARG);
  // Something that keeps no relations.
  EXPECT_EQ(merger_->HandleSurveyPointParts(pointData.Get(), log_.Get()), E_FAIL);
}

TEST_F(MergerLookupsTest, handle_survey_point_parts_needs_a_coordinate_set) {
  // The container holds only a point set. The set returned by AddSet is a temporary that lives
  // until the end of this statement, long enough to make the object.
  auto pointData = NewDataObject(AddSet(CLSID_TLPointDataSet).Get());
  EXPECT_EQ(merger_->HandleSurveyPointParts(pointData.Get(), NewSurveyPoint().Get()), E_FAIL);
}

// The answers are easily mistaken: S_FALSE means that there is a non-empty point shape, S_OK that
// there is none. Both count as success, so a caller has to compare the exact code.
TEST_F(MergerLookupsTest, get_point_shape_tells_a_non_empty_point_shape) {
  auto point = NewSurveyPoint();
  auto graphics = point.As<ISurveyGraphicsObject>();
  com::ComPtr<IPoint> shape, out;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &shape), S_OK);
  EXPECT_EQ(merger_->GetPointShape(point.Get(), out.ReleaseAndGetAddressOf()), S_OK);  // none
  ASSERT_EQ(graphics->SetShape(shape.Get()), S_OK);
  EXPECT_EQ(merger_->GetPointShape(point.Get(), out.ReleaseAndGetAddressOf()), S_OK);  // empty
  EXPECT_FALSE(out);
  ASSERT_EQ(shape->PutCoords(500000.0, 5500000.0), S_OK);
  // Put again after its coordinates were set, so the test does not depend on whether the object
  // keeps the shape itself or a copy.
  ASSERT_EQ(graphics->SetShape(shape.Get()), S_OK);
  // The output may be null when only the answer matters.
  EXPECT_EQ(merger_->GetPointShape(point.Get(), nullptr), S_FALSE);
  ASSERT_EQ(merger_->GetPointShape(point.Get(), out.ReleaseAndGetAddressOf()), S_FALSE);
  double x = 0, y = 0;
  ASSERT_TRUE(out);
  ASSERT_EQ(out->QueryCoords(&x, &y), S_OK);
  EXPECT_EQ(x, 500000.0);
  // A survey object that is not a point is answered like a point without a shape, not with a
  // failure.
  EXPECT_EQ(merger_->GetPointShape(NewSurveyCoordinate().Get(), nullptr), S_OK);
}


// The records keep a set's records in rows by id from its first, and a set whose ids spread far
// wider than its records by id in a map: either way each place finds its own record, a place
// merged again keeps its first, and the walk meets the places in order.
TEST_F(MergerLookupsTest, merge_records_find_each_place_however_its_set_numbers_them) {
  auto rising = AddSet(CLSID_TLPointDataSet);
  auto spread = AddSet(CLSID_TLCoordDataSet);
  auto falling = AddSet(CLSID_TLPointDataSet);
  com::ComPtr<ISurveyDataMerger> points, coordinates;
  ASSERT_EQ(merger_->GetPointMergerFromSurvey(target_.Get(), points.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(
      merger_->GetCoordinateMergerFromSurvey(target_.Get(), coordinates.ReleaseAndGetAddressOf()),
      S_OK);
  // The index of an entry in the list is also the handle it is recorded with, which lets the
  // checks below tell the records apart.
  struct Added {
    survey::DataObjectPlace place;
    ISurveyDataMerger* merger;
  };
  // The ids of the spread set reach from INT32_MIN to 2000000000, a distance of 4147483648, which
  // no int32_t can hold. Differences between ids must therefore be computed in a wider type.
  std::vector<Added> added = {
      {{rising.Get(), 5}, points.Get()},
      {{rising.Get(), 6}, coordinates.Get()},
      {{rising.Get(), 2}, nullptr},  // below the first, without merger
      {{spread.Get(), 1}, points.Get()},
      {{spread.Get(), 2000000000}, points.Get()},
      {{spread.Get(), INT32_MIN}, coordinates.Get()},
      {{spread.Get(), -7}, points.Get()},
  };
  // Met going down, as far as the slack of a set's rows reaches, and more than the windows of the
  // records' rows and of a set's rows hold: the rows leave them for a file and are read back.
  for (int32_t id = 40000; id > 0; --id) added.push_back({{falling.Get(), id}, points.Get()});
  survey::MergeRecords records;
  for (size_t i = 0; i < added.size(); ++i)
    records.Add(added[i].place, added[i].merger, static_cast<int32_t>(i));
  // Id 5 of this set was the first one added, with handle 0. Adding it again with another merger
  // and handle -1 returns that first record unchanged, and the size stays at 40007, 7 places
  // listed above and 40000 from the loop.
  EXPECT_EQ(records.Add({rising.Get(), 5}, coordinates.Get(), -1).Handle(), 0);
  EXPECT_EQ(records.size(), added.size());
  for (size_t i = 0; i < added.size(); ++i) {
    const survey::MergeRecord record = records.Find(added[i].place);
    ASSERT_TRUE(record) << i;
    EXPECT_EQ(record.Handle(), static_cast<int32_t>(i));
    EXPECT_EQ(record.Merger().Get(), added[i].merger) << i;
  }
  // Places without a record: a gap between ids 2 and 5, an id far above the set's rows, one
  // missing from the spread set, the id just below the lowest of the falling set, and no set at
  // all.
  for (const survey::DataObjectPlace& none : {survey::DataObjectPlace{rising.Get(), 3},
                                              {rising.Get(), INT32_MAX},
                                              {spread.Get(), 2},
                                              {falling.Get(), 0},
                                              {nullptr, 5}})
    EXPECT_FALSE(records.Find(none));

  std::vector<survey::DataObjectPlace> walked, places;
  for (const Added& each : added) places.push_back(each.place);
  // Sorted with the comparison of the places themselves, which is the order the walk has to follow
  // whatever the order of adding.
  std::ranges::sort(places);
  EXPECT_TRUE(records.ForEachByPlace([&](const survey::DataObjectPlace& place, auto&&) {
    walked.push_back(place);
    return true;
  }));
  EXPECT_EQ(walked, places);
  size_t visits = 0;
  // A callback that returns false ends the walk and makes it return false: the first visit gives 1
  // < 2 and goes on, the second gives 2 < 2 and stops.
  EXPECT_FALSE(records.ForEachByPlace([&](auto&&, auto&&) { return ++visits < 2; }));
  EXPECT_EQ(visits, 2u);

  // A held object is the record's survey point until it is let go.
  const survey::MergeRecord record = records.Find({rising.Get(), 2});
  auto stored = NewSurveyPoint();
  records.SetStoredObject(record.Row(), stored.As<IUnknown>());
  // The record was found before the object was set and still shows it, so it reads from the
  // records and is no snapshot. It was added without a merger, so the held object is all it has to
  // offer as survey point.
  EXPECT_TRUE(com::IsSameObject(record.SurveyPoint().Get(), stored.Get()));
  records.SetStoredObject(record.Row(), nullptr);
  EXPECT_FALSE(record.StoredObject());
  EXPECT_FALSE(record.SurveyPoint());
  records.clear();
  EXPECT_TRUE(records.empty());
  EXPECT_FALSE(records.Find({rising.Get(), 5}));
}

}  // namespace
