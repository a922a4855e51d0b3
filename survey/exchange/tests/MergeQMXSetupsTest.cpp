// The merge of instrument setups and measurements: survey measurements related to their station
// and target points, survey setups related to their station and measurements, setup names
// numbered per station, and the ending with missing pieces, failures, errors and cancels.
#include <map>

#include "MergerTest.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "com/testing/VariantNumber.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/StepProgressor.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/TLSurveyObjects.h"

namespace {

using survey::testing::PointSetsMergerTest;
using Strings = std::vector<std::string>;

class MergeQMXSetupsTest : public PointSetsMergerTest {
 protected:
  void SetUp() override { PointSetsMergerTest::SetUp(); }

  void AddObservationSets() {
    setups_ = AddSet(CLSID_TLQMXSetupDataSet);
    measurements_ = AddSet(CLSID_TLQMXMeasDataSet);
  }
  // A setup data object at `station`, named unless `name` is null.
  com::ComPtr<IDataObject> AddSetup(IDataObject* station, const char* name = nullptr) {
    com::ComPtr<IDataObject> setup = NewDataObject(setups_.Get());
    if (name) {
      EXPECT_EQ(setup.As<IQMXSetup>()->SetName(name), S_OK);
    }
    EXPECT_EQ(setup->AddParent(station, 1), S_OK);
    return setup;
  }
  // A measurement data object of `setup` from `station` to `target` at the direction `hz`.
  com::ComPtr<IDataObject> AddMeasurement(IDataObject* setup, IDataObject* station,
                                          IDataObject* target, double hz) {
    com::ComPtr<IDataObject> measurement = NewDataObject(measurements_.Get());
    EXPECT_EQ(measurement.As<IPolarMeasurement>()->SetHzAngle(hz), S_OK);
    EXPECT_EQ(measurement->AddParent(station, 1), S_OK);
    EXPECT_EQ(measurement->AddParent(target, 2), S_OK);
    EXPECT_EQ(measurement->AddParent(setup, 2), S_OK);
    return measurement;
  }

  HRESULT MergePoints() {
    return merger_->MergePoints(target_.Get(), tracker_.Get(), VARIANT_TRUE);
  }
  HRESULT MergeSetups() {
    return merger_->MergeSetups(target_.Get(), tracker_.Get(), VARIANT_TRUE);
  }
  std::vector<com::ComPtr<ISurveyObject>> Stored(int32_t kind) {
    return StoredObjects(dataset_.Get(), kind);
  }
  size_t StoredSetups() { return Stored(surveycore::kSetupKind).size(); }
  size_t StoredMeasurements() { return Stored(surveycore::kMeasurementKind).size(); }
  // The names of the stored setups, in the order they were stored.
  Strings SetupNames() {
    Strings names;
    for (const auto& setup : Stored(surveycore::kSetupKind)) {
      com::Bstr name;
      EXPECT_EQ(setup.As<IQMXSetup>()->Name(&name), S_OK);
      names.push_back(name.str());
    }
    return names;
  }

  com::ComPtr<IDataObjectSet> setups_;
  com::ComPtr<IDataObjectSet> measurements_;
};

using com::testing::Number;

// Each related object of a survey object as "role what", the point by name, a measurement by its
// direction.
Strings RelatedOf(ISurveyObject* object) {
  com::ComPtr<ISurveyRelationsEdit> relations =
      com::ComPtr<ISurveyObject>(object).As<ISurveyRelationsEdit>();
  int32_t count = 0;
  EXPECT_EQ(relations->RelatedCount(&count), S_OK);
  Strings related;
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<ISurveyObject> other;
    int32_t role = 0;
    EXPECT_EQ(relations->Related(i, other.ReleaseAndGetAddressOf(), &role), S_OK);
    com::Bstr name;
    com::Variant hz;
    if (auto point = other.As<ITLSurveyPoint>()) {
      EXPECT_EQ(point->Name(&name), S_OK);
    } else {
      EXPECT_EQ(other.As<IPolarMeasurement>()->HzAngle(&hz), S_OK);
      name = com::Bstr("Hz " + std::to_string(Number(hz)));
    }
    related.push_back(std::to_string(role) + " " + name.str());
  }
  return related;
}

