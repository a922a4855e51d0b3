// A plug-in that interprets the operation codes of an import before it is merged. The
// converters find the handler classes in their component category and hand one to the merger.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

struct IDataExchangeContainer;
struct ITrackCancel;

struct IOperationCodeHandler : IUnknown {
  COM_INTERFACE_ID("{5465B924-9E9D-11D4-91F6-00508B48AE82}");
  // code 0: the codes of survey objects; 2: those of survey features.
  virtual HRESULT Interpret(IDataExchangeContainer* container, int32_t code,
                            ITrackCancel* tracker) = 0;
};
