// PointCollectionGeometry: multipoints, polylines and polygons as parts of
// vertices. The vertices are points held by the geometry and handed out as
// they are, so a caller that changes a vertex changes the geometry.
#pragma once

#include <vector>

#include "Point.h"
#include "com/Object.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

// One class serves all three kinds, and type_ decides which of them an object is. The interfaces
// listed under ComObject suit each kind; the segment, polyline and polygon interfaces are separate
// bases because they depend on the type, and QueryFallback grants them.
class PointCollectionGeometry
    : public com::ComObject<IGeometry2, IPointCollection, IGeometryCollection, IZAware,
                            IPointIDAware, IClone>,
      public ISegmentCollection,
      public IPolyline,
      public IPolygon {
 public:
  explicit PointCollectionGeometry(int32_t type) : type_(type) {}

  // The separate interface bases bring IUnknown methods of their own. Overriding the three here
  // sends a call through any base to ComObject's single lookup and reference count.
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  HRESULT GeometryType(int32_t* type) override;
  HRESULT Dimension(int32_t* dimension) override;
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT SetSpatialReference(ISpatialReference* reference) override;
  HRESULT IsEmpty(VARIANT_BOOL* empty) override;
  HRESULT SetEmpty() override;
  HRESULT QueryEnvelope(IEnvelope* envelope) override;
  HRESULT Envelope(IEnvelope** envelope) override;
  // A vertex that cannot be projected makes the whole geometry empty.
  HRESULT Project(ISpatialReference* reference) override;
  // Succeeds without moving a vertex.
  HRESULT SnapToSpatialReference() override { return S_OK; }
  HRESULT GeoNormalize() override { return GeoNormalizeFromLongitude(0.0); }
  HRESULT GeoNormalizeFromLongitude(double longitude) override;
  HRESULT ProjectEx(ISpatialReference* reference, int32_t direction,
                    ITransformation* transformation, VARIANT_BOOL angularDensify,
                    double maxSegmentLength, double maxDeviation) override;

  HRESULT PointCount(int32_t* count) override;
  HRESULT Point(int32_t index, IPoint** vertex) override;
  HRESULT AddPoint(IPoint* point) override;
  HRESULT InsertPoint(int32_t index, IPoint* point) override;
  HRESULT RemovePoints(int32_t index, int32_t count) override;
  HRESULT UpdatePoint(int32_t index, IPoint* point) override;
  HRESULT EnumVertices(IEnumVertex** vertices) override;

  HRESULT GeometryCount(int32_t* count) override;
  HRESULT Geometry(int32_t index, IGeometry** part) override;
  HRESULT AddGeometry(IGeometry* part) override;

  HRESULT ZAware(VARIANT_BOOL* aware) override;
  HRESULT SetZAware(VARIANT_BOOL aware) override;
  HRESULT ZSimple(VARIANT_BOOL* simple) override;
  HRESULT DropZs() override;
  HRESULT PointIDAware(VARIANT_BOOL* aware) override;
  HRESULT SetPointIDAware(VARIANT_BOOL aware) override;
  HRESULT DropPointIDs() override;

  HRESULT Clone(IClone** copy) override;
  HRESULT Assign(IClone* source) override;
  HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) override;
  // No stricter than IsEqual: two separate objects with equal content are identical here.
  HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) override {
    return IsEqual(other, identical);
  }

  // ISegmentCollection: polylines and polygons only.
  HRESULT SetCircle(IPoint* center, double radius) override;
  HRESULT AddSegment(IUnknown* segment, const com::Variant& before,
                     const com::Variant& after) override;

  HRESULT Length(double* length) override;
  HRESULT Area(double* area) override;
  HRESULT Close() override;

  using Part = std::vector<com::ComPtr<geometry::Point>>;
  // The live list, not a copy. Edits show through it and can invalidate iterators into it, so do
  // not hold iterators across a call that adds or removes vertices.
  const std::vector<Part>& Parts() const { return parts_; }
  // The area a ring encloses: positive for clockwise (outer) rings, negative for holes.
  static double RingArea(const Part& ring);
  // Appends a part of copies of the given vertices.
  void AddPart(const std::vector<geometry::Point*>& vertices);

 protected:
  // A further interface that depends on the type needs both a base class above and a case in this
  // method.
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  // The vertex at a global index, or null.
  geometry::Point* VertexAt(int32_t index, size_t* part = nullptr, size_t* within = nullptr);
  // Returns a new point that shares nothing of its identity with the argument; throws on failure.
  com::ComPtr<geometry::Point> CopyOf(IPoint* point);

  // Set at construction and not changed afterwards; Assign refuses a source of another type, so
  // interfaces already handed out stay right.
  int32_t type_;
  // Global vertex indices count through these parts in order, so removing a part renumbers what
  // follows it.
  std::vector<Part> parts_;
  // Kept apart from the vertices: setting it neither adds nor drops Z values, but ZSimple consults
  // it.
  bool zAware_ = false;
  // Likewise only a flag; DropPointIDs works on the vertices and leaves it as it is.
  bool idAware_ = false;
  // The system of the collection's coordinates, null for none. It takes precedence over what a
  // vertex carries, since it is written over the vertex's own before projecting.
  com::ComPtr<ISpatialReference> reference_;
};

// Adds identity for registration but no state or behaviour, so the plain base objects that Clone
// and Geometry build from type_ answer for the same interfaces.
class Polyline : public PointCollectionGeometry {
 public:
  static constexpr GUID kClsid = kClsidPolyline;
  static constexpr const char* kProgId = "ovraGeometry.Polyline.1";
  static constexpr const char* kVersionIndependentProgId = "ovraGeometry.Polyline";
  static constexpr const char* kDescription = "Polyline Class";
  Polyline() : PointCollectionGeometry(kGeometryPolyline) {}
};

// Starts without rings. Each part is one ring, and an open one stays open until Close is called.
class Polygon : public PointCollectionGeometry {
 public:
  static constexpr GUID kClsid = kClsidPolygon;
  static constexpr const char* kProgId = "ovraGeometry.Polygon.1";
  static constexpr const char* kVersionIndependentProgId = "ovraGeometry.Polygon";
  static constexpr const char* kDescription = "Polygon Class";
  Polygon() : PointCollectionGeometry(kGeometryPolygon) {}
};

// The kind without segment interfaces. Three AddPoint calls on an empty one give three parts of
// one vertex, so GeometryCount and PointCount both answer 3.
class Multipoint : public PointCollectionGeometry {
 public:
  static constexpr GUID kClsid = kClsidMultipoint;
  static constexpr const char* kProgId = "ovraGeometry.Multipoint.1";
  static constexpr const char* kVersionIndependentProgId = "ovraGeometry.Multipoint";
  static constexpr const char* kDescription = "Multipoint Class";
  Multipoint() : PointCollectionGeometry(kGeometryMultipoint) {}
};

// A geometry of this library behind any of its interfaces, or null.
PointCollectionGeometry* AsPointCollection(IUnknown* object);

}  // namespace geometry
