// VARIANTs read as numbers and compared, as the library's functions take them.
#pragma once

#include "com/Variant.h"

namespace survey {

// A double as it is, any other value changed to one (VT_EMPTY gives 0.0); the change's failure.
inline HRESULT ToNumber(const com::Variant& value, double* number) {
  if (value.vt == VT_R8) {
    *number = value.dblVal;
    return S_OK;
  }
  com::Variant changed;
  if (HRESULT hr = VariantChangeType(&changed, &value, 0, VT_R8); FAILED(hr)) return hr;
  *number = changed.dblVal;
  return S_OK;
}

// Two nulls are equal; otherwise the system's comparison decides, so numbers compare by value
// across types and a null equals no number.
inline bool VariantsEqual(const com::Variant& a, const com::Variant& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
  return VarCmp(&a, &b, LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
}

}  // namespace survey
