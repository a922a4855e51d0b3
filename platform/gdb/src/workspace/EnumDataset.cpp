/*
 * Walks a list of dataset names, opening each dataset only when Next reaches it.
 */
#include "workspace/EnumDataset.h"
#include "com/OutParam.h"

namespace gdb {

EnumDataset::EnumDataset(std::vector<com::ComPtr<IDatasetNameInfo>> names)
    : names_(std::move(names)) {}

HRESULT EnumDataset::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT EnumDataset::Next(IDataset** dataset) {
  if (HRESULT hr = com::CheckOut(dataset); FAILED(hr)) return hr;
  while (next_ < names_.size()) {
    // The position advances before the open, so a failing name is not tried again until Reset.
    if (SUCCEEDED(names_[next_++]->Open(dataset)) && *dataset) return S_OK;
  }
  return S_FALSE;
}

}  // namespace gdb
