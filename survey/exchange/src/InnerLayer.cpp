/*
 * Creates an inner COM object inside an outer one and hands back one of its interfaces uncounted.
 */
#include "InnerLayer.h"

#include "com/ClassRegistry.h"

namespace survey {

HRESULT AggregateInnerLayer(IUnknown* controlling, REFCLSID innerClass, REFIID iid,
                            com::ComPtr<IUnknown>& innerUnknown, void** cached) {
  *cached = nullptr;
  HRESULT hr = CoCreateInstance(innerClass, controlling,
                                CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                IUnknown::kIid, innerUnknown.ReleaseAndGetVoidAddress());
  if (FAILED(hr)) return hr;
  // A failed query took no reference on the outer object, so this return must skip the Release
  // below.
  if (hr = innerUnknown->QueryInterface(iid, cached); FAILED(hr)) return hr;
  controlling->Release();
  return S_OK;
}

}  // namespace survey