TEST_F(MergeQMXSetupsTest, setups_and_measurements_are_stored_related_and_named) {
  auto p7 = AddPoint("P7", 500000.0, 5500000.0);
  auto p41 = AddPoint("41", 500100.0, 5500000.0);
  auto p45 = AddPoint("45", 500000.0, 5500100.0);
  AddObservationSets();
  auto setup = AddSetup(p7.Get());
  ASSERT_EQ(setup.As<IInstrumentSetup>()->SetInstrumentHeight(1.55), S_OK);
  ASSERT_EQ(setup.As<IQMXObjectInfo>()->SetRemarks("pillar"), S_OK);
  ASSERT_EQ(setup.As<IQMXObjectInfo>()->SetDate(45000.5), S_OK);
  for (const auto& [target, hz] : {std::pair{p41, 1.5}, std::pair{p45, 0.25}}) {
    auto measurement = AddMeasurement(setup.Get(), p7.Get(), target.Get(), hz);
    auto polar = measurement.As<IPolarMeasurement>();
    ASSERT_EQ(polar->SetVAngle(1.6), S_OK);
    ASSERT_EQ(polar->SetSlopeDistance(100.0 + hz), S_OK);
    ASSERT_EQ(polar->SetRodHeight(1.3), S_OK);
    auto corrections = measurement.As<ICorrectionValues>();
    ASSERT_EQ(corrections->SetInclinationCross(0.001), S_OK);
    ASSERT_EQ(corrections->SetReflectorConstant(-0.0344), S_OK);
    ASSERT_EQ(corrections->SetCompensatorOn(1), S_OK);
    ASSERT_EQ(measurement.As<IQMXMeasOffset>()->SetOffsetRight(0.2), S_OK);
    ASSERT_EQ(measurement.As<IQMXObjectInfo>()->SetRemarks("to target"), S_OK);
    ASSERT_EQ(measurement.As<IQMXObjectInfo>()->SetDate(45001.25), S_OK);
  }
  com::ComPtr<surveycore::StepProgressor> progressor;
  ASSERT_EQ(com::MakeObject(&progressor), S_OK);
  ASSERT_EQ(tracker_->SetProgressor(progressor.Get()), S_OK);

  // As the reading leaves it: full.
  ASSERT_EQ(progressor->SetMaxRange(100), S_OK);
  ASSERT_EQ(progressor->SetPosition(100), S_OK);
  ASSERT_EQ(MergeAll(), S_OK);
  EXPECT_EQ(progressor->Messages(),
            (Strings{"Merging Survey Points", "Merging QMX Instrument Setups"}));
  int32_t step = -1;
  ASSERT_EQ(progressor->StepValue(&step), S_OK);
  EXPECT_EQ(step, 0);
  // Each step starts empty; the one setup's measurements and then the setup move the bar.
  const std::vector<int32_t>& positions = progressor->Positions();
  ASSERT_GE(positions.size(), 4u);
  EXPECT_EQ(std::vector<int32_t>(positions.end() - 3, positions.end()),
            (std::vector<int32_t>{0, 50, 100}));

  // Reopened, the file gives them back.
  ReopenDataset();

  auto measurements = Stored(surveycore::kMeasurementKind);
  ASSERT_EQ(measurements.size(), 2u);
  EXPECT_EQ(RelatedOf(measurements[0].Get()), (Strings{"1 P7", "2 41"}));
  EXPECT_EQ(RelatedOf(measurements[1].Get()), (Strings{"1 P7", "2 45"}));
  for (const auto& measurement : measurements) {
    com::Variant v, s, rod, cross, constant, right, date;
    auto polar = measurement.As<IPolarMeasurement>();
    com::Variant hz;
    ASSERT_EQ(polar->HzAngle(&hz), S_OK);
    ASSERT_EQ(polar->VAngle(&v), S_OK);
    ASSERT_EQ(polar->SlopeDistance(&s), S_OK);
    ASSERT_EQ(polar->RodHeight(&rod), S_OK);
    EXPECT_EQ(Number(v), 1.6);
    EXPECT_EQ(Number(s), 100.0 + Number(hz));
    EXPECT_EQ(Number(rod), 1.3);
    auto corrections = measurement.As<ICorrectionValues>();
    int16_t compensator = 0;
    ASSERT_EQ(corrections->InclinationCross(&cross), S_OK);
    ASSERT_EQ(corrections->ReflectorConstant(&constant), S_OK);
    ASSERT_EQ(corrections->CompensatorOn(&compensator), S_OK);
    EXPECT_EQ(Number(cross), 0.001);
    EXPECT_EQ(Number(constant), -0.0344);
    EXPECT_EQ(compensator, 1);
    ASSERT_EQ(measurement.As<IQMXMeasOffset>()->OffsetRight(&right), S_OK);
    EXPECT_EQ(Number(right), 0.2);
    com::Bstr remarks;
    ASSERT_EQ(measurement.As<IQMXObjectInfo>()->Remarks(&remarks), S_OK);
    EXPECT_EQ(remarks.str(), "to target");
    ASSERT_EQ(measurement.As<IQMXObjectInfo>()->Date(&date), S_OK);
    EXPECT_EQ(Number(date), 45001.25);
  }

  auto setups = Stored(surveycore::kSetupKind);
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(SetupNames(), Strings{"P7 / 1"});
  EXPECT_EQ(RelatedOf(setups[0].Get()),
            (Strings{"1 P7", "2 Hz " + std::to_string(1.5), "2 Hz " + std::to_string(0.25)}));
  com::Variant height, date;
  com::Bstr remarks;
  ASSERT_EQ(setups[0].As<IInstrumentSetup>()->InstrumentHeight(&height), S_OK);
  EXPECT_EQ(Number(height), 1.55);
  ASSERT_EQ(setups[0].As<IQMXObjectInfo>()->Remarks(&remarks), S_OK);
  EXPECT_EQ(remarks.str(), "pillar");
  ASSERT_EQ(setups[0].As<IQMXObjectInfo>()->Date(&date), S_OK);
  EXPECT_EQ(Number(date), 45000.5);
}

