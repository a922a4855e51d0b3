/*
 * Keeps a template's name, description, kind and note storage mode in plain members. Setters store
 * what they get without checking it, so whoever reads a value has to cope with numbers outside the
 * enums.
 */
#include "TDSRawTemplate.h"

#include "com/OutParam.h"

namespace survey::tds {

HRESULT TDSRawTemplate::Name(com::Bstr* name) {
  return com::Out(name, name_);
}

HRESULT TDSRawTemplate::Description(com::Bstr* description) {
  return com::Out(description, description_);
}

HRESULT TDSRawTemplate::Kind(int32_t* kind) {
  return com::Out(kind, kind_);
}

HRESULT TDSRawTemplate::Reserved1(VARIANT_BOOL* value) {
  if (!value) return E_INVALIDARG;
  *value = VARIANT_FALSE;
  return S_OK;
}

// Fails whatever the arguments, unlike Reserved1, which answers VARIANT_FALSE.
HRESULT TDSRawTemplate::Reserved2(const com::Variant&, const com::Variant&) {
  return E_FAIL;
}

HRESULT TDSRawTemplate::SetName(const com::Bstr& name) {
  name_ = name;
  return S_OK;
}

HRESULT TDSRawTemplate::SetDescription(const com::Bstr& description) {
  description_ = description;
  return S_OK;
}

HRESULT TDSRawTemplate::SetKind(int32_t kind) {
  kind_ = kind;
  return S_OK;
}

HRESULT TDSRawTemplate::NoteStorageMode(int32_t* mode) {
  return com::Out(mode, noteStorageMode_);
}

// After 7 is set, NoteStorageMode gives 7 back, and the import treats it as kNoteAsFeatureCode.
HRESULT TDSRawTemplate::SetNoteStorageMode(int32_t mode) {
  noteStorageMode_ = mode;
  return S_OK;
}

}  // namespace survey::tds
