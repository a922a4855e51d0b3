// CCoordinateTransformation: a persistable 3-D coordinate transformation with a name and the two
// spatial references it transforms between ("ovraSurveyExt.CoordTransformatn.1").
//
// Model (Transform3D): p′ = R·(s∘p + t), each point first scaled and shifted per axis, then
// rotated by R = Rx(α)·Ry(β)·Rz(γ), each a counter-clockwise rotation about its axis applied to
// column vectors; t = the translations (the points' unit), α, β, γ = the rotations (radians),
// s = the axis scales. The 2-D operation (TransformPointsFF) uses only γ and ScaleX and turns the
// other way, clockwise:
//   x′ = s·cos γ·x + s·sin γ·y + TranslationX,  y′ = −s·sin γ·x + s·cos γ·y + TranslationY.
// Both are exact up to rounding; no other ITransformation operation is carried out.
//
// The name and the nine parameters are saved in the stream format of
// CoordinateTransformationRecord.h; the spatial references are neither saved nor loaded. Errors
// are bare HRESULTs.
#pragma once

#include "CoordinateTransformationRecord.h"
#include "OtherTransformationOperations.h"
#include "SurveyClassScript.h"
#include "com/ComPtr.h"
#include "com/Object.h"
#include "com/Persist.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/types/RotationTransformation3D.h"

namespace survey {

class CCoordinateTransformation
    : public com::ComObject<IPersistStreamInit,
                            OtherTransformationOperations<IGeoTransformation, E_NOTIMPL>,
                            IRotationTransformation3D> {
 public:
  static constexpr GUID kClsid = CLSID_CoordinateTransformation;
  static constexpr const char* kProgId = "ovraSurveyExt.CoordTransformatn.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.CoordTransformatn";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"CoordTransformatn", CLSID_CoordinateTransformation>.data();

  // IPersistStreamInit
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  // Changes nothing unless the whole record was read; then the object is not dirty.
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clearDirty) override;
  // 80 bytes and 2 per UTF-16 code unit of the name (a record without a name takes 78).
  HRESULT GetSizeMax(uint64_t* size) override;
  // Marks the object changed and keeps the parameters.
  HRESULT InitNew() override;

  // ITransformation
  HRESULT TransformPointsFF(int32_t direction, int32_t count, const double* in,
                            double* out) override;

  // IGeoTransformation
  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT GetSpatialReferences(ISpatialReference** from, ISpatialReference** to) override;
  // Stored as given; not a change of the saved state, so the dirty flag stays.
  HRESULT PutSpatialReferences(ISpatialReference* from, ISpatialReference* to) override;

  // IRotationTransformation3D
  HRESULT SetTranslationX(double value) override { return Put(state_.translation[0], value); }
  HRESULT TranslationX(double* value) override;
  HRESULT SetTranslationY(double value) override { return Put(state_.translation[1], value); }
  HRESULT TranslationY(double* value) override;
  HRESULT SetTranslationZ(double value) override { return Put(state_.translation[2], value); }
  HRESULT TranslationZ(double* value) override;
  HRESULT SetRotationX(double radians) override { return Put(state_.rotation[0], radians); }
  HRESULT RotationX(double* radians) override;
  HRESULT SetRotationY(double radians) override { return Put(state_.rotation[1], radians); }
  HRESULT RotationY(double* radians) override;
  HRESULT SetRotationZ(double radians) override { return Put(state_.rotation[2], radians); }
  HRESULT RotationZ(double* radians) override;
  HRESULT SetScaleX(double value) override { return Put(state_.scale[0], value); }
  HRESULT ScaleX(double* value) override;
  HRESULT SetScaleY(double value) override { return Put(state_.scale[1], value); }
  HRESULT ScaleY(double* value) override;
  HRESULT SetScaleZ(double value) override { return Put(state_.scale[2], value); }
  HRESULT ScaleZ(double* value) override;
  HRESULT SetScales(double x, double y, double z) override { return Put(state_.scale, x, y, z); }
  HRESULT Scales(double* x, double* y, double* z) override { return Get(state_.scale, x, y, z); }
  HRESULT SetRotations(double x, double y, double z) override {
    return Put(state_.rotation, x, y, z);
  }
  HRESULT Rotations(double* x, double* y, double* z) override {
    return Get(state_.rotation, x, y, z);
  }
  HRESULT SetTranslations(double x, double y, double z) override {
    return Put(state_.translation, x, y, z);
  }
  HRESULT Translations(double* x, double* y, double* z) override {
    return Get(state_.translation, x, y, z);
  }
  HRESULT Transform3D(int32_t direction, int32_t count, const double* in, double* out) override;

 private:
  HRESULT Put(double& slot, double value);
  HRESULT Put(std::array<double, 3>& slots, double x, double y, double z);
  static HRESULT Get(const std::array<double, 3>& slots, double* x, double* y, double* z);

  bool dirty_ = false;
  CoordinateTransformationRecord state_;
  com::ComPtr<ISpatialReference> from_, to_;
};

}  // namespace survey
