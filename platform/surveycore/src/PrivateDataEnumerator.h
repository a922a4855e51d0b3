// PrivateDataEnumerator: hands out objects of a generic data set one by one, by their ids, as the
// set's lookups answer (Next gives S_OK with an object, then S_FALSE). Each object is asked of the
// set at Next: a caller that lets go of one before asking for the next has the set present the
// next record with the same object, rather than an object made for each record at once. A record
// removed in the meantime, or whose object cannot be made, is passed over.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "com/Object.h"
#include "com/OutParam.h"
#include "surveycore/DataObject.h"
#include "surveycore/DataObjectSet.h"

namespace surveycore {

class PrivateDataEnumerator : public com::ComObject<IEnumDataObject> {
 public:
  // `set` answers ItemByID for the ids; `holder` (the set's outermost layer) keeps it alive.
  PrivateDataEnumerator(IDataObjectSet* set, IUnknown* holder, std::vector<int32_t> ids)
      : set_(set), holder_(holder), ids_(std::move(ids)) {}

  static HRESULT Make(IDataObjectSet* set, IUnknown* holder, std::vector<int32_t> ids,
                      IEnumDataObject** out) {
    if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
    return com::CreateInstance<PrivateDataEnumerator>(
        nullptr, IEnumDataObject::kIid, reinterpret_cast<void**>(out), set, holder, std::move(ids));
  }

  HRESULT Next(IDataObject** object) override {
    if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
    while (next_ < ids_.size())
      if (set_->ItemByID(ids_[next_++], object) == S_OK) return S_OK;
    return S_FALSE;
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

 private:
  IDataObjectSet* set_;  // not counted: `holder_` holds it
  com::ComPtr<IUnknown> holder_;
  std::vector<int32_t> ids_;
  size_t next_ = 0;
};

}  // namespace surveycore
