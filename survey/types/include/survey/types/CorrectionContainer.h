// A set of observation corrections, at most one per type code, visited in ascending type order.
// The container class also answers IObservationCorrection: it passes the inputs on to every
// correction it holds and sums their outputs, so a computation treats the set as one correction.
#pragma once

#include <cstdint>

#include "com/Guid.h"
#include "com/Unknown.h"

struct ICorrection;

struct ICorrectionContainer : IUnknown {
  COM_INTERFACE_ID("{5F6F5FC5-F435-11D3-93AE-009027BE2299}");
  // Stores `correction` (null empties the slot) under any type code, replacing what was there.
  // E_FAIL when the correction's Type cannot be read, E_INVALIDARG when it differs from `type`;
  // the container is then unchanged.
  virtual HRESULT Add(int32_t type, ICorrection* correction) = 0;
  // S_FALSE and null for an empty slot; E_INVALIDARG for a type other than 10, 20 or 30.
  virtual HRESULT Item(int32_t type, ICorrection** correction) = 0;
  // The next correction of the walk, S_FALSE and null at the end. A new container's walk stands
  // at the end until Reset.
  virtual HRESULT Next(ICorrection** correction) = 0;
  virtual HRESULT Reset() = 0;
};

// Calcora's correction container class ("ovraSurveyExt.CorrectionContnr.1").
inline constexpr CLSID CLSID_CorrectionContainer =
    com::GuidLiteral("{5F6F5FC6-F435-11D3-93AE-009027BE2299}");
