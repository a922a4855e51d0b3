// The a-priori standard deviations the adjustment takes from the survey devices of a survey
// dataset (the survey core stand-in's, in a geodatabase file of the test's own), read from the
// observation records the engine was given. The measurements and instrument setups are Calcora's
// objects aggregated by survey objects of the test, which record what they are asked.
#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "AdjustmentTestSupport.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "com/SafeArray.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "surveycore/Devices.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyDatasetInterfaces.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using survey::testing::AdjustmentTest;
constexpr int32_t kMeasurementKind = 1;
constexpr int32_t kSetupKind = 2;

// A survey object of the database around an aggregated Calcora object of class `inner`.
class SurveyObject : public com::ComObject<ISurveyObject, IDeviceReferences> {
 public:
  // `asked` is shared by the objects of a test and is not owned, so the vector must outlive each
  // of them.
  SurveyObject(CLSID inner, ISurveyClass* surveyClass, std::vector<std::string>* asked)
      : innerClass_(inner), class_(surveyClass), asked_(asked) {}
  HRESULT FinalConstruct() override {
    // Under COM's aggregation rules the inner object is created with this one as its controlling
    // unknown and must be asked for IUnknown. That pointer is the inner object's own IUnknown,
    // which QueryFallback needs.
    return CoCreateInstance(innerClass_, ControllingUnknown(), CLSCTX_INPROC_SERVER, IUnknown::kIid,
                            inner_.ReleaseAndGetVoidAddress());
  }

  HRESULT ObjectID(int32_t* id) override {
    asked_->push_back("ObjectID");
    *id = 1;
    return S_OK;
  }
  HRESULT Survey(ISurvey**) override { return E_NOTIMPL; }
  HRESULT SurveyClass(ISurveyClass** surveyClass) override {
    asked_->push_back("SurveyClass");
    return class_.CopyTo(surveyClass);
  }
  // Setting an ID is not recorded in `asked_`, because the tests do this themselves; only the
  // questions put to the object are.
  HRESULT SetDeviceSetupID(int32_t kind, int32_t id) override {
    ids_[kind] = id;
    return S_OK;
  }
  HRESULT DeviceSetupID(int32_t kind, int32_t* id) override {
    asked_->push_back("DeviceSetupID");
    // A kind that was never set answers -1 with S_OK, the same value DeviceSetup uses for no
    // device.
    const auto found = ids_.find(kind);
    *id = found == ids_.end() ? -1 : found->second;
    return S_OK;
  }

 protected:
  // Interfaces this class does not implement, such as IPolarMeasurement or IInstrumentSetup, come
  // from the inner object. Its own IUnknown answers without delegating back, so the query does not
  // loop.
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    return inner_->QueryInterface(iid, ppv);
  }

 private:
  CLSID innerClass_;
  com::ComPtr<ISurveyClass> class_;
  std::vector<std::string>* asked_;
  std::map<int32_t, int32_t> ids_;
  com::ComPtr<IUnknown> inner_;
};