// Once stored, a point goes but where a setup stands on it: the setup pass reads its station's
// name and setup numbers, and the other points are related to by their ids.
TEST_F(MergeQMXSetupsTest, the_point_merge_keeps_the_stored_points_of_stations_only) {
  auto p7 = AddPoint("P7", 500000.0, 5500000.0);
  auto p41 = AddPoint("41", 500100.0, 5500000.0);
  AddObservationSets();
  auto setup = AddSetup(p7.Get());
  AddMeasurement(setup.Get(), p7.Get(), p41.Get(), 1.5);
  ASSERT_EQ(MergePoints(), S_OK);
  std::map<survey::DataObjectPlace, bool> kept;
  merger_->Records().ForEachByPlace(
      [&](const survey::DataObjectPlace& place, const survey::MergeRecord& record) {
        kept[place] = com::ComPtr<IUnknown>(record.StoredObject()).As<ITLSurveyPoint>() != nullptr;
        return true;
      });
  EXPECT_EQ(kept, (std::map<survey::DataObjectPlace, bool>{{survey::PlaceOf(p7.Get()), true},
                                                           {survey::PlaceOf(p41.Get()), false}}));
  ASSERT_EQ(MergeSetups(), S_OK);
  EXPECT_EQ(SetupNames(), (Strings{"P7 / 1"}));
}

TEST_F(MergeQMXSetupsTest, unnamed_setups_count_on_from_the_numbers_stored_at_their_station) {
  auto p7 = AddPoint("P7", 500000.0, 5500000.0);
  AddObservationSets();
  ASSERT_EQ(MergePoints(), S_OK);
  // Each run: the setups it merges at P7 (null: unnamed), the names they get.
  struct Run {
    std::vector<const char*> setups;
    Strings named;
  };
  const Run runs[] = {
      {{"P7 / 1", "P7 / 3", "P7 / 2b", "P7 / 9 "}, {"P7 / 1", "P7 / 3", "P7 / 2b", "P7 / 9 "}},
      {{nullptr, nullptr}, {"P7 / 4", "P7 / 5"}},
      {{"P7/6", "P7 /  +2"}, {"P7/6", "P7 /  +2"}},
      {{nullptr, nullptr}, {"P7 / 7", "P7 / 8"}},
      {{"P7 / 2147483648"}, {"P7 / 2147483648"}},
      {{nullptr}, {"P7 / -2147483648"}},
  };
  Strings stored;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.named.front());
    ASSERT_EQ(setups_->RemoveAll(), S_OK);
    for (const char* name : run.setups) AddSetup(p7.Get(), name);
    ASSERT_EQ(MergeSetups(), S_OK);
    stored.insert(stored.end(), run.named.begin(), run.named.end());
    EXPECT_EQ(SetupNames(), stored);
  }
  // Without measurements a setup has its station only.
  for (const auto& setup : Stored(surveycore::kSetupKind))
    EXPECT_EQ(RelatedOf(setup.Get()), Strings{"1 P7"});
}

