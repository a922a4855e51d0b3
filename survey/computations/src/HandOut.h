// How the point setup, the containers and the rejected objects hand out what they hold: as the
// interface the caller asks for, with the role stored beside it, or as the reference held.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace survey {

// Asks `held` for I into `out` and returns that call's result; on success the role is written
// when `role` is not null.
template <class I>
HRESULT HandOut(IUnknown* held, int32_t heldRole, I** out, int32_t* role) {
  if (HRESULT hr = held->QueryInterface(I::kIid, reinterpret_cast<void**>(out)); FAILED(hr))
    return hr;
  if (role) *role = heldRole;
  return S_OK;
}

// The reference held, with one added reference: E_POINTER for a null out, E_FAIL and null when
// nothing is held.
template <class I>
HRESULT HandOutReference(const com::ComPtr<I>& held, I** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!held) return E_FAIL;
  return held.CopyTo(out);
}

}  // namespace survey
