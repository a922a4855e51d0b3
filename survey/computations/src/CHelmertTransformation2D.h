// CHelmertTransformation2D: the four-parameter plane similarity transformation estimated by least
// squares from three or more identical points ("ovraSurveyExt.HelmertTransform2D.1").
//
// Model, about the centroids (x̄s, ȳs) of the source and (x̄t, ȳt) of the target points:
//   x' = x̄t + m·cos θ·(x − x̄s) − m·sin θ·(y − ȳs)
//   y' = ȳt + m·sin θ·(x − x̄s) + m·cos θ·(y − ȳs)
// a counter-clockwise rotation θ (radians) and a scale m. Coordinates are in any one linear unit
// per system; the shifts are in the target's. The estimate is the least-squares solution of the
// linear model x' = a·x − b·y + c, y' = b·x + a·y + d (m = √(a² + b²), θ = atan2(b, a)), as in
// any surveying adjustment textbook; no residuals are kept. Until the first estimation the object
// is the identity. Errors are bare HRESULTs.
#pragma once

#include "OtherTransformationOperations.h"
#include "SurveyClassScript.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "survey/types/HelmertTransformation2D.h"

namespace survey {

class CHelmertTransformation2D
    : public com::ComObject<OtherTransformationOperations<IHelmertTransformation2D, S_OK>,
                            ISupportErrorInfo> {
 public:
  static constexpr GUID kClsid = CLSID_HelmertTransformation2D;
  static constexpr const char* kProgId = "ovraSurveyExt.HelmertTransform2D.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.HelmertTransform2D";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"HelmertTransform2D", CLSID_HelmertTransformation2D, true>.data();

  // ITransformation: (x, y) pairs, forward only. A count of 0 or less writes nothing.
  HRESULT TransformPointsFF(int32_t direction, int32_t count, const double* in,
                            double* out) override;

  // IHelmertTransformation2D
  HRESULT ShiftX(double* value) override;
  HRESULT ShiftY(double* value) override;
  HRESULT Scale(double* value) override;
  HRESULT Rotation(double* radians) override;
  HRESULT EstimateFromPoints(int32_t count, IPoint* const* source, IPoint* const* target) override;
  HRESULT EstimateHelmert2D(int32_t count, const double* source, const double* target) override;
  HRESULT EstimateFromSurveyCoordinates(int32_t count, ISurveyCoordinate* const* source,
                                        ISurveyCoordinate* const* target) override;

  // ISupportErrorInfo: S_OK for IHelmertTransformation2D only, though no error information is
  // ever set.
  HRESULT InterfaceSupportsErrorInfo(REFIID iid) override;

 private:
  double sourceX_ = 0.0, sourceY_ = 0.0;  // source centroid
  double targetX_ = 0.0, targetY_ = 0.0;  // target centroid
  double rotation_ = 0.0;                 // θ, radians, counter-clockwise
  double scale_ = 1.0;                    // m
};

}  // namespace survey
