// What the correction classes and the correction container share: reading a coordinate value
// the way the corrections take it, and the texts of ICorrection.
#pragma once

#include "com/Bstr.h"
#include "com/Variant.h"
#include "win/Types.h"

struct ISurveyCoordinate;

namespace survey {

// A coordinate value as a double; only VT_R8 and VT_R4 count (E_FAIL for any other type). A
// failing get is answered.
HRESULT ReadReal(ISurveyCoordinate* coordinate, HRESULT (ISurveyCoordinate::*get)(com::Variant*),
                 double* value);

// String `id` of the server's table as a new BSTR; E_POINTER for a null out.
HRESULT LoadCorrectionText(win::UINT id, com::Bstr* text);

}  // namespace survey
