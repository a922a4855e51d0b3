/*
 * Builds a survey point set whose spatial reference starts as an unknown coordinate system and can
 * later be replaced through the interface, though not by null.
 */
#include "TLPointDataSet.h"

#include "DataSetSchemas.h"
#include "SetSpatialReference.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSetKind.h"

namespace survey {

CTLPointDataSet::CTLPointDataSet()
    : CDataObjectSetBase(CLSID_PointDataSet, CLSID_TLPointData, kDataSetKindSurveyPoint) {}

HRESULT CTLPointDataSet::FinalConstruct() {
  // Gives the set a reference to hand out before a caller has supplied one.
  spatialReference_ = NewUnknownCoordinateSystem();
  return BuildSchema(kTLPointSchema);
}

HRESULT CTLPointDataSet::SpatialReference(ISpatialReference** reference) {
  return HandOutSpatialReference(spatialReference_, reference);
}

HRESULT CTLPointDataSet::SetSpatialReference(ISpatialReference* reference) {
  if (!reference) return E_INVALIDARG;
  spatialReference_ = reference;
  return S_OK;
}

}  // namespace survey
