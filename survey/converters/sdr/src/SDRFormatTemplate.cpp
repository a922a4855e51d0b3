/*
 * Keeps one template's name, description, direction and format type as plain stored values: no
 * setter checks its argument or can report a failure. Kind hands back what SetDirection stored,
 * and the two reserved calls give fixed answers, false and E_FAIL.
 */
#include "SDRFormatTemplate.h"

#include "com/OutParam.h"

namespace survey::sdr {

HRESULT SDRFormatTemplate::Name(com::Bstr* name) {
  // The null test comes before the copy, so a caller without an out gets E_INVALIDARG; FormatType
  // keeps the same rule.
  if (!name) return E_INVALIDARG;
  *name = name_;
  return S_OK;
}

HRESULT SDRFormatTemplate::Description(com::Bstr* description) {
  return com::Out(description, description_);
}

HRESULT SDRFormatTemplate::Kind(int32_t* direction) {
  return com::Out(direction, direction_);
}

HRESULT SDRFormatTemplate::Reserved1(VARIANT_BOOL* value) {
  return com::Out(value, VARIANT_FALSE);
}

HRESULT SDRFormatTemplate::Reserved2(const com::Variant&, const com::Variant&) {
  return E_FAIL;
}

HRESULT SDRFormatTemplate::SetName(const com::Bstr& name) {
  name_ = name;
  return S_OK;
}

HRESULT SDRFormatTemplate::SetDescription(const com::Bstr& description) {
  description_ = description;
  return S_OK;
}

HRESULT SDRFormatTemplate::SetDirection(int32_t direction) {
  direction_ = direction;
  return S_OK;
}

HRESULT SDRFormatTemplate::FormatType(int32_t* type) {
  if (!type) return E_INVALIDARG;
  *type = formatType_;
  return S_OK;
}

HRESULT SDRFormatTemplate::SetFormatType(int32_t type) {
  formatType_ = type;
  return S_OK;
}

}  // namespace survey::sdr
