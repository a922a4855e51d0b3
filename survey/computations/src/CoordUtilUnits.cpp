// CoordUtil's re-expression of coordinates in other units of their own spatial reference, and the
// horizontal distance and height difference in base units built on it.
//
// The spatial reference is cloned and the clone's units are redefined by the factors asked for;
// projecting into the clone then expresses the values in those units (a factor of 1.0 gives the
// base unit: meters, or radians for a geographic system).
#include <cmath>

#include "CoordUtil.h"
#include "SpatialReferenceUnits.h"
#include "SurveyDataConventions.h"
#include "com/ClassRegistry.h"
#include "com/Variant.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

// Stands for the optional arguments of Define that are not given; only the factor is supplied.
const com::Variant kMissing = com::Variant::Missing();

// Base units per unit of `unit`; 1.0 without one.
double FactorOf(IScalarReference* unit) {
  // With a factor of 0.3048, for example, 3.048 m reads as 10 once projected into the redefined
  // clone.
  double factor = 1.0;
  if (unit) unit->Factor(&factor);
  return factor;
}

// Gives `unit` a new factor; E_FAIL for a unit that cannot be defined.
HRESULT DefineLinearUnit(ILinearUnit* unit, double metersPerUnit) {
  // Define works on the object behind `unit`, so callers go on to pass the same pointer back to
  // the spatial reference.
  auto edit = com::ComPtr<ILinearUnit>(unit).As<ILinearUnitEdit>();
  if (!edit) return E_FAIL;
  edit->Define(kMissing, kMissing, kMissing, kMissing, metersPerUnit);
  return S_OK;
}

// Redefines the clone's Z unit (its own, or its linear unit) with `metersPerUnit`.
HRESULT RedefineZUnit(ISpatialReference* clone, double metersPerUnit) {
  com::ComPtr<ILinearUnit> unit;
  clone->ZCoordinateUnit(unit.ReleaseAndGetAddressOf());
  if (!unit) {
    auto projected = com::ComPtr<ISpatialReference>(clone).As<IProjectedCoordinateSystem>();
    // A system that is not projected has no linear unit to fall back on, so a geographic clone
    // without a Z unit ends here.
    if (!projected) return E_FAIL;
    projected->CoordinateUnit(unit.ReleaseAndGetAddressOf());
    if (!unit) return E_FAIL;
  }
  if (HRESULT hr = DefineLinearUnit(unit.Get(), metersPerUnit); FAILED(hr)) return hr;
  // Setting the unit also gives a Z unit of its own to a clone that had to borrow its linear unit.
  return clone->SetZCoordinateUnit(unit.Get());
}

// Changes only the linear unit. SetUnits takes the linear and the angular unit together, so the
// angular unit of the underlying geographic system is fetched and handed back as it was.
HRESULT RedefineProjectedUnit(ISpatialReference* clone, double metersPerUnit) {
  auto projected = com::ComPtr<ISpatialReference>(clone).As<IProjectedCoordinateSystem>();
  if (!projected) return E_FAIL;
  com::ComPtr<ILinearUnit> unit;
  projected->CoordinateUnit(unit.ReleaseAndGetAddressOf());
  if (!unit) return E_FAIL;
  if (HRESULT hr = DefineLinearUnit(unit.Get(), metersPerUnit); FAILED(hr)) return hr;
  auto units = projected.As<IProjectedCoordinateSystem2>();
  if (!units) return E_FAIL;
  com::ComPtr<IGeographicCoordinateSystem> geographic;
  projected->GeographicCoordinateSystem(geographic.ReleaseAndGetAddressOf());
  if (!geographic) return E_FAIL;
  com::ComPtr<IAngularUnit> angular;
  geographic->CoordinateUnit(angular.ReleaseAndGetAddressOf());
  return units->SetUnits(unit.Get(), angular.Get());
}

}  // namespace

// Works on a clone because the spatial reference object may be shared: redefining its units in
// place would change the meaning of other geometries that hold it. A reference that is neither
// geographic nor projected ends with E_FAIL in RedefineProjectedUnit.
HRESULT CoordUtil::ProjectToUnitSpatialReference(IGeometry* geometry,
                                                 IScalarReference* positionUnit,
                                                 IScalarReference* heightUnit, IGeometry* output) {
  if (!geometry) return E_INVALIDARG;
  com::ComPtr<ISpatialReference> reference;
  geometry->SpatialReference(reference.ReleaseAndGetAddressOf());
  auto original = reference.As<IClone>();
  if (!original) return E_FAIL;
  com::ComPtr<IClone> copy;
  original->Clone(copy.ReleaseAndGetAddressOf());
  auto clone = copy.As<ISpatialReference>();
  if (!clone) return E_FAIL;

  // A geometry without IZAware counts as having no Z. The Z unit is redefined only for geometries
  // with Z, so that a plane one does not fail on a reference that has no Z unit.
  VARIANT_BOOL zAware = VARIANT_FALSE;
  if (auto z = com::ComPtr<IGeometry>(geometry).As<IZAware>()) z->ZAware(&zAware);
  if (zAware == VARIANT_TRUE)
    if (HRESULT hr = RedefineZUnit(clone.Get(), FactorOf(heightUnit)); FAILED(hr)) return hr;
  if (auto geographic = clone.As<IGeographicCoordinateSystem>()) {
    if (HRESULT hr = RedefineGeographicUnit(geographic.Get(), FactorOf(positionUnit)); FAILED(hr))
      return hr;
  } else if (HRESULT hr = RedefineProjectedUnit(clone.Get(), FactorOf(positionUnit)); FAILED(hr)) {
    return hr;
  }

  // Without `output` the caller's geometry is itself projected and changed.
  if (!output) return geometry->Project(clone.Get());
  auto target = com::ComPtr<IGeometry>(output).As<IClone>();
  if (!target) return E_FAIL;
  // Assign replaces whatever `output` held, its spatial reference included, and `geometry` keeps
  // its values.
  if (HRESULT hr = target->Assign(com::ComPtr<IGeometry>(geometry).As<IClone>().Get()); FAILED(hr))
    return hr;
  return output->Project(clone.Get());
}

