/*
 * Builds data sets and data objects out of three nested COM objects, where each layer creates the
 * one below it by class identifier and passes its own controlling unknown down. A caller therefore
 * sees one object with one identity and one reference count, whichever layer answers. Set layers
 * answer the kind and the element class themselves and forward the remaining set operations, while
 * object layers add only their own interface. The classes must be registered before a layered set
 * or object is created, since each layer finds the next through its class identifier.
 */
#include "LayeredDataSet.h"

#include <gtest/gtest.h>

#include "com/Object.h"
#include "gdb/Classes.h"
#include "surveycore/DataExchangeClasses.h"

namespace surveycore_test {
namespace {

using com::ComPtr;

// Own is the interface that marks the layer, and InnerClsid picks what lies beneath it. The set
// implements IDataObjectSet itself, so a caller who asks the whole object for that interface
// reaches the outermost layer first, and a forwarded call such as Count passes from outer to
// middle to generic.
template <class Own, const GUID& Clsid, const GUID& InnerClsid, const GUID& ElementClsid,
          int32_t KindValue, int LayerNumber>
class SetLayer : public com::ComObject<IDataObjectSet, Own> {
 public:
  static constexpr GUID kClsid = Clsid;

  // ControllingUnknown goes down unchanged, so in a three-layer set the generic set is given the
  // outer set's unknown, not the middle one's. Aggregation requires asking for IUnknown here; what
  // comes back is the inner object's own unknown, which does not delegate to the outer one.
  HRESULT FinalConstruct() override {
    HRESULT hr = CoCreateInstance(InnerClsid, this->ControllingUnknown(), CLSCTX_INPROC_SERVER,
                                  IUnknown::kIid, innerUnknown_.ReleaseAndGetVoidAddress());
    if (FAILED(hr)) return hr;
    hr = innerUnknown_->QueryInterface(IDataObjectSet::kIid, reinterpret_cast<void**>(&inner_));
    // An aggregated object counts its interfaces on the controlling unknown, so the query above
    // added a reference from the whole object to itself. Kept, it would hold the count above zero
    // for good. Once it is given back, inner_ stays valid because innerUnknown_ keeps the layer
    // below alive.
    if (SUCCEEDED(hr)) this->ControllingUnknown()->Release();
    return hr;
  }
  int Layer() override { return LayerNumber; }

  HRESULT Kind(int32_t* kind) override {
    if (!kind) return E_INVALIDARG;
    *kind = KindValue;
    return S_OK;
  }
  // The local pointer drops its reference on return; the query gives the caller one of their own.
  HRESULT ElementClass(IClassIdentifier** elementClass) override {
    ComPtr<com::ClassIdentifier> identifier;
    if (HRESULT hr = com::MakeObject(&identifier); FAILED(hr)) return hr;
    identifier->SetGuid(ElementClsid, 0);
    return identifier->QueryInterface(IClassIdentifier::kIid,
                                      reinterpret_cast<void**>(elementClass));
  }
  // Everything else is the layer below's.
  HRESULT FieldCount(int32_t* count) override { return inner_->FieldCount(count); }
  HRESULT Name(com::Bstr* name) override { return inner_->Name(name); }
  HRESULT SetName(const com::Bstr& name) override { return inner_->SetName(name); }
  HRESULT Count(int32_t* count) override { return inner_->Count(count); }
  HRESULT Item(int32_t index, IDataObject** object) override { return inner_->Item(index, object); }
  HRESULT ItemByID(int32_t id, IDataObject** object) override {
    return inner_->ItemByID(id, object);
  }
  HRESULT AddField(IField* field, int32_t* index) override {
    return inner_->AddField(field, index);
  }
  HRESULT CreateDataObject(IDataObject** object) override {
    return inner_->CreateDataObject(object);
  }
  HRESULT RemoveDataObject(IDataObject* object) override {
    return inner_->RemoveDataObject(object);
  }
  HRESULT RemoveAll() override { return inner_->RemoveAll(); }
  HRESULT ObjectsOfParent(IDataObject* parent, IEnumDataObject** objects) override {
    return inner_->ObjectsOfParent(parent, objects);
  }
  HRESULT ObjectsOfParentInRole(IDataObject* parent, int32_t role,
                                IEnumDataObject** objects) override {
    return inner_->ObjectsOfParentInRole(parent, role, objects);
  }
  HRESULT ObjectsWithValue(int32_t field, const com::Variant& value,
                           IEnumDataObject** objects) override {
    return inner_->ObjectsWithValue(field, value, objects);
  }
  HRESULT ParentsOfObjectInRole(IDataObject* child, int32_t role,
                                IEnumDataObject** objects) override {
    return inner_->ParentsOfObjectInRole(child, role, objects);
  }

