// The two a-priori standard deviations of an instrument setup, accuracy terms that the
// adjustment receives with every observation of the setup. Empty until put.
#pragma once

#include "com/Variant.h"

struct IStdDevInstrumentSetup : IUnknown {
  COM_INTERFACE_ID("{C40382C6-228E-11D5-9211-00508B48AE82}");
  virtual HRESULT SetStdDevInstrument1(const com::Variant& value) = 0;
  virtual HRESULT StdDevInstrument1(com::Variant* value) = 0;
  virtual HRESULT SetStdDevInstrument2(const com::Variant& value) = 0;
  virtual HRESULT StdDevInstrument2(com::Variant* value) = 0;
  // Copies StdDevInstrument1, then StdDevInstrument2; the first failing get or put ends the copy
  // with its result. E_POINTER (not E_INVALIDARG) for a null source.
  virtual HRESULT CopyFrom(IStdDevInstrumentSetup* other) = 0;
};
