#include "CPointSetupContainer.h"

#include <new>
#include <utility>

#include "survey/types/PointSetup.h"

namespace survey {

HRESULT CPointSetupContainer::Item(int32_t index, IPointSetup** pointSetup) {
  if (!pointSetup) return E_POINTER;
  *pointSetup = nullptr;
  if (!IsPosition(index)) return E_INVALIDARG;
  return setups_[index]->QueryInterface(IPointSetup::kIid, reinterpret_cast<void**>(pointSetup));
}

HRESULT CPointSetupContainer::Count(int32_t* count) {
  if (!count) return E_POINTER;
  *count = static_cast<int32_t>(setups_.size());
  return S_OK;
}

HRESULT CPointSetupContainer::Insert(int32_t index, IUnknown* pointSetup) {
  if (!pointSetup) return E_INVALIDARG;
  try {
    setups_.insert(IsPosition(index) ? setups_.begin() + index : setups_.end(),
                   com::ComPtr<IUnknown>(pointSetup));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;  // the insert left the setups as they were
  }
  return S_OK;
}

HRESULT CPointSetupContainer::Remove(int32_t index) {
  if (!IsPosition(index)) return E_INVALIDARG;
  // Released only once the container is whole again, in case the release reaches back into it.
  com::ComPtr<IUnknown> removed = std::move(setups_[index]);
  setups_.erase(setups_.begin() + index);
  return S_OK;
}

HRESULT CPointSetupContainer::Clear() {
  std::vector<com::ComPtr<IUnknown>> removed;
  removed.swap(setups_);
  return S_OK;
}

}  // namespace survey