// Carries the values through the reused projection point: put in, project, read back. Only numbers
// are written to the result. The changed spatial reference stays with the point, so the caller
// must keep track of which units the numbers are in.
HRESULT CoordUtil::ConvertCoordinateUnits(ISurveyCoordinate* coordinate,
                                          IScalarReference* positionUnit,
                                          IScalarReference* heightUnit, ISurveyCoordinate* output) {
  if (!coordinate) return E_INVALIDARG;
  com::ComPtr<IPoint> point;
  // The point comes back empty and without Z, so nothing from an earlier call can slip into this
  // one.
  if (HRESULT hr = ProjectionPoint(&point); FAILED(hr)) return hr;
  com::ComPtr<ISpatialReference> reference;
  coordinate->SpatialReference(reference.ReleaseAndGetAddressOf());
  point->SetSpatialReference(reference.Get());

  com::Variant e, n, h;
  coordinate->Easting(&e);
  coordinate->Northing(&n);
  coordinate->Height(&h);
  double easting = 0.0, northing = 0.0, height = 0.0;
  // One of the two alone gives no position, so the point then stays empty.
  if (ReadNumber(e, &easting) && ReadNumber(n, &northing)) point->PutCoords(easting, northing);
  const bool hasHeight = ReadNumber(h, &height);
  if (hasHeight) {
    auto z = point.As<IZAware>();
    if (!z) return E_FAIL;
    // Must come before the projection: ProjectToUnitSpatialReference looks at this flag to decide
    // whether `heightUnit` is applied. Without a height, `heightUnit` has no effect.
    z->SetZAware(VARIANT_TRUE);
    point->SetZ(height);
  }
  if (HRESULT hr = ProjectToUnitSpatialReference(point.Get(), positionUnit, heightUnit, nullptr);
      FAILED(hr))
    return hr;

  point->QueryCoords(&easting, &northing);
  if (hasHeight) point->Z(&height);
  // The values were all read before this point, so writing back into the same coordinate is
  // possible.
  ISurveyCoordinate* into = output ? output : coordinate;
  into->SetEasting(NumberValue(easting));
  into->SetNorthing(NumberValue(northing));
  if (hasHeight) into->SetHeight(NumberValue(height));
  return S_OK;
}

// Each point is converted within its own spatial reference and only the units change, so the
// differences mean something only for two points of the same system. In meters, (100, 200, 10) to
// (103, 204, 12) gives a distance of 5 and a height difference of 2. For a geographic system the
// distance is the plain root of the squared differences in radians, not a length on the ground.
HRESULT CoordUtil::GetDistanceAndHeightDifference(ISurveyCoordinate* from, ISurveyCoordinate* to,
                                                  double* distance, double* heightDifference) {
  if (!from || !to) return E_INVALIDARG;
  if (!distance || !heightDifference) return E_POINTER;
  *distance = *heightDifference = 0.0;
  // New objects take the converted values, so `from` and `to` stay unchanged and a height that was
  // not given stays unset.
  com::ComPtr<ISurveyCoordinate> start, end;
  if (FAILED(com::CreateObject(CLSID_SurveyCoordinate, &start)) ||
      FAILED(com::CreateObject(CLSID_SurveyCoordinate, &end)))
    return E_UNEXPECTED;
  // Null units mean a factor of 1.0, which is what brings both points to base units.
  if (HRESULT hr = ConvertCoordinateUnits(from, nullptr, nullptr, start.Get()); FAILED(hr))
    return hr;
  if (HRESULT hr = ConvertCoordinateUnits(to, nullptr, nullptr, end.Get()); FAILED(hr)) return hr;

  auto read = [](ISurveyCoordinate* c, HRESULT (ISurveyCoordinate::*get)(com::Variant*),
                 double* number) {
    // False for a value that cannot be read or is no number. That is an error for a position but
    // not for a height.
    com::Variant value;
    return SUCCEEDED((c->*get)(&value)) && ReadNumber(value, number);
  };
  using C = ISurveyCoordinate;
  double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
  if (!read(start.Get(), &C::Easting, &e1) || !read(start.Get(), &C::Northing, &n1) ||
      !read(end.Get(), &C::Easting, &e2) || !read(end.Get(), &C::Northing, &n2))
    return E_FAIL;
  *distance = std::hypot(e2 - e1, n2 - n1);
  double h1 = 0, h2 = 0;
  // S_OK with a difference of 0.0 can mean equal heights or a missing one; a caller that must tell
  // them apart has to look at the coordinates.
  if (read(start.Get(), &C::Height, &h1) && read(end.Get(), &C::Height, &h2))
    *heightDifference = h2 - h1;
  return S_OK;
}

}  // namespace survey
