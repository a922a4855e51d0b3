// CDataObjectBase: the layer every data object of the server puts around the object beneath it.
//
// An object aggregates its inner object (the survey core's generic object, or the basic object of
// its kind), answers its own interfaces and IDataObjectFieldBase, and passes every other
// identifier to the inner object, so that IDataObject of any data object is the generic one at
// the bottom. The layer reads and writes its own fields from its field base on. Its objects are
// pooled: an import makes one or two for every record.
#pragma once

#include <cstdint>

#include "DataObjectSupport.h"
#include "InnerLayer.h"
#include "com/Object.h"
#include "com/ObjectPool.h"
#include "survey/types/DataObjectFieldBase.h"
#include "surveycore/DataObject.h"

namespace survey {

template <class... OwnInterfaces>
class CDataObjectBase : public com::ComObject<OwnInterfaces..., IDataObjectFieldBase>,
                        public com::PooledObject {
 public:
  HRESULT FinalConstruct() override {
    return AggregateInnerLayer(this->ControllingUnknown(), InnerClass(), IDataObject::kIid,
                               innerUnknown_, reinterpret_cast<void**>(&innerObject_));
  }

  // IDataObjectFieldBase
  HRESULT SetFieldBase(int32_t fieldBase) override {
    if (fieldBase < 0) return E_INVALIDARG;
    fieldBase_ = fieldBase;
    return S_OK;
  }

 protected:
  // The class of the object beneath the layer: the same for every object of the class, so no
  // object keeps it.
  virtual const CLSID& InnerClass() const = 0;

  // The inner object's value of the layer's own field `index`; its result unchanged.
  HRESULT GetFieldValue(int32_t index, com::Variant* value) {
    return innerObject_->GetValue(fieldBase_ + index, value);
  }
  HRESULT PutFieldValue(int32_t index, const com::Variant& value) {
    return innerObject_->PutValue(fieldBase_ + index, value);
  }

  // The same, as most operations answer a field access: E_UNEXPECTED when it fails, else S_OK.
  HRESULT GetOwnField(int32_t index, com::Variant* value) {
    return StorageResult(GetFieldValue(index, value));
  }
  HRESULT PutOwnField(int32_t index, const com::Variant& value) {
    return StorageResult(PutFieldValue(index, value));
  }

  int32_t FieldBase() const { return fieldBase_; }
  // Uncounted, see AggregateInnerLayer.
  IDataObject* InnerObject() const { return innerObject_; }

  // Blind aggregation: whatever the object does not answer, the inner object may.
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    if (innerUnknown_) return innerUnknown_->QueryInterface(iid, ppv);
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

 private:
  // First: it takes the room the object base leaves behind its count.
  int32_t fieldBase_ = 0;
  com::ComPtr<IUnknown> innerUnknown_;
  IDataObject* innerObject_ = nullptr;
};

}  // namespace survey
