// The parameters and the point transformation of a three-dimensional coordinate transformation:
// three translations, three rotation angles (radians) and three axis scale factors. A point p goes
// to R·(s∘p + t), with R = Rx·Ry·Rz, each a counter-clockwise rotation about its axis. The data
// exchange merger transforms points in place through this interface.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

struct IRotationTransformation3D : IUnknown {
  COM_INTERFACE_ID("{F71F55A3-624F-11D6-9A91-00105A904F94}");
  // Every put marks the object changed.
  virtual HRESULT SetTranslationX(double value) = 0;
  virtual HRESULT TranslationX(double* value) = 0;
  virtual HRESULT SetTranslationY(double value) = 0;
  virtual HRESULT TranslationY(double* value) = 0;
  virtual HRESULT SetTranslationZ(double value) = 0;
  virtual HRESULT TranslationZ(double* value) = 0;
  virtual HRESULT SetRotationX(double radians) = 0;
  virtual HRESULT RotationX(double* radians) = 0;
  virtual HRESULT SetRotationY(double radians) = 0;
  virtual HRESULT RotationY(double* radians) = 0;
  virtual HRESULT SetRotationZ(double radians) = 0;
  virtual HRESULT RotationZ(double* radians) = 0;
  virtual HRESULT SetScaleX(double value) = 0;
  virtual HRESULT ScaleX(double* value) = 0;
  virtual HRESULT SetScaleY(double value) = 0;
  virtual HRESULT ScaleY(double* value) = 0;
  virtual HRESULT SetScaleZ(double value) = 0;
  virtual HRESULT ScaleZ(double* value) = 0;
  // The three-value gets write each value whose out is not null.
  virtual HRESULT SetScales(double x, double y, double z) = 0;
  virtual HRESULT Scales(double* x, double* y, double* z) = 0;
  virtual HRESULT SetRotations(double x, double y, double z) = 0;
  virtual HRESULT Rotations(double* x, double* y, double* z) = 0;
  virtual HRESULT SetTranslations(double x, double y, double z) = 0;
  virtual HRESULT Translations(double* x, double* y, double* z) = 0;
  // Transforms `count` points, consecutive (x, y, z) triples; `in` and `out` may be one array.
  // Only direction 0 (forward) is carried out.
  virtual HRESULT Transform3D(int32_t direction, int32_t count, const double* in, double* out) = 0;
};

// Calcora's coordinate transformation class ("ovraSurveyExt.CoordTransformatn.1").
inline constexpr CLSID CLSID_CoordinateTransformation =
    com::GuidLiteral("{7A187557-2064-11D6-926C-00508B48AE82}");
