// Objects the pages and editors make of outside classes, in any context, run before use.
#pragma once

#include "com/ComPtr.h"

namespace symbology {

// A new object of `clsid`, run, held as IUnknown.
HRESULT CreateRunning(REFCLSID clsid, com::ComPtr<IUnknown>* object);

// The same, asked for the interface `I`.
template <class I>
HRESULT CreateRunningAs(REFCLSID clsid, com::ComPtr<I>* object) {
  com::ComPtr<IUnknown> created;
  if (HRESULT hr = CreateRunning(clsid, &created); FAILED(hr)) return hr;
  return com::QueryTo(created.Get(), object);
}

}  // namespace symbology