// Numbers in use are looked up only once the dataset holds setups: a look-up that fails then
// fails the merge rather than hand out a number twice.
TEST_F(MergeQMXSetupsTest, stations_are_looked_up_only_when_setups_are_stored) {
  auto p7 = AddPoint("P7", 500000.0, 5500000.0);
  AddObservationSets();
  ASSERT_EQ(MergePoints(), S_OK);
  struct Run {
    HRESULT expected;  // with every look-up failing
    Strings stored;
  };
  const Run runs[] = {
      {S_OK, {"P7 / 1", "P7 / 2"}},
      {E_ACCESSDENIED, {"P7 / 1", "P7 / 2"}},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.expected);
    ASSERT_EQ(setups_->RemoveAll(), S_OK);
    AddSetup(p7.Get());
    AddSetup(p7.Get());
    com::testing::FailCall("SurveyClass.ObjectPairs", E_ACCESSDENIED, 1, 100);
    EXPECT_EQ(MergeSetups(), run.expected);
    com::testing::ClearFailures();
    EXPECT_EQ(SetupNames(), run.stored);
  }
}

TEST_F(MergeQMXSetupsTest, missing_sets_and_classes) {
  auto p7 = AddPoint("P7", 500000.0, 5500000.0);
  ASSERT_EQ(MergePoints(), S_OK);
  struct Case {
    const char* name;
    bool setupSet;
    bool measurementSet;
    int failClassLookup;  // the ClassesOfKind call that fails, 0 for none
    HRESULT expected;
    int mergersMade;
  };
  const Case cases[] = {
      {"no setup set", false, true, 0, S_OK, 0},
      {"no setup class", true, true, 1, S_OK, 0},
      {"no measurement set", true, false, 0, S_OK, 2},
      {"no measurement class", true, true, 2, E_FAIL, 0},
      {"all there", true, true, 0, S_OK, 2},
  };
  size_t stored = 0;  // the setups stored in the survey so far
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    com::ComPtr<IDataExchangeContainer> container;
    ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &container), S_OK);
    ASSERT_EQ(merger_->SetDataContainer(container.Get()), S_OK);
    if (c.setupSet) {
      setups_ = AddSet(CLSID_TLQMXSetupDataSet);
      AddSetup(p7.Get(), "P7 / 1");
    }
    if (c.measurementSet) measurements_ = AddSet(CLSID_TLQMXMeasDataSet);
    com::testing::ResetCreationFailures();
    if (c.failClassLookup)
      com::testing::FailCall("SurveyDataset.ClassesOfKind", E_FAIL, c.failClassLookup);
    EXPECT_EQ(MergeSetups(), c.expected);
    EXPECT_EQ(com::testing::CreationCount(surveycore::kClsidSurveyDataMerger), c.mergersMade);
    stored += c.mergersMade ? 1u : 0u;
    EXPECT_EQ(StoredSetups(), stored);
    com::testing::ClearFailures();
  }
}

TEST_F(MergeQMXSetupsTest, a_book_without_measurements_stores_its_setup_with_its_station) {
  // A station record and coordinates only: no measurement set at all.
  auto p7 = AddPoint("P7", 500000.0, 5500000.0);
  ASSERT_EQ(MergePoints(), S_OK);
  setups_ = AddSet(CLSID_TLQMXSetupDataSet);
  AddSetup(p7.Get());
  ASSERT_EQ(MergeSetups(), S_OK);
  EXPECT_EQ(SetupNames(), Strings{"P7 / 1"});
  EXPECT_EQ(RelatedOf(Stored(surveycore::kSetupKind).front().Get()), Strings{"1 P7"});
  EXPECT_EQ(StoredMeasurements(), 0u);
}

