// Handing out one object of a list by its index.
#pragma once

#include <cstdint>
#include <vector>

#include "com/ComPtr.h"
#include "com/OutParam.h"

namespace display {

// The item at `index` into `*item` (with a reference); E_POINTER without an output, E_INVALIDARG
// for an index outside the list (the output then null).
template <class I>
HRESULT ItemAt(const std::vector<com::ComPtr<I>>& items, int32_t index, I** item) {
  if (HRESULT hr = com::CheckOut(item); FAILED(hr)) return hr;
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return E_INVALIDARG;
  return items[index].CopyTo(item);
}

}  // namespace display
