/*
 * Passes its arguments on to CoCreateInstance, in that function's order, and returns its result.
 */
#include "quenta/ObjectCreation.h"

#include "com/ClassRegistry.h"

namespace quenta {

HRESULT QwCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                         void** object) {
  return CoCreateInstance(clsid, outer, context, iid, object);
}

}  // namespace quenta
