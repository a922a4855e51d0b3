/*
 * Implements the value objects for units, spheroids, datums and projections, and the functions
 * that read such values back. The getters copy a field of the object's data_ out through com::Out,
 * or derive the answer from it. Only the units can change after construction: both Define methods
 * go through DefineUnit, which prepares the new value aside and stores it when it is complete. The
 * Read functions go the other way and use nothing but interface calls, so they also work on
 * foreign implementations; they throw when a call fails.
 */
#include "Units.h"

#include "com/ComError.h"
#include "com/OutParam.h"

namespace geometry {

namespace {
// Defines a unit: the name when given, the factor (positive) when given.
template <class Data>
HRESULT DefineUnit(Data& data, double Data::*factor, const com::Variant& name,
                   const com::Variant& value) {
  return com::ComCall([&] {
    // Works on a copy, so that a refused factor leaves the unit as it was, including a name that
    // had already been accepted.
    Data next = data;
    if (IsGiven(name)) next.name = com::ToText(name);
    if (IsGiven(value)) {
      double v = com::ToDouble(value);
      // Written as a negation so that NaN is refused too; a test for v <= 0 would let it pass.
      if (!(v > 0)) throw com::ComError(E_INVALIDARG, "A unit needs a positive factor", "Geometry");
      next.*factor = v;
      // With a new factor the unit is no longer the predefined one its code stood for. A change of
      // name alone keeps the code.
      next.code = 0;
    }
    data = next;
  });
}
}  // namespace

bool IsGiven(const com::Variant& value) {
  return !value.IsMissing() && !value.IsEmpty() && !value.IsNull();
}

HRESULT LinearUnit::Name(com::Bstr* name) {
  return com::Out(name, data_.name);
}
HRESULT LinearUnit::FactoryCode(int32_t* code) {
  return com::Out(code, data_.code);
}
HRESULT LinearUnit::MetersPerUnit(double* v) {
  return com::Out(v, data_.metersPerUnit);
}
HRESULT LinearUnit::Define(const com::Variant& name, const com::Variant&, const com::Variant&,
                           const com::Variant&, const com::Variant& metersPerUnit) {
  // The member pointer tells the shared template which field holds the factor; AngularUnit passes
  // its own.
  return DefineUnit(data_, &LinearUnitData::metersPerUnit, name, metersPerUnit);
}

HRESULT AngularUnit::Name(com::Bstr* name) {
  return com::Out(name, data_.name);
}
HRESULT AngularUnit::FactoryCode(int32_t* code) {
  return com::Out(code, data_.code);
}
HRESULT AngularUnit::RadiansPerUnit(double* v) {
  return com::Out(v, data_.radiansPerUnit);
}
HRESULT AngularUnit::Define(const com::Variant& name, const com::Variant&, const com::Variant&,
                            const com::Variant&, const com::Variant& radiansPerUnit) {
  return DefineUnit(data_, &AngularUnitData::radiansPerUnit, name, radiansPerUnit);
}

HRESULT Spheroid::Name(com::Bstr* name) {
  return com::Out(name, data_.name);
}
HRESULT Spheroid::SemiMajorAxis(double* v) {
  return com::Out(v, data_.semiMajorAxis);
}
HRESULT Spheroid::SemiMinorAxis(double* v) {
  // Derived on each call as a * (1 - f), so it cannot disagree with the other two: for WGS 84,
  // 6378137 * (1 - 1 / 298.257223563) is about 6356752.314 m.
  return com::Out(v, data_.semiMajorAxis * (1.0 - data_.flattening));
}
HRESULT Spheroid::Flattening(double* v) {
  return com::Out(v, data_.flattening);
}

HRESULT Datum::Name(com::Bstr* name) {
  return com::Out(name, data_.name);
}
HRESULT Datum::Spheroid(ISpheroid** spheroid) {
  // Each call makes a new object from a copy. The class needs its namespace here, because inside
  // Datum the plain name means this method.
  return MakeValueObject<geometry::Spheroid>(data_.spheroid, spheroid);
}

HRESULT Projection::Name(com::Bstr* name) {
  return com::Out(name, data_.name);
}
HRESULT Projection::FactoryCode(int32_t* code) {
  return com::Out(code, data_.code);
}

// The unit must not be null. A failing getter throws, so a half-read value is never returned.
LinearUnitData ReadLinearUnit(ILinearUnit* unit) {
  LinearUnitData data;
  com::Bstr name;
  com::ThrowIfFailed(unit->Name(&name));
  com::ThrowIfFailed(unit->MetersPerUnit(&data.metersPerUnit));
  com::ThrowIfFailed(unit->FactoryCode(&data.code));
  data.name = name.str();
  return data;
}

AngularUnitData ReadAngularUnit(IAngularUnit* unit) {
  AngularUnitData data;
  com::Bstr name;
  com::ThrowIfFailed(unit->Name(&name));
  com::ThrowIfFailed(unit->RadiansPerUnit(&data.radiansPerUnit));
  com::ThrowIfFailed(unit->FactoryCode(&data.code));
  data.name = name.str();
  return data;
}

ProjectionData ReadProjection(IProjection* projection) {
  ProjectionData data;
  com::Bstr name;
  com::ThrowIfFailed(projection->Name(&name));
  com::ThrowIfFailed(projection->FactoryCode(&data.code));
  data.name = name.str();
  return data;
}

DatumData ReadDatum(IDatum* datum) {
  DatumData data;
  com::Bstr name;
  com::ThrowIfFailed(datum->Name(&name));
  // Has to be copied now, as the same string receives the spheroid's name below.
  data.name = name.str();
  com::ComPtr<ISpheroid> spheroid;
  com::ThrowIfFailed(datum->Spheroid(spheroid.ReleaseAndGetAddressOf()));
  com::ThrowIfFailed(spheroid->Name(&name));
  data.spheroid.name = name.str();
  com::ThrowIfFailed(spheroid->SemiMajorAxis(&data.spheroid.semiMajorAxis));
  com::ThrowIfFailed(spheroid->Flattening(&data.spheroid.flattening));
  // Neither Datum nor Spheroid has a getter for its code, so a value read this way carries 0 and
  // is identified by its names and figures only.
  data.code = 0;
  data.spheroid.code = 0;
  return data;
}

}  // namespace geometry
