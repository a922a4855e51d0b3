// The setup, measurement and operation code data objects: angle types, a-priori standard
// deviations kept in the object, copies from Calcora's objects and between total-station
// objects, dates shared with the basic object, switches and texts read from their fields, and
// the units of the set's fields.
#include <initializer_list>

#include "DataObjectTest.h"
#include "com/ErrorInfo.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "survey/types/InstrumentSetupUnitDef.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"

namespace {

using survey::testing::DataObjectTest;

// Adds nothing to DataObjectTest but a name to group the tests. They get an object from NewObject,
// named by the class of its set, and reach the object's other interfaces with As; a test that
// needs the holding set as well passes a pointer for it.
class ObservationDataObjectsTest : public DataObjectTest {};

// A new measurement starts with the types 1 and 2. The cases then walk the edges of the accepted
// ranges, 0 to 2 for the horizontal and 0 to 3 for the vertical type, with one value tried beyond
// each end.
TEST_F(ObservationDataObjectsTest, angle_types_are_the_data_models_codes) {
  auto measurement = NewObject<IPolarMeasurement>(CLSID_PolarMeasDataSet);
  ASSERT_TRUE(measurement);
  int32_t hz = 0, v = 0;
  ASSERT_EQ(measurement->HzAngleType(&hz), S_OK);
  ASSERT_EQ(measurement->VAngleType(&v), S_OK);
  EXPECT_EQ(hz, 1);
  EXPECT_EQ(v, 2);

  // Put and get are member pointers, so that one loop drives both angle types.
  struct Case {
    const char* name;
    HRESULT (IPolarMeasurement::*put)(int32_t);
    HRESULT (IPolarMeasurement::*get)(int32_t*);
    int32_t type;
    HRESULT expected;
  };
  using I = IPolarMeasurement;
  const Case cases[] = {
      {"Hz 0", &I::SetHzAngleType, &I::HzAngleType, 0, S_OK},
      {"Hz 2", &I::SetHzAngleType, &I::HzAngleType, 2, S_OK},
      {"Hz 3", &I::SetHzAngleType, &I::HzAngleType, 3, E_INVALIDARG},
      {"Hz -1", &I::SetHzAngleType, &I::HzAngleType, -1, E_INVALIDARG},
      {"V 0", &I::SetVAngleType, &I::VAngleType, 0, S_OK},
      // The elevation angle, which the converters write for vertical angle readings.
      {"V 3", &I::SetVAngleType, &I::VAngleType, 3, S_OK},
      {"V 4", &I::SetVAngleType, &I::VAngleType, 4, E_INVALIDARG},
      {"V -1", &I::SetVAngleType, &I::VAngleType, -1, E_INVALIDARG},
  };
  // The cases share one measurement and build on each other, so the value before each put is read
  // afresh. After "Hz 2" is stored, the refused "Hz 3" must still read 2; after "V 3", the refused
  // "V 4" must still read 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t before = 0, after = 0;
    ASSERT_EQ((measurement.Get()->*c.get)(&before), S_OK);
    EXPECT_EQ((measurement.Get()->*c.put)(c.type), c.expected);
    ASSERT_EQ((measurement.Get()->*c.get)(&after), S_OK);
    EXPECT_EQ(after, c.expected == S_OK ? c.type : before);
  }
  EXPECT_EQ(measurement->VAngleType(nullptr), E_INVALIDARG);
}

