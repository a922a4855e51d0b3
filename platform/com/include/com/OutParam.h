// Out parameters of interface operations: null gives E_POINTER.
#pragma once

#include <utility>

#include "com/HResult.h"

namespace com {

// Stores `value` in `*out`; E_POINTER when `out` is null.
template <class T, class V>
HRESULT Out(T* out, V&& value) {
  if (!out) return E_POINTER;
  *out = std::forward<V>(value);
  return S_OK;
}

}  // namespace com
