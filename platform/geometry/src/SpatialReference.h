// SpatialReference: unknown, geographic and projected coordinate systems.
//
// One class holds the value; the three creatable classes differ in the kind
// they start with, and each answers the interfaces of its kind only.
#pragma once

#include "CoordinateSystem.h"
#include "CoordinateSystemAccess.h"
#include "com/Object.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

// Everything these interfaces report comes from the one CoordinateSystem in data_. Setters check
// their input and write to it, getters convert from it, and Clone, Assign and the comparisons work
// on it as a whole through ICoordinateSystemAccess, which also lets the projection code read it
// without the interfaces.
class SpatialReference : public com::ComObject<ISpatialReference, IClone, ICoordinateSystemAccess>,
                         public ISpatialReferenceDomainBound,
                         public IUnknownCoordinateSystem,
                         public IGeographicCoordinateSystem,
                         public IGeographicCoordinateSystemEdit,
                         public IProjectedCoordinateSystem,
                         public IProjectedCoordinateSystemEdit,
                         public IProjectedCoordinateSystem2 {
 public:
  // Takes the value by copy and moves it in; its kind settles which interfaces the object will
  // answer.
  explicit SpatialReference(CoordinateSystem data) : data_(std::move(data)) {}

  // The interfaces listed beside ComObject bring their own IUnknown methods. These three overrides
  // send them all to ComObject, so that the object has one reference count and one identity
  // whichever interface a client holds.
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  // Refers to the live value, not a copy: it changes with the setters and ends with the object.
  const CoordinateSystem& Data() const override { return data_; }

  // ISpatialReference
  HRESULT Name(com::Bstr* name) override;
  HRESULT Alias(com::Bstr* alias) override;
  HRESULT Abbreviation(com::Bstr* abbreviation) override;
  HRESULT Remarks(com::Bstr* remarks) override;
  HRESULT FactoryCode(int32_t* code) override;
  // Nothing to refresh, since no result is cached: the getters read data_ afresh.
  HRESULT Changed() override { return S_OK; }
  HRESULT SetDomain(double xMin, double xMax, double yMin, double yMax) override;
  HRESULT GetDomain(double* xMin, double* xMax, double* yMin, double* yMax) override;
  HRESULT SetZDomain(double zMin, double zMax) override;
  HRESULT GetZDomain(double* zMin, double* zMax) override;
  HRESULT SetMDomain(double mMin, double mMax) override;
  HRESULT GetMDomain(double* mMin, double* mMax) override;
  HRESULT SetFalseOriginAndUnits(double falseX, double falseY, double xyUnits) override;
  HRESULT SetZFalseOriginAndUnits(double falseZ, double zUnits) override;
  HRESULT SetMFalseOriginAndUnits(double falseM, double mUnits) override;
  HRESULT GetFalseOriginAndUnits(double* falseX, double* falseY, double* xyUnits) override;
  HRESULT GetZFalseOriginAndUnits(double* falseZ, double* zUnits) override;
  HRESULT GetMFalseOriginAndUnits(double* falseM, double* mUnits) override;
  HRESULT ZCoordinateUnit(ILinearUnit** unit) override;
  HRESULT SetZCoordinateUnit(ILinearUnit* unit) override;

  // IClone
  HRESULT Clone(IClone** copy) override;
  HRESULT Assign(IClone* source) override;
  HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) override;
  HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) override;

  // ISpatialReferenceDomainBound
  HRESULT GetBounds(double* halfCircle, double* fullCircle) override;

  // IUnknownCoordinateSystem, IGeographicCoordinateSystem
  HRESULT Usage(com::Bstr* usage) override;
  // Overloaded with the ILinearUnit version below. The type of the out parameter picks the angular
  // unit of a geographic system or the linear unit of a projected one.
  HRESULT CoordinateUnit(IAngularUnit** unit) override;
  HRESULT Datum(IDatum** datum) override;
  // Arguments not given, or null, keep the present values, so a system can be redefined piece by
  // piece. The factory code is cleared in any case.
  HRESULT Define(const com::Variant& name, const com::Variant& alias,
                 const com::Variant& abbreviation, const com::Variant& remarks,
                 const com::Variant& usage, const com::Variant& datum,
                 const com::Variant& primeMeridian, IAngularUnit* angularUnit) override;

  // IProjectedCoordinateSystem and its edit and unit interfaces
  HRESULT CoordinateUnit(ILinearUnit** unit) override;
  HRESULT GeographicCoordinateSystem(IGeographicCoordinateSystem** system) override;
  HRESULT Projection(IProjection** projection) override;
  HRESULT FalseEasting(double* value) override;
  // False easting and northing are in the linear unit, whereas the central meridian and parallel
  // are converted to radians on the way in.
  HRESULT SetFalseEasting(double value) override;
  HRESULT FalseNorthing(double* value) override;
  HRESULT SetFalseNorthing(double value) override;
  HRESULT ScaleFactor(double* value) override;
  HRESULT SetScaleFactor(double value) override;
  HRESULT CentralMeridian(VARIANT_BOOL inDegrees, double* value) override;
  HRESULT SetCentralMeridian(VARIANT_BOOL inDegrees, double value) override;
  HRESULT CentralParallel(double* value) override;
  HRESULT SetCentralParallel(double value) override;
  // The overload for projected systems. Giving a projection resets its parameters, so call this
  // before the setters.
  HRESULT Define(const com::Variant& name, const com::Variant& alias,
                 const com::Variant& abbreviation, const com::Variant& remarks,
                 const com::Variant& usage, IGeographicCoordinateSystem* geographic,
                 ILinearUnit* linearUnit, IProjection* projection,
                 const com::Variant& parameters) override;
  HRESULT SetUnits(ILinearUnit* linearUnit, IAngularUnit* angularUnit) override;

 protected:
  // Answers the interfaces that depend on the kind; the pointer is null whenever E_NOINTERFACE is
  // returned.
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  // The kind never changes after construction: Assign refuses another kind, and both Define
  // methods start from a copy of the present value.
  CoordinateSystem data_;
};

// This and the two classes below add only a class identifier, a description and a default
// constructor, which let Registration.cpp register them. Objects from MakeSpatialReference are
// plain SpatialReference instances, so test the kind and not the C++ class.
class UnknownSystem : public SpatialReference {
 public:
  static constexpr GUID kClsid = kClsidUnknownCoordinateSystem;
  static constexpr const char* kDescription = "UnknownCoordinateSystem Class";
  UnknownSystem() : SpatialReference(CoordinateSystem(CoordinateSystem::Kind::Unknown)) {}
};

// Starts as a default geographic system, to be filled in through IGeographicCoordinateSystemEdit.
class GeographicSystem : public SpatialReference {
 public:
  static constexpr GUID kClsid = kClsidGeographicCoordinateSystem;
  static constexpr const char* kDescription = "GeographicCoordinateSystem Class";
  GeographicSystem() : SpatialReference(CoordinateSystem(CoordinateSystem::Kind::Geographic)) {}
};

// Starts as a default projected system, to be filled in through IProjectedCoordinateSystemEdit and
// the setters.
class ProjectedSystem : public SpatialReference {
 public:
  static constexpr GUID kClsid = kClsidProjectedCoordinateSystem;
  static constexpr const char* kDescription = "ProjectedCoordinateSystem Class";
  ProjectedSystem() : SpatialReference(CoordinateSystem(CoordinateSystem::Kind::Projected)) {}
};

// A new spatial reference object holding `data`.
com::ComPtr<ISpatialReference> MakeSpatialReference(const CoordinateSystem& data);

}  // namespace geometry
