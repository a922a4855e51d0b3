/*
 * Stores devices and device setups in a dataset and reads them back after reopening it, then
 * checks the default devices that a helper object keeps. Devices are added first, as a setup
 * refers to them by the ids that AddDevice gives. Parameters travel as arrays inside variants,
 * which ArrayOf builds and Parameters unpacks.
 */
#include "surveycore/Devices.h"

#include <gtest/gtest.h>

#include "SurveyDatasetFixture.h"
#include "com/ClassIdentifier.h"
#include "com/SafeArray.h"
#include "surveycore/SurveyClasses.h"

namespace surveycore_test {
namespace {

using com::ComPtr;
using com::Variant;

// The elements are stored as they are given, so the variants should be of type `vt` already:
// doubles for VT_R8, 32-bit integers for VT_I4.
Variant ArrayOf(VARTYPE vt, std::initializer_list<Variant> values) {
  auto array = com::SafeArray::Create1D(vt, static_cast<uint32_t>(values.size()));
  uint32_t i = 0;
  for (const Variant& v : values) array->At(i++) = v;
  return Variant(std::move(array));
}

// Reads dblVal without looking at the element type, so it suits only arrays of doubles.
std::vector<double> Parameters(ISurveyDevice* device) {
  Variant value;
  EXPECT_EQ(device->Parameters(&value), S_OK);
  std::vector<double> out;
  for (uint32_t i = 0; i < value.parray->ElementCount(); ++i)
    out.push_back(value.parray->At(i).dblVal);
  return out;
}

class DevicesTest : public SurveyDatasetFixture {};

// Two setups share a theodolite, and only the first has a distance meter as well, so the test
// covers a setup with a secondary device and one without.
TEST_F(DevicesTest, device_setups_come_back_by_id_with_their_devices) {
  ComPtr<IDeviceService> service = dataset_.As<IDeviceService>();
  ASSERT_TRUE(service);
  int32_t theodolite = 0, distancer = 0, first = 0, second = 0, refused = 0;
  ASSERT_EQ(
      service->AddDevice(
          0, ArrayOf(VT_R8, {Variant(1.0), Variant(2.0), Variant(3.0), Variant(4.0)}), &theodolite),
      S_OK);
  ASSERT_EQ(service->AddDevice(0x40000006, ArrayOf(VT_R8, {Variant(0.002)}), &distancer), S_OK);
  ASSERT_EQ(service->AddDeviceSetup(theodolite, distancer, &first), S_OK);
  // An id of -1 stands for no secondary device.
  ASSERT_EQ(service->AddDeviceSetup(theodolite, -1, &second), S_OK);
  // 999 is no device's id, and a setup that names an unknown device is refused.
  EXPECT_EQ(service->AddDeviceSetup(999, -1, &refused), E_INVALIDARG);
  // The service belongs to the dataset about to be reopened, so it is let go first and asked for
  // again afterwards.
  service.Reset();
  Reopen();
  service = dataset_.As<IDeviceService>();

  ComPtr<IEnumDeviceSetup> setups;
  int32_t id = 0;
  // The ids are given as second, first and 999, yet the setups come as first, second: the order
  // asked for does not count, and an unknown id is passed over without an error.
  ASSERT_EQ(service->DeviceSetups(ArrayOf(VT_I4, {Variant(second), Variant(first), Variant(999)}),
                                  setups.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<IDeviceSetup> setup;
  ASSERT_EQ(setups->Next(setup.ReleaseAndGetAddressOf()), S_OK);
  setup->ID(&id);
  EXPECT_EQ(id, first);
  ComPtr<ISurveyDevice> primary, secondary;
  setup->PrimaryDevice(primary.ReleaseAndGetAddressOf());
  setup->SecondaryDevice(secondary.ReleaseAndGetAddressOf());
  int32_t type = 0;
  primary->DeviceType(&type);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(Parameters(primary.Get()), (std::vector<double>{1, 2, 3, 4}));
  secondary->DeviceType(&type);
  EXPECT_EQ(type, 0x40000006);
  EXPECT_EQ(Parameters(secondary.Get()), (std::vector<double>{0.002}));
  ASSERT_EQ(setups->Next(setup.ReleaseAndGetAddressOf()), S_OK);
  setup->SecondaryDevice(secondary.ReleaseAndGetAddressOf());
  // The pointer held the first setup's distance meter until the call above released it, so null
  // here is the second setup's own answer.
  EXPECT_FALSE(secondary);
  // The end of the enumeration also shows that 999 brought no third setup.
  EXPECT_EQ(setups->Next(setup.ReleaseAndGetAddressOf()), S_FALSE);
}

TEST_F(DevicesTest, the_survey_helper_gives_default_devices_per_kind_and_package) {
  ComPtr<IDefaultDevices> helper;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidSurveyHelper, &helper), S_OK);
  ComPtr<IDeviceService> service = dataset_.As<IDeviceService>();
  int32_t id = 0, setupId = 0;
  // The helper is given a real device, and the way to one is through the service: add it, put it
  // in a setup, and read that setup's primary device.
  service->AddDevice(2, ArrayOf(VT_R8, {Variant(0.003), Variant(2.0)}), &id);
  service->AddDeviceSetup(id, -1, &setupId);
  ComPtr<IEnumDeviceSetup> setups;
  service->DeviceSetups(ArrayOf(VT_I4, {Variant(setupId)}), setups.ReleaseAndGetAddressOf());
  ComPtr<IDeviceSetup> setup;
  setups->Next(setup.ReleaseAndGetAddressOf());
  ComPtr<ISurveyDevice> device;
  setup->PrimaryDevice(device.ReleaseAndGetAddressOf());

  ComPtr<IUnknown> package;
  // Defaults are kept per package, so the test borrows the identifier of a package that exists in
  // the dataset.
  ASSERT_EQ(ClassOfKind(surveycore::kMeasurementKind)
                ->PackageIdentifier(package.ReleaseAndGetAddressOf()),
            S_OK);
  // Sets kind 1 with type 7 and a primary device only; the two nulls leave the other devices
  // unset.
  ASSERT_EQ(helper->SetDefaultDevices(1, package.Get(), 7, device.Get(), nullptr, nullptr), S_OK);

  int32_t type = 0;
  ComPtr<ISurveyDevice> primary, secondary, intermediate;
  ASSERT_EQ(helper->DefaultDevices(1, package.Get(), &type, primary.ReleaseAndGetAddressOf(),
                                   secondary.ReleaseAndGetAddressOf(),
                                   intermediate.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(type, 7);
  // The helper hands back the same object it was given.
  EXPECT_TRUE(com::IsSameObject(primary.Get(), device.Get()));
  EXPECT_FALSE(secondary);
  ASSERT_EQ(helper->DefaultDevices(2, package.Get(), &type, primary.ReleaseAndGetAddressOf(),
                                   secondary.ReleaseAndGetAddressOf(),
                                   intermediate.ReleaseAndGetAddressOf()),
            S_OK);
  // Kind 2 was never set for this package. The call still succeeds, with type -1 and no devices,
  // so callers tell the case by the type.
  EXPECT_EQ(type, -1);
  EXPECT_FALSE(primary);
  // A kind of 6 is refused as an argument, unlike kind 2, which is valid but unset.
  EXPECT_EQ(helper->DefaultDevices(6, package.Get(), &type, primary.ReleaseAndGetAddressOf(),
                                   secondary.ReleaseAndGetAddressOf(),
                                   intermediate.ReleaseAndGetAddressOf()),
            E_INVALIDARG);
}

}  // namespace
}  // namespace surveycore_test
