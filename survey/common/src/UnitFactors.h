// The conversion factors of a coordinate system's unit, read through its unit object.
#pragma once

#include "com/ComPtr.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace survey {

// Meters per unit of a projected system's linear unit; the failure of either read.
inline HRESULT MetersPerUnitOf(IProjectedCoordinateSystem* system, double* metersPerUnit) {
  com::ComPtr<ILinearUnit> unit;
  if (HRESULT hr = system->CoordinateUnit(unit.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  if (!unit) return E_FAIL;
  return unit->MetersPerUnit(metersPerUnit);
}

// Radians per unit of a geographic system's angular unit; the failure of either read.
inline HRESULT RadiansPerUnitOf(IGeographicCoordinateSystem* system, double* radiansPerUnit) {
  com::ComPtr<IAngularUnit> unit;
  if (HRESULT hr = system->CoordinateUnit(unit.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  if (!unit) return E_FAIL;
  return unit->RadiansPerUnit(radiansPerUnit);
}

}  // namespace survey