// Gives each of the eight properties a different value and reads them back only when all are put,
// so that two properties sharing one store would show as a wrong value.
TEST_F(ObservationDataObjectsTest, eight_a_priori_values_are_kept_apart_in_the_object) {
  using I = IStdDevPolarMeasurement;
  // Both loops below run through this table, which keeps the order of the puts and of the gets the
  // same.
  const std::pair<HRESULT (I::*)(const com::Variant&), HRESULT (I::*)(com::Variant*)> values[] = {
      {&I::SetStdDevTarget1, &I::StdDevTarget1},   {&I::SetStdDevTarget2, &I::StdDevTarget2},
      {&I::SetStdDevHzAngle, &I::StdDevHzAngle},   {&I::SetStdDevHzAngle2, &I::StdDevHzAngle2},
      {&I::SetStdDevVAngle, &I::StdDevVAngle},     {&I::SetStdDevVAngle2, &I::StdDevVAngle2},
      {&I::SetStdDevDistance, &I::StdDevDistance}, {&I::SetStdDevDistance2, &I::StdDevDistance2},
  };
  for (const CLSID& set : {CLSID_PolarMeasDataSet, CLSID_TLQMXMeasDataSet}) {
    auto sigmas = NewObject<IStdDevPolarMeasurement>(set);
    ASSERT_TRUE(sigmas);
    // The sample grows before it is used, so the first value put is about 0.002 and the last about
    // 0.009. The reading loop repeats the same additions from the same start, which gives exactly
    // equal doubles; a product such as 0.001 * 2 need not round alike.
    double sample = 0.001;
    for (auto [put, get] : values) ASSERT_EQ((sigmas.Get()->*put)(sample += 0.001), S_OK);
    sample = 0.001;
    for (auto [put, get] : values) {
      com::Variant value;
      ASSERT_EQ((sigmas.Get()->*get)(&value), S_OK);
      EXPECT_EQ(value, com::Variant(sample += 0.001));
    }
    // Not part of the record.
    com::Variant field;
    // The first five fields of the record must still be empty after the eight puts, which shows
    // that none of the values was written there.
    for (int32_t i = 0; i < 5; ++i) {
      ASSERT_EQ(sigmas.As<IDataObject>()->GetValue(i, &field), S_OK);
      EXPECT_EQ(field.vt, VT_EMPTY);
    }
    EXPECT_EQ(sigmas->CopyFrom(nullptr), E_INVALIDARG);
  }
}

// The source is the plain Calcora object and the target a total-station measurement of a set, so
// the copy can rely only on what the source's interfaces give.
TEST_F(ObservationDataObjectsTest,
       a_measurement_copies_every_value_of_a_calcora_elevation_reading) {
  com::ComPtr<IPolarMeasurement> source;
  ASSERT_EQ(com::CreateObject(CLSID_PolarMeasurement, &source), S_OK);
  source->SetHzAngle(1.1);
  source->SetVAngle(0.05);
  source->SetSlopeDistance(123.4);
  source->SetRodHeight(1.6);
  source->SetDate(45000.5);
  source->SetHzAngleType(2);
  source->SetVAngleType(3);

  auto measurement = NewObject<IPolarMeasurement>(CLSID_TLQMXMeasDataSet);
  ASSERT_TRUE(measurement);
  ASSERT_EQ(measurement->CopyFrom(source.Get()), S_OK);
  using I = IPolarMeasurement;
  // Each entry is spelled as a std::pair because the loop can deduce a braced list only when its
  // elements have one type. The angle types have getters of another signature and are read after
  // the loop.
  for (auto [get, expected] : {std::pair{&I::HzAngle, 1.1}, std::pair{&I::VAngle, 0.05},
                               std::pair{&I::SlopeDistance, 123.4}, std::pair{&I::RodHeight, 1.6},
                               std::pair{&I::Date, 45000.5}}) {
    com::Variant value;
    ASSERT_EQ((measurement.Get()->*get)(&value), S_OK);
    EXPECT_EQ(value, com::Variant(expected));
  }
  int32_t hz = 0, v = 0;
  measurement->HzAngleType(&hz);
  measurement->VAngleType(&v);
  EXPECT_EQ(hz, 2);
  EXPECT_EQ(v, 3);

  // A type outside the model's stops the copy there, what came before kept.
  source->SetVAngleType(9);
  // The changed angle shows how far the failing copy gets: the target held 1.1 from the first copy
  // and must now hold 2.2, so the horizontal angle is copied before the vertical type is refused.
  // A caller must not take the target for unchanged after E_UNEXPECTED.
  source->SetHzAngle(2.2);
  EXPECT_EQ(measurement->CopyFrom(source.Get()), E_UNEXPECTED);
  com::Variant hzAngle;
  measurement->HzAngle(&hzAngle);
  EXPECT_EQ(hzAngle, com::Variant(2.2));
  EXPECT_EQ(measurement->CopyFrom(nullptr), E_INVALIDARG);
}

