/*
 * Converts between GUIDs and identifier objects by way of the GUID's string form; reading back
 * gives a zero GUID on failure.
 */
#include "survey/common/UidConversion.h"

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"

namespace survey {

HRESULT GuidToUID(IClassIdentifier* uid, REFGUID guid) {
  if (!uid) return E_POINTER;
  return uid->SetValue(com::Variant(com::GuidToString(guid)));
}

GUID UIDToGuid(IClassIdentifier* uid) {
  GUID guid{};
  if (!uid) return guid;
  com::Variant value;
  if (FAILED(uid->Value(&value)) || value.vt != VT_BSTR) return guid;
  // Returns a fresh zero GUID, so nothing a failed parse wrote gets out.
  if (FAILED(CLSIDFromString(value.bstrVal.str(), &guid))) return GUID{};
  return guid;
}

}  // namespace survey
