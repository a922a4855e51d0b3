#include "LinearMapping.h"

#include <utility>

#include "com/OutParam.h"

namespace surveycore {

HRESULT LinearMapping::Resolve(IScalarReference* reference, LinearMapping* mapping) {
  if (!reference) return E_POINTER;
  if (HRESULT hr = com::CheckOut(mapping); FAILED(hr)) return hr;
  LinearMapping result;
  com::ComPtr<IScalarReference> current(reference);
  for (int depth = 0; depth < kMaxBaseChain; ++depth) {
    com::ComPtr<IScalarReference> base;
    if (HRESULT hr = current->Base(base.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    if (!base) {
      if (HRESULT hr = current->UnitCategory(&result.category); FAILED(hr)) return hr;
      result.root = std::move(current);
      *mapping = std::move(result);
      return S_OK;
    }
    double factor = 1.0;
    double offset = 0.0;
    if (HRESULT hr = current->Factor(&factor); FAILED(hr)) return hr;
    if (HRESULT hr = current->Offset(&offset); FAILED(hr)) return hr;
    // A value that is x in `current` is x * factor + offset in `base`.
    result.offset = result.offset * factor + offset;
    result.scale *= factor;
    current = std::move(base);
  }
  return E_FAIL;
}

bool LinearMapping::SharesRootWith(const LinearMapping& other) const {
  if (category != GUID_NULL && category == other.category) return true;
  return root && other.root && com::IsSameObject(root.Get(), other.root.Get());
}

}  // namespace surveycore
