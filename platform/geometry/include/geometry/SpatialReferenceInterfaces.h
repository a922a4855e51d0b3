// Spatial references: units, spheroids, projections and the unknown,
// geographic and projected coordinate systems, with their XY and Z domains.
//
// Optional descriptive arguments of the define operations are VARIANTs; a
// missing one (VT_ERROR, DISP_E_PARAMNOTFOUND) or Empty keeps what was there.
// Units and the objects a coordinate system hands out are copies: changing
// one changes the system only when it is given back (define, set units).
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"

struct IUnit : IUnknown {
  COM_INTERFACE_ID("{467558CF-775D-43BC-8DE6-71A1A0C2DA6E}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT FactoryCode(int32_t* code) = 0;  // 0 for a unit defined here
  // Meters or radians per unit.
  virtual HRESULT ConversionFactor(double* factor) = 0;
};

struct ILinearUnit : IUnit {
  COM_INTERFACE_ID("{74AD43F1-D31C-11D1-BC9B-0000F875BCCE}");
  COM_INTERFACE_BASE(IUnit);
  virtual HRESULT MetersPerUnit(double* metersPerUnit) = 0;
};

struct ILinearUnitEdit : IUnknown {
  COM_INTERFACE_ID("{3B219F23-D3FF-11D1-BC9B-0000F875BCCE}");
  virtual HRESULT Define(const com::Variant& name, const com::Variant& alias,
                         const com::Variant& abbreviation, const com::Variant& remarks,
                         const com::Variant& metersPerUnit) = 0;
};

struct IAngularUnit : IUnit {
  COM_INTERFACE_ID("{B0813AB8-EA10-4220-9A86-968295A8563B}");
  COM_INTERFACE_BASE(IUnit);
  virtual HRESULT RadiansPerUnit(double* radiansPerUnit) = 0;
};

struct IAngularUnitEdit : IUnknown {
  COM_INTERFACE_ID("{3B219F22-D3FF-11D1-BC9B-0000F875BCCE}");
  virtual HRESULT Define(const com::Variant& name, const com::Variant& alias,
                         const com::Variant& abbreviation, const com::Variant& remarks,
                         const com::Variant& radiansPerUnit) = 0;
};

struct ISpheroid : IUnknown {
  COM_INTERFACE_ID("{5C9472C3-AC7B-4009-A054-D83C01ECBE57}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SemiMajorAxis(double* meters) = 0;
  virtual HRESULT SemiMinorAxis(double* meters) = 0;
  virtual HRESULT Flattening(double* flattening) = 0;
};

struct IDatum : IUnknown {
  COM_INTERFACE_ID("{913C2964-7CD4-4EFA-A731-C87FD3255FD2}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT Spheroid(ISpheroid** spheroid) = 0;
};

struct IProjection : IUnknown {
  COM_INTERFACE_ID("{241CB931-8D3B-4C85-B479-77D7204B86FF}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT FactoryCode(int32_t* code) = 0;  // geometry::ProjectionCode
};

struct ISpatialReference : IUnknown {
  COM_INTERFACE_ID("{4434D680-F4DA-11D1-BCA6-0000F875BCCE}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT Alias(com::Bstr* alias) = 0;
  virtual HRESULT Abbreviation(com::Bstr* abbreviation) = 0;
  virtual HRESULT Remarks(com::Bstr* remarks) = 0;
  virtual HRESULT FactoryCode(int32_t* code) = 0;
  virtual HRESULT Changed() = 0;
  // XY domain in the system's units.
  virtual HRESULT SetDomain(double xMin, double xMax, double yMin, double yMax) = 0;
  virtual HRESULT GetDomain(double* xMin, double* xMax, double* yMin, double* yMax) = 0;
  virtual HRESULT SetZDomain(double zMin, double zMax) = 0;
  virtual HRESULT GetZDomain(double* zMin, double* zMax) = 0;
  virtual HRESULT SetMDomain(double mMin, double mMax) = 0;
  virtual HRESULT GetMDomain(double* mMin, double* mMax) = 0;
  // The domain as an origin and a number of units per system unit (the
  // resolution is its inverse).
  virtual HRESULT SetFalseOriginAndUnits(double falseX, double falseY, double xyUnits) = 0;
  virtual HRESULT SetZFalseOriginAndUnits(double falseZ, double zUnits) = 0;
  virtual HRESULT SetMFalseOriginAndUnits(double falseM, double mUnits) = 0;
  virtual HRESULT GetFalseOriginAndUnits(double* falseX, double* falseY, double* xyUnits) = 0;
  virtual HRESULT GetZFalseOriginAndUnits(double* falseZ, double* zUnits) = 0;
  virtual HRESULT GetMFalseOriginAndUnits(double* falseM, double* mUnits) = 0;
  // The unit of Z values; S_OK with null when none is set.
  virtual HRESULT ZCoordinateUnit(ILinearUnit** unit) = 0;
  virtual HRESULT SetZCoordinateUnit(ILinearUnit* unit) = 0;
};

// The bounds of a coordinate system's values: offered by geographic systems,
// which report half a circle and a whole circle in their angular unit (180
// and 360 in degrees).
struct ISpatialReferenceDomainBound : IUnknown {
  COM_INTERFACE_ID("{F78B2A38-89C4-11D4-9F9F-00C04F6BC8E8}");
  virtual HRESULT GetBounds(double* halfCircle, double* fullCircle) = 0;
};

struct IUnknownCoordinateSystem : IUnknown {
  COM_INTERFACE_ID("{B6EA1E3B-15E5-11D2-AACD-00C04FA33C20}");
  virtual HRESULT Usage(com::Bstr* usage) = 0;
};

struct IGeographicCoordinateSystem : IUnknown {
  COM_INTERFACE_ID("{40870D80-1DD2-11B2-BF4C-08002022F573}");
  virtual HRESULT CoordinateUnit(IAngularUnit** unit) = 0;
  virtual HRESULT Datum(IDatum** datum) = 0;
  virtual HRESULT Usage(com::Bstr* usage) = 0;
};

struct IGeographicCoordinateSystemEdit : IUnknown {
  COM_INTERFACE_ID("{3B219F24-D3FF-11D1-BC9B-0000F875BCCE}");
  // datum and primeMeridian may hold an IDatum (VT_UNKNOWN) or be missing.
  virtual HRESULT Define(const com::Variant& name, const com::Variant& alias,
                         const com::Variant& abbreviation, const com::Variant& remarks,
                         const com::Variant& usage, const com::Variant& datum,
                         const com::Variant& primeMeridian, IAngularUnit* angularUnit) = 0;
};

struct IProjectedCoordinateSystem : IUnknown {
  COM_INTERFACE_ID("{F94E4C00-1DD1-11B2-BF4E-08002022F573}");
  virtual HRESULT CoordinateUnit(ILinearUnit** unit) = 0;
  virtual HRESULT GeographicCoordinateSystem(IGeographicCoordinateSystem** system) = 0;
  virtual HRESULT Projection(IProjection** projection) = 0;
  // False easting and northing in the system's linear unit.
  virtual HRESULT FalseEasting(double* value) = 0;
  virtual HRESULT SetFalseEasting(double value) = 0;
  virtual HRESULT FalseNorthing(double* value) = 0;
  virtual HRESULT SetFalseNorthing(double value) = 0;
  virtual HRESULT ScaleFactor(double* value) = 0;
  virtual HRESULT SetScaleFactor(double value) = 0;
  // In degrees, or in the geographic system's angular unit when inDegrees is false.
  virtual HRESULT CentralMeridian(VARIANT_BOOL inDegrees, double* value) = 0;
  virtual HRESULT SetCentralMeridian(VARIANT_BOOL inDegrees, double value) = 0;
  // In the geographic system's angular unit.
  virtual HRESULT CentralParallel(double* value) = 0;
  virtual HRESULT SetCentralParallel(double value) = 0;
};

struct IProjectedCoordinateSystemEdit : IUnknown {
  COM_INTERFACE_ID("{228D7220-D335-11D1-BC9B-0000F875BCCE}");
  // Parameters beyond the projection's defaults are set through the
  // system's own properties; the parameters argument must be missing or empty.
  virtual HRESULT Define(const com::Variant& name, const com::Variant& alias,
                         const com::Variant& abbreviation, const com::Variant& remarks,
                         const com::Variant& usage, IGeographicCoordinateSystem* geographic,
                         ILinearUnit* linearUnit, IProjection* projection,
                         const com::Variant& parameters) = 0;
};

// Changes the units of a projected system, its parameters kept.
struct IProjectedCoordinateSystem2 : IUnknown {
  COM_INTERFACE_ID("{A690307D-6C11-43A1-966A-9E8DB0672033}");
  virtual HRESULT SetUnits(ILinearUnit* linearUnit, IAngularUnit* angularUnit) = 0;
};

// The spatial reference environment: predefined units, projections and systems.
struct ISpatialReferenceFactory : IUnknown {
  COM_INTERFACE_ID("{222990D7-4ACA-4963-8565-9852A6E2A5CC}");
  // Linear and angular units by code (geometry::UnitCode).
  virtual HRESULT CreateUnit(int32_t code, IUnit** unit) = 0;
  virtual HRESULT CreateProjection(int32_t code, IProjection** projection) = 0;
  virtual HRESULT CreateSpheroid(int32_t code, ISpheroid** spheroid) = 0;
  virtual HRESULT CreateDatum(int32_t code, IDatum** datum) = 0;
  virtual HRESULT CreateGeographicCoordinateSystem(int32_t code,
                                                   IGeographicCoordinateSystem** system) = 0;
  virtual HRESULT CreateProjectedCoordinateSystem(int32_t code,
                                                  IProjectedCoordinateSystem** system) = 0;
};
