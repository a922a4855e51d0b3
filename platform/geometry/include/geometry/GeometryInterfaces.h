// Geometries: points, envelopes, point collections (multipoints, polylines,
// polygons), and the transformations a projection may pass through.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"

struct ISpatialReference;
struct IEnvelope;
struct IPoint;

// Copies, assignment and comparison of geometries and spatial references.
struct IClone : IUnknown {
  COM_INTERFACE_ID("{9BFF8AEB-E415-11D0-943C-080009EEBECB}");
  virtual HRESULT Clone(IClone** copy) = 0;
  // Makes this object a copy of the source (of the same kind).
  virtual HRESULT Assign(IClone* source) = 0;
  // Same kind and content; for spatial references the same coordinate
  // system and Z unit, whatever their domains.
  virtual HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) = 0;
  virtual HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) = 0;
};

struct IGeometry : IUnknown {
  COM_INTERFACE_ID("{1B07790D-38C5-11D0-92D2-00805F7C28B0}");
  virtual HRESULT GeometryType(int32_t* type) = 0;  // geometry::GeometryType
  virtual HRESULT Dimension(int32_t* dimension) = 0;
  virtual HRESULT SpatialReference(ISpatialReference** reference) = 0;
  // Assigns the reference without changing coordinates.
  virtual HRESULT SetSpatialReference(ISpatialReference* reference) = 0;
  virtual HRESULT IsEmpty(VARIANT_BOOL* empty) = 0;
  virtual HRESULT SetEmpty() = 0;
  virtual HRESULT QueryEnvelope(IEnvelope* envelope) = 0;
  virtual HRESULT Envelope(IEnvelope** envelope) = 0;
  // Re-expresses the coordinates in the given reference. A point that cannot be
  // projected (outside the target's domain, or beyond the projection) becomes
  // empty; S_OK either way.
  virtual HRESULT Project(ISpatialReference* reference) = 0;
  virtual HRESULT SnapToSpatialReference() = 0;
  // In a geographic system, brings longitudes into [-half circle, half circle).
  virtual HRESULT GeoNormalize() = 0;
  // The same, into [longitude - half circle, longitude + half circle).
  virtual HRESULT GeoNormalizeFromLongitude(double longitude) = 0;
};

struct ITransformation;

// Projection through an optional transformation object.
struct IGeometry2 : IGeometry {
  COM_INTERFACE_ID("{B79B2D7E-DBC8-11D3-9F60-00C04F6BDD7F}");
  COM_INTERFACE_BASE(IGeometry);
  // direction 0 applies the transformation forward, 1 inverse; the
  // densification arguments apply to curves and are not used by points.
  virtual HRESULT ProjectEx(ISpatialReference* reference, int32_t direction,
                            ITransformation* transformation, VARIANT_BOOL angularDensify,
                            double maxSegmentLength, double maxDeviation) = 0;
};

struct IPoint : IGeometry {
  COM_INTERFACE_ID("{1B077915-38C5-11D0-92D2-00805F7C28B0}");
  COM_INTERFACE_BASE(IGeometry);
  virtual HRESULT QueryCoords(double* x, double* y) = 0;
  virtual HRESULT PutCoords(double x, double y) = 0;
  virtual HRESULT X(double* x) = 0;
  virtual HRESULT SetX(double x) = 0;
  virtual HRESULT Y(double* y) = 0;
  virtual HRESULT SetY(double y) = 0;
  virtual HRESULT Z(double* z) = 0;
  virtual HRESULT SetZ(double z) = 0;
  virtual HRESULT M(double* m) = 0;
  virtual HRESULT SetM(double m) = 0;
  virtual HRESULT ID(int32_t* id) = 0;
  virtual HRESULT SetID(int32_t id) = 0;
};