class AdjustmentDevices : public AdjustmentTest {
 protected:
  // The dataset has to exist before ClassOfKind is used, and NewStation uses it through
  // MakeSurveyObject; the coordinates must be made before NewStation puts the setup on A.
  void SetUp() override {
    AdjustmentTest::SetUp();
    workspace_ = gdb::CreateWorkspace(dir_.File("survey.gdb"));
    com::ComPtr<ISpatialReferenceFactory> factory;
    ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
    com::ComPtr<IProjectedCoordinateSystem> utm;
    factory->CreateProjectedCoordinateSystem(32632, utm.ReleaseAndGetAddressOf());
    dataset_ = surveycore::CreateSurveyDataset(workspace_.Get(), "Survey",
                                               utm.As<ISpatialReference>().Get());
    service_ = dataset_.As<IDeviceService>();
    ASSERT_TRUE(service_);
    ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyHelper, &helper_), S_OK);
    // The package of the measurement class is what the default devices are later registered under.
    ASSERT_EQ(ClassOfKind(kMeasurementKind)->PackageIdentifier(package_.ReleaseAndGetAddressOf()),
              S_OK);

    auto etrs89 = survey::testing::Etrs89();
    a_ = Coordinate(etrs89.Get(), 5.0, 52.0, 10.0, "A");
    b_ = Coordinate(etrs89.Get(), 5.001, 52.001, 12.0, "B");
    NewStation();
    method_->SetDimension(3);
    method_.As<IComputationDeviceInfo>()->SetUseDeviceInfo(VARIANT_TRUE);
    method_.As<ISurveyHelperEx>()->SetSurveyHelper(helper_.Get());
  }

  // The only point setup: on A, a control point, with an instrument setup of the database
  // (1.5 m) and no sights yet.
  void NewStation() {
    // Old setups are dropped with their sights, so a test can call this again to start from a
    // fresh instrument without standard deviations from an earlier computation.
    setups_->Clear();
    setup_ = AddSetup(a_.Get(), 1, std::nullopt);
    instrument_ = MakeSurveyObject(CLSID_InstrumentSetup, kSetupKind);
    instrument_.As<IInstrumentSetup>()->SetInstrumentHeight(1.5);
    setup_->SetInstrumentSetup(instrument_.Get(), 0);
  }

  // Returns the first class of that kind, or null when the dataset gives none.
  com::ComPtr<ISurveyClass> ClassOfKind(int32_t kind) {
    com::ComPtr<IEnumSurveyClass> classes;
    com::ComPtr<ISurveyClass> found;
    dataset_.As<ISurveyClassContainer>()->ClassesOfKind(kind, classes.ReleaseAndGetAddressOf());
    if (classes) classes->Next(found.ReleaseAndGetAddressOf());
    return found;
  }

  com::ComPtr<IUnknown> MakeSurveyObject(CLSID inner, int32_t kind) {
    com::ComPtr<IUnknown> made;
    EXPECT_EQ(
        com::CreateInstance<SurveyObject>(nullptr, IUnknown::kIid, made.ReleaseAndGetVoidAddress(),
                                          inner, ClassOfKind(kind).Get(), &asked_),
        S_OK);
    return made;
  }

  static com::Variant Doubles(const std::vector<double>& values) {
    auto array = com::SafeArray::Create1D(VT_R8, static_cast<uint32_t>(values.size()));
    for (uint32_t i = 0; i < values.size(); ++i) array->At(i) = values[i];
    return com::Variant(std::move(array));
  }
  // Gets the device object by a detour: it is added by type and parameters, wrapped in a device
  // setup without a secondary device, and read back as that setup's primary device.
  com::ComPtr<ISurveyDevice> Device(int32_t type, const std::vector<double>& parameters) {
    int32_t id = 0, setupId = 0;
    EXPECT_EQ(service_->AddDevice(type, Doubles(parameters), &id), S_OK);
    EXPECT_EQ(service_->AddDeviceSetup(id, -1, &setupId), S_OK);
    com::ComPtr<ISurveyDevice> device;
    com::ComPtr<IEnumDeviceSetup> setups;
    auto ids = com::SafeArray::Create1D(VT_I4, 1);
    ids->At(0) = setupId;
    service_->DeviceSetups(com::Variant(std::move(ids)), setups.ReleaseAndGetAddressOf());
    com::ComPtr<IDeviceSetup> setup;
    setups->Next(setup.ReleaseAndGetAddressOf());
    setup->PrimaryDevice(device.ReleaseAndGetAddressOf());
    return device;
  }
  // A device setup of the dataset with a primary device (type -1: none) and a secondary one.
  int32_t DeviceSetup(int32_t primaryType, const std::vector<double>& primary,
                      int32_t secondaryType = -1, const std::vector<double>& secondary = {}) {
    // An ID stays -1 when its type is -1, and AddDeviceSetup then gets no device in that place.
    int32_t primaryId = -1, secondaryId = -1, id = 0;
    if (primaryType != -1) service_->AddDevice(primaryType, Doubles(primary), &primaryId);
    if (secondaryType != -1) service_->AddDevice(secondaryType, Doubles(secondary), &secondaryId);
    EXPECT_EQ(service_->AddDeviceSetup(primaryId, secondaryId, &id), S_OK);
    return id;
  }

  // A sight from A to B by a measurement of the database referring to device setups by kind.
  com::ComPtr<IUnknown> Sight(const std::map<int32_t, int32_t>& deviceSetups) {
    auto measurement = MakeSurveyObject(CLSID_PolarMeasurement, kMeasurementKind);
    auto polar = measurement.As<IPolarMeasurement>();
    polar->SetHzAngle(1.0);
    polar->SetVAngle(1.5);
    polar->SetSlopeDistance(100.0);
    for (const auto& [kind, id] : deviceSetups)
      measurement.As<IDeviceReferences>()->SetDeviceSetupID(kind, id);
    com::ComPtr<IMeasurementContainer> measurements;
    setup_->MeasurementContainer(measurements.ReleaseAndGetAddressOf());
    // The measurement goes into the current setup's container, so a sight belongs to the station
    // made by the latest NewStation call.
    EXPECT_EQ(measurements->Insert(-1, measurement.Get(), 0, b_.Get(), 1), S_OK);
    return measurement;
  }

  // Observation record k as the engine was given it.
  _OBSERVATION Record(int k) {
    // The recorder is reset and switched on before Compute, so that the SetObservations call
    // examined is the one from this run. When no such call is found the expectation fails and an
    // empty record is returned, which lets the test carry on.
    adjustengine::testing::Reset();
    adjustengine::testing::SetRecording(true);
    method_->Compute();
    const auto* call = FindCall("SetObservations");
    EXPECT_TRUE(call);
    return call && int(call->observations.size()) > k ? call->observations[k] : _OBSERVATION{};
  }

  // Members are destroyed in reverse order, so the directory, declared first, outlasts the
  // workspace and dataset that use the file in it.
  win::testing::ScopedTempDir dir_;
  com::ComPtr<IDataWorkspace> workspace_;
  com::ComPtr<ISurveyDataset> dataset_;
  com::ComPtr<IDeviceService> service_;
  com::ComPtr<IDefaultDevices> helper_;
  com::ComPtr<IUnknown> package_;
  com::ComPtr<ISurveyCoordinate> a_, b_;
  com::ComPtr<IPointSetup> setup_;
  com::ComPtr<IUnknown> instrument_;
  std::vector<std::string> asked_;
};

