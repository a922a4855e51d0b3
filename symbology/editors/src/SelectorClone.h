// A copy of an object through ObjectClone, as the selector takes every symbol it works on.
#pragma once

#include "com/ComPtr.h"
#include "geometry/GeometryInterfaces.h"

namespace symbology {

// Null when the object offers no ObjectClone or its clone fails.
inline com::ComPtr<IUnknown> SelectorCloneOf(IUnknown* object) {
  com::ComPtr<IClone> original;
  com::ComPtr<IClone> copy;
  if (!object || FAILED(com::QueryTo(object, &original)) || !original ||
      FAILED(original->Clone(copy.ReleaseAndGetAddressOf())) || !copy)
    return nullptr;
  return copy.As<IUnknown>();
}

}  // namespace symbology
