// The data objects of the data exchange server: their own interfaces and class identifiers. Each
// set makes objects of its element class, and a TL object aggregates the basic object of its kind,
// so that it answers the basic object's interfaces too. The interfaces without operations only
// mark the class.
#pragma once

#include "com/Guid.h"
#include "com/Unknown.h"

struct IGeometry;

// A coordinate: ISurveyCoordinate over the coordinate set's fields.
struct ICoordData : IUnknown {
  COM_INTERFACE_ID("{3D78E962-9EB7-11D4-91F6-00508B48AE82}");
};

// A coordinate of the survey core's kind (ITLSurveyCoordinate), around a coordinate.
struct ITLCoordData : IUnknown {
  COM_INTERFACE_ID("{3D78E968-9EB7-11D4-91F6-00508B48AE82}");
};

// A survey point's geometry. The point keeps a clone of what is put, never the caller's object.
struct IPointData : IUnknown {
  COM_INTERFACE_ID("{3D78E961-9EB7-11D4-91F6-00508B48AE82}");
  // E_INVALIDARG for a null out; E_FAIL and null when no geometry is held.
  virtual HRESULT Geometry(IGeometry** geometry) = 0;
  // Null takes the geometry away; E_UNEXPECTED, the held one kept, when no clone can be made.
  virtual HRESULT SetGeometry(IGeometry* geometry) = 0;
};

// Whether a point holds a geometry, asked without one made: IPointData::Geometry makes the point
// of a record that holds it by its values, and a book has a million of them.
struct IPointDataGeometryHeld : IUnknown {
  COM_INTERFACE_ID("{0B0C3166-0F13-4B2D-B8AD-4269D72CE673}");
  // S_OK when a geometry is held, else S_FALSE.
  virtual HRESULT GeometryHeld() = 0;
};

// A named survey point with its coordinate (ITLSurveyPoint), around a point.
struct ITLPointData : IUnknown {
  COM_INTERFACE_ID("{3D78E967-9EB7-11D4-91F6-00508B48AE82}");
};

struct IInstrumentSetupData : IUnknown {
  COM_INTERFACE_ID("{3D78E963-9EB7-11D4-91F6-00508B48AE82}");
};

struct IPolarMeasData : IUnknown {
  COM_INTERFACE_ID("{3D78E964-9EB7-11D4-91F6-00508B48AE82}");
};

// The grid azimuth a field book gives for a backsight beside its circle reading: the merge orients
// the setup by it where the backsight point has no position. Radians, clockwise from grid north.
struct IBacksightAzimuth : IUnknown {
  COM_INTERFACE_ID("{B544801E-6C78-43FD-B4C3-3F72A2F46FF1}");
  virtual HRESULT SetBacksightAzimuth(double radians) = 0;
  // S_FALSE and 0 when the book gave none.
  virtual HRESULT BacksightAzimuth(double* radians) = 0;
};

// An operation code; its record is read and written through IDataObject only.
struct IOperationCodeData : IUnknown {
  COM_INTERFACE_ID("{3D78E965-9EB7-11D4-91F6-00508B48AE82}");
};

// A survey feature's geometry, of the type its set holds (ISvyFeatureDataSet::ShapeType).
struct ISurveyFeatureData : IUnknown {
  COM_INTERFACE_ID("{3D78E966-9EB7-11D4-91F6-00508B48AE82}");
  // E_INVALIDARG for a null out; E_FAIL and null when no geometry is held.
  virtual HRESULT Geometry(IGeometry** geometry) = 0;
  // Null takes the geometry away. The first geometry put into an object of a set without a shape
  // type gives the set its type; a geometry of another type than the set's gives E_FAIL.
  virtual HRESULT SetGeometry(IGeometry* geometry) = 0;
};

// A total-station setup (IQMXSetup, IQMXObjectInfo), around an instrument setup.
struct ITLQMXSetupData : IUnknown {
  COM_INTERFACE_ID("{3D78E969-9EB7-11D4-91F6-00508B48AE82}");
};

// A total-station measurement (IQMXObjectInfo, ICorrectionValues, IQMXMeasOffset), around a
// polar measurement.
struct ITLQMXMeasData : IUnknown {
  COM_INTERFACE_ID("{3D78E96B-9EB7-11D4-91F6-00508B48AE82}");
};

inline constexpr CLSID CLSID_PointData = com::GuidLiteral("{00637BC9-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_CoordData = com::GuidLiteral("{00637BC2-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_InstrumentSetupData =
    com::GuidLiteral("{00637BCE-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_PolarMeasData =
    com::GuidLiteral("{00637BD2-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_OperationCodeData =
    com::GuidLiteral("{00637BD6-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_SurveyFeatureData =
    com::GuidLiteral("{00637BD8-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLPointData =
    com::GuidLiteral("{00637BCB-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLCoordData =
    com::GuidLiteral("{00637BC7-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLQMXSetupData =
    com::GuidLiteral("{00637BD0-A04E-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLQMXMeasData =
    com::GuidLiteral("{00637BD4-A04E-11D4-91F6-00508B48AE82}");
