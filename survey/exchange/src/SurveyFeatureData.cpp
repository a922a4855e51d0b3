#include "SurveyFeatureData.h"

#include "survey/types/DataSets.h"

namespace survey {

HRESULT CSurveyFeatureData::Geometry(IGeometry** geometry) {
  return GeometryCopy(Storage().Get()).Get(geometry);
}

HRESULT CSurveyFeatureData::SetGeometry(IGeometry* geometry) {
  if (!geometry) {
    return GeometryCopy(Storage().Get()).Reset();
  }
  // The set is asked of the record beneath: the object's own IDataObject is that one's.
  com::ComPtr<IDataObjectSet> holder;
  com::ComPtr<ISvyFeatureDataSet> set;
  if (!InnerObject() || FAILED(InnerObject()->DataObjectSet(holder.ReleaseAndGetAddressOf())) ||
      FAILED(holder.As(&set)))
    return E_UNEXPECTED;
  int32_t shapeType = 0, geometryType = 0;
  if (HRESULT hr = set->ShapeType(&shapeType); FAILED(hr)) return hr;
  if (HRESULT hr = geometry->GeometryType(&geometryType); FAILED(hr)) return hr;
  // The first geometry fixes the set's type, when the set takes that type at all.
  if (shapeType == 0 && SUCCEEDED(set->SetShapeType(geometryType))) shapeType = geometryType;
  if (shapeType != geometryType) return E_FAIL;
  return GeometryCopy(Storage().Get()).Put(geometry);
}

}  // namespace survey
