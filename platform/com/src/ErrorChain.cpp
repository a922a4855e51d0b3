#include "com/ErrorChain.h"

#include "com/ClassRegistry.h"

namespace com {
namespace {

// Gives the thread back what it held before a failed append; when it held nothing, at least
// the new error reaches the caller.
void Restore(IErrorInfo* earlier, IErrorInfo* error) {
  SetErrorInfo(0, earlier ? earlier : error);
}

}  // namespace

HRESULT AppendErrorInfo(IErrorInfo* error, REFCLSID collectionClass, DWORD context) {
  if (!error) return E_POINTER;
  ComPtr<IErrorInfo> earlier;
  GetErrorInfo(0, earlier.ReleaseAndGetAddressOf());
  ComPtr<IErrorCollection> collection;
  if (earlier) earlier.As(&collection);

  HRESULT hr;
  if (collection) {
    hr = collection->Add(error);
    SetErrorInfo(0, earlier.Get());
    return hr;
  }

  if (FAILED(CoCreateInstance(collectionClass, nullptr, context, IErrorCollection::kIid,
                              collection.ReleaseAndGetVoidAddress()))) {
    Restore(earlier.Get(), error);
    return E_FAIL;
  }
  // A collection missing an entry would hide an error the caller must see: keep the thread's
  // earlier state instead.
  if (earlier && FAILED(hr = collection->Add(earlier.Get()))) {
    Restore(earlier.Get(), error);
    return hr;
  }
  ComPtr<IErrorInfo> chained;
  if (FAILED(hr = collection->Add(error)) || FAILED(hr = collection.As(&chained))) {
    Restore(earlier.Get(), error);
    return hr;
  }
  return SetErrorInfo(0, chained.Get());
}

}  // namespace com
