/*
 * Holds an optional GUID with a subtype number and passes it on as text in a Variant or in binary
 * form, where an unset one reads as empty text or GUID_NULL.
 */
#include "com/ClassIdentifier.h"
#include "com/OutParam.h"

#include "com/ClassRegistry.h"
#include "com/ComError.h"

namespace com {

HRESULT ClassIdentifier::Value(Variant* value) {
  return com::Out(value, Variant(value_ ? GuidToString(*value_) : std::string()));
}

HRESULT ClassIdentifier::SetValue(const Variant& value) {
  return ComCall([&] {
    if (value.vt == VT_EMPTY || (value.vt == VT_BSTR && value.bstrVal.IsEmpty())) {
      value_.reset();
      return;
    }
    if (value.vt != VT_BSTR) throw ComError(DISP_E_TYPEMISMATCH, "Type mismatch");
    CLSID parsed;
    // CLSIDFromString takes a braced GUID or, without the brace, a ProgID that it looks up.
    // Parsing into a local keeps the previous value_ when the text is refused.
    if (FAILED(CLSIDFromString(value.bstrVal.str(), &parsed)))
      throw ComError(CO_E_CLASSSTRING, "Invalid class string: \"" + value.bstrVal.str() + "\"");
    value_ = parsed;
  });
}

// Reads the other side through its interface alone; two unset identifiers are equal when their
// subtypes match.
HRESULT ClassIdentifier::Compare(IClassIdentifier* other, VARIANT_BOOL* equal) {
  if (!other) return E_POINTER;
  if (HRESULT hr = com::CheckOut(equal); FAILED(hr)) return hr;
  Variant text;
  if (HRESULT hr = other->Value(&text); FAILED(hr)) return hr;
  std::optional<GUID> theirs;
  if (text.vt == VT_BSTR && !text.bstrVal.IsEmpty()) theirs = ParseGuid(text.bstrVal.str());
  LONG theirSubType = 0;
  // The subtype is not part of the text, so it is asked for through IUID; an object without that
  // interface counts as subtype 0.
  if (ComPtr<IUID> uid = ComPtr<IClassIdentifier>(other).As<IUID>()) {
    CLSID ignored;
    uid->Guid(&ignored, &theirSubType);
  }
  *equal = value_ == theirs && subType_ == theirSubType ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT ClassIdentifier::SetGuid(REFCLSID clsid, LONG subType) {
  value_ = clsid;
  subType_ = subType;
  return S_OK;
}

HRESULT ClassIdentifier::Guid(CLSID* clsid, LONG* subType) {
  if (HRESULT hr = com::CheckOut(clsid); FAILED(hr)) return hr;
  *clsid = value_.value_or(GUID_NULL);
  if (subType) *subType = subType_;
  return S_OK;
}

namespace {
// Part of the platform: creatable by class identifier from the start.
const bool kClassIdentifierRegistered = [] {
  RegisterClass(ClassInfoOf<ClassIdentifier>());
  return true;
}();
}  // namespace

}  // namespace com
