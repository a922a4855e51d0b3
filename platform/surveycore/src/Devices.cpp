// Survey devices and device setups of a survey dataset, and the survey helper's default devices.
#include "Devices.h"

#include <map>
#include <tuple>

#include "ListEnumerator.h"
#include "SurveyDataset.h"
#include "com/ClassIdentifier.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "com/SafeArray.h"

namespace surveycore {
namespace {

// Kinds run from 0 to 5; both methods of SurveyHelper refuse others with E_INVALIDARG.
constexpr int kDeviceKinds = 6;

// Answers from its own copy of a device row, so it needs no store once made and does not follow
// later changes there.
class SurveyDevice : public com::ComObject<ISurveyDevice> {
 public:
  explicit SurveyDevice(DeviceRow row) : row_(std::move(row)) {}

  HRESULT ID(int32_t* id) override { return com::Out(id, row_.id); }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT DeviceType(int32_t* type) override { return com::Out(type, row_.type); }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Parameters(com::Variant* parameters) override {
    if (HRESULT hr = com::CheckOut(parameters); FAILED(hr)) return hr;
    // One VT_R8 element for each stored parameter, in the row's order; the array is filled
    // completely before it is moved into the caller's variant.
    auto array = com::SafeArray::Create1D(VT_R8, static_cast<uint32_t>(row_.parameters.size()));
    for (size_t i = 0; i < row_.parameters.size(); ++i)
      array->At(static_cast<uint32_t>(i)) = com::Variant(row_.parameters[i]);
    *parameters = com::Variant(std::move(array));
    return S_OK;
  }

 private:
  DeviceRow row_;
};

// Holds its two devices as objects of its own; either is null where the setup names none.
class DeviceSetup : public com::ComObject<IDeviceSetup> {
 public:
  DeviceSetup(int32_t id, com::ComPtr<ISurveyDevice> primary, com::ComPtr<ISurveyDevice> secondary)
      : id_(id), primary_(std::move(primary)), secondary_(std::move(secondary)) {}

  HRESULT ID(int32_t* id) override { return com::Out(id, id_); }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT PrimaryDevice(ISurveyDevice** device) override { return com::Out(device, primary_); }
  HRESULT SecondaryDevice(ISurveyDevice** device) override { return com::Out(device, secondary_); }

