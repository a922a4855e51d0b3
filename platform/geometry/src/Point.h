// Point: X, Y, Z, M and a point ID in a spatial reference. An empty point has
// no X and Y (NaN). Points are also the live vertices of point collections.
#pragma once

#include <cmath>
#include <limits>

#include "PointRareValues.h"
#include "com/Object.h"
#include "com/ObjectPool.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/PointValues.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

// Pooled: a survey feature holds a clone of its own.
class Point final : public com::ComObject<IPoint, IGeometry2, IZAware, IPointIDAware, IClone>,
                    public com::PooledObject {
 public:
  static constexpr GUID kClsid = kClsidPoint;
  static constexpr const char* kProgId = "ovraGeometry.Point.1";
  static constexpr const char* kVersionIndependentProgId = "ovraGeometry.Point";
  static constexpr const char* kDescription = "Point Class";

  // IGeometry, IGeometry2
  HRESULT GeometryType(int32_t* type) override;
  HRESULT Dimension(int32_t* dimension) override;
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT SetSpatialReference(ISpatialReference* reference) override;
  HRESULT IsEmpty(VARIANT_BOOL* empty) override;
  HRESULT SetEmpty() override;
  HRESULT QueryEnvelope(IEnvelope* envelope) override;
  HRESULT Envelope(IEnvelope** envelope) override;
  HRESULT Project(ISpatialReference* reference) override;
  HRESULT SnapToSpatialReference() override { return S_OK; }
  HRESULT GeoNormalize() override { return GeoNormalizeFromLongitude(0.0); }
  HRESULT GeoNormalizeFromLongitude(double longitude) override;
  HRESULT ProjectEx(ISpatialReference* reference, int32_t direction,
                    ITransformation* transformation, VARIANT_BOOL angularDensify,
                    double maxSegmentLength, double maxDeviation) override;

  // IPoint
  HRESULT QueryCoords(double* x, double* y) override;
  HRESULT PutCoords(double x, double y) override;
  HRESULT X(double* x) override;
  HRESULT SetX(double x) override;
  HRESULT Y(double* y) override;
  HRESULT SetY(double y) override;
  HRESULT Z(double* z) override;
  HRESULT SetZ(double z) override;
  HRESULT M(double* m) override;
  HRESULT SetM(double m) override;
  HRESULT ID(int32_t* id) override;
  HRESULT SetID(int32_t id) override;

  // IZAware, IPointIDAware
  HRESULT ZAware(VARIANT_BOOL* aware) override;
  HRESULT SetZAware(VARIANT_BOOL aware) override;
  HRESULT ZSimple(VARIANT_BOOL* simple) override;
  HRESULT DropZs() override;
  HRESULT PointIDAware(VARIANT_BOOL* aware) override;
  HRESULT SetPointIDAware(VARIANT_BOOL aware) override;
  HRESULT DropPointIDs() override;

  // IClone
  HRESULT Clone(IClone** copy) override;
  HRESULT Assign(IClone* source) override;
  HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) override;
  HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) override {
    return IsEqual(other, identical);
  }

  // For the collections that hold points as vertices.
  bool Empty() const { return std::isnan(x_) || std::isnan(y_); }
  double x() const { return x_; }
  double y() const { return y_; }
  double z() const { return z_; }
  // A new point of `values`: E_OUTOFMEMORY when none can be made.
  static HRESULT Make(const PointValues& values, com::ComPtr<Point>* made);
  PointValues Values() const;
  // Throw std::bad_alloc when no room is left for an M or a spatial reference. CopyValues takes
  // all but the spatial reference.
  void SetValues(const PointValues& values);
  void CopyValues(const Point& other);
  // Re-expresses the coordinates; false when the point cannot be projected.
  bool ProjectValues(ISpatialReference* from, ISpatialReference* to);

 private:
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // First: it takes the room the object base leaves behind its count.
  int32_t id_ = 0;
  double x_ = kNaN, y_ = kNaN, z_ = kNaN;
  PointRareValues rare_;  // M, spatial reference, awareness flags
};

// A point of this library behind any of its interfaces, or null.
Point* AsPoint(IUnknown* object);

}  // namespace geometry
