// IElementFieldBase: where the own fields of a set layer's objects begin. A set makes an object
// again whenever one of its records is asked for and none is alive, past the set layers that give
// a new object its base (IDataObjectFieldBase), so the outermost object layer asks its set then.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

struct IElementFieldBase : IUnknown {
  COM_INTERFACE_ID("{085EEF52-E074-4B2D-88E8-8F91A31B6917}");
  virtual HRESULT ElementFieldBase(int32_t* fieldBase) = 0;
};
