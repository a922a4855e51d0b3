// How the point setup and the containers hand out what they hold: as the interface the caller
// asks for, with the role stored beside it.
#pragma once

#include <cstdint>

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

}  // namespace survey