struct IZAware : IUnknown {
  COM_INTERFACE_ID("{EFEEB8B3-DC23-11D2-9F2E-00C04F6BDF0D}");
  virtual HRESULT ZAware(VARIANT_BOOL* aware) = 0;
  virtual HRESULT SetZAware(VARIANT_BOOL aware) = 0;
  // True when every Z is a number.
  virtual HRESULT ZSimple(VARIANT_BOOL* simple) = 0;
  virtual HRESULT DropZs() = 0;
};

struct IPointIDAware : IUnknown {
  COM_INTERFACE_ID("{739A1669-E870-11D2-9F30-00C04F6BDF0D}");
  virtual HRESULT PointIDAware(VARIANT_BOOL* aware) = 0;
  virtual HRESULT SetPointIDAware(VARIANT_BOOL aware) = 0;
  virtual HRESULT DropPointIDs() = 0;
};

struct IEnvelope : IGeometry {
  COM_INTERFACE_ID("{1B077914-38C5-11D0-92D2-00805F7C28B0}");
  COM_INTERFACE_BASE(IGeometry);
  virtual HRESULT Width(double* width) = 0;
  virtual HRESULT Height(double* height) = 0;
  virtual HRESULT XMin(double* value) = 0;
  virtual HRESULT SetXMin(double value) = 0;
  virtual HRESULT YMin(double* value) = 0;
  virtual HRESULT SetYMin(double value) = 0;
  virtual HRESULT XMax(double* value) = 0;
  virtual HRESULT SetXMax(double value) = 0;
  virtual HRESULT YMax(double* value) = 0;
  virtual HRESULT SetYMax(double value) = 0;
  virtual HRESULT PutCoords(double xMin, double yMin, double xMax, double yMax) = 0;
  virtual HRESULT QueryCoords(double* xMin, double* yMin, double* xMax, double* yMax) = 0;
  // Grows to take in the other envelope; an empty envelope becomes a copy of it.
  virtual HRESULT Union(IEnvelope* other) = 0;
  // Moves each side out by dx and dy, or scales width and height by them
  // about the centre when asRatio is true.
  virtual HRESULT Expand(double dx, double dy, VARIANT_BOOL asRatio) = 0;
  virtual HRESULT CenterAt(IPoint* center) = 0;
};

struct IEnvelopeZ : IUnknown {
  COM_INTERFACE_ID("{6B256ADF-1CDE-11D4-9F5C-00C04F6BDF0D}");
  virtual HRESULT ZMin(double* value) = 0;
  virtual HRESULT SetZMin(double value) = 0;
  virtual HRESULT ZMax(double* value) = 0;
  virtual HRESULT SetZMax(double value) = 0;
};

// Vertices with the part and the index within the part they belong to.
struct IEnumVertex : IUnknown {
  COM_INTERFACE_ID("{BCC065E2-CB6D-447E-9332-AE7B59EE1BA7}");
  virtual HRESULT Reset() = 0;
  // S_FALSE and null at the end.
  virtual HRESULT Next(IPoint** vertex, int32_t* partIndex, int32_t* vertexIndex) = 0;
};

// The vertices of a multipoint, polyline or polygon. Point(i) hands out the
// geometry's own vertex: changing it changes the geometry.
struct IPointCollection : IUnknown {
  COM_INTERFACE_ID("{DE08A214-4FC2-11D1-834E-0000F8775BE9}");
  virtual HRESULT PointCount(int32_t* count) = 0;
  virtual HRESULT Point(int32_t index, IPoint** vertex) = 0;
  // Adds a copy of the point at the end of the last part.
  virtual HRESULT AddPoint(IPoint* point) = 0;
  virtual HRESULT InsertPoint(int32_t index, IPoint* point) = 0;
  virtual HRESULT RemovePoints(int32_t index, int32_t count) = 0;
  virtual HRESULT UpdatePoint(int32_t index, IPoint* point) = 0;
  virtual HRESULT EnumVertices(IEnumVertex** vertices) = 0;
};

