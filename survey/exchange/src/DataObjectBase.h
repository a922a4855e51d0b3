// CDataObjectBase: the layer every data object of the server puts around the object beneath it.
//
// An object aggregates its inner object (the survey core's generic object, or the basic object of
// its kind), answers its own interfaces and IDataObjectFieldBase, and passes every other
// identifier to the inner object, so that IDataObject of any data object is the generic one at
// the bottom. The layer reads and writes its own fields from its field base on. Its objects are
// pooled: an import makes one or two for every record.
//
// The set keeps the object's record and makes the object again whenever asked for it while none is
// alive, so what a layer holds beyond its fields goes into the record (LayerValue) or has the set
// keep the object (KeepInSet). An object made again was given no field base: the outermost layer
// asks its set for it at the first field it reaches; a layer beneath starts at 0.
#pragma once

#include <cstdint>

#include "DataObjectSupport.h"
#include "ElementFieldBase.h"
#include "InnerLayer.h"
#include "com/Object.h"
#include "com/ObjectPool.h"
#include "survey/types/DataObjectFieldBase.h"
#include "surveycore/DataObject.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/DataObjectStorage.h"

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
    return innerObject_->GetValue(FieldBase() + index, value);
  }
  HRESULT PutFieldValue(int32_t index, const com::Variant& value) {
    return innerObject_->PutValue(FieldBase() + index, value);
  }

  // The object's record, where the layer keeps what it holds beyond its fields; null when it
  // cannot be reached.
  com::ComPtr<IDataObjectStorage> Storage() const {
    com::ComPtr<IDataObjectStorage> storage;
    if (innerUnknown_) com::QueryTo(innerUnknown_.Get(), &storage);
    return storage;
  }
  // A value of the layer's own kept in the record under `slot` (LayerSlots.h); E_UNEXPECTED when
  // the record cannot be reached.
  HRESULT GetLayerValue(int32_t slot, com::Variant* value) {
    com::ComPtr<IDataObjectStorage> storage = Storage();
    return storage ? storage->GetLayerValue(slot, value) : E_UNEXPECTED;
  }
  HRESULT PutLayerValue(int32_t slot, const com::Variant& value) {
    com::ComPtr<IDataObjectStorage> storage = Storage();
    return storage ? storage->PutLayerValue(slot, value) : E_UNEXPECTED;
  }

  // The same, as most operations answer a field access: E_UNEXPECTED when it fails, else S_OK.
  HRESULT GetOwnField(int32_t index, com::Variant* value) {
    return StorageResult(GetFieldValue(index, value));
  }
  HRESULT PutOwnField(int32_t index, const com::Variant& value) {
    return StorageResult(PutFieldValue(index, value));
  }

  int32_t FieldBase() {
    if (fieldBase_ < 0) fieldBase_ = AskedFieldBase();
    return fieldBase_ < 0 ? 0 : fieldBase_;
  }
  // Uncounted, see AggregateInnerLayer.
  IDataObject* InnerObject() const { return innerObject_; }

  // Blind aggregation: whatever the object does not answer, the inner object may.
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    if (innerUnknown_) return innerUnknown_->QueryInterface(iid, ppv);
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

 private:
  // The outermost layer's base as its set gives it; -1 while there is none to ask.
  int32_t AskedFieldBase() {
    if (this->IsAggregated()) return 0;
    com::ComPtr<IDataObjectSet> set;
    com::ComPtr<IElementFieldBase> base;
    int32_t asked = -1;
    if (innerObject_ && SUCCEEDED(innerObject_->DataObjectSet(set.ReleaseAndGetAddressOf())) &&
        SUCCEEDED(set.As(&base)))
      base->ElementFieldBase(&asked);
    return asked;
  }

  // First: it takes the room the object base leaves behind its count. -1 until given or asked.
  int32_t fieldBase_ = -1;
  com::ComPtr<IUnknown> innerUnknown_;
  IDataObject* innerObject_ = nullptr;
};

}  // namespace survey
