// What every survey data class of Calcora does alike: plain values and the attached result
// object (survey/common/PlainValue.h), and units made on first request. None of these sets error
// information; failures are plain HRESULTs.
#pragma once

#include <cstdint>

#include "com/Variant.h"
#include "survey/common/PlainValue.h"
#include "surveycore/ScalarReferenceInterfaces.h"

struct ISurveyCoordinate;

namespace survey {

// A defined value: neither VT_EMPTY nor VT_NULL and changeable to VT_R8 (text included).
bool ReadNumber(const com::Variant& value, double* number);

// ReadNumber of the value a coordinate's getter gives.
bool ReadCoordinateNumber(ISurveyCoordinate* coordinate,
                          HRESULT (ISurveyCoordinate::*get)(com::Variant*), double* number);

// A computed number as a value: NaN, the computations' undefined number, goes back as VT_EMPTY.
com::Variant NumberValue(double number);

// The unit held in `slot`; without one, first the predefined reference of `code` (3 meter,
// 13 radian) of the scalar reference environment, which is then kept. E_FAIL when none can be
// had.
HRESULT GetUnit(com::ComPtr<IScalarReference>& slot, int32_t code, IScalarReference** unit);

}  // namespace survey
