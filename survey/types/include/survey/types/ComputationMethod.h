// A survey computation method of Calcora: a display name, the observation corrections and the
// point setups it works on, a validity test and a compute command. Each method adds an interface
// of its own that begins with these seven operations. Failures of Compute come with the thread's
// error information.
#pragma once

#include "com/Bstr.h"
#include "com/Guid.h"
#include "com/Unknown.h"

struct ICorrectionContainer;
struct IPointSetupContainer;

struct IComputationMethod : IUnknown {
  COM_INTERFACE_ID("{661FFAF5-E911-11D3-93A6-009027BE2299}");
  // The method's display name from the server's string table.
  virtual HRESULT Name(com::Bstr* name) = 0;
  // E_INVALIDARG for null; the object is held as given.
  virtual HRESULT SetCorrectionContainer(IUnknown* container) = 0;
  // S_OK with null when none is held or it is no correction container.
  virtual HRESULT CorrectionContainer(ICorrectionContainer** container) = 0;
  // E_INVALIDARG for null; the object is held as given.
  virtual HRESULT SetPointSetupContainer(IUnknown* container) = 0;
  // E_FAIL and null when none is held.
  virtual HRESULT PointSetupContainer(IPointSetupContainer** container) = 0;
  virtual HRESULT IsValid(VARIANT_BOOL* valid) = 0;
  // S_OK or the computation's failure.
  virtual HRESULT Compute() = 0;
};

// Whether a method reads device defaults from its survey helper.
struct IComputationDeviceInfo : IUnknown {
  COM_INTERFACE_ID("{5CDFED84-59B5-471E-9AC8-19C187BE2CEF}");
  virtual HRESULT SetUseDeviceInfo(VARIANT_BOOL use) = 0;
};
