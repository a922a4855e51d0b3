// What every survey data class of Calcora does alike: plain values, units made on first request,
// and the attached result object. None of these sets error information; failures are plain
// HRESULTs.
#pragma once

#include <cstdint>

#include "com/Variant.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey {

// A plain put: stores a copy of `value` exactly as given, whatever its type, and answers S_OK.
// A copy that fails leaves a VT_ERROR holding the failure in the slot.
HRESULT PutValue(com::Variant& slot, const com::Variant& value);
// A plain get: copies the slot into `value` (cleared first) and returns the copy's result.
HRESULT GetValue(const com::Variant& slot, com::Variant* value);

// A defined value: neither VT_EMPTY nor VT_NULL and changeable to VT_R8 (text included).
bool ReadNumber(const com::Variant& value, double* number);

// A computed number as a value: NaN, the computations' undefined number, goes back as VT_EMPTY.
com::Variant NumberValue(double number);

// The unit held in `slot`; without one, first the predefined reference of `code` (3 meter,
// 13 radian) of the scalar reference environment, which is then kept. E_FAIL when none can be
// had.
HRESULT GetUnit(com::ComPtr<IScalarReference>& slot, int32_t code, IScalarReference** unit);

// The result object: E_FAIL and null when none is held.
HRESULT GetResults(const com::ComPtr<IUnknown>& slot, IUnknown** results);

}  // namespace survey
