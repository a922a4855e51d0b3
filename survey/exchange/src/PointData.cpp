#include "PointData.h"

#include "GeometryCopy.h"
#include "surveycore/DataExchangeClasses.h"

namespace survey {

CPointData::CPointData() : CDataObjectBase(surveycore::kClsidPrivateDataObject) {}

HRESULT CPointData::Geometry(IGeometry** geometry) {
  return HandOutGeometry(geometry_, geometry);
}

HRESULT CPointData::SetGeometry(IGeometry* geometry) {
  if (!geometry) {
    geometry_.Reset();
    return S_OK;
  }
  return CloneGeometry(geometry, &geometry_);
}

}  // namespace survey