 private:
  int32_t id_;
  com::ComPtr<ISurveyDevice> primary_, secondary_;
};

// Null for the id -1, which stands for "no device", and for an id the store has no row for. Each
// call makes a new object, so two setups that name device 7 hand out two different objects for it.
com::ComPtr<ISurveyDevice> DeviceOf(SurveyStore& store, int32_t id) {
  std::optional<DeviceRow> row = id == -1 ? std::nullopt : store.Device(id);
  if (!row) return {};
  com::ComPtr<SurveyDevice> device;
  com::ThrowIfFailed(com::MakeObject(&device, std::move(*row)));
  return com::ComPtr<ISurveyDevice>(device.Get());
}

// The values of a VARIANT array (any element type that changes to `vt`).
template <class T>
std::vector<T> ArrayValues(const com::Variant& value, VARTYPE vt) {
  // VT_ARRAY is a flag combined with the element type in `vt`, hence the mask: an array of any
  // element type gets through, a single number does not.
  if (!(value.vt & VT_ARRAY) || !value.parray)
    throw com::ComError(E_INVALIDARG, "An array is expected", "SurveyDataset");
  std::vector<T> values;
  for (uint32_t i = 0; i < value.parray->ElementCount(); ++i) {
    com::Variant converted;
    // One element that cannot be changed to `vt` fails the whole call, so callers never work with
    // part of a list.
    com::ThrowIfFailed(VariantChangeType(&converted, &value.parray->At(i), 0, vt));
    if constexpr (std::is_same_v<T, double>)
      values.push_back(converted.dblVal);
    else
      values.push_back(converted.lVal);
  }
  return values;
}

// The package's GUID, by which SurveyHelper files its defaults. The subtype is read because Guid
// asks for it and is then dropped: packages that differ in nothing else share their defaults.
GUID PackageOf(IUnknown* package) {
  com::ComPtr<IUID> uid;
  GUID guid{};
  LONG subType = 0;
  if (!package || FAILED(package->QueryInterface(IUID::kIid, uid.ReleaseAndGetVoidAddress())) ||
      FAILED(uid->Guid(&guid, &subType)))
    throw com::ComError(E_INVALIDARG, "The package is not a class identifier", "SurveyHelper");
  return guid;
}

}  // namespace

HRESULT SurveyDataset::AddDevice(int32_t type, const com::Variant& parameters, int32_t* id) {
  if (HRESULT hr = com::CheckOut(id); FAILED(hr)) return hr;
  // The parameters are converted before InsertDevice is entered, so an unusable array adds no row.
  return com::ComCall(
      [&] { *id = store_.InsertDevice(type, ArrayValues<double>(parameters, VT_R8)); });
}

HRESULT SurveyDataset::AddDeviceSetup(int32_t primaryID, int32_t secondaryID, int32_t* id) {
  if (HRESULT hr = com::CheckOut(id); FAILED(hr)) return hr;
  return com::ComCall([&] {
    // Both ids are checked before the row goes in, so a refused setup leaves nothing behind. An id
    // of -1 passes unchecked: (7, -1) asks only that device 7 exists.
    for (int32_t device : {primaryID, secondaryID})
      if (device != -1 && !store_.Device(device))
        throw com::ComError(E_INVALIDARG, "The survey dataset holds no such device",
                            "SurveyDataset");
    *id = store_.InsertDeviceSetup(primaryID, secondaryID);
  });
}

HRESULT SurveyDataset::DeviceSetups(const com::Variant& ids, IEnumDeviceSetup** setups) {
  if (HRESULT hr = com::CheckOut(setups); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataset.DeviceSetups"); FAILED(hr)) return hr;
  *setups = nullptr;
  return com::ComCall([&] {
    // The list is finished before the enumerator is made; an exception on the way leaves the
    // caller's pointer null.
    std::vector<com::ComPtr<IDeviceSetup>> found;
    for (const DeviceSetupRow& row : store_.DeviceSetups(ArrayValues<int32_t>(ids, VT_I4))) {
      com::ComPtr<DeviceSetup> setup;
      com::ThrowIfFailed(com::MakeObject(&setup, row.id, DeviceOf(store_, row.primary),
                                         DeviceOf(store_, row.secondary)));
      found.emplace_back(setup.Get());
    }
    return ListEnumerator<IEnumDeviceSetup, IDeviceSetup>::Make(std::move(found), setups);
  });
}

HRESULT SurveyHelper::SetDefaultDevices(int32_t kind, IUnknown* package, int32_t type,
                                        ISurveyDevice* primary, ISurveyDevice* secondary,
                                        ISurveyDevice* intermediate) {
  if (kind < 0 || kind >= kDeviceKinds) return E_INVALIDARG;
  return com::ComCall([&] {
    // Setting the same kind and package again replaces the whole entry: a null device given now
    // clears the one set before. PackageOf throws for an unusable package before the entry is
    // changed.
    defaults_[{kind, PackageOf(package)}] = Defaults{type, primary, secondary, intermediate};
  });
}

HRESULT SurveyHelper::DefaultDevices(int32_t kind, IUnknown* package, int32_t* type,
                                     ISurveyDevice** primary, ISurveyDevice** secondary,
                                     ISurveyDevice** intermediate) {
  if (HRESULT hr = com::CheckOut(type, primary, secondary, intermediate); FAILED(hr)) return hr;
  *type = -1;
  *primary = *secondary = *intermediate = nullptr;
  // Comes after the outputs are set, so a failure from here on leaves type -1 and three null
  // devices.
  if (HRESULT hr = com::InjectedResult("SurveyHelper.DefaultDevices"); FAILED(hr)) return hr;
  if (kind < 0 || kind >= kDeviceKinds) return E_INVALIDARG;
  return com::ComCall([&] {
    auto it = defaults_.find({kind, PackageOf(package)});
    // Having no defaults is a success, not an error: the caller tells it by the type, still -1,
    // and the null devices.
    if (it == defaults_.end()) return S_OK;
    *type = it->second.type;
    it->second.primary.CopyTo(primary);
    it->second.secondary.CopyTo(secondary);
    return it->second.intermediate.CopyTo(intermediate);
  });
}

}  // namespace surveycore
