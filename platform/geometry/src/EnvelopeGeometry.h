// Envelope: an axis-parallel rectangle, with an optional Z range. An empty
// envelope has NaN bounds.
#pragma once

#include <limits>

#include "com/Object.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

// The interfaces work on one set of fields, so a Z range set through IEnvelopeZ is what ZSimple
// tests and Clone copies. A new object is empty, unaware of Z and without a spatial reference.
class EnvelopeGeometry : public com::ComObject<IEnvelope, IEnvelopeZ, IZAware, IClone> {
 public:
  static constexpr GUID kClsid = kClsidEnvelope;
  static constexpr const char* kProgId = "ovraGeometry.Envelope.1";
  static constexpr const char* kVersionIndependentProgId = "ovraGeometry.Envelope";
  static constexpr const char* kDescription = "Envelope Class";

  HRESULT GeometryType(int32_t* type) override;
  HRESULT Dimension(int32_t* dimension) override;
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT SetSpatialReference(ISpatialReference* reference) override;
  HRESULT IsEmpty(VARIANT_BOOL* empty) override;
  HRESULT SetEmpty() override;
  // Fills an object the caller already has, whereas Envelope hands out a new one.
  HRESULT QueryEnvelope(IEnvelope* envelope) override;
  HRESULT Envelope(IEnvelope** envelope) override;
  // Projects the four corners and takes their extent.
  HRESULT Project(ISpatialReference* reference) override;
  // Accepted without effect: the bounds keep their full precision.
  HRESULT SnapToSpatialReference() override { return S_OK; }
  // For a geographic system in degrees this brings xMin into [-180, 180).
  HRESULT GeoNormalize() override { return GeoNormalizeFromLongitude(0.0); }
  HRESULT GeoNormalizeFromLongitude(double longitude) override;

  HRESULT Width(double* width) override;
  HRESULT Height(double* height) override;
  HRESULT XMin(double* value) override;
  HRESULT SetXMin(double value) override;
  HRESULT YMin(double* value) override;
  HRESULT SetYMin(double value) override;
  HRESULT XMax(double* value) override;
  HRESULT SetXMax(double value) override;
  HRESULT YMax(double* value) override;
  HRESULT SetYMax(double value) override;
  HRESULT PutCoords(double xMin, double yMin, double xMax, double yMax) override;
  HRESULT QueryCoords(double* xMin, double* yMin, double* xMax, double* yMax) override;
  HRESULT Union(IEnvelope* other) override;
  // With asRatio, dx and dy are factors on the size, 1 leaving it as it is; otherwise they are
  // distances added on both sides.
  HRESULT Expand(double dx, double dy, VARIANT_BOOL asRatio) override;
  HRESULT CenterAt(IPoint* center) override;

  HRESULT ZMin(double* value) override;
  HRESULT SetZMin(double value) override;
  HRESULT ZMax(double* value) override;
  HRESULT SetZMax(double value) override;

  HRESULT ZAware(VARIANT_BOOL* aware) override;
  HRESULT SetZAware(VARIANT_BOOL aware) override;
  HRESULT ZSimple(VARIANT_BOOL* simple) override;
  HRESULT DropZs() override;

  HRESULT Clone(IClone** copy) override;
  HRESULT Assign(IClone* source) override;
  HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) override;
  // Identity is judged by value, not by object, so a clone is identical to its source.
  HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) override {
    return IsEqual(other, identical);
  }

 private:
  // Has to be tested with std::isnan, as a comparison with it by == is false.
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  bool Empty() const;
  double xMin_ = kNaN, yMin_ = kNaN, xMax_ = kNaN, yMax_ = kNaN, zMin_ = kNaN, zMax_ = kNaN;
  // Independent of the Z numbers: setting zMin_ or zMax_ does not switch it on.
  bool zAware_ = false;
  // Null until set; Project then adopts the requested reference without converting the bounds.
  com::ComPtr<ISpatialReference> reference_;
};

}  // namespace geometry
