// CSeaLevelCorrection ("ovraSurveyExt.SeaLevelCorrection.1", type 20): reduces one line from a
// setup to a target point onto a reference sphere of radius R (EarthRadius, m) from the mean
// height H (MeanHeight, m) of the line above it.
//
// Model: the horizontal distance B and the height difference dh come from CoordUtil in base
// units (meters); D = B·R / (R + H) is the reduced horizontal distance, C = √(B² + dh²) and
// S = √(D² + dh²) the slope distances before and after. The distance corrections are D − B and
// S − C, answered in the length unit of the setup coordinate's projected system (as every
// correction is, and as the conversions add them); the V angle correction is the change of the
// zenith angle, arccos(dh / S) − arccos(dh / C) in radians; the Hz angle correction is 0. Exact
// for a sphere; H = 0 corrects nothing.
//
// The computed distances are kept for the current line until either coordinate, the radius or
// the height is put again.
#pragma once

#include "CoordUtil.h"
#include "SurveyClassScript.h"
#include "com/ComPtr.h"
#include "com/Object.h"
#include "com/Variant.h"
#include "survey/types/Correction.h"
#include "survey/types/ObservationCorrection.h"
#include "survey/types/SeaLevelCorrection.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

class CSeaLevelCorrection
    : public com::ComObject<ISeaLevelCorrection, IObservationCorrection, ICorrection> {
 public:
  static constexpr GUID kClsid = CLSID_SeaLevelCorrection;
  static constexpr const char* kProgId = "ovraSurveyExt.SeaLevelCorrection.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.SeaLevelCorrection";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"SeaLevelCorrection", CLSID_SeaLevelCorrection>.data();

  // ISeaLevelCorrection
  HRESULT EarthRadius(double* radius) override;
  HRESULT SetEarthRadius(double radius) override;
  HRESULT MeanHeight(double* height) override;
  HRESULT SetMeanHeight(double height) override;

  // IObservationCorrection. The date is kept and not used.
  HRESULT SetDate(const com::Variant& date) override;
  HRESULT Date(com::Variant* date) override;
  HRESULT SetFromCoordinate(ISurveyCoordinate* coordinate) override;
  HRESULT FromCoordinate(ISurveyCoordinate** coordinate) override;
  // A target without spatial reference is given the setup's; E_FAIL (the target kept) when the
  // setup has none either.
  HRESULT SetToCoordinate(ISurveyCoordinate* coordinate) override;
  HRESULT ToCoordinate(ISurveyCoordinate** coordinate) override;
  HRESULT SlopeDistanceCorrection(double* correction) override;
  HRESULT HorizontalDistanceCorrection(double* correction) override;
  HRESULT HzAngleCorrection(double* correction) override;
  HRESULT VAngleCorrection(double* correction) override;

  // ICorrection
  HRESULT Name(com::Bstr* name) override;
  HRESULT Description(com::Bstr* description) override;
  HRESULT Type(int32_t* type) override;

 private:
  // Fills B, dh, D and the unit of the answers unless done; E_FAIL without both points.
  HRESULT ComputeHorizontal();
  // Fills C and S (after the horizontal part) unless done.
  HRESULT ComputeSlope();
  void Discard() { horizontalDone_ = slopeDone_ = false; }

  double earthRadius_ = 6371007.0;
  double meanHeight_ = 0.0;
  com::Variant date_;
  com::ComPtr<ISurveyCoordinate> from_, to_;
  CoordUtil coordUtil_;

  double heightDifference_ = 0.0;   // dh, m
  double horizontal_ = 0.0;         // B, m
  double slope_ = 0.0;              // C, m
  double reducedHorizontal_ = 0.0;  // D, m
  double reducedSlope_ = 0.0;       // S, m
  double metersPerUnit_ = 1.0;      // of the length unit the distance corrections are given in
  bool horizontalDone_ = false;
  bool slopeDone_ = false;
};

}  // namespace survey
