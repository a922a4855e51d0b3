// Notation: s = source, t = target; dx, dy are source and DX, DY target coordinates reduced to
// their centroids. With N = Σ(dx² + dy²), the normal equations of the reduced linear model give
// a = Σ(dx·DX + dy·DY)/N and b = Σ(dx·DY − dy·DX)/N, and the shifts c, d vanish about the
// centroids. Reducing first keeps the sums small for coordinates of hundreds of kilometres.
#include "CHelmertTransformation2D.h"

#include <cmath>

#include "IdenticalPoints.h"
#include "com/OutParam.h"

namespace survey {

HRESULT CHelmertTransformation2D::TransformPointsFF(int32_t direction, int32_t count,
                                                    const double* in, double* out) {
  if (!in || !out) return E_INVALIDARG;
  if (direction != 0) return E_NOTIMPL;
  const double c = scale_ * std::cos(rotation_), s = scale_ * std::sin(rotation_);
  for (int32_t i = 0; i < count; ++i) {
    const double dx = in[2 * i] - sourceX_, dy = in[2 * i + 1] - sourceY_;
    out[2 * i] = targetX_ + c * dx - s * dy;
    out[2 * i + 1] = targetY_ + s * dx + c * dy;
  }
  return S_OK;
}

HRESULT CHelmertTransformation2D::ShiftX(double* value) {
  return com::Out(value, targetX_ - sourceX_);
}

HRESULT CHelmertTransformation2D::ShiftY(double* value) {
  return com::Out(value, targetY_ - sourceY_);
}

HRESULT CHelmertTransformation2D::Scale(double* value) {
  return com::Out(value, scale_);
}

HRESULT CHelmertTransformation2D::Rotation(double* radians) {
  return com::Out(radians, rotation_);
}

HRESULT CHelmertTransformation2D::EstimateFromPoints(int32_t count, IPoint* const* source,
                                                     IPoint* const* target) {
  return EstimateFromIdenticalPoints(count, source, target,
                                     [this](auto... pairs) { return EstimateHelmert2D(pairs...); });
}

HRESULT CHelmertTransformation2D::EstimateHelmert2D(int32_t count, const double* source,
                                                    const double* target) {
  if (count < 3) return S_FALSE;
  if (!source || !target) return E_INVALIDARG;
  double xs = 0.0, ys = 0.0, xt = 0.0, yt = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    xs += source[2 * i];
    ys += source[2 * i + 1];
    xt += target[2 * i];
    yt += target[2 * i + 1];
  }
  xs /= count;
  ys /= count;
  xt /= count;
  yt /= count;
  double n = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0, syx = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    const double dx = source[2 * i] - xs, dy = source[2 * i + 1] - ys;
    const double tx = target[2 * i] - xt, ty = target[2 * i + 1] - yt;
    n += dx * dx + dy * dy;
    sxx += dx * tx;
    syy += dy * ty;
    sxy += dy * tx;
    syx += dx * ty;
  }
  sourceX_ = xs;
  sourceY_ = ys;
  targetX_ = xt;
  targetY_ = yt;
  scale_ = 1.0;
  rotation_ = 0.0;
  // All source points in one place fix no rotation or scale: only the shift is estimated.
  if (n != 0.0) {
    const double a = (sxx + syy) / n, b = (syx - sxy) / n;
    scale_ = std::hypot(a, b);
    rotation_ = std::atan2(b, a);
  }
  return S_OK;
}

HRESULT CHelmertTransformation2D::EstimateFromSurveyCoordinates(int32_t count,
                                                                ISurveyCoordinate* const* source,
                                                                ISurveyCoordinate* const* target) {
  return EstimateFromIdenticalPoints(count, source, target,
                                     [this](auto... pairs) { return EstimateHelmert2D(pairs...); });
}

HRESULT CHelmertTransformation2D::InterfaceSupportsErrorInfo(REFIID iid) {
  return iid == IHelmertTransformation2D::kIid ? S_OK : S_FALSE;
}

}  // namespace survey