 protected:
  // Asks the inner object's own unknown. Going through inner_ instead would delegate to the
  // controlling unknown and come back here without end. A request for IMiddleSet on an outer set
  // is answered one layer down.
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    return innerUnknown_->QueryInterface(iid, ppv);
  }

 private:
  ComPtr<IUnknown> innerUnknown_;
  IDataObjectSet* inner_ = nullptr;  // not counted, see FinalConstruct
};

// Unlike SetLayer it does not implement the data interface, so a query for IDataObject falls
// through QueryFallback to the generic object, and no uncounted inner pointer is needed.
template <class Own, const GUID& Clsid, const GUID& InnerClsid, int LayerNumber>
class ObjectLayer : public com::ComObject<Own> {
 public:
  static constexpr GUID kClsid = Clsid;

  HRESULT FinalConstruct() override {
    return CoCreateInstance(InnerClsid, this->ControllingUnknown(), CLSCTX_INPROC_SERVER,
                            IUnknown::kIid, innerUnknown_.ReleaseAndGetVoidAddress());
  }
  int Layer() override { return LayerNumber; }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    return innerUnknown_->QueryInterface(iid, ppv);
  }

 private:
  ComPtr<IUnknown> innerUnknown_;
};

using MiddleSet = SetLayer<IMiddleSet, kMiddleSetClsid, surveycore::kClsidPrivateDataSet,
                           kMiddleObjectClsid, kMiddleKind, 2>;
using OuterSet =
    SetLayer<IOuterSet, kOuterSetClsid, kMiddleSetClsid, kOuterObjectClsid, kOuterKind, 3>;
using MiddleObject =
    ObjectLayer<IMiddleObject, kMiddleObjectClsid, surveycore::kClsidPrivateDataObject, 2>;
using OuterObject = ObjectLayer<IOuterObject, kOuterObjectClsid, kMiddleObjectClsid, 3>;

}  // namespace

// Creating an outer set also creates a middle one by class identifier, so registering the outer
// classes alone would make FinalConstruct fail.
void RegisterLayerClasses() {
  com::RegisterClass(com::ClassInfoOf<MiddleSet>());
  com::RegisterClass(com::ClassInfoOf<OuterSet>());
  com::RegisterClass(com::ClassInfoOf<MiddleObject>());
  com::RegisterClass(com::ClassInfoOf<OuterObject>());
}

// Returns null only if the field cannot be created or does not offer IField; a setter that fails
// is reported to the running test, but the field is still returned.
com::ComPtr<IField> MakeField(const char* name, int32_t type, int32_t length) {
  com::ComPtr<IFieldEdit> field;
  EXPECT_EQ(com::CreateObject(gdb::kClsidField, &field), S_OK);
  if (!field) return nullptr;
  EXPECT_EQ(field->SetName(name), S_OK);
  EXPECT_EQ(field->SetType(type), S_OK);
  EXPECT_EQ(field->SetLength(length), S_OK);
  EXPECT_EQ(field->SetIsNullable(VARIANT_TRUE), S_OK);
  return field.As<IField>();
}

}  // namespace surveycore_test
