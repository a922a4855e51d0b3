// The interfaces and class identifiers of Marlix's own classes: the converter with its export
// and parameter table, the format object with its unit choices and the SDR template.
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Dispatch.h"
#include "com/Guid.h"
#include "com/Unknown.h"

struct IDataExchangeContainer;
struct IScalarReference;
struct ITrackCancel;

// The converter's identity, which ISupportErrorInfo names; no operations of its own.
struct ISDRFormatConverter : IUnknown {
  COM_INTERFACE_ID("{FC730E75-07C2-11D5-9FDE-00104B4C8512}");
};

// The export of a container's survey coordinates into a file.
struct ISurveyDataExport : IUnknown {
  COM_INTERFACE_ID("{5465B91E-9E9D-11D4-91F6-00508B48AE82}");
  virtual HRESULT Export(const com::Bstr& fileName, IDataExchangeContainer* container,
                         ITrackCancel* tracker) = 0;
};

// A keyed table of an object and a number each, which the host fills for the export.
struct IConverterParameters : IDispatch {
  COM_INTERFACE_ID("{2097D753-D4F1-40C9-8CE9-DFEB3DA14B7A}");
  COM_INTERFACE_BASE(IDispatch);
  // E_INVALIDARG for a null object; an existing key gets the new object and number.
  virtual HRESULT SetItem(int32_t key, IUnknown* object, int32_t value) = 0;
  // E_POINTER for a null out; both outs are cleared, then E_FAIL for an unknown key.
  virtual HRESULT Item(int32_t key, IUnknown** object, int32_t* value) = 0;
};

// The format object's identity, which ISupportErrorInfo names; the object does not answer it.
struct ISDRSurveyFormat : IUnknown {
  COM_INTERFACE_ID("{FC730E73-07C2-11D5-9FDE-00104B4C8512}");
};

// The unit choices offered for export, one entry at a time.
struct ISurveyFormatUnits : IUnknown {
  COM_INTERFACE_ID("{5F2F1173-A455-11D5-9954-00105A904F94}");
  // The entry after the last one handed out; E_FAIL past the last until Reset. E_POINTER for a
  // null out; the outs are cleared first.
  virtual HRESULT Next(int32_t* parameterKey, IScalarReference** unit, int32_t* decimals) = 0;
  virtual HRESULT Reset() = 0;
};

// The settings of an SDR template. Values are stored as given.
struct ISDRFormatTemplate : IUnknown {
  COM_INTERFACE_ID("{BFA19FF3-7686-11D5-A06E-00104B4C8512}");
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT SetDescription(const com::Bstr& description) = 0;
  // A survey::SurveyTemplateKind: 0 import, 1 export.
  virtual HRESULT SetDirection(int32_t direction) = 0;
  // A survey::sdr::SdrFormatType. E_INVALIDARG for a null out.
  virtual HRESULT FormatType(int32_t* type) = 0;
  virtual HRESULT SetFormatType(int32_t type) = 0;
};

namespace survey::sdr {

// The SDR layout a template reads or writes; any value but 0 is SDR33.
enum SdrFormatType : int32_t {
  kSdr20Layout = 0,
  kSdr33Layout = 1,
};

inline constexpr CLSID kClsidSDRFormatConverter =
    com::GuidLiteral("{FC730E76-07C2-11D5-9FDE-00104B4C8512}");
inline constexpr CLSID kClsidSDRSurveyFormat =
    com::GuidLiteral("{FC730E74-07C2-11D5-9FDE-00104B4C8512}");
inline constexpr CLSID kClsidSDRFormatTemplate =
    com::GuidLiteral("{BFA19FF4-7686-11D5-A06E-00104B4C8512}");

// The component category Marlix announces, where outside operation-code handler classes
// register.
inline constexpr GUID kSdrFormatCategory =
    com::GuidLiteral("{5F2F1179-A455-11D5-9954-00105A904F94}");

}  // namespace survey::sdr
