// Where a data object layer's own fields begin among the fields of its set.
//
// A data object of the data exchange is built in layers like its set (a TL object around a basic
// object around the generic one); each layer addresses its own fields from its field base, the
// number of fields of the set layers beneath the one that made the object.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

struct IDataObjectFieldBase : IUnknown {
  COM_INTERFACE_ID("{A61E1FE2-A010-11D4-91F6-00508B48AE82}");
  // E_INVALIDARG for a negative base, which leaves the base as it was.
  virtual HRESULT SetFieldBase(int32_t fieldBase) = 0;
};
