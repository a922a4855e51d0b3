// CSimpleTransformation2D: a plane transformation fixed by one or two identical points
// ("ovraSurveyExt.SimpTransform2D.1").
//
// Model: x' = m·cos r·x + m·sin r·y + tx,  y' = −m·sin r·x + m·cos r·y + ty, a clockwise rotation
// r (radians), so that it matches a difference of grid azimuths, and a scale m. One identical
// point gives a pure shift (m = 1, r = 0); two give m = |t₁ − t₀| / |s₁ − s₀| and r = the grid
// azimuth of t₀→t₁ minus that of s₀→s₁, not normalised, and the first source point maps exactly
// onto the first target point. The shift read back is that of the first identical point. Starts
// as the identity; the parameters change only through an estimation that succeeds. Errors are
// bare HRESULTs.
#pragma once

#include "OtherTransformationOperations.h"
#include "SurveyClassScript.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "survey/types/SimpleTransformation2D.h"

namespace survey {

class CSimpleTransformation2D
    : public com::ComObject<ISupportErrorInfo,
                            OtherTransformationOperations<ISimpleTransformation2D, E_NOTIMPL>> {
 public:
  static constexpr GUID kClsid = CLSID_SimpleTransformation2D;
  static constexpr const char* kProgId = "ovraSurveyExt.SimpTransform2D.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.SimpTransform2D";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"SimpTransform2D", CLSID_SimpleTransformation2D>.data();

  // ISupportErrorInfo: the class reports bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

  // ITransformation: (x, y) pairs, forward only.
  HRESULT TransformPointsFF(int32_t direction, int32_t count, const double* in,
                            double* out) override;

  // ISimpleTransformation2D
  HRESULT ShiftX(double* value) override;
  HRESULT ShiftY(double* value) override;
  HRESULT Scale(double* value) override;
  HRESULT Rotation(double* radians) override;
  HRESULT EstimateFromPoints(int32_t count, IPoint* const* source, IPoint* const* target) override;
  // One or two pairs; E_FAIL, with every parameter kept, when the two source points coincide.
  HRESULT EstimateSimple2D(int32_t count, const double* source, const double* target) override;
  HRESULT EstimateFromSurveyCoordinates(int32_t count, ISurveyCoordinate* const* source,
                                        ISurveyCoordinate* const* target) override;

 private:
  struct Parameters {
    double tx = 0.0, ty = 0.0;  // translation
    double dX = 0.0, dY = 0.0;  // shift of the first identical point
    double m = 1.0;             // scale
    double r = 0.0;             // rotation, radians, clockwise
  };
  Parameters parameters_;
};

}  // namespace survey
