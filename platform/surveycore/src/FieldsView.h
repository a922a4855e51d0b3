// FieldsView: a generic set's fields as a geodatabase field collection. It
// reads the set's live list, so it shows fields added after it was handed out.
#pragma once

#include "PrivateDataSet.h"
#include "com/Object.h"
#include "com/OutParam.h"
#include "gdb/FieldInterfaces.h"

namespace surveycore {

class FieldsView : public com::ComObject<IFields> {
 public:
  explicit FieldsView(PrivateDataSet* set) : set_(set) {}

  HRESULT FieldCount(int32_t* count) override { return set_->FieldCount(count); }
  HRESULT Field(int32_t index, IField** field) override { return set_->Field(index, field); }
  HRESULT FindField(const com::Bstr& name, int32_t* index) override {
    return com::Out(index, set_->IndexOfField(name.str()));
  }

 private:
  com::ComPtr<PrivateDataSet> set_;  // counted through the set's controlling unknown
};

}  // namespace surveycore
