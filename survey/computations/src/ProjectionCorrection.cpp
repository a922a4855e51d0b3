// a, b, f semi-major axis, semi-minor axis and flattening of the ellipsoid (m); e² its first
// eccentricity squared; B the mean Northing of the line reduced to the central meridian (m),
// φ ≈ B / (a (1 − e²)) its latitude to first order; M and N the radii of curvature in the
// meridian and the prime vertical at φ.
#include "ProjectionCorrection.h"

#include <cmath>
#include <optional>

#include "CorrectionSupport.h"
#include "com/OutParam.h"
#include "geometry/Codes.h"
#include "geometry/ProjectionFactors.h"

namespace survey {
namespace {

constexpr win::UINT kProjectionNameText = 8017;
constexpr win::UINT kProjectionDescriptionText = 8027;

constexpr double kTiny = 1e-9;
constexpr double kLargestProjectionCorrection = 60.0;                      // m
constexpr double kSmallestRadius = 6000000.0, kLargestRadius = 7000000.0;  // m

// `read`'s value, or `fallback` when it cannot be read.
template <class Object>
double ValueOr(Object* object, HRESULT (Object::*read)(double*), double fallback) {
  double value = 0.0;
  return SUCCEEDED((object->*read)(&value)) ? value : fallback;
}

// Walks from the geographic system over its datum to the spheroid and answers null as soon as a
// link is missing, a null argument included.
com::ComPtr<ISpheroid> SpheroidOf(IGeographicCoordinateSystem* geographic) {
  com::ComPtr<IDatum> datum;
  com::ComPtr<ISpheroid> spheroid;
  if (geographic && SUCCEEDED(geographic->Datum(datum.ReleaseAndGetAddressOf())) && datum)
    datum->Spheroid(spheroid.ReleaseAndGetAddressOf());
  return spheroid;
}

HRESULT ReadPlanePosition(ISurveyCoordinate* coordinate, double* easting, double* northing) {
  using C = ISurveyCoordinate;
  if (!coordinate) return E_FAIL;
  HRESULT hr = ReadReal(coordinate, &C::Northing, northing);
  if (SUCCEEDED(hr)) hr = ReadReal(coordinate, &C::Easting, easting);
  return hr;
}

}  // namespace

// semiMinor_ is computed from semiMajor_ and flattening_, so both must be declared before it in
// the class.
CProjectionCorrection::CProjectionCorrection()
    : CInternalCorrection(kProjectionCorrection, kProjectionNameText, kProjectionDescriptionText),
      semiMinor_(semiMajor_ * (1.0 - flattening_)) {}

HRESULT CProjectionCorrection::SetSpatialReference(ISpatialReference* reference) {
  if (!reference) return E_INVALIDARG;
  reference_ = reference;
  // Has to come before DeriveMeanRadius, which works on the ellipsoid, false northing and scale
  // stored here. If the radius then fails, the new reference and its parameters stay in place.
  TakeProjection(reference);
  return DeriveMeanRadius();
}

HRESULT CProjectionCorrection::SpatialReference(ISpatialReference** reference) const {
  if (!reference) return E_POINTER;
  *reference = nullptr;
  if (!reference_) return E_FAIL;
  return reference_.CopyTo(reference);
}

HRESULT CProjectionCorrection::ScaleFactor(double* factor) const {
  return com::Out(factor, scaleFactor_);
}

HRESULT CProjectionCorrection::SetScaleFactor(double factor) {
  // Written as a negated range so that NaN is refused too.
  if (!(factor >= 0.0 && factor <= 5.0)) return E_INVALIDARG;
  scaleFactor_ = factor;
  return S_OK;
}

HRESULT CProjectionCorrection::MeanRadius(double* meters) const {
  return com::Out(meters, meanRadius_);
}

HRESULT CProjectionCorrection::Correction(double* meters) const {
  return com::Out(meters, correction_);
}

void CProjectionCorrection::TakeProjection(ISpatialReference* reference) {
  com::ComPtr<ISpatialReference> held(reference);
  // A reference that is itself geographic supplies the spheroid directly; for a projected one this
  // pointer is replaced below by its underlying geographic system.
  com::ComPtr<IGeographicCoordinateSystem> geographic = held.As<IGeographicCoordinateSystem>();
  // Stays true for a reference that is not projected or whose projection code cannot be read. Only
  // a code that is read and differs selects the scale factor method in Calculate.
  transverseMercator_ = true;
  if (auto projected = held.As<IProjectedCoordinateSystem>()) {
    using P = IProjectedCoordinateSystem;
    com::ComPtr<IProjection> projection;
    int32_t code = 0;
    if (SUCCEEDED(projected->Projection(projection.ReleaseAndGetAddressOf())) && projection &&
        SUCCEEDED(projection->FactoryCode(&code)))
      transverseMercator_ = code == geometry::kProjectionTransverseMercator;
    // The fallbacks are neutral: no offsets and a scale of 1.
    falseNorthing_ = ValueOr(projected.Get(), &P::FalseNorthing, 0.0);
    falseEasting_ = ValueOr(projected.Get(), &P::FalseEasting, 0.0);
    scaleFactor_ = ValueOr(projected.Get(), &P::ScaleFactor, 1.0);
    projected->GeographicCoordinateSystem(geographic.ReleaseAndGetAddressOf());
  }
  // Without a spheroid the ellipsoid held so far is kept. With one, a value that cannot be read
  // becomes 0, the mark of a missing value that CompleteEllipsoid looks for.
  if (auto spheroid = SpheroidOf(geographic.Get())) {
    semiMajor_ = ValueOr(spheroid.Get(), &ISpheroid::SemiMajorAxis, 0.0);
    semiMinor_ = ValueOr(spheroid.Get(), &ISpheroid::SemiMinorAxis, 0.0);
    flattening_ = ValueOr(spheroid.Get(), &ISpheroid::Flattening, 0.0);
  }
}

bool CProjectionCorrection::CompleteEllipsoid() {
  if (semiMajor_ != semiMinor_ && flattening_ < kTiny && std::fabs(semiMajor_) > kTiny)
    flattening_ = (semiMajor_ - semiMinor_) / semiMajor_;
  if (semiMinor_ == 0.0 && semiMajor_ != 0.0) semiMinor_ = semiMajor_ * (1.0 - flattening_);
  return semiMajor_ > 0.0 && semiMinor_ > 0.0;
}

HRESULT CProjectionCorrection::DeriveMeanRadius() {
  const double a = semiMajor_;
  if (a <= 0.0 || semiMinor_ < 0.0 || flattening_ < 0.0) return E_FAIL;
  // A missing semi-minor axis is derived locally and not stored; if the flattening is 0 as well,
  // the figure is a sphere and e2 is 0.
  const double b = semiMinor_ != 0.0 ? semiMinor_ : a * (1.0 - flattening_);
  const double e2 = (a * a - b * b) / (a * a);
  double meanNorthing = ((northings_[0] - falseNorthing_) + (northings_[1] - falseNorthing_)) / 2;
  // Takes the projection's scale out of the grid northing; a scale near 0 is skipped to avoid
  // dividing by it.
  if (std::fabs(scaleFactor_) > kTiny) meanNorthing /= scaleFactor_;
  // The divisor is the meridian radius at the equator, so the quotient is in radians: on WGS 84 a
  // northing of 5000000 m gives about 0.789, or 45.2 degrees.
  const double phi = meanNorthing / (a * (1.0 - e2));
  const double w2 = 1.0 - e2 * std::sin(phi) * std::sin(phi);
  const double meridian = a * (1.0 - e2) / std::pow(w2, 1.5);
  const double primeVertical = a / std::sqrt(w2);
  // The geometric mean of the two radii is the Gaussian mean radius, about 6378 km at that
  // latitude.
  meanRadius_ = std::sqrt(meridian * primeVertical);
  // The radius is stored before it is judged, so it is kept even when the answer is E_FAIL.
  return meanRadius_ >= kSmallestRadius && meanRadius_ <= kLargestRadius ? S_OK : E_FAIL;
}

CProjectionCorrection::Result CProjectionCorrection::Calculate() {
  // Must run first, since it completes the ellipsoid values in place and stops on one without
  // positive axes.
  if (!CompleteEllipsoid()) return kInvalidEllipsoid;
  if (FAILED(ReadPlanePosition(From(), &eastings_[0], &northings_[0])) ||
      FAILED(ReadPlanePosition(To(), &eastings_[1], &northings_[1])))
    return kMissingValue;
  const double s = std::hypot(eastings_[1] - eastings_[0], northings_[1] - northings_[0]);
  // Transverse Mercator goes straight to the closed formula; other projections use it only when a
  // scale factor along the line cannot be had.
  if (transverseMercator_ || !CorrectionFromScale(s)) {
    // Removing the false easting leaves the distances from the central meridian. With both at 100
    // km, s = 1000 m, a radius of 6378 km and scale 1, the correction is about 0.123 m.
    const double y1 = eastings_[0] - falseEasting_, y2 = eastings_[1] - falseEasting_;
    correction_ =
        (y1 * y1 + y1 * y2 + y2 * y2) * s / (6.0 * meanRadius_ * meanRadius_) * scaleFactor_;
  }
  // A correction over the limit is reported as a failure but remains in correction_.
  return correction_ > kLargestProjectionCorrection ? kCorrectionOutOfRange : kSuccess;
}

bool CProjectionCorrection::CorrectionFromScale(double s) {
  auto scaleAt = [&](double easting, double northing) {
    const std::optional<geometry::ProjectionFactors> factors =
        geometry::ProjectionFactorsAt(reference_.Get(), easting, northing);
    return factors ? std::optional(factors->scale) : std::nullopt;
  };
  const std::optional<double> k1 = scaleAt(eastings_[0], northings_[0]);
  const std::optional<double> km =
      scaleAt((eastings_[0] + eastings_[1]) / 2, (northings_[0] + northings_[1]) / 2);
  const std::optional<double> k2 = scaleAt(eastings_[1], northings_[1]);
  // correction_ is still untouched at this point, so the caller can fall back to the closed
  // formula.
  if (!k1 || !km || !k2) return false;
  // Simpson's rule averages the scale over the line, and subtracting scaleFactor_ leaves only the
  // part beyond that constant scale. With 0.9997, 0.9998 and 0.9999 against 0.9996, 1000 m gets
  // 0.2 m.
  correction_ = s * ((*k1 + 4.0 * *km + *k2) / 6.0 - scaleFactor_);
  return true;
}

HRESULT CProjectionCorrection::Compute() {
  switch (Calculate()) {
    case kSuccess:
      return S_OK;
    case kInvalidEllipsoid:
      return E_INVALIDARG;
    // A missing coordinate value and a correction over the limit both end here.
    default:
      return E_FAIL;
  }
}

HRESULT CProjectionCorrection::HorizontalDistanceCorrection(double* correction) {
  if (!correction) return E_INVALIDARG;
  *correction = 0.0;
  if (HRESULT hr = Compute(); FAILED(hr)) return hr;
  *correction = correction_;
  return S_OK;
}

HRESULT CProjectionCorrection::SlopeDistanceCorrection(double* correction) {
  // The output is cleared even though nothing is computed, and null is tolerated here.
  if (correction) *correction = 0.0;
  return E_NOTIMPL;
}

}  // namespace survey
