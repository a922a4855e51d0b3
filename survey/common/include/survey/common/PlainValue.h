// The plain slots of the survey data classes: a VARIANT kept exactly as put, whatever its type,
// and handed out as a copy; the attached result object, kept as given. None sets error
// information.
#pragma once

#include "com/ComPtr.h"
#include "com/Variant.h"

namespace survey {

// A plain put: stores a copy of `value` exactly as given, whatever its type, and answers S_OK.
// A copy that fails leaves a VT_ERROR holding the failure in the slot.
HRESULT PutValue(com::Variant& slot, const com::Variant& value);
// A plain get: copies the slot into `value` (cleared first) and returns the copy's result;
// E_POINTER for a null `value`.
HRESULT GetValue(const com::Variant& slot, com::Variant* value);

// The result object with a new reference: E_POINTER for a null out, E_FAIL and null when none is
// held.
HRESULT GetResults(const com::ComPtr<IUnknown>& slot, IUnknown** results);

}  // namespace survey