// Each kind of object is tried in one direction: the measurement's date is put through the object
// info and read through the basic interface, the setup's the other way round.
TEST_F(ObservationDataObjectsTest, a_total_station_objects_date_is_its_basic_objects_date) {
  auto measurement = NewObject<IQMXObjectInfo>(CLSID_TLQMXMeasDataSet);
  auto setup = NewObject<IQMXObjectInfo>(CLSID_TLQMXSetupDataSet);
  ASSERT_TRUE(measurement && setup);
  ASSERT_EQ(measurement->SetDate(45001.25), S_OK);
  com::Variant date;
  ASSERT_EQ(measurement.As<IPolarMeasurement>()->Date(&date), S_OK);
  EXPECT_EQ(date, com::Variant(45001.25));
  ASSERT_EQ(setup.As<IInstrumentSetup>()->SetDate(45002.5), S_OK);
  // The variant still holds the measurement's 45001.25, so a getter that wrote nothing would fail
  // the comparison.
  ASSERT_EQ(setup->Date(&date), S_OK);
  EXPECT_EQ(date, com::Variant(45002.5));
}

TEST_F(ObservationDataObjectsTest, switches_read_zero_unless_their_field_holds_a_short) {
  auto corrections = NewObject<ICorrectionValues>(CLSID_TLQMXMeasDataSet);
  ASSERT_TRUE(corrections);
  auto object = corrections.As<IDataObject>();
  // Places of the two switches in the record of a total-station measurement. They must follow the
  // set's field order, since the test writes the fields directly, past the typed setters.
  constexpr int32_t kCompensatorOn = 9, kAngleCorrectionOn = 10;
  // An empty value, then 1 as a long, a double and a string: the getter must not convert them, and
  // still succeeds.
  for (const com::Variant& stored :
       {com::Variant(), com::Variant(int32_t{1}), com::Variant(1.0), com::Variant("1")}) {
    ASSERT_EQ(object->PutValue(kCompensatorOn, stored), S_OK);
    // Starts at 5 so that the zero must have been written by the getter.
    int16_t on = 5;
    EXPECT_EQ(corrections->CompensatorOn(&on), S_OK);
    EXPECT_EQ(on, 0);
  }
  // A stored short comes back as it is: -1 stays -1 and is not turned into 1.
  ASSERT_EQ(object->PutValue(kAngleCorrectionOn, int16_t{-1}), S_OK);
  int16_t on = 0;
  EXPECT_EQ(corrections->AngleCorrectionOn(&on), S_OK);
  EXPECT_EQ(on, -1);
  EXPECT_EQ(corrections->AngleCorrectionOn(nullptr), E_INVALIDARG);
}

// The setup is new and its text fields were never put. Both strings start as "stale", so the
// getters have to clear them to pass, not merely succeed.
TEST_F(ObservationDataObjectsTest, texts_read_null_unless_their_field_holds_a_string) {
  auto setup = NewObject<IQMXSetup>(CLSID_TLQMXSetupDataSet);
  ASSERT_TRUE(setup);
  com::Bstr name("stale"), remarks("stale");
  EXPECT_EQ(setup->Name(&name), S_OK);
  EXPECT_TRUE(name.IsNull());
  EXPECT_EQ(setup.As<IQMXObjectInfo>()->Remarks(&remarks), S_OK);
  EXPECT_TRUE(remarks.IsNull());
  EXPECT_EQ(setup->Name(nullptr), E_INVALIDARG);
  const com::Variant a(1.0);
  for (auto reserved : {&IQMXSetup::Reserved1, &IQMXSetup::Reserved2, &IQMXSetup::Reserved3,
                        &IQMXSetup::Reserved4, &IQMXSetup::Reserved5})
    EXPECT_EQ((setup.Get()->*reserved)(a), E_NOTIMPL);
}

