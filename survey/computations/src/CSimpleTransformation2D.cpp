/*
 * Shifts, turns and scales plane points with parameters estimated from one or two point pairs.
 * Both estimations from point objects hand their coordinates to EstimateSimple2D, which alone
 * replaces the parameters. TransformPointsFF and the getters read that shared set, so before a
 * successful estimation they work with the identity.
 */
#include "CSimpleTransformation2D.h"

#include <cmath>

#include "IdenticalPoints.h"
#include "com/OutParam.h"
#include "survey/common/Azimuth.h"

namespace survey {

HRESULT CSimpleTransformation2D::TransformPointsFF(int32_t direction, int32_t count,
                                                   const double* in, double* out) {
  if (count < 0 || !in || !out) return E_INVALIDARG;
  if (direction != 0) return E_NOTIMPL;
  const Parameters& p = parameters_;
  const double c = p.m * std::cos(p.r), s = p.m * std::sin(p.r);
  for (int32_t i = 0; i < count; ++i) {
    // Both values are read before either is written, so in and out may be the same array.
    const double x = in[2 * i], y = in[2 * i + 1];
    out[2 * i] = c * x + s * y + p.tx;
    out[2 * i + 1] = -s * x + c * y + p.ty;
  }
  return S_OK;
}

HRESULT CSimpleTransformation2D::ShiftX(double* value) {
  return com::Out(value, parameters_.dX);
}

HRESULT CSimpleTransformation2D::ShiftY(double* value) {
  return com::Out(value, parameters_.dY);
}

HRESULT CSimpleTransformation2D::Scale(double* value) {
  return com::Out(value, parameters_.m);
}

HRESULT CSimpleTransformation2D::Rotation(double* radians) {
  return com::Out(radians, parameters_.r);
}

HRESULT CSimpleTransformation2D::EstimateFromPoints(int32_t count, IPoint* const* source,
                                                    IPoint* const* target) {
  return EstimateFromIdenticalPoints(count, source, target,
                                     [this](auto... pairs) { return EstimateSimple2D(pairs...); });
}

HRESULT CSimpleTransformation2D::EstimateSimple2D(int32_t count, const double* source,
                                                  const double* target) {
  if (count <= 0 || count > 2 || !source || !target) return E_INVALIDARG;
  // Computed aside, so that coincident source points leave the previous transformation whole.
  Parameters p;
  // With a single pair, m stays 1 and r stays 0, and the translation computed below equals this
  // shift.
  p.dX = target[0] - source[0];
  p.dY = target[1] - source[1];
  if (count == 2) {
    const double ds = std::hypot(source[2] - source[0], source[3] - source[1]);
    const double dt = std::hypot(target[2] - target[0], target[3] - target[1]);
    // Coincident source points give neither a scale nor a direction. Leaving here also avoids
    // dividing by zero.
    if (ds == 0.0) return E_FAIL;
    p.m = dt / ds;
    p.r = GridAzimuth(target[0], target[1], target[2], target[3]) -
          GridAzimuth(source[0], source[1], source[2], source[3]);
  }
  // The translation is solved so that the first source point lands on its target. Source (0,0),
  // (0,10) and target (100,200), (120,200) give m = 2 and r = π/2, hence c = 0, s = 2, tx = 100
  // and ty = 200; the second point then maps to 2 * 10 + 100 = 120 and 200.
  const double c = p.m * std::cos(p.r), s = p.m * std::sin(p.r);
  p.tx = target[0] - s * source[1] - c * source[0];
  p.ty = target[1] - c * source[1] + s * source[0];
  parameters_ = p;
  return S_OK;
}

HRESULT CSimpleTransformation2D::EstimateFromSurveyCoordinates(int32_t count,
                                                               ISurveyCoordinate* const* source,
                                                               ISurveyCoordinate* const* target) {
  return EstimateFromIdenticalPoints(count, source, target,
                                     [this](auto... pairs) { return EstimateSimple2D(pairs...); });
}

}  // namespace survey
