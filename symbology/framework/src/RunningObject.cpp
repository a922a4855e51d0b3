/*
 * Creates an object of an outside class and runs it before the caller uses it.
 */
#include "symbology/framework/RunningObject.h"

#include "com/ClassRegistry.h"
#include "quenta/ObjectCreation.h"

namespace symbology {
namespace {

constexpr DWORD kAllClassContexts = 23;

}  // namespace

HRESULT CreateRunning(REFCLSID clsid, com::ComPtr<IUnknown>* object) {
  HRESULT hr = quenta::QwCreateInstance(clsid, nullptr, kAllClassContexts, IUnknown::kIid,
                                        object->ReleaseAndGetVoidAddress());
  // Creation alone decides the answer; the result of OleRun is not passed on.
  if (SUCCEEDED(hr)) OleRun(object->Get());
  return hr;
}

}  // namespace symbology
