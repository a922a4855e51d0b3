/*
 * Reads a coordinate value through whichever getter the caller passes as a member pointer, and
 * loads texts from the server's string table.
 */
#include "CorrectionSupport.h"

#include "com/OutParam.h"
#include "survey/common/ServerModule.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

HRESULT ReadReal(ISurveyCoordinate* coordinate, HRESULT (ISurveyCoordinate::*get)(com::Variant*),
                 double* value) {
  com::Variant read;
  if (HRESULT hr = (coordinate->*get)(&read); FAILED(hr)) return hr;
  // No conversion is tried: an integer or string variant fails, leaving value untouched.
  if (read.vt == VT_R8)
    *value = read.dblVal;
  else if (read.vt == VT_R4)
    *value = read.fltVal;
  else
    return E_FAIL;
  return S_OK;
}

HRESULT LoadCorrectionText(win::UINT id, com::Bstr* text) {
  return com::Out(text, com::Bstr(win::LoadString(ResourceModule(), id)));
}

}  // namespace survey
