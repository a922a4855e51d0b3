#include "PointData.h"

namespace survey {

HRESULT CPointData::Geometry(IGeometry** geometry) {
  return geometry_.Get(geometry);
}

HRESULT CPointData::SetGeometry(IGeometry* geometry) {
  if (!geometry) {
    geometry_.Reset();
    return S_OK;
  }
  return geometry_.Put(geometry);
}

}  // namespace survey
