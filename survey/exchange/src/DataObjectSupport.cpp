/*
 * Small helpers that reach an object's set or its record by asking the object for the interface
 * needed, so callers may pass any layer of it.
 */
#include "DataObjectSupport.h"

#include <utility>

#include "surveycore/DataObject.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/DataObjectStorage.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey {

HRESULT HoldingSet(IUnknown* object, com::ComPtr<IDataObjectSet>* set) {
  com::ComPtr<IDataObject> dataObject;
  if (FAILED(com::QueryTo(object, &dataObject))) return E_NOINTERFACE;
  return dataObject->DataObjectSet(set->ReleaseAndGetAddressOf());
}

void KeepInItsSet(IUnknown* self) {
  com::ComPtr<IDataObjectStorage> storage;
  // An object without storage is passed over silently, as the caller gets no result to check.
  if (SUCCEEDED(com::QueryTo(self, &storage))) storage->KeepObject();
}

void TextOfValue(com::Variant&& value, com::Bstr* text) {
  if (value.vt == VT_BSTR) *text = std::move(value.bstrVal);
}

HRESULT FieldUnit(IDataObjectStorage* storage, const char* fieldName, IScalarReference** unit) {
  if (!unit) return E_POINTER;
  *unit = nullptr;
  com::ComPtr<IScalarReference> reference;
  if (!storage ||
      FAILED(storage->FieldScalarReference(fieldName, reference.ReleaseAndGetAddressOf())) ||
      !reference)
    return E_FAIL;
  // The query takes a reference for the caller; the local one is released on return.
  return reference->QueryInterface(IScalarReference::kIid, reinterpret_cast<void**>(unit));
}

}  // namespace survey
