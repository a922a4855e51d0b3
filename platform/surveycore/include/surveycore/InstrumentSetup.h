// The instrument standing on a setup point: its height above the point and the date of the
// setup. Values are VARIANTs stored exactly as put; a new setup holds VT_EMPTY.
#pragma once

#include "com/Variant.h"

struct IInstrumentSetup : IUnknown {
  COM_INTERFACE_ID("{006BBA31-E838-11D3-93A6-009027BE2299}");
  virtual HRESULT SetInstrumentHeight(const com::Variant& value) = 0;
  virtual HRESULT InstrumentHeight(com::Variant* value) = 0;
  virtual HRESULT SetDate(const com::Variant& value) = 0;
  virtual HRESULT Date(com::Variant* value) = 0;
  // Copies InstrumentHeight, then Date; the first failing get or put ends the copy with its
  // result. E_INVALIDARG for a null source.
  virtual HRESULT CopyFrom(IInstrumentSetup* other) = 0;
};

// The instrument setup class ("ovraSurveyExt.InstrumentSetup.1").
inline constexpr CLSID CLSID_InstrumentSetup =
    com::GuidLiteral("{544059AF-5FC3-11D5-922E-00508B48AE82}");
