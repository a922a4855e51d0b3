// CSurveyCoordinateResults: the result object of a survey coordinate, the residuals of its
// Easting, Northing and Height as plain values ("ovraSurveyExt.SurveyCoordResults.1").
#pragma once

#include "SurveyClassScript.h"
#include "SurveyDataConventions.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "survey/types/SurveyCoordinateResults.h"

namespace survey {

// Stores the residuals of one coordinate as three independent values, with no arithmetic, unit
// conversion or link between them. Every put and get goes through PutValue and GetValue, so the
// class adds no rule of its own. CTraverseMethod attaches such an object to a station coordinate
// through ISurveyResults, and leaves an attached object in place only if it answers to
// IResidualSurveyCoordinate.
class CSurveyCoordinateResults
    : public com::ComObject<ISurveyCoordinateResults, IResidualSurveyCoordinate,
                            ISupportErrorInfo> {
 public:
  static constexpr GUID kClsid = CLSID_SurveyCoordinateResults;
  static constexpr const char* kProgId = "ovraSurveyExt.SurveyCoordResults.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.SurveyCoordResults";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"SurveyCoordResults", CLSID_SurveyCoordinateResults>.data();

  // IResidualSurveyCoordinate
  HRESULT SetEastingResidual(const com::Variant& v) override { return PutValue(easting_, v); }
  HRESULT EastingResidual(com::Variant* v) override { return GetValue(easting_, v); }
  HRESULT SetNorthingResidual(const com::Variant& v) override { return PutValue(northing_, v); }
  HRESULT NorthingResidual(com::Variant* v) override { return GetValue(northing_, v); }
  HRESULT SetHeightResidual(const com::Variant& v) override { return PutValue(height_, v); }
  HRESULT HeightResidual(com::Variant* v) override { return GetValue(height_, v); }

  // ISupportErrorInfo: result objects report bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  // Variants rather than doubles, so that a residual which was never put stays empty and can be
  // told from a residual of 0.
  com::Variant easting_, northing_, height_;
};

}  // namespace survey
