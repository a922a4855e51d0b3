// Codes of geometry types, predefined units, projections and systems.
#pragma once

#include <cstdint>

#include "com/Guid.h"

namespace geometry {

// The fixed int32_t base gives the codes here the width of the integers they are passed as.
enum GeometryType : int32_t {
  kGeometryNull = 0,
  kGeometryPoint = 1,
  kGeometryMultipoint = 2,
  kGeometryPolyline = 3,
  kGeometryPolygon = 4,
  kGeometryEnvelope = 5,
};

// EPSG unit codes: 90xx are lengths, 91xx angles.
enum UnitCode : int32_t {
  kUnitMeter = 9001,
  kUnitFoot = 9002,        // international foot, 0.3048 m
  // About two millionths longer than the international foot, which shows in large coordinates: at
  // 1,000,000 feet the two lie some 0.61 m apart.
  kUnitSurveyFoot = 9003,  // US survey foot, 1200/3937 m
  kUnitRadian = 9101,
  kUnitDegree = 9102,
  kUnitGrad = 9105,
  // A right angle is 100 gon: 90° × 400 / 360.
  kUnitGon = 9106,  // 400 to the circle
};

// Not EPSG method codes, where Transverse Mercator is 9807, so these cannot be looked up as such.
enum ProjectionCode : int32_t {
  kProjectionMercator = 43004,
  kProjectionTransverseMercator = 43006,
  kProjectionAzimuthalEquidistant = 43032,
};

enum SpheroidCode : int32_t {
  kSpheroidWgs84 = 7030,
  kSpheroidGrs80 = 7019,
};

// EPSG datum codes, not to be mixed with system codes: here each lies 2000 above its geographic
// system, 6326 for 4326 and 6258 for 4258.
enum DatumCode : int32_t {
  kDatumWgs84 = 6326,
  kDatumEtrs89 = 6258,
};

// Geographic systems: 4326 (WGS 84) and 4258 (ETRS89), in degrees.
// Projected systems: 32601 to 32660 and 32701 to 32760 (UTM on WGS 84).

// Classes, created by these identifiers.
inline constexpr CLSID kClsidPoint = com::GuidLiteral("{00A5CB41-52DA-11D0-A8F2-00608C85EDE5}");
// Differs from the polyline's identifier in one digit, 30707212 against 30707210; a slip would
// create the wrong class.
inline constexpr CLSID kClsidEnvelope = com::GuidLiteral("{30707212-52D5-11D0-A8F2-00608C85EDE5}");
inline constexpr CLSID kClsidPolyline = com::GuidLiteral("{30707210-52D5-11D0-A8F2-00608C85EDE5}");
inline constexpr CLSID kClsidPolygon = com::GuidLiteral("{00A5CB42-52DA-11D0-A8F2-00608C85EDE5}");
inline constexpr CLSID kClsidMultipoint =
    com::GuidLiteral("{7EBC0739-3618-4478-A3C6-202D896E4BF6}");
inline constexpr CLSID kClsidRectangle = com::GuidLiteral("{E54925BB-16D9-11D2-AA7A-00C04FA37BA4}");
inline constexpr CLSID kClsidLinearUnit =
    com::GuidLiteral("{DE162780-1DD1-11B2-BF4F-08002022F573}");
inline constexpr CLSID kClsidAngularUnit =
    com::GuidLiteral("{A7700171-D347-423A-8C4A-E0FC412D61DD}");
inline constexpr CLSID kClsidGeographicCoordinateSystem =
    com::GuidLiteral("{A6A87A80-1DD1-11B2-BF51-08002022F573}");
inline constexpr CLSID kClsidProjectedCoordinateSystem =
    com::GuidLiteral("{2A626700-1DD2-11B2-BF51-08002022F573}");
inline constexpr CLSID kClsidUnknownCoordinateSystem =
    com::GuidLiteral("{B286C06B-0879-11D2-AACA-00C04FA33C20}");
inline constexpr CLSID kClsidSpatialReferenceEnvironment =
    com::GuidLiteral("{7B5B7020-C4F6-11D1-BC92-0000F875BCCE}");

}  // namespace geometry