// Of the parameters {1, 2, 3, 4}, the first two are in arc seconds and reach PolarSigma3 and
// PolarSigma5 in radians, while 3 and 4 reach the setup sigmas unchanged. PolarSigma7 stays 0.0,
// as a theodolite gives nothing for the distance.
TEST_F(AdjustmentDevices, a_theodolite_gives_the_angles_in_radians_and_the_setup_values) {
  Sight({{0, DeviceSetup(0, {1, 2, 3, 4})}});
  const _OBSERVATION r = Record(1);
  // n / 3600 × π / 180, by hand.
  EXPECT_NEAR(r.Get(_OBSERVATION::PolarSigma3), 4.8481368e-6, 1e-13);
  EXPECT_NEAR(r.Get(_OBSERVATION::PolarSigma5), 9.6962736e-6, 1e-13);
  EXPECT_EQ(r.Get(_OBSERVATION::SetupSigma1), 3.0);
  EXPECT_EQ(r.Get(_OBSERVATION::SetupSigma2), 4.0);
  EXPECT_EQ(r.Get(_OBSERVATION::PolarSigma7), 0.0);
  // What the devices gave stays in the caller's objects.
  com::Variant value;
  // The value is read from the test's own instrument object after the computation, to show that it
  // was written there and not only to the engine's record.
  instrument_.As<IStdDevInstrumentSetup>()->StdDevInstrument1(&value);
  EXPECT_EQ(value.dblVal, 3.0);
}

TEST_F(AdjustmentDevices, devices_change_only_what_their_type_and_parameters_give) {
  struct Case {
    const char* name;
    int32_t primaryType;
    std::vector<double> primary;
    int32_t secondaryType;
    std::vector<double> secondary;
    std::vector<std::pair<Field<double>, double>> expected;  // all other sigmas stay 0.0
  };
  // An empty `expected` means the device must change nothing, either because of its type or
  // because it has too few parameters. The two secondary types with the same parameters differ in
  // effect: 0x40000006 uses only 0.004, 0x40000005 uses 0.005 as well.
  const Case cases[] = {
      {"type 1", 1, {1, 2, 3, 4}, -1, {}, {}},
      {"type 4", 4, {1, 2, 3, 4}, -1, {}, {}},
      {"theodolite with two parameters", 0, {1, 2}, -1, {}, {}},
      {"distancer",
       2,
       {0.003, 2.0, 0.001},
       -1,
       {},
       {{_OBSERVATION::PolarSigma7, 0.003},
        {_OBSERVATION::PolarSigma8, 2.0},
        {_OBSERVATION::SetupSigma1, 0.001}}},
      {"secondary 0x40000006",
       -1,
       {},
       0x40000006,
       {0.004, 0.005},
       {{_OBSERVATION::PolarSigma1, 0.004}}},
      {"secondary 0x40000005",
       -1,
       {},
       0x40000005,
       {0.004, 0.005},
       {{_OBSERVATION::PolarSigma1, 0.004}, {_OBSERVATION::PolarSigma2, 0.005}}},
      {"secondary 3 with one parameter", -1, {}, 3, {0.004}, {}},
  };
  // Each case is checked against all these fields, so a device that writes to a wrong one is
  // noticed. A sigma missing from this list goes unchecked.
  const Field<double> sigmas[] = {_OBSERVATION::SetupSigma1, _OBSERVATION::SetupSigma2,
                                  _OBSERVATION::PolarSigma1, _OBSERVATION::PolarSigma2,
                                  _OBSERVATION::PolarSigma3, _OBSERVATION::PolarSigma4,
                                  _OBSERVATION::PolarSigma5, _OBSERVATION::PolarSigma6,
                                  _OBSERVATION::PolarSigma7, _OBSERVATION::PolarSigma8};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new station: values from devices stay in the instrument object and would
    // otherwise carry over into the next case.
    NewStation();
    Sight({{2, DeviceSetup(c.primaryType, c.primary, c.secondaryType, c.secondary)}});
    const _OBSERVATION r = Record(1);
    for (const Field<double>& sigma : sigmas) {
      double expected = 0.0;
      // Fields are matched by their offset in the record, and a field that is not listed for the
      // case is expected to be 0.0.
      for (const auto& [field, value] : c.expected)
        if (field.offset == sigma.offset) expected = value;
      EXPECT_EQ(r.Get(sigma), expected) << sigma.offset;
    }
  }
}

