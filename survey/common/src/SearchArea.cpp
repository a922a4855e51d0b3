/*
 * Builds the area around a point within a given distance, as an envelope or as a segment-based
 * shape, depending on the target's geometry type. An envelope target is filled directly by
 * EnvelopeSearchArea. Other targets must offer ISegmentCollection and receive a circle, or a
 * rectangle when the point lies in a geographic system, where the distance becomes an angle.
 */
#include "survey/common/SearchArea.h"

#include <cmath>
#include <numbers>

#include "UnitFactors.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/common/Geodesy.h"

namespace survey {
namespace {

// How near the pole a search area may reach: closer, 1/cos φ grows without bound.
constexpr double kLatitudeLimit = std::numbers::pi / 2 - std::numbers::pi * 1e-6;

// Null when the point has no reference or its reference is not geographic; callers use that to
// choose between plain and angular distances.
com::ComPtr<IGeographicCoordinateSystem> GeographicSystemOf(IPoint* point) {
  com::ComPtr<ISpatialReference> reference;
  com::ComPtr<IGeographicCoordinateSystem> geographic;
  if (SUCCEEDED(point->SpatialReference(reference.ReleaseAndGetAddressOf())) && reference)
    com::QueryTo(reference.Get(), &geographic);
  return geographic;
}

// The point's envelope grown by `distance` meters into `envelope`.
HRESULT EnvelopeSearchArea(IPoint* point, double distance, IEnvelope* envelope) {
  if (HRESULT hr = point->QueryEnvelope(envelope); FAILED(hr)) return hr;
  com::ComPtr<IGeographicCoordinateSystem> geographic = GeographicSystemOf(point);
  // Outside a geographic system the distance is passed on unconverted, so it counts in the
  // coordinates' own units.
  if (!geographic) return envelope->Expand(distance, distance, VARIANT_FALSE);
  double radiansPerUnit = 1.0, y = 0.0;
  if (HRESULT hr = RadiansPerUnitOf(geographic.Get(), &radiansPerUnit); FAILED(hr)) return hr;
  point->Y(&y);
  const double arc = distance / kEarthRadius;
  const double phi = y * radiansPerUnit;
  // Refuses areas reaching too near a pole. The envelope already holds the point's own extent by
  // then, so callers must not use it after a failure.
  if (std::abs(phi) + arc > kLatitudeLimit) return E_INVALIDARG;
  const double arcInUnits = arc / radiansPerUnit;
  // Meridians converge by cos φ, so the width in longitude grows: at latitude 60° the cosine is
  // 0.5 and x expands by twice as much as y.
  return envelope->Expand(std::abs(arcInUnits / std::cos(phi)), arcInUnits, VARIANT_FALSE);
}

}  // namespace

HRESULT BuildSearchArea(IPoint* point, double distance, IGeometry* target) {
  // Written as a negated comparison so that a NaN distance is refused along with zero and negative
  // ones.
  if (!point || !target || !(distance > 0)) return E_INVALIDARG;
  int32_t type = geometry::kGeometryNull;
  target->GeometryType(&type);
  if (type == geometry::kGeometryEnvelope) {
    com::ComPtr<IEnvelope> envelope;
    if (FAILED(com::QueryTo(target, &envelope))) return E_INVALIDARG;
    return EnvelopeSearchArea(point, distance, envelope.Get());
  }

  com::ComPtr<ISegmentCollection> segments;
  if (FAILED(com::QueryTo(target, &segments))) return E_INVALIDARG;
  com::ComPtr<ISpatialReference> reference;
  point->SpatialReference(reference.ReleaseAndGetAddressOf());
  target->SetSpatialReference(reference.Get());
  if (!GeographicSystemOf(point)) return segments->SetCircle(point, distance);

  com::ComPtr<IEnvelope> area;
  com::ComPtr<IRectangle> rectangle;
  HRESULT hr = com::CreateObject(geometry::kClsidEnvelope, &area);
  if (SUCCEEDED(hr)) hr = EnvelopeSearchArea(point, distance, area.Get());
  if (SUCCEEDED(hr)) hr = com::CreateObject(geometry::kClsidRectangle, &rectangle);
  if (SUCCEEDED(hr)) hr = rectangle->SetFromEnvelope(area.Get());
  if (FAILED(hr)) return hr;
  // Old segments are dropped after the rectangle is ready, so an earlier failure leaves them in
  // place, though the target's reference has already changed.
  segments->SetEmpty();
  return segments->AddSegment(rectangle.Get(), com::Variant::Missing(), com::Variant::Missing());
}

}  // namespace survey
