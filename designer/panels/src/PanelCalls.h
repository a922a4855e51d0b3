// How the panels call the schematic model: an object that must be there, and an object seen
// through another of its interfaces. Private to designer/panels.
#pragma once

#include "com/ComError.h"
#include "com/ComPtr.h"
#include "com/VbError.h"

namespace designer::panels {

// The object, or the error of using nothing (91).
template <class Object>
Object& Present(Object* object) {
  if (!object) throw com::VbError(com::kVbObjectNotSet);
  return *object;
}

// The object through its interface `I`; fails as the model answers when it lacks it.
template <class I>
com::ComPtr<I> ViewedAs(IUnknown& object) {
  com::ComPtr<I> viewed;
  com::ThrowIfFailed(object.QueryInterface(I::kIid, viewed.ReleaseAndGetVoidAddress()));
  return viewed;
}

}  // namespace designer::panels