TEST_F(AdjustmentDevices, a_later_kind_overwrites_an_earlier_one) {
  // Both device types give PolarSigma7, so the two setups compete for it: kind 1 offers 0.005 and
  // kind 4 offers 0.007, and the higher kind number has the last word.
  Sight({{1, DeviceSetup(2, {0.005, 1.0, 0.0})}, {4, DeviceSetup(3, {0.007, 2.0, 0.0})}});
  EXPECT_EQ(Record(1).Get(_OBSERVATION::PolarSigma7), 0.007);
}

TEST_F(AdjustmentDevices, the_packages_default_devices_become_the_methods_own_values) {
  // The theodolite is registered for kind 0 and the distancer with its secondary device for kind
  // 3. Both give SetupSigma1, the theodolite 3.0 and the distancer 0.5, so the order in which the
  // kinds are applied shows in the result.
  ASSERT_EQ(helper_->SetDefaultDevices(0, package_.Get(), 0, Device(0, {1, 2, 3, 4}).Get(), nullptr,
                                       nullptr),
            S_OK);
  ASSERT_EQ(helper_->SetDefaultDevices(3, package_.Get(), 2, Device(2, {0.002, 1.0, 0.5}).Get(),
                                       Device(0x40000007, {0.006}).Get(), nullptr),
            S_OK);
  // The measurement has a distance of its own; the method's fills in the rest.
  Sight({}).As<IStdDevPolarMeasurement>()->SetStdDevDistance(0.009);
  const _OBSERVATION r = Record(1);
  EXPECT_NEAR(r.Get(_OBSERVATION::PolarSigma3), 4.8481368e-6, 1e-13);
  // The measurement's own 0.009 wins over the method's 0.002, whereas PolarSigma8, which the
  // measurement lacks, is filled from the distancer's second parameter.
  EXPECT_EQ(r.Get(_OBSERVATION::PolarSigma7), 0.009);
  EXPECT_EQ(r.Get(_OBSERVATION::PolarSigma8), 1.0);
  EXPECT_EQ(r.Get(_OBSERVATION::PolarSigma1), 0.006);
  EXPECT_EQ(r.Get(_OBSERVATION::SetupSigma1), 0.5);  // kind 3 after kind 0's 3.0
  EXPECT_EQ(r.Get(_OBSERVATION::SetupSigma2), 4.0);
  com::Variant value;
  // The method holds the default 0.002 although the record used 0.009, so the default did reach
  // the method.
  method_.As<IStdDevPolarMeasurement>()->StdDevDistance(&value);
  EXPECT_EQ(value.dblVal, 0.002);
}

TEST_F(AdjustmentDevices, without_device_information_no_survey_object_is_asked) {
  method_.As<IComputationDeviceInfo>()->SetUseDeviceInfo(VARIANT_FALSE);
  // A default device and a device setup on the measurement are both present, so either would show
  // in the record if the switch were ignored.
  ASSERT_EQ(helper_->SetDefaultDevices(0, package_.Get(), 0, Device(0, {1, 2, 3, 4}).Get(), nullptr,
                                       nullptr),
            S_OK);
  Sight({{0, DeviceSetup(0, {1, 2, 3, 4})}})
      .As<IStdDevPolarMeasurement>()
      ->SetStdDevHzAngle(0.0001);
  const _OBSERVATION r = Record(1);
  // Sight's call of SetDeviceSetupID leaves no entry, so an empty list means the computation
  // itself asked nothing.
  EXPECT_TRUE(asked_.empty());
  // Only the value set by hand arrives, as it was given; the theodolite's would have been about
  // 4.8e-6.
  EXPECT_EQ(r.Get(_OBSERVATION::PolarSigma3), 0.0001);
  EXPECT_EQ(r.Get(_OBSERVATION::PolarSigma5), 0.0);
  EXPECT_EQ(r.Get(_OBSERVATION::SetupSigma1), 0.0);
}

}  // namespace
