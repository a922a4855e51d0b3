// CPolarMeasurementResults: the result object of one polar measurement, 19 plain values
// (residuals, W-tests, T-test, redundancies, relative error ellipse) that a computation puts and a
// client reads ("ovraSurveyExt.PolarMeasResults.1"). Nothing is checked or converted here.
#pragma once

#include "SurveyClassScript.h"
#include "SurveyDataConventions.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "survey/types/PolarMeasurementResults.h"

namespace survey {

// Gathers the statistics of one measurement behind several small interfaces, so that a client can
// ask just for the group it needs. Each value has its own variant, written by one setter and read
// by one getter through PutValue and GetValue, whose HRESULT is returned as it is. The values are
// independent: putting one neither changes nor invalidates another, and nothing marks the set as
// complete. A reader must therefore wait until the writer has put all the values it wants to see
// together.
class CPolarMeasurementResults
    : public com::ComObject<IWTestPolarMeasurement, IAdjustmentValueTTest,
                            IResidualPolarMeasurement, IRedundancyPolarMeasurement,
                            IRelativeErrorEllipse, IPolarMeasurementResults, ISupportErrorInfo> {
 public:
  static constexpr GUID kClsid = CLSID_PolarMeasurementResults;
  static constexpr const char* kProgId = "ovraSurveyExt.PolarMeasResults.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.PolarMeasResults";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"PolarMeasResults", CLSID_PolarMeasurementResults>.data();

  // IResidualPolarMeasurement
  HRESULT SetHzAngleResidual(const com::Variant& v) override { return PutValue(hzResidual_, v); }
  HRESULT HzAngleResidual(com::Variant* v) override { return GetValue(hzResidual_, v); }
  HRESULT SetVAngleResidual(const com::Variant& v) override { return PutValue(vResidual_, v); }
  HRESULT VAngleResidual(com::Variant* v) override { return GetValue(vResidual_, v); }
  HRESULT SetSlopeDistanceResidual(const com::Variant& v) override {
    // All the members have the same type, so a setter and getter wired to different members would
    // still compile. Each pair has to be checked by eye when one is added or renamed.
    return PutValue(slopeResidual_, v);
  }
  HRESULT SlopeDistanceResidual(com::Variant* v) override { return GetValue(slopeResidual_, v); }
  HRESULT SetRodHeightResidual(const com::Variant& v) override { return PutValue(rodResidual_, v); }
  HRESULT RodHeightResidual(com::Variant* v) override { return GetValue(rodResidual_, v); }
  HRESULT SetHorizontalDistanceResidual(const com::Variant& v) override {
    // Horizontal distance and vertical offset have a residual only; the W-test and redundancy
    // interfaces cover just the two angles, the slope distance and the rod height.
    return PutValue(horizontalResidual_, v);
  }
  HRESULT HorizontalDistanceResidual(com::Variant* v) override {
    return GetValue(horizontalResidual_, v);
  }
  HRESULT SetVerticalOffsetResidual(const com::Variant& v) override {
    return PutValue(offsetResidual_, v);
  }
  HRESULT VerticalOffsetResidual(com::Variant* v) override { return GetValue(offsetResidual_, v); }

  // IWTestPolarMeasurement
  HRESULT SetHzAngleWTest(const com::Variant& v) override { return PutValue(hzWTest_, v); }
  HRESULT HzAngleWTest(com::Variant* v) override { return GetValue(hzWTest_, v); }
  HRESULT SetVAngleWTest(const com::Variant& v) override { return PutValue(vWTest_, v); }
  HRESULT VAngleWTest(com::Variant* v) override { return GetValue(vWTest_, v); }
  HRESULT SetSlopeDistanceWTest(const com::Variant& v) override { return PutValue(slopeWTest_, v); }
  HRESULT SlopeDistanceWTest(com::Variant* v) override { return GetValue(slopeWTest_, v); }
  HRESULT SetRodHeightWTest(const com::Variant& v) override { return PutValue(rodWTest_, v); }
  HRESULT RodHeightWTest(com::Variant* v) override { return GetValue(rodWTest_, v); }

  // IAdjustmentValueTTest
  HRESULT SetTTest(const com::Variant& v) override { return PutValue(tTest_, v); }
  // One T-test serves the whole measurement, unlike the W-tests, which are kept for each reading.
  HRESULT TTest(com::Variant* v) override { return GetValue(tTest_, v); }

  // IRedundancyPolarMeasurement
  HRESULT SetHzAngleRedundancy(const com::Variant& v) override {
    // Stored as given, with no range check and no comparison with the other readings'
    // redundancies.
    return PutValue(hzRedundancy_, v);
  }
  HRESULT HzAngleRedundancy(com::Variant* v) override { return GetValue(hzRedundancy_, v); }
  HRESULT SetVAngleRedundancy(const com::Variant& v) override { return PutValue(vRedundancy_, v); }
  HRESULT VAngleRedundancy(com::Variant* v) override { return GetValue(vRedundancy_, v); }
  HRESULT SetSlopeDistanceRedundancy(const com::Variant& v) override {
    return PutValue(slopeRedundancy_, v);
  }
  HRESULT SlopeDistanceRedundancy(com::Variant* v) override {
    return GetValue(slopeRedundancy_, v);
  }
  HRESULT SetRodHeightRedundancy(const com::Variant& v) override {
    return PutValue(rodRedundancy_, v);
  }
  HRESULT RodHeightRedundancy(com::Variant* v) override { return GetValue(rodRedundancy_, v); }

  // IRelativeErrorEllipse
  HRESULT SetEllipseValue1(const com::Variant& v) override { return PutValue(ellipse1_, v); }
  // The four ellipse values are told apart by number alone. Writer and reader must agree on the
  // order, since a swapped pair would raise no error here.
  HRESULT EllipseValue1(com::Variant* v) override { return GetValue(ellipse1_, v); }
  HRESULT SetEllipseValue2(const com::Variant& v) override { return PutValue(ellipse2_, v); }
  HRESULT EllipseValue2(com::Variant* v) override { return GetValue(ellipse2_, v); }
  HRESULT SetEllipseValue3(const com::Variant& v) override { return PutValue(ellipse3_, v); }
  HRESULT EllipseValue3(com::Variant* v) override { return GetValue(ellipse3_, v); }
  HRESULT SetEllipseValue4(const com::Variant& v) override { return PutValue(ellipse4_, v); }
  HRESULT EllipseValue4(com::Variant* v) override { return GetValue(ellipse4_, v); }

  // ISupportErrorInfo: result objects report bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  // The first four of the six residuals, in the order angle, angle, slope distance, rod height
  // that the W-tests and redundancies below repeat.
  com::Variant hzResidual_, vResidual_, slopeResidual_, rodResidual_;
  com::Variant hzWTest_, vWTest_, slopeWTest_, rodWTest_;
  com::Variant tTest_;
  com::Variant hzRedundancy_, vRedundancy_, slopeRedundancy_, rodRedundancy_;
  // These two belong to the residual interface as well, although they stand apart from the other
  // four. The count is 6 residuals, 4 W-tests, 1 T-test, 4 redundancies and 4 ellipse values, 19
  // in all.
  com::Variant horizontalResidual_, offsetResidual_;
  com::Variant ellipse1_, ellipse2_, ellipse3_, ellipse4_;
};

}  // namespace survey
