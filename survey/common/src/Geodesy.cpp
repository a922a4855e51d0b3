// The direct problem maps the ellipsoid conformally onto a sphere of radius a·√(1 + e′²)/V²
// about the start point (V² = 1 + e′² cos² φ₁), solves it there and maps back through the
// series of the sphere's latitude. Notation: e² = f(2 − f), e′² = e²/(1 − e²),
// A = √(1 + e′² cos⁴ φ₁), σ the arc on the sphere. The longitude difference uses the plain arc
// tangent: within survey distances its denominator stays positive.
#include "survey/common/Geodesy.h"

#include <algorithm>
#include <cmath>

#include "UnitFactors.h"
#include "com/ComPtr.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace survey {

double GreatCircleDistance(double x1, double y1, double x2, double y2, bool inDegrees) {
  if (inDegrees) {
    x1 *= kDegreesToRadians;
    y1 *= kDegreesToRadians;
    x2 *= kDegreesToRadians;
    y2 *= kDegreesToRadians;
  }
  const double c = std::cos(x1 - x2) * std::cos(y2) * std::cos(y1) + std::sin(y2) * std::sin(y1);
  // Rounding takes the cosine of coincident points just past 1, where acos gives NaN.
  return std::acos(std::clamp(c, -1.0, 1.0)) * kEarthRadius;
}

HRESULT GetSpheroidParameters(ISpatialReference* reference, double* semiMajorAxis,
                              double* flattening) {
  if (!reference) return E_INVALIDARG;
  if (!semiMajorAxis && !flattening) return E_POINTER;
  com::ComPtr<IGeographicCoordinateSystem> geographic;
  if (FAILED(com::QueryTo(reference, &geographic))) {
    com::ComPtr<IProjectedCoordinateSystem> projected;
    if (FAILED(com::QueryTo(reference, &projected))) return E_FAIL;
    if (HRESULT hr = projected->GeographicCoordinateSystem(geographic.ReleaseAndGetAddressOf());
        FAILED(hr))
      return hr;
    if (!geographic) return E_FAIL;
  }
  com::ComPtr<IDatum> datum;
  com::ComPtr<ISpheroid> spheroid;
  if (HRESULT hr = geographic->Datum(datum.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  if (HRESULT hr = datum->Spheroid(spheroid.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  double a = 0.0, f = 0.0;
  if (HRESULT hr = spheroid->SemiMajorAxis(&a); FAILED(hr)) return hr;
  if (HRESULT hr = spheroid->Flattening(&f); FAILED(hr)) return hr;
  if (semiMajorAxis) *semiMajorAxis = a;
  if (flattening) *flattening = f;
  return S_OK;
}

HRESULT ComputeGeodeticDestination(double a, double f, double lambda1, double phi1, double s,
                                   double alpha, double* lambda2, double* phi2) {
  if (!lambda2 || !phi2) return E_POINTER;
  const double e2 = f * (2 - f);
  const double ep2 = e2 / (1 - e2);
  const double cosPhi = std::cos(phi1);
  const double sinPhi = std::sin(phi1);
  const double A = std::sqrt(1 + ep2 * std::pow(cosPhi, 4));
  const double V = std::sqrt(1 + ep2 * cosPhi * cosPhi);
  const double sigma = V * V * s / (a * std::sqrt(1 + ep2));
  const double tanSigma = std::tan(sigma);
  const double delta = std::atan(std::sin(alpha) * tanSigma * A /
                                 (cosPhi * V - std::cos(alpha) * sinPhi * tanSigma));
  const double lambda = lambda1 + delta / A;
  const double D = 0.5 * std::asin((std::cos(alpha) - std::tan(A * (lambda - lambda1) / 2) *
                                                          std::sin(alpha) * sinPhi / A) *
                                   std::sin(sigma));
  *lambda2 = lambda;
  *phi2 = phi1 + 2 * D * (V - 1.5 * ep2 * D * std::sin(2 * phi1 + V * D));
  return S_OK;
}

HRESULT MetersToSpatialReferenceUnits(ISpatialReference* reference, double* distance) {
  if (!reference) return E_INVALIDARG;
  if (!distance) return E_POINTER;
  com::ComPtr<IProjectedCoordinateSystem> projected;
  if (SUCCEEDED(com::QueryTo(reference, &projected))) {
    double metersPerUnit = 1.0;
    if (HRESULT hr = MetersPerUnitOf(projected.Get(), &metersPerUnit); FAILED(hr)) return hr;
    *distance /= metersPerUnit;
    return S_OK;
  }
  com::ComPtr<IGeographicCoordinateSystem> geographic;
  if (SUCCEEDED(com::QueryTo(reference, &geographic))) {
    double radiansPerUnit = 1.0;
    if (HRESULT hr = RadiansPerUnitOf(geographic.Get(), &radiansPerUnit); FAILED(hr)) return hr;
    *distance = *distance / kEarthRadius / radiansPerUnit;
    return S_OK;
  }
  return S_FALSE;
}

}  // namespace survey
