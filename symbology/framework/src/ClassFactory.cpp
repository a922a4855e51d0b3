/*
 * Hands each creation to the stored create function and counts server locks in the same counter as
 * live objects.
 */
#include "symbology/framework/ClassFactory.h"

#include "symbology/framework/ObjectRoot.h"

namespace symbology {

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** ppv) {
  return create_(outer, iid, ppv);
}

HRESULT ClassFactory::LockServer(bool lock) {
  if (lock)
    ++LiveObjectCount();
  else
    --LiveObjectCount();
  return S_OK;
}

}  // namespace symbology
