#include "PointData.h"

#include "GeometryCopy.h"

namespace survey {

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
