/*
 * Describes a table's columns through COM-style objects: a geometry definition, a field, and an
 * ordered list of fields. Setters check one property at a time, so type, length and nullability
 * only come together when Field::CheckValue passes them to ValueSuitsField and then asks the
 * domain. A setter that returns E_INVALIDARG has changed nothing.
 */
#include "tables/Field.h"

#include "com/ComError.h"
#include "com/OutParam.h"
#include "gdb/ResultCodes.h"
#include "win/Text.h"

namespace gdb {

namespace {

// VARIANT_TRUE is -1, so a plain cast of true, which gives 1, would not equal it.
VARIANT_BOOL Bool(bool b) {
  return b ? VARIANT_TRUE : VARIANT_FALSE;
}
}  // namespace

// Asks whether the value can be converted, not whether it already has the field's type: the text
// "12" suits a number field. The value itself is left as it was.
bool ValueSuitsField(const com::Variant& value, int32_t type, int32_t length, bool nullable) {
  // An object ID field accepts a missing value even when it is not nullable.
  if (value.IsEmpty() || value.IsNull()) return nullable || type == kFieldOID;
  switch (type) {
    case kFieldSmallInteger:
    case kFieldInteger:
    case kFieldSingle:
    case kFieldDouble:
    case kFieldOID:
    case kFieldDate: {
      com::Variant number;
      return SUCCEEDED(VariantChangeType(&number, &value, 0, VT_R8));
    }
    case kFieldString: {
      com::Variant text;
      if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) return false;
      // The length limit applies to the converted text, in code points: the number 1234 becomes
      // "1234", which fits length 4 but not 3. A length of 0 sets no limit.
      return length <= 0 || win::CodePointCount(text.bstrVal.str()) <= static_cast<size_t>(length);
    }
    case kFieldGeometry:
      // Objects and blobs are matched by their exact variant tag, with no conversion tried.
      return value.vt == VT_UNKNOWN;
    case kFieldBlob:
      return value.vt == (VT_ARRAY | VT_UI1);
    default:
      return false;
  }
}

// --- GeometryDef -------------------------------------------------------------

HRESULT GeometryDef::GeometryType(int32_t* type) {
  return com::Out(type, type_);
}
HRESULT GeometryDef::HasZ(VARIANT_BOOL* v) {
  return com::Out(v, Bool(hasZ_));
}
HRESULT GeometryDef::HasM(VARIANT_BOOL* v) {
  return com::Out(v, Bool(hasM_));
}
HRESULT GeometryDef::SpatialReference(ISpatialReference** reference) {
  return com::Out(reference, reference_);
}
HRESULT GeometryDef::GridCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(grids_.size()));
}
HRESULT GeometryDef::GridSize(int32_t index, double* size) {
  if (index < 0 || static_cast<size_t>(index) >= grids_.size()) return E_INVALIDARG;
  return com::Out(size, grids_[static_cast<size_t>(index)]);
}
HRESULT GeometryDef::SetGeometryType(int32_t type) {
  if (type < 1 || type > 4) return E_INVALIDARG;
  type_ = type;
  return S_OK;
}
HRESULT GeometryDef::SetHasZ(VARIANT_BOOL hasZ) {
  hasZ_ = hasZ != VARIANT_FALSE;
  return S_OK;
}
HRESULT GeometryDef::SetHasM(VARIANT_BOOL hasM) {
  hasM_ = hasM != VARIANT_FALSE;
  return S_OK;
}
HRESULT GeometryDef::SetSpatialReference(ISpatialReference* reference) {
  reference_ = reference;
  return S_OK;
}
HRESULT GeometryDef::SetGridCount(int32_t count) {
  if (count < 0) return E_INVALIDARG;
  // Sizes already set are kept: going from 1 to 3 leaves the first and adds two of 0.0, while
  // shrinking drops the last ones.
  grids_.resize(static_cast<size_t>(count), 0.0);
  return S_OK;
}
HRESULT GeometryDef::SetGridSize(int32_t index, double size) {
  // The index must lie below the current count, so SetGridCount has to come first. A size of 0 is
  // accepted.
  if (index < 0 || static_cast<size_t>(index) >= grids_.size() || size < 0) return E_INVALIDARG;
  grids_[static_cast<size_t>(index)] = size;
  return S_OK;
}

// --- Field -------------------------------------------------------------------

HRESULT Field::Name(com::Bstr* name) {
  return com::Out(name, com::Bstr(name_));
}
HRESULT Field::AliasName(com::Bstr* alias) {
  // The fallback is chosen on each read, so a field without an alias follows a later SetName, and
  // setting an empty alias brings the name back.
  return com::Out(alias, com::Bstr(alias_.empty() ? name_ : alias_));
}
HRESULT Field::Type(int32_t* type) {
  return com::Out(type, type_);
}
HRESULT Field::Length(int32_t* length) {
  return com::Out(length, length_);
}
HRESULT Field::IsNullable(VARIANT_BOOL* v) {
  return com::Out(v, Bool(nullable_));
}
HRESULT Field::Editable(VARIANT_BOOL* v) {
  return com::Out(v, Bool(type_ != kFieldOID));
}
HRESULT Field::DefaultValue(com::Variant* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  // The caller gets a copy of its own, so changing or clearing it leaves the default alone.
  return VariantCopy(value, &default_);
}
HRESULT Field::Domain(IDomain** domain) {
  return com::Out(domain, domain_);
}
HRESULT Field::GeometryDef(IGeometryDef** definition) {
  return com::Out(definition, geometryDef_);
}

