// ListEnumerator: hands out a snapshot of objects one by one, as the data
// exchange enumerations do (Next gives S_OK with an object, then S_FALSE).
#pragma once

#include <utility>
#include <vector>

#include "com/Object.h"
#include "com/OutParam.h"

namespace surveycore {

template <class Enum, class Item>
class ListEnumerator : public com::ComObject<Enum> {
 public:
  explicit ListEnumerator(std::vector<com::ComPtr<Item>> items) : items_(std::move(items)) {}

  static HRESULT Make(std::vector<com::ComPtr<Item>> items, Enum** out) {
    if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
    return com::CreateInstance<ListEnumerator>(nullptr, Enum::kIid, reinterpret_cast<void**>(out),
                                               std::move(items));
  }

  HRESULT Next(Item** item) override {
    if (HRESULT hr = com::CheckOut(item); FAILED(hr)) return hr;
    if (next_ >= items_.size()) return S_FALSE;
    return items_[next_++].CopyTo(item);
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

 private:
  std::vector<com::ComPtr<Item>> items_;
  size_t next_ = 0;
};

}  // namespace surveycore
