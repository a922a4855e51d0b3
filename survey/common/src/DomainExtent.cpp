/*
 * Reads the coordinate domain of a spatial reference, as plain numbers or as a new envelope,
 * derives a distance from its resolution, and grows an existing envelope to take in a position.
 * The envelope variant builds on the numeric one, so both share the clipping of y. The functions
 * keep no state between calls and report trouble through their HRESULT. The growing function reads
 * the sides first, works on local copies and writes back only when a copy changed.
 */
#include "survey/common/DomainExtent.h"

#include <cmath>
#include <limits>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace survey {
namespace {

constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kHighest = std::numeric_limits<double>::max();

// An envelope side nobody set: NaN, or the lowest double some libraries write for it.
bool IsEmptySide(double value) {
  return std::isnan(value) || value == kLowest;
}

// Takes `value` into [min, max]; true when that changed anything.
bool TakeIn(double value, bool empty, double* min, double* max) {
  // An empty range has no usable limits to compare with, so both ends collapse onto the value.
  if (empty) {
    *min = *max = value;
    return true;
  }
  // Strict comparisons leave a value on the border unreported: with [2, 5], 7 gives [2, 7] and
  // true, while 5 gives false.
  if (value < *min) {
    *min = value;
    return true;
  }
  if (value > *max) {
    *max = value;
    return true;
  }
  return false;
}

}  // namespace

HRESULT GetDomainExtent(ISpatialReference* reference, ExtentRecord* extent) {
  if (!reference) return E_INVALIDARG;
  if (!extent) return E_POINTER;
  // Filled locally so that a failed GetDomain leaves the caller's record untouched.
  ExtentRecord read;
  HRESULT hr = reference->GetDomain(&read.xMin, &read.xMax, &read.yMin, &read.yMax);
  if (FAILED(hr)) return hr;
  com::ComPtr<ISpatialReferenceDomainBound> bound;
  double halfCircle = 0.0, fullCircle = 0.0;
  if (SUCCEEDED(com::QueryTo(reference, &bound)) &&
      SUCCEEDED(bound->GetBounds(&halfCircle, &fullCircle))) {
    // A half circle of 180 gives a quarter of 90, so y is clipped to [-90, 90]; a reference
    // without these bounds keeps its domain as read.
    const double quarter = halfCircle / 2;
    if (-quarter > read.yMin) read.yMin = -quarter;
    if (read.yMax > quarter) read.yMax = quarter;
  }
  *extent = read;
  return hr;
}

HRESULT GetDomainEnvelope(ISpatialReference* reference, IEnvelope** envelope) {
  if (!envelope) return E_POINTER;
  *envelope = nullptr;
  if (!reference) return E_INVALIDARG;
  ExtentRecord extent;
  if (HRESULT hr = GetDomainExtent(reference, &extent); FAILED(hr)) return hr;
  com::ComPtr<IEnvelope> made;
  if (HRESULT hr = com::CreateObject(geometry::kClsidEnvelope, &made); FAILED(hr)) return hr;
  if (HRESULT hr = made->SetSpatialReference(reference); FAILED(hr)) return hr;
  // PutCoords takes both minima before both maxima, unlike GetDomain, which pairs the limits by
  // axis.
  if (HRESULT hr = made->PutCoords(extent.xMin, extent.yMin, extent.xMax, extent.yMax); FAILED(hr))
    return hr;
  *envelope = made.Detach();
  return S_OK;
}

HRESULT GetResolutionDistance(ISpatialReference* reference, double* distance) {
  if (!distance) return E_POINTER;
  *distance = -1.0;
  if (!reference) return E_INVALIDARG;
  double falseX = 0.0, falseY = 0.0, units = 0.0;
  HRESULT hr = reference->GetFalseOriginAndUnits(&falseX, &falseY, &units);
  // With 1000 units the distance is 0.002; on failure it stays at -1.
  if (SUCCEEDED(hr)) *distance = 2.0 / units;
  return hr;
}

HRESULT ExtendEnvelope(IEnvelope* envelope, const com::Variant& x, const com::Variant& y,
                       const com::Variant& z) {
  if (!envelope) return E_INVALIDARG;
  double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
  envelope->XMin(&xMin);
  envelope->YMin(&yMin);
  envelope->XMax(&xMax);
  envelope->YMax(&yMax);
  bool changedXY = false;
  if (x.vt == VT_R8) changedXY |= TakeIn(x.dblVal, IsEmptySide(xMin), &xMin, &xMax);
  if (y.vt == VT_R8) changedXY |= TakeIn(y.dblVal, IsEmptySide(yMin), &yMin, &yMax);
  if (changedXY) {
    // Both axes are written together, so an axis still NaN is opened to the whole double range.
    // Its lowest side counts as empty in a later call, where a first real value collapses it
    // again.
    if (std::isnan(xMin) || std::isnan(xMax)) {
      xMin = kLowest;
      xMax = kHighest;
    }
    if (std::isnan(yMin) || std::isnan(yMax)) {
      yMin = kLowest;
      yMax = kHighest;
    }
    envelope->SetXMin(xMin);
    envelope->SetYMin(yMin);
    envelope->SetXMax(xMax);
    envelope->SetYMax(yMax);
  }
  bool changedZ = false;
  com::ComPtr<IEnvelopeZ> envelopeZ;
  // Z is handled only where the envelope offers it, and here NaN alone marks an empty side.
  if (z.vt == VT_R8 && SUCCEEDED(com::QueryTo(envelope, &envelopeZ))) {
    double zMin = 0.0, zMax = 0.0;
    envelopeZ->ZMin(&zMin);
    envelopeZ->ZMax(&zMax);
    changedZ = TakeIn(z.dblVal, std::isnan(zMin), &zMin, &zMax);
    if (changedZ) {
      envelopeZ->SetZMin(zMin);
      envelopeZ->SetZMax(zMax);
    }
  }
  return changedXY || changedZ ? S_OK : S_FALSE;
}

}  // namespace survey