// A setup of the survey core's kind that tells nothing of its date and remarks.
class NameOnlySetup : public com::ComObject<IQMXSetup> {
 public:
  HRESULT SetName(const com::Bstr&) override { return E_NOTIMPL; }
  // The one method that answers. The class implements no IQMXObjectInfo, so a copy can take the
  // name from it but finds nowhere to ask for remarks and date.
  HRESULT Name(com::Bstr* name) override {
    *name = "P7 / 2";
    return S_OK;
  }
  HRESULT Reserved1(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved2(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved3(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved4(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved5(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT CopyFrom(IQMXSetup*) override { return E_NOTIMPL; }
};

// The copy is called through IQMXSetup, yet it must also carry the remarks and the date, which are
// put through the source's IQMXObjectInfo.
TEST_F(ObservationDataObjectsTest,
       a_setup_copies_name_remarks_and_date_and_keeps_the_name_without_info) {
  auto source = NewObject<IQMXSetup>(CLSID_TLQMXSetupDataSet);
  auto target = NewObject<IQMXSetup>(CLSID_TLQMXSetupDataSet);
  ASSERT_TRUE(source && target);
  source->SetName("P1 / 1");
  source.As<IQMXObjectInfo>()->SetRemarks("windy");
  source.As<IQMXObjectInfo>()->SetDate(45003.0);
  ASSERT_EQ(target->CopyFrom(source.Get()), S_OK);
  com::Bstr text;
  target->Name(&text);
  EXPECT_EQ(text, "P1 / 1");
  target.As<IQMXObjectInfo>()->Remarks(&text);
  EXPECT_EQ(text, "windy");
  com::Variant date;
  // Read through the basic interface although the source got it through the object info: the copy
  // reaches the one date both share.
  target.As<IInstrumentSetup>()->Date(&date);
  EXPECT_EQ(date, com::Variant(45003.0));

  com::ComPtr<NameOnlySetup> nameOnly;
  ASSERT_EQ(com::MakeObject(&nameOnly), S_OK);
  // The copy reports failure but has already replaced the name: "P1 / 1" becomes "P7 / 2", while
  // the remarks keep "windy" from the first copy.
  EXPECT_EQ(target->CopyFrom(nameOnly.Get()), E_UNEXPECTED);
  target->Name(&text);
  EXPECT_EQ(text, "P7 / 2");
  target.As<IQMXObjectInfo>()->Remarks(&text);
  EXPECT_EQ(text, "windy");
  EXPECT_EQ(target->CopyFrom(nullptr), E_INVALIDARG);
}

// Corrections and offsets are two interfaces of one measurement, each with its own CopyFrom. The
// test calls both before it reads the target.
TEST_F(ObservationDataObjectsTest, corrections_and_offsets_copy_between_measurements) {
  auto source = NewObject<ICorrectionValues>(CLSID_TLQMXMeasDataSet);
  auto target = NewObject<ICorrectionValues>(CLSID_TLQMXMeasDataSet);
  ASSERT_TRUE(source && target);
  source->SetInclinationCross(0.001);
  source->SetReflectorConstant(-0.0344);
  source->SetCompensatorOn(1);
  source.As<IQMXMeasOffset>()->SetOffsetRight(0.25);
  ASSERT_EQ(target->CopyFrom(source.Get()), S_OK);
  ASSERT_EQ(target.As<IQMXMeasOffset>()->CopyFrom(source.As<IQMXMeasOffset>().Get()), S_OK);
  com::Variant value;
  target->ReflectorConstant(&value);
  EXPECT_EQ(value, com::Variant(-0.0344));
  int16_t on = 0;
  target->CompensatorOn(&on);
  EXPECT_EQ(on, 1);
  target.As<IQMXMeasOffset>()->OffsetRight(&value);
  EXPECT_EQ(value, com::Variant(0.25));
  EXPECT_EQ(target->CopyFrom(nullptr), E_INVALIDARG);
}

// Height and accuracy travel by separate copies, one through IInstrumentSetup and one through
// IStdDevInstrumentSetup, so a caller that wants both makes both calls.
TEST_F(ObservationDataObjectsTest, a_setup_copies_a_calcora_setup_and_keeps_its_own_accuracy) {
  com::ComPtr<IInstrumentSetup> source;
  ASSERT_EQ(com::CreateObject(CLSID_InstrumentSetup, &source), S_OK);
  source->SetInstrumentHeight(1.55);
  source->SetDate(45004.0);
  source.As<IStdDevInstrumentSetup>()->SetStdDevInstrument1(0.002);

  auto setup = NewObject<IInstrumentSetup>(CLSID_InstrmntSetpDataSet);
  ASSERT_TRUE(setup);
  ASSERT_EQ(setup->CopyFrom(source.Get()), S_OK);
  com::Variant value;
  setup->InstrumentHeight(&value);
  EXPECT_EQ(value, com::Variant(1.55));
  auto accuracy = setup.As<IStdDevInstrumentSetup>();
  ASSERT_EQ(accuracy->CopyFrom(source.As<IStdDevInstrumentSetup>().Get()), S_OK);
  accuracy->StdDevInstrument1(&value);
  EXPECT_EQ(value, com::Variant(0.002));
  // A null source gives E_POINTER here, where the measurements and the total-station setup answer
  // E_INVALIDARG.
  EXPECT_EQ(setup->CopyFrom(nullptr), E_POINTER);
  EXPECT_EQ(accuracy->CopyFrom(nullptr), E_POINTER);

  // No results were given to this setup, and asking for them is a failure, not a success with a
  // null object.
  com::ComPtr<IUnknown> results;
  EXPECT_EQ(setup.As<ISurveyResults>()->Results(results.ReleaseAndGetAddressOf()), E_FAIL);
}

// The measurement has no units of its own to compare: the getters must hand out the very objects
// that the schema of its holding set keeps for the fields.
TEST_F(ObservationDataObjectsTest, units_are_the_references_of_the_sets_fields) {
  com::ComPtr<IDataObjectSet> set;
  auto units = NewObject<IPolarMeasurementUnitDef>(CLSID_TLQMXMeasDataSet, &set);
  ASSERT_TRUE(units);
  auto schema = set.As<IDataSetSchema>();
  // Finds a field by its name and returns its unit. A name the schema lacks fails the test here
  // and leaves the index at -1.
  auto fieldUnit = [&](const char* name) {
    int32_t index = -1;
    EXPECT_EQ(schema->FindField(name, &index), S_OK);
    com::ComPtr<IScalarReference> unit;
    schema->FieldScalarReference(index, unit.ReleaseAndGetAddressOf(), nullptr);
    return unit;
  };
  using I = IPolarMeasurementUnitDef;
  for (auto [name, get] :
       {std::pair{"HzAngle", &I::HzAngleUnit}, std::pair{"VAngle", &I::VAngleUnit},
        std::pair{"SlopeDistance", &I::SlopeDistanceUnit},
        std::pair{"RodHeight", &I::RodHeightUnit}}) {
    SCOPED_TRACE(name);
    com::ComPtr<IScalarReference> unit;
    ASSERT_EQ((units.Get()->*get)(unit.ReleaseAndGetAddressOf()), S_OK);
    // Compares object identity; two separate units of the same factor would not pass.
    EXPECT_TRUE(com::IsSameObject(unit.Get(), fieldUnit(name).Get()));
  }
  EXPECT_EQ(units->HzAngleUnit(nullptr), E_POINTER);

  auto setupUnits = NewObject<IInstrumentSetupUnitDef>(CLSID_InstrmntSetpDataSet);
  ASSERT_TRUE(setupUnits);
  com::ComPtr<IScalarReference> height;
  ASSERT_EQ(setupUnits->InstrumentHeightUnit(height.ReleaseAndGetAddressOf()), S_OK);
  // Starts at 0, so the 1.0 expected for the height's unit has to come from the call.
  double factor = 0;
  height->Factor(&factor);
  EXPECT_EQ(factor, 1.0);

  // Without a holding set there is no field to take a unit from.
  com::ComPtr<IPolarMeasurementUnitDef> loose;
  ASSERT_EQ(com::CreateObject(CLSID_PolarMeasData, &loose), S_OK);
  com::ComPtr<IScalarReference> none;
  EXPECT_EQ(loose->HzAngleUnit(none.ReleaseAndGetAddressOf()), E_FAIL);
}

TEST_F(ObservationDataObjectsTest,
       error_information_is_supported_for_the_own_interface_but_by_measurements) {
  struct Case {
    CLSID set;
    IID own;
    HRESULT expected;
  };
  // The basic polar measurement is the one exception, answering S_FALSE for its own interface,
  // while the total-station measurement answers S_OK. IDataObject is refused by all six kinds.
  for (const Case& c : {Case{CLSID_InstrmntSetpDataSet, IInstrumentSetupData::kIid, S_OK},
                        Case{CLSID_PolarMeasDataSet, IPolarMeasData::kIid, S_FALSE},
                        Case{CLSID_OpCodeDataSet, IOperationCodeData::kIid, S_OK},
                        Case{CLSID_SvyFeatureDataSet, ISurveyFeatureData::kIid, S_OK},
                        Case{CLSID_TLQMXSetupDataSet, ITLQMXSetupData::kIid, S_OK},
                        Case{CLSID_TLQMXMeasDataSet, ITLQMXMeasData::kIid, S_OK}}) {
    SCOPED_TRACE(com::GuidToString(c.set));
    auto support = NewObject<ISupportErrorInfo>(c.set);
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(c.own), c.expected);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IDataObject::kIid), S_FALSE);
  }
}

// Checks what survives when a measurement is released and made again from its record in the set.
// The set is held throughout, as the record lives in it.
TEST_F(ObservationDataObjectsTest, a_measurement_made_again_reads_what_it_was_given) {
  com::ComPtr<IDataObjectSet> set;
  auto measurement = NewObject<IPolarMeasurement>(CLSID_TLQMXMeasDataSet, &set);
  ASSERT_TRUE(measurement);
  ASSERT_EQ(measurement->SetHzAngleType(survey::kHzAngleCounterClockwise), S_OK);
  ASSERT_EQ(measurement->SetVAngleType(survey::kVAngleElevation), S_OK);
  ASSERT_EQ(measurement.As<IQMXObjectInfo>()->SetRemarks("note"), S_OK);
  ASSERT_EQ(measurement->SetHzAngle(1.25), S_OK);
  // Drops the test's last reference; with one still held, the set could hand back the living
  // object and the reads below would prove nothing about the record.
  measurement.Reset();
  // Usual types keep no value; one given back keeps the usual one.
  com::ComPtr<IDataObject> usual;
  ASSERT_EQ(set->CreateDataObject(usual.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(usual.As<IPolarMeasurement>()->SetVAngleType(survey::kVAngleZenith), S_OK);
  usual.Reset();

  com::ComPtr<IDataObject> again, other;
  ASSERT_EQ(set->Item(0, again.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(set->Item(1, other.ReleaseAndGetAddressOf()), S_OK);
  auto polar = again.As<IPolarMeasurement>();
  int32_t type = -1;
  ASSERT_EQ(polar->HzAngleType(&type), S_OK);
  EXPECT_EQ(type, survey::kHzAngleCounterClockwise);
  ASSERT_EQ(polar->VAngleType(&type), S_OK);
  EXPECT_EQ(type, survey::kVAngleElevation);
  // The second object was never given a horizontal type, so it must read the usual one and nothing
  // of its neighbour's.
  ASSERT_EQ(other.As<IPolarMeasurement>()->HzAngleType(&type), S_OK);
  EXPECT_EQ(type, survey::kHzAngleClockwise);
  ASSERT_EQ(other.As<IPolarMeasurement>()->VAngleType(&type), S_OK);
  EXPECT_EQ(type, survey::kVAngleZenith);
  // The remarks are the TL layer's own field: made again, it finds its base among the set's.
  com::Bstr remarks;
  ASSERT_EQ(again.As<IQMXObjectInfo>()->Remarks(&remarks), S_OK);
  EXPECT_EQ(remarks.str(), "note");
  ASSERT_EQ(again.As<IQMXObjectInfo>()->SetRemarks("changed"), S_OK);
  com::Variant value;
  // Reads the record directly: field 5 holds the remarks in this set, and the put made through the
  // new object must have reached it.
  ASSERT_EQ(again->GetValue(5, &value), S_OK);
  EXPECT_EQ(value, com::Variant("changed"));
  com::Variant angle;
  ASSERT_EQ(polar->HzAngle(&angle), S_OK);
  EXPECT_EQ(angle, com::Variant(1.25));

  // A measurement given results or standard deviations is kept alive by its set.
  const IDataObject* address = again.Get();
  // Another measurement serves as the results, since only its identity is compared.
  auto results = NewObject<IDataObject>(CLSID_TLQMXMeasDataSet);
  ASSERT_EQ(again.As<ISurveyResults>()->SetResults(results.Get()), S_OK);
  // Both pointers refer to the same measurement, so both must go before the set is its only
  // holder. The same address and the same results afterwards show that it was kept and not made
  // again.
  again.Reset();
  polar.Reset();
  ASSERT_EQ(set->Item(0, again.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(again.Get(), address);
  com::ComPtr<IUnknown> held;
  ASSERT_EQ(again.As<ISurveyResults>()->Results(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(held.Get(), results.Get()));
}

// Puts an azimuth on one measurement and none on the other, then makes the first again from its
// record.
TEST_F(ObservationDataObjectsTest, a_backsight_keeps_its_azimuth_in_its_record) {
  com::ComPtr<IDataObjectSet> set;
  auto backsight = NewObject<IDataObject>(CLSID_TLQMXMeasDataSet, &set);
  ASSERT_TRUE(backsight);
  auto shot = NewObject<IDataObject>(CLSID_TLQMXMeasDataSet);
  double azimuth = -1;
  // Without an azimuth the call gives S_FALSE and writes 0. As S_FALSE passes SUCCEEDED, a caller
  // must compare with S_OK to tell a missing azimuth from a true 0.
  ASSERT_EQ(shot.As<IBacksightAzimuth>()->BacksightAzimuth(&azimuth), S_FALSE);
  EXPECT_EQ(azimuth, 0);
  auto given = backsight.As<IBacksightAzimuth>();
  ASSERT_TRUE(given);
  // The azimuth interface belongs to the measurement itself: it has the same identity and leads
  // back to the measurement's other interfaces.
  EXPECT_TRUE(com::IsSameObject(given.Get(), backsight.Get()));
  EXPECT_TRUE(given.As<ITLQMXMeasData>());
  ASSERT_EQ(given->SetBacksightAzimuth(0.5), S_OK);
  EXPECT_EQ(given->BacksightAzimuth(nullptr), E_INVALIDARG);
  // Made again from its record, the measurement still has it.
  given.Reset();
  // The second of the two references to go; after it the test holds only the set, so Item must
  // supply the measurement anew.
  backsight.Reset();
  ASSERT_EQ(set->Item(0, backsight.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(backsight.As<IBacksightAzimuth>()->BacksightAzimuth(&azimuth), S_OK);
  EXPECT_EQ(azimuth, 0.5);
}

}  // namespace
