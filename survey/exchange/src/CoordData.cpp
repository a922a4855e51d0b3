/*
 * Answers for a coordinate from two sides: the spatial reference comes from the set that holds it,
 * the units from its own storage fields. CopyFrom uses only interface operations, so the source
 * may be any implementation.
 */
#include "CoordData.h"

#include "survey/common/CopyValues.h"
#include "survey/types/DataSets.h"

namespace survey {

HRESULT CCoordData::GetObjectIDs(int32_t* objectID, int32_t* classID) {
  if (!objectID || !classID) return E_INVALIDARG;
  *objectID = -1;
  *classID = -1;
  return E_NOTIMPL;
}

HRESULT CCoordData::SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_INVALIDARG;
  *reference = nullptr;
  // A TL coordinate set answers through the coordinate set inside it.
  com::ComPtr<ICoordDataSet> set;
  if (HRESULT hr = HoldingSetAs(ControllingUnknown(), E_UNEXPECTED, &set); FAILED(hr)) return hr;
  return set->SpatialReference(reference);
}

HRESULT CCoordData::CopyFrom(ISurveyCoordinate* other) {
  if (!other) return E_INVALIDARG;
  using I = ISurveyCoordinate;
  // A failure here becomes E_UNEXPECTED, while one from the date or accuracy is passed on
  // unchanged. Nothing is rolled back: if the date fails, the three values stay copied.
  if (FAILED(CopyValues<I>(other, this, std::pair{&I::Northing, &I::SetNorthing},
                           std::pair{&I::Easting, &I::SetEasting},
                           std::pair{&I::Height, &I::SetHeight})))
    return E_UNEXPECTED;
  if (HRESULT hr = CopyValue<I>(other, this, std::pair{&I::Date, &I::SetDate}); FAILED(hr))
    return hr;
  return CopyStdDevFrom(other);
}

HRESULT CCoordData::PositionUnit(IScalarReference** unit) {
  // Easting's unit answers for northing as well.
  return FieldUnit(Storage().Get(), "Easting", unit);
}

HRESULT CCoordData::HeightUnit(IScalarReference** unit) {
  return FieldUnit(Storage().Get(), "Height", unit);
}

}  // namespace survey