// The domain is asked only about a value that is present and already suits the field; for a
// missing one ValueSuitsField alone decides. An unsuitable value is still S_OK with a false
// result, whereas a failing MemberOf is returned as an error.
HRESULT Field::CheckValue(const com::Variant& value, VARIANT_BOOL* valid) {
  if (HRESULT hr = com::CheckOut(valid); FAILED(hr)) return hr;
  bool ok = ValueSuitsField(value, type_, length_, nullable_);
  if (ok && domain_ && !value.IsEmpty() && !value.IsNull()) {
    VARIANT_BOOL member = VARIANT_FALSE;
    if (HRESULT hr = domain_->MemberOf(value, &member); FAILED(hr)) return hr;
    ok = member != VARIANT_FALSE;
  }
  *valid = Bool(ok);
  return S_OK;
}

HRESULT Field::SetName(const com::Bstr& name) {
  if (name.IsEmpty()) return E_INVALIDARG;
  name_ = name.str();
  return S_OK;
}
HRESULT Field::SetAliasName(const com::Bstr& alias) {
  alias_ = alias.str();
  return S_OK;
}
HRESULT Field::SetType(int32_t type) {
  // Testing only the two ends relies on the type constants running from kFieldSmallInteger to
  // kFieldBlob without gaps.
  if (type < kFieldSmallInteger || type > kFieldBlob) return E_INVALIDARG;
  type_ = type;
  return S_OK;
}
HRESULT Field::SetLength(int32_t length) {
  if (length < 0) return E_INVALIDARG;
  length_ = length;
  return S_OK;
}
HRESULT Field::SetIsNullable(VARIANT_BOOL nullable) {
  nullable_ = nullable != VARIANT_FALSE;
  return S_OK;
}
HRESULT Field::SetDefaultValue(const com::Variant& value) {
  return VariantCopy(&default_, &value);
}
HRESULT Field::SetDomain(IDomain* domain) {
  domain_ = domain;
  return S_OK;
}
HRESULT Field::SetGeometryDef(IGeometryDef* definition) {
  geometryDef_ = definition;
  return S_OK;
}

// --- Fields ------------------------------------------------------------------

HRESULT Fields::FieldCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(fields_.size()));
}

HRESULT Fields::Field(int32_t index, IField** field) {
  if (HRESULT hr = com::CheckOut(field); FAILED(hr)) return hr;
  if (index < 0 || static_cast<size_t>(index) >= fields_.size()) return E_INVALIDARG;
  return fields_[static_cast<size_t>(index)].CopyTo(field);
}

// A name that is not found is no error: the result is S_OK with -1. Case is ignored, and the first
// match wins when names repeat.
HRESULT Fields::FindField(const com::Bstr& name, int32_t* index) {
  if (HRESULT hr = com::CheckOut(index); FAILED(hr)) return hr;
  *index = -1;
  for (size_t i = 0; i < fields_.size(); ++i) {
    com::Bstr fieldName;
    // Entries can be null after SetFieldCount has grown the list, so each is tested before its
    // name is read.
    if (fields_[i] && SUCCEEDED(fields_[i]->Name(&fieldName)) &&
        win::EqualsNoCase(fieldName.str(), name.str())) {
      *index = static_cast<int32_t>(i);
      break;
    }
  }
  return S_OK;
}

HRESULT Fields::SetFieldCount(int32_t count) {
  if (count < 0) return E_INVALIDARG;
  // Growing adds null entries for SetField to fill; shrinking drops fields from the end.
  fields_.resize(static_cast<size_t>(count));
  return S_OK;
}

HRESULT Fields::SetField(int32_t index, IField* field) {
  if (index < 0 || static_cast<size_t>(index) >= fields_.size() || !field) return E_INVALIDARG;
  fields_[static_cast<size_t>(index)] = field;
  return S_OK;
}

HRESULT Fields::AddField(IField* field) {
  if (!field) return E_INVALIDARG;
  // Appends after null entries too: following SetFieldCount(2) on an empty list, the new field
  // gets index 2.
  fields_.emplace_back(field);
  return S_OK;
}

HRESULT Fields::DeleteField(IField* field) {
  // Removes only the first entry that is the same object; a different field with an equal name
  // does not match. Later fields move down by one, so indexes obtained earlier from FindField may
  // no longer hold.
  for (auto it = fields_.begin(); it != fields_.end(); ++it)
    if (com::IsSameObject(it->Get(), field)) {
      // Erasing invalidates the iterator, so the loop must be left at once.
      fields_.erase(it);
      return S_OK;
    }
  return E_INVALIDARG;
}

}  // namespace gdb
