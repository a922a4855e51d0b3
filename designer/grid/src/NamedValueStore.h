// The value store of diagram and element types as the PlexisUtil accessors reach it: one shared
// key item, quiet failures. Private to the module.
#pragma once

#include <functional>

#include "com/ErrorInfo.h"
#include "com/Variant.h"
#include "schematic/TypeInterfaces.h"

namespace designer::PlexisUtil {

template <class I>
com::ComPtr<I> As(IUnknown* object) {
  com::ComPtr<I> viewed;
  if (object) object->QueryInterface(I::kIid, viewed.ReleaseAndGetVoidAddress());
  return viewed;
}

// Runs an accessor's body; a failure leaves no error information behind and gives `fallback`.
template <class Result>
Result Quietly(Result fallback, const std::function<Result()>& body) {
  Result result = fallback;
  try {
    result = body();
  } catch (const std::exception&) {
    result = fallback;
  }
  SetErrorInfo(0, nullptr);
  return result;
}

// Reads the value under `name` through the shared key; throws when the object keeps no named
// values or the read fails.
com::Variant ReadValue(IUnknown* objectType, const char* name);

// Stores `value` under `name`; dropped when the object keeps no named values or the write fails.
void StoreValue(IUnknown* objectType, const char* name, const com::Variant& value);

// `object` as a variant of `type` (VT_DISPATCH for automation references, VT_UNKNOWN else).
com::Variant ObjectReference(IUnknown* object, VARTYPE type);

}  // namespace designer::PlexisUtil
