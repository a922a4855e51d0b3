/*
 * Presents a point record's fields as a survey point. Names, codes and descriptions go through the
 * field calls by index, so those texts live in the record, while the identifier pair lives in the
 * object itself. The spatial reference is asked of the holding set on each call. Copying from
 * another coordinate brings these together: identifiers first, then position and date, then
 * accuracy.
 */
#include "TLPointData.h"

#include <utility>

#include "survey/common/CopyValues.h"
#include "survey/types/DataSets.h"

namespace survey {
namespace {

// The text as a value, copied once: an import names, codes and describes a point by the million.
com::Variant TextValue(const com::Bstr& text) {
  com::Variant value;
  value.vt = VT_BSTR;
  value.bstrVal = text;
  return value;
}

}  // namespace

HRESULT CTLPointData::GetObjectIDs(int32_t* objectID, int32_t* classID) {
  if (!objectID || !classID) return E_POINTER;
  *objectID = objectID_;
  *classID = classID_;
  return S_OK;
}

HRESULT CTLPointData::SpatialReference(ISpatialReference** reference) {
  com::ComPtr<ITLPointDataSet> set;
  if (HRESULT hr = HoldingSetAs(ControllingUnknown(), E_FAIL, &set); FAILED(hr)) return hr;
  return set->SpatialReference(reference);
}

HRESULT CTLPointData::CopyFrom(ISurveyCoordinate* other) {
  if (!other) return E_INVALIDARG;
  // Read apart first, so that a source without identifiers leaves the pair as it was.
  int32_t objectID = 0, classID = 0;
  if (HRESULT hr = other->GetObjectIDs(&objectID, &classID); FAILED(hr)) return hr;
  // A source pair of 7 and 0 makes the set keep this object, since one nonzero number is enough; 0
  // and 0 overwrites the old pair without that request.
  objectID_ = objectID;
  classID_ = classID;
  // The pair is the object's own, not its record's.
  if (objectID || classID) KeepInItsSet(ControllingUnknown());
  using I = ISurveyCoordinate;
  // A failure from here on returns with the new identifier pair already in place.
  if (HRESULT hr =
          CopyValues<I>(other, this, std::pair{&I::Easting, &I::SetEasting},
                        std::pair{&I::Northing, &I::SetNorthing},
                        std::pair{&I::Height, &I::SetHeight}, std::pair{&I::Date, &I::SetDate});
      FAILED(hr))
    return hr;
  return CopyStdDevFrom(other);
}

HRESULT CTLPointData::SetName(const com::Bstr& name) {
  return PutFieldValue(kNameField, TextValue(name));
}

HRESULT CTLPointData::Name(com::Bstr* name) {
  return TextField(kNameField, name);
}

HRESULT CTLPointData::SetCode(const com::Bstr& code) {
  return PutFieldValue(kCodeField, TextValue(code));
}

HRESULT CTLPointData::Code(com::Bstr* code) {
  return TextField(kCodeField, code);
}

HRESULT CTLPointData::SetDescription(const com::Bstr& text) {
  return PutFieldValue(kDescriptionField, TextValue(text));
}

HRESULT CTLPointData::Description(com::Bstr* text) {
  return TextField(kDescriptionField, text);
}

// The text is cleared before the field is read, so a failed read returns its own code and leaves
// the caller a null text, not a stale one.
HRESULT CTLPointData::TextField(int32_t field, com::Bstr* text) {
  if (!text) return E_INVALIDARG;
  *text = com::Bstr();
  com::Variant value;
  if (HRESULT hr = GetFieldValue(field, &value); FAILED(hr)) return hr;
  TextOfValue(std::move(value), text);
  return S_OK;
}

}  // namespace survey
