/*
 * Builds an azimuthal equidistant coordinate system in metres on top of a given geographic one,
 * for measuring around a chosen place. LocalSurveyProjection creates it with a centre still to be
 * set, and SetLocalProjectionCentre then moves that centre in the same object.
 */
#include "geometry/LocalSurveyProjection.h"

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

HRESULT LocalSurveyProjection(IGeographicCoordinateSystem* geographic,
                              IProjectedCoordinateSystem** projected) {
  if (!projected) return E_POINTER;
  com::ComPtr<ISpatialReferenceFactory> environment;
  com::ComPtr<IProjection> projection;
  com::ComPtr<IUnit> unit;
  com::ComPtr<ILinearUnit> meter;
  com::ComPtr<IProjectedCoordinateSystemEdit> edit;
  // hr carries the first failure to the end: a later step runs only if those before it succeeded,
  // and the smart pointers release what was made.
  HRESULT hr = com::CreateObject(kClsidSpatialReferenceEnvironment, &environment);
  if (SUCCEEDED(hr))
    hr = environment->CreateProjection(kProjectionAzimuthalEquidistant,
                                       projection.ReleaseAndGetAddressOf());
  if (SUCCEEDED(hr)) hr = environment->CreateUnit(kUnitMeter, unit.ReleaseAndGetAddressOf());
  // CreateUnit hands out a general unit, while Define is given the linear one.
  if (SUCCEEDED(hr)) hr = unit.As(&meter);
  if (SUCCEEDED(hr)) hr = com::CreateObject(kClsidProjectedCoordinateSystem, &edit);
  if (SUCCEEDED(hr))
    hr = edit->Define(com::Variant("Adapted World_AzimuthalEquidistant"),
                      com::Variant("Local survey projection"), com::Variant("AzimEquidist"),
                      com::Variant("Central meridian and central parallel must be modified"),
                      com::Variant("Used locally when projection is a GCS"), geographic,
                      meter.Get(), projection.Get(), com::Variant::Missing());
  if (FAILED(hr)) return hr;
  // The output is first written here, so after an earlier failure it still holds what the caller
  // put there.
  return edit->QueryInterface(IProjectedCoordinateSystem::kIid,
                              reinterpret_cast<void**>(projected));
}

HRESULT SetLocalProjectionCentre(IProjectedCoordinateSystem* projected, double centralMeridian,
                                 double centralParallel) {
  if (!projected) return E_INVALIDARG;
  // Results are not looked at: a system that refuses a centre keeps its own.
  projected->SetCentralMeridian(VARIANT_FALSE, centralMeridian);
  projected->SetCentralParallel(centralParallel);
  return S_OK;
}

}  // namespace geometry
