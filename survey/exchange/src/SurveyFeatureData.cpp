#include "SurveyFeatureData.h"

#include "GeometryCopy.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataExchangeClasses.h"

namespace survey {

CSurveyFeatureData::CSurveyFeatureData() : CDataObjectBase(surveycore::kClsidPrivateDataObject) {}

HRESULT CSurveyFeatureData::Geometry(IGeometry** geometry) {
  return HandOutGeometry(geometry_, geometry);
}

HRESULT CSurveyFeatureData::SetGeometry(IGeometry* geometry) {
  if (!geometry) {
    geometry_.Reset();
    return S_OK;
  }
  com::ComPtr<ISvyFeatureDataSet> set;
  if (HRESULT hr = HoldingSetAs(ControllingUnknown(), E_UNEXPECTED, &set); FAILED(hr)) return hr;
  int32_t shapeType = 0, geometryType = 0;
  if (HRESULT hr = set->ShapeType(&shapeType); FAILED(hr)) return hr;
  if (HRESULT hr = geometry->GeometryType(&geometryType); FAILED(hr)) return hr;
  // The first geometry fixes the set's type, when the set takes that type at all.
  if (shapeType == 0 && SUCCEEDED(set->SetShapeType(geometryType))) shapeType = geometryType;
  if (shapeType != geometryType) return E_FAIL;
  return CloneGeometry(geometry, &geometry_);
}

}  // namespace survey
