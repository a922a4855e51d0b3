// Transform3D composes its rotation matrix once per call from the three axis rotations (Eigen)
// rather than writing it out by rows.
#include "CoordinateTransformation.h"

#include <Eigen/Geometry>
#include <cmath>

#include "com/OutParam.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace survey {

HRESULT CCoordinateTransformation::GetClassID(CLSID* clsid) {
  return com::Out(clsid, kClsid);
}

// Only `state_` goes through the stream; the two spatial references are separate members and are
// neither loaded nor saved. A failed read leaves `dirty_` as it was.
HRESULT CCoordinateTransformation::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  if (HRESULT hr = ReadRecord(stream, &state_); FAILED(hr)) return hr;
  dirty_ = false;
  return S_OK;
}

HRESULT CCoordinateTransformation::Save(IStream* stream, bool clearDirty) {
  if (!stream) return E_POINTER;
  if (HRESULT hr = WriteRecord(stream, state_); FAILED(hr)) return hr;
  // Cleared only after the record is written, and only on request, so a caller can write a copy
  // and still have the object count as changed.
  if (clearDirty) dirty_ = false;
  return S_OK;
}

HRESULT CCoordinateTransformation::GetSizeMax(uint64_t* size) {
  // The name is the only part of the state that affects this bound.
  return com::Out(size, RecordSizeMax(state_.name));
}

HRESULT CCoordinateTransformation::InitNew() {
  // Marks the object as changed but does not reset `state_`.
  dirty_ = true;
  return S_OK;
}

// Points are packed as x, y pairs. The plane operation uses RotationZ, the first scale for both
// axes, and the X and Y translations; the other parameters have no effect here. Only direction 0
// is supported, and a count of 0 succeeds without writing.
HRESULT CCoordinateTransformation::TransformPointsFF(int32_t direction, int32_t count,
                                                     const double* in, double* out) {
  if (count < 0 || !in || !out) return E_INVALIDARG;
  if (direction != 0) return E_NOTIMPL;
  // Clockwise by RotationZ, unlike Transform3D: hosts rely on the plane operation turning so.
  const double gamma = state_.rotation[2], s = state_.scale[0];
  // The scale is folded into both factors. With scale 2 and a rotation of pi/2, c is 0 and n is 2,
  // so (1, 0) goes to (0, -2) before the translation.
  const double c = s * std::cos(gamma), n = s * std::sin(gamma);
  for (int32_t i = 0; i < count; ++i) {
    // Both values are read before either is written, so `out` may be `in`.
    const double x = in[2 * i], y = in[2 * i + 1];
    // The translation is added last and is therefore neither scaled nor rotated, unlike in
    // Transform3D.
    out[2 * i] = c * x + n * y + state_.translation[0];
    out[2 * i + 1] = -n * x + c * y + state_.translation[1];
  }
  return S_OK;
}

HRESULT CCoordinateTransformation::Name(com::Bstr* name) {
  return com::Out(name, state_.name);
}

HRESULT CCoordinateTransformation::SetName(const com::Bstr& name) {
  state_.name = name;
  dirty_ = true;
  return S_OK;
}

HRESULT CCoordinateTransformation::GetSpatialReferences(ISpatialReference** from,
                                                        ISpatialReference** to) {
  if (!from || !to) return E_POINTER;
  *from = nullptr;
  *to = nullptr;
  // QueryInterface adds a reference that the caller must release. A side that was not set comes
  // back null, still with S_OK.
  if (from_) from_->QueryInterface(ISpatialReference::kIid, reinterpret_cast<void**>(from));
  if (to_) to_->QueryInterface(ISpatialReference::kIid, reinterpret_cast<void**>(to));
  return S_OK;
}

HRESULT CCoordinateTransformation::PutSpatialReferences(ISpatialReference* from,
                                                        ISpatialReference* to) {
  // `dirty_` stays as it is, because Save does not write these references.
  from_ = from;
  to_ = to;
  return S_OK;
}

HRESULT CCoordinateTransformation::TranslationX(double* value) {
  return com::Out(value, state_.translation[0]);
}
HRESULT CCoordinateTransformation::TranslationY(double* value) {
  return com::Out(value, state_.translation[1]);
}
HRESULT CCoordinateTransformation::TranslationZ(double* value) {
  return com::Out(value, state_.translation[2]);
}
HRESULT CCoordinateTransformation::RotationX(double* radians) {
  return com::Out(radians, state_.rotation[0]);
}
HRESULT CCoordinateTransformation::RotationY(double* radians) {
  return com::Out(radians, state_.rotation[1]);
}
HRESULT CCoordinateTransformation::RotationZ(double* radians) {
  return com::Out(radians, state_.rotation[2]);
}
HRESULT CCoordinateTransformation::ScaleX(double* value) {
  return com::Out(value, state_.scale[0]);
}
HRESULT CCoordinateTransformation::ScaleY(double* value) {
  return com::Out(value, state_.scale[1]);
}
HRESULT CCoordinateTransformation::ScaleZ(double* value) {
  return com::Out(value, state_.scale[2]);
}

// Points are packed as x, y, z triples. Each is scaled by axis, then translated, then rotated, so
// the translation is turned along with the point. With scale 2, translation (10, 0, 0) and
// RotationZ pi/2, (1, 0, 0) becomes (12, 0, 0) and then (0, 12, 0).
HRESULT CCoordinateTransformation::Transform3D(int32_t direction, int32_t count, const double* in,
                                               double* out) {
  if (count < 0 || !in || !out) return E_INVALIDARG;
  if (direction != 0) return E_NOTIMPL;
  using Eigen::AngleAxisd;
  using Eigen::Vector3d;
  // The rightmost factor acts first: a point turns about Z, then Y, then X, each counterclockwise
  // for a positive angle. Matrix products do not commute, so reordering the factors changes the
  // result as soon as two angles are nonzero.
  const Eigen::Matrix3d rotation = (AngleAxisd(state_.rotation[0], Vector3d::UnitX()) *
                                    AngleAxisd(state_.rotation[1], Vector3d::UnitY()) *
                                    AngleAxisd(state_.rotation[2], Vector3d::UnitZ()))
                                       .toRotationMatrix();
  const Vector3d scale(state_.scale.data()), translation(state_.translation.data());
  for (int32_t i = 0; i < count; ++i) {
    // Read whole before writing: `out` may be `in`.
    const Vector3d point(in + 3 * i);
    const Vector3d moved = rotation * (scale.cwiseProduct(point) + translation);
    for (int axis = 0; axis < 3; ++axis) out[3 * i + axis] = moved[axis];
  }
  return S_OK;
}

// Stores the value unchecked and marks the object as changed, even if the value is the same as
// before.
HRESULT CCoordinateTransformation::Put(double& slot, double value) {
  slot = value;
  dirty_ = true;
  return S_OK;
}

// Replaces all three axes together, so there is no way to keep one of them through this overload.
HRESULT CCoordinateTransformation::Put(std::array<double, 3>& slots, double x, double y, double z) {
  slots = {x, y, z};
  dirty_ = true;
  return S_OK;
}

HRESULT CCoordinateTransformation::Get(const std::array<double, 3>& slots, double* x, double* y,
                                       double* z) {
  // A null pointer skips its axis, so a caller can ask for just the ones it needs.
  if (x) *x = slots[0];
  if (y) *y = slots[1];
  if (z) *z = slots[2];
  return S_OK;
}

}  // namespace survey
