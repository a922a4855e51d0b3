// CAdjustmentMethod's a-priori standard deviations from the survey devices of the maker's survey
// database: the device setups each polar measurement refers to, into the measurement and its
// instrument setup; the database's default devices, into the method's own values.
//
// Neither step stops the adjustment. What they cannot reach (an object without the survey
// object or device reference interface, no dataset, enumeration or survey helper, a parameter
// list shorter than its type reads) is passed over and leaves the values as they were.
#include <map>
#include <set>

#include "CAdjustmentMethod.h"
#include "MeasurementEntries.h"
#include "SurveyDataConventions.h"
#include "com/SafeArray.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "surveycore/Devices.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyDatasetInterfaces.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace survey {
namespace {

constexpr int32_t kDeviceKinds = 6;

double ArcSecondsToRadians(double seconds) {
  return seconds / 3600.0 * 3.141592653589793 / 180.0;
}

// The device's type and parameters; false when either cannot be read.
bool ReadDevice(ISurveyDevice* device, int32_t* type, std::vector<double>* parameters) {
  com::Variant list;
  if (FAILED(device->DeviceType(type)) || FAILED(device->Parameters(&list)) ||
      !(list.vt & VT_ARRAY) || !list.parray)
    return false;
  for (uint32_t i = 0; i < list.parray->ElementCount(); ++i) {
    double value = 0.0;
    if (!ReadNumber(list.parray->At(i), &value)) return false;
    parameters->push_back(value);
  }
  return true;
}

// Writes what the primary and the secondary device give; later calls overwrite earlier ones.
// The intermediate device is not read. A null `setup` takes no setup values.
void ApplyDeviceParameters(ISurveyDevice* primary, ISurveyDevice* secondary,
                           ISurveyDevice* /*intermediate*/, IStdDevInstrumentSetup* setup,
                           IStdDevPolarMeasurement* polar) {
  int32_t type = 0;
  std::vector<double> p;
  if (primary && ReadDevice(primary, &type, &p)) {
    if (type == 0 && p.size() >= 4) {
      polar->SetStdDevHzAngle(ArcSecondsToRadians(p[0]));
      polar->SetStdDevVAngle(ArcSecondsToRadians(p[1]));
      if (setup) {
        setup->SetStdDevInstrument1(p[2]);
        setup->SetStdDevInstrument2(p[3]);
      }
    } else if ((type == 2 || type == 3) && p.size() >= 3) {
      polar->SetStdDevDistance(p[0]);
      polar->SetStdDevDistance2(p[1]);
      if (setup) setup->SetStdDevInstrument1(p[2]);
    }
  }
  p.clear();
  if (!secondary || !ReadDevice(secondary, &type, &p)) return;
  if ((type == 3 || type == 4 || type == 0x40000005) && p.size() >= 2) {
    polar->SetStdDevTarget1(p[0]);
    polar->SetStdDevTarget2(p[1]);
  } else if ((type == 0x40000006 || type == 0x40000007) && p.size() >= 1) {
    polar->SetStdDevTarget1(p[0]);
  }
}

// The survey class of an object of the survey database, or null.
com::ComPtr<ISurveyClass> SurveyClassOf(IUnknown* object) {
  com::ComPtr<ISurveyObject> surveyObject;
  com::ComPtr<ISurveyClass> surveyClass;
  if (object && SUCCEEDED(object->QueryInterface(ISurveyObject::kIid,
                                                 surveyObject.ReleaseAndGetVoidAddress())))
    surveyObject->SurveyClass(surveyClass.ReleaseAndGetAddressOf());
  return surveyClass;
}

// The device setup identifiers the measurement refers to, kind by kind (-1 for none).
std::vector<int32_t> DeviceSetupIds(const com::ComPtr<IUnknown>& measurement) {
  std::vector<int32_t> ids;
  auto references = measurement.As<IDeviceReferences>();
  for (int32_t kind = 0; references && kind < kDeviceKinds; ++kind) {
    int32_t id = -1;
    if (SUCCEEDED(references->DeviceSetupID(kind, &id)) && id != -1) ids.push_back(id);
  }
  return ids;
}

}  // namespace

