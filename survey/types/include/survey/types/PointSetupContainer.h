// The point setups a computation method works on, in order. Positions count from 0.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

struct IPointSetup;

struct IPointSetupContainer : IUnknown {
  COM_INTERFACE_ID("{753FFE91-E910-11D3-93A6-009027BE2299}");
  // E_INVALIDARG outside 0 to Count - 1; E_NOINTERFACE for a held object that is no point setup.
  virtual HRESULT Item(int32_t index, IPointSetup** pointSetup) = 0;
  virtual HRESULT Count(int32_t* count) = 0;
  // Inserts before the setup at `index`; an index outside 0 to Count - 1 appends. Any non-null
  // object is accepted; E_INVALIDARG for null.
  virtual HRESULT Insert(int32_t index, IUnknown* pointSetup) = 0;
  // E_INVALIDARG outside 0 to Count - 1.
  virtual HRESULT Remove(int32_t index) = 0;
  virtual HRESULT Clear() = 0;
};

// Calcora's point setup container class ("ovraSurveyExt.PntSetupContainer.1").
inline constexpr CLSID CLSID_PointSetupContainer =
    com::GuidLiteral("{9914DD04-0FFA-11D5-AC89-000000000000}");
