#include "CoordDataSet.h"

#include "DataSetSchemas.h"
#include "SetSpatialReference.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSetKind.h"
#include "surveycore/DataExchangeClasses.h"

namespace survey {

CCoordDataSet::CCoordDataSet()
    : CDataObjectSetBase(surveycore::kClsidPrivateDataSet, CLSID_CoordData,
                         kDataSetKindCoordinate) {}

HRESULT CCoordDataSet::FinalConstruct() {
  spatialReference_ = NewUnknownCoordinateSystem();
  return BuildSchema(kCoordinateSchema);
}

HRESULT CCoordDataSet::SpatialReference(ISpatialReference** reference) {
  return HandOutSpatialReference(spatialReference_, reference);
}

HRESULT CCoordDataSet::SetSpatialReference(ISpatialReference* reference) {
  if (!reference) return E_INVALIDARG;
  spatialReference_ = reference;
  // Asked of the outermost layer, so that a coordinate set inside a TL set finds the schema too.
  return ApplyCoordinateUnits(ControllingUnknown(), reference);
}

}  // namespace survey
