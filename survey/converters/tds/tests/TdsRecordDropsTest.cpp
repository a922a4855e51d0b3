// Records dropped after a warning leave nothing they made but named points, and the setup they
// belonged to stays as it was.
#include "TdsImport.h"
#include "surveycore/DataSetKind.h"

namespace {

using namespace survey::tds;
using survey::tds::testing::TdsImportTest;

// Each read in these tests returns S_OK: a dropped record is a warning at level 1, and the lines
// behind it are still read.
class TdsRecordDropsTest : public TdsImportTest {};

TEST_F(TdsRecordDropsTest, a_measurement_of_the_other_kind_than_its_setups_first_is_removed) {
  ASSERT_EQ(Read("MO,UN1,AU0\nOC,OPA\nSS,FP1,AZ10,SD1\nSS,FP2,AR10,SD1\n"), S_OK);
  EXPECT_TRUE(Logged("The storage of the sideshot record failed. Line: 4", 1));
  EXPECT_EQ(Count(kKindMeasurement), 1);
  EXPECT_TRUE(Point("2"));  // named points stay
  // An unknown name would give an empty list too, so the check above that point 2 exists is what
  // gives this one its meaning.
  EXPECT_TRUE(Children(kKindMeasurement, Point("2").Get(), kRoleObservation).empty());
}

TEST_F(TdsRecordDropsTest, a_measurement_cut_off_at_the_end_of_the_file_is_dropped) {
  // The last record lost everything behind its target, line end included.
  ASSERT_EQ(Read("MO,UN1,AU0\nOC,OPA\nSS,OPA,FP11,AR10,SD1\nSS,OPA,FP12"), S_OK);
  EXPECT_TRUE(Logged("The storage of the sideshot record failed. Line: 4", 1));
  EXPECT_EQ(Count(kKindMeasurement), 1);
  EXPECT_TRUE(Children(kKindMeasurement, Point("12").Get(), kRoleObservation).empty());
  // Read without a reset, so the log still holds the first book's entries; the record type and
  // line number tell this warning apart. A note alone does not make up for the absent values.
  ASSERT_EQ(Read("MO,UN1,AU0\nOC,OPA\nTR,OPA,FP12,--NOTE\n"), S_OK);
  EXPECT_TRUE(Logged("The storage of the traverse record failed. Line: 3", 1));
}

TEST_F(TdsRecordDropsTest, a_second_backsight_in_a_setup_reuses_the_first) {
  ASSERT_EQ(Read("OC,OPA\nBK,BP1,BC0\nBK,BP2,BC10\n"), S_OK);
  EXPECT_TRUE(
      Logged("The last backsight is overwritten with the current one. Only one backsight "
             "per setup is used. Line: 3",
             1));
  // One measurement for two backsight records: the second made none of its own, and the three
  // parents below all belong to the first.
  EXPECT_EQ(Count(kKindMeasurement), 1);
  EXPECT_EQ(Parents(Item(kKindMeasurement, 0).Get(), kRoleObservation).size(), 3u);
}

TEST_F(TdsRecordDropsTest, a_backsight_that_names_no_point_is_dropped_and_its_setup_stays) {
  // PN is no field of a backsight: it names no point, and a measurement to none would fail the
  // merge of every setup.
  ASSERT_EQ(Read("MO,UN1,AU0\nOC,OPA,N 1,E 2\nBK,OPA,PN10,BS0,BC0\nSS,OPA,FP1,AR0,SD1\n"), S_OK);
  EXPECT_TRUE(Logged("Field is unknown. Line: 3, Type: PN", 1));
  EXPECT_TRUE(Logged("The storage of the backsight record failed. Line: 3", 1));
  EXPECT_EQ(Count(kKindSetup), 1);
  EXPECT_EQ(Count(kKindMeasurement), 1);
}

TEST_F(TdsRecordDropsTest, a_dropped_occupy_record_leaves_no_setup_and_no_coordinate) {
  ASSERT_EQ(Read("MO,UN1,AU0\nOC,OPA,N 1x\nSS,OPA,FP1,AR0,SD1\n"), S_OK);
  EXPECT_TRUE(Logged("The storage of the occupy record failed. Line: 2", 1));
  EXPECT_EQ(Count(kKindCoordinate), 0);
  // The measurement at A started a setup of its own.
  auto station = Point("A");
  ASSERT_TRUE(station);
  auto setups = Children(kKindSetup, station.Get(), kRoleStation);
  // Has to end the test on a mismatch, because front() below needs an element.
  ASSERT_EQ(setups.size(), 1u);
  // Children sees only setups at A; the total also rules out one left behind without a station.
  EXPECT_EQ(Count(kKindSetup), 1);
  EXPECT_EQ(Children(kKindMeasurement, setups.front().Get(), kRoleObservation).size(), 1u);
}

TEST_F(TdsRecordDropsTest, reductions_without_a_finite_result_store_nothing) {
  // HD100 straight up or down has no slope length: 100 / sin 0 divides by zero, and VA 90 and -90
  // are the same directions as ZE 0 and 180. With pi as a double the sine of 180 degrees is about
  // 1.2e-16, not 0, so a check for infinity alone would let it pass. CE3 with SD2 needs the root
  // of 4 - 9 = -5, CE0 with SD0 is 0 / 0, and HD100 or CE1 alone lacks a second value.
  const char* records[] = {
      "SS,FP1,AR0,ZE0,HD100",  "SS,FP1,AR0,ZE180.0000,HD100",
      "SS,FP1,AR0,VA90,HD100", "SS,FP1,AR0,VA-90,HD100",
      "SS,FP1,AR0,HD100",      "SS,FP1,AR0,CE3,SD2",
      "SS,FP1,AR0,CE0,SD0",    "SS,FP1,AR0,CE1",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    // The expected warning is the same for all records, so without an emptied log the first one
    // would satisfy the check for the rest.
    ResetState();
    ASSERT_EQ(Read(std::string("MO,UN1,AU0\nOC,OPA\n") + record + "\n"), S_OK);
    EXPECT_TRUE(Logged("The storage of the sideshot record failed. Line: 3", 1));
    EXPECT_EQ(Count(kKindMeasurement), 0);
  }
  ResetState();
  // AU1 reads angles in gon, where 200 is the 180 degrees of the list above.
  ASSERT_EQ(Read("MO,UN1,AU1\nOC,OPA\nTR,FP1,AR0,ZE200,HD100\n"), S_OK);
  EXPECT_TRUE(Logged("The storage of the traverse record failed. Line: 3", 1));
  EXPECT_EQ(Count(kKindMeasurement), 0);
}

TEST_F(TdsRecordDropsTest, a_dropped_backsight_made_for_the_record_goes_with_it) {
  ASSERT_EQ(Read("OC,OPA\nBK,BP1,BCx\nSS,FP2,AR0,SD1\n"), S_OK);
  EXPECT_TRUE(Logged("The storage of the backsight record failed. Line: 2", 1));
  EXPECT_EQ(Count(kKindMeasurement), 1);
  EXPECT_TRUE(Children(kKindMeasurement, Point("1").Get(), kRoleObservation).empty());
}

TEST_F(TdsRecordDropsTest, a_feature_note_without_a_target_drops_its_record) {
  ASSERT_EQ(Read("OC,OPA\nSS,AR0,SD1,--TREE\n"), S_OK);
  EXPECT_TRUE(Logged("The storage of the sideshot record failed. Line: 2", 1));
  EXPECT_EQ(Count(kKindMeasurement), 0);
  com::ComPtr<IEnumDataObjectSet> features;
  ASSERT_EQ(state_.container->DataSetsOfKind(survey::kDataSetKindSurveyFeature,
                                             features.ReleaseAndGetAddressOf()) >= 0,
            true);
  com::ComPtr<IDataObjectSet> none;
  // No enumerator and an enumerator without a first set both mean that no feature was stored.
  EXPECT_NE(features ? features->Next(none.ReleaseAndGetAddressOf()) : S_FALSE, S_OK);
}

TEST_F(TdsRecordDropsTest, a_dropped_point_record_leaves_the_setup_as_it_was) {
  ASSERT_EQ(Read("OC,OPA\nSP,PN5,EL?\nSS,FP1,AR0,SD1\n"), S_OK);
  EXPECT_TRUE(Logged("The storage of the point record failed. Line: 2", 1));
  EXPECT_EQ(Count(kKindCoordinate), 1);  // the occupy record's
  EXPECT_EQ(Count(kKindSetup), 1);
  EXPECT_EQ(Count(kKindMeasurement), 1);
}

}  // namespace
