// The data sets of the data exchange server and their own interfaces.
//
// A basic set aggregates the survey core's generic set; a TL set aggregates the basic set of its
// kind and adds fields of its own. Every set answers IDataObjectSet, and IDataSetSchema through
// the generic set at its bottom. The interfaces without operations only mark the class.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

struct ISpatialReference;

struct IPointDataSet : IUnknown {
  COM_INTERFACE_ID("{68A93666-9E9C-11D4-91F6-00508B48AE82}");
};

// The spatial reference of the set's coordinates.
struct ICoordDataSet : IUnknown {
  COM_INTERFACE_ID("{68A93668-9E9C-11D4-91F6-00508B48AE82}");
  // E_POINTER for a null out; E_FAIL when the set holds no reference.
  virtual HRESULT SpatialReference(ISpatialReference** reference) = 0;
  // E_INVALIDARG for null. Gives "Easting", "Northing" and "Height" the units of the reference.
  virtual HRESULT SetSpatialReference(ISpatialReference* reference) = 0;
};

struct IInstrmntSetpDataSet : IUnknown {
  COM_INTERFACE_ID("{68A9366A-9E9C-11D4-91F6-00508B48AE82}");
};

struct IPolarMeasDataSet : IUnknown {
  COM_INTERFACE_ID("{68A9366C-9E9C-11D4-91F6-00508B48AE82}");
};

struct IOpCodeDataSet : IUnknown {
  COM_INTERFACE_ID("{196393D5-9EB5-11D4-91F6-00508B48AE82}");
};

// The geometry type of a survey feature set: 1 point, 3 line, 4 polygon, 0 not yet set.
struct ISvyFeatureDataSet : IUnknown {
  COM_INTERFACE_ID("{196393D8-9EB5-11D4-91F6-00508B48AE82}");
  // E_INVALIDARG for a null out.
  virtual HRESULT ShapeType(int32_t* shapeType) = 0;
  // E_INVALIDARG for a type other than 1, 3 and 4; E_FAIL once the set holds objects and a type.
  virtual HRESULT SetShapeType(int32_t shapeType) = 0;
};

// The spatial reference of the set's points; a put sets no field units.
struct ITLPointDataSet : IUnknown {
  COM_INTERFACE_ID("{196393DB-9EB5-11D4-91F6-00508B48AE82}");
  virtual HRESULT SpatialReference(ISpatialReference** reference) = 0;
  virtual HRESULT SetSpatialReference(ISpatialReference* reference) = 0;
};

struct ITLCoordDataSet : IUnknown {
  COM_INTERFACE_ID("{196393DD-9EB5-11D4-91F6-00508B48AE82}");
};

struct ITLQMXSetupDataSet : IUnknown {
  COM_INTERFACE_ID("{196393DF-9EB5-11D4-91F6-00508B48AE82}");
};

struct ITLQMXMeasDataSet : IUnknown {
  COM_INTERFACE_ID("{196393E1-9EB5-11D4-91F6-00508B48AE82}");
};

inline constexpr CLSID CLSID_PointDataSet =
    com::GuidLiteral("{68A93667-9E9C-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_CoordDataSet =
    com::GuidLiteral("{68A93669-9E9C-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_InstrmntSetpDataSet =
    com::GuidLiteral("{68A9366B-9E9C-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_PolarMeasDataSet =
    com::GuidLiteral("{68A9366D-9E9C-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_OpCodeDataSet =
    com::GuidLiteral("{196393D6-9EB5-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_SvyFeatureDataSet =
    com::GuidLiteral("{196393DA-9EB5-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLPointDataSet =
    com::GuidLiteral("{196393DC-9EB5-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLCoordDataSet =
    com::GuidLiteral("{196393DE-9EB5-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLQMXSetupDataSet =
    com::GuidLiteral("{196393E0-9EB5-11D4-91F6-00508B48AE82}");
inline constexpr CLSID CLSID_TLQMXMeasDataSet =
    com::GuidLiteral("{196393E2-9EB5-11D4-91F6-00508B48AE82}");
