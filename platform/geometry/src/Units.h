// Units, spheroids, datums and projections: small value objects that
// spatial references hand out as copies.
#pragma once

#include "CoordinateSystem.h"
#include "com/Object.h"
#include "com/OutParam.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

// Editable, unlike the datum and projection classes below: Define can replace the name and the
// factor of an existing object. One made without data holds the defaults of LinearUnitData until
// then.
class LinearUnit : public com::ComObject<ILinearUnit, ILinearUnitEdit> {
 public:
  static constexpr GUID kClsid = kClsidLinearUnit;
  static constexpr const char* kDescription = "LinearUnit Class";
  LinearUnit() = default;
  explicit LinearUnit(LinearUnitData data) : data_(std::move(data)) {}

  HRESULT Name(com::Bstr* name) override;
  HRESULT FactoryCode(int32_t* code) override;
  // The general factor of a linear unit is its length in meters: a foot answers 0.3048.
  HRESULT ConversionFactor(double* factor) override { return MetersPerUnit(factor); }
  HRESULT MetersPerUnit(double* metersPerUnit) override;
  HRESULT Define(const com::Variant& name, const com::Variant& alias,
                 const com::Variant& abbreviation, const com::Variant& remarks,
                 const com::Variant& metersPerUnit) override;

 private:
  LinearUnitData data_;
};

// The counterpart of LinearUnit for angles, with the same rules for editing and codes.
class AngularUnit : public com::ComObject<IAngularUnit, IAngularUnitEdit> {
 public:
  static constexpr GUID kClsid = kClsidAngularUnit;
  static constexpr const char* kDescription = "AngularUnit Class";
  AngularUnit() = default;
  explicit AngularUnit(AngularUnitData data) : data_(std::move(data)) {}

  HRESULT Name(com::Bstr* name) override;
  HRESULT FactoryCode(int32_t* code) override;
  // Here the same call answers in radians, about 0.01745 for a degree, so a factor means nothing
  // without knowing the kind of unit.
  HRESULT ConversionFactor(double* factor) override { return RadiansPerUnit(factor); }
  HRESULT RadiansPerUnit(double* radiansPerUnit) override;
  HRESULT Define(const com::Variant& name, const com::Variant& alias,
                 const com::Variant& abbreviation, const com::Variant& remarks,
                 const com::Variant& radiansPerUnit) override;

 private:
  AngularUnitData data_;
};

// Fixed once built: there is no default constructor and no setter, so a spheroid exists only with
// a complete value.
class Spheroid : public com::ComObject<ISpheroid> {
 public:
  explicit Spheroid(SpheroidData data) : data_(std::move(data)) {}
  HRESULT Name(com::Bstr* name) override;
  HRESULT SemiMajorAxis(double* meters) override;
  HRESULT SemiMinorAxis(double* meters) override;
  // The ratio itself, about 0.00335 for the earth, not the inverse of about 298.257 that tables
  // usually list.
  HRESULT Flattening(double* flattening) override;

 private:
  SpheroidData data_;
};

// Contains its spheroid as plain data, not as an object; a COM object for it is made only when
// asked for.
class Datum : public com::ComObject<IDatum> {
 public:
  explicit Datum(DatumData data) : data_(std::move(data)) {}
  HRESULT Name(com::Bstr* name) override;
  HRESULT Spheroid(ISpheroid** spheroid) override;
  // Gives the whole value, including the codes that the interface does not offer. The reference is
  // valid only while the datum lives.
  const DatumData& Data() const { return data_; }

 private:
  DatumData data_;
};

// Names the method of projection only. Its parameters, such as the central meridian and the false
// easting, belong to the coordinate system.
class Projection : public com::ComObject<IProjection> {
 public:
  explicit Projection(ProjectionData data) : data_(std::move(data)) {}
  HRESULT Name(com::Bstr* name) override;
  HRESULT FactoryCode(int32_t* code) override;

 private:
  ProjectionData data_;
};

// Values of units and projections of any implementation, read through their interfaces.
LinearUnitData ReadLinearUnit(ILinearUnit* unit);
// Like its siblings, needs a non-null object and reports failures by throwing, so call it where
// exceptions are caught, for instance inside com::ComCall.
AngularUnitData ReadAngularUnit(IAngularUnit* unit);
ProjectionData ReadProjection(IProjection* projection);
// The codes of the datum and its spheroid come back as 0, even for predefined ones.
DatumData ReadDatum(IDatum* datum);

// Whether an optional argument was given (neither missing, Empty nor Null).
bool IsGiven(const com::Variant& value);

// New objects holding a value, as an interface of theirs.
template <class Class, class Interface, class Data>
HRESULT MakeValueObject(Data data, Interface** out) {
  // The out pointer is checked before an object is made for it.
  if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
  com::ComPtr<Class> object;
  if (HRESULT hr = com::MakeObject(&object, std::move(data)); FAILED(hr)) return hr;
  // The caller gets a reference of its own from QueryInterface, while the local pointer drops its
  // one on return. If the class lacks the interface, that drop was the last reference and the new
  // object goes away.
  return object->QueryInterface(Interface::kIid, reinterpret_cast<void**>(out));
}

}  // namespace geometry
