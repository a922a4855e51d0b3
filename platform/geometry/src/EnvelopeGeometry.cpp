/*
 * Implements a rectangle whose emptiness lives in its numbers: NaN in xMin_ or yMin_ means there
 * is none, which Width, Union, Expand and others test before they compute. Union, Assign and
 * IsEqual resolve the other object to this class through AsEnvelope and then read its fields
 * directly. Copies run through Assign: Clone makes an object and assigns to it, Envelope hands out
 * a clone, and QueryEnvelope asks the target to assign from this one. Expand and CenterAt finish
 * in PutCoords, which orders the bounds, while the setters of single bounds store what they are
 * given.
 */
#include "EnvelopeGeometry.h"

#include <algorithm>
#include <cmath>

#include "CoordinateSystemAccess.h"
#include "Projector.h"
#include "com/ComError.h"
#include "com/OutParam.h"

namespace geometry {

namespace {

// The result is borrowed: the reference taken by the query is released on return, so the caller's
// object must stay alive. An IEnvelope implemented by another class gives null, as its fields
// cannot be read here.
EnvelopeGeometry* AsEnvelope(IUnknown* object) {
  com::ComPtr<IEnvelope> envelope;
  if (!object || FAILED(com::QueryTo(object, &envelope))) return nullptr;
  return dynamic_cast<EnvelopeGeometry*>(envelope.Get());
}
}  // namespace

// The maxima are not consulted. With only xMin and yMin set the envelope is not empty, and its
// width is still NaN.
bool EnvelopeGeometry::Empty() const {
  return std::isnan(xMin_) || std::isnan(yMin_);
}

HRESULT EnvelopeGeometry::GeometryType(int32_t* type) {
  return com::Out(type, int32_t(kGeometryEnvelope));
}
HRESULT EnvelopeGeometry::Dimension(int32_t* dimension) {
  return com::Out(dimension, int32_t(2));
}

HRESULT EnvelopeGeometry::SpatialReference(ISpatialReference** reference) {
  return com::Out(reference, reference_);
}

HRESULT EnvelopeGeometry::SetSpatialReference(ISpatialReference* reference) {
  reference_ = reference;
  return S_OK;
}

HRESULT EnvelopeGeometry::IsEmpty(VARIANT_BOOL* empty) {
  return com::Out(empty, VARIANT_BOOL(Empty() ? VARIANT_TRUE : VARIANT_FALSE));
}

HRESULT EnvelopeGeometry::SetEmpty() {
  // The Z range goes too, but zAware_ and the spatial reference stay, so a later PutCoords gives a
  // rectangle in the same system.
  xMin_ = yMin_ = xMax_ = yMax_ = zMin_ = zMax_ = kNaN;
  return S_OK;
}

HRESULT EnvelopeGeometry::QueryEnvelope(IEnvelope* envelope) {
  if (HRESULT hr = com::CheckOut(envelope); FAILED(hr)) return hr;
  com::ComPtr<IClone> target;
  if (HRESULT hr = com::QueryTo(envelope, &target); FAILED(hr)) return hr;
  // In a target of this class this replaces the spatial reference, Z range and awareness along
  // with the bounds.
  return target->Assign(static_cast<IClone*>(this));
}

HRESULT EnvelopeGeometry::Envelope(IEnvelope** envelope) {
  if (HRESULT hr = com::CheckOut(envelope); FAILED(hr)) return hr;
  com::ComPtr<IClone> copy;
  if (HRESULT hr = Clone(copy.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  // QueryInterface takes the caller's reference before copy drops its own, so the new object
  // survives the return.
  return copy->QueryInterface(IEnvelope::kIid, reinterpret_cast<void**>(envelope));
}

HRESULT EnvelopeGeometry::Project(ISpatialReference* reference) {
  if (!reference) return E_INVALIDARG;
  // Without bounds or without a reference of its own there is nothing to convert, and the envelope
  // merely takes on the new reference.
  if (!Empty() && reference_) {
    CoordinateSystem from = CoordinateSystemOf(reference_.Get());
    CoordinateSystem to = CoordinateSystemOf(reference);
    // All four corners are needed, since a projection may turn the rectangle and any of them can
    // then supply a new minimum or maximum. They are worked on as copies, so the bounds stay whole
    // until the last corner has succeeded.
    double xs[4] = {xMin_, xMax_, xMin_, xMax_}, ys[4] = {yMin_, yMin_, yMax_, yMax_};
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i) ok = ProjectXY(from, to, xs[i], ys[i]);
    if (ok) {
      xMin_ = *std::min_element(xs, xs + 4);
      xMax_ = *std::max_element(xs, xs + 4);
      yMin_ = *std::min_element(ys, ys + 4);
      yMax_ = *std::max_element(ys, ys + 4);
      double k = ZFactor(from, to);
      // An unset Z bound is NaN and stays NaN through the multiplication.
      zMin_ *= k;
      zMax_ *= k;
    } else {
      // One corner that cannot be projected empties the whole envelope; the call still succeeds
      // and the new reference is set.
      SetEmpty();
    }
  }
  reference_ = reference;
  return S_OK;
}

// The envelope moves as a whole, by where its minimum lands.
HRESULT EnvelopeGeometry::GeoNormalizeFromLongitude(double longitude) {
  // The maximum gets the same shift, taken before xMin_ is overwritten, so the width is kept.
  // Around 0 in degrees, 190 to 200 becomes -170 to -160, while 170 to 190 stays, its maximum
  // lying past 180.
  double moved = NormalizedLongitude(CoordinateSystemOf(reference_.Get()), xMin_, longitude);
  xMax_ += moved - xMin_;
  xMin_ = moved;
  return S_OK;
}

HRESULT EnvelopeGeometry::Width(double* width) {
  return com::Out(width, Empty() ? 0.0 : xMax_ - xMin_);
}
HRESULT EnvelopeGeometry::Height(double* height) {
  return com::Out(height, Empty() ? 0.0 : yMax_ - yMin_);
}
HRESULT EnvelopeGeometry::XMin(double* v) {
  // Bounds are handed out as stored, so after SetEmpty this gives NaN where Width gives 0.
  return com::Out(v, xMin_);
}
HRESULT EnvelopeGeometry::YMin(double* v) {
  return com::Out(v, yMin_);
}
HRESULT EnvelopeGeometry::XMax(double* v) {
  return com::Out(v, xMax_);
}
HRESULT EnvelopeGeometry::YMax(double* v) {
  return com::Out(v, yMax_);
}
HRESULT EnvelopeGeometry::ZMin(double* v) {
  return com::Out(v, zMin_);
}
HRESULT EnvelopeGeometry::ZMax(double* v) {
  return com::Out(v, zMax_);
}

HRESULT EnvelopeGeometry::SetXMin(double v) {
  // A bound set alone is not ordered against its opposite: an xMin of 5 beside an xMax of 3 makes
  // Width -2.
  xMin_ = v;
  return S_OK;
}
HRESULT EnvelopeGeometry::SetYMin(double v) {
  yMin_ = v;
  return S_OK;
}
HRESULT EnvelopeGeometry::SetXMax(double v) {
  xMax_ = v;
  return S_OK;
}
HRESULT EnvelopeGeometry::SetYMax(double v) {
  yMax_ = v;
  return S_OK;
}
HRESULT EnvelopeGeometry::SetZMin(double v) {
  zMin_ = v;
  return S_OK;
}
HRESULT EnvelopeGeometry::SetZMax(double v) {
  zMax_ = v;
  return S_OK;
}

HRESULT EnvelopeGeometry::PutCoords(double xMin, double yMin, double xMax, double yMax) {
  // Bounds given the wrong way round are put in order.
  xMin_ = std::min(xMin, xMax);
  // With NaN as their first argument std::min and std::max return it, so a NaN xMin makes both x
  // bounds NaN and the envelope empty.
  xMax_ = std::max(xMin, xMax);
  yMin_ = std::min(yMin, yMax);
  yMax_ = std::max(yMin, yMax);
  return S_OK;
}

HRESULT EnvelopeGeometry::QueryCoords(double* xMin, double* yMin, double* xMax, double* yMax) {
  if (HRESULT hr = com::CheckOut(xMin, yMin, xMax, yMax); FAILED(hr)) return hr;
  *xMin = xMin_;
  *yMin = yMin_;
  *xMax = xMax_;
  *yMax = yMax_;
  return S_OK;
}

HRESULT EnvelopeGeometry::Union(IEnvelope* other) {
  EnvelopeGeometry* o = AsEnvelope(other);
  if (!o) return E_INVALIDARG;
  // Both envelopes must be in one system, as the coordinates are merged as plain numbers. An empty
  // one adds nothing.
  if (o->Empty()) return S_OK;
  // Copied instead of merged, because std::min(NaN, v) yields NaN and the envelope would stay
  // empty. The spatial reference is not taken over.
  if (Empty()) {
    xMin_ = o->xMin_, yMin_ = o->yMin_, xMax_ = o->xMax_, yMax_ = o->yMax_;
    zMin_ = o->zMin_, zMax_ = o->zMax_;
    return S_OK;
  }
  xMin_ = std::min(xMin_, o->xMin_);
  yMin_ = std::min(yMin_, o->yMin_);
  xMax_ = std::max(xMax_, o->xMax_);
  yMax_ = std::max(yMax_, o->yMax_);
  // The Z bounds merge one by one, and an unset one gives way to a set one.
  if (!std::isnan(o->zMin_)) zMin_ = std::isnan(zMin_) ? o->zMin_ : std::min(zMin_, o->zMin_);
  if (!std::isnan(o->zMax_)) zMax_ = std::isnan(zMax_) ? o->zMax_ : std::max(zMax_, o->zMax_);
  return S_OK;
}

HRESULT EnvelopeGeometry::Expand(double dx, double dy, VARIANT_BOOL asRatio) {
  if (Empty()) return S_OK;
  if (asRatio) {
    // The ratio scales the half sizes about the centre: 0 to 10 with dx 1.5 is 5 plus or minus
    // 7.5, so -2.5 to 12.5.
    double cx = (xMin_ + xMax_) / 2, cy = (yMin_ + yMax_) / 2;
    double hw = (xMax_ - xMin_) / 2 * dx, hh = (yMax_ - yMin_) / 2 * dy;
    return PutCoords(cx - hw, cy - hh, cx + hw, cy + hh);
  }
  // The distance applies to both sides, so the width grows by twice dx. With dx -6, 0 to 10
  // becomes 6 and 4, which PutCoords stores as 4 to 6.
  return PutCoords(xMin_ - dx, yMin_ - dy, xMax_ + dx, yMax_ + dy);
}

HRESULT EnvelopeGeometry::CenterAt(IPoint* center) {
  if (!center) return E_INVALIDARG;
  double x = 0, y = 0;
  if (HRESULT hr = center->QueryCoords(&x, &y); FAILED(hr)) return hr;
  // An empty envelope becomes a rectangle of no size at the point.
  double hw = Empty() ? 0 : (xMax_ - xMin_) / 2, hh = Empty() ? 0 : (yMax_ - yMin_) / 2;
  return PutCoords(x - hw, y - hh, x + hw, y + hh);
}

HRESULT EnvelopeGeometry::ZAware(VARIANT_BOOL* aware) {
  return com::Out(aware, VARIANT_BOOL(zAware_ ? VARIANT_TRUE : VARIANT_FALSE));
}

HRESULT EnvelopeGeometry::SetZAware(VARIANT_BOOL aware) {
  zAware_ = aware != VARIANT_FALSE;
  return S_OK;
}

HRESULT EnvelopeGeometry::ZSimple(VARIANT_BOOL* simple) {
  return com::Out(simple,
                  VARIANT_BOOL(!zAware_ || !std::isnan(zMin_) ? VARIANT_TRUE : VARIANT_FALSE));
}

HRESULT EnvelopeGeometry::DropZs() {
  // Awareness is kept, so an aware envelope is not Z simple after this.
  zMin_ = zMax_ = kNaN;
  return S_OK;
}

HRESULT EnvelopeGeometry::Clone(IClone** copy) {
  if (HRESULT hr = com::CheckOut(copy); FAILED(hr)) return hr;
  com::ComPtr<EnvelopeGeometry> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  // Assign refuses only a source that is not an EnvelopeGeometry, which this object is.
  made->Assign(static_cast<IClone*>(this));
  *copy = static_cast<IClone*>(made.Detach());
  return S_OK;
}

HRESULT EnvelopeGeometry::Assign(IClone* source) {
  EnvelopeGeometry* o = AsEnvelope(source);
  if (!o) return E_INVALIDARG;
  xMin_ = o->xMin_, yMin_ = o->yMin_, xMax_ = o->xMax_, yMax_ = o->yMax_;
  zMin_ = o->zMin_, zMax_ = o->zMax_;
  zAware_ = o->zAware_;
  // The spatial reference object is shared, not cloned.
  reference_ = o->reference_;
  return S_OK;
}

HRESULT EnvelopeGeometry::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (HRESULT hr = com::CheckOut(equal); FAILED(hr)) return hr;
  EnvelopeGeometry* o = AsEnvelope(other);
  // NaN never equals NaN, so two empty envelopes need a case of their own. Z range, awareness and
  // spatial reference do not count.
  bool same = o && ((Empty() && o->Empty()) || (xMin_ == o->xMin_ && yMin_ == o->yMin_ &&
                                                xMax_ == o->xMax_ && yMax_ == o->yMax_));
  *equal = same ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace geometry
