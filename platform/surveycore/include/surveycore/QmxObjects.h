// Interfaces of the survey core's total-station setups and measurements, answered also by the
// data exchange objects that carry them, so that both copy into each other with CopyFrom.
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Variant.h"

// The date and remarks of a setup or measurement.
struct IQMXObjectInfo : IUnknown {
  COM_INTERFACE_ID("{ADE07911-9C51-11D4-BA61-E2C023000000}");
  virtual HRESULT SetDate(const com::Variant& value) = 0;
  virtual HRESULT Date(com::Variant* value) = 0;
  virtual HRESULT SetRemarks(const com::Bstr& text) = 0;
  // An object without remarks gives a null text.
  virtual HRESULT Remarks(com::Bstr* text) = 0;
};

// A total-station setup: its name ("P7 / 2" names the second setup on P7).
struct IQMXSetup : IUnknown {
  COM_INTERFACE_ID("{72C113F3-CF09-11D3-939B-009027BE2299}");
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  // A setup without a name gives a null text.
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Operations this system does not call; they answer E_NOTIMPL.
  virtual HRESULT Reserved1(const com::Variant& a) = 0;
  virtual HRESULT Reserved2(const com::Variant& a) = 0;
  virtual HRESULT Reserved3(const com::Variant& a) = 0;
  virtual HRESULT Reserved4(const com::Variant& a) = 0;
  virtual HRESULT Reserved5(const com::Variant& a) = 0;
  // Copies the name, then the source's IQMXObjectInfo remarks and date.
  virtual HRESULT CopyFrom(IQMXSetup* other) = 0;
};

// The same operations under the identifier of the survey core's later version.
struct IQMXSetup2 : IQMXSetup {
  COM_INTERFACE_ID("{9720EA71-2FE8-11D4-93FC-009027BE2299}");
  COM_INTERFACE_BASE(IQMXSetup);
};

// Corrections the instrument applied to a measurement.
struct ICorrectionValues : IUnknown {
  COM_INTERFACE_ID("{87B4B331-E83D-11D3-93A6-009027BE2299}");
  virtual HRESULT SetInclinationCross(const com::Variant& value) = 0;
  virtual HRESULT InclinationCross(com::Variant* value) = 0;
  virtual HRESULT SetInclinationLength(const com::Variant& value) = 0;
  virtual HRESULT InclinationLength(com::Variant* value) = 0;
  virtual HRESULT SetReflectorConstant(const com::Variant& value) = 0;
  virtual HRESULT ReflectorConstant(com::Variant* value) = 0;
  virtual HRESULT SetCompensatorOn(int16_t on) = 0;
  virtual HRESULT CompensatorOn(int16_t* on) = 0;
  virtual HRESULT SetAngleCorrectionOn(int16_t on) = 0;
  virtual HRESULT AngleCorrectionOn(int16_t* on) = 0;
  // Copies the five values in the order above.
  virtual HRESULT CopyFrom(ICorrectionValues* other) = 0;
};

// Offsets of the target from the point measured.
struct IQMXMeasOffset : IUnknown {
  COM_INTERFACE_ID("{E3702CB1-E83D-11D3-93A6-009027BE2299}");
  virtual HRESULT SetOffsetUp(const com::Variant& value) = 0;
  virtual HRESULT OffsetUp(com::Variant* value) = 0;
  virtual HRESULT SetOffsetRight(const com::Variant& value) = 0;
  virtual HRESULT OffsetRight(com::Variant* value) = 0;
  virtual HRESULT SetOffsetAlong(const com::Variant& value) = 0;
  virtual HRESULT OffsetAlong(com::Variant* value) = 0;
  // Copies the three values in the order above.
  virtual HRESULT CopyFrom(IQMXMeasOffset* other) = 0;
};