// Parts of a geometry: paths of a polyline, rings of a polygon, points of a multipoint.
struct IGeometryCollection : IUnknown {
  COM_INTERFACE_ID("{C801565E-99CA-11D0-82F7-0000F8034032}");
  virtual HRESULT GeometryCount(int32_t* count) = 0;
  // A part as a new geometry (a polyline of one path, a polygon of one ring, a point).
  virtual HRESULT Geometry(int32_t index, IGeometry** part) = 0;
  // Starts a new part with the vertices of the part (any geometry with vertices, or a point).
  virtual HRESULT AddGeometry(IGeometry* part) = 0;
};

// Builds a polyline's or polygon's outline: a circle, or parts added one by one.
struct ISegmentCollection : IUnknown {
  COM_INTERFACE_ID("{B3FE6B20-4FC2-11D1-834E-0000F8775BE9}");
  // Replaces the geometry by a circle about `center`: 72 vertices on it
  // (closed for a polygon), radius in the geometry's units.
  virtual HRESULT SetCircle(IPoint* center, double radius) = 0;
  virtual HRESULT SetEmpty() = 0;
  // Adds a part: the outline of a rectangle, or the vertices of a geometry.
  // before and after are accepted and must be missing.
  virtual HRESULT AddSegment(IUnknown* segment, const com::Variant& before,
                             const com::Variant& after) = 0;
};

// A rectangle made from an envelope; added to a segment collection it
// becomes a closed part of its four corners.
struct IRectangle : IUnknown {
  COM_INTERFACE_ID("{F2C4F0DE-C5AE-11D0-8307-0000F8034032}");
  virtual HRESULT SetFromEnvelope(IEnvelope* envelope) = 0;
  virtual HRESULT QueryCorners(double* xMin, double* yMin, double* xMax, double* yMax) = 0;
};

struct IPolyline : IUnknown {
  COM_INTERFACE_ID("{42E33CF9-2090-45C9-A2CC-D2E9173EC71A}");
  virtual HRESULT Length(double* length) = 0;
};

struct IPolygon : IUnknown {
  COM_INTERFACE_ID("{1474B936-0ECF-439C-8C09-D678FA143360}");
  // Shoelace area of the rings: outer rings clockwise count positive.
  virtual HRESULT Area(double* area) = 0;
  virtual HRESULT Close() = 0;
};

// Transformations of coordinates (display or geographic transformations).
// Arrays hold 2 * count doubles (x, y pairs) or count doubles (measures).
struct ITransformation : IUnknown {
  COM_INTERFACE_ID("{6F2CF924-7E00-11D0-82F4-0000F8034032}");
  virtual HRESULT TransformMeasuresFF(int32_t direction, int32_t count, const double* in,
                                      double* out) = 0;
  virtual HRESULT TransformMeasuresFI(int32_t direction, int32_t count, const double* in,
                                      int32_t* out) = 0;
  virtual HRESULT TransformMeasuresIF(int32_t direction, int32_t count, const int32_t* in,
                                      double* out) = 0;
  virtual HRESULT TransformMeasuresII(int32_t direction, int32_t count, const int32_t* in,
                                      int32_t* out) = 0;
  virtual HRESULT TransformPointsFF(int32_t direction, int32_t count, const double* in,
                                    double* out) = 0;
  virtual HRESULT TransformPointsFI(int32_t direction, int32_t count, const double* in,
                                    int32_t* out) = 0;
  virtual HRESULT TransformPointsIF(int32_t direction, int32_t count, const int32_t* in,
                                    double* out) = 0;
  virtual HRESULT TransformPointsII(int32_t direction, int32_t count, const int32_t* in,
                                    int32_t* out) = 0;
};

// A transformation between two spatial references.
struct IGeoTransformation : ITransformation {
  COM_INTERFACE_ID("{9273BB60-C611-11D2-BD08-0000F875BCCE}");
  COM_INTERFACE_BASE(ITransformation);
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT GetSpatialReferences(ISpatialReference** from, ISpatialReference** to) = 0;
  virtual HRESULT PutSpatialReferences(ISpatialReference* from, ISpatialReference* to) = 0;
};
