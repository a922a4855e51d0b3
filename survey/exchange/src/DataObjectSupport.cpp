#include "DataObjectSupport.h"

#include "surveycore/DataObject.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/DataObjectStorage.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey {

HRESULT HoldingSet(IUnknown* object, com::ComPtr<IDataObjectSet>* set) {
  com::ComPtr<IDataObject> dataObject;
  if (FAILED(com::QueryTo(object, &dataObject))) return E_NOINTERFACE;
  return dataObject->DataObjectSet(set->ReleaseAndGetAddressOf());
}

void KeepInItsSet(IUnknown* self) {
  com::ComPtr<IDataObjectStorage> storage;
  if (SUCCEEDED(com::QueryTo(self, &storage))) storage->KeepObject();
}

void TextOfValue(const com::Variant& value, com::Bstr* text) {
  if (value.vt == VT_BSTR) *text = value.bstrVal;
}

HRESULT GetFieldScalarReference(IDataObject* object, const char* fieldName,
                                IScalarReference** reference) {
  if (!reference) return E_POINTER;
  *reference = nullptr;
  if (!object) return E_FAIL;
  com::ComPtr<IDataObjectSet> set;
  if (HRESULT hr = object->DataObjectSet(set.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  com::ComPtr<IDataSetSchema> schema;
  if (FAILED(set.As(&schema))) return E_FAIL;
  int32_t index = -1;
  if (FAILED(schema->FindField(fieldName, &index)) || index < 0) return E_FAIL;
  return schema->FieldScalarReference(index, reference, nullptr);
}

HRESULT FieldUnit(IDataObject* object, const char* fieldName, IScalarReference** unit) {
  if (!unit) return E_POINTER;
  *unit = nullptr;
  com::ComPtr<IScalarReference> reference;
  if (FAILED(GetFieldScalarReference(object, fieldName, reference.ReleaseAndGetAddressOf())) ||
      !reference)
    return E_FAIL;
  return reference->QueryInterface(IScalarReference::kIid, reinterpret_cast<void**>(unit));
}

}  // namespace survey