HRESULT CAdjustmentMethod::ApplySetupDeviceAccuracies() {
  std::vector<UsedSetup> used;
  if (HRESULT hr = GetUsedSetups(&used); hr != S_OK) return SUCCEEDED(hr) ? S_OK : hr;
  com::ComPtr<ISurveyDataset> dataset;
  std::set<int32_t> ids;
  for (const UsedSetup& entry : used) {
    if (!dataset)
      if (auto surveyClass = SurveyClassOf(entry.instrument.Get()))
        surveyClass->SurveyDataset(dataset.ReleaseAndGetAddressOf());
    for (const MeasurementEntry& measurement : MeasurementEntries(entry.setup.Get()))
      if (measurement.polar)
        for (int32_t id : DeviceSetupIds(measurement.measurement)) ids.insert(id);
  }
  if (ids.empty() || !dataset) return S_OK;
  auto service = dataset.As<IDeviceService>();
  if (!service) return S_OK;
  auto array = com::SafeArray::Create1D(VT_I4, static_cast<uint32_t>(ids.size()));
  uint32_t i = 0;
  for (int32_t id : ids) array->At(i++) = id;
  com::ComPtr<IEnumDeviceSetup> setups;
  service->DeviceSetups(com::Variant(std::move(array)), setups.ReleaseAndGetAddressOf());
  if (!setups) return S_OK;
  std::map<int32_t, com::ComPtr<IDeviceSetup>> byId;
  com::ComPtr<IDeviceSetup> setup;
  while (setups->Next(setup.ReleaseAndGetAddressOf()) == S_OK && setup) {
    int32_t id = 0;
    if (SUCCEEDED(setup->ID(&id))) byId[id] = setup;
  }

  for (const UsedSetup& entry : used) {
    auto setupValues = entry.instrument.As<IStdDevInstrumentSetup>();
    for (const MeasurementEntry& measurement : MeasurementEntries(entry.setup.Get())) {
      if (!measurement.measurement) continue;
      auto polarValues = measurement.measurement.As<IStdDevPolarMeasurement>();
      if (!polarValues) continue;
      for (int32_t id : DeviceSetupIds(measurement.measurement)) {
        const auto found = byId.find(id);
        if (found == byId.end()) continue;
        com::ComPtr<ISurveyDevice> primary, secondary;
        found->second->PrimaryDevice(primary.ReleaseAndGetAddressOf());
        found->second->SecondaryDevice(secondary.ReleaseAndGetAddressOf());
        ApplyDeviceParameters(primary.Get(), secondary.Get(), nullptr, setupValues.Get(),
                              polarValues.Get());
      }
    }
  }
  return S_OK;
}

HRESULT CAdjustmentMethod::FindSurveyPackage(IUnknown** package) {
  if (!package) return E_POINTER;
  *package = nullptr;
  std::vector<UsedSetup> used;
  if (HRESULT hr = GetUsedSetups(&used); hr != S_OK) return SUCCEEDED(hr) ? S_OK : hr;
  for (const UsedSetup& entry : used) {
    com::ComPtr<IMeasurementContainer> measurements;
    entry.setup->MeasurementContainer(measurements.ReleaseAndGetAddressOf());
    if (!measurements) continue;
    int32_t count = 0;
    measurements->Count(&count);
    if (count == 0) return E_INVALIDARG;
    com::ComPtr<IUnknown> measurement;
    measurements->Measurement(0, measurement.ReleaseAndGetAddressOf(), nullptr);
    if (!measurement || !measurement.As<ISurveyObject>()) return E_INVALIDARG;
    if (auto surveyClass = SurveyClassOf(measurement.Get()))
      surveyClass->PackageIdentifier(package);
    return *package ? S_OK : S_FALSE;
  }
  return S_FALSE;
}

HRESULT CAdjustmentMethod::ApplyDefaultDeviceAccuracies() {
  com::ComPtr<IUnknown> package;
  if (HRESULT hr = FindSurveyPackage(package.ReleaseAndGetAddressOf()); FAILED(hr) || !package)
    return hr;
  com::ComPtr<IDefaultDevices> defaults;
  if (surveyHelper_) defaults = surveyHelper_.As<IDefaultDevices>();
  if (!defaults) return S_OK;
  for (int32_t kind = 0; kind < kDeviceKinds; ++kind) {
    int32_t type = 0;
    com::ComPtr<ISurveyDevice> primary, secondary, intermediate;
    if (FAILED(defaults->DefaultDevices(
            kind, package.Get(), &type, primary.ReleaseAndGetAddressOf(),
            secondary.ReleaseAndGetAddressOf(), intermediate.ReleaseAndGetAddressOf())))
      continue;
    ApplyDeviceParameters(primary.Get(), secondary.Get(), intermediate.Get(),
                          static_cast<CStdDevInstrumentSetup*>(this),
                          static_cast<CStdDevPolarMeasurement*>(this));
  }
  return S_OK;
}

}  // namespace survey