TEST_F(MergeQMXSetupsTest, points_without_records_and_failures_of_the_survey_core) {
  auto p7 = AddPoint("P7", 500000.0, 5500000.0);
  auto p41 = AddPoint("41", 500100.0, 5500000.0);
  auto z103 = AddPoint("Z_103", 500200.0, 5500000.0);
  AddObservationSets();
  struct Case {
    const char* name;
    bool toSkippedPoint;    // the measurement's target is Z_103
    bool atSkippedStation;  // the setup stands on Z_103, which has no measurement then
    const char* failCall;   // an operation made to fail with E_ACCESSDENIED
    CLSID failCreation;     // a class that cannot be made (E_OUTOFMEMORY)
    HRESULT expected;
  };
  const CLSID none{};
  const CLSID merger = surveycore::kClsidSurveyDataMerger;
  const CLSID query = surveycore::kClsidSurveyQueryFilter;
  const Case cases[] = {
      {"measurement to Z_103", true, false, nullptr, none, E_FAIL},
      {"setup at Z_103", false, true, nullptr, none, E_FAIL},
      {"merger not made", false, false, nullptr, merger, E_OUTOFMEMORY},
      {"merge fails", false, false, "SurveyDataMerger.Merge", none, E_ACCESSDENIED},
      {"measurement not made", false, false, "SurveyClass.CreateObject", none, E_ACCESSDENIED},
      {"query filter not made", false, false, nullptr, query, E_UNEXPECTED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(setups_->RemoveAll(), S_OK);
    ASSERT_EQ(measurements_->RemoveAll(), S_OK);
    auto setup = AddSetup(c.atSkippedStation ? z103.Get() : p7.Get());
    if (!c.atSkippedStation)
      AddMeasurement(setup.Get(), p7.Get(), c.toSkippedPoint ? z103.Get() : p41.Get(), 0.5);
    merger_->Records().clear();
    ASSERT_EQ(MergePoints(), S_OK);
    if (c.failCall) com::testing::FailCall(c.failCall, E_ACCESSDENIED);
    if (c.failCreation != none) com::testing::FailCreation(c.failCreation, E_OUTOFMEMORY);
    EXPECT_EQ(MergeSetups(), c.expected);
    EXPECT_EQ(StoredSetups(), 0u);
    com::testing::ClearFailures();
    com::testing::ResetCreationFailures();
  }

  // MergeAll logs the failure.
  merger_->Records().clear();
  ASSERT_EQ(setups_->RemoveAll(), S_OK);
  AddMeasurement(AddSetup(p7.Get()).Get(), p7.Get(), z103.Get(), 0.5);
  EXPECT_EQ(MergeAll(), E_FAIL);
  const Strings messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "3 DataExchangeMerger: Failed to merge QMX setups."),
            messages.end());
}

TEST_F(MergeQMXSetupsTest, errors_of_the_measurement_merge_make_the_merge_s_false) {
  auto p7 = AddPoint("P7", 500000.0, 5500000.0);
  auto p41 = AddPoint("41", 500100.0, 5500000.0);
  AddObservationSets();
  auto setup = AddSetup(p7.Get());
  AddMeasurement(setup.Get(), p7.Get(), p41.Get(), 0.5);
  AddMeasurement(setup.Get(), p7.Get(), p41.Get(), 0.6);
  // The point merge checks two coordinates and two points before the measurements.
  com::testing::FailCall("SurveyDataMerger.ReportError", E_FAIL, 5, 2);
  EXPECT_EQ(MergeAll(), S_FALSE);
  EXPECT_EQ(StoredMeasurements(), 2u);
  EXPECT_EQ(StoredSetups(), 1u);
}

TEST_F(MergeQMXSetupsTest, a_cancel_in_each_pass_runs_no_setup_merger) {
  auto p7 = AddPoint("P7", 500000.0, 5500000.0);
  auto p41 = AddPoint("41", 500100.0, 5500000.0);
  AddObservationSets();
  auto setup = AddSetup(p7.Get());
  AddMeasurement(setup.Get(), p7.Get(), p41.Get(), 0.5);
  // Keep-going tests of MergeSetups in order: the measurement pass (1 to 3), the measurement
  // merger's own (4; the fetch after it finds no record of that merger's: the records are the
  // points'), the setup pass (5) and the fetch of the setup's stored measurement (6), the setup
  // merger's own (7).
  struct Case {
    int stopAt;
    size_t measurements;
  };
  const Case cases[] = {{1, 0}, {3, 0}, {5, 1}, {6, 1}};
  size_t stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    merger_->Records().clear();
    ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
    ASSERT_EQ(MergePoints(), S_OK);
    ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
    tracker_->StopAtCall(c.stopAt);
    EXPECT_EQ(MergeSetups(), E_ABORT);
    stored += c.measurements;
    EXPECT_EQ(StoredMeasurements(), stored);
    EXPECT_EQ(StoredSetups(), 0u);
  }
  ASSERT_EQ(com::MakeObject(&tracker_), S_OK);
  ASSERT_EQ(MergeSetups(), S_OK);
  EXPECT_EQ(tracker_->ContinueCalls(), 7);
}

}  // namespace
