/*
 * Units are reached by asking each object for the interface needed, with a fallback or an error
 * where it is lacking. The first function walks from coordinate to linear unit; the second edits
 * the unit object first and then hands it back to its system.
 */
#include "SpatialReferenceUnits.h"

#include "com/ComPtr.h"
#include "com/Variant.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

double MetersPerUnit(ISurveyCoordinate* coordinate) {
  com::ComPtr<ISpatialReference> reference;
  if (FAILED(coordinate->SpatialReference(reference.ReleaseAndGetAddressOf())) || !reference)
    return 1.0;
  com::ComPtr<IProjectedCoordinateSystem> projected = reference.As<IProjectedCoordinateSystem>();
  com::ComPtr<ILinearUnit> unit;
  double meters = 0.0;
  // The negated comparison also catches NaN, which `meters <= 0.0` would let through, so the
  // factor returned is above zero.
  if (!projected || FAILED(projected->CoordinateUnit(unit.ReleaseAndGetAddressOf())) || !unit ||
      FAILED(unit->MetersPerUnit(&meters)) || !(meters > 0.0))
    return 1.0;
  return meters;
}

HRESULT RedefineGeographicUnit(IGeographicCoordinateSystem* geographic, double radiansPerUnit) {
  const com::Variant missing = com::Variant::Missing();
  com::ComPtr<IAngularUnit> unit;
  geographic->CoordinateUnit(unit.ReleaseAndGetAddressOf());
  if (!unit) return E_FAIL;
  auto edit = unit.As<IAngularUnitEdit>();
  if (!edit) return E_FAIL;
  edit->Define(missing, missing, missing, missing, radiansPerUnit);
  auto system =
      com::ComPtr<IGeographicCoordinateSystem>(geographic).As<IGeographicCoordinateSystemEdit>();
  if (!system) return E_FAIL;
  // The edited unit goes back through the system's own Define; the missing arguments stand for the
  // properties left as they are.
  return system->Define(missing, missing, missing, missing, missing, missing, missing, unit.Get());
}

}  // namespace survey
