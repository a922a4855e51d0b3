// CDataObjectSetBase: the layer every data set of the server puts around the set beneath it.
//
// A set aggregates its inner set (the survey core's generic set, or the basic set of its kind)
// and answers its own interface, ISupportErrorInfo, IDataObjectSet and the base of its objects'
// own fields (IElementFieldBase); every other identifier is
// passed to the inner set unseen. Of IDataObjectSet it answers Kind, ElementClass and
// CreateDataObject itself and forwards every other operation unchanged. Layers are built from the
// inside out in final construction, so a layer's field base is the number of fields of
// everything beneath it. None of the operations sets error information.
#pragma once

#include <cstdint>
#include <span>

#include "ElementFieldBase.h"
#include "FieldDefinition.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "surveycore/DataObjectSet.h"

namespace survey {

// The parts of CDataObjectSetBase that do not depend on the set's own interface.
class DataSetLayer {
 public:
  DataSetLayer(REFCLSID innerClass, REFCLSID elementClass, int32_t kind)
      : innerClass_(innerClass), elementClass_(elementClass), kind_(kind) {}

  // The base final construction: aggregates the inner set and reads the field base from the
  // number of its fields. E_FAIL when the inner set has no schema or no field collection.
  HRESULT Construct(IUnknown* controlling);
  // Constructs the layer, then adds the rows of `table` through `self` (the set's own
  // AddField), each with the scalar reference and unit category of its scalar kind. Missing
  // objects and interfaces give E_UNEXPECTED; a failing call of the generic set its result.
  HRESULT BuildSchema(IUnknown* controlling, IDataObjectSet* self,
                      std::span<const FieldDefinition> table);

  HRESULT Kind(int32_t* kind) const;
  HRESULT ElementClass(IClassIdentifier** elementClass) const;
  // The inner set's new object, given this layer's field base through its outermost layer.
  HRESULT CreateDataObject(IDataObject** object) const;
  int32_t FieldBase() const { return fieldBase_; }

  IUnknown* InnerUnknown() const { return innerUnknown_.Get(); }
  // Uncounted, see AggregateInnerLayer; null before construction.
  IDataObjectSet* InnerSet() const { return innerSet_; }

 private:
  com::ComPtr<IUnknown> innerUnknown_;
  IDataObjectSet* innerSet_ = nullptr;
  int32_t fieldBase_ = 0;
  CLSID innerClass_;
  CLSID elementClass_;
  int32_t kind_;
};

template <class OwnInterface>
class CDataObjectSetBase
    : public com::ComObject<OwnInterface, ISupportErrorInfo, IDataObjectSet, IElementFieldBase> {
 public:
  CDataObjectSetBase(REFCLSID innerClass, REFCLSID elementClass, int32_t kind)
      : layer_(innerClass, elementClass, kind) {}

  HRESULT FinalConstruct() override { return layer_.Construct(this->ControllingUnknown()); }

  // ISupportErrorInfo: the set's own interface only.
  HRESULT InterfaceSupportsErrorInfo(REFIID iid) override {
    return iid == OwnInterface::kIid ? S_OK : S_FALSE;
  }

  // IDataObjectSet
  HRESULT FieldCount(int32_t* count) override { return Inner()->FieldCount(count); }
  HRESULT Name(com::Bstr* name) override { return Inner()->Name(name); }
  HRESULT SetName(const com::Bstr& name) override { return Inner()->SetName(name); }
  HRESULT Kind(int32_t* kind) override { return layer_.Kind(kind); }
  HRESULT Count(int32_t* count) override { return Inner()->Count(count); }
  HRESULT Item(int32_t index, IDataObject** object) override {
    return Inner()->Item(index, object);
  }
  HRESULT ItemByID(int32_t id, IDataObject** object) override {
    return Inner()->ItemByID(id, object);
  }
  HRESULT ElementClass(IClassIdentifier** elementClass) override {
    return layer_.ElementClass(elementClass);
  }
  HRESULT AddField(IField* field, int32_t* index) override {
    return Inner()->AddField(field, index);
  }
  HRESULT CreateDataObject(IDataObject** object) override {
    // A set beneath another leaves the new object's field base to the outermost, which writes it
    // last.
    return this->IsAggregated() ? Inner()->CreateDataObject(object)
                                : layer_.CreateDataObject(object);
  }
  HRESULT RemoveDataObject(IDataObject* object) override {
    return Inner()->RemoveDataObject(object);
  }
  HRESULT RemoveAll() override { return Inner()->RemoveAll(); }
  HRESULT ObjectsOfParent(IDataObject* parent, IEnumDataObject** objects) override {
    return Inner()->ObjectsOfParent(parent, objects);
  }
  HRESULT ObjectsOfParentInRole(IDataObject* parent, int32_t role,
                                IEnumDataObject** objects) override {
    return Inner()->ObjectsOfParentInRole(parent, role, objects);
  }
  HRESULT ObjectsWithValue(int32_t field, const com::Variant& value,
                           IEnumDataObject** objects) override {
    return Inner()->ObjectsWithValue(field, value, objects);
  }
  HRESULT ParentsOfObjectInRole(IDataObject* child, int32_t role,
                                IEnumDataObject** objects) override {
    return Inner()->ParentsOfObjectInRole(child, role, objects);
  }

  // IElementFieldBase
  HRESULT ElementFieldBase(int32_t* fieldBase) override {
    if (!fieldBase) return E_POINTER;
    *fieldBase = layer_.FieldBase();
    return S_OK;
  }

 protected:
  // The final construction of a set with fields of its own.
  HRESULT BuildSchema(std::span<const FieldDefinition> table) {
    return layer_.BuildSchema(this->ControllingUnknown(), this, table);
  }

  // Blind aggregation: whatever the set does not answer, the inner set may.
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    if (IUnknown* inner = layer_.InnerUnknown()) return inner->QueryInterface(iid, ppv);
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

 private:
  IDataObjectSet* Inner() const { return layer_.InnerSet(); }

  DataSetLayer layer_;
};

}  // namespace survey
