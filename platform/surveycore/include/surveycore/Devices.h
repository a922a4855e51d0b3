// Survey devices: instruments with a type and a parameter list, device setups that pair a
// primary and a secondary device, the dataset's device service, and the survey helper's
// default devices per device kind and survey package.
#pragma once

#include <cstdint>

#include "com/Guid.h"
#include "com/Unknown.h"
#include "com/Variant.h"

struct ISurveyDevice : IUnknown {
  COM_INTERFACE_ID("{51F1C2C0-4C5E-4B0E-9E3C-2B7C1E4D8A11}");
  virtual HRESULT ID(int32_t* id) = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT DeviceType(int32_t* type) = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  // An array of doubles (VT_ARRAY | VT_R8).
  virtual HRESULT Parameters(com::Variant* parameters) = 0;
};

struct IDeviceSetup : IUnknown {
  COM_INTERFACE_ID("{51F1C2C1-4C5E-4B0E-9E3C-2B7C1E4D8A11}");
  virtual HRESULT ID(int32_t* id) = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  // S_OK with null when the setup has none.
  virtual HRESULT PrimaryDevice(ISurveyDevice** device) = 0;
  virtual HRESULT SecondaryDevice(ISurveyDevice** device) = 0;
};

struct IEnumDeviceSetup : IUnknown {
  COM_INTERFACE_ID("{51F1C2C2-4C5E-4B0E-9E3C-2B7C1E4D8A11}");
  // S_OK with a setup, S_FALSE with none at the end.
  virtual HRESULT Next(IDeviceSetup** setup) = 0;
  virtual HRESULT Reset() = 0;
};

// The devices a survey dataset keeps (the dataset answers it). Callers reach DeviceSetups at
// its position.
struct IDeviceService : IUnknown {
  COM_INTERFACE_ID("{EA56762D-0E4C-45DA-8334-BF37D277F567}");
  // parameters: an array of doubles.
  virtual HRESULT AddDevice(int32_t type, const com::Variant& parameters, int32_t* id) = 0;
  // A device id of -1 leaves that device out.
  virtual HRESULT AddDeviceSetup(int32_t primaryID, int32_t secondaryID, int32_t* id) = 0;
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  // The setups with the given ids (VT_ARRAY | VT_I4), in id order; unknown ids are left out.
  virtual HRESULT DeviceSetups(const com::Variant& ids, IEnumDeviceSetup** setups) = 0;
};

// Where a computation method keeps the survey helper a host gives it.
struct ISurveyHelperEx : IUnknown {
  COM_INTERFACE_ID("{241BEF16-CB7C-4035-8BAE-B879F421971D}");
  virtual HRESULT SurveyHelper(IUnknown** helper) = 0;
  virtual HRESULT SetSurveyHelper(IUnknown* helper) = 0;
};

// The survey helper's default devices per device kind (0 to 5) and survey package (a
// ClassIdentifier object). Callers reach DefaultDevices at its position.
struct IDefaultDevices : IUnknown {
  COM_INTERFACE_ID("{A850DD19-C7D3-44DC-885D-9D5DD034419A}");
  // Any device may be null.
  virtual HRESULT SetDefaultDevices(int32_t kind, IUnknown* package, int32_t type,
                                    ISurveyDevice* primary, ISurveyDevice* secondary,
                                    ISurveyDevice* intermediate) = 0;
  virtual HRESULT Reserved2() = 0;
  // S_OK with type -1 and no devices when nothing is set for the kind and package;
  // E_INVALIDARG for a kind outside 0 to 5 or a package that is not a ClassIdentifier.
  virtual HRESULT DefaultDevices(int32_t kind, IUnknown* package, int32_t* type,
                                 ISurveyDevice** primary, ISurveyDevice** secondary,
                                 ISurveyDevice** intermediate) = 0;
};

namespace surveycore {
// The survey helper class: IDefaultDevices.
inline constexpr CLSID kClsidSurveyHelper =
    com::GuidLiteral("{51F1C2C3-4C5E-4B0E-9E3C-2B7C1E4D8A11}");
}  // namespace surveycore
