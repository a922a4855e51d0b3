/*
 * Keeps the date and the two end coordinates of a correction and answers zero for both angle
 * corrections, whatever those inputs are. Name and description are looked up in the string table
 * on each call, from the ids held in the object.
 */
#include "InternalCorrection.h"

#include "CorrectionSupport.h"
#include "com/OutParam.h"

namespace survey {

HRESULT CInternalCorrection::Name(com::Bstr* name) {
  return LoadCorrectionText(nameText_, name);
}

HRESULT CInternalCorrection::Description(com::Bstr* description) {
  return LoadCorrectionText(descriptionText_, description);
}

HRESULT CInternalCorrection::Type(int32_t* type) {
  return com::Out(type, type_);
}

HRESULT CInternalCorrection::SetDate(const com::Variant& date) {
  // An empty variant is stored as 0.0, so it cannot later be told from a date of 0.0. Other types
  // are refused and the earlier date stays.
  if (date.vt == VT_DATE)
    date_ = date.date;
  else if (date.vt == VT_EMPTY)
    date_ = 0.0;
  else
    return E_INVALIDARG;
  return S_OK;
}

HRESULT CInternalCorrection::Date(com::Variant* date) {
  return com::Out(date, com::Variant::Date(date_));
}

HRESULT CInternalCorrection::SetFromCoordinate(ISurveyCoordinate* coordinate) {
  // Null is refused before the assignment, so the coordinate set earlier is kept.
  if (!coordinate) return E_INVALIDARG;
  from_ = coordinate;
  return S_OK;
}

HRESULT CInternalCorrection::FromCoordinate(ISurveyCoordinate** coordinate) {
  return from_.CopyTo(coordinate);
}

HRESULT CInternalCorrection::SetToCoordinate(ISurveyCoordinate* coordinate) {
  if (!coordinate) return E_INVALIDARG;
  to_ = coordinate;
  return S_OK;
}

HRESULT CInternalCorrection::ToCoordinate(ISurveyCoordinate** coordinate) {
  return to_.CopyTo(coordinate);
}

HRESULT CInternalCorrection::HzAngleCorrection(double* correction) {
  return com::Out(correction, 0.0);
}

HRESULT CInternalCorrection::VAngleCorrection(double* correction) {
  return com::Out(correction, 0.0);
}

}  // namespace survey
