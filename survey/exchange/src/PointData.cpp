/*
 * Each call wraps the record's storage in a short-lived GeometryCopy, so this object holds no
 * geometry itself; putting null resets the stored one.
 */
#include "PointData.h"

namespace survey {

HRESULT CPointData::Geometry(IGeometry** geometry) {
  return GeometryCopy(Storage().Get()).Get(geometry);
}

HRESULT CPointData::SetGeometry(IGeometry* geometry) {
  if (!geometry) {
    return GeometryCopy(Storage().Get()).Reset();
  }
  return GeometryCopy(Storage().Get()).Put(geometry);
}

HRESULT CPointData::GeometryHeld() {
  return GeometryCopy(Storage().Get()).Held() ? S_OK : S_FALSE;
}

}  // namespace survey
